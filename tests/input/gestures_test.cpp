// The drags the pointer move serves before any tool: the zoom gesture's box,
// the pan, the boxes of pending pastes and the 3D viewpoint drag.
#include <string>
#include <vector>
#include <QLineEdit>
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/release_fixture.h"
#include "state/palette_settings.h"
#include "state/paste_settings.h"
#include "platform/paintbox.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "state/view3d_settings.h"
#include "state/keystate.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

namespace {

// Plays pointer gestures against the window and checks the hint, the pen, the pixels and the
// global gesture state they leave. The zoom and pan tests go through the mouse handlers of the
// image: press, moves, and for the zoom a release. The paste box and viewpoint tests mostly set
// the globals a press would leave, then call PasteBoxes or ViewpointDrag directly. Pictures are
// judged against a snapshot taken earlier in the same test. The state is global, so table rows set
// or reset what the row before has changed.
class GestureMoves : public ReleaseFixture {
public:
    // Both buttons are held by default, as the zoom gesture needs; the pan and the viewpoint drag
    // pass their own shift state.
    void move(int x, int y, TShiftState held = ssLeft | ssRight) { w->Image1MouseMove(held, x, y); }
    void bothButtonsAt(int x, int y) { w->Image1MouseDown(Qt::RightButton, ssLeft | ssRight, x, y); }
    std::string hint() const { return w->image1->toolTip().toStdString(); }
    // The deep copy matters: later drawing on the paint box must not alter a snapshot kept for
    // comparison.
    QImage shown() const { return w->image1->Image().copy(); }
};

}  // namespace

// The direction from the press at (100, 100) decides the row. With y growing downward, (200, 150)
// is right and down and enlarges, (50, 50) is left and up and reduces, and (200, 104), only 4
// pixels off level, counts as sideways. Colours are blue-green-red, so 0x0000FF is red.
TEST_F(GestureMoves, TheZoomBoxShowsWhatItsDirectionDoes) {
    const struct {
        TPoint corner;
        const char* hint;
        TColor colour;
    } rows[] = {
        {{200, 104}, "原寸", 0x808080},   {{200, 50}, "全画面", 0x808000}, {{200, 150}, "拡大", 0x0000FF},
        {{50, 150}, "前画面", 0x008080}, {{50, 50}, "縮小", 0x800080},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hint);
        bothButtonsAt(100, 100);
        move(r.corner.x, r.corner.y);
        EXPECT_EQ(hint(), r.hint);
        EXPECT_EQ(w->image1->Canvas()->Pen.Color, r.colour);
        EXPECT_EQ(w->image1->Canvas()->Pen.Width, 2);
        EXPECT_EQ(GestureLast, r.corner);
        w->Image1MouseUp(Qt::LeftButton, ssRight, r.corner.x, r.corner.y);
        // Loads the view again after the release has ended the gesture, so that the next row does
        // not start from a view this one changed.
        LoadDrawingView(d);
    }
    // On the dark-cyan background the enlarging box is navy.
    BackColour = 0x808000;
    bothButtonsAt(100, 100);
    move(200, 150);
    // The same corner gave 0x0000FF in the table, so the pen depends on the background as well as
    // on the direction.
    EXPECT_EQ(w->image1->Canvas()->Pen.Color, TColor(0x800000));
}

TEST_F(GestureMoves, WithAutomaticPalettesATurnOfTheDragChoosesAPalette) {
    ToolBox3 = 1;
    bothButtonsAt(100, 100);
    // Each move classes the box of the move before.
    move(150, 150);
    // The second move is needed to get a class at all: it judges the box to (150, 150), right and
    // down of the press, and sets class 1. No turn has happened yet, so PaletteGesture stays 0.
    move(160, 160);
    EXPECT_EQ(ZoomGestureClass, 1);
    EXPECT_EQ(PaletteGesture, 0);
    move(50, 50);
    EXPECT_EQ(hint(), "縮小");
    // Now the box to (50, 50) is judged. It lies left and up while the class is still 1 from the
    // first direction; that turn sets PaletteGesture to 2 and replaces the zoom hint.
    move(40, 40);
    EXPECT_EQ(ZoomGestureClass, 1);
    EXPECT_EQ(PaletteGesture, 2);
    EXPECT_EQ(hint(), "Snap");
    EXPECT_EQ(ZoomGestureMoved, 1);
}

TEST_F(GestureMoves, ABothButtonClickLeavesNoBoxBehind) {
    // Two pixels are still a click, but the moves drew the box.
    bothButtonsAt(100, 100);
    const QImage before = shown();
    move(101, 101);
    move(102, 101);
    // Without this check the comparison after the release would also pass if the moves had drawn
    // nothing.
    ASSERT_NE(shown(), before);
    // The release at (102, 102) is not where the last move went, (102, 101), so the box has to be
    // erased where it was last drawn.
    w->Image1MouseUp(Qt::LeftButton, ssRight, 102, 102);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(ZoomGesture, 0);
}

TEST_F(GestureMoves, ThePanMovesTheBackImageAndKeepsTheViewInTheSlot) {
    w->Image1MouseDown(Qt::LeftButton, ssShift | ssLeft, 100, 100);
    // Read after the press, because the pan is measured from where the image stands then: the move
    // from (100, 100) to (130, 90) must add 30 and -10.
    const int left = w->PanImageLeft, top = w->PanImageTop;
    LoadedViewDrawing = d;
    Zoom = 3;   // the working view goes to the slot as it stands
    move(130, 90, ssShift | ssLeft);
    EXPECT_EQ(w->BackImage->x(), left + 30);
    EXPECT_EQ(w->BackImage->y(), top - 10);
    // The stored offset is the negated position of the image: an image at x 30 gives -30.
    EXPECT_EQ(BackOffsetX[d], -(left + 30));
    EXPECT_EQ(BackOffsetY[d], -(top - 10));
    EXPECT_EQ(DrawingZoom[d][0], 3);
    EXPECT_EQ(DrawingViewX[d][0], ViewOriginX);
    EXPECT_EQ(GestureLast, (TPoint{130, 90}));
    EXPECT_EQ(ScreenCursorNumber, 5);
    EXPECT_EQ(PanGesture, 1);
}

TEST_F(GestureMoves, PasteBoxesOpenOnlyWhereTheirContentGoes) {
    *PendingBitmap = TBitmap(QImage(200, 100, QImage::Format_RGB32));
    // The metafile gets the picture's size, so both have the proportion 2 to 1.
    PendingMetafile->Width = 200;
    PendingMetafile->Height = 100;
    const struct {
        const char* name;
        uint8_t *pending, *dragging;
        TPoint to;
        bool draws;
    } cases[] = {
        {"a picture opens left and up", &BitmapPending, &BitmapPlacing, {60, 70}, true},
        {"a metafile right and down", &MetafilePastePending, &MetafilePasteDragging, {150, 160}, true},
        {"but not left", &MetafilePastePending, &MetafilePasteDragging, {60, 160}, false},
        {"a special paste not up", &SpecialPastePending, &SpecialPasteDragging, {150, 60}, false},
        {"a text not left and up", &TextPending, &TextPlacing, {60, 60}, false},
        {"a text right and down", &TextPending, &TextPlacing, {150, 160}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBusyFlag = 0;
        *c.pending = 1;
        // Taken before the press, so it also shows whether the press itself leaves a mark once the
        // box is erased.
        const QImage before = shown();
        // The press starts the area with a box of no size.
        w->Image1MouseDown(Qt::LeftButton, ssLeft, 100, 100);
        ASSERT_EQ(*c.dragging, 1);
        PasteBoxes(*w, c.to.x, c.to.y);
        EXPECT_EQ(shown() != before, c.draws);
        // The pointer is recorded even in the rows where no box is drawn.
        EXPECT_EQ(LastPointer, c.to);
        // Runs for the rows without a box too: an erase that painted one there would fail the
        // comparison below.
        ErasePasteBox(*w);
        EXPECT_EQ(shown(), before);
        *c.pending = *c.dragging = 0;
    }
}

TEST_F(GestureMoves, ThePictureBoxKeepsItsAspectAndFollowsTheFrame) {
    *PendingBitmap = TBitmap(QImage(200, 100, QImage::Format_RGB32));
    BitmapPlacing = 1;
    for (uint8_t frame : {0, 1}) {
        SCOPED_TRACE(int(frame));
        ImageFrame = frame;
        // Clears the box the previous frame left, since this test never erases it.
        w->image1->Repaint();
        const QImage before = shown();
        // Stands in for the press: with both points equal there is no earlier box of any size to
        // erase.
        PressPoint = LastPointer = TPoint{100, 100};
        PasteBoxes(*w, 140, 300);   // 40 wide: 20 high, hanging down
        const QImage box = shown();
        // A pixel counts as drawn if it differs from the picture before the box, whatever the pen
        // colour.
        auto drawn = [&](int x, int y) { return box.pixel(x, y) != before.pixel(x, y); };
        // At x 120, the middle of the 40 pixels, a rectangle and an ellipse both touch the top and
        // bottom edges, so the same probes serve both frames.
        EXPECT_TRUE(drawn(120, 100));    // the middle of the top
        EXPECT_TRUE(drawn(120, 119));    // and of the bottom
        EXPECT_FALSE(drawn(120, 123));
        EXPECT_EQ(drawn(139, 101), frame == 0);   // a corner of the rectangle, not of the ellipse
    }
}

// The larger movement picks the angle: (10, 3) changes the rotation alone, 100 - 10 = 90, and (2,
// 30) the elevation alone, 200 + 30 = 230. Past its limit the rotation lands on the opposite end:
// -1795 - 10 = -1805 becomes 1800, not 1795. The elevation stops instead: 440 + 10 becomes 449.9.
TEST_F(GestureMoves, TheViewpointDragTurnsTheViewWithinItsLimits) {
    Is3DView = ViewpointMoveMode = 1;
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    ViewDrag3D = 1;
    ViewDragFirstMove = 1;
    const struct {
        const char* name;
        float rotation, elevation;
        TPoint from, to;
        float wantRotation, wantElevation;
    } cases[] = {
        {"sideways turns", 100, 200, {300, 200}, {310, 203}, 90, 200},
        {"up and down tilts", 100, 200, {300, 200}, {302, 230}, 100, 230},
        {"never straight down", 0, 440, {300, 200}, {300, 210}, 0, 449.9f},
        {"never below the ground", 0, 5, {300, 200}, {300, 190}, 0, 0.001f},
        {"at most straight ahead", 0, 895, {300, 200}, {300, 220}, 0, 900},
        {"the rotation wraps", -1795, 200, {300, 200}, {310, 200}, 1800, 200},
        {"either way", 1795, 200, {300, 200}, {290, 200}, -1800, 200},
    };
    // The first move only clears the paint box.
    move(300, 200, ssLeft);
    EXPECT_EQ(ViewDragFirstMove, 0);
    EXPECT_EQ(PreviewOffScreen, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View3DRotation = View3DRotationStart = c.rotation;
        View3DElevation = View3DElevationStart = c.elevation;
        LastPointer = c.from;
        ViewpointDrag(*w, c.to.x, c.to.y);
        EXPECT_FLOAT_EQ(View3DRotation, c.wantRotation);
        EXPECT_FLOAT_EQ(View3DElevation, c.wantElevation);
        // The start angles and LastPointer advance with the drag, so a following move adds just
        // its own distance.
        EXPECT_EQ(View3DRotationStart, View3DRotation);
        EXPECT_EQ(View3DElevationStart, View3DElevation);
        EXPECT_EQ(LastPointer, c.to);
        EXPECT_EQ(ProjectCurrentAngles, 0);
    }
}

TEST_F(GestureMoves, OnlyTheLatestWireFrameStaysOnTheScreen) {
    Is3DView = ViewpointMoveMode = 1;
    ViewDrag3D = 1;
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    CircleDivisionAngle = 10;
    for (uint8_t kind : {ekLine, ekCircle, ekArc, ekSector, ekEllipticalArc, ekEllipse}) {
        // A reference, because AddEntityFromTemplate takes the fields from the template itself;
        // values set on a copy would be lost.
        TDrawEntity& e = entityTemplate(kind, 1);
        e.Colour = 0;
        e.LineType = 1;
        e.X1 = 10000, e.Y1 = 15000, e.X2 = 12000, e.Y2 = 17000, e.Z1 = 30, e.Z2 = 200;
        // For these kinds X2 and Y2 are a radius and an axis ratio, not a second point.
        if (kind == ekEllipticalArc || kind == ekEllipse) e.X2 = 3000, e.Y2 = 0.5f;
        AddEntityFromTemplate();
    }
    DrawingStep[d] = 1;
    // Angles that the turns below bring back exactly.
    View3DRotation = View3DRotationStart = 0;
    View3DElevation = View3DElevationStart = 100;
    LastPointer = TPoint{300, 200};
    PreviewOffScreen = 1;   // no frame on the screen yet: the erase passes cancel out
    const QImage before = shown();
    // The rotation goes from 0 to -20 here. The next drag raises the elevation from 100 to 130 and
    // the one after lowers it to 100 again, so the last frame has the angles of the first and any
    // line left over from between shows up.
    ViewpointDrag(*w, 320, 200);
    const QImage first = shown();
    ASSERT_NE(first, before);
    ViewpointDrag(*w, 320, 230);
    ASSERT_NE(shown(), first);
    // Back to where the first frame was: its picture exactly.
    ViewpointDrag(*w, 320, 200);
    EXPECT_EQ(shown(), first);
    // The plain preview turns the paper alone, the wire frame stays put.
    Heimendraw3D = 1;
    ViewpointDrag(*w, 330, 200);
    ViewpointDrag(*w, 320, 200);
    EXPECT_EQ(shown(), first);
}
