// The hit test of an edit command's click: which entity the pointer picks,
// kind by kind, by distance and by list order, with the filters and layer
// states; what a click on nothing clears, marks and says.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "app/mainform.h"
#include "input/pick_fixture.h"
#include "platform/canvas.h"
#include "state/view3d_settings.h"
#include "state/projection3d.h"

namespace {

// One row is one click on a drawing that holds only the row's own shapes. Rows are filled by
// position, so the order of the members matters, and a row may stop early: the last five members
// have defaults. A new member is best put at the end with a default, or the existing rows shift.
struct HitCase {
    const char* name;
    std::vector<PickShape> shapes;
    int x, y;
    std::vector<size_t> picked;        // indexes into shapes
    int32_t command = ecMove;
    uint8_t filter = 1;
    const char* status = nullptr;      // the warning of a pick of nothing
    // Runs after the loop has reset the layers and groups but before the shapes are added; it gets
    // the index of the drawing window.
    std::function<void(uint8_t d)> before = nullptr;
    // Gets the made entities in the order of the row's shapes, so e[0] is the first one.
    std::function<void(const std::vector<TDrawEntity*>&)> after = nullptr;
};

using Hit = PickDrawing;

}  // namespace

TEST_F(Hit, EachClickPicksTheEntitiesItsKindAndOrderGiveIt) {
    // The box follows from the fields: Z1 = 50 is the length, so x runs from 40 to 90, and the
    // line type 200 is a size of 20, so y runs from 110 up to 90.
    const PickShape textAt40 = {ekText, 40, 110, 0, 0, 50, 0, "字", 0, 200};   // box x 40..90, y 90..110
    // Distances are in pixels against the tolerance of 5. For a click at y 100, lines at 102 and
    // 103 are 2 and 3 off, so both are in reach and the nearer wins; 98 and 102 tie, and the later
    // in the list wins. In group 3 a line at y 51 is seen at 102, which beats 103. The point at
    // (50, 50) clicked at (53, 54) is exactly 5 off and still counts. The turned text covers x 90
    // to 100 and y 50 to 100, so (95, 70) is in it and (120, 95) is not.
    const HitCase cases[] = {
        {"the nearer of two lines, nearer first",
         {{ekLine, 0, 102, 100, 102}, {ekLine, 0, 103, 100, 103}}, 50, 100, {0}},
        {"the nearer of two lines, nearer second",
         {{ekLine, 0, 103, 100, 103}, {ekLine, 0, 102, 100, 102}}, 50, 100, {1}},
        {"two lines as near: the later", {{ekLine, 0, 98, 100, 98}, {ekLine, 0, 102, 100, 102}}, 50, 100, {1}},
        {"a line of a group at scale 2 in its own units",
         {{ekLine, 0, 51, 100, 51, 0, 0, "", 0, 1, 0, 3}, {ekLine, 0, 103, 100, 103}}, 50, 100, {0}},
        {"the end of an upright line", {{ekLine, 100, 50, 100, 150}}, 101, 50, {}, ecMove, 1,
         "対象線を検出できません。"},
        {"3 pixels beyond the end of an oblique line", {{ekLine, 0, 0, 100, 100}}, 102, 102, {}, ecMove, 1,
         "対象線を検出できません。"},
        {"a text box after a nearer line", {{ekLine, 0, 101, 100, 101}, textAt40}, 50, 100, {1}},
        {"a line after a text box", {textAt40, {ekLine, 0, 103, 100, 103}}, 50, 100, {1}},
        {"a text turned 90 degrees, along its turned box",
         {{ekText, 100, 100, 0, 0, 50, 0, "字", 0, 100, 90}}, 95, 70, {0}},
        {"a text turned 90 degrees, where it would lie unturned",
         {{ekText, 100, 100, 0, 0, 50, 0, "字", 0, 100, 90}}, 120, 95, {}},
        {"a point 3 and 4 pixels off", {{ekPoint, 50, 50}}, 53, 54, {0}},
        {"an arc from 350 to 10 degrees, at 5", {{ekArc, 100, 100, 50, 1, 350, 10}}, 150, 96, {0}, ecMove, 1,
         nullptr, nullptr,
         [](const std::vector<TDrawEntity*>& e) {
             // An arc across 0 degrees ends up with its start below its end: 350 becomes -10. The
             // click lies 50 right of the centre and 4 above it, at about 4.6 degrees, which falls
             // between -10 and 10.
             EXPECT_EQ(e[0]->Z1, -10);
             EXPECT_EQ(e[0]->Z2, 10);
         }},
        {"an arc, outside its sweep", {{ekArc, 100, 100, 50, 1, 0, 90}}, 100, 145, {}},
        {"an ellipse turned 90 degrees, at its top", {{ekEllipse, 100, 100, 50, 0.5f, 90}}, 100, 51, {0}},
        {"an ellipse turned 90 degrees, where its end would lie unturned",
         {{ekEllipse, 100, 100, 50, 0.5f, 90}}, 150, 100, {}},
        {"a line without a colour, alone", {{ekLine, 0, 101, 100, 101, 0, 0, "", 0, 1, 0, 0, 0, clNone}}, 50, 100,
         {}},
        {"a line without a colour, with a line hit after it",
         {{ekLine, 0, 101, 100, 101, 0, 0, "", 0, 1, 0, 0, 0, clNone}, {ekLine, 0, 103, 100, 103}}, 50, 100,
         {0, 1}},
        {"texts only: no line, no dimension", {{ekLine, 0, 101, 100, 101}, {ekDimension, 0, 103, 100, 103}}, 50,
         100, {}, ecMove, 2},
        {"texts only, text sizes: the dimension and nothing else",
         {{ekLine, 0, 101, 100, 101}, {ekCircle, 0, 100, 100, 200}, {ekDimension, 0, 103, 100, 103}}, 50, 100,
         {2}, ecTextSize, 2},
        {"trim on an edge of a rectangle", {{ekLine, 0, 101, 100, 101, 0, 0, "", 1}}, 50, 100, {}, ecTrim, 1,
         "トリムはできません。"},
        {"join on an edge of a rectangle", {{ekLine, 0, 101, 100, 101, 0, 0, "", 1}}, 50, 100, {}, ecButtJoint, 1,
         "面取はできません。"},
        {"a display-only layer, move", {{ekLine, 0, 101, 100, 101, 0, 0, "", 0, 1, 0, 0, 2}}, 50, 100, {}, ecMove,
         1, nullptr, [](uint8_t d) { LayerReadOnly[d][0][2] = 1; }},
        {"a display-only layer, offset", {{ekLine, 0, 101, 100, 101, 0, 0, "", 0, 1, 0, 0, 2}}, 50, 100, {0},
         ecOffsetLines, 1, nullptr, [](uint8_t d) { LayerReadOnly[d][0][2] = 1; }},
        {"a display-only group in another state, offset", {{ekLine, 0, 101, 100, 101}}, 50, 100, {}, ecOffsetLines,
         1, nullptr, [](uint8_t d) { GroupReadOnly[d][0] = 2; }},
        {"a hidden layer", {{ekLine, 0, 101, 100, 101, 0, 0, "", 0, 1, 0, 0, 2}}, 50, 100, {}, ecMove, 1, nullptr,
         [](uint8_t d) { LayerVisible[d][0][2] = 0; }},
        {"a work-plane marker", {{ekLine, 0, 101, 100, 101, 0, 0, "heimen"}}, 50, 100, {}},
        {"an auxiliary line", {{ekLine, 0, 101, 100, 101, 0, 0, "", 0, 13}}, 50, 100, {}},
        // A text's line-type field holds its size.
        {"a text of size 1.3", {{ekText, 40, 110, 0, 0, 50, 0, "字", 0, 13}}, 50, 110, {0}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty list, since a shape left from an earlier row could be nearer or
        // later than the row's own and take the pick.
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        for (auto& g : LayerReadOnly[d]) g.fill(0);
        for (auto& g : LayerVisible[d]) g.fill(1);
        GroupReadOnly[d].fill(0);
        SetStatusText("");
        // Cleared with the text, so that a warning found below can only come from this row's
        // click.
        StatusWarning = 0;
        EditCommand = c.command;
        // With no edge picked yet, a trim row is tested as the first pick of its command.
        TrimEdgePicked = 0;
        SelectionFilter = c.filter;
        // Must follow the resets above, which would otherwise wipe out the display-only or hidden
        // state that the row sets.
        if (c.before) c.before(d);
        const std::vector<TDrawEntity*> made = add(c.shapes);
        PickOutcome pick;
        click(c.x, c.y, &pick);
        // The helper presses and releases at the same pixel, so even a click that hits nothing
        // counts as a click pick.
        EXPECT_TRUE(pick.clickPick);
        for (size_t i = 0; i < made.size(); ++i) {
            const bool want = std::find(c.picked.begin(), c.picked.end(), i) != c.picked.end();
            // A hit shows in one of two ways: by the pick colour, or by a DrawState equal to this
            // click's counter. The offset, for one, leaves the colour alone. The test for a
            // counter other than 0 keeps a DrawState of 0 from passing as a hit when nothing was
            // picked.
            const bool got = selected(made[i]) || (pick.counter != 0 && made[i]->DrawState == pick.counter);
            EXPECT_EQ(got, want) << "shape " << i;
        }
        // The counter is 0 exactly when the row expects no entity.
        EXPECT_EQ(pick.counter == 0, c.picked.empty());
        // A row without a status leaves the message unchecked; it does not claim that there was
        // none.
        if (c.status) {
            EXPECT_EQ(statusText(), c.status);
            EXPECT_EQ(StatusWarning, 1);
        }
        if (c.after) c.after(made);
    }
}

// The press is set by hand here because the click helper puts press and release on one point. The
// release is at (50, 100) throughout, 1 pixel from the line, so a line left unselected is due to
// the kind of gesture and not to distance.
TEST_F(Hit, ADragOrTheEnvelopeIsNoClickPick) {
    TDrawEntity* line = add({ekLine, 0, 101, 100, 101});
    // At 90 degrees the turned drag differs plainly from the raw one: (3, 3) becomes (-3, 3) and
    // (4, 0) becomes (0, 4).
    BaseCoordAngle = 90;
    const struct {
        const char* name;
        int pressX, pressY, command;
        bool clickPick;
        float dx, dy;
    } cases[] = {
        {"3 pixels off the press", 47, 97, ecMove, true, -3, 3},
        {"4 pixels off the press", 46, 100, ecMove, false, 0, 4},
        {"the envelope", 50, 100, ecEnvelope, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommand = c.command;
        // The first row selects the line; without its old colour back, the later rows would find
        // it still selected.
        line->Colour = 0xFF0000;
        SelectionClickPending = 1;
        PressPoint = TPoint{c.pressX, c.pressY};
        BasePointX = float(c.pressX), BasePointY = float(c.pressY);
        PickOutcome pick;
        EXPECT_EQ(RunEditPick(*w, ToolEvent{Qt::LeftButton, {}, 50, 100}, pick), ReleaseFlow::Continue);
        // Three pixels on both axes are still a click, four on one axis are a drag. The envelope
        // is refused even with no movement at all.
        EXPECT_EQ(pick.clickPick, c.clickPick);
        EXPECT_EQ(selected(line), c.clickPick);
        // The drag in axes turned by the base angle, for the windows.
        EXPECT_NEAR(pick.dx, c.dx, 1e-4);
        EXPECT_NEAR(pick.dy, c.dy, 1e-4);
    }
}

TEST_F(Hit, AClickOnNothingClearsOnlyTheWorkTagsAndTheMarks) {
    // All eight lie far from the click at (50, 50), so what changes on them comes from the
    // clearing and not from a pick.
    const std::vector<TDrawEntity*> made = add({
        {ekLine, 500, 500, 600, 500, 0, 0, "check"},
        {ekLine, 500, 510, 600, 510, 0, 0, "exist"},
        {ekLine, 500, 520, 600, 520, 0, 0, "kage"},
        {ekLine, 500, 530, 600, 530, 0, 0, "hikage"},
        {ekLine, 500, 540, 600, 540, 0, 0, "inei"},
        {ekLine, 500, 550, 600, 550, 0, 0, "2d"},
        {ekEllipticalArc, 500, 560, 50, 0.5f, 0, 360, "12.5"},
        {ekText, 500, 570, 0, 0, 50, 0, "check", 0, 100},
    });
    // In the order of the list above. The tags "check" and "exist" go from the lines, while the
    // same word "check" stays in the text entity, where it is the text itself.
    const char* kept[] = {"", "", "kage", "hikage", "inei", "2d", "12.5", "check"};
    for (int32_t command : {ecMove, ecTrim}) {
        SCOPED_TRACE(command);
        // Set again for each command, since the move sets the marks of all but the text to 0.
        for (TDrawEntity* e : made) e->WorkMark = 3;
        EditCommand = command;
        PickOutcome pick;
        click(50, 50, &pick);
        EXPECT_EQ(pick.counter, 0);
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->Text, kept[i]) << "entity " << i;
            // A text keeps its mark; the trim keeps every first-pick mark.
            EXPECT_EQ(made[i]->WorkMark, command == ecMove && made[i]->Kind != ekText ? 0 : 3) << "entity " << i;
        }
        // The helper had set both flags to 1, so a click on nothing also ends the pending press.
        EXPECT_EQ(ToolBusyFlag, 0);
        EXPECT_EQ(SelectionClickPending, 0);
    }
}

TEST_F(Hit, APictureIsPickedByItsBorderWhenNothingElseIs) {
    // The picture spans (100, 100) to (200, 150). Its middle is 25 pixels from the nearest edge,
    // well beyond the tolerance, while the rows on the border are 2 pixels off, one inside and one
    // outside.
    const struct {
        const char* name;
        uint8_t filter, hidden;
        int x, y;
        bool marked;
    } cases[] = {
        {"2 pixels inside its left edge", 1, 0, 102, 120, true},
        {"2 pixels below its bottom edge, pictures only", 4, 0, 150, 152, true},
        {"in its middle", 1, 0, 150, 125, false},
        {"texts only", 2, 0, 102, 120, false},
        {"the picture of a fill", 1, 1, 102, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeBitmapItemList(DrawingBitmaps[d]);
        DrawingBitmaps[d] = TDList::Init();
        TBitmapItem item;
        item.Step = 1;
        // Any value but 0 here keeps the picture from being picked, even 2 pixels from its edge.
        item.TileMode = c.hidden;
        item.X1 = 100, item.Y1 = 100, item.X2 = 200, item.Y2 = 150;
        TBitmapItem* b = TBitmapItem::Init(nullptr, item);
        DrawingBitmaps[d]->Add(b);
        SelectionFilter = c.filter;
        // Cleared for each row, or the 1 from a marked picture would carry over to a row that
        // expects 0.
        PickHit = 0;
        click(c.x, c.y);
        EXPECT_EQ(b->Picked, c.marked ? 1 : 0);
        EXPECT_EQ(b->EditMark, c.marked ? 2 : 0);
        EXPECT_EQ(PickHit, c.marked ? 1 : 0);
        // The message that no line was found is expected in every row, also where a picture was
        // marked.
        EXPECT_EQ(statusText(), "対象線を検出できません。");
    }
}

TEST_F(Hit, InA3DViewLinesArePickedWhereTheyAreSeen) {
    Is3DView = 1;
    ViewDistanceInfinite = 1, ProjectCurrentAngles = 1, View3DElevation = 150;
    // Where a point of the plan at height z is seen, in pixels.
    const auto seen = [](float x, float y, float z) {
        // Project the point first, then take off the view origin and scale to pixels, as a click
        // is given in whole pixels.
        return TPoint{int(std::lround(double(Rd3changex(x, y) - ViewOriginX) * Zoom / ScaleDenominator)),
                      int(std::lround(double(Rd3changeyz(x, y, z) - ViewOriginY) * Zoom / ScaleDenominator))};
    };
    // The two lines coincide and differ only in colour, so one click tests both. The circle is
    // centred on (200, 110) in the plan.
    const std::vector<TDrawEntity*> made = add({
        {ekLine, 100, 100, 300, 120, -50, -50},
        {ekLine, 100, 100, 300, 120, -50, -50, "", 0, 1, 0, 0, 0, clNone},
        {ekCircle, 150, 60, 250, 160},
    });
    // The middle of both lines: halfway from (100, 100) to (300, 120), at their height of -50. The
    // height has to be passed, because it enters the vertical projection.
    const TPoint at = seen(200, 110, -50);
    PickOutcome pick;
    click(at.x, at.y, &pick);
    EXPECT_TRUE(selected(made[0]));
    EXPECT_FALSE(selected(made[1]));   // no colour: never picked in 3D
    EXPECT_FALSE(selected(made[2]));   // only lines and elliptical arcs are picked in 3D
}
