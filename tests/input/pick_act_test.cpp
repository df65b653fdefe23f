// The pick-and-act command on a line picked in 2D: the base angle, the
// arrowhead on the nearer end, the base of a triangle area, the true north
// of a sun-shadow study, and the piping and electric symbols with their
// undo.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include "input/pick_fixture.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "state/palette_settings.h"
#include "state/projection3d.h"
#include "state/shadowstate.h"
#include "state/pickstate.h"
#include "state/windowvars.h"
#include "store/inplace_edits.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// The order of the ends matters: several results depend on which end a line was drawn from.
struct Segment {
    float x1, y1, x2, y2;
};

class PickAct : public PickDrawing {
public:
    // Public so that the check functions in the case table, which get the fixture as a PickAct
    // reference, can read the status line.
    std::string status() const { return statusText(); }

protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PickDrawing::SetUp());
        // World (0, 0) at pixel (50, 50).
        ViewOriginX = ViewOriginY = -50;
        // The state a starter would leave behind: waiting for a pick, with no second command,
        // which stands for the base angle. tmLine is the tool to return to when the command ends.
        EditCommand = ecPickEntity;
        EditCommand2 = ecNone;
        PrevToolMode = tmLine;
        // With these sizes a barb goes back 2 along the line and 0.5, half the width, to its side.
        ArrowLength = 2, ArrowWidth = 1;
        // At a scale of 1/100 this font size gives a text height h of 25 * 100 / 10 = 250 units.
        DensetuFont = 25;
        DensetuSenshu = DensetuLayer = 0;
        PipeSymbolKind = ElectricSymbolKind = 0;
    }
    // A wire of a drawing at 1/100, ten drawing units a pixel, world (0, 0)
    // at pixel (50, 50): h is 250.
    void atOneHundredth() {
        // Pixel = (world + 500) * 10 / 100, so world 500 lies at pixel 100 and world 1000 at pixel
        // 150.
        ScaleDenominator = 100, Zoom = 10;
        ViewOriginX = ViewOriginY = -500;
    }
    TDrawEntity* line(Segment s, int32_t shape = 4) {
        // The text is empty here, while generated circles, slashes and barbs carry a blank; a test
        // below tells them apart by that. The returned pointer is good until the entity list is
        // freed.
        return add(PickShape{ekLine, s.x1, s.y1, s.x2, s.y2, 0, 0, "", 0, 1, 0, 0, 0, 0xFF0000, shape});
    }
    // A click at a world point of the view.
    ReleaseFlow clickAt(float x, float y) {
        // Rounded to the nearest pixel, so a world point between two pixels is picked slightly
        // off. The tests use points that fall on whole pixels.
        const int px = int(std::lround((x - ViewOriginX) * Zoom / ScaleDenominator));
        const int py = int(std::lround((y - ViewOriginY) * Zoom / ScaleDenominator));
        return click(px, py);
    }
    // The live records of the newest generation, in list order.
    std::vector<TDrawEntity*> made() const {
        std::vector<TDrawEntity*> out;
        // A record counts by its step, not by being new: a wire that a symbol restamps to the
        // current generation is listed too, at its old place in the list.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Step == DrawingStep[d] && EntityLive(e.Step, d)) out.push_back(&e);
        return out;
    }
    std::vector<TDrawEntity*> madeOfKind(uint8_t kind) const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity* e : made())
            if (e->Kind == kind) out.push_back(e);
        return out;
    }
};

// Ends are compared in order, so a segment drawn the other way round fails.
void expectSegment(const TDrawEntity& e, Segment s) {
    EXPECT_NEAR(e.X1, s.x1, 1e-3);
    EXPECT_NEAR(e.Y1, s.y1, 1e-3);
    EXPECT_NEAR(e.X2, s.x2, 1e-3);
    EXPECT_NEAR(e.Y2, s.y2, 1e-3);
}

// Every live record with its stored fields, marks left out.
using Drawing = std::vector<decltype(std::tuple{std::string(), uint8_t(), uint8_t(), uint8_t(), TColor(), int32_t(),
                                                uint8_t(), int32_t(), int32_t(), float(), float(), float(), float()})>;
// The step is among the compared fields, so a drawing that looks the same but has records in
// another generation is not equal.
Drawing liveDrawing(uint8_t d) {
    Drawing out;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d))
            out.push_back({e.Text, e.Kind, e.Group, e.Layer, e.Colour, e.LineType, e.Width, e.Step, e.ShapeNo, e.X1,
                           e.Y1, e.X2, e.Y2});
    return out;
}

}  // namespace

// The cases share one body: reset, let the starter set its flags, draw a line, click it, check.
// Whatever the starter, the pick must add no generation and leave the line's colour alone.
TEST_F(PickAct, TheStartersActOnThePickedLine) {
    struct Case {
        const char* name;
        std::function<void()> starter;
        Segment line;
        float x, y;   // where it is picked
        std::function<void(PickAct&, const TDrawEntity&)> check;
    };
    // Builds a check for the wanted angle, which also requires that the command has ended and the
    // tool from before is back.
    auto baseAngle = [](float want) {
        return [want](PickAct&, const TDrawEntity&) {
            EXPECT_FLOAT_EQ(BaseCoordAngle, want);
            EXPECT_EQ(ToolMode, tmLine);
            EXPECT_EQ(EditCommand, ecNone);
        };
    };
    // Unlike the base angle, this does not go back to the earlier tool: the edit-command mode
    // stays on for choosing the building that casts the shadow.
    auto north = [](float want) {
        return [want](PickAct&, const TDrawEntity&) {
            EXPECT_FLOAT_EQ(ShadowAzimuth, want);
            EXPECT_EQ(ShadowPending, 1);
            EXPECT_EQ(EditCommand, ecNone);
            EXPECT_EQ(ToolMode, tmEditCommand);
            EXPECT_EQ(StatusWarning, 0);
        };
    };
    auto shadowReady = [] { ShadowDataReady = 1, ShadowPending = 0; };
    // A horizontal and a vertical line both give base angle 0, and the two diagonals both give 45.
    // For true north the picked half matters: on a line from 0 to 100, a pick at 80 gives 0 and
    // one at 20 gives 180.
    const Case cases[] = {
        {"base angle from a 45 degree line", nullptr, {0, 100, 100, 0}, 50, 50, baseAngle(45)},
        {"base angle from a line up and to the left", nullptr, {100, 100, 0, 0}, 50, 50, baseAngle(45)},
        {"base angle from a horizontal line", nullptr, {0, 0, 100, 0}, 50, 0, baseAngle(0)},
        {"base angle from a vertical line", nullptr, {0, 0, 0, 100}, 0, 50, baseAngle(0)},
        {"base angle with the crosshair on", [] { Jujicursor = 1; }, {0, 100, 100, 0}, 50, 50,
         [](PickAct& t, const TDrawEntity&) {
             EXPECT_FLOAT_EQ(BaseCoordAngle, 45);
             EXPECT_EQ(CrosshairOffScreen, 1);
         }},
        {"triangle base", [] { TriangleAreaPick = 1; }, {10, 20, 90, 40}, 50, 30,
         [](PickAct&, const TDrawEntity&) {
             EXPECT_EQ(ToolMode, tmTriangleAreaTable);
             EXPECT_EQ(TriangleAreaPick, 0);
             EXPECT_EQ(EditCommand, ecNone);
             EXPECT_EQ((std::vector<float>{PickLine[0], PickLine[1], PickLine[2], PickLine[3]}),
                       (std::vector<float>{10, 20, 90, 40}));
             EXPECT_FLOAT_EQ(BaseCoordAngle, 0) << "the triangle base leaves the base angle";
         }},
        {"true north from a vertical line", shadowReady, {20, 0, 20, 100}, 20, 10,
         [&](PickAct& t, const TDrawEntity& e) {
             // Runs the common north check first, then the parts that this case adds.
             north(90)(t, e);
             EXPECT_EQ(t.status(), "日影対象建築物を選択してください。");
             EXPECT_FLOAT_EQ(WorkPointX, 20);
             // Y grows downwards, so the end with the larger Y, 100, is the lower one.
             EXPECT_FLOAT_EQ(WorkPointY, 100) << "the lower end on the screen";
         }},
        {"true north from a horizontal line, right of its middle", shadowReady, {0, 30, 100, 30}, 80, 30, north(0)},
        {"true north from a horizontal line, left of its middle", shadowReady, {0, 30, 100, 30}, 20, 30, north(180)},
        {"true north from a slanting line", shadowReady, {100, 100, 0, 0}, 50, 50, north(135)},
        {"no sun-shadow data: the previous tool", [] { ShadowDataReady = 0, ShadowPending = 0; }, {20, 0, 20, 100}, 20,
         10,
         [](PickAct&, const TDrawEntity&) {
             EXPECT_EQ(ShadowPending, 0);
             EXPECT_EQ(ToolMode, tmLine);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old records go before a new empty list is made, so a click can hit nothing but this
        // case's line.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        // A finished pick changes these, so each case has to set them again.
        ToolMode = tmEditCommand, EditCommand = ecPickEntity, EditCommand2 = ecNone;
        TriangleAreaPick = ShadowDataReady = ShadowPending = 0;
        Jujicursor = 0;
        // 7 is no expected azimuth, so a north that was not written would show.
        BaseCoordAngle = 0, ShadowAzimuth = 7;
        w->image1->Repaint();
        // After the resets, which would otherwise wipe out the flags the starter sets.
        if (c.starter) c.starter();
        TDrawEntity* e = line(c.line);
        const int32_t step = DrawingStep[d];
        EXPECT_EQ(clickAt(c.x, c.y), ReleaseFlow::End);
        c.check(*this, *e);
        EXPECT_EQ(DrawingStep[d], step) << "nothing is drawn";
        EXPECT_EQ(e->Colour, 0xFF0000u) << "the line is not selected";
    }
}

TEST_F(PickAct, TheArrowheadGoesOnTheNearerEndInTheLinesLook) {
    EditCommand2 = ecArrow;
    TDrawEntity* e = line({0, 0, 100, 0}, 9);
    // Values unlike the defaults, to show that the barbs copy the line's look and layer.
    e->Layer = 3, e->LineType = 2;
    // A copy by value, as the entity itself could change during the click.
    const TDrawEntity before = *e;
    const int32_t step = DrawingStep[d];
    EXPECT_EQ(clickAt(90, 0), ReleaseFlow::End);
    EXPECT_EQ(DrawingStep[d], step + 1);
    const std::vector<TDrawEntity*> barbs = made();
    ASSERT_EQ(barbs.size(), 2u);
    // The tip is the end at (100, 0), nearer to the pick at 90. Both barbs run from it to x = 100
    // - 2 = 98, at 0.5 above and below the line.
    expectSegment(*barbs[0], {100, 0, 98, -0.5f});
    expectSegment(*barbs[1], {100, 0, 98, 0.5f});
    for (const TDrawEntity* b : barbs) {
        EXPECT_EQ(b->Kind, ekLine);
        // The barbs join the shape of their line.
        EXPECT_EQ(b->ShapeNo, 9);
        EXPECT_EQ(b->Layer, 3);
        EXPECT_EQ(b->LineType, 2);
        EXPECT_EQ(b->Colour, 0xFF0000u);
        EXPECT_EQ(b->Text, " ");
        EXPECT_EQ(b->Z1, 0);
    }
    EXPECT_EQ(e->X2, before.X2);
    EXPECT_EQ(e->Step, before.Step) << "the line itself is not changed";
    // The command stays armed, so the next click places another arrowhead without a new start.
    EXPECT_EQ(EditCommand, ecPickEntity);
    EXPECT_EQ(EditCommand2, ecArrow);
    EXPECT_EQ(ToolMode, tmEditCommand);
    // Picked nearer its start, the arrowhead goes there; a line of no length gets none.
    clickAt(5, 0);
    // Two and not four, because made() lists the newest generation and the first arrowhead is one
    // step older.
    ASSERT_EQ(made().size(), 2u);
    expectSegment(*made()[0], {0, 0, 2, -0.5f});
    // Both ends coincide, so there is no direction for an arrowhead; the step must not move, and
    // the command goes on waiting.
    line({60, 40, 60, 40});
    const int32_t now = DrawingStep[d];
    clickAt(60, 40);
    EXPECT_EQ(DrawingStep[d], now);
    EXPECT_EQ(EditCommand, ecPickEntity);
}

TEST_F(PickAct, TheElectricSymbolCrossesTheWire) {
    atOneHundredth();
    EditCommand2 = ecElectricSymbol;
    struct Case {
        uint8_t kind;
        size_t slashes;
        Segment last;   // the last slash drawn
    };
    // Slashes rise from lower left to upper right for kinds 0, 1 and 6, and lean the other way at
    // the end of kinds 7 and 13. They are not clipped to the wire: the last one of kind 13 lies
    // beyond its end at 1000.
    const Case cases[] = {
        {0, 2, {325, 125, 575, -125}},
        {1, 3, {475, 125, 725, -125}},
        {6, 8, {75, 125, 325, -125}},
        {7, 3, {825, -125, 1075, 125}},   // the earth slash leans the other way
        {13, 9, {1375, -125, 1625, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        ElectricSymbolKind = c.kind;
        TDrawEntity* wire = line({0, 0, 1000, 0});
        EXPECT_EQ(clickAt(500, 0), ReleaseFlow::End);
        const std::vector<TDrawEntity*> circles = madeOfKind(ekCircle);
        ASSERT_EQ(circles.size(), 1u);
        // A radius of 50 around the pick at (500, 0).
        expectSegment(*circles[0], {450, -50, 550, 50});
        const std::vector<TDrawEntity*> slashes = madeOfKind(ekLine);
        // The wire is counted because it was restamped into the new generation; it keeps its place
        // at the head of the list.
        ASSERT_EQ(slashes.size(), c.slashes + 1) << "the restamped wire and the slashes";
        EXPECT_EQ(slashes[0], wire);
        expectSegment(*slashes.back(), c.last);
        // The first slash is centred at x = 550 and the second, checked above, 100 further left at
        // 450. Both span h = 250 across and up.
        if (c.kind == 0) expectSegment(*slashes[1], {425, 125, 675, -125});
        EXPECT_EQ(EditCommand, ecPickEntity);
        EXPECT_EQ(EditCommand2, ecElectricSymbol);
    }
}

TEST_F(PickAct, AVerticalWireGetsOneSymbolEitherWayAndTheOptionsTakeTheCurrentLook) {
    atOneHundredth();
    EditCommand2 = ecElectricSymbol;
    std::vector<std::vector<float>> symbols;
    // The same wire drawn downwards and upwards.
    for (Segment s : {Segment{0, 0, 0, 1000}, Segment{0, 1000, 0, 0}}) {
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        line(s);
        clickAt(0, 500);
        std::vector<float> all;
        // The blank text picks out the generated parts and skips the wire, whose ends differ
        // between the two runs.
        for (TDrawEntity* e : made())
            if (e->Text == " ") all.insert(all.end(), {e->X1, e->Y1, e->X2, e->Y2});
        symbols.push_back(all);
    }
    // A circle and two slashes with four coordinates each.
    EXPECT_EQ(symbols[0].size(), 12u);
    EXPECT_EQ(symbols[0], symbols[1]);

    // With both options on, the symbol and the wire take the pen and the current layer instead of
    // the wire's own look.
    DensetuSenshu = DensetuLayer = 1;
    PenColour = 0x00FF00, LineStyle = 2, PenWidth = 3;
    CurrentGroup = 2, CurrentLayer = 5;
    FreeEntityList(DrawingEntities[d]);
    DrawingEntities[d] = TDList::Init();
    TDrawEntity* wire = line({0, 0, 1000, 0});
    clickAt(500, 0);
    const std::vector<TDrawEntity*> all = made();
    ASSERT_EQ(all.size(), 4u);
    for (const TDrawEntity* e : all) {
        EXPECT_EQ(e->Colour, 0x00FF00u);
        // The line type is stored one higher than the style chosen, so style 2 gives 3.
        EXPECT_EQ(e->LineType, 3);
        EXPECT_EQ(e->Width, 3);
        EXPECT_EQ(e->Group, 2);
        EXPECT_EQ(e->Layer, 5);
    }
    EXPECT_EQ(all[0], wire);
}

TEST_F(PickAct, APipeIsBrokenAroundItsLabel) {
    atOneHundredth();
    EditCommand2 = ecPipingSymbol;
    struct Case {
        const char* name;
        uint8_t kind;
        Segment pipe;
        float pickX;
        std::vector<Segment> pieces;
        const char* label;
        float labelX, labelY;
        int32_t angle;
    };
    // One letter opens a gap of h = 250, so a pick at 500 leaves pieces ending at 375 and 625. Two
    // dashes open 2h = 500, giving 250 and 750. Pieces run from the pipe's outer ends towards the
    // gap. A letter is h / 2 = 125 wide and the label is centred on the pick: 500 - 62.5 = 437.5.
    // A piece without any length left is omitted, as with the pick at 50, or at exactly 250 for
    // the dashes.
    const Case cases[] = {
        {"G", 5, {0, 0, 1000, 0}, 500, {{0, 0, 375, 0}, {1000, 0, 625, 0}}, "G", 437.5f, 125, 0},
        {"G on a pipe drawn right to left", 5, {1000, 0, 0, 0}, 500, {{1000, 0, 625, 0}, {0, 0, 375, 0}}, "G",
         437.5f, 125, 0},
        {"no label", 0, {0, 0, 1000, 0}, 500, {{0, 0, 375, 0}, {1000, 0, 625, 0}}, nullptr, 0, 0, 0},
        {"two dashes in a gap of 2h", 2, {0, 0, 1000, 0}, 500, {{0, 0, 250, 0}, {1000, 0, 750, 0}}, "--", 375, 125, 0},
        {"C over the whole pipe", 12, {0, 0, 1000, 0}, 500, {{0, 0, 1000, 0}}, "C", 437.5f, 125, 0},
        {"picked nearer an end than half the gap", 5, {0, 0, 1000, 0}, 50, {{1000, 0, 175, 0}}, "G", -12.5f, 125, 0},
        {"picked exactly half the gap from an end", 2, {0, 0, 1000, 0}, 250, {{1000, 0, 500, 0}}, "--", 125, 125, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        PipeSymbolKind = c.kind;
        TDrawEntity* pipe = line(c.pipe);
        EXPECT_EQ(clickAt(c.pickX, 0), ReleaseFlow::End);
        // Unlike an electric wire, which is restamped, the pipe is replaced by new records, even
        // where a single piece covers its whole length.
        EXPECT_EQ(pipe->Step, -1) << "the pipe is retired";
        const std::vector<TDrawEntity*> pieces = madeOfKind(ekLine);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) expectSegment(*pieces[i], c.pieces[i]);
        const std::vector<TDrawEntity*> labels = madeOfKind(ekText);
        ASSERT_EQ(labels.size(), c.label ? 1u : 0u);
        if (c.label) {
            EXPECT_EQ(labels[0]->Text, c.label);
            EXPECT_NEAR(labels[0]->X1, c.labelX, 1e-3);
            EXPECT_NEAR(labels[0]->Y1, c.labelY, 1e-3);
            // For a text, Pattern holds its angle in degrees.
            EXPECT_EQ(labels[0]->Pattern, c.angle);
            // The text height h, stored in both fields.
            EXPECT_EQ(labels[0]->LineType, 250);
            EXPECT_EQ(labels[0]->FillColour, 250);
        }
        EXPECT_EQ(EditCommand, ecPickEntity);
        EXPECT_EQ(EditCommand2, ecPipingSymbol);
    }
}

TEST_F(PickAct, OneUndoGivesTheDrawingBeforeThePick) {
    atOneHundredth();
    struct Case {
        const char* name;
        int32_t command2;
        bool otherToolFirst;
    };
    const Case cases[] = {
        {"arrowhead", ecArrow, false},
        {"arrowhead, another tool chosen", ecArrow, true},
        {"electric symbol with both options", ecElectricSymbol, false},
        {"electric symbol, another tool chosen", ecElectricSymbol, true},
        {"piping symbol", ecPipingSymbol, false},
        {"piping symbol, another tool chosen", ecPipingSymbol, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        // Set back so that the cases start from the same generation and the undo of one does not
        // depend on the one before.
        DrawingStep[d] = 1;
        ToolMode = tmEditCommand, EditCommand = ecPickEntity, EditCommand2 = c.command2;
        // With both options on, the electric symbol also changes the wire's colour, width and
        // layer, so undo has to restore these as well as remove the new parts.
        DensetuSenshu = DensetuLayer = 1;
        PenColour = 0x00FF00, PenWidth = 4, CurrentLayer = 2;
        PipeSymbolKind = 9;
        line({0, 0, 1000, 0});
        // A second line that is not picked, to show that undo leaves the rest of the drawing
        // alone.
        line({0, 300, 1000, 300});
        const Drawing before = liveDrawing(d);
        clickAt(500, 0);
        // Guards the check after the undo, which would pass without meaning if the pick had done
        // nothing.
        ASSERT_NE(liveDrawing(d), before);
        // Starting a tool ends the pick command, so this shows that the undo does not need the
        // command to be active.
        if (c.otherToolFirst) StartTool(ToolRow(tmLine).start);
        w->UndoGo();
        EXPECT_EQ(liveDrawing(d), before);
        // The records alone are not enough: the undone symbol must also be gone from the screen.
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}
