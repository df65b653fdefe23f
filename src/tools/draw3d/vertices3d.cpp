/*
 * Collects clicked corners into the shared VertexX/Y/Z arrays, turns them into pixels for the
 * rubber band, and draws or stores the sides swept from them. TakeFirstVertex3D restarts the list
 * at entry 0 and TakeNextVertex3D appends through AddVertex3D, which checks for room first.
 * Between clicks MoveVertexBand3D redraws either the flat figure or, in the height step, the sides
 * from DrawSweptSides3D; AppendSweptWalls3D makes the final faces. VertexCount is the index of the
 * last corner, so loops over corners run up to and including it.
 */
#include "tools/draw3d/vertices3d.h"
#include "input/preview.h"
#include <QLineEdit>
#include <cmath>
#include "calc/keisan.h"
#include "input/releaseparts.h"
#include "input/pick.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/workingview.h"

namespace {

using LD = long double;

// Does no range check: the index must already be known to fit, as AddVertex3D ensures.
void setVertex(int i, Point3D p) {
    VertexX[size_t(i)] = CheckedFloat(p.x), VertexY[size_t(i)] = CheckedFloat(p.y),
    VertexZ[size_t(i)] = CheckedFloat(p.z);
}

void setZBox(DrawingWindowBase& w, const std::string& text) { w.Edit3->setText(QString::fromStdString(text)); }

}  // namespace

Point3D Vertex3D(int i) { return {VertexX[size_t(i)], VertexY[size_t(i)], VertexZ[size_t(i)]}; }

bool VerticesFit3D(size_t entries) {
    // VertexHigh is the last valid index, so a VertexHigh of 9 admits ten entries and refuses
    // eleven.
    if (entries <= size_t(VertexHigh) + 1) return true;
    StatusWarning = 1;
    SetStatusText("頂点数が上限を超えました。");
    return false;
}

bool AddVertex3D(Point3D p) {
    // Appending to a list whose last index is VertexCount makes VertexCount + 2 entries: with
    // VertexCount 0 there is one corner, and two after the call.
    if (!VerticesFit3D(size_t(VertexCount) + 2)) return false;
    setVertex(++VertexCount, p);
    return true;
}

void TakeFirstVertex3D(DrawingWindowBase& w, const ToolEvent& e) {
    // Both are copied on entry, so vertex 0 gets the snapped point as it was at the click,
    // whatever the steps below do to the snap state.
    const bool snapped = SnapHitFirst;
    const Point3D s{SnapFirstX, SnapFirstY, SnapFirstZ};
    VertexCount = 0;
    LastPointer = TPoint{e.x, e.y};
    ReadZBox(w);
    const Point3D start =
        TakeFirstPoint3D(w, e.x, e.y, CtrlAlone(e) ? SnappedOffPlane::KeepHeight : SnappedOffPlane::DropOntoPlane);
    SnapHitFirst = 0;
    Point3D p = start;
    if (snapped) {
        p = s;
        if (!WorkPlaneDefined) {
            if (CtrlAlone(e)) setZBox(w, "0");
            if (s.z != 0) ZBoxNonZero = 1;
        }
    } else if (!WorkPlaneDefined && !TypedPointPending) {
        // An unsnapped corner without a work plane takes its height from the Z box, or lies on the
        // ground when the box is zero.
        p.z = ZBoxNonZero ? InputZ : 0;
    }
    // The band's start and vertex 0 can differ: a snapped corner keeps its own height in vertex 0
    // even when the band starts on its foot.
    LastPoint3DX = CheckedFloat(start.x), LastPoint3DY = CheckedFloat(start.y), LastPoint3DZ = CheckedFloat(start.z);
    FirstPointTaken = 1;
    setVertex(0, p);
    PreviewPoints2.fill(TPoint{e.x, e.y});
    PreviewDrawn = 0;
}

bool TakeNextVertex3D(DrawingWindowBase& w, const ToolEvent& e) {
    Point3D q{D3ProjX2, D3ProjY2, D3ProjH};
    NextPointX = float(e.x), NextPointY = float(e.y);
    if (SnapHitNext) {
        PickBeep();
        SnapHitNext = 0;
        q = {SnapNextX, SnapNextY, SnapNextZ};
        const TPoint at = GroundPixel3D(q, GroupScale[CurrentGroup & 15]);
        NextPointX = float(at.x), NextPointY = float(at.y);
        if (!WorkPlaneDefined && !CtrlAlone(e)) {
            // The box shows heights upward while z is stored with the opposite sign: a corner at z
            // = -500 shows 500, and InputZ stays -500.
            setZBox(w, FloatToStr(-q.z));
            InputZ = float(q.z);
        }
    } else if (!WorkPlaneDefined && !ZBoxNonZero) {
        q.z = 0;
    }
    // On refusal LastPointer and the band's next start stay as they were, but the snap has been
    // used up and the Z box may have changed.
    if (!AddVertex3D(q)) return false;
    PreviewDrawn = 1;
    LastPointer = TPoint{e.x, e.y};
    // The next band start goes where the next move looks for it: SnapFirst without a work plane,
    // LastPoint3D with one.
    if (!WorkPlaneDefined) {
        SnapFirstX = float(q.x), SnapFirstY = float(q.y), SnapFirstZ = float(q.z);
    } else {
        LastPoint3DX = D3ProjX2, LastPoint3DY = D3ProjY2, LastPoint3DZ = D3ProjH;
        Start3DSnapped = 1;
    }
    return true;
}

namespace {

// The corners' pixels as the last move worked them out, with what they were
// worked out from: every move of a long outline would project them again.
struct KeptPixels {
    std::vector<long double> from;
    std::vector<TPoint> pixels;
};
// Indexed by the ground flag, so the outline and its ground shadow don't push each other out.
KeptPixels keptPixels[2];

// The key by which VertexPixels3D knows its kept pixels still hold. Of the corners it has the
// count, the first and the last, which is enough while corners are only appended; any new setting
// that affects the projection must be added here.
std::vector<long double> pixelSource(long double s, bool ground) {
    const size_t n = size_t(VertexCount);
    return {s,
            static_cast<long double>(ground),
            static_cast<long double>(VertexCount),
            VertexX[0], VertexY[0], VertexZ[0], VertexX[n], VertexY[n], VertexZ[n],
            ViewOriginX, ViewOriginY, Zoom, ScaleDenominator, PaperHeight, View3DRotation, View3DElevation,
            View3DRotationStart, View3DElevationStart, static_cast<long double>(ProjectCurrentAngles),
            static_cast<long double>(ViewDistanceInfinite), static_cast<long double>(WorkPlaneMode), View3DFactor, D3CentreX, D3CentreY};
}

}  // namespace

std::vector<TPoint> VertexPixels3D(long double s, bool ground) {
    KeptPixels& kept = keptPixels[ground];
    std::vector<long double> from = pixelSource(s, ground);
    if (from == kept.from) return kept.pixels;
    // The view's sines and cosines once for all the corners.
    const ForwardProjection3D view(!ground);
    const ScreenTransform t(s);
    std::vector<TPoint> pts;
    // Room for the VertexCount + 1 corners and one more point.
    pts.reserve(size_t(VertexCount) + 2);
    for (int i = 0; i <= VertexCount; ++i) {
        const float x = VertexX[size_t(i)], y = VertexY[size_t(i)];
        const long double py = ground ? view.Y(x, y) : view.YZ(x, y, VertexZ[size_t(i)]);
        pts.push_back({RoundPixel(t.X(view.X(x, y))), RoundPixel(t.Y(py))});
    }
    kept.from = std::move(from);
    kept.pixels = pts;
    return pts;
}

void DrawSweptSides3D(Band3D& band, TCanvas& c, long double y, bool (*side)(int), bool closing, bool firstClosed) {
    const Point3D s = SweepVectorAt(y);
    auto face = [&](int i, int j, bool closed) {
        const Point3D a = Vertex3D(i), b = Vertex3D(j);
        DrawSideFace3D(band, c, a, b, OffsetBy(a, s), OffsetBy(b, s), closed);
    };
    for (int i = 0; i < VertexCount; ++i)
        if (side(i)) face(i, i + 1, firstClosed && i == 0);
    if (closing) face(VertexCount, 0, false);
}

void AppendSweptWalls3D(long double h, bool (*side)(int), bool closing) {
    // The lift follows the sweep's direction: at scale 100 a wall starts 0.1 above or below the
    // plane. The top stays at the full h.
    const Point3D d = SweepOffset(h), lift = SweepOffset((h > 0 ? 1 : -1) * LD(ScaleDenominator) / 1000);
    auto wall = [&](int i, int j) {
        const Point3D a = Vertex3D(i), b = Vertex3D(j);
        const Point3D corners[4] = {OffsetBy(a, lift), OffsetBy(b, lift), OffsetBy(b, d), OffsetBy(a, d)};
        AppendFace3D(corners);
    };
    for (int i = 0; i < VertexCount; ++i)
        if (side(i)) wall(i, i + 1);
    if (closing) wall(VertexCount, 0);
}

void MoveVertexBand3D(DrawingWindowBase& w, Band3D& band, long double y, bool (*side)(int), bool closing,
                      bool firstClosed, void (*drawFlat)(TCanvas&, Point3D)) {
    // The height step needs no pending first point; outside it, a move before the first click
    // leaves everything untouched.
    if (!SweepHeightPhase && !FirstPointTaken) return;
    CountErasePasses(EraseForm::OneShot);
    PreviewDrawn = 0;
    band.TakeOff(w);
    TCanvas& c = band.Begin(w);
    if (SweepHeightPhase) {
        SetFacePen3D(c, false);
        DrawSweptSides3D(band, c, y, side, closing, firstClosed);
        return;
    }
    drawFlat(c, {D3ProjX2, D3ProjY2, D3ProjH});
}
