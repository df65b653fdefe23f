// The outlines of held entities that the move and copy drags draw with the
// detailed move: which entities show, and the shape of each kind under the
// drag's magnification, recorded call by call.
#include <cmath>
#include "input/edit_drag_fixture.h"
#include "tools/edit/outline.h"

namespace {

class Outline : public EditDragFixture {
protected:
    // One place, the base point at (100, 100) moved to (300, 200).
    static std::vector<TMetaRecord> drawn(OutlineForm form, float sx = 1, float sy = 1) {
        return recorded([&](TCanvas& c) {
            DrawHeldOutlines(c, form, {100, 100}, {}, 0, {OutlinePlace{{300, 200}, sx, sy}});
        });
    }
    static std::vector<int> box(const TMetaRecord& r) { return {r.Args[0], r.Args[1], r.Args[2], r.Args[3]}; }
};

}  // namespace

TEST_F(Outline, ShortLinesUndoneAuxiliaryAndColourlessEntitiesAreLeftOut) {
    struct Row {
        const char* title;
        Held held;
        bool drawn;
    };
    const Row rows[] = {
        {"3 pixels", {ekLine, 100, 100, 103, 100}, false},
        {"4 pixels", {ekLine, 100, 100, 100, 104}, false},
        {"5 pixels", {ekLine, 100, 100, 103, 104}, true},
        {"a circle of 4 pixels", {ekCircle, 100, 100, 104, 100}, false},
        {"undone", {ekLine, 100, 100, 150, 100, 0, 0, 0, 1, 0}, false},
        {"auxiliary", {ekLine, 100, 100, 150, 100, 0, 0, 0, 13}, false},
        {"no colour", {ekLine, 100, 100, 150, 100, 0, 0, 0, 1, 1, clNone}, false},
        {"a point", {ekPoint, 100, 100, 150, 100}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        hold({r.held});
        EXPECT_EQ(drawn(OutlineForm::Move).empty(), !r.drawn);
    }
}

TEST_F(Outline, EachKindTakesItsShapeAtThePlace) {
    hold({{ekLine, 100, 100, 140, 120, 0, 0, 0, 2},
          {ekCircle, 90, 90, 110, 110, 0, 0, 0, 0},
          {ekText, 100, 100, 140, 80, 0, 0, 90}});
    const auto r = drawn(OutlineForm::Move, 2, 1);
    ASSERT_EQ(r.size(), 3u);
    // The line, scaled twice as wide from the base point, dashed.
    EXPECT_EQ(r[0].Op, TMetaOp::Polyline);
    EXPECT_EQ(r[0].Args, (std::vector<int>{300, 200, 380, 220}));
    EXPECT_EQ(r[0].Pen.Style, psDash);
    // The circle's box likewise; line type 0 keeps the dashes.
    EXPECT_EQ(r[1].Op, TMetaOp::Ellipse);
    EXPECT_EQ(box(r[1]), (std::vector<int>{280, 190, 320, 210}));
    EXPECT_EQ(r[1].Pen.Style, psDash);
    // The text at a quarter turn: its frame unscaled, closed, from the anchor.
    EXPECT_EQ(r[2].Op, TMetaOp::Polyline);
    EXPECT_EQ(r[2].Args, (std::vector<int>{300, 200, 340, 200, 340, 180, 300, 180, 300, 200}));
    EXPECT_EQ(r[2].Pen.Style, psSolid);
}

TEST_F(Outline, AnArcUnderUnequalFactorsIsDrawnAsAnEllipticalArc) {
    // Radius 20 from 0 to 90 degrees about the base point.
    hold({{ekArc, 100, 100, 20, 1, 0, 90}});
    const auto equal = drawn(OutlineForm::Move, 1, 1);
    ASSERT_EQ(equal.size(), 1u);
    EXPECT_EQ(equal[0].Op, TMetaOp::Arc);
    EXPECT_EQ(equal[0].Args, (std::vector<int>{280, 180, 320, 220, 320, 200, 300, 180}));
    const auto wide = drawn(OutlineForm::Move, 2, 1);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].Op, TMetaOp::Arc);
    EXPECT_EQ(wide[0].Args, (std::vector<int>{260, 180, 340, 220, 340, 200, 300, 180}));
    // Mirrored: the quarter from 90 to 180 degrees.
    const auto mirrored = drawn(OutlineForm::Move, -1, 1);
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0].Args, (std::vector<int>{280, 180, 320, 220, 300, 180, 280, 200}));
}

TEST_F(Outline, AnEllipticalArcAtAQuarterTurnIsAnUprightArcInTheMove) {
    struct Row {
        int32_t pattern;
        std::vector<int> args;   // box and the two radial points; empty: sampled instead
    };
    // First radius 40, ratio 0.5, from 0 to 90 degrees.
    const Row rows[] = {
        {0, {260, 180, 340, 220, 340, 200, 300, 180}},
        {90000, {280, 160, 320, 240, 300, 160, 280, 200}},
        {-270000, {280, 160, 320, 240, 300, 160, 280, 200}},
        {180000, {260, 180, 340, 220, 260, 200, 300, 220}},
        {-90000, {280, 160, 320, 240, 300, 240, 320, 200}},
        {45000, {}},
        // A whole turn is no turn.
        {360000, {260, 180, 340, 220, 340, 200, 300, 180}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        hold({{ekEllipticalArc, 100, 100, 40, 0.5f, 0, 90, r.pattern}});
        const auto calls = drawn(OutlineForm::Move);
        ASSERT_EQ(calls.size(), 1u);
        if (r.args.empty()) {
            EXPECT_EQ(calls[0].Op, TMetaOp::Polyline);
            continue;
        }
        EXPECT_EQ(calls[0].Op, TMetaOp::Arc);
        EXPECT_EQ(calls[0].Args, r.args);
    }
}

TEST_F(Outline, OtherTurnsAndTheCopiesSampleTheArcADegreeAPoint) {
    // From 300 to 30 degrees: the end is raised to 390 in the held entity.
    hold({{ekEllipticalArc, 100, 100, 40, 0.5f, 300, 30, 0}});
    for (OutlineForm form : {OutlineForm::Copy, OutlineForm::Move}) {
        if (form == OutlineForm::Move) firstHeld().Pattern = 30000;
        const auto calls = drawn(form);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Op, TMetaOp::Polyline);
        ASSERT_EQ(calls[0].Args.size(), 720u);
        EXPECT_FLOAT_EQ(firstHeld().Z2, 390);
        // Points 0..90 on the arc, then its end to the last.
        const long double turn = firstHeld().Pattern / 1000.0L * M_PI / 180;
        auto at = [&](long double degrees) {
            const long double a = degrees * M_PI / 180, x = 40 * std::cos(a), y = 20 * std::sin(a);
            return std::vector<int>{int(std::nearbyint(300 + x * std::cos(turn) - y * std::sin(turn))),
                                    int(std::nearbyint(200 - (x * std::sin(turn) + y * std::cos(turn))))};
        };
        EXPECT_EQ((std::vector<int>{calls[0].Args[0], calls[0].Args[1]}), at(300));
        EXPECT_EQ((std::vector<int>{calls[0].Args[2 * 45], calls[0].Args[2 * 45 + 1]}), at(345));
        EXPECT_EQ((std::vector<int>{calls[0].Args[2 * 91], calls[0].Args[2 * 91 + 1]}), at(390));
        EXPECT_EQ((std::vector<int>{calls[0].Args[718], calls[0].Args[719]}), at(390));
    }
}

TEST_F(Outline, EachEntityIsErasedThenDrawnBeforeTheNext) {
    hold({{ekLine, 100, 100, 150, 100}, {ekLine, 100, 100, 100, 150, 0, 0, 0, 3}});
    const auto calls = recorded([](TCanvas& c) {
        DrawHeldOutlines(c, OutlineForm::Move, {100, 100}, {OutlinePlace{{110, 100}}}, 2,
                         {OutlinePlace{{120, 100}}});
    });
    ASSERT_EQ(calls.size(), 6u);
    const int startX[] = {110, 110, 120, 110, 110, 120};
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].Args[0], startX[i]);
        EXPECT_EQ(calls[i].Pen.Style, i < 3 ? psSolid : psDot);
    }
}
