// The section symbols of the openings without the detail: the sash line
// halfway across the wall, or louvre slats at a pitch of 100 falling from
// near the inner wall line to near the outer one.
#include "state/part_settings.h"
#include "store/entities.h"
#include "tools/openings/opening_cut.h"

void DrawSimpleSectionSymbol(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    if (kind == 0) {
        const FrameLine sash{{0, 0}, {0.5L, 0}, {1, 0}, {0.5L, 0}};
        return AddFrameLines(w, f, {&sash, 1});
    }
    if (kind != 1) return;
    const long double slats = PitchesOver(f, 100);
    EntityTemplate.Colour = ThickLineColour;
    for (long double i = 1; i <= slats; ++i) {
        const FrameLine slat{{0, 100 * (i - 1) + 30}, {1, -15}, {0, 100 * i}, {0, 10}};
        AddFrameLines(w, f, {&slat, 1});
    }
}
