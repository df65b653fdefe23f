// The selection window and the pick strokes drawn while the pointer moves
// with the button held: the window of a selecting command or of the
// stretch, the dotted stroke of line-select mode, of trim's second stage and
// of the cut line. The paint box's hint names the window mode that the
// drag's direction chooses.
#include <QString>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "state/among.h"
#include "input/editdrag.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

bool SelectionWindowShown() {
    if (!SelectionClickPending && !(EditCommand == ecStretch && StretchWindowPending)) return false;
    if (among(EditCommand, {ecPartDelete, ecCutLine, ecTrim, ecButtJoint, ecSquareChamfer, ecConcaveChamfer,
                            ecRoundChamfer, ecDivideLine, ecLengthen, ecParallelLine, ecTakeLineType, ecTakeLayer,
                            ecOffsetLines, ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut, ecFaceOrder,
                            ecJoinTexts, ecMakeCurved, ecAddVertex}))
        return false;
    return !TrimEdgePicked && ToolMode != tmOffset && !OleFramePickedForMove && !OleFramePickedForDelete &&
           !SnapPerpendicular && !ZoomGesture;
}

namespace {

// The window mode the drag's direction chooses, measured along the base
// directions; a pointer on exactly one of the two axes leaves the hint.
void showModeHint(DrawingWindowBase& w, int X, int Y) {
    const double phi = Is3DView ? 0 : BaseCoordAngle * (M_PI / 180);
    const double dx = X - BasePointX, dy = Y - BasePointY;
    const double u = std::cos(phi) * dx - std::sin(phi) * dy, v = std::sin(phi) * dx + std::cos(phi) * dy;
    const char* hint = nullptr;
    if (u > 0 && v > 0) hint = "範囲内選択";
    else if (u < 0 && v < 0) hint = "範囲選択";
    else if (u < 0 && v > 0) hint = "範囲外選択";
    else if (u > 0 && v < 0) hint = "切取選択";
    else if (u == 0 && v == 0) hint = "点選択";
    if (hint) w.image1->setToolTip(QString::fromUtf8(hint));
}

}  // namespace

void DrawSelectionWindow(TCanvas& c, float baseX, float baseY, TPoint far) {
    if (Is3DView || BaseCoordAngle == 0) {
        c.Rectangle(RoundPixel(baseX), RoundPixel(baseY), far.x, far.y);
        return;
    }
    c.Polygon(SelectionWindowCorners(baseX, baseY, far, BaseCoordAngle));
}

void DrawSelectionStroke(TCanvas& c, TPoint from, TPoint to) {
    SetGreyPreviewPen(c);
    c.Pen.Style = psDot;
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
}

namespace {
// The trim's second stage runs as the join with the trim second; a command
// chosen since, which asks for no reset, can leave the edge and the trim set.
bool trimStrokeLive() { return TrimEdgePicked && EditCommand2 == ecTrim && EditCommand == ecButtJoint; }
}  // namespace

TPoint SelectionStrokeBase() {
    if (EditCommand == ecCutLine || trimStrokeLive()) return PressPoint;
    return TPoint{RoundPixel(BasePointX), RoundPixel(BasePointY)};
}

void SelectionStrokePreview(DrawingWindowBase& w, int X, int Y) {
    TCanvas& c = *w.image1->Canvas();
    if (trimStrokeLive()) {
        DrawSelectionStroke(c, PressPoint, LastPointer);
        DrawSelectionStroke(c, PressPoint, TPoint{X, Y});
        return;
    }
    if (SelectionWindowShown()) {
        BasePointX = PreviewX(BaseX);
        BasePointY = PreviewY(BaseY);
        if (SelectionClickPending) showModeHint(w, X, Y);
        // The stretch window has moved: a second button no longer drops it.
        if (EditCommand == ecStretch) StretchWindowFresh = 0;
        SetGreyPreviewPen(c);
        const int passes = CountErasePasses(EraseForm::Cover);
        if (LineSelectMode) {
            const TPoint base = SelectionStrokeBase();
            for (int k = 0; k < passes; ++k) DrawSelectionStroke(c, base, LastPointer);
            DrawSelectionStroke(c, base, TPoint{X, Y});
            return;
        }
        for (int k = 0; k < passes; ++k) DrawSelectionWindow(c, BasePointX, BasePointY, LastPointer);
        DrawSelectionWindow(c, BasePointX, BasePointY, TPoint{X, Y});
        return;
    }
    if (EditCommand == ecCutLine) {
        DrawSelectionStroke(c, PressPoint, LastPointer);
        DrawSelectionStroke(c, PressPoint, TPoint{X, Y});
    }
}
