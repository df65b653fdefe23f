/*
 * Turns a drawing's paper size and scale into the short captions of the window's buttons, and
 * moves a slot's entities along with its rotation centre. The captions are computed from their
 * arguments or the slot's stored scales and change nothing. The shift writes coordinates in place,
 * in the entity list and in the states kept for undo, so both stay in step.
 */
#include "state/drawingwindow.h"
#include <cmath>
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"

namespace {

struct PaperRow { const char* caption; float w0, w1, h0, h1; };
// Bounds are in millimetres and inclusive, leaving slack for rounded sizes: 420 x 297 falls in
// 419..421 by 296..298 and gives "A3横".
const PaperRow kPaperRows[] = {
    {"A0横", 1188, 1190, 840, 842},   {"A1横", 840, 842, 593, 595},   {"A2横", 593, 595, 419, 421},
    {"A3横", 419, 421, 296, 298},     {"A4横", 296, 298, 209, 211},   {"A5横", 209, 211, 147, 149},
    {"葉書横", 147, 149, 104, 106},   {"A0縦", 840, 842, 1188, 1190}, {"A1縦", 593, 595, 840, 842},
    {"A2縦", 419, 421, 593, 595},     {"A3縦", 296, 298, 419, 421},   {"A4縦", 209, 211, 296, 298},
    {"A5縦", 147, 149, 209, 211},     {"葉書縦", 104, 106, 147, 149}, {"B0横", 1455, 1457, 1029, 1031},
    {"B1横", 1029, 1031, 727, 728},   {"B2横", 727, 729, 514, 516},   {"B3横", 514, 516, 363, 365},
    {"B4横", 363, 365, 256, 258},     {"B5横", 256, 258, 181, 183},   {"B6横", 181, 183, 127, 129},
    {"B0縦", 1029, 1031, 1455, 1457}, {"B1縦", 727, 728, 1029, 1031}, {"B2縦", 514, 516, 727, 729},
    {"B3縦", 363, 365, 514, 516},     {"B4縦", 256, 258, 363, 365},   {"B5縦", 181, 183, 256, 258},
    {"B6縦", 127, 129, 181, 183},
};

}  // namespace

std::string DrawingWindowBase::AllocPChar(const std::string& text) { return ::AllocPChar(text); }

std::string DrawingWindowBase::PaperCaption(float w, float h) {
    for (const PaperRow& r : kPaperRows)
        if (w >= r.w0 && w <= r.w1 && h >= r.h0 && h <= r.h1) return r.caption;
    return "ﾕｰｻﾞｰ";
}

std::string DrawingWindowBase::ScaleCaption(float scale, float groupFactor) {
    // A factor of 0 (or worse) would make the scale infinite: show the drawing's own.
    const double s = groupFactor > 0 ? double(scale) / groupFactor : double(scale);
    // Reached for a zero, negative or non-finite quotient; a non-finite scale prints as "1/0",
    // since llround has no defined result for it.
    if (!std::isfinite(s) || s <= 0) return "1/" + std::to_string(std::llround(std::isfinite(scale) ? scale : 0));
    if (s >= 1) return "1/" + std::to_string(static_cast<long long>(std::nearbyint(s)));
    // Below 1 the drawing is an enlargement: scale 1 with factor 2 gives 0.5, shown as "2".
    return std::to_string(static_cast<long long>(std::nearbyint(1 / s)));
}

std::string DrawingWindowBase::ScaleCaption(uint8_t d) {
    return ScaleCaption(DrawingScale[d], DrawingGroupScales[d][DrawingCurrentGroup[d] & 15]);
}

void DrawingWindowBase::ShiftByRotationCentre(uint8_t d, float dx, float dy) {
    auto shift = [&](TDrawEntity& e) {
        const bool twoPoints = e.Kind == ekLine || e.Kind == ekCircle;
        if (!twoPoints && e.Kind != ekArc && e.Kind != ekPoint && e.Kind != ekEllipticalArc && e.Kind != ekEllipse)
            return;
        const float s = GroupScale[e.Group & 15];
        // A group scale of 0 would turn the coordinates infinite, so such an entity stays put.
        if (!(s != 0)) return;
        e.X1 += dx / s;
        e.Y1 += dy / s;
        // The other kinds moved here keep X2 and Y2 unchanged.
        if (twoPoints) {
            e.X2 += dx / s;
            e.Y2 += dy / s;
        }
    };
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Step > 0) shift(e);
    // The states undo gives records back move with them, and the records' places are found anew.
    for (TDrawEntity* e : KeptStatesOf(d).entities) shift(*e);
    PlaceIndexRebuildNext(d);
}

