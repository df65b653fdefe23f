#include "view3d/flatten.h"
#include <cmath>
#include <numbers>
#include "platform/faults.h"
#include "render/damage.h"
#include "render/renderstate.h"
#include "state/projection3d.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;
constexpr double AngleUnit = Pi / 900;   // the views keep their angles in 0.2 degree
// The point buffer of one curve.
constexpr int MaxCurvePoints = 1024;

float checked(double v) {
    const float f = float(v);
    if (!std::isfinite(f)) throw EMathError("the 3D view cannot be laid flat");
    return f;
}

struct CurvePoint {
    double x, y;
};

// The points of a curve, in the order its pieces run.
std::vector<CurvePoint> curvePoints(const TDrawEntity& c, int a, bool& closed) {
    double cx = c.X1, cy = c.Y1, R = c.X2, q = 1, phi = 0, S = 0, E = 360;
    closed = c.Kind == ekCircle || c.Kind == ekEllipse;
    if (c.Kind == ekCircle) {
        cx = (double(c.X1) + c.X2) / 2;
        cy = (double(c.Y1) + c.Y2) / 2;
        R = (double(c.X2) - c.X1) / 2;
    }
    if (c.Kind == ekEllipse || c.Kind == ekEllipticalArc) {
        q = c.Y2;
        phi = (c.Kind == ekEllipse ? double(c.Z1) : c.Pattern / 1000.0) * Degree;
    }
    std::vector<double> angles;
    if (closed) {
        for (int i = 0; i < 360 / a; ++i) angles.push_back(double(i) * a);
    } else {
        S = c.Z1;
        E = c.Z2;
        if (!std::isfinite(S) || !std::isfinite(E)) throw EMathError("no angle");
        if (E < S) E += 360;
        const double k = std::trunc((E - S) / a);
        if (k + 2 > MaxCurvePoints) throw EMathError("too many pieces");
        for (int i = 0; i <= int(k); ++i) angles.push_back(S + double(i) * a);
        angles.push_back(E);
    }
    std::vector<CurvePoint> points;
    points.reserve(angles.size());
    const double cp = std::cos(phi), sp = std::sin(phi);
    for (double t : angles) {
        const double u = R * std::cos(t * Degree), v = R * q * std::sin(t * Degree);
        const double dx = u * cp - v * sp, dy = u * sp + v * cp;
        points.push_back({cx + dx, cy - dy});
    }
    return points;
}

}  // namespace

bool FlattensToLines(uint8_t kind) {
    return kind == ekCircle || kind == ekArc || kind == ekSector || kind == ekEllipticalArc || kind == ekEllipse;
}

FlatView CurrentFlatView() {
    FlatView v;
    const double e = double(View3DElevation) * AngleUnit;
    v.mode = Render3DMode;
    // cos e of a straight-down view is off zero only by the rounding of pi.
    if (View3DFactor == 0 || std::abs(std::cos(e)) < 1e-12 || !std::isfinite(View3DRotation) || !std::isfinite(e) ||
        !std::isfinite(View3DFactor))
        throw EMathError("no perspective to lay flat");
    return v;
}

std::vector<TDrawEntity> CurvePieces(const TDrawEntity& c, int angle) {
    std::vector<TDrawEntity> pieces;
    if (!FlattensToLines(c.Kind)) return pieces;
    const int a = std::clamp(angle, 1, 360);
    bool closed = false;
    const std::vector<CurvePoint> p = curvePoints(c, a, closed);
    const int n = closed ? int(p.size()) : int(p.size()) - 1;
    pieces.reserve(size_t(std::max(n, 0)));
    for (int j = 1; j <= n; ++j) {
        TDrawEntity l;
        l.Kind = ekLine;
        l.Group = c.Group;
        l.Layer = c.Layer;
        l.Colour = c.Colour;
        l.LineType = c.LineType;
        l.Width = c.Width;
        // An open curve's pieces are lines of their own: on a line the value
        // would make it a chain's piece, joined to whatever chain is open.
        l.FillColour = closed ? c.FillColour : 0;
        l.Step = c.Step;
        l.ShapeNo = c.ShapeNo;
        l.DrawState = -1;
        if (closed) l.PolyIndex = j < n ? -j : n;
        l.BrushStyle = closed ? c.BrushStyle : 2;
        if (c.Kind != ekCircle) {
            l.WorkMark = c.WorkMark;
            l.SavedColour = c.SavedColour;
        }
        if (c.Kind == ekEllipse) l.Pattern = c.Pattern;
        const CurvePoint& from = p[size_t(j - 1)];
        const CurvePoint& to = p[size_t(j % int(p.size()))];
        l.X1 = checked(from.x);
        l.Y1 = checked(from.y);
        l.X2 = checked(to.x);
        l.Y2 = checked(to.y);
        pieces.push_back(std::move(l));
    }
    return pieces;
}

namespace {

// The line's two ends as the 3D view shows them: the view's own projection,
// perspective or parallel, with the line's group scale.
TDrawEntity projectedLine(const TDrawEntity& line, const FlatView& v) {
    const long double s = GroupScale[line.Group & 15];
    const Projected3D p1 = ProjectPoint3D(line.X1, line.Y1, line.Z1, s);
    const Projected3D p2 = ProjectPoint3D(line.X2, line.Y2, line.Z2, s);
    ProjElevation1 = checked(double(p1.elevation));
    ProjElevation2 = checked(double(p2.elevation));
    const double px[2] = {double(p1.x), double(p2.x)}, py[2] = {double(p1.y), double(p2.y)};
    TDrawEntity l = line;
    const bool shadow = l.Text == "kage";
    if (v.mode == 2 && !shadow) l.FillColour = l.Pattern;
    if (v.mode == 1 || v.mode == 2) {
        if (!shadow) l.Colour = 0;
        l.DrawMode = shadow ? 0 : 1;
        l.Text = " ";
        l.BrushStyle = 1;
        l.Pattern = 0;
        l.FillNo = 0;
    }
    l.LineType = 1;
    l.X1 = checked(px[0]);
    l.Y1 = checked(py[0]);
    l.X2 = checked(px[1]);
    l.Y2 = checked(py[1]);
    l.Z1 = l.Z2 = 0;
    l.DrawState = -1;
    return l;
}

}  // namespace

TDrawEntity ProjectedLine(const TDrawEntity& line, const FlatView& v) { return projectedLine(line, v); }

FlatChanges FlattenDrawing(uint8_t d, const FlatView& v, int angle) {
    FlatChanges c;
    if (d < 1 || d > MaxDrawings) return c;
    // A chain's arc becomes lines at the list's end: the chain parts there,
    // its piece before the arc ending it and its piece after starting anew.
    // The shaded picture gives its lines other values in their place.
    const bool keepsChains = v.mode != 2;
    const TDrawEntity* before = nullptr;   // the live record before, as it was
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d)) continue;
        const TDrawEntity* previous = before;
        before = &e;
        if (e.Kind == ekLine) {
            c.Changed.emplace_back(&e, projectedLine(e, v));
            if (keepsChains && IsChainPiece(e) && e.FillColour < -1 && previous && previous->Kind == ekArc &&
                IsChainPiece(*previous) && previous->FillColour < 0)
                c.Changed.back().second.FillColour = -1;
            continue;
        }
        if (keepsChains && e.Kind == ekArc && IsChainPiece(e) && e.FillColour != -1 && previous &&
            previous->Kind == ekLine && IsChainPiece(*previous) && previous->FillColour < 0)
            c.Changed.back().second.FillColour = -previous->FillColour;
        for (TDrawEntity& piece : CurvePieces(e, angle)) c.Added.push_back(projectedLine(piece, v));
        TDrawEntity gone = e;
        gone.Step = -1;
        c.Changed.emplace_back(&e, std::move(gone));
    }
    return c;
}

int32_t ApplyFlatChanges(FlatChanges& changes) {
    const uint8_t d = CurrentDrawing;
    TInPlaceEdit& edit = BeginInPlaceEdit();
    for (auto& [record, after] : changes.Changed) {
        KeepStateBefore(edit, *record);
        *record = std::move(after);
    }
    for (TDrawEntity& piece : changes.Added) {
        piece.Step = edit.Generation;
        DrawingEntities[d]->Append(TDrawEntity::Init(nullptr, piece));
    }
    return edit.Generation;
}
