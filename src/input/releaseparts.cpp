// What the release's blocks and the tool steps share: numbers that must be
// finite, and pointer pixels in drawing units.
#include "input/releaseparts.h"
#include "platform/faults.h"
#include "state/workingview.h"

void ThrowNoFiniteValue() { throw EMathError("no finite value"); }

namespace {

// Drawing units of a group of scale s per pixel.
long double perPixel(long double s) {
    const long double z = Zoom;
    if (!(s != 0) || !(z != 0)) throw EMathError("division by zero");
    return ScaleDenominator / s / z;
}

}  // namespace

float PixelToDrawingX(long double p, long double s) { return CheckedFloat(p * perPixel(s) + ViewOriginX / s); }
float PixelToDrawingY(long double p, long double s) { return CheckedFloat(p * perPixel(s) + ViewOriginY / s); }
