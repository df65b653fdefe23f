// The coordinate band as the pointer moves: the input boxes' captions for
// what the current input phase expects, the live read-out of the pointer
// (relative, polar or absolute), and the colour under the pointer for the
// fill-colour pick.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// Two decimals are kept; the 12 is the count of significant digits allowed.
std::string number(long double v) { return FloatToStrF(v, ffFixed, 12, 2); }

// The captions hold Japanese text, so the bytes are read as UTF-8.
void setCaption(QLabel* label, const char* text) { label->setText(QString::fromUtf8(text)); }
void setText(QLabel* label, const std::string& prefix, long double v) {
    label->setText(QString::fromStdString(prefix + number(v)));
}

// Label6, Label8, Edit2 and Edit3 shown or hidden together.
void showOthers(DrawingWindowBase& w, bool shown) {
    // The casts give the braced list one element type, without which the range loop could not
    // deduce it.
    for (QWidget* c : {static_cast<QWidget*>(w.Label6), static_cast<QWidget*>(w.Label8),
                       static_cast<QWidget*>(w.Edit2), static_cast<QWidget*>(w.Edit3)})
        c->setVisible(shown);
}

// Tools that take a start and an end angle in turn; tmArc counts only in a 3D view. ShowInputPhase
// uses this to caption phase 5.
bool startEndAngleTool() { return ToolMode == tmEllipticalArc || (ToolMode == tmArc && Is3DView); }

// Direction from the base to the pointer in degrees, anticlockwise on the
// screen; the base itself reads 0.
long double direction(long double bx, long double by, long double x, long double y) {
    // A vertical line is settled first, as the division below would be by zero. Screen y grows
    // downwards, so a smaller y means up and reads 90.
    if (x == bx) return y < by ? 90 : y > by ? -90 : 0;
    const long double a = std::atan((by - y) / (x - bx)) * 180 / Pi;
    if (x > bx) return a;
    // atan covers only the right half, so the left half is turned by 180 to stay above -180 and up
    // to 180. From base (0,0) to pointer (-10,-10), a is atan(10 / -10) = -45 and the result is
    // 135, up and to the left.
    return y <= by ? a + 180 : a - 180;
}

// Drawing length of one screen pixel: with ScaleDenominator 100, a group scale of 4 and Zoom 2 it
// is 100 / 4 / 2 = 12.5. The mask keeps the group index within 0 to 15.
long double pixelsToLength() { return (long double)ScaleDenominator / GroupScale[CurrentGroup & 15] / Zoom; }

void readout2D(DrawingWindowBase& w, int X, int Y) {
    const long double bx = BasePointX, by = BasePointY, k = pixelsToLength(), g = GroupScale[CurrentGroup & 15];
    switch (InputPhase) {
        case 1:
            w.Label4->show();
            setText(w.Label3, "X=", (X - bx) * k);
            // The sign is turned so that up reads positive.
            setText(w.Label4, "Y=", -(Y - by) * k);
            break;
        case 2:
            w.Label4->show();
            setText(w.Label3, "L=", std::hypot(X - bx, Y - by) * k);
            setText(w.Label4, "角=", direction(bx, by, X, Y));
            break;
        case 3:
            w.Label4->show();
            // The view origin is divided by the group scale alone, while the pixel offset also
            // takes ScaleDenominator and Zoom. With origin 400, g 4, scale 100, Zoom 2 and X 50
            // this gives 100 + 625 = 725.
            setText(w.Label3, "x=", ViewOriginX / g + ScaleDenominator / g * X / Zoom);
            // Absolute y counts upwards from the paper's lower edge, hence the subtraction from
            // the scaled paper height.
            setText(w.Label4, "y=", (long double)PaperHeight * ScaleDenominator - ViewOriginY / g - ScaleDenominator / g * Y / Zoom);
            break;
        case 4:
            w.Label4->hide();
            // The length runs between two points already held, so the pointer does not change it.
            // For other tools Label3 keeps its last text.
            if (ToolMode == tmTriangleBySide) setText(w.Label3, "L=", std::hypot(bx - OldEndX, by - OldEndY) * k);
            break;
        case 7:
            w.Label4->show();
            setText(w.Label3, "始L=", std::hypot(bx - OldEndX, by - OldEndY) * k);
            setText(w.Label4, "終L=", std::hypot(StepScreenX - OldEndX, StepScreenY - OldEndY) * k);
            break;
        default: break;
    }
}

void readout3D(DrawingWindowBase& w, int X, int Y) {
    // Leaves before anything is written: the labels and the shared projected points below keep
    // their earlier values.
    if (WorkPlaneDefined && (ViewDistanceInfinite || WorkPlaneMode)) return;
    const long double g = GroupScale[CurrentGroup & 15];
    auto worldX = [&](long double px) { return float(ScaleDenominator / g * px / Zoom + ViewOriginX / g); };
    auto worldY = [&](long double py) { return float(ScaleDenominator / g * py / Zoom + ViewOriginY / g); };
    if (!WorkPlaneDefined) {
        // The results go into shared variables, not locals, so each move overwrites them, even in
        // phases that show nothing.
        D3ProjX2 = float(d3changex(worldX(X), worldY(Y)));
        D3ProjY2 = float(d3changey(worldX(X), worldY(Y)));
        LastPoint3DX = float(d3changex(worldX(BasePointX), worldY(BasePointY)));
        LastPoint3DY = float(d3changey(worldX(BasePointX), worldY(BasePointY)));
    } else {
        // The first argument chooses which of three components comes back. This branch hands over
        // raw pixels, where the one above converts to drawing lengths first.
        D3ProjX2 = float(d3changeh(1, float(X), float(Y)));
        D3ProjY2 = float(d3changeh(2, float(X), float(Y)));
        D3ProjH = float(d3changeh(3, float(X), float(Y)));
        // A snapped start keeps the 3D point it already has; otherwise the start is projected
        // again from the base on each move.
        if (!Start3DSnapped) {
            LastPoint3DX = float(d3changeh(1, BasePointX, BasePointY));
            LastPoint3DY = float(d3changeh(2, BasePointX, BasePointY));
            LastPoint3DZ = float(d3changeh(3, BasePointX, BasePointY));
        }
    }
    // The sweep height overrides the input phase. Moving up from the press is positive: scale 100,
    // g 4, Zoom 2 and 40 pixels up give 25 * 40 / 2 = 500.
    if (SweepHeightPhase) {
        setText(w.Label3, "H=", ScaleDenominator / g * (PressPoint.y - Y) / Zoom);
        w.Label4->hide();
        return;
    }
    switch (InputPhase) {
        case 1:
            w.Label4->show();
            // The projected points are already lengths, so no pixel factor is applied as in the 2D
            // read-out.
            setText(w.Label3, "X=", (long double)D3ProjX2 - LastPoint3DX);
            setText(w.Label4, "Y=", -((long double)D3ProjY2 - LastPoint3DY));
            break;
        case 2:
            w.Label4->show();
            setText(w.Label3, "L=", std::hypot((long double)D3ProjX2 - LastPoint3DX, (long double)D3ProjY2 - LastPoint3DY));
            setText(w.Label4, "角=", direction(LastPoint3DX, LastPoint3DY, D3ProjX2, D3ProjY2));
            break;
        case 3:
            w.Label4->show();
            if (!WorkPlaneDefined) {
                setText(w.Label3, "x=", D3ProjX2);
                setText(w.Label4, "y=", (long double)PaperHeight * ScaleDenominator - D3ProjY2);
            } else {
                setText(w.Label3, "x=", zahyo_x(D3ProjX2, D3ProjY2, D3ProjH));
                setText(w.Label4, "y=", zahyo_y(D3ProjX2, D3ProjY2, D3ProjH));
            }
            break;
        default: break;
    }
}

}  // namespace

void FillColourReadout(DrawingWindowBase& w, int X, int Y) {
    const QImage& back = w.BackImage->Image();
    const int x = BackOffsetX[CurrentDrawing] + X, y = BackOffsetY[CurrentDrawing] + Y;
    // Outside the background image the status text stays as it was.
    if (!back.valid(x, y)) return;
    SetStatusText(std::to_string(fromQColor(back.pixelColor(x, y))));
}

namespace {
// Before a gesture's first point there is nothing to be relative to: the
// relative and polar entries stand for absolute points until it is taken.
void absoluteBeforeFirstPoint() {
    // Move, copy and a stretch with its base fixed keep their relative entry. The phase becomes 3
    // here, so a second call does not overwrite the saved one.
    if ((InputPhase == 1 || InputPhase == 2) && !FirstPointTaken && EditCommand != ecMove && EditCommand != ecCopy &&
        !StretchBaseFixed) {
        SavedInputPhase = InputPhase;
        InputPhase = 3;
    }
}
}  // namespace

void InputPhaseCaptions(DrawingWindowBase& w) {
    absoluteBeforeFirstPoint();
    // The way back once the first point is taken: a phase 2 that was turned into 3 returns to 2.
    // Any phase 3 is replaced this way, whoever set it, so SavedInputPhase must hold a usable
    // phase by then.
    if (InputPhase == 3 && FirstPointTaken) InputPhase = SavedInputPhase;
    ShowInputPhase(w);
}

void StartCaptions(DrawingWindowBase& w) {
    // The phase itself changes at the first move or typed value, as ever.
    const auto phase = InputPhase, saved = SavedInputPhase;
    absoluteBeforeFirstPoint();
    ShowInputPhase(w);
    // Both variables are put back because the helper may have written both; only the captions stay
    // changed.
    InputPhase = phase, SavedInputPhase = saved;
}

void TypedPointCaptions(DrawingWindowBase& w) {
    const auto was = InputPhase;
    absoluteBeforeFirstPoint();
    // Captions are rewritten only on a switch to absolute entry; unlike InputPhaseCaptions, this
    // never restores the saved phase.
    if (InputPhase != was) ShowInputPhase(w);
}

void ShowInputPhase(DrawingWindowBase& w) {
    switch (InputPhase) {
        case 1: setCaption(w.Label5, " X="), setCaption(w.Label6, " Y="), showOthers(w, true); break;
        case 2: setCaption(w.Label5, " L="), setCaption(w.Label6, " 角="), showOthers(w, true); break;
        case 3: setCaption(w.Label5, " x="), setCaption(w.Label6, " y="), showOthers(w, true); break;
        case 4:
            setCaption(w.Label5, ToolMode == tmPlanOpening || ToolMode == tmDoor ? " W="
                                 : ToolMode == tmSectionOpening                 ? " H="
                                                                                : "L=");
            showOthers(w, false);
            break;
        case 5:
            // Step 3 asks for the start angle and step 4 for the end angle; other steps and tools
            // get the plain caption.
            setCaption(w.Label5, ToolStepCounter == 3 && startEndAngleTool()   ? "始角"
                                 : ToolStepCounter == 4 && startEndAngleTool() ? "終角"
                                                                               : " 角=");
            showOthers(w, false);
            break;
        case 6: setCaption(w.Label5, " H="), showOthers(w, false); break;
        case 7:
            // Two lengths need two boxes, so the second pair is shown and the third hidden one by
            // one; showOthers would switch both together.
            setCaption(w.Label5, "始L=");
            setCaption(w.Label6, "終L=");
            w.Label6->show();
            w.Edit2->show();
            w.Label8->hide();
            w.Edit3->hide();
            break;
        case 8: setCaption(w.Label5, "倍率"), showOthers(w, false); break;
        default: break;
    }
}

void CoordinateReadout(DrawingWindowBase& w, int X, int Y) {
    if (Is3DView) readout3D(w, X, Y);
    else readout2D(w, X, Y);
    // Comes last, since the widths depend on the texts just set.
    FitReadouts(w);
}

// The values run long (negative, exponent form) and the fonts installed are
// wider than the band's design: each read-out takes its text's width and, on
// a band that lines them up, the next one starts a little after it.
void FitReadouts(DrawingWindowBase& w) {
    QLabel* const chain[] = {w.Label3, w.Label4, w.Label7};
    // Widths are settled for the whole chain before any label is placed by its neighbour's width.
    for (QLabel* l : chain) l->resize(std::max(l->sizeHint().width(), 1), l->height());
    const int gap = w.Label3->fontMetrics().horizontalAdvance(QStringLiteral("  "));
    for (size_t k = 1; k < std::size(chain); ++k) {
        const QLabel* before = chain[k - 1];
        QLabel* l = chain[k];
        if (l->y() != before->y()) continue;   // the upright band stacks them
        // A hidden Label4 leaves no hole: with Label3 at x 10, 60 wide, and a gap of 8, Label7
        // moves to 78. Label4 has no earlier neighbour to fall back on, so it follows Label3 even
        // when that is hidden.
        if (before->isHidden()) before = k >= 2 ? chain[k - 2] : before;
        l->move(before->x() + before->width() + gap, l->y());
    }
}
