// The two paper picks of the release: the print area, whose origin comes
// from the frame at the last pointer move, and the change of origin, which
// moves the whole drawing so that the frame's corner becomes (0, 0).
#include <iterator>
#include <vector>
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "output/print_settings.h"
#include "platform/dialogs.h"
#include "store/dlist.h"
#include "store/entities.h"

namespace {

class PrintArea : public ReleaseFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReleaseFixture::SetUp());
        // What the print dialog's OK leaves.
        ToolMode = tmPrintAreaPick;
        ToolBusyFlag = FirstPointTaken = 1;
        PrintScale = 0.5f;   // 4 pixels per print millimetre at zoom 2
        PrintOffsetX = 5;
        PrintBottomOffset = 8;
        PrintPaperHeight = 210;
        // The tests click at (300, 300), far from here, so an origin taken from the click instead
        // of the last move would fail the checks.
        LastPointer = TPoint{40, 60};
        // Cleared so that front() and the counts below see just this test's dialogs.
        ClearShownDialogs();
    }
    // Counts just the print question; the message that follows an accepted pick is in the same log
    // and must not be included.
    size_t questions() const {
        size_t n = 0;
        for (const ShownDialog& s : ShownDialogs()) n += s.kind == DialogKind::MessageDlg && s.text == "印刷しますか？";
        return n;
    }
};

}  // namespace

TEST_F(PrintArea, TheOriginComesFromTheLastPointerMoveAndTurnedPrintsStoreItCrosswise) {
    // Unturned, the origin is pixel (60, 92), or (4000, 5100) in units. Turned, x is 40 + (420 -
    // 16 - 420) * 2 = 8 and y is 60 + 20 = 80; they change places, so PrintOriginX is 80 * 50 +
    // 500 = 4500 and PrintOriginY is 8 * 50 + 1000 = 1400.
    const struct {
        uint8_t turned;
        float x, y;
    } cases[] = {
        // (40 + 5 * 4, 60 + 8 * 4) pixels, 50 units a pixel from (1000, 500).
        {0, 60 * 50 + 1000, 92 * 50 + 500},
        // x from (40 + (210 / 0.5 - 8 / 0.5 - 420) * 2) pixels goes to Y, y from 60 + 5 * 4 to X.
        {1, 80 * 50 + 500, 8 * 50 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.turned));
        PrintRotate90 = c.turned;
        // An accepted pick clears both flags, so the second case has to set them again; ToolMode
        // stays at the pick.
        ToolBusyFlag = FirstPointTaken = 1;
        ScriptedAnswers::push(mrYes);
        ScriptedAnswers::push(mrOk);   // printing is not there yet
        leftClick(300, 300);
        EXPECT_FLOAT_EQ(PrintOriginX, c.x);
        EXPECT_FLOAT_EQ(PrintOriginY, c.y);
        EXPECT_EQ(FirstPointTaken, 0);
        EXPECT_EQ(ToolBusyFlag, 0);
        EXPECT_EQ(ToolMode, tmPrintAreaPick);
    }
    // Calling front() or back() on an empty log would be undefined, so the test stops here if no
    // dialog came up.
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().kind, DialogKind::Message);
    EXPECT_EQ(ShownDialogs().front().buttons, unsigned(mbYes | mbCancel));
    // Nothing pending: a further click neither asks nor prints.
    const size_t shown = ShownDialogs().size();
    leftClick(300, 300);
    EXPECT_EQ(ShownDialogs().size(), shown);
}

TEST_F(PrintArea, DecliningKeepsThePickAndTheNextClickAsksAgain) {
    ScriptedAnswers::push(mrCancel);
    leftClick(300, 300);
    // Declining leaves both pick flags set and raises a cancel notice, which the timer turns into
    // the status text, clearing ToolAuxFlag. FirstPointTaken staying 1 is what lets the next click
    // ask again.
    EXPECT_EQ(ToolAuxFlag, 1);
    EXPECT_EQ(DrawCancelPending, 1);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(ToolBusyFlag, 1);
    EXPECT_FLOAT_EQ(PrintOriginX, 0);
    w->Timer1Timer();
    EXPECT_EQ(statusText(), "印刷キャンセル");
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(ToolAuxFlag, 0);
    ScriptedAnswers::push(mrCancel);
    leftClick(300, 300);
    EXPECT_EQ(questions(), 2u);
}

TEST_F(PrintArea, InA3DViewThePointerIsTheOriginWithoutAQuestion) {
    Is3DView = 1;
    ScriptedAnswers::push(mrOk);
    // No print offsets are added in 3D: the pointer gives 40 * 50 + 1000 = 3000, where the 2D pick
    // has 4000. One scripted answer is enough, since the question is left out.
    leftClick(300, 300);
    EXPECT_FLOAT_EQ(PrintOriginX, 40 * 50 + 1000);
    EXPECT_FLOAT_EQ(PrintOriginY, 60 * 50 + 500);
    EXPECT_EQ(questions(), 0u);
    EXPECT_EQ(FirstPointTaken, 0);
}

namespace {

class Origin : public ReleaseFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReleaseFixture::SetUp());
        GroupScale[3] = DrawingGroupScales[d][3] = 2;
        w->K104Click();
        LastPointer = TPoint{40, 60};
    }
    // entityTemplate returns the template to fill in and AddEntityFromTemplate makes the record
    // from it, so the coordinates must be set between the two calls. The pointer returned is the
    // stored record, which the tests read again after the click.
    TDrawEntity* add(uint8_t kind, uint8_t group = 0, int32_t step = 1) {
        TDrawEntity& e = entityTemplate(kind, step);
        e.Group = group;
        e.X1 = 5000, e.Y1 = 6000, e.X2 = 7000, e.Y2 = 8000, e.Z1 = 3, e.Z2 = 4;
        return AddEntityFromTemplate();
    }
};

// The frame's corner in group 0: (40, 60) pixels at 50 units each from (1000, 500).
constexpr float DX = 40 * 50 + 1000, DY = 60 * 50 + 500;

}  // namespace

TEST_F(Origin, EveryKindMovesByTheCornerCurvesByTheirCentreOnly) {
    // The corner is (3000, 3500). With bothPoints, (7000, 8000) becomes (4000, 4500); the other
    // curves keep it, because their second pair is no position in the drawing and shifting it
    // would change their shape.
    const struct {
        uint8_t kind;
        bool bothPoints;
    } kinds[] = {
        {ekLine, true},         {ekCircle, true},         {ekText, true},        {ekPoint, true},
        {ekDimension, true},    {ekArc, false},           {ekSector, false},     {ekEllipticalArc, false},
        {ekEllipse, false},     {ekFilledCircle, true},   {ekFilledArc, false},  {ekFilledEllipse, false},
        {ekFilledEllipticalArc, false},
    };
    std::vector<TDrawEntity*> entities;
    for (const auto& k : kinds) entities.push_back(add(k.kind));
    // With the drawing at step 1, a record of step 2 is undone work and one of step -1 is deleted;
    // the first must move with the rest, the second must stay.
    DrawingStep[d] = 1;
    TDrawEntity* undone = add(ekLine, 0, 2);
    TDrawEntity* deleted = add(ekLine, 0, -1);
    leftClick(300, 300);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(int(kinds[i].kind));
        const TDrawEntity& e = *entities[i];
        EXPECT_FLOAT_EQ(e.X1, 5000 - DX);
        EXPECT_FLOAT_EQ(e.Y1, 6000 - DY);
        EXPECT_FLOAT_EQ(e.X2, kinds[i].bothPoints ? 7000 - DX : 7000);
        EXPECT_FLOAT_EQ(e.Y2, kinds[i].bothPoints ? 8000 - DY : 8000);
        // A dimension's value is placed in the drawing and goes with it.
        const bool valueMoves = kinds[i].kind == ekDimension;
        EXPECT_FLOAT_EQ(e.Z1, valueMoves ? 3 - DX : 3);
        EXPECT_FLOAT_EQ(e.Z2, valueMoves ? 4 - DY : 4);
    }
    EXPECT_FLOAT_EQ(undone->X1, 5000 - DX) << "a redo brings it back where the rest went";
    EXPECT_FLOAT_EQ(deleted->X1, 5000);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(ToolBusyFlag, 0);
    EXPECT_EQ(CacheBitmapStale, 1);
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(DrawingStep[d], 1) << "no undo step";
    // Nothing pending: a further click moves nothing.
    leftClick(300, 300);
    EXPECT_FLOAT_EQ(entities[0]->X1, 5000 - DX);
}

TEST_F(Origin, TheCornerBecomesZeroInEveryGroupForPicturesToo) {
    // Group 3 has scale 2, so the corner (3000, 3500) is (1500, 1750) in its units. Moving by
    // group 0's values would leave X1 at -1500.
    TDrawEntity* line = add(ekLine, 3);
    // The corner in group 3's units (scale 2): half of group 0's.
    line->X1 = DX / 2, line->Y1 = DY / 2;
    TBitmapItem b;
    b.Step = 1, b.Group = 3, b.X1 = DX / 2, b.Y1 = DY / 2, b.X2 = 100 + DX / 2, b.Y2 = 50 + DY / 2;
    TBitmapItem* bitmap = TBitmapItem::Init(nullptr, b);
    DrawingBitmaps[d]->Add(bitmap);
    // No group is set here: the metafile's corner is in group 0's units and must move by the full
    // 3000 and 3500.
    TMetafileItem m;
    m.Step = 1, m.X1 = DX, m.Y1 = DY, m.X2 = DX + 10, m.Y2 = DY + 20;
    TMetafileItem* metafile = TMetafileItem::Init(nullptr, m);
    DrawingMetafiles[d]->Add(metafile);
    leftClick(300, 300);
    EXPECT_FLOAT_EQ(line->X1, 0);
    EXPECT_FLOAT_EQ(line->Y1, 0);
    EXPECT_FLOAT_EQ(bitmap->X1, 0);
    EXPECT_FLOAT_EQ(bitmap->Y1, 0);
    EXPECT_FLOAT_EQ(bitmap->X2, 100);
    EXPECT_FLOAT_EQ(bitmap->Y2, 50);
    EXPECT_FLOAT_EQ(metafile->X1, 0);
    EXPECT_FLOAT_EQ(metafile->Y2, 20);
}

TEST_F(Origin, ARightClickCancelsThePickAndMovesNothing) {
    TDrawEntity* line = add(ekLine);
    release(Qt::RightButton, 300, 300);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(DrawCancelPending, 1);
    // With the pick cancelled this click finds nothing pending; otherwise X1 would become 2000.
    leftClick(300, 300);
    EXPECT_FLOAT_EQ(line->X1, 5000);
}
