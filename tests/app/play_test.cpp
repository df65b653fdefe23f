// The script player in this process: what its pointer lines send to the
// drawing window, where points land, which window a press goes to.
#include <QMdiArea>
#include <memory>
#include <sstream>
#include <tuple>
#include "app/mainform.h"
#include "platform/paintbox.h"
#include "store/drawings.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

// One pointer event as the player hands it over, with the position in pixels. The tests compare
// whole lists of these, so a missing, extra or reordered event fails as well as a wrong field.
struct Sent {
    PointerEvent event;
    Qt::MouseButton button;
    TShiftState shift;
    QPoint at;
    bool operator==(const Sent& o) const {
        return std::tie(event, button, shift, at) == std::tie(o.event, o.button, o.shift, o.at);
    }
};

// GoogleTest prints failing values with this. It has to stand in the same namespace as Sent to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << "{" << int(s.event) << ", button " << int(s.button) << ", shift " << s.shift.Text() << ", " << s.at.x() << ","
              << s.at.y() << "}";
}

// Runs scripts through a real player whose events end in a list. One player serves the whole test,
// so buttons still held after one play() are still held in the next.
class PlayTest : public DrawingWindowFixture {
protected:
    std::vector<Sent> sent;
    std::ostringstream out;
    // Declared last and so destroyed first: the player refers to out, and its callback writes to
    // sent.
    std::unique_ptr<ScriptPlayer> player;
    void SetUp() override {
        // Has to come first, as the drawing window w is handed to the player below.
        DrawingWindowFixture::SetUp();
        player = std::make_unique<ScriptPlayer>(
            w, out, [this](TMDIChild*, PointerEvent e, Qt::MouseButton b, TShiftState shift, QPoint at) {
                sent.push_back({e, b, shift, at});
            });
    }
    // Runs the script; the failing line's message, empty when all ran.
    std::string play(const std::string& script) {
        std::istringstream in(script);
        // The name "s" comes back in the messages, followed by the line number within this script,
        // as in "s:2:".
        return player->Run(in, "s") ? std::string() : player->Error();
    }
};

using E = PointerEvent;
constexpr Qt::MouseButton L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton, None = Qt::NoButton;

TEST_F(PlayTest, PointerLinesSendTheHeldButtonsAndModifiersAsOneSet) {
    // A press has its own button in the shift set and a release no longer has it. Modifiers hold
    // for their own line, so the +shift of the press is gone at the release. In the drag of two
    // steps the halfway point is (5, 2.5), and 2.5 goes to the even 2.
    const struct {
        const char* script;
        std::vector<Sent> want;
    } cases[] = {
        {"press L +shift px 10 20\nrelease L px 10 20",
         {{E::Down, L, ssLeft | ssShift, {10, 20}}, {E::Up, L, {}, {10, 20}}}},
        // The chord: the second press carries both buttons; each release drops its own.
        {"press L px 1 2\npress R px 1 2\nmove +ctrl px 3 4\nrelease L px 3 4\nrelease R px 3 4",
         {{E::Down, L, ssLeft, {1, 2}},
          {E::Down, R, ssLeft | ssRight, {1, 2}},
          {E::Move, None, ssLeft | ssRight | ssCtrl, {3, 4}},
          {E::Up, L, ssRight, {3, 4}},
          {E::Up, R, {}, {3, 4}}}},
        {"click M +alt +double px 5 6",
         {{E::Move, None, ssAlt | ssDouble, {5, 6}},
          {E::Down, M, ssMiddle | ssAlt | ssDouble, {5, 6}},
          {E::Up, M, ssAlt | ssDouble, {5, 6}}}},
        // Even steps; the last move lands on the end point.
        {"drag R px 0 0 px 10 5 2",
         {{E::Move, None, {}, {0, 0}},
          {E::Down, R, ssRight, {0, 0}},
          {E::Move, None, ssRight, {5, 2}},
          {E::Move, None, ssRight, {10, 5}},
          {E::Up, R, {}, {10, 5}}}},
    };
    // The cases share one player, so each script lets go of the buttons it pressed; a button left
    // down would make the next press of it an error.
    for (const auto& c : cases) {
        sent.clear();
        EXPECT_EQ(play(c.script), "") << c.script;
        EXPECT_EQ(sent, c.want) << c.script;
    }
}

TEST_F(PlayTest, AButtonIsPressedOnceAndReleasedOnlyWhenHeld) {
    EXPECT_EQ(play("press L px 1 1\npress L px 1 1"), "s:2: button L is already pressed");
    // L is still held from the failed script above, which does not make R count as pressed. The
    // line count starts again at 1 with the new script.
    EXPECT_EQ(play("release R px 1 1"), "s:1: button R is not pressed");
}

TEST_F(PlayTest, AClockLinePrintsItsLabelAndTheMillisecondsSinceTheLastClock) {
    ASSERT_EQ(play("clock a\nclock b"), "");
    std::istringstream lines(out.str());
    for (const char* label : {"a", "b"}) {
        std::string word, name;
        // Stays at -1 if the output ends before this line, which then fails the check below. The
        // time itself depends on the machine, so no upper limit is set.
        double ms = -1;
        lines >> word >> name >> ms;
        EXPECT_EQ(word, "clock");
        EXPECT_EQ(name, label);
        EXPECT_GE(ms, 0);
    }
    EXPECT_EQ(play("clock"), "s:1: missing label");
}

TEST_F(PlayTest, DrawingPointsLandOnTheNearestPixelHalvesToEven) {
    // Zoom 2 pixels per paper millimetre at 1/100 from origin (100, 50):
    // x 125 lies at pixel 0.5, x 175 at 1.5, y 150 at 2.
    DrawingScale[d] = 100;
    // Group scales of 1 leave the drawing's scale alone to decide, so a pixel is (x - 100) * 2 /
    // 100: x 300 gives 4.
    DrawingGroupScales[d].fill(1);
    ASSERT_EQ(play("view 2 100 50\nmove 125 150\nmove 175 150\nmove 300 150"), "");
    ASSERT_EQ(sent.size(), 3u);
    // The two halves are needed together: 0.5 goes down to 0 and 1.5 up to 2. Rounding halves up
    // would give 1 for the first, cutting off would give 1 for the second.
    EXPECT_EQ(sent[0].at, QPoint(0, 2));
    EXPECT_EQ(sent[1].at, QPoint(2, 2));
    EXPECT_EQ(sent[2].at, QPoint(4, 2));
}

TEST_F(PlayTest, APressActivatesItsWindowAMoveDoesNot) {
    TMDIChild* second = makeDrawing();
    ASSERT_EQ(mainForm()->ActiveMDIChild(), second);
    // The window line directs the following events to the first drawing without bringing it to the
    // front, so the newer one must still be active after the move.
    ASSERT_EQ(play("window " + std::to_string(d) + "\nmove px 1 1"), "");
    EXPECT_EQ(mainForm()->ActiveMDIChild(), second);
    ASSERT_EQ(play("press L px 1 1"), "");
    // The fixture's callback merely records the press, so the activation is the player's own
    // doing.
    EXPECT_EQ(mainForm()->ActiveMDIChild(), w);
    EXPECT_EQ(CurrentDrawing, d);
}

TEST_F(PlayTest, ThePaintBoxSignalsCarryButtonPositionAndShift) {
    std::vector<std::tuple<int, int, int, int, int>> seen;   // signal, button, shift bits, x, y
    QObject::connect(w->image1, &TPaintBox::mouseDown, [&](Qt::MouseButton b, TShiftState s, int x, int y) {
        seen.emplace_back(0, int(b), s.Bits(), x, y);
    });
    // A move has no button of its own and is noted with 0; held buttons appear in the shift bits.
    QObject::connect(w->image1, &TPaintBox::mouseMove,
                     [&](TShiftState s, int x, int y) { seen.emplace_back(1, 0, s.Bits(), x, y); });
    QObject::connect(w->image1, &TPaintBox::mouseUp, [&](Qt::MouseButton b, TShiftState s, int x, int y) {
        seen.emplace_back(2, int(b), s.Bits(), x, y);
    });
    QObject::connect(w->image1, &TPaintBox::dblClick, [&] { seen.emplace_back(3, 0, 0, 0, 0); });
    // Goes straight to SendPointer without the player, so these events reach the paint box and
    // come out as its signals.
    SendPointer(w, E::Down, R, ssRight | ssShift | ssCtrl, {7, 8});
    SendPointer(w, E::Move, None, ssLeft | ssAlt, {9, 10});
    SendPointer(w, E::Up, M, {}, {11, 12});
    // A double click: the left button's double-click signal, then a press
    // with the mark; the release after it has none.
    SendPointer(w, E::Down, L, ssLeft | ssDouble, {1, 2});
    SendPointer(w, E::Up, L, TShiftState(ssDouble), {1, 2});
    // Signals are listed in order of arrival, so the double-click entry must stand before the
    // press that belongs to it.
    const std::vector<std::tuple<int, int, int, int, int>> want = {
        {0, int(R), (ssRight | ssShift | ssCtrl).Bits(), 7, 8},
        {1, 0, (ssLeft | ssAlt).Bits(), 9, 10},
        {2, int(M), 0, 11, 12},
        {3, 0, 0, 0, 0},
        {0, int(L), (ssLeft | ssDouble).Bits(), 1, 2},
        {2, int(L), 0, 1, 2}};
    EXPECT_EQ(seen, want);
}

}  // namespace
