/*
 * Works out the shape an arc-family curve takes under a magnification. The kind is settled first;
 * then the image of the first axis gives rotation and radius, that of the second gives the ratio,
 * and mirrors are applied to the angles last. The helpers keep one rule for where an elliptical
 * arc's turn is stored.
 */
#include "tools/edit/transform.h"
#include <cmath>
#include <cstdlib>
#include <string>
#include "platform/faults.h"
#include "store/entities.h"

bool TurnKeptInText(const TDrawEntity& e) { return e.Kind == ekFilledEllipticalArc && e.PolyIndex != 0; }

int32_t EllipticalTurn(const TDrawEntity& e) {
    if (!TurnKeptInText(e)) return e.Pattern;
    // A text that holds no number turns the arc by nothing.
    return TurnFromText(e.Text);
}

// Kind and PolyIndex choose the field, so both must be final before the call.
void SetEllipticalTurn(TDrawEntity& e, int32_t thousandths) {
    if (TurnKeptInText(e)) e.Text = std::to_string(thousandths);
    else e.Pattern = thousandths;
}

// The range is tested after rounding and before the cast; halves go to even in the default mode,
// so 2.5 becomes 2.
int32_t CheckedRound(long double v) {
    const long double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < INT32_MIN || r > INT32_MAX) throw EMathError("no finite value");
    return int32_t(r);
}

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double Radian = Pi / 180;

long double finite(long double v) {
    if (!std::isfinite(v)) throw EMathError("no finite curve");
    return v;
}

}  // namespace

bool CurveKind(uint8_t kind) {
    switch (kind) {
        case ekArc:
        case ekSector:
        case ekEllipticalArc:
        case ekEllipse:
        case ekFilledEllipticalArc:
        case ekFilledEllipse:
        case ekFilledArc: return true;
        default: return false;
    }
}

bool AngledCurveKind(uint8_t kind) { return CurveKind(kind) && kind != ekEllipse && kind != ekFilledEllipse; }

// Reads the leading decimal number and ignores what follows it.
int32_t TurnFromText(const std::string& text) { return int32_t(std::strtol(text.c_str(), nullptr, 10)); }

CurveShape ScaleCurveShape(const CurveInput& in, long double sx, long double sy, bool copy) {
    CurveShape s;
    s.kind = in.kind;
    s.radius = in.x2;
    s.ratio = in.y2;
    s.from = in.z1;
    s.to = in.z2;
    long double turn = in.turn;
    // Unequal factors: a circular arc can only stay circular as an ellipse.
    if (sx != sy) {
        const bool arc = in.kind == ekArc;
        const bool filledArc = in.kind == ekFilledArc && (in.closedFigure || !copy);
        if (arc || filledArc) {
            if (arc) s.kind = ekEllipticalArc;
            else if (in.closedFigure) s.kind = ekFilledEllipticalArc;
            // The flag sits in the field the ratio now takes, so it is noted here and ApplyCurve
            // negates LineType for it.
            s.lineTypeNegated = in.y2 == 2.0L;
            s.ratio = 1;
            turn = 0;
        }
    }
    // The image of the first axis gives the new rotation and radius.
    const long double c = std::cos(turn * Radian), n = std::sin(turn * Radian);
    s.turn = turn;
    if (c != 0) {
        // atan covers only -90 to 90, so a negative cosine needs the half turn added below. A turn
        // of 30 with sx = -1, sy = 1 gives -30.
        s.turn = std::atan(n * sy / (c * sx)) / Radian;
        if (c < 0) s.turn += 180;
    }
    const long double a = s.radius;
    s.radius = finite(std::hypot(a * c * sx, a * n * sy));
    const bool elliptical = s.kind == ekEllipticalArc || s.kind == ekEllipse || s.kind == ekFilledEllipticalArc ||
                            s.kind == ekFilledEllipse;
    if (elliptical) {
        const long double b = a * s.ratio;
        const long double c90 = std::cos((turn + 90) * Radian), n90 = std::sin((turn + 90) * Radian);
        // Radius 10, ratio 0.5, turn 0 under (2, 4) gives radius 20 and second axis 20, so ratio
        // 1. A radius of 0 divides 0 by 0 and throws.
        s.ratio = finite(std::hypot(b * c90 * sx, b * n90 * sy) / s.radius);
    }
    // A mirror maps the angles; the rotation above is already the mirrored one.
    if (AngledCurveKind(s.kind)) {
        // Mirroring reverses direction, so the ends swap to keep the start below the end: 10 to 60
        // becomes 120 to 170.
        if (sx < 0) {
            const long double from = s.from;
            s.from = 180 - s.to;
            s.to = 180 - from;
        }
        if (sy < 0) {
            const long double from = s.from;
            s.from = -s.to;
            s.to = -from;
        }
    } else {
        // A whole ellipse has no end angles; CurveTurn reads its rotation back from Z1.
        s.from = s.turn;
    }
    finite(s.turn);
    return s;
}
