// Dashes are solid pieces of the painter's width; gaps are pen moves, so
// whatever lies under a gap stays visible.
#include "render/styleline.h"
#include <cmath>
#include "platform/canvas.h"

namespace {
int32_t roundEven(double v) { return int32_t(std::nearbyint(v)); }
}

TStyleLine::TStyleLine() {
    Dashes[1] = 20;
    Dashes[2] = 20;
    SetWidth(1);
}

// A style outside 2 to 5 keeps the dashes already there. The place in the pattern is left alone
// until ResetDash.
void TStyleLine::SetStyle(uint8_t style) {
    static constexpr int32_t table[4][7] = {
        {2, 4, 4},                      // 2 dotted
        {2, 24, 8},                     // 3 dashed
        {4, 12, 8, 4, 8},               // 4 dash-dot
        {6, 12, 4, 4, 4, 4, 4},         // 5 dash-dot-dot
    };
    Style = style;
    const float f = float(Canvas->GetDeviceCaps(LOGPIXELSX)) / 72.0f;
    if (style >= 2 && style <= 5) {
        const int32_t* row = table[style - 2];
        DashCount = row[0];
        for (int k = 1; k <= DashCount; ++k) Dashes[k] = roundEven(double(row[k]) * double(f));
    }
    // Summed from the rounded lengths, so it matches what LineTo steps through: at 96 pixels per
    // inch 12, 8, 4, 8 become 16, 11, 5, 11 and Period 43.
    Period = 0;
    for (int k = 1; k <= DashCount; ++k) Period += Dashes[k];
}

void TStyleLine::ResetDash(int32_t x, int32_t y) {
    Canvas->MoveTo(x, y);
    Canvas->Pen.Style = psSolid;
    Canvas->Pen.Width = Width;
    DashPos = 1;
    DashIndex = 1;
}

// Odd elements draw, even elements move.
void TStyleLine::go(int32_t x, int32_t y, int32_t element) {
    if (element % 2 == 1) Canvas->LineTo(x, y);
    else Canvas->MoveTo(x, y);
}

// Starts at the canvas's pen position, so nothing else may move the pen between joined segments.
// It finishes the element the last segment broke off in, draws whole periods, then a part period
// whose end DashIndex and DashPos keep.
void TStyleLine::LineTo(int32_t x, int32_t y) {
    if (Style == 1) {
        Canvas->LineTo(x, y);
        return;
    }
    const TPoint start = Canvas->PenPos();
    double px = start.x, py = start.y;
    double len = std::hypot(double(x) - px, double(y) - py);
    // Either case would divide by zero below; the place in the pattern stays as it was.
    if (len == 0 || Period <= 0) return;
    const double ux = (double(x) - px) / len, uy = (double(y) - py) / len;

    if (DashIndex > 1 || DashPos > 1) {
        for (int32_t k = DashIndex; k <= DashCount; ++k) {
            // DashPos counts from 1: a dash of 5 with 3 drawn has DashPos 4, so 5 - 4 + 1 = 2
            // remain.
            const double rest = double(Dashes[k]) - DashPos + 1;
            if (rest > len) {
                go(x, y, k);
                DashPos += roundEven(len);
                DashIndex = k;
                return;
            }
            px += rest * ux;
            py += rest * uy;
            go(roundEven(px), roundEven(py), k);
            len -= rest;
            DashPos = 1;
        }
    }

    std::array<double, 101> stepX, stepY;
    for (int32_t k = 1; k <= DashCount; ++k) {
        stepX[k] = Dashes[k] * ux;
        stepY[k] = Dashes[k] * uy;
    }
    const double periods = std::trunc(len / Period);
    for (double n = 0; n < periods; ++n) {
        for (int32_t j = 1; j <= DashCount / 2; ++j) {
            px += stepX[2 * j - 1];
            py += stepY[2 * j - 1];
            Canvas->LineTo(roundEven(px), roundEven(py));
            px += stepX[2 * j];
            py += stepY[2 * j];
            Canvas->MoveTo(roundEven(px), roundEven(py));
        }
    }
    len -= double(Period) * periods;

    for (int32_t k = 1; k <= DashCount; ++k) {
        // With dash and gap of 5, a length of 23 leaves 3 here: the dash runs to the end point and
        // DashPos becomes 4. An exact fit moves on to the next element.
        if (Dashes[k] > len) {
            go(x, y, k);
            DashPos = roundEven(len) + 1;
            DashIndex = k;
            return;
        }
        px += stepX[k];
        py += stepY[k];
        go(roundEven(px), roundEven(py), k);
        len -= Dashes[k];
    }
    DashPos = 1;
    DashIndex = 1;
}
