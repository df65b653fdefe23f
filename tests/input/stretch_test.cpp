// The stretch through the window's own pointer handlers: what a window
// marks, what a click takes in and out, how the drag shows the stretched
// lines and picture frames, what the release moves, that the screen keeps
// no trail and that one undo brings everything back.
#include <QComboBox>
#include <QImage>
#include <cmath>
#include <functional>
#include "app/mainform.h"
#include "state/workingview.h"
#include "tools/edit/edit_drags.h"
#include "state/dragstate.h"
#include "state/editstate.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "platform/metafile.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/place_index.h"
#include "store/drawings.h"
#include "tools/edit/stretch.h"
#include "state/projection3d.h"
#include "window/undo.h"

namespace {

constexpr TColor Own = 0x0000FF;

// What undo must give back of an entity.
struct Kept {
    uint8_t kind;
    float x1, y1, x2, y2;
    TColor colour;
    int32_t step, shape;
    bool operator==(const Kept&) const = default;
};
Kept keep(const TDrawEntity& e) { return {e.Kind, e.X1, e.Y1, e.X2, e.Y2, e.Colour, e.Step, e.ShapeNo}; }

struct Frame {
    float x1, y1, x2, y2;
    bool operator==(const Frame&) const = default;
};
Frame frameOf(const TBitmapItem& b) { return {b.X1, b.Y1, b.X2, b.Y2}; }

class StretchDrag : public LineToolFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LineToolFixture::SetUp());
        for (auto& group : LayerVisible[d]) group.fill(1);
        for (auto& group : LayerReadOnly[d]) group.fill(0);
        GroupVisible[d].fill(1);
        GroupReadOnly[d].fill(0);
        StartTool(EditCommandStart(ecStretch));
        moveTo(590, 390);
    }

    // A line between two pixels, in drawing units of group 0.
    TDrawEntity* line(float x1, float y1, float x2, float y2, int32_t shape = 0, int32_t polyIndex = 0) {
        return add(ekLine, x1, y1, x2, y2, shape, polyIndex);
    }
    TDrawEntity* add(uint8_t kind, float x1, float y1, float x2, float y2, int32_t shape = 0, int32_t polyIndex = 0) {
        TDrawEntity& t = entityTemplate(kind, DrawingStep[d]);
        t.X1 = unitsX(x1), t.Y1 = unitsY(y1), t.X2 = unitsX(x2), t.Y2 = unitsY(y2);
        t.Colour = Own, t.LineType = 1, t.Width = 1, t.BrushStyle = 2;
        t.FillColour = kind == ekPoint ? 0x808080 : 0;
        t.ShapeNo = shape, t.PolyIndex = polyIndex;
        t.DrawState = -1;
        return AddEntityFromTemplate();
    }
    // The four edges of a closed rectangle, one shape.
    std::vector<TDrawEntity*> rectangle(float l, float t, float r, float b, int32_t shape) {
        return {line(l, t, r, t, shape, -1), line(r, t, r, b, shape, -2), line(r, b, l, b, shape, -3),
                line(l, b, l, t, shape, 4)};
    }
    TBitmapItem* picture(float l, float t, float r, float b) {
        TBitmapItem item;
        item.Step = DrawingStep[d];
        item.X1 = unitsX(l), item.Y1 = unitsY(t), item.X2 = unitsX(r), item.Y2 = unitsY(b);
        item.Bitmap.SetSize(8, 8);
        item.EditMark = 2;
        TBitmapItem* made = TBitmapItem::Init(nullptr, item);
        DrawingBitmaps[d]->Add(made);
        return made;
    }
    void showDrawing() {
        ViewRebuild = 1;
        w->Image1Paint();
        processEvents();
    }
    QImage freshRepaint() {
        w->image1->Repaint();
        processEvents();
        return shown();
    }
    // A stretch window dragged with the left button.
    void window(int px, int py, int rx, int ry) {
        press(px, py);
        moveTo((px + rx) / 2, (py + ry) / 2);
        moveTo(rx, ry);
        release(Qt::LeftButton, rx, ry);
    }
    void rightClick(int x, int y) {
        moveTo(x, y);
        w->Image1MouseDown(Qt::RightButton, ssRight, x, y);
        release(Qt::RightButton, x, y);
    }
    // The drag after the commit, in steps, and the release that carries it out.
    void dragAndRelease(int fromX, int fromY, int toX, int toY) {
        for (int k = 1; k <= 4; ++k) moveTo(fromX + (toX - fromX) * k / 4, fromY + (toY - fromY) * k / 4);
        click(toX, toY);
    }
    std::vector<Kept> liveKept() const {
        std::vector<Kept> out;
        for (TDrawEntity* e : liveEntities()) out.push_back(keep(*e));
        std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) {
            return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
        });
        return out;
    }
    std::vector<Frame> liveFrames() const {
        std::vector<Frame> out;
        for (const TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (EntityLive(b.Step, d)) out.push_back(frameOf(b));
        return out;
    }
    // A drawing with nothing in it, the stretch waiting for its window.
    void emptyDrawing() {
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        FreeBitmapItemList(DrawingBitmaps[d]);
        DrawingBitmaps[d] = TDList::Init();
        DrawingStep[d] = 1;
        StretchSelected = StretchWindowPending = StretchBaseFixed = SelectionDone = EditPicked = ToolBusyFlag = 0;
        BaseCoordAngle = 0;
        showDrawing();
    }
};

}  // namespace

// The preview on a recording canvas: with the base at (100, 100) and the
// moving end at (130, 110), a picture held whole moves, one held by its right
// edge stretches freely, one held by a corner keeps its proportions; a line
// marked at its first end keeps its second, the clear line type draws clear,
// a line without a colour and the other kinds are left out.
TEST_F(StretchDrag, ThePreviewShowsMovedEndsAndPictureFrames) {
    auto held = [&](TBitmapItem* b, uint8_t handle) {
        b->Picked = 1;
        b->StretchHandle = handle;
    };
    held(picture(120, 120, 160, 140), 1);
    held(picture(300, 120, 340, 140), 4);
    held(picture(200, 200, 240, 220), 9);
    picture(400, 300, 440, 320)->StretchHandle = 1;   // not picked
    auto marked = [](TDrawEntity* e, int32_t mark, TColor saved = Own) {
        e->WorkMark = mark;
        e->SavedColour = saved;
    };
    marked(line(50, 60, 80, 90), 3);
    marked(line(10, 10, 20, 30), 2);
    TDrawEntity* clear = line(60, 10, 70, 10);
    clear->LineType = 6;
    marked(clear, 4);
    marked(line(5, 5, 9, 9), 2, clNone);
    marked(add(ekCircle, 0, 0, 10, 10), 2);
    marked(line(1, 2, 3, 4), 0);
    BasePointX = BasePointY = 100;
    TMetafile mf;
    {
        TMetafileCanvas c(mf);
        DrawStretchedFigures(c, *w, 130, 110, TPoint{130, 110});
    }
    struct Drawn {
        TMetaOp op;
        std::vector<int> args;
        TPenStyle style;
    };
    const Drawn expected[] = {
        {TMetaOp::Rectangle, {150, 130, 190, 150}, psSolid},
        {TMetaOp::Rectangle, {300, 120, 370, 140}, psSolid},
        // Along x, the larger way: the bottom follows at half the width.
        {TMetaOp::Rectangle, {200, 200, 270, 235}, psSolid},
        {TMetaOp::MoveTo, {80, 70}, psSolid},   {TMetaOp::LineTo, {80, 90}, psSolid},
        {TMetaOp::MoveTo, {40, 20}, psSolid},   {TMetaOp::LineTo, {50, 40}, psSolid},
        {TMetaOp::MoveTo, {60, 10}, psClear},   {TMetaOp::LineTo, {100, 20}, psClear},
    };
    const auto& records = mf.Records();
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(records[k].Op, expected[k].op);
        EXPECT_EQ(records[k].Args, expected[k].args);
        EXPECT_EQ(records[k].Pen.Style, expected[k].style);
        EXPECT_EQ(records[k].Pen.Mode, pmNotXor);
        EXPECT_EQ(records[k].Pen.Color, TColor(0x808080));
    }
}

TEST_F(StretchDrag, ALineFarBeyondTheWindowIsPreviewedCutAtTheBand) {
    // The paint box is 600 x 400; with a margin of 60 x 40 the band runs
    // from (-60, -40) to (1140, 760).
    struct Row {
        float x1, y1, x2, y2;
        int32_t mark;
        std::vector<int> from, to;
    };
    const Row rows[] = {
        {100, 100, 5100, 100, 4, {100, 100}, {1170, 110}},
        {-5000, 200, 100, 200, 4, {-60, 200}, {130, 210}},
        {300, 100, 300, 90100, 3, {330, 110}, {300, 760}},
        // Wholly outside: no border is crossed between its ends.
        {2000, 100, 3000, 100, 2, {2030, 110}, {3030, 110}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x1 << ", " << r.y1 << " - " << r.x2 << ", " << r.y2);
        emptyDrawing();
        BackOffsetX[d] = 60, BackOffsetY[d] = 40;
        BasePointX = BasePointY = 100;
        TDrawEntity* e = line(r.x1, r.y1, r.x2, r.y2);
        e->WorkMark = r.mark;
        TMetafile mf;
        {
            TMetafileCanvas c(mf);
            DrawStretchedFigures(c, *w, 130, 110, TPoint{130, 110});
        }
        ASSERT_EQ(mf.Records().size(), 2u);
        EXPECT_EQ(mf.Records()[0].Args, r.from);
        EXPECT_EQ(mf.Records()[1].Args, r.to);
    }
}

// One stretch per row through the pointer: the window, the right click at
// the base point, the drag and the release; then one undo.
TEST_F(StretchDrag, WhatTheWindowHoldsMovesAndOneUndoBringsItBack) {
    struct Row {
        const char* title;
        float angle;
        std::function<void(StretchDrag&)> draw;
        int wx1, wy1, wx2, wy2;     // the window
        int bx, by, tx, ty;         // base point and destination
        std::function<void(StretchDrag&)> check;
    };
    // Entities are looked up in list order after the carry-out.
    auto ent = [](StretchDrag& f, size_t k) { return f.entities().at(k); };
    const Row rows[] = {
        {"one end inside", 0, [](StretchDrag& f) { f.line(100, 100, 300, 100); }, 80, 80, 150, 150, 100, 100, 130, 140,
         [&](StretchDrag& f) {
             const TDrawEntity* e = ent(f, 0);
             EXPECT_EQ(e->X1, unitsX(130));
             EXPECT_EQ(e->Y1, unitsY(140));
             EXPECT_EQ(e->X2, unitsX(300));
             EXPECT_EQ(e->Y2, unitsY(100));
             EXPECT_EQ(e->Colour, Own);
             EXPECT_EQ(e->WorkMark, 0);
         }},
        {"an end on the border is outside", 0, [](StretchDrag& f) { f.line(100, 100, 150, 150); }, 100, 80, 200, 200,
         150, 150, 160, 170,
         [&](StretchDrag& f) {
             EXPECT_EQ(ent(f, 0)->X1, unitsX(100));
             EXPECT_EQ(ent(f, 0)->X2, unitsX(160));
             EXPECT_EQ(ent(f, 0)->Y2, unitsY(170));
         }},
        {"both ends and a point inside move whole", 0,
         [](StretchDrag& f) {
             f.line(100, 100, 140, 120);
             f.add(ekPoint, 120, 130, 0, 0);
         },
         80, 80, 200, 200, 100, 100, 90, 120,
         [&](StretchDrag& f) {
             EXPECT_EQ(ent(f, 0)->X1, unitsX(90));
             EXPECT_EQ(ent(f, 0)->Y2, unitsY(140));
             EXPECT_EQ(ent(f, 1)->X1, unitsX(110));
             EXPECT_EQ(ent(f, 1)->Y1, unitsY(150));
             EXPECT_EQ(ent(f, 1)->FillColour, 0x808080);
         }},
        // Turned by 30 degrees the window from (100, 100) to (200, 160) holds
        // (140, 110) but not (190, 110), which the upright one would hold.
        {"the window turned by the base angle", 30, [](StretchDrag& f) { f.line(140, 110, 190, 110); }, 100, 100, 200,
         160, 140, 110, 150, 110,
         [&](StretchDrag& f) {
             EXPECT_EQ(ent(f, 0)->X1, unitsX(150));
             EXPECT_EQ(ent(f, 0)->X2, unitsX(190));
         }},
        {"a picture held whole", 0, [](StretchDrag& f) { f.picture(120, 120, 160, 140); }, 100, 100, 200, 200, 100,
         100, 150, 90,
         [&](StretchDrag& f) {
             EXPECT_EQ(f.liveFrames(), (std::vector<Frame>{{unitsX(170), unitsY(110), unitsX(210), unitsY(130)}}));
         }},
        {"a picture's left edge dragged past its right one", 0, [](StretchDrag& f) { f.picture(300, 100, 400, 200); },
         280, 90, 340, 210, 300, 150, 450, 150,
         [&](StretchDrag& f) {
             EXPECT_EQ(f.liveFrames(), (std::vector<Frame>{{unitsX(400), unitsY(100), unitsX(450), unitsY(200)}}));
         }},
        {"a window below a picture's bottom edge", 0, [](StretchDrag& f) { f.picture(300, 100, 400, 200); }, 290, 150,
         410, 230, 350, 200, 350, 240,
         [&](StretchDrag& f) {
             EXPECT_EQ(f.liveFrames(), (std::vector<Frame>{{unitsX(300), unitsY(100), unitsX(400), unitsY(240)}}));
         }},
        // The top-left corner of a picture twice as wide as high: the larger
        // way of the drag moves its coordinate, the other follows.
        {"a corner along x", 0, [](StretchDrag& f) { f.picture(500, 300, 540, 320); }, 480, 280, 520, 310, 500, 300,
         470, 290,
         [&](StretchDrag& f) {
             EXPECT_EQ(f.liveFrames(), (std::vector<Frame>{{unitsX(470), unitsY(285), unitsX(540), unitsY(320)}}));
         }},
        {"a corner along y", 0, [](StretchDrag& f) { f.picture(500, 300, 540, 320); }, 480, 280, 520, 310, 500, 300,
         490, 250,
         [&](StretchDrag& f) {
             EXPECT_EQ(f.liveFrames(), (std::vector<Frame>{{unitsX(400), unitsY(250), unitsX(540), unitsY(320)}}));
         }},
        // A closed rectangle with one corner in the window: two edges move one
        // end each, and the undo brings all four back, none twice.
        {"a closed figure's corner", 0, [](StretchDrag& f) { f.rectangle(100, 100, 200, 160, 7); }, 80, 80, 120, 120,
         100, 100, 90, 80,
         [&](StretchDrag& f) {
             const auto edges = f.liveEntities();
             ASSERT_EQ(edges.size(), 4u);
             EXPECT_EQ(edges[0]->X1, unitsX(90));
             EXPECT_EQ(edges[0]->Y1, unitsY(80));
             EXPECT_EQ(edges[3]->X2, unitsX(90));
             EXPECT_EQ(edges[2]->X1, unitsX(200));
             for (const TDrawEntity* e : edges) EXPECT_EQ(e->Step, DrawingStep[f.d]);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        emptyDrawing();
        BaseCoordAngle = r.angle;
        r.draw(*this);
        showDrawing();
        const std::vector<Kept> before = liveKept();
        const std::vector<Frame> framesBefore = liveFrames();
        const int32_t stepBefore = DrawingStep[d];
        window(r.wx1, r.wy1, r.wx2, r.wy2);
        ASSERT_EQ(StretchSelected, 1);
        rightClick(r.bx, r.by);
        ASSERT_EQ(EditPicked, 1);
        dragAndRelease(r.bx, r.by, r.tx, r.ty);
        EXPECT_EQ(StretchBaseFixed, 0);
        EXPECT_EQ(EditCommand, ecStretch);
        r.check(*this);
        const std::vector<Kept> after = liveKept();
        const std::vector<Frame> framesAfter = liveFrames();
        w->UndoGo();
        EXPECT_EQ(liveKept(), before);
        EXPECT_EQ(liveFrames(), framesBefore);
        EXPECT_LE(DrawingStep[d], stepBefore + 1);
        // Redo gives the stretch back, and nothing beside it.
        w->SpeedButton2Click();
        EXPECT_EQ(liveKept(), after);
        EXPECT_EQ(liveFrames(), framesAfter);
    }
}

TEST_F(StretchDrag, ATypedOffsetMovesTheMarkedEndsAndAPointGoesByThePointer) {
    struct Row {
        float angle, groupScale;
        float dx, dy;   // what the ends move by
    };
    // Y counts upward and the offset turns against the base angle; an
    // entity of another group takes it in its own units.
    const Row rows[] = {{0, 1, 10, -5}, {90, 1, -5, -10}, {0, 2, 5, -2.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.angle << ", group scale " << r.groupScale);
        emptyDrawing();
        TDrawEntity* l = line(100, 100, 300, 100);
        TDrawEntity* p = add(ekPoint, 120, 120, 0, 0);
        const float x1 = l->X1, y1 = l->Y1;
        window(80, 80, 150, 150);
        BaseCoordAngle = r.angle;
        rightClick(100, 100);
        MoveDestX = 130, MoveDestY = 140;   // where the drag left it
        PlaceIndexBeforeChange(d, *l);
        l->Group = 1;
        GroupScale[1] = r.groupScale;
        w->Edit1->setEditText("10");
        w->Edit2->setEditText("5");
        StretchCarryOut(*w, ToolEvent{Qt::LeftButton, {}, 130, 140});
        EXPECT_FLOAT_EQ(l->X1, x1 + r.dx);
        EXPECT_FLOAT_EQ(l->Y1, y1 + r.dy);
        EXPECT_EQ(p->X1, unitsX(150));
        EXPECT_EQ(p->Y1, unitsY(160));
        EXPECT_TRUE(w->Edit1->currentText().isEmpty());
        EXPECT_TRUE(w->Edit2->currentText().isEmpty());
        GroupScale[1] = 1;
    }
}

TEST_F(StretchDrag, ATypedTextThatIsNoNumberChangesNothingAndTheStretchWaits) {
    TDrawEntity* l = line(100, 100, 300, 100);
    showDrawing();
    window(80, 80, 150, 150);
    rightClick(100, 100);
    const Kept marked = keep(*l);
    const int32_t step = DrawingStep[d];
    moveTo(120, 120);
    w->Edit1->setEditText("1x");
    click(130, 140);
    EXPECT_EQ(statusText(), "数値入力エラー");
    EXPECT_EQ(keep(*l), marked);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(EditPicked, 1);
    EXPECT_EQ(StretchBaseFixed, 1);
    // The carry-out reads the boxes itself before it changes anything.
    w->Edit2->setEditText("5x");
    SetStatusText("");
    EXPECT_EQ(StretchCarryOut(*w, ToolEvent{Qt::LeftButton, {}, 130, 140}), ReleaseFlow::End);
    EXPECT_EQ(statusText(), "数値入力エラー");
    EXPECT_EQ(keep(*l), marked);
    EXPECT_EQ(EditPicked, 1);
    w->Edit2->setEditText(QString());
    click(130, 140);
    EXPECT_EQ(l->X1, unitsX(130));
    EXPECT_EQ(l->Colour, Own);
}

// A window marks a line; a click on an edge of a closed rectangle then takes
// the whole rectangle in, a second click lets it go again, and the line's
// mark stays through both.
TEST_F(StretchDrag, AClickTakesAClosedFigureInAndOutWhole) {
    TDrawEntity* single = line(100, 300, 140, 320);
    const auto edges = rectangle(300, 100, 400, 200, 9);
    showDrawing();
    window(80, 280, 160, 340);
    ASSERT_EQ(single->WorkMark, 2);
    click(350, 100);
    for (const TDrawEntity* e : edges) {
        EXPECT_EQ(e->Colour, PickColour);
        EXPECT_EQ(e->SavedColour, Own);
        EXPECT_EQ(e->WorkMark, 2);
    }
    click(400, 150);
    for (const TDrawEntity* e : edges) {
        EXPECT_EQ(e->Colour, Own);
        EXPECT_EQ(e->WorkMark, 0);
    }
    EXPECT_EQ(single->Colour, PickColour);
    EXPECT_EQ(single->WorkMark, 2);
    click(500, 300);
    EXPECT_EQ(statusText(), "除去、追加要素がありません。");
    EXPECT_EQ(single->WorkMark, 2);
}

// A shape a click took in moves whole; its text has no end to move by and
// is let go with its own colour where it stands.
TEST_F(StretchDrag, AShapeTakenInByAClickMovesWholeAndItsTextIsLetGo) {
    line(100, 300, 140, 320);
    const auto edges = rectangle(300, 100, 400, 200, 9);
    TDrawEntity* text = add(ekText, 330, 150, 380, 140, 9);
    text->LineType = 500;
    showDrawing();
    window(80, 280, 160, 340);
    click(350, 100);
    ASSERT_EQ(text->Colour, PickColour);
    EXPECT_EQ(text->WorkMark, 0);
    rightClick(300, 100);
    dragAndRelease(300, 100, 320, 90);
    EXPECT_EQ(edges[0]->X1, unitsX(320));
    EXPECT_EQ(edges[2]->Y1, unitsY(190));
    EXPECT_EQ(text->X1, unitsX(330));
    EXPECT_EQ(text->Colour, Own);
    EXPECT_EQ(text->SavedColour, 0);
    w->UndoGo();
    const auto live = liveEntities();
    EXPECT_EQ(live.size(), 6u);
    for (const TDrawEntity* e : live) EXPECT_EQ(e->Colour, Own);
}

TEST_F(StretchDrag, TheDragAndTheReleaseLeaveNoTrail) {
    line(100, 100, 300, 120);
    line(120, 200, 130, 260);
    line(330, 300, 400, 300)->LineType = 2;
    picture(420, 60, 480, 100);
    showDrawing();
    window(90, 90, 200, 280);
    rightClick(110, 110);
    const QImage committed = shown();
    moveTo(150, 130);
    moveTo(190, 170);
    EXPECT_NE(shown(), committed);
    PreviewOffScreen = 1;   // a repaint took the preview away
    w->image1->Repaint();
    moveTo(210, 150);
    moveTo(230, 160);
    click(230, 160);
    const QImage visible = shown();   // before Qt's events run
    EXPECT_EQ(visible, freshRepaint());
}

// What a window takes of each kind, against places computed here: an arc,
// an elliptical arc and an ellipse only by the points of their figure (a
// radius and flag, an axis and ratio, are no place), a circle only whole;
// a figure held whole moves by its centre and keeps its size. A line whose
// first end lies in each window shows the stretch ran; one undo gives all back.
TEST_F(StretchDrag, AWindowTakesWhatLiesThereOnTheFigureNeverAStoredSize) {
    using LD = long double;
    struct Fields {
        float x1, y1, x2, y2, z1, z2;
        bool operator==(const Fields&) const = default;
    };
    auto fieldsOf = [](const TDrawEntity& e) { return Fields{e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}; };
    // The pixel of a point in drawing units (group 0), as the window sees it.
    auto pxX = [](LD x) { return int(std::lround((x - 1000) / 50)); };
    auto pxY = [](LD y) { return int(std::lround((y - 500) / 50)); };
    const LD pi = 3.14159265358979323846L;
    enum Moves { Nothing, Whole, SecondEnd };
    struct Row {
        const char* title;
        uint8_t kind;
        Fields stored;
        int32_t pattern;     // an elliptical arc's turn, thousandths of a degree
        LD wx, wy, half;     // the window: a square about (wx, wy) in drawing units
        Moves moves;
    };
    // Arc: centre (16000, 10500), radius 2000, flag 1, 30 to 120 degrees.
    const LD arcEndX = 16000 + 2000 * std::cos(30 * pi / 180), arcEndY = 10500 - 2000 * std::sin(30 * pi / 180);
    // Elliptical arc: centre (21000, 15000), axis 2000, ratio 0.5, turned 90
    // degrees, parameter 0 to 180: its ends lie above and below the centre.
    const LD ellArcEndX = 21000, ellArcEndY = 15000 - 2000;
    const Row rows[] = {
        {"a line by its second end", ekLine, {6000, 5500, 11000, 5500, 0, 0}, 0, 11000, 5500, 300, SecondEnd},
        {"a line whole", ekLine, {6000, 5500, 11000, 5500, 0, 0}, 0, 8500, 5500, 3000, Whole},
        {"an arc's radius and flag", ekArc, {16000, 10500, 2000, 1, 30, 120}, 0, 2000, 1, 300, Nothing},
        {"an arc's end", ekArc, {16000, 10500, 2000, 1, 30, 120}, 0, arcEndX, arcEndY, 300, Nothing},
        {"an arc's centre", ekArc, {16000, 10500, 2000, 1, 30, 120}, 0, 16000, 10500, 300, Nothing},
        {"an arc whole", ekArc, {16000, 10500, 2000, 1, 30, 120}, 0, 16000, 10500, 2500, Whole},
        {"a sector whole", ekSector, {16000, 10500, 2000, 2, 30, 120}, 0, 16000, 10500, 2500, Whole},
        {"an ellipse's axis and ratio", ekEllipse, {8500, 15500, 1500, 0.5f, 0, 0}, 0, 1500, 0.5, 300, Nothing},
        {"an ellipse's vertex", ekEllipse, {8500, 15500, 1500, 0.5f, 0, 0}, 0, 10000, 15500, 300, Nothing},
        {"an ellipse whole", ekEllipse, {8500, 15500, 1500, 0.5f, 0, 0}, 0, 8500, 15500, 1700, Whole},
        {"an elliptical arc's axis and ratio", ekEllipticalArc, {21000, 15000, 2000, 0.5f, 0, 180}, 90000, 2000, 0.5,
         300, Nothing},
        {"an elliptical arc's end", ekEllipticalArc, {21000, 15000, 2000, 0.5f, 0, 180}, 90000, ellArcEndX,
         ellArcEndY, 300, Nothing},
        {"an elliptical arc whole", ekEllipticalArc, {21000, 15000, 2000, 0.5f, 0, 180}, 90000, 21000, 15000, 2200,
         Whole},
        {"a circle's corner", ekCircle, {21000, 5500, 23000, 7500, 0, 0}, 0, 23000, 7500, 300, Nothing},
        {"a circle whole", ekCircle, {21000, 5500, 23000, 7500, 0, 0}, 0, 22000, 6500, 1300, Whole},
        {"a point", ekPoint, {11000, 20500, 11000, 20500, 0, 0}, 0, 11000, 20500, 300, Whole},
    };
    // The drag: from the base (500, 350) to (510, 356), 500 and 300 drawing units.
    const int bx = 500, by = 350, tx = 510, ty = 356;
    const float dx = 500, dy = 300;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        emptyDrawing();
        TDrawEntity& t = entityTemplate(r.kind, DrawingStep[d]);
        t.X1 = r.stored.x1, t.Y1 = r.stored.y1, t.X2 = r.stored.x2, t.Y2 = r.stored.y2;
        t.Z1 = r.stored.z1, t.Z2 = r.stored.z2;
        t.Pattern = r.pattern;
        t.Colour = Own, t.LineType = 1, t.Width = 1, t.BrushStyle = 2;
        t.FillColour = r.kind == ekPoint ? 0x808080 : 0;
        t.DrawState = -1;
        TDrawEntity* figure = AddEntityFromTemplate();
        const int l = pxX(r.wx - r.half), tp = pxY(r.wy - r.half), rt = pxX(r.wx + r.half), b = pxY(r.wy + r.half);
        TDrawEntity* witness = line(float((l + rt) / 2), float((tp + b) / 2), 590, 390);
        showDrawing();
        const Fields before = fieldsOf(*figure);
        const Fields witnessBefore = fieldsOf(*witness);
        window(l - 1, tp - 1, rt + 1, b + 1);
        ASSERT_EQ(StretchSelected, 1);
        rightClick(bx, by);
        dragAndRelease(bx, by, tx, ty);
        Fields want = before;
        if (r.moves == Whole || r.moves == SecondEnd) {
            const bool curve = r.kind == ekArc || r.kind == ekSector || r.kind == ekEllipse || r.kind == ekEllipticalArc;
            if (r.moves == Whole) want.x1 += dx, want.y1 += dy;
            if (!curve && r.kind != ekPoint) want.x2 += dx, want.y2 += dy;
        }
        EXPECT_EQ(fieldsOf(*figure), want);
        EXPECT_EQ(figure->Colour, Own);
        Fields witnessWant = witnessBefore;
        witnessWant.x1 += dx, witnessWant.y1 += dy;
        EXPECT_EQ(fieldsOf(*witness), witnessWant);
        w->UndoGo();
        const auto live = liveEntities();
        ASSERT_EQ(live.size(), 2u);
        EXPECT_EQ(fieldsOf(*live[0]), before);
        EXPECT_EQ(fieldsOf(*live[1]), witnessBefore);
    }
}
