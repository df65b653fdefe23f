// What one step must not leave to the next, played as the user does it: a
// pick memory that selects a shape never clicked, a half-cleared typed point,
// a clicked point taken from another move, a warning a repaint hides, the
// gesture hints and the turn's angle in the title; and the coordinate boxes'
// Enter that evaluates what was typed.
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>
#include "app/mainform.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

class LeftoversPlay : public PlayFixture {
protected:
    // The screen equals a fresh repaint of the same view (the screen is read first).
    void expectScreenWhole() {
        const QImage shown = w->image1->Image().copy();
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
        EXPECT_TRUE(shown == w->image1->Image()) << "the screen differs from a fresh repaint";
    }
};

// One pixel a hundred drawing units; E1 a line of shape 5.
constexpr const char* OneLine =
    "set DrawingScale[1] 100\nview 1 0 0\ngen\n"
    "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=5000 ShapeNo=5 Colour=255\n";

TEST_F(LeftoversPlay, DeleteTakesNoShapeAnEarlierCommandPicked) {
    // The stretch's window holds the right end; the right click fixes the base, the click moves it.
    play(std::string(OneLine) +
         "call TMDIChild.N14Click\nmove 1000 1000\n"
         "check screen\ndrag L 13000 3000 17000 7000\ncheck screen\nclick R 15000 5000\ncheck screen\nclick L 18000 5000\ncheck screen\n");
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) EXPECT_NEAR(e.X2, 18000, 100) << "the stretch moved the end";
    // Delete, a click on empty paper: nothing is taken, and the right press deletes nothing.
    const std::string out = play("call TMDIChild.Delete2Click\ncheck screen\nmove 40000 40000\nclick L 40000 40000\ncheck screen\nstate Status\n");
    EXPECT_EQ(out, "Status=\"対象線を検出できません。\"\n");
    auto liveColours = [this] {
        std::vector<TColor> colours;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d)) colours.push_back(e.Colour);
        return colours;
    };
    EXPECT_EQ(liveColours(), std::vector<TColor>{255}) << "the stretched line is not selected";
    play("click R 40000 40000\ncheck screen\n");
    EXPECT_EQ(liveColours(), std::vector<TColor>{255}) << "nor deleted";
    expectScreenWhole();
}

// Each copy command: a cut-out window makes the inside pieces of lines, a
// second window lets go of one, and the command ends; none of the pieces
// stays in the drawing.
struct PieceCase {
    const char* name;
    const char* secondLine;   // Y of the second line: in the cut-out window or far from it
    const char* window;       // the second window's drag
    const char* end;
};
const PieceCase pieceCases[] = {
    {"LetGoThenAToolSwitch", "20000", "12000 7000 8000 3000", "call TMDIChild.LineClick\nmove 30000 30000\n"},
    {"LetGoThenAnUndo", "20000", "12000 7000 8000 3000", "call TMDIChild.UndoGo\n"},
    // The pieces of both lines are one shape, which takes back the one let go.
    {"TakenBackIntoItsShapeThenAnUndo", "6000", "6500 4500 13500 5500", "call TMDIChild.UndoGo\n"},
};

class CutOutPieceLetGo : public LeftoversPlay,
                         public ::testing::WithParamInterface<std::tuple<const char*, PieceCase>> {};

TEST_P(CutOutPieceLetGo, GoesWithTheCommandsEnd) {
    const auto& [command, c] = GetParam();
    play(std::string(OneLine) + "add Kind=1 X1=5000 Y1=" + c.secondLine + " X2=15000 Y2=" + c.secondLine +
         " ShapeNo=6 Colour=255\n" + "call TMDIChild." + command + "Click\nmove 1000 1000\ncheck screen\n" +
         "drag L 7000 8000 13000 2000\ncheck screen\ndrag L " + c.window + "\ncheck screen\n" + c.end +
         "check screen\n");
    std::vector<std::pair<float, float>> lines;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) lines.push_back({e.X1, e.X2});
    const std::vector<std::pair<float, float>> whole{{5000, 15000}, {5000, 15000}};
    EXPECT_EQ(lines, whole) << "the drawing holds the two lines it had, and no piece of them";
    expectScreenWhole();
}

INSTANTIATE_TEST_SUITE_P(CopyCommands, CutOutPieceLetGo,
                         ::testing::Combine(::testing::Values("K72", "K73", "K74"), ::testing::ValuesIn(pieceCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// A cut-out window of a command that cuts in place (delete, move) across a
// line and across a polyline's corner, let go of by choosing a drawing tool:
// nothing was carried out, so the drawing is whole again, the repaint draws
// the part the window held, and undo and redo go as if no window had been.
struct CutLetGoCase {
    const char* name;
    const char* figure;    // drawn as the user draws it
    const char* command;
    float inkX, inkY;      // a point of the figure inside the window
};
constexpr const char* Polyline =
    "call TMDIChild.N10Click\nmove 5000 5000\nclick L 5000 5000\nclick L 15000 6000\nclick L 25000 8000\n"
    "click L 24000 11000\nclick R 24000 11000\ncheck screen\n";
constexpr const char* LineAcross =
    "call ToolDlg2.LineBtnMouseDown.L\nmove 10000 6000\nclick L 10000 6000\nmove 32000 6000\n"
    "click L 32000 6000\ncheck screen\n";
const CutLetGoCase cutLetGoCases[] = {
    {"PolylineDelete", Polyline, "ToolDlg3.SakujoBtnMouseDown.R", 25000, 8000},
    {"PolylineMove", Polyline, "TMDIChild.K69Click", 25000, 8000},
    {"LineDelete", LineAcross, "ToolDlg3.SakujoBtnMouseDown.R", 22000, 6000},
    {"LineMove", LineAcross, "TMDIChild.K69Click", 22000, 6000},
};

class CutOutPlay : public LeftoversPlay {
protected:
    using Fields = std::tuple<uint8_t, TColor, int32_t, int32_t, int32_t, float, float, float, float>;
    // ownColour: a selected record in its own colour, as the drawing has it.
    std::vector<Fields> live(bool ownColour = false) {
        std::vector<Fields> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d))
                out.emplace_back(e.Kind, ownColour && e.Colour == PickColour ? e.SavedColour : e.Colour, e.FillColour,
                                 e.ShapeNo, e.Step, e.X1, e.Y1, e.X2, e.Y2);
        return out;
    }
};

class CutOutLetGo : public CutOutPlay, public ::testing::WithParamInterface<CutLetGoCase> {
protected:
    // A fresh repaint has the figure's ink at the point, one pixel a hundred units.
    bool inkAt(float x, float y) {
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
        const QImage& image = w->image1->Image();
        const QRgb paper = image.pixel(2, image.height() / 2);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixel(int(x / 100) + dx, int(y / 100) + dy) != paper) return true;
        return false;
    }
};

TEST_P(CutOutLetGo, LeavesTheDrawingWhole) {
    const CutLetGoCase& c = GetParam();
    play(std::string("set DrawingScale[1] 100\nview 1 0 0\n") + c.figure);
    const std::vector<Fields> drawn = live();
    play("call TMDIChild.UndoGo\ncheck screen\n");
    const std::vector<Fields> undone = live();
    play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
    ASSERT_EQ(live(), drawn);
    play(std::string("call ") + c.command + "\nmove 16000 10000\ncheck screen\ndrag L 16000 10000 27000 3000\n"
         "check screen\ncall ToolDlg2.LineBtnMouseDown.L\nmove 20000 15000\ncheck screen\n");
    EXPECT_EQ(live(), drawn) << "every entity whole, in its place in the list";
    EXPECT_TRUE(inkAt(c.inkX, c.inkY)) << "the part the window held is drawn";
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(live(), undone) << "undo takes back the last drawing step";
    play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
    EXPECT_EQ(live(), drawn) << "redo gives it back, and no cut";
    EXPECT_TRUE(inkAt(c.inkX, c.inkY));
    expectScreenWhole();
}

INSTANTIATE_TEST_SUITE_P(InPlaceCommands, CutOutLetGo, ::testing::ValuesIn(cutLetGoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same window over the polyline's corner, carried out: the window cuts
// (15000 6000)-(25000 8000) at x 16000 and (25000 8000)-(24000 11000) at
// y 10000. A repaint draws every part where it lies, the corner moved,
// mirrored or gone, and no step from the part kept before the gap to the one
// after; undo and redo give back the drawing of each generation.
struct Spot { double x, y; };
constexpr Spot Corner{25000, 8000}, CornerSide{20500, 7100};
// On the part before the window, the kept ends of the cut sides, and across the gap.
constexpr Spot KeptSpots[] = {{10000, 5500}, {15500, 6100}, {25000 - 2500.0 / 3, 10500}};
constexpr Spot GapMiddle{(15000 + 25000 - 2000.0 / 3) / 2, (6000 + 10000) / 2};
// CornerSide mirrored in the corner's other inside part, from the corner to (24000 + 1000/3, 10000).
Spot mirrored(Spot p) {
    const double ax = Corner.x, ay = Corner.y, dx = 24000 + 1000.0 / 3 - ax, dy = 10000 - ay;
    const double t = ((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy);
    return {2 * (ax + t * dx) - p.x, 2 * (ay + t * dy) - p.y};
}
struct CutCarriedCase {
    const char* name;
    const char* command;
    const char* carryOut;   // after the window
    std::vector<Spot> ink, paper;
};
const CutCarriedCase cutCarriedCases[] = {
    {"Move", "TMDIChild.K69Click", "click R 25000 8000\nmove 25000 13000\nclick L 25000 13000\n",
     {{Corner.x, Corner.y + 5000}, {CornerSide.x, CornerSide.y + 5000}}, {Corner, CornerSide}},
    {"MirrorMove", "TMDIChild.K71Click", "click R 25000 8000\n", {Corner, mirrored(CornerSide)}, {CornerSide}},
    {"Delete", "ToolDlg3.SakujoBtnMouseDown.R", "move 20000 20000\nclick R 20000 20000\n", {}, {Corner, CornerSide}},
};

class CutOutCarriedOut : public CutOutPlay, public ::testing::WithParamInterface<CutCarriedCase> {
protected:
    // The full repaint has ink about the spot, one pixel a hundred units.
    bool freshInkAt(Spot s) {
        const QImage fresh = FreshBackImage(w);
        const QRgb paper = fresh.pixel(BackOffsetX[d] + 2, BackOffsetY[d] + fresh.height() / 2);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (fresh.pixel(BackOffsetX[d] + int(std::lround(s.x / 100)) + dx,
                                BackOffsetY[d] + int(std::lround(s.y / 100)) + dy) != paper)
                    return true;
        return false;
    }
    void expectLook(const std::vector<Spot>& ink, const std::vector<Spot>& paper, const char* when) {
        for (Spot s : ink) EXPECT_TRUE(freshInkAt(s)) << when << ": drawn at " << s.x << " " << s.y;
        for (Spot s : paper) EXPECT_FALSE(freshInkAt(s)) << when << ": nothing at " << s.x << " " << s.y;
    }
};

TEST_P(CutOutCarriedOut, DrawsEveryPartWhereItLies) {
    const CutCarriedCase& c = GetParam();
    play(std::string("set DrawingScale[1] 100\nview 1 0 0\n") + Polyline);
    std::vector<std::vector<Fields>> generations{live(true)};
    play(std::string("call ") + c.command + "\nmove 16000 10000\ncheck screen\ndrag L 16000 10000 27000 3000\n"
         "check screen\n" + c.carryOut + "check screen\n");
    std::vector<Spot> ink(std::begin(KeptSpots), std::end(KeptSpots)), paper{GapMiddle};
    ink.insert(ink.end(), c.ink.begin(), c.ink.end());
    paper.insert(paper.end(), c.paper.begin(), c.paper.end());
    expectLook(ink, paper, "carried out");
    ASSERT_NE(live(true), generations[0]);
    // Back to the polyline as drawn, one undo at a time, and forward again.
    for (int undos = 0; live(true) != generations[0] && undos < 3; ++undos) {
        generations.push_back(live(true));
        play("call TMDIChild.UndoGo\ncheck screen\n");
    }
    ASSERT_EQ(live(true), generations[0]) << "undo gives the polyline back whole";
    EXPECT_TRUE(freshInkAt(Corner) && freshInkAt(CornerSide) && !freshInkAt(GapMiddle));
    for (size_t g = generations.size() - 1; g >= 1; --g) {
        play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
        EXPECT_EQ(live(true), generations[g]) << "redo gives back generation " << g;
    }
    expectLook(ink, paper, "redone");
    expectScreenWhole();
}

INSTANTIATE_TEST_SUITE_P(InPlaceCommands, CutOutCarriedOut, ::testing::ValuesIn(cutCarriedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window of ポリゴン解除 that holds the polyline's middle piece whole frees
// it: the pieces before and after stay chains of their own, so a repaint
// draws none of them on across the freed piece, as the chord from the first
// piece's start to the third's would run through (15000 6500).
TEST_F(CutOutCarriedOut, ExplodedMiddleKeepsThePiecesAroundIt) {
    play(std::string("set DrawingScale[1] 100\nview 1 0 0\n") + Polyline);
    const std::vector<Fields> drawn = live(true);
    const std::vector<Spot> ink{{10000, 5500}, {20000, 7000}, {24500, 9500}}, paper{{15000, 6500}};
    play("call TMDIChild.K34Click\nmove 14000 5000\ncheck screen\ndrag L 14000 5000 26000 9000\ncheck screen\n"
         "move 20000 20000\nclick R 20000 20000\ncheck screen\n");
    const std::vector<Fields> exploded = live(true);
    ASSERT_NE(exploded, drawn);
    expectLook(ink, paper, "exploded");
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(live(true), drawn) << "undo gives the polyline back";
    expectLook(ink, paper, "undone");
    play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
    EXPECT_EQ(live(true), exploded) << "redo explodes it again";
    expectLook(ink, paper, "redone");
    expectScreenWhole();
}

// An electric symbol on a polyline's middle piece and another on a second
// polyline's last piece: the symbols' circles and slashes are no chain's
// pieces, so a repaint draws no line from the first symbol's slashes on to
// the second's, through (25000 20000).
TEST_F(CutOutCarriedOut, ElectricSymbolsOnPolylinesJoinNothing) {
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.N10Click\nclick L 10000 10000\nmove 15000 11000\n"
         "click L 20000 10000\nmove 25000 11000\nclick L 30000 10000\nmove 35000 11000\nclick R 40000 10000\n"
         "check screen\ncall TMDIChild.N10Click\nclick L 10000 30000\nmove 15000 31000\nclick L 20000 30000\n"
         "move 25000 31000\nclick R 30000 30000\ncheck screen\n");
    const std::vector<Fields> drawn = live(true);
    const std::vector<Spot> ink{{15000, 10000}, {35000, 10000}, {15000, 30000}}, paper{{25000, 20000}};
    play("call DensetuDlg.DensetuBtn3MouseDown.L\nmove 25000 10000\nclick L 25000 10000\ncheck screen\n"
         "move 25000 30000\nclick L 25000 30000\ncheck screen\n");
    const std::vector<Fields> placed = live(true);
    ASSERT_EQ(placed.size(), drawn.size() + 2 * 3) << "a circle and two slashes each";
    expectLook(ink, paper, "placed");
    play("call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(live(true), drawn);
    play("call TMDIChild.SpeedButton2Click\ncheck screen\ncall TMDIChild.SpeedButton2Click\ncheck screen\n");
    EXPECT_EQ(live(true), placed);
    expectLook(ink, paper, "redone");
    expectScreenWhole();
}

// A copy's cut-out window over the middle piece of one polyline and the last
// piece of another: the pieces it holds at the list's end are chains of
// their own, so a repaint draws no step from the first to the second through
// (25000 15000). A click on the band then lets the command go with its
// picks and pieces, as a tool switch does, and an undo after it takes back a
// step of the drawing, not the pieces.
TEST_F(CutOutCarriedOut, ACopysPiecesOfTwoPolylinesAndTheBandClick) {
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.N10Click\nclick L 10000 10000\nmove 15000 11000\n"
         "click L 20000 10000\nmove 25000 11000\nclick L 30000 10000\nmove 35000 11000\nclick R 40000 10000\n"
         "check screen\ncall TMDIChild.N10Click\nclick L 10000 20000\nmove 15000 21000\nclick L 20000 20000\n"
         "move 25000 21000\nclick R 30000 20000\ncheck screen\n");
    const std::vector<Fields> drawn = live(true);
    const int32_t step = DrawingStep[d];
    play("call TMDIChild.K72Click\nmove 22000 25000\ncheck screen\ndrag L 22000 25000 28000 5000\ncheck screen\n");
    ASSERT_GT(live().size(), drawn.size()) << "the window holds pieces";
    expectLook({{25000, 10000}, {25000, 20000}}, {{25000, 15000}}, "picked");
    play("call TMDIChild.Panel2Click\ncheck screen\n");
    EXPECT_EQ(live(), drawn) << "the pieces gone, every entity in its own colour";
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(DrawingStep[d], step - 1) << "the undo takes back the last segment";
    expectScreenWhole();
}

// Each copy command carried out on a cut-out window copies the part inside
// it, the line it was cut from left whole; a vertical line at x 20000 stands
// by as the mirror line.
struct InsidePartCase {
    const char* name;
    const char* command;
    const char* carryOut;
    float x1, y1, x2, y2;   // the copy
};
const InsidePartCase insidePartCases[] = {
    {"Copy", "K72", "click R 10000 5000\ncheck screen\nclick L 10000 15000\n", 7000, 15000, 13000, 15000},
    {"RotateCopy", "K73", "click R 10000 5000\ncheck screen\nclick L 10000 15000\n", 10000, 2000, 10000, 8000},
    {"MirrorCopy", "K74", "click R 20000 3000\n", 33000, 5000, 27000, 5000},
    // A right click that finds no mirror line leaves the selection waiting, pieces and all.
    {"MirrorCopyAfterAMiss", "K74", "click R 30000 20000\ncheck screen\nclick R 20000 3000\n", 33000, 5000, 27000, 5000},
};

class CutOutCopy : public LeftoversPlay, public ::testing::WithParamInterface<InsidePartCase> {};

TEST_P(CutOutCopy, CopiesTheInsidePart) {
    const InsidePartCase& c = GetParam();
    play(std::string(OneLine) + "add Kind=1 X1=20000 Y1=1000 X2=20000 Y2=10000 ShapeNo=6 Colour=255\n" +
         "call TMDIChild." + c.command + "Click\nmove 1000 1000\ncheck screen\n" +
         "drag L 7000 8000 13000 2000\ncheck screen\n" + c.carryOut + "check screen\n");
    std::vector<TDrawEntity*> lines;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) lines.push_back(&e);
    ASSERT_EQ(lines.size(), 3u) << "the two lines and one copy";
    EXPECT_EQ(std::make_pair(lines[0]->X1, lines[0]->X2), std::make_pair(5000.0f, 15000.0f)) << "the cut line stays whole";
    const TDrawEntity& copy = *lines[2];
    for (auto [got, want] : {std::pair{copy.X1, c.x1}, {copy.Y1, c.y1}, {copy.X2, c.x2}, {copy.Y2, c.y2}})
        EXPECT_NEAR(got, want, 0.5);
    EXPECT_EQ(copy.WorkMark, 0) << "the copy is no window's piece";
    expectScreenWhole();
}

INSTANTIATE_TEST_SUITE_P(CopyCommands, CutOutCopy, ::testing::ValuesIn(insidePartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeftoversPlay, AClickedPointIsTheReleasesOwnWhateverMoveFollows) {
    // The first click, a move short of the end, then the press, the release
    // and the next move come as one batch, as fast hands give them.
    play(std::string("set DrawingScale[1] 100\nview 1 0 0\n") +
         "call TMDIChild.LineClick\nmove 1000 1000\nclick L 5000 5000\nmove 12000 5000\n"
         "post press L 15000 5000\npost release L 15000 5000\npost move 30000 20000\ntick\n");
    std::vector<TDrawEntity*> lines;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d)) lines.push_back(&e);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->X2, 15000, 100);
    EXPECT_NEAR(lines[0]->Y2, lines[0]->Y1, 100);
    expectScreenWhole();
}

TEST_F(LeftoversPlay, APointTypedForTheNewToolStaysWhole) {
    // The tool from the palette, the boxes typed before the pointer enters the drawing.
    std::string out = play(std::string(OneLine) +
                           "call ToolDlg2.LineBtnMouseDown.L\nstate ToolSwitched\n"
                           "type Edit1 7000\ntype Edit2 3000\nmove 20000 20000\n"
                           "state Edit1.Text Edit2.Text\n");
    EXPECT_EQ(out, "ToolSwitched=1\nEdit1.Text=\"7000\"\nEdit2.Text=\"3000\"\n");
    // Nothing typed after the choice: both boxes go, never one alone.
    out = play("type Edit1 7000\ntype Edit2 3000\ncall ToolDlg2.LineBtnMouseDown.L\nmove 21000 20000\n"
               "state Edit1.Text Edit2.Text\n");
    EXPECT_EQ(out, "Edit1.Text=\"\"\nEdit2.Text=\"\"\n");
}

TEST_F(LeftoversPlay, EnterInTheBoxesEvaluatesWhatWasTyped) {
    const std::string out = play("focus Edit1\ntype Edit1 2+3*4\nkey Return\nstate Edit1.Text\n"
                                 "focus Edit2\ntype Edit2 (1+2)*3\nkey Enter\nstate Edit2.Text\n");
    EXPECT_EQ(out, "Edit1.Text=\"14\"\nEdit2.Text=\"9\"\n");
}

TEST_F(LeftoversPlay, AWarningOfTheOpenStaysThroughTheRepaints) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("other.QLS").toStdString();
    std::ofstream(path, std::ios::binary) << "MZ\x90 no drawing";
    const std::string out = play("answer file " + path + "\ncall MainForm.K22Click\ntick 3\nstate Status\n"
                                 "call TMDIChild.LineClick\nstate Status\n");
    EXPECT_EQ(out.substr(0, out.find('\n')), "Status=\"Qelvraファイルではありません。\"");
    // The next step the user takes writes over it as ever.
    EXPECT_NE(out.substr(out.find('\n') + 1), "Status=\"Qelvraファイルではありません。\"\n");
}

TEST_F(LeftoversPlay, GestureHintsAndTheTurnsAngleGoWhenTheirStepEnds) {
    const std::string title = mainForm()->windowTitle().toStdString();
    // The selection window pulled up and left: its hint, gone after the release.
    std::string out = play(std::string(OneLine) +
                           "call TMDIChild.Delete2Click\nmove 30000 30000\npress L 30000 30000\n"
                           "move 20000 20000\nstate image1.Hint\nrelease L 20000 20000\nstate image1.Hint\n");
    EXPECT_EQ(out, "image1.Hint=\"範囲選択\"\nimage1.Hint=\"\"\n");
    // The zoom box of both buttons pulled down and right: "拡大", gone after the release.
    out = play("move 30000 30000\npress L 30000 30000\npress R 30000 30000\nmove 40000 40000\n"
               "state image1.Hint\nrelease R 40000 40000\nrelease L 40000 40000\nstate image1.Hint\n");
    EXPECT_EQ(out, "image1.Hint=\"拡大\"\nimage1.Hint=\"\"\n");
    // The turn shows its angle in the main window's title while dragged only.
    play("call TMDIChild.Delete2Click\nmove 1000 1000\n");
    out = play("call TMDIChild.K70Click\nmove 1000 1000\nclick L 10000 5000\nclick R 10000 5000\n"
               "move 10000 2000\nstate MainForm.Caption\nclick L 10000 2000\nstate MainForm.Caption\n");
    EXPECT_NE(out.substr(0, out.find('\n')), "MainForm.Caption=\"" + title + "\"");
    EXPECT_EQ(out.substr(out.find('\n') + 1), "MainForm.Caption=\"" + title + "\"\n");
}

}  // namespace
