/*
 * Draws the shadows that 3D face edges cast on the ground at z = 0, and shades faces by their
 * position to the light and the eye. CastShadowLines retires the earlier shadow lines, keeps the
 * edges' state for undo and appends the new lines. ColourFaces walks the edges in stored order,
 * has Heimenkaku form a plane from three corners of a face, puts the shade into Pattern and
 * spreads it to the face's other edges. It keeps no undo state itself, so CastShadowLines has to
 * run first for the shades to be undone.
 */
#include "view3d/shading.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include "calc/keisan.h"
#include "platform/faults.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "view3d/plane.h"

namespace {

using Real = long double;
constexpr Real Pi = std::numbers::pi_v<Real>;
constexpr int32_t Grey = 0x808080;

bool tagged(const TDrawEntity& e, const char* tag) { return e.Text == tag; }

// A point in the frame of the light, as the plane of a face takes it.
PlanePoint lightPoint(Real x, Real y, Real z, const ShadingLight& light) {
    const Real H = Real(PaperHeight) * ScaleDenominator;
    const Real l = light.azimuth * Pi / 180, h = light.altitude * Pi / 180;
    // y is counted from the other edge of the sheet before the turns by azimuth and then altitude.
    // With azimuth 0 and altitude 90 the result is (x, z, y - H).
    const Real Y = H - y;
    const Real p = std::cos(l) * x - std::sin(l) * Y, v = std::sin(l) * x + std::cos(l) * Y;
    const Real q = std::cos(-h) * v - std::sin(-h) * z, r = std::sin(-h) * v + std::cos(-h) * z;
    return {float(p), float(q), float(r)};
}

// The eye, the origin of the view frame, in the light's frame.
PlanePoint eyeInLight(const ShadingLight& light) {
    // The view angles count fifths of a degree here: a value of 150 is 30 degrees.
    const Real a = Real(View3DRotation) / 5 * Pi / 180, e = Real(View3DElevation) / 5 * Pi / 180;
    const Real H = Real(PaperHeight) * ScaleDenominator, F = View3DFactor;
    // lightPoint subtracts y from H, so H is added beforehand and cancels out. The last quotient
    // is the cotangent of the elevation: at 45 degrees the eye's z is -F.
    return lightPoint(-F * std::sin(a), H + F * std::cos(a), -F * std::sin(Pi / 2 - e) / std::cos(Pi / 2 - e), light);
}

int32_t faceColour(const TDrawEntity& third, const PlanePoint (&l)[2], const PlanePoint& eye,
                   const ShadingLight& light) {
    // Takes over the plane work area, so whatever another calculation left there is lost. The
    // corners are the two ends of the first edge and the start of the third.
    PlaneP1 = l[0], PlaneP2 = l[1], PlaneP3 = lightPoint(third.X1, third.Y1, third.Z1, light);
    Heimenkaku();
    const Real A = PlaneStrike, B = PlaneTilt;
    const Real alpha = std::cos(B) != 0 ? std::atan(std::cos(A) * std::tan(B)) : Pi / 2 - A;
    const Real g = -std::sin(A) * eye.x + std::cos(A) * eye.y;
    const Real f = -std::sin(B) * g + std::cos(B) * eye.z;
    // The sign picks lighter or darker in ShadedColour. A level plane has B 0, which gives side 0
    // and the unturned colour; a face whose plane could not be formed ends the same way, since
    // Heimenkaku makes it level.
    const Real fb = f * B;
    const int side = fb > 0 ? 1 : fb < 0 ? -1 : 0;
    return ShadedColour(third.FillColour, side ? std::fabs(alpha) * 180 / Pi : 0, side);
}

// Every edge of a face takes the colour of its third edge: forward, then
// back for the edges before it.
void spreadColours(uint8_t d) {
    std::vector<TDrawEntity*> edges;
    // Only the faces' edges: other records keep their own meaning in
    // FillNo and Pattern (a dimension's number and its value's angle).
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekLine && e.PolyIndex != 0 && e.FillNo != 0 && e.Step > 0) edges.push_back(&e);
    auto spread = [](auto first, auto last) {
        // Edges with FillNo 0 were left out above, so face 0 matches nothing until a third edge is
        // met.
        int32_t colour = 0, face = 0;
        for (auto it = first; it != last; ++it) {
            TDrawEntity& e = **it;
            if (e.PolyIndex == -3 || e.PolyIndex == 3) colour = e.Pattern, face = e.FillNo;
            else if (e.FillNo == face) e.Pattern = colour;
        }
    };
    spread(edges.begin(), edges.end());
    // For edges 1, 2, 3, 4 of a face the forward pass colours 4 and this one 2 and 1. An edge
    // whose FillNo differs from the face last met keeps its Pattern.
    spread(edges.rbegin(), edges.rend());
}

}  // namespace

bool FaceEdge3D(const TDrawEntity& e, uint8_t d) {
    // Shadow lines carry the PolyIndex of the edge that cast them, so the tag is what keeps them
    // from being shaded or casting shadows in turn.
    return e.Kind == ekLine && e.PolyIndex != 0 && EntityLive(e.Step, d) && !tagged(e, "kage") &&
           !tagged(e, "hikage") && !tagged(e, "2d");
}

std::optional<ShadingLight> ReadShadingLight(const std::string& azimuth, const std::string& altitude) {
    ShadingLight light{};
    try {
        light.azimuth = StrToFloat(azimuth);
        light.altitude = StrToFloat(altitude);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // At the horizon no raised point casts a shadow that ends.
    if (!std::isfinite(light.azimuth) || !(light.altitude > 0 && light.altitude <= 90)) return std::nullopt;
    return light;
}

GroundPoint ShadowOnGround(float x, float y, float z, const ShadingLight& light) {
    // Raised points have negative z; a point at or below the ground stays where it is.
    if (z >= 0) return {x, y};
    const Real h = light.altitude * Pi / 180, mu = (light.azimuth + 180) * Pi / 180;
    // The shadow's length, with the sign of z. For z -10, altitude 45 and azimuth 0, s is -10 and
    // the shadow falls at x - 10 with y unchanged.
    const Real s = z * std::cos(h) / std::sin(h);
    return {x - std::cos(mu) * s, y + std::sin(mu) * s};
}

int32_t ShadedColour(int32_t fill, long double delta, int side) {
    // White could get no lighter and black no darker, so both start from a grey.
    const int32_t base = fill == 0xFFFFFF ? 0xC0C0C0 : fill == 0 ? Grey : fill;
    int32_t colour = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Real c = (base >> shift) & 0xFF;
        // Moves the channel toward 255 or 0 in proportion to delta out of 90: 192 darkened by 30
        // degrees gives 192 - 64 = 128.
        Real turned = side > 0 ? c + (255 - c) / 90 * delta : side < 0 ? c - c / 90 * delta : c;
        // Only an upright face seen edge-on turns past 90 degrees; a channel stays a channel.
        turned = std::clamp(std::nearbyint(turned), Real(0), Real(255));
        colour |= int32_t(turned) << shift;
    }
    return colour;
}

void CastShadowLines(uint8_t d, const ShadingLight& light) {
    const int32_t generation = BeginDrawingOperation();
    ++DrawingShapeCounter[d];
    TInPlaceEdit& edit = InPlaceEditOfGeneration(generation, 0);
    // Collected first, so the walk does not meet the lines appended below. The pointers are still
    // used between appends and rely on the entities staying in place.
    std::vector<TDrawEntity*> edges;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Kind != ekLine || e.PolyIndex == 0 || !EntityLive(e.Step, d)) continue;
        if (tagged(e, "kage")) {
            // Has to come before Step changes, or undo would bring back the line already retired.
            KeepStateBefore(edit, e);
            e.Step = -1;
            continue;
        }
        if (!FaceEdge3D(e, d)) continue;
        // The run gives the faces new shades: one undo takes those back with its shadows.
        KeepStateBefore(edit, e);
        // An edge with both ends below the ground casts nothing. With CastShadows3D off the old
        // shadows still go and the edges' state is still kept, but no line is added.
        if (CastShadows3D && !(e.Z1 > 0 && e.Z2 > 0)) edges.push_back(&e);
    }
    for (const TDrawEntity* e : edges) {
        const GroundPoint a = ShadowOnGround(e->X1, e->Y1, e->Z1, light), b = ShadowOnGround(e->X2, e->Y2, e->Z2, light);
        TDrawEntity line;
        line.Text = "kage";
        line.Kind = ekLine;
        line.Group = CurrentGroup, line.Layer = CurrentLayer;
        line.Colour = Grey, line.FillColour = Grey;
        line.LineType = 1, line.Width = 1;
        line.BrushStyle = 1;
        line.PolyIndex = e->PolyIndex;
        // The generation of this operation, the same one the kept states belong to, so the new
        // lines and the changes are undone together.
        line.Step = generation;
        line.ShapeNo = e->ShapeNo;
        line.DrawState = -1;
        line.X1 = float(a.x), line.Y1 = float(a.y), line.X2 = float(b.x), line.Y2 = float(b.y);
        // Tested on the narrowed floats: near the horizon cos / sin grows steeply, about 57,296 at
        // 0.001 degrees.
        if (!std::isfinite(line.X1) || !std::isfinite(line.Y1) || !std::isfinite(line.X2) || !std::isfinite(line.Y2))
            throw EMathError("shadow beyond reach");
        DrawingEntities[d]->Append(TDrawEntity::Init(nullptr, line));
    }
}

void ColourFaces(uint8_t d, const ShadingLight& light) {
    PlanePoint l[2]{}, eye{};
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!FaceEdge3D(e, d)) continue;
        // Relies on the stored order: the first edge of a face leaves two corners and the eye for
        // the third edge, which supplies the last corner and takes the shade.
        if (e.PolyIndex == -1) {
            l[0] = lightPoint(e.X1, e.Y1, e.Z1, light), l[1] = lightPoint(e.X2, e.Y2, e.Z2, light);
            eye = eyeInLight(light);
        } else if (e.PolyIndex == -3 || e.PolyIndex == 3) {
            e.Pattern = faceColour(e, l, eye, light);
        }
    }
    // Comes after the walk, because the spreading reads the shades from the third edges.
    spreadColours(d);
}
