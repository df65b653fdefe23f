#include "state/keystate.h"

namespace {
// Reference points 0..8 of a figure's box in halves of its width and height:
// the corners and side middles going round from the origin, then the centre.
constexpr int kHalvesX[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
constexpr int kHalvesY[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
}  // namespace

QPointF FigureReferencePoint(int k, float w, float h) { return {kHalvesX[k] * w / 2, kHalvesY[k] * h / 2}; }

QPointF StampCentreOffset(int k, float diameter) {
    static constexpr int kx[5] = {0, -1, 1, 0, 0};
    static constexpr int ky[5] = {0, 0, 0, -1, 1};
    return {kx[k] * diameter / 2, ky[k] * diameter / 2};
}
