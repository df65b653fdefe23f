#include "view3d/insenshori.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>
#include "platform/cursors.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"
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

// What the comparison needs of a face, worked out once for all its pairs.
struct Face {
    PlanePoint corner[4]{};
    PlanePoint shrunk[4]{};
    PlanePoint centre{};
    Plane plane;
    bool full = false;   // has its third edge: comparable
    int order = 0;
    // The corners as the picture shows them, in units common to all groups.
    std::array<Real, 4> screenX{}, screenY{};
    Real left = 0, right = 0, top = 0, bottom = 0;
    bool onScreen = false;
    PlanePoint world[4]{};   // the corners as drawn, in units common to all groups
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
    }
    f.plane = planeThrough(f.corner[0], f.corner[1], f.corner[2]);
}

// -1 when `of`'s points all lie beyond `plane` (on its side away from the
// eye), +1 when all lie before it, 0 when neither or on a fault. The eye is
// the frame's origin; a parallel view's lies infinitely far back along the
// line of sight.
template <size_t N> int side(const Plane& plane, const PlanePoint (&pts)[N]) {
    if (plane.error) return 0;
    const bool parallel = ParallelView();
    int beyond = 0, before = 0;
    for (size_t k = 0; k < N; ++k) {
        PlanePoint q;
        if (!ProjectOntoPlane(plane.projector, pts[k], q)) return 0;
        const Real dx = Real(pts[k].x) - q.x, dy = Real(pts[k].y) - q.y, dz = Real(pts[k].z) - q.z;
        // From the plane towards the point, against from the plane towards the eye.
        const Real away = parallel ? dy : dx * q.x + dy * q.y + dz * q.z;
        const Real reach = parallel ? 1 : std::sqrt(Real(q.x) * q.x + Real(q.y) * q.y + Real(q.z) * q.z);
        const Real slack = 1e-6L * std::sqrt(dx * dx + dy * dy + dz * dz) * reach;
        beyond += away > slack;
        before += away < -slack;
    }
    return beyond == int(N) ? -1 : before == int(N) ? 1 : 0;
}

// What F's order value gains from E: F beyond E's plane comes earlier, E
// beyond F's plane puts F later; first the shrunk corners, then the centres.
int compare(const Face& e, const Face& f) {
    int change = 0;
    const int fBeyondE = side(e.plane, f.shrunk), eBeyondF = side(f.plane, e.shrunk);
    if (fBeyondE) change += fBeyondE;
    else if (eBeyondF) change -= eBeyondF;
    const PlanePoint fc[1] = {f.centre}, ec[1] = {e.centre};
    const int fcBeyond = side(e.plane, fc), ecBeyond = side(f.plane, ec);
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
// A stretch's one-end pick holds the colour as a whole pick does.
void clearMarks(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || !EntityLive(e.Step, d) || tagged(e, "2d") || e.SavedColour == 0) continue;
        if (InPickColour(e)) e.Colour = e.SavedColour;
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

// Corners k and k + 1 of a face from an edge, as the view pictures them.
void pictured(Face& f, const TDrawEntity& e, int k) {
    const Real s = GroupScale[e.Group & 15];
    const Projected3D a = ProjectPoint3D(e.X1, e.Y1, e.Z1, s), b = ProjectPoint3D(e.X2, e.Y2, e.Z2, s);
    f.screenX[k] = a.x * s, f.screenY[k] = a.y * s;
    f.screenX[k + 1] = b.x * s, f.screenY[k + 1] = b.y * s;
    f.world[k] = {float(e.X1 * s), float(e.Y1 * s), float(e.Z1 * s)};
    f.world[k + 1] = {float(e.X2 * s), float(e.Y2 * s), float(e.Z2 * s)};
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
            pictured(f, *c.edge, 0);
            started[size_t(c.face)] = true;
        } else if (thirdEdge(*c.edge) && started[size_t(c.face)] && !f.full) {
            f.corner[2] = viewPoint(*c.edge, false), f.corner[3] = viewPoint(*c.edge, true);
            pictured(f, *c.edge, 2);
            f.full = true;
        }
    }
    for (Face& f : faces) {
        f.onScreen = true;
        for (int k = 0; k < 4; ++k) f.onScreen = f.onScreen && std::isfinite(f.screenX[k]) && std::isfinite(f.screenY[k]);
        f.left = *std::min_element(f.screenX.begin(), f.screenX.end());
        f.right = *std::max_element(f.screenX.begin(), f.screenX.end());
        f.top = *std::min_element(f.screenY.begin(), f.screenY.end());
        f.bottom = *std::max_element(f.screenY.begin(), f.screenY.end());
    }
    for (Face& f : faces)
        if (f.full) prepare(f);
    return faces;
}

// Whether two faces cover a common piece of the picture: no side of either
// separates them (faces are convex; a shared edge is no overlap).
bool overlapOnScreen(const Face& a, const Face& b) {
    if (!a.onScreen || !b.onScreen || a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
        return false;
    Real size = 0;
    for (const Face* f : {&a, &b})
        for (int k = 0; k < 4; ++k) size = std::max({size, std::fabs(f->screenX[k]), std::fabs(f->screenY[k])});
    const Real slack = size * 1e-9L;
    for (const Face* f : {&a, &b})
        for (int k = 0; k < 4; ++k) {
            const Real nx = f->screenY[(k + 1) % 4] - f->screenY[k], ny = f->screenX[k] - f->screenX[(k + 1) % 4];
            if (nx == 0 && ny == 0) continue;
            Real lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
            for (int side = 0; side < 2; ++side) {
                const Face& g = side == 0 ? a : b;
                for (int j = 0; j < 4; ++j) {
                    const Real v = (nx * g.screenX[j] + ny * g.screenY[j]) / std::hypot(nx, ny);
                    lo[side] = std::min(lo[side], v), hi[side] = std::max(hi[side], v);
                }
            }
            if (hi[0] <= lo[1] + slack || hi[1] <= lo[0] + slack) return false;
        }
    return true;
}

struct Spot {
    Real x, y;
};

// The part of a's picture inside b's (both convex), as a polygon.
std::vector<Spot> commonPicture(const Face& a, const Face& b) {
    std::vector<Spot> out;
    for (int k = 0; k < 4; ++k) out.push_back({a.screenX[k], a.screenY[k]});
    Real turn = 0;
    for (int k = 0; k < 4; ++k)
        turn += b.screenX[k] * b.screenY[(k + 1) % 4] - b.screenX[(k + 1) % 4] * b.screenY[k];
    for (int k = 0; k < 4 && !out.empty(); ++k) {
        const Spot p{b.screenX[k], b.screenY[k]}, q{b.screenX[(k + 1) % 4], b.screenY[(k + 1) % 4]};
        if (p.x == q.x && p.y == q.y) continue;
        auto inside = [&](Spot r) { return ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * turn >= 0; };
        std::vector<Spot> kept;
        for (size_t i = 0; i < out.size(); ++i) {
            const Spot c = out[i], n = out[(i + 1) % out.size()];
            if (inside(c)) kept.push_back(c);
            if (inside(c) != inside(n)) {
                const Real dc = (q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x);
                const Real dn = (q.x - p.x) * (n.y - p.y) - (q.y - p.y) * (n.x - p.x);
                const Real t = dc / (dc - dn);
                kept.push_back({c.x + (n.x - c.x) * t, c.y + (n.y - c.y) * t});
            }
        }
        out = std::move(kept);
    }
    return out;
}

// How far from the eye the point of a face under picture point q lies: the
// face's plane spanned from its first corner along two sides, as the picture
// shows them. Not finite when the face is seen edge-on.
Real depthUnder(const Face& f, Spot q) {
    const Real a11 = f.screenX[1] - f.screenX[0], a12 = f.screenX[3] - f.screenX[0];
    const Real a21 = f.screenY[1] - f.screenY[0], a22 = f.screenY[3] - f.screenY[0];
    const Real det = a11 * a22 - a12 * a21;
    const Real rx = q.x - f.screenX[0], ry = q.y - f.screenY[0];
    const Real s = (rx * a22 - a12 * ry) / det, t = (a11 * ry - a21 * rx) / det;
    auto at = [&](float PlanePoint::*c) {
        return Real(f.world[0].*c) + s * (Real(f.world[1].*c) - f.world[0].*c) + t * (Real(f.world[3].*c) - f.world[0].*c);
    };
    const PlanePoint p = ViewFramePoint(float(at(&PlanePoint::x)), float(at(&PlanePoint::y)), float(at(&PlanePoint::z)));
    if (ParallelView()) return p.y;
    return std::sqrt(Real(p.x) * p.x + Real(p.y) * p.y + Real(p.z) * p.z);
}

// +1 when F stands in front of E where their pictures meet, -1 behind, 0
// when that cannot be told: by the planes of the two faces when one lies
// wholly on one side of the other's, else by their depths under the middle
// of the common picture.
int inFront(const Face& e, const Face& f) {
    const int fBeyondE = side(e.plane, f.shrunk), eBeyondF = side(f.plane, e.shrunk);
    if (fBeyondE) return fBeyondE;
    if (eBeyondF) return -eBeyondF;
    const std::vector<Spot> common = commonPicture(e, f);
    if (common.size() < 3) return 0;
    Spot middle{0, 0};
    for (const Spot& p : common) middle.x += p.x / common.size(), middle.y += p.y / common.size();
    const Real de = depthUnder(e, middle), df = depthUnder(f, middle);
    if (!std::isfinite(de) || !std::isfinite(df) || de == df) {
        const int tally = compare(e, f) - compare(f, e);
        return tally > 0 ? 1 : tally < 0 ? -1 : 0;
    }
    return df < de ? 1 : -1;
}

// The painting order: a face that covers part of another's picture is
// painted after it when the two stand in front of one another, each face as
// early as that allows; the tally of all comparisons orders the rest and
// breaks a ring of faces each before the next.
// Returns how many faces the tally put before the edges of no face, which
// keep their place among the faces.
int orderFaces(std::vector<Face>& faces) {
    for (size_t e = 1; e < faces.size(); ++e) {
        if (!faces[e].full) continue;
        for (size_t f = 1; f < faces.size(); ++f)
            if (f != e && faces[f].full) faces[f].order += compare(faces[e], faces[f]);
    }
    std::vector<size_t> nodes;
    for (size_t f = 1; f < faces.size(); ++f)
        if (faces[f].full) nodes.push_back(f);
    std::vector<std::vector<size_t>> later(faces.size());
    std::vector<int> waiting(faces.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const size_t e = nodes[i], f = nodes[j];
            if (!overlapOnScreen(faces[e], faces[f])) continue;
            const int fInFront = inFront(faces[e], faces[f]);
            if (fInFront == 0) continue;
            const size_t first = fInFront > 0 ? e : f, second = fInFront > 0 ? f : e;
            later[first].push_back(second);
            ++waiting[second];
        }
    auto before = [&](size_t a, size_t b) { return faces[a].order != faces[b].order ? faces[a].order < faces[b].order : a < b; };
    std::vector<size_t> ready, left = nodes;
    std::vector<bool> placed(faces.size());
    int rank = 0;
    auto place = [&](size_t f) {
        placed[f] = true;
        for (size_t g : later[f])
            if (--waiting[g] == 0) ready.push_back(g);
    };
    for (size_t f : nodes)
        if (waiting[f] == 0) ready.push_back(f);
    std::vector<int> rankOf(faces.size());
    while (rank < int(nodes.size())) {
        if (ready.empty()) {
            // A ring: the face the tally puts first goes first.
            size_t pick = 0;
            bool any = false;
            for (size_t f : left)
                if (!placed[f] && (!any || before(f, pick))) pick = f, any = true;
            waiting[pick] = 0;
            ready.push_back(pick);
        }
        const auto next = std::min_element(ready.begin(), ready.end(), before);
        const size_t f = *next;
        ready.erase(next);
        if (placed[f]) continue;
        rankOf[f] = rank++;
        place(f);
    }
    int beforeLoose = 0;
    for (size_t f : nodes) beforeLoose += faces[f].order < 0;
    for (size_t f : nodes) faces[f].order = rankOf[f];
    return beforeLoose;
}

// The edges from the lowest order value to the highest, each value's in
// their list order; the work-plane markers waiting to be drawn stay.
void reappend(uint8_t d, const std::vector<Copy>& copies, const std::vector<Face>& faces, int beforeLoose) {
    auto valueOf = [&](const Copy& c) {
        return c.face != 0 && faces[size_t(c.face)].full ? double(faces[size_t(c.face)].order) : beforeLoose - 0.5;
    };
    SetStatusText("並び替え中");
    SetStatusText("データー整理中");
    std::vector<const Copy*> sorted;
    for (const Copy& c : copies) sorted.push_back(&c);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Copy* a, const Copy* b) { return valueOf(*a) < valueOf(*b); });
    for (const Copy* c : sorted) {
        MoveEntityToEnd(d, c->node);
        TDrawEntity& e = *c->edge;
        // The pen decides which of the place index's trees keeps the edge.
        PlaceIndexBeforeChange(d, e);
        e.Width = 1;
        e.BrushStyle = 1;
        e.WorkMark = 0;
        e.SavedColour = 0;
        e.Pattern = 0;
        e.DrawMode = 1;
        e.DrawState = -1;
        e.FillNo = c->face;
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

bool RunHiddenLinePass(const std::string& lightAzimuth, const std::string& lightAltitude) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return false;
    SetStatusText("データー初期化中");
    std::optional<ShadingLight> light;
    if (Render3DMode == 2) {
        light = ReadShadingLight(lightAzimuth, lightAltitude);
        if (!light) {
            StatusWarning = 1;
            SetStatusText("数値入力エラー");
            return false;
        }
        LightAzimuth = float(light->azimuth);
        LightAltitude = float(light->altitude);
        CastShadowLines(d, *light);
    }
    clearMarks(d);
    if (Render3DMode == 0) {
        wireframe(d);
        FullRedrawPending = 1;
        return true;
    }
    if (Render3DMode != 1 && Render3DMode != 2) return false;
    SetStatusText("陰線処理中");
    const BusyCursor busy;
    cleanUp(d);
    const std::vector<Copy> copies = workCopies(d);
    std::vector<Face> faces = facesOf(copies);
    const int beforeLoose = orderFaces(faces);
    reappend(d, copies, faces, beforeLoose);
    if (light) ColourFaces(d, *light);
    SetStatusText("描画中");
    FullRedrawPending = 1;
    return true;
}
