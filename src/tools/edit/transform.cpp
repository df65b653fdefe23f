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
    return int32_t(std::strtol(e.Text.c_str(), nullptr, 10));
}

void SetEllipticalTurn(TDrawEntity& e, int32_t thousandths) {
    if (TurnKeptInText(e)) e.Text = std::to_string(thousandths);
    else e.Pattern = thousandths;
}

int32_t CheckedRound(long double v) {
    const long double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < INT32_MIN || r > INT32_MAX) throw EMathError("no finite value");
    return int32_t(r);
}
