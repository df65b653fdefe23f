// A picture-filled rectangle picked, its layer hidden, then edited in place
// or copied, played as the user does it: the pictures of the changed face,
// or of the copy, take its new box at once, as a repaint would place them,
// so that a save holds it and showing the layer again changes nothing; after
// the undo the rectangle's pictures have its old box, and the redo brings
// the new one back. Every gesture ends with the screen as a fresh repaint
// shows it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
// The rectangle (100, 100) - (200, 180), filled with the picture of FillMode.
constexpr const char* Rectangle =
    "call TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\nmove px 201 180\n"
    "click L px 200 180\ncheck screen\n";
constexpr const char* Window = "drag L px 80 80 px 220 200\ncheck screen\n";
// The mirror line x + y = 450, on a layer that stays shown.
constexpr const char* MirrorLine = "add Kind=1 X1=450 Y1=0 X2=50 Y2=400 Layer=1 ShapeNo=9\nrepaint\n";
constexpr const char* Shift = "click R px 100 100\ncheck screen\n";
constexpr const char* ShiftTo = "move px 130 120\nmove px 140 130\nclick L px 140 130\n";
constexpr const char* Turn = "click R px 100 180\ncheck screen\n";
constexpr const char* TurnTo = "move px 170 130\nmove px 180 120\nclick L px 180 120\n";

struct At {
    double x, y;
};
struct Box {
    double x1, y1, x2, y2;
};

// The rectangle's box on the pixels once each corner goes where `to` sends it.
Box boxOf(const std::function<At(At)>& to) {
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const At c : {At{100, 100}, At{200, 100}, At{200, 180}, At{100, 180}}) {
        const At p = to(c);
        b = {std::min(b.x1, p.x), std::min(b.y1, p.y), std::max(b.x2, p.x), std::max(b.y2, p.y)};
    }
    return b;
}

// Turned about c until the direction c -> p points where c -> pointer does:
// counter-clockwise as seen, with y growing downward.
At turned(At p, At c, At pointer) {
    const double a = std::atan2(c.y - pointer.y, pointer.x - c.x);
    const double dx = p.x - c.x, dy = c.y - p.y;
    return {c.x + dx * std::cos(a) - dy * std::sin(a), c.y - (dx * std::sin(a) + dy * std::cos(a))};
}

// Mirrored in the line through a and b.
At mirrored(At p, At a, At b) {
    const double dx = b.x - a.x, dy = b.y - a.y, t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    return {2 * (a.x + t * dx) - p.x, 2 * (a.y + t * dy) - p.y};
}

At shifted(At p) { return {p.x + 40, p.y + 30}; }
At turnedAbout(At p) { return turned(p, {100, 180}, {180, 120}); }
At mirroredInLine(At p) { return mirrored(p, {450, 0}, {50, 400}); }

// The top edge, picked for 曲線化, bent through (150, 20): the arc through
// its ends (100, 100), (200, 100) and that point, deeper than half its
// chord, reaches out to its circle's sides.
Box bentBox() {
    const double half = 50, depth = 80, radius = (half * half + depth * depth) / (2 * depth);
    return {150 - radius, 20, 150 + radius, 180};
}

// The rectangle with the corner v put into its closing edge, the left one:
// its box takes v in. A corner in another edge leaves the ring's starts, and
// so the box, as they were.
Box withCorner(At v) {
    const Box b = boxOf([](At p) { return p; });
    return {std::min(b.x1, v.x), std::min(b.y1, v.y), std::max(b.x2, v.x), std::max(b.y2, v.y)};
}

struct Case {
    const char* title;
    const char* setup;   // more of the drawing
    std::string pick;    // the tool and its pick, before the layer is hidden
    const char* carry;   // the click that carries the edit out
    int item;            // the picture that shows the result: the face's own, or its copy's
    Box want;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

const std::string Scale = "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn4MouseDown.L\n" +
                          std::string(Window) + "click R px 100 100\ncheck screen\nset Edit1.Text 2\n";

const Case cases[] = {
    {"平行移動 (move)", "", "call TMDIChild.K69Click\n" + std::string(Window) + Shift, ShiftTo, 1, boxOf(shifted)},
    {"回転移動 (rotate)", "", "call TMDIChild.K70Click\n" + std::string(Window) + Turn, TurnTo, 1, boxOf(turnedAbout)},
    {"反転移動 (mirror)", MirrorLine, "call TMDIChild.K71Click\n" + std::string(Window), "click R px 300 150\n", 1,
     boxOf(mirroredInLine)},
    {"図伸縮 (scale by 2 about (100, 100))", "", Scale, "move px 120 100\nclick L px 150 100\n", 1,
     boxOf([](At p) { return At{100 + 2 * (p.x - 100), 100 + 2 * (p.y - 100)}; })},
    {"ストレッチ (the right edge's ends by (40, 20))", "",
     "call TMDIChild.N14Click\ndrag L px 180 60 px 260 220\ncheck screen\nclick R px 200 140\ncheck screen\n",
     "move px 230 150\nmove px 240 160\nclick L px 240 160\n", 1,
     boxOf([](At p) { return p.x == 200 ? At{p.x + 40, p.y + 20} : p; })},
    {"曲線化 (bend)", "", "call TMDIChild.K116Click\nclick L px 150 100\ncheck screen\n",
     "move px 150 21\nmove px 150 20\nclick L px 150 20\n", 1, bentBox()},
    {"頂点追加 (a corner at (60, 140) in the closing left edge)", "", "call TMDIChild.K158Click\nclick L px 100 140\ncheck screen\n",
     "move px 61 140\nmove px 60 140\nclick L px 60 140\n", 1, withCorner({60, 140})},
    {"平行複写 (copy)", "", "call TMDIChild.K72Click\n" + std::string(Window) + Shift, ShiftTo, 2, boxOf(shifted)},
    {"回転複写 (rotate copy)", "", "call TMDIChild.K73Click\n" + std::string(Window) + Turn, TurnTo, 2,
     boxOf(turnedAbout)},
    {"反転複写 (mirror copy)", MirrorLine, "call TMDIChild.K74Click\n" + std::string(Window), "click R px 300 150\n",
     2, boxOf(mirroredInLine)},
};

std::string fields(const std::string& item) {
    return "state " + item + ".X1 " + item + ".Y1 " + item + ".X2 " + item + ".Y2\n";
}

std::string shown(const std::string& item, const Box& b) {
    return item + ".X1=" + std::to_string(std::lround(b.x1)) + "\n" + item + ".Y1=" + std::to_string(std::lround(b.y1)) +
           "\n" + item + ".X2=" + std::to_string(std::lround(b.x2)) + "\n" + item + ".Y2=" +
           std::to_string(std::lround(b.y2)) + "\n";
}

// Each edit with a bitmap (B) and a metafile (M) fill.
class FacePictures : public PlayFixture, public testing::WithParamInterface<std::tuple<Case, char>> {};

TEST_P(FacePictures, AFaceEditedOnAHiddenLayerTakesItsPicturesAlongAtOnce) {
    const auto& [c, letter] = GetParam();
    const std::string item = letter + std::to_string(c.item), own = letter + std::string("1");
    const std::string out =
        play(std::string(View) + c.setup + "set FillMode " + (letter == 'B' ? "1" : "2") + "\n" + Rectangle + c.pick +
             "set LayerVisible[1][0][0] 0\nrepaint\n" + c.carry + "check screen\n" + fields(item) +
             "set LayerVisible[1][0][0] 1\nrepaint\n" + fields(item) + "call TMDIChild.UndoGo\ncheck screen\n" +
             fields(own) + "call TMDIChild.redo1Click\ncheck screen\n" + fields(item));
    const std::string edited = shown(item, c.want);
    EXPECT_EQ(out, edited + edited + shown(own, {100, 100, 200, 180}) + edited);
}

INSTANTIATE_TEST_SUITE_P(Edits, FacePictures, testing::Combine(testing::ValuesIn(cases), testing::Values('B', 'M')));

// The closed spline lays its picture over the clicked points, but its curve
// runs elsewhere: drawn on a hidden layer, the picture goes onto the curve's
// box at once, the box of its face's edges, and showing the layer changes
// nothing.
class FacePictureDrawn : public PlayFixture, public testing::WithParamInterface<char> {};

TEST_P(FacePictureDrawn, AClosedSplineOnAHiddenLayerTakesItsPictureOntoTheCurve) {
    const char letter = GetParam();
    const std::string item = letter + std::string("1");
    // The face's 28 edges come first, each from where the last one ended.
    std::string starts = "state";
    for (int k = 1; k <= 28; ++k) starts += " E" + std::to_string(k) + ".X1 E" + std::to_string(k) + ".Y1";
    const std::string out = play(
        std::string(View) + "set FillMode " + (letter == 'B' ? "1" : "2") +
        "\nset LayerVisible[1][0][0] 0\nrepaint\ncall TMDIChild.N7Click\nmove 100 200\nclick L 100 200\n"
        "move 160 110\nclick L 160 110\nmove 240 230\nclick L 240 230\nmove 320 180\nclick R 320 180\ncheck screen\n" +
        starts + "\nstate E28.PolyIndex E29.PolyIndex\n" + fields(item) + "set LayerVisible[1][0][0] 1\nrepaint\n" +
        fields(item));
    std::istringstream lines(out);
    Box b{1e9, 1e9, -1e9, -1e9};
    std::string line;
    for (int k = 1; k <= 28 && std::getline(lines, line); ++k) {
        const double x = std::stod(line.substr(line.find('=') + 1));
        ASSERT_TRUE(std::getline(lines, line)) << out;
        const double y = std::stod(line.substr(line.find('=') + 1));
        b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
    }
    std::string rest((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "E28.PolyIndex=28\nE29.PolyIndex=-1\n" + shown(item, b) + shown(item, b)) << out;
}

INSTANTIATE_TEST_SUITE_P(Drawn, FacePictureDrawn, testing::Values('B', 'M'));

}  // namespace
