#include "view3d/insenshori.h"
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>
#include "platform/cursors.h"
#include "render/renderstate.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/step_journal.h"
#include "view3d/shading.h"

namespace {

using Real = long double;

bool tagged(const TDrawEntity& e, const char* tag) { return e.Text == tag; }

bool thirdEdge(const TDrawEntity& e) { return e.PolyIndex == -3 || e.PolyIndex == 3; }

// A plane as Heimenkaku leaves it, kept for the projections of many points.
struct Plane {
    PlaneProjector projector;
    bool error = false;
};

Plane planeThrough(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    PlaneP1 = a, PlaneP2 = b, PlaneP3 = c;
    Heimenkaku();
    return {PlaneProjectorOfWorkArea(), PlaneError != 0};
}

Real rho(const PlanePoint& p) { return std::sqrt(Real(p.x) * p.x + Real(p.y) * p.y); }

// What the comparison needs of a face, worked out once for all its pairs.
struct Face {
    PlanePoint corner[4]{};
    PlanePoint shrunk[4]{};
    PlanePoint centre{};
    Real shrunkRho[4]{}, centreRho = 0;
    Plane plane;
    bool full = false;   // has its third edge: comparable
    int order = 0;
};

void prepare(Face& f) {
    Real c[3] = {0, 0, 0};
    for (const PlanePoint& p : f.corner) c[0] += p.x, c[1] += p.y, c[2] += p.z;
    f.centre = {float(c[0] / 4), float(c[1] / 4), float(c[2] / 4)};
    for (int k = 0; k < 4; ++k) {
        const PlanePoint& p = f.corner[k];
        f.shrunk[k] = {float(f.centre.x + (Real(p.x) - f.centre.x) * 0.9L),
                       float(f.centre.y + (Real(p.y) - f.centre.y) * 0.9L),
                       float(f.centre.z + (Real(p.z) - f.centre.z) * 0.9L)};
        f.shrunkRho[k] = rho(f.shrunk[k]);
    }
    f.centreRho = rho(f.centre);
    f.plane = planeThrough(f.corner[0], f.corner[1], f.corner[2]);
}

// -1 when `of`'s points all lie beyond `plane` (farther from the eye than
// their projections), +1 when all lie before it, 0 when neither or on a fault.
template <size_t N> int side(const Plane& plane, const PlanePoint (&pts)[N], const Real (&rhos)[N]) {
    if (plane.error) return 0;
    int beyond = 0, before = 0;
    for (size_t k = 0; k < N; ++k) {
        PlanePoint p;
        if (!ProjectOntoPlane(plane.projector, pts[k], p)) return 0;
        const Real r = rho(p);
        beyond += rhos[k] > r;
        before += rhos[k] < r;
    }
    return beyond == int(N) ? -1 : before == int(N) ? 1 : 0;
}

// What F's order value gains from E: F beyond E's plane comes earlier, E
// beyond F's plane puts F later; first the shrunk corners, then the centres.
int compare(const Face& e, const Face& f) {
    int change = 0;
    const int fBeyondE = side(e.plane, f.shrunk, f.shrunkRho), eBeyondF = side(f.plane, e.shrunk, e.shrunkRho);
    if (fBeyondE) change += fBeyondE;
    else if (eBeyondF) change -= eBeyondF;
    const PlanePoint fc[1] = {f.centre}, ec[1] = {e.centre};
    const Real fr[1] = {f.centreRho}, er[1] = {e.centreRho};
    const int fcBeyond = side(e.plane, fc, fr), ecBeyond = side(f.plane, ec, er);
    if (fcBeyond) change += fcBeyond;
    else if (ecBeyond) change -= ecBeyond;
    return change;
}

PlanePoint viewPoint(const TDrawEntity& e, bool end) {
    return end ? ViewFramePoint(e.X2, e.Y2, e.Z2) : ViewFramePoint(e.X1, e.Y1, e.Z1);
}

// The edge of a face in the pass's own list: where it stands in the drawing's
// list, and its face (0 for edges met before the first edge -1).
struct Copy {
    const TDListNode* node;
    TDrawEntity* edge;
    int face;
};

// A picked record's own colour comes back: the mark goes, never the colour.
void clearMarks(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || !EntityLive(e.Step, d) || tagged(e, "2d") || e.SavedColour == 0) continue;
        if (e.Colour == PickColour) e.Colour = e.SavedColour;
        e.BrushStyle = 1;
        e.DrawMode = tagged(e, "kage") ? 0 : 1;
        e.DrawState = -1;
        e.SavedColour = 0;
    }
}

void wireframe(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || e.PolyIndex == 0 || !EntityLive(e.Step, d) || tagged(e, "hikage") || tagged(e, "2d"))
            continue;
        e.BrushStyle = 2;
        e.DrawMode = 0;
        e.Pattern = 0;
        if (tagged(e, "kage")) RetireForGood(d, e);
    }
}

// Face numbers start afresh on the closed-figure lines; elsewhere FillNo
// marks what was drawn in 3D, which the 3D switch keeps from flattening.
// Shadows of an earlier run go unless this shading run keeps its new ones;
// shading lines of old drawings always go.
void cleanUp(uint8_t d) {
    const bool keepShadows = Render3DMode == 2 && CastShadows3D != 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || e.PolyIndex == 0) continue;
        e.FillNo = 0;
        if (e.Step <= 0 || e.SavedColour != 0 || tagged(e, "hikage") || tagged(e, "2d")) continue;
        if (tagged(e, "inei") || (tagged(e, "kage") && !keepShadows)) RetireForGood(d, e);
    }
}

std::vector<Copy> workCopies(uint8_t d) {
    std::vector<Copy> copies;
    int face = 0;
    const ListRecords<TDrawEntity> records = EntitiesOf(DrawingEntities[d]);
    for (auto it = records.begin(); it != records.end(); ++it) {
        TDrawEntity& e = *it;
        if (!FaceEdge3D(e, d) || e.SavedColour != 0) continue;
        if (e.PolyIndex == -1) ++face;
        e.FillNo = face;
        copies.push_back({it.node(), &e, face});
    }
    return copies;
}

// The faces by number (element 0 unused): corners 1 and 2 from the edge -1,
// 3 and 4 from the third edge (a triangle's fourth corner is its first).
std::vector<Face> facesOf(const std::vector<Copy>& copies) {
    std::vector<Face> faces(size_t(copies.empty() ? 1 : copies.back().face + 1));
    std::vector<bool> started(faces.size());
    for (const Copy& c : copies) {
        if (c.face == 0) continue;
        Face& f = faces[size_t(c.face)];
        if (c.edge->PolyIndex == -1) {
            f.corner[0] = viewPoint(*c.edge, false), f.corner[1] = viewPoint(*c.edge, true);
            started[size_t(c.face)] = true;
        } else if (thirdEdge(*c.edge) && started[size_t(c.face)] && !f.full) {
            f.corner[2] = viewPoint(*c.edge, false), f.corner[3] = viewPoint(*c.edge, true);
            f.full = true;
        }
    }
    for (Face& f : faces)
        if (f.full) prepare(f);
    return faces;
}

void orderFaces(std::vector<Face>& faces) {
    for (size_t e = 1; e < faces.size(); ++e) {
        if (!faces[e].full) continue;
        for (size_t f = 1; f < faces.size(); ++f)
            if (f != e && faces[f].full) faces[f].order += compare(faces[e], faces[f]);
    }
}

// The edges from the lowest order value to the highest, each value's in
// their list order; the work-plane markers waiting to be drawn stay.
void reappend(uint8_t d, const std::vector<Copy>& copies, const std::vector<Face>& faces) {
    auto valueOf = [&](const Copy& c) { return c.face != 0 && faces[size_t(c.face)].full ? faces[size_t(c.face)].order : 0; };
    int lo = 0, hi = 0;
    for (const Face& f : faces)
        if (f.full) lo = std::min(lo, f.order), hi = std::max(hi, f.order);
    SetStatusText("並び替え中");
    SetStatusText("データー整理中");
    for (int v = lo; v <= hi; ++v)
        for (const Copy& c : copies) {
            if (valueOf(c) != v) continue;
            MoveEntityToEnd(d, c.node);
            TDrawEntity& e = *c.edge;
            e.Width = 1;
            e.BrushStyle = 1;
            e.WorkMark = 0;
            e.SavedColour = 0;
            e.Pattern = 0;
            e.DrawMode = 1;
            e.DrawState = -1;
            e.FillNo = c.face;
        }
    std::vector<Copy> markers;
    const ListRecords<TDrawEntity> records = EntitiesOf(DrawingEntities[d]);
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->Kind == ekLine && it->PolyIndex == 0 && tagged(*it, "heimen") && it->Step > 0 && it->DrawState != -1)
            markers.push_back({it.node(), &*it, 0});
    for (const Copy& m : markers) {
        MoveEntityToEnd(d, m.node);
        m.edge->DrawState = -1;
    }
}

// The hourglass while the pass works, the default cursor however it ends.
struct BusyCursor {
    BusyCursor() { ShowScreenCursor(crHourGlass); }
    ~BusyCursor() { ShowScreenCursor(crDefault); }
};

}  // namespace

PlanePoint ViewFramePoint(float x, float y, float z) {
    const Real a = Real(View3DRotation) / 5 * std::numbers::pi_v<Real> / 180;
    const Real e = Real(View3DElevation) / 5 * std::numbers::pi_v<Real> / 180;
    const Real H = Real(PaperHeight) * ScaleDenominator, F = View3DFactor;
    const Real Y = H - y;
    const Real u = std::cos(a) * x - std::sin(a) * Y, v = std::sin(a) * x + std::cos(a) * Y;
    const Real e1 = e - std::numbers::pi_v<Real> / 2;
    const Real w1 = std::cos(e1) * v - std::sin(e1) * z, w = std::sin(e1) * v + std::cos(e1) * z;
    const Real depth = F / std::cos(std::numbers::pi_v<Real> / 2 - e) + w1;
    return {float(u), float(depth), float(w)};
}

int CompareFaces(const FaceCorners& e, const FaceCorners& f) {
    Face a, b;
    std::copy(std::begin(e.c), std::end(e.c), a.corner);
    std::copy(std::begin(f.c), std::end(f.c), b.corner);
    prepare(a);
    prepare(b);
    return compare(a, b);
}

void RunHiddenLinePass(const std::string& lightAzimuth, const std::string& lightAltitude) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    SetStatusText("データー初期化中");
    std::optional<ShadingLight> light;
    if (Render3DMode == 2) {
        light = ReadShadingLight(lightAzimuth, lightAltitude);
        if (!light) {
            StatusWarning = 1;
            SetStatusText("数値入力エラー");
            return;
        }
        LightAzimuth = float(light->azimuth);
        LightAltitude = float(light->altitude);
        CastShadowLines(d, *light);
    }
    clearMarks(d);
    if (Render3DMode == 0) {
        wireframe(d);
        FullRedrawPending = 1;
        return;
    }
    if (Render3DMode != 1 && Render3DMode != 2) return;
    SetStatusText("陰線処理中");
    const BusyCursor busy;
    cleanUp(d);
    const std::vector<Copy> copies = workCopies(d);
    std::vector<Face> faces = facesOf(copies);
    orderFaces(faces);
    reappend(d, copies, faces);
    if (light) ColourFaces(d, *light);
    SetStatusText("描画中");
    FullRedrawPending = 1;
}
