/*
 * Checks undo (UndoGo) and redo (SpeedButton2Click) of a drawing window on small hand-built
 * drawings. Records carry the generation that made them in Step, DrawingStep is the generation now
 * shown, and RedoCount is how many redos are left. A first group of tests walks generations up and
 * down. A table then puts the program's global command state where an edit command would leave it,
 * runs one undo and checks the result. The last group repeats draw and undo inside guarded steps
 * and checks that cut-off records are freed and the place index keeps up.
 */
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <stdexcept>
#include "platform/guard.h"
#include "store/drawings.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "paste/transfer.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/tikandlg.h"
#include "window/undo.h"

namespace {

// Picking shows in the colour alone, so this value must differ from the colours the lines are
// drawn in, or a check could not tell a picked entity from an unpicked one.
constexpr TColor Picked = 0x8000FF;
constexpr TColor Red = 0x0000FF;

class UndoRedo : public DrawingWindowFixture {
public:
    void SetUp() override {
        // A fatal failure inside the base SetUp would return from that function alone. The wrapper
        // makes this one return too, so nothing below runs on a half-built window.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ToolMode = 1;
        for (TDList* l : {SelectionBuffer, CopyBuffer, HeldBitmapItems}) ASSERT_NE(l, nullptr);
        // Cleared last, so that a 1 seen later comes from the test's own actions and not from
        // building the window.
        DrawingModified[d] = 0;
    }

    // A line of generation step, as a tool or an edit command leaves it.
    TDrawEntity* line(int32_t step, float x, int32_t fillColour = 0, TColor colour = Red) {
        // Fills the shared entity template and adds a record from it. The line runs from x to x +
        // 100, so line(1, 20) has X2 = 120, a number the curve row relies on. The step is passed
        // in and not begun here, which lets several lines share one generation.
        TDrawEntity& e = entityTemplate(1, step);
        e.Text = " ";
        e.Colour = colour;
        e.LineType = 1;
        e.Width = 1;
        e.FillColour = fillColour;
        e.BrushStyle = 2;
        e.DrawMode = 1;
        e.X1 = x;
        e.X2 = x + 100;
        e.Y2 = 100;
        return AddEntityFromTemplate();
    }
    // One new operation drawing one line.
    TDrawEntity* drawLine(float x, int32_t fillColour = 0) { return line(BeginDrawingOperation(), x, fillColour); }
    // A copy in an edit buffer of an entity as it was.
    TFigureEntity* copyOf(TDList* buffer, const TDrawEntity& e, int32_t workMark = 0) {
        // Fields not listed here, such as Y1, keep the defaults of TFigureEntity. Step is copied
        // as it stands at the call, so a row that retires the original must copy it first, or the
        // copy would hold -1 as well.
        TFigureEntity c;
        c.Text = e.Text;
        c.Kind = e.Kind;
        c.Colour = e.Colour;
        c.SavedColour = e.SavedColour;
        c.LineType = e.LineType;
        c.Width = e.Width;
        c.FillColour = e.FillColour;
        c.BrushStyle = e.BrushStyle;
        c.PolyIndex = e.PolyIndex;
        c.Step = e.Step;
        c.WorkMark = workMark;
        c.X1 = e.X1;
        c.X2 = e.X2;
        c.Y2 = e.Y2;
        auto* r = TFigureEntity::Init(nullptr, c);
        buffer->Add(r);
        return r;
    }
    // Tells by the record's Step and the drawing's current generation whether it shows. A retired
    // record has Step -1 and stays hidden at whatever generation the drawing stands.
    bool live(const TDrawEntity* e) const { return EntityLive(e->Step, d); }
    std::vector<TDrawEntity*> entities() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) out.push_back(&e);
        return out;
    }
    // The newest live entity at x, or nullptr.
    TDrawEntity* liveAt(float x) const {
        // The loop runs to the end without an early return, so the last match in list order wins
        // when an old and a new record share an x. Comparing floats with == works because the
        // tests use small whole numbers, which a float holds exactly.
        TDrawEntity* found = nullptr;
        for (TDrawEntity* e : entities())
            if (e->X1 == x && live(e)) found = e;
        return found;
    }
    void pick(TDrawEntity* e) {
        // The colour must be saved before it is overwritten. In the other order SavedColour would
        // hold Picked, and cancelling the pick could not bring Red back.
        e->SavedColour = e->Colour;
        e->Colour = Picked;
    }

    // The arrange and check functions of a row share nothing but the fixture, so pointers pass
    // between them here, in the order the row made them. They are plain pointers into the
    // drawing's list and are not freed through this vector.
    std::vector<TDrawEntity*> made;      // what a row's arrangement made
    std::vector<TFigureEntity*> copies;  // its buffer copies
};

// Generation 1 is the floor: undo must neither go below it nor count a redo or mark the drawing as
// changed.
TEST_F(UndoRedo, FreshDrawingHasNothingToUndo) {
    line(1, 0);
    w->UndoGo();
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(RedoCount, 0);
    EXPECT_EQ(DrawingModified[d], 0);
    EXPECT_NE(liveAt(0), nullptr);
    w->SpeedButton2Click();   // nothing to redo: only repaints
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(RedoCount, 0);
}

TEST_F(UndoRedo, EmptyGenerationsGoInOneUndoAndRedoStopsAtItsLimit) {
    drawLine(10);                  // generation 2
    BeginDrawingOperation();       // generation 3 makes nothing
    EXPECT_EQ(DrawingStep[d], 3);
    DrawingModified[d] = 0;
    // One undo goes from 3 over the empty generation to the line's own and takes that back too,
    // landing on 1. It counts as one redo, not two, and that redo leads to 2, where the line is,
    // not to 3.
    w->UndoGo();
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(RedoCount, 1);
    EXPECT_EQ(liveAt(10), nullptr);
    EXPECT_EQ(DrawingModified[d], 1);

    DrawingModified[d] = 0;
    w->SpeedButton2Click();
    EXPECT_EQ(DrawingStep[d], 2);
    EXPECT_NE(liveAt(10), nullptr);
    EXPECT_EQ(RedoCount, 0);
    EXPECT_EQ(DrawingModified[d], 1);
    // With RedoCount at 0 a further redo must leave the generation alone. If it rose to 3, the
    // next operation would start from a wrong number.
    w->SpeedButton2Click();
    EXPECT_EQ(DrawingStep[d], 2);
    EXPECT_EQ(RedoCount, 0);
}

// The request variables are one-shot: activation runs the undo or redo and sets them back to 0. A
// request left at 1 would run again on the next activation.
TEST_F(UndoRedo, PaletteRequestsRunOnTheNextActivation) {
    drawLine(10);
    UndoRequest = 1;
    w->FormActivate();
    EXPECT_EQ(UndoRequest, 0);
    EXPECT_EQ(DrawingStep[d], 1);
    RedoRequest = 1;
    w->FormActivate();
    EXPECT_EQ(RedoRequest, 0);
    EXPECT_EQ(DrawingStep[d], 2);
}

TEST_F(UndoRedo, UndoneEntitiesNeverComeBackWithTheNextOperation) {
    TDrawEntity* undone = drawLine(10);
    // The template is shared by the whole program, so it is reset first to keep fields of an
    // earlier picture out of this one.
    BitmapItemTemplate = TBitmapItem{};
    BitmapItemTemplate.Step = DrawingStep[d];
    BitmapItemTemplate.Bitmap.SetSize(4, 4);
    auto* picture = TBitmapItem::Init(nullptr, BitmapItemTemplate);
    DrawingBitmaps[d]->Add(picture);
    w->UndoGo();
    EXPECT_EQ(DrawingStep[d], 1);

    DrawingModified[d] = 0;
    TDrawEntity* next = drawLine(20);   // takes generation 2 again
    EXPECT_EQ(next->Step, 2);
    // The new line reuses number 2. Had the undone line and picture kept Step 2, they would show
    // again beside it, so the new operation must set them to -1, and the picture gives up its
    // pixels as well.
    EXPECT_EQ(undone->Step, -1);
    EXPECT_EQ(picture->Step, -1);
    EXPECT_TRUE(picture->Bitmap.Empty());
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_NE(liveAt(20), nullptr);
    EXPECT_EQ(liveAt(10), nullptr);

    // The redo still counted cannot bring the retired line back.
    w->SpeedButton2Click();
    EXPECT_EQ(liveAt(10), nullptr);
    EXPECT_NE(liveAt(20), nullptr);
    // And undo goes back over the generation it left empty.
    w->UndoGo();
    EXPECT_EQ(liveAt(20), nullptr);
    EXPECT_EQ(DrawingStep[d], 1);
}

// A finished polyline keeps, in each segment's generation, the segment
// before it as the chain's end; no other chain is touched.
TEST_F(UndoRedo, UndoOfAChainSegmentMakesThePreviousOneTheEndAgain) {
    setPlainView(200, 100);
    // A decoy outside the chain. Its FillColour of -1 equals the mark the first segment gets, so
    // an undo that looked for the value alone would change this line too.
    TDrawEntity* other = line(1, 5, -1);
    StartTool(ToolRow(tmPolyline).start);
    // The first click sets the start, the next two end segments at x = 40 and x = 70, so the
    // segments are found by their starts, 10 and 40. The right click at 90, 50 finishes the chain.
    for (const auto [x, y] : {std::pair{10, 10}, {40, 10}, {70, 30}}) {
        w->Image1MouseMove({}, x, y);
        w->Image1MouseDown(Qt::LeftButton, ssLeft, x, y);
        w->Image1MouseUp(Qt::LeftButton, {}, x, y);
    }
    w->Image1MouseMove({}, 90, 50);
    w->Image1MouseDown(Qt::RightButton, ssRight, 90, 50);
    w->Image1MouseUp(Qt::RightButton, {}, 90, 50);
    TDrawEntity* first = liveAt(10);
    TDrawEntity* second = liveAt(40);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->FillColour, -1);
    w->UndoGo();
    w->UndoGo();
    EXPECT_FALSE(live(second));
    // The sign of FillColour tells whether a segment ends the chain: positive for the end,
    // negative once another follows. With the second segment gone the first turns from -1 to 1.
    // The redos reverse this: the second returns with 2, as the end, and then becomes -2.
    EXPECT_EQ(first->FillColour, 1);
    EXPECT_EQ(other->FillColour, -1);
    w->SpeedButton2Click();
    EXPECT_TRUE(live(second));
    EXPECT_EQ(first->FillColour, -1);
    EXPECT_EQ(second->FillColour, 2);
    w->SpeedButton2Click();
    EXPECT_EQ(second->FillColour, -2);
    EXPECT_EQ(other->FillColour, -1);
}

// Delete all and text replace change records in place; their generation is a
// real one for every undo and redo, also one reached over an empty generation
// that a redo counted in another drawing made.
TEST_F(UndoRedo, DeleteAllIsTakenBackOverAnEmptyGenerationFromAnotherDrawingsRedo) {
    TDrawEntity* kept = drawLine(10);
    w->MenuItem("K99")->trigger();
    ASSERT_FALSE(live(kept));

    // RedoCount is shared by the drawings, so an undo in this second one leaves a redo that the
    // first window can spend.
    TMDIChild* other = makeDrawing();
    ASSERT_NE(other, w);
    line(BeginDrawingOperation(), 0);
    other->UndoGo();
    ASSERT_EQ(RedoCount, 1);

    w->SpeedButton2Click();   // the other drawing's redo raises this one over its last generation
    // The line is generation 2, the deletion 3, and the borrowed redo has raised the drawing to an
    // empty 4. This undo must pass 4 and reverse 3 in one go, ending on 2, the Step the line has
    // again once restored.
    w->UndoGo();
    EXPECT_TRUE(live(kept));
    EXPECT_EQ(DrawingStep[d], kept->Step);
    w->SpeedButton2Click();
    EXPECT_FALSE(live(kept));
    w->UndoGo();
    EXPECT_TRUE(live(kept));
}

TEST_F(UndoRedo, AReplaceMadeAfterAnUndoneOneIsTakenBackOverAnEmptyGeneration) {
    const int32_t g = BeginDrawingOperation();
    TDrawEntity* a = line(g, 10);
    TDrawEntity* c = line(g, 20);
    a->Kind = c->Kind = ekText;
    a->Text = "A";
    c->Text = "C";
    ASSERT_EQ(ReplaceTexts("A", "B"), 1);
    w->UndoGo();
    ASSERT_EQ(a->Text, "A");
    // Takes generation 3 again, the number the undone first replace had. The records kept for that
    // first replace must no longer count, or a later undo or redo would change a along with c.
    ASSERT_EQ(ReplaceTexts("C", "D"), 1);
    w->SpeedButton2Click();   // the redo still counted from the first replace
    // The redo before this found nothing to bring back and left an empty generation 4. Undo goes
    // past it, takes back the second replace in 3 and stops at g, which is 2.
    w->UndoGo();
    EXPECT_EQ(c->Text, "C");
    EXPECT_EQ(a->Text, "A");
    EXPECT_EQ(DrawingStep[d], g);
    w->SpeedButton2Click();
    EXPECT_EQ(c->Text, "D");
    w->UndoGo();
    EXPECT_EQ(c->Text, "C");
    EXPECT_TRUE(live(a) && live(c));
}

// One row per command family: the state the command leaves, then what undo
// must leave.
struct Row {
    const char* name;
    std::function<void(UndoRedo&)> arrange;
    std::function<void(UndoRedo&)> check;
};
// GoogleTest finds this overload by its name and prints the row's name when a test fails, in place
// of the raw bytes of the struct.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class UndoByCommand : public UndoRedo, public ::testing::WithParamInterface<Row> {};

TEST_P(UndoByCommand, UndoesItsOwnWay) {
    GetParam().arrange(*this);
    // Arranging a row may mark the drawing as changed. Clearing it here, just before the undo,
    // makes a 1 in the row's check the undo's own doing.
    DrawingModified[d] = 0;
    w->UndoGo();
    GetParam().check(*this);
}

// The order matters: RedoAfterANewOperationKeepsTheRebuiltEntities takes kRows[3] by index. Add
// new rows at the end, or correct that index.
const Row kRows[] = {
    {"cut-out placement",
     [](UndoRedo& u) {
         EditCommand2 = 47;
         PlacementCount = 2;
         // The second cut retired the figure the first one left, in place.
         TDrawEntity* figure = u.line(1, 30);
         u.made = {u.drawLine(10), u.drawLine(20)};
         // The state must be kept before Step becomes -1, or undo would restore a retired figure.
         // The edit belongs to generation 3, that of the second placement, so the same undo that
         // takes back the line at 20 also returns this figure.
         KeepStateBefore(InPlaceEditOfGeneration(DrawingStep[u.d], 47), *figure);
         figure->Step = -1;
         TDrawEntity before = *u.made[0];
         before.Step = 1;
         before.X1 = 30;
         // The work mark numbers the placement a copy belongs to. Going from two placements to one
         // retires the copy marked 2.
         u.copies.push_back(u.copyOf(CopyBuffer, before, 1));
         before.X1 = 40;
         u.copies.push_back(u.copyOf(CopyBuffer, before, 2));
     },
     [](UndoRedo& u) {
         EXPECT_EQ(DrawingStep[u.d], 2);
         EXPECT_EQ(u.made[1]->Step, -1);
         EXPECT_TRUE(u.live(u.made[0]));
         EXPECT_EQ(PlacementCount, 1);
         ASSERT_NE(u.liveAt(30), nullptr);
         EXPECT_EQ(u.liveAt(30)->Colour, Picked) << "picked for the next cut";
         EXPECT_EQ(u.copies[1]->Step, -1);
         EXPECT_EQ(DrawingModified[u.d], 1);
     }},
    {"cut-out with no placement left cancels the picks",
     [](UndoRedo& u) {
         EditCommand2 = 48;
         u.made = {u.line(1, 10), u.drawLine(20)};
         u.pick(u.made[0]);
     },
     [](UndoRedo& u) {
         EXPECT_EQ(CommandUndoDone, 1);
         EXPECT_EQ(EditCommand, 48);
         EXPECT_EQ(EditCommand2, 0);
         EXPECT_EQ(u.made[0]->Colour, Red);
         EXPECT_EQ(DrawingStep[u.d], 2);   // no generation goes with it
     }},
    {"curve conversion: the line bent last comes back, the one before stays bent",
     [](UndoRedo& u) {
         EditCommand = 45;
         u.made = {u.line(1, 10), u.line(1, 20)};
         for (TDrawEntity* e : u.made) {
             // An edit is begun for each line inside the loop, so one undo reverts just the last
             // one. A single edit around the loop would bring both lines back together.
             TInPlaceEdit& edit = BeginInPlaceEdit(45);
             KeepStateBefore(edit, *e);
             e->Kind = 5;
             e->X2 = 50, e->Z2 = 180;
         }
         CommandUndoDone = 0;
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Kind, 5);
         EXPECT_EQ(u.made[1]->Kind, 1);
         EXPECT_EQ(u.made[1]->X2, 120.0f);
         EXPECT_EQ(u.made[1]->Z2, 0.0f);
         EXPECT_EQ(CommandUndoDone, 1);
     }},
    {"change attributes, then redo",
     [](UndoRedo& u) {
         EditCommand = 23;
         TDrawEntity* original = u.line(1, 10);
         TDrawEntity* shape = u.line(1, 60);
         shape->Kind = 31;
         shape->BrushStyle = 0;
         shape->FillColour = 7;
         u.made = {original, u.line(1, 50), shape};
         // Copied while Step is still 1. The originals are retired further down, and undo rebuilds
         // them from these copies in their old generation.
         u.copyOf(CopyBuffer, *original);
         u.copyOf(CopyBuffer, *shape);
         BitmapItemTemplate = TBitmapItem{};
         BitmapItemTemplate.Step = 1;
         // Matches the FillColour of 7 given to the shape above, and the check looks for this same
         // number on the picture that returns to the drawing.
         BitmapItemTemplate.PictureId = 7;
         BitmapItemTemplate.TileMode = 1;
         BitmapItemTemplate.Bitmap.SetSize(4, 4);
         HeldBitmapItems->Add(TBitmapItem::Init(nullptr, BitmapItemTemplate));
         original->Step = shape->Step = -1;   // replaced by the changed ones
         const int32_t step = BeginDrawingOperation();
         u.made.push_back(u.line(step, 10, 0, 0xFF0000));
     },
     [](UndoRedo& u) {
         EXPECT_EQ(DrawingStep[u.d], 1);
         TDrawEntity* back = u.liveAt(10);
         ASSERT_NE(back, nullptr);
         EXPECT_EQ(back->Colour, Red);
         EXPECT_EQ(back->FillNo, 0);
         EXPECT_EQ(RestoredStep, 1);
         EXPECT_EQ(RedoCount, 1);
         EXPECT_EQ(CommandUndoDone, 1);
         TBitmapItem* picture = nullptr;
         for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[u.d])) picture = &b;
         ASSERT_NE(picture, nullptr);
         EXPECT_EQ(picture->PictureId, 7);

         u.w->SpeedButton2Click();
         EXPECT_EQ(DrawingStep[u.d], 2);
         ASSERT_NE(u.liveAt(10), nullptr);
         EXPECT_EQ(u.liveAt(10)->Colour, 0xFF0000u);   // the changed one again
         EXPECT_FALSE(u.live(back));
         EXPECT_FALSE(EntityLive(picture->Step, u.d));
         // Only what undo rebuilt hides again, not the rest of its generation.
         EXPECT_TRUE(u.live(u.made[1]));
     }},
    {"drop into another drawing",
     [](UndoRedo& u) {
         EditCommand = 8;
         DropTransferDone = 1;
         u.made = {u.drawLine(10)};
         DropSlot = u.d;   // the drop made the drawing's newest generation
         DropStep = DrawingStep[u.d];
     },
     [](UndoRedo& u) {
         EXPECT_EQ(DrawingStep[u.d], 1);
         EXPECT_EQ(u.made[0]->Step, -1);
         EXPECT_EQ(DropTransferDone, 0);
         EXPECT_EQ(CommandUndoDone, 1);
     }},
    {"move to another drawing before the drop",
     [](UndoRedo& u) {
         EditCommand = 9;
         ToolBusyFlag = 1;
         u.made = {u.line(1, 10), u.line(1, 20, 0x00AA00)};
         u.made[1]->Kind = 6;
         u.pick(u.made[0]);
         u.pick(u.made[1]);
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Colour, Red);
         // A point's fill is its own: the pick never touched it.
         EXPECT_EQ(u.made[1]->Colour, Red);
         EXPECT_EQ(u.made[1]->FillColour, 0x00AA00);
         EXPECT_EQ(CommandUndoDone, 1);
         EXPECT_EQ(ToolBusyFlag, 0);
     }},
    {"divide",
     [](UndoRedo& u) {
         EditCommand = 20;
         DivideLinePicked = 1;
         u.made = {u.line(1, 10)};
         u.pick(u.made[0]);
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Colour, Red);
         EXPECT_EQ(DivideLinePicked, 0);
     }},
    {"centre line",
     [](UndoRedo& u) {
         EditCommand = 42;
         CentreLineFirstPicked = CentreLineSecondPicked = 1;
         u.made = {u.line(1, 10)};
         u.pick(u.made[0]);
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Colour, Red);
         EXPECT_EQ(CentreLineFirstPicked + CentreLineSecondPicked, 0);
         EXPECT_EQ(ToolMode, 20);
     }},
    {"polygon point",
     [](UndoRedo&) {
         ToolMode = 25;
         FirstPointTaken = 1;
         VertexCount = 3;
         PreviewOffScreen = 0;
     },
     [](UndoRedo&) {
         EXPECT_EQ(VertexCount, 2);
         EXPECT_EQ(PreviewOffScreen, 1);
     }},
    {"delete",
     [](UndoRedo& u) {
         // The delete keeps the whole record before and after it.
         EditCommand = 12;
         u.made = {u.line(1, 10)};
         TInPlaceEdit& edit = BeginInPlaceEdit(ecDelete);
         KeepStateBefore(edit, *u.made[0]);
         // Init on an existing record overwrites it in place with a default entity, so the line's
         // data survives only in the state kept just before.
         TDrawEntity::Init(u.made[0], TDrawEntity{});
     },
     [](UndoRedo& u) {
         TDrawEntity* back = u.liveAt(10);
         ASSERT_NE(back, nullptr);
         EXPECT_EQ(back->Colour, Red);
         EXPECT_EQ(back->SavedColour, 0u);
         EXPECT_EQ(DrawingStep[u.d], 1);
         EXPECT_EQ(CommandUndoDone, 1);
         EXPECT_EQ(DrawingModified[u.d], 1);
     }},
    {"move",
     [](UndoRedo& u) {
         // The move changes the record in place and keeps it before and after.
         EditCommand = 4;
         u.made = {u.line(1, 10)};
         u.pick(u.made[0]);
         TInPlaceEdit& edit = BeginInPlaceEdit(ecMove);
         // Kept after the pick and before the shift, so the stored state has X1 = 10, the picked
         // colour and Red as saved colour. That is why undo returns the line already picked.
         KeepStateBefore(edit, *u.made[0]);
         u.made[0]->X1 = 110;
         u.made[0]->Step = edit.Generation;
         u.made[0]->Colour = Red;
     },
     [](UndoRedo& u) {
         EXPECT_EQ(DrawingStep[u.d], 1);
         EXPECT_EQ(u.liveAt(110), nullptr);
         TDrawEntity* back = u.liveAt(10);
         ASSERT_NE(back, nullptr);
         EXPECT_EQ(back->Colour, Picked);   // comes back picked for the next move
         EXPECT_EQ(back->SavedColour, Red);
         EXPECT_EQ(ToolBusyFlag, 1);
         EXPECT_EQ(SelectionDone, 1);
     }},
    {"copy",
     [](UndoRedo& u) {
         EditCommand = 3;
         u.made = {u.line(1, 10)};
         // A value no undo would leave by chance: finding Red here afterwards proves that undo
         // picked the source anew and saved its colour.
         u.made[0]->SavedColour = TColor(-1);
         u.made.push_back(u.drawLine(110));
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[1]->Step, -1);
         EXPECT_EQ(u.made[0]->Colour, Picked);
         EXPECT_EQ(u.made[0]->SavedColour, Red);
         EXPECT_EQ(CommandUndoDone, 1);
         EXPECT_EQ(SelectionDone, 1);
     }},
    {"continuous copy",
     [](UndoRedo& u) {
         EditCommand = 3;
         ContinuousCopyActive = 1;
         u.made = {u.drawLine(110)};
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Step, -1);
         EXPECT_EQ(CommandUndoDone, 0);   // the next undo takes back one more copy
     }},
    {"stretch before its window",
     [](UndoRedo& u) {
         EditCommand = 14;
         StretchSelected = 1;
         u.made = {u.line(1, 10)};
         u.made[0]->SavedColour = Red;
         u.made[0]->Colour = 0xFF0080;
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Colour, Red);
         EXPECT_EQ(StretchSelected, 0);
         EXPECT_EQ(CommandUndoDone, 1);
     }},
    {"trim brings back unpicked copies too",
     [](UndoRedo& u) {
         EditCommand = 15;
         u.made = {u.line(1, 10)};
         u.copyOf(CopyBuffer, *u.made[0]);
         u.made[0]->Step = -1;
         u.made.push_back(u.drawLine(50));
     },
     [](UndoRedo& u) {
         EXPECT_NE(u.liveAt(10), nullptr);
         EXPECT_EQ(u.made[1]->Step, -1);
         EXPECT_EQ(DrawingStep[u.d], 1);
     }},
    {"pending picks after the command's own undo",
     [](UndoRedo& u) {
         // Set from the start, so the command's own undo counts as done and this one cancels the
         // pending picks instead. The temporary record goes, the buffered copy at x = 30 returns
         // to the drawing, and the generation stays.
         CommandUndoDone = 1;
         EditCommand = 1;
         ShowPendingCopies = 1;
         SelectionDone = 1;
         u.made = {u.line(1, 10), u.line(1, 20), u.drawLine(40)};
         u.pick(u.made[0]);
         u.pick(u.made[1]);
         u.made[1]->WorkMark = TemporaryRecordMark;
         TDrawEntity source = *u.made[0];
         source.X1 = 30;
         u.copyOf(SelectionBuffer, source, 222);
     },
     [](UndoRedo& u) {
         EXPECT_EQ(u.made[0]->Colour, Red);
         EXPECT_EQ(u.made[1]->Step, -1);
         EXPECT_NE(u.liveAt(30), nullptr);
         EXPECT_EQ(SelectionDone, 0);
         EXPECT_EQ(ToolSwitched, 1);
         EXPECT_TRUE(u.live(u.made[2]));   // cancelling takes no generation back
     }},
    {"dimension point",
     [](UndoRedo& u) {
         ToolMode = 32;
         DimPointsSet = 1;   // a chain under way
         DimPointCount = 1;
         FirstPointTaken = 1;
         u.made = {u.drawLine(10)};
     },
     [](UndoRedo& u) {
         EXPECT_FALSE(u.live(u.made[0]));
         EXPECT_EQ(DimPointCount, 0);
         EXPECT_EQ(FirstPointTaken, 0);
         EXPECT_EQ(DimPointsSet, 0);
         EXPECT_EQ(RedoCount, 1);
     }},
};

// Test names end in the row's index from 0, so /3 is the change attributes row.
INSTANTIATE_TEST_SUITE_P(Families, UndoByCommand, ::testing::ValuesIn(kRows));

TEST_F(UndoRedo, RedoAfterANewOperationKeepsTheRebuiltEntities) {
    kRows[3].arrange(*this);   // change attributes
    // Guards the index above: if rows are moved, the test stops here and does not go on with
    // another command's state.
    ASSERT_EQ(EditCommand, 23);
    w->UndoGo();
    TDrawEntity* back = liveAt(10);
    ASSERT_NE(back, nullptr);
    drawLine(200);              // retires the changed entities
    w->SpeedButton2Click();
    EXPECT_TRUE(live(back));
    EXPECT_NE(liveAt(200), nullptr);
}

// A session of draw, undo and a new draw that cuts the undone one off: what
// no undo or redo can reach again goes once the next step begins, and the
// index, asked and checked against a walk after every step, follows.
class RedoBranchCuts : public UndoRedo {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UndoRedo::SetUp());
        // The cross-check is a program-wide switch, so TearDown has to turn it off again or it
        // would stay on for tests that follow.
        SetPlaceIndexCrossCheck(true);
        line(1, 0);
    }
    void TearDown() override {
        SetPlaceIndexCrossCheck(false);
        UndoRedo::TearDown();
    }
    // A line and a picture of their own generation, at x.
    void drawWithPicture(float x) {
        // The line comes first because it begins the new generation. The picture then reads that
        // number from DrawingStep, so both are undone and redone together.
        drawLine(x);
        BitmapItemTemplate = TBitmapItem{};
        BitmapItemTemplate.Step = DrawingStep[d];
        BitmapItemTemplate.X1 = x;
        BitmapItemTemplate.X2 = x + 10;
        BitmapItemTemplate.Y2 = 10;
        BitmapItemTemplate.Bitmap.SetSize(16, 16);
        DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, BitmapItemTemplate));
    }
    // Each step as the program runs it: guarded, outermost.
    void step(const std::function<void()>& f) {
        ASSERT_TRUE(RunGuarded(f));
        std::vector<TDrawEntity*> found;
        // The box reaches far beyond the coordinates used here. The results are not looked at, as
        // the query itself sets off the comparison of index and walk.
        EntitiesMeeting(d, PlaceBox{-1e6f, -1e6f, 1e6f, 1e6f}, found);
        std::vector<TBitmapItem*> pictures;
        BitmapsMeeting(d, PlaceBox{-1e6f, -1e6f, 1e6f, 1e6f}, pictures);
    }
    void cycle(float x) {
        step([&] { drawWithPicture(x); });
        step([&] { w->UndoGo(); });
    }
    size_t pictures() const {
        const auto all = BitmapsOf(DrawingBitmaps[d]);
        return size_t(std::distance(all.begin(), all.end()));
    }
};

TEST_F(RedoBranchCuts, RecordsCutFromTheRedoBranchAreFreedAsTheNextStepBegins) {
    size_t indexAfterFew = 0;
    for (int i = 0; i < 400; ++i) {
        cycle(float(10 + i));
        // Taken after 40 of the 400 rounds. If cut-off records stayed in the index, its size would
        // have grown well past this by the end.
        if (i == 39) indexAfterFew = PlaceIndexBytes(d);
    }
    // The first line, and the last line and picture, undone but within redo's reach.
    EXPECT_EQ(entities().size(), 2u);
    // The walk above and the list's own count must both give 2, so freed records leave no slots
    // behind in the list.
    EXPECT_EQ(DrawingEntities[d]->Count(), 2u);
    EXPECT_EQ(pictures(), 1u);
    EXPECT_EQ(DrawingBitmaps[d]->Count(), 1u);
    EXPECT_LE(PlaceIndexBytes(d), indexAfterFew);

    // Redo still brings back the last one; undo takes it back again.
    step([&] { w->SpeedButton2Click(); });
    ASSERT_NE(liveAt(409), nullptr);
    EXPECT_EQ(BitmapsOf(DrawingBitmaps[d]).back().Step, DrawingStep[d]);
    EXPECT_FALSE(BitmapsOf(DrawingBitmaps[d]).back().Bitmap.Empty());
    step([&] { w->UndoGo(); });
    EXPECT_EQ(liveAt(409), nullptr);
    EXPECT_NE(liveAt(0), nullptr);

    // An operation that makes nothing cuts it off too; the current record goes with it.
    CurEntity = entities().back();
    step([&] { BeginDrawingOperation(); });
    // Records cut off in one step are freed as the next begins, so an empty step is enough to make
    // it happen. CurEntity pointed at the freed line and must be null afterwards, not dangling.
    step([] {});
    EXPECT_EQ(entities().size(), 1u);
    EXPECT_EQ(pictures(), 0u);
    EXPECT_EQ(CurEntity, nullptr);
}

TEST_F(RedoBranchCuts, AnAbandonedStepThatCutTheBranchLeavesTheUndoneRecordsToRedo) {
    cycle(10);
    // The new line cuts the undone one off, then the step fails.
    EXPECT_FALSE(RunGuarded([&] {
        drawLine(20);
        // Thrown after the new line has already cut off the undone one. RunGuarded catches it,
        // returns false and abandons the step, so the cut must be taken back along with the line
        // at 20.
        throw std::runtime_error("refused");
    }));
    // Gives the freeing a chance to run. If the cut had outlived the failed step, the line at 10
    // and its picture would be gone here and the redo below would find nothing.
    step([&] {});
    step([&] { w->SpeedButton2Click(); });
    EXPECT_NE(liveAt(10), nullptr);
    EXPECT_EQ(liveAt(20), nullptr);
    EXPECT_EQ(pictures(), 1u);
}

}  // namespace
