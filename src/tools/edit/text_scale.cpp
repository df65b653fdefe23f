/*
 * Resizes the selected texts and dimensions of the current drawing in two passes. The first
 * computes all new sizes, where a value out of range can still throw; the second records the old
 * states for undo and writes the sizes.
 */
#include "tools/edit/text_scale.h"
#include <cmath>
#include <limits>
#include <vector>
#include "platform/faults.h"
#include "render/selected.h"
#include "state/toolcodes.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"

namespace {

// Sizes are whole tenths, rounded halves to even.
int32_t scaled(int32_t size, long double factor) {
    // In the default rounding mode, 25 by 1.5 gives 37.5 and so 38, while 25 by 0.5 gives 12.5 and
    // so 12.
    const long double v = std::nearbyint(size * factor);
    // Tested before the cast, since converting a value outside int32_t is undefined.
    if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw EMathError("the text size has no whole value");
    return int32_t(v);
}

struct Resize {
    TDrawEntity* e;
    int32_t height, width;
};

}  // namespace

bool ScaleSelectedTexts(long double widthFactor, long double heightFactor) {
    const uint8_t d = CurrentDrawing;
    if (d < 1) return false;
    std::vector<Resize> changes;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !IsSelected(e) || (e.Kind != ekText && e.Kind != ekDimension)) continue;
        // For these kinds LineType holds the height and FillColour the width.
        changes.push_back({&e, scaled(e.LineType, heightFactor), scaled(e.FillColour, widthFactor)});
    }
    if (changes.empty()) return false;
    // Factors of 1 change no size: the texts are only given back.
    if (widthFactor == 1 && heightFactor == 1) {
        for (const Resize& r : changes) {
            r.e->Colour = r.e->SavedColour;
            r.e->SavedColour = 0;
            r.e->WorkMark = 0;
        }
        return false;
    }
    TInPlaceEdit& edit = BeginInPlaceEdit(ecTextSize);
    edit.EntityStates.reserve(changes.size());
    for (const Resize& r : changes) {
        TDrawEntity& e = *r.e;
        // Must come before the writes below, or undo would keep the new values.
        KeepStateBefore(edit, e);
        e.Colour = e.SavedColour;
        e.SavedColour = 0;
        e.WorkMark = 0;
        e.LineType = r.height;
        e.FillColour = r.width;
        e.Step = edit.Generation;
        e.ShapeNo = ++DrawingShapeCounter[d];
    }
    return true;
}
