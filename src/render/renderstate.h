// Program-wide state of the renderers: the per-entity results that the full
// redraw, the incremental passes and the exporters share (none of them may
// be re-entered), the display switches they read, and the surface a pass
// draws on.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include "state/workingview.h"
#include "store/drawings.h"
#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/programstate.h"

class TStyleLine;

// Screen x1, y1, x2, y2 of the entity's two points, without the back-image margin.
inline std::array<float, 4> EntScreen{};
// 3D view: the two points after rotation, tilt and height, in drawing units.
inline float WorkX1 = 0, WorkY1 = 0, WorkX2 = 0, WorkY2 = 0;
inline float ProjElevation1 = 0, ProjElevation2 = 0;
inline float ProjBaseY1 = 0, ProjBaseY2 = 0;

// Chains and closed figures are assembled here (positions 0..7200).
inline constexpr int PolyPointsHigh = 7200;
inline std::array<TPoint, PolyPointsHigh + 1> PolyPoints{};
inline std::array<TPoint, PolyPointsHigh + 1> CachePolyPoints{};   // the same points in the cache bitmap
inline int32_t PolyCursor = -1;            // last stored point; -1 empty
inline uint8_t ChainOpen = 0;
inline uint8_t PolyBoxStarted = 0;
inline std::array<float, 4> PolyBox{};     // min x, min y, max x, max y of the current figure
// The number of collected points that a drawing call may take: points
// beyond the buffer were dropped.
inline int32_t PolyPointCount() { return std::min(PolyCursor, int32_t(PolyPointsHigh)) + 1; }
// Circles, arcs and ellipses are built here and passed whole.
inline std::array<TPoint, 360> CurvePoints{};

inline uint8_t SelectionFillDrawn = 0;
inline float ViewWorldRight = 0, ViewWorldBottom = 0;

// The back image's margin beyond the paint box, per drawing.
inline PerDrawing<int32_t> BackOffsetX{}, BackOffsetY{};

// Full repaint.
inline uint8_t NoPaperFrame = 0;           // skip grid, frame and entities once
inline uint8_t BackDrawnForTool = 0;       // the ToolLook the window's last repaint drew for
// The window's last repaint of the drawing drew no entity, as an edit
// fly-out was open: its close draws the view again.
inline PerDrawing<uint8_t> EntitiesHiddenByFlyout{};
inline uint8_t Ikkatubyouga = 0;           // draw all at once, no quick preview
inline uint8_t LabelsInitialised = 0;
inline uint8_t ZBoxNonZero = 0;
inline float InputPlaneHeight = 0;
inline std::string TextFontName;
// The font record of the last text or dimension value drawn.
inline TLogFont TextLogFont;

inline constexpr long double DegreesToRadians = 3.141592653589793238462643383279502884L / 180;

// Display switches.
inline uint8_t HideAuxLines = 0;           // check box "補助線" cleared
inline uint8_t GreyOtherLayers = 0;
inline uint8_t HideTexts = 0;
inline uint8_t PointGrid = 0;              // grid as dots
inline uint8_t ShowEndpoints = 0, ShowMidpoints = 0;
// Fly-out palettes whose open state hides the entities of a full redraw.
inline uint8_t UndoDlgOpen = 0, SakujoDlgOpen = 0, IdoDlgOpen = 0, FukushaDlgOpen = 0;

// The screen cursor: what SetScreenCursor last set reads back here. The hook
// shows it; a test may take it away to leave the real cursor alone.
inline constexpr int crRepaint = 3;
inline void (*ScreenCursorHook)(int cursor) = ShowScreenCursor;
inline int ScreenCursorNumber = crDefault;   // the cursor last set
inline void SetScreenCursor(int cursor) {
    ScreenCursorNumber = cursor;
    if (ScreenCursorHook) ScreenCursorHook(cursor);
}

// What a pass draws on.
struct RenderSurface {
    TCanvas* Back = nullptr;               // canvas of the back image
    TStyleLine* StyleLine = nullptr;       // the window's painter
    int PaintWidth = 0, PaintHeight = 0;   // image1
    int BackWidth = 0, BackHeight = 0;     // the back image
};

// Screen transform with group scale s, in extended precision and in this
// order, stored as float; the group's origin and scale are divided once.
struct ScreenTransform {
    long double originX, originY, scale;
    explicit ScreenTransform(long double s)
        : originX((long double)ViewOriginX / s), originY((long double)ViewOriginY / s),
          scale((long double)ScaleDenominator / s) {}
    float X(long double x) const { return float(((x - originX) / scale) * (long double)Zoom); }
    float Y(long double y) const { return float(((y - originY) / scale) * (long double)Zoom); }
};
// The screen transforms of the 16 layer groups, each made when first asked
// for: a pass over many records of few groups makes each once.
class GroupScreenTransforms {
public:
    const ScreenTransform& of(uint8_t group) {
        return made_.of(group, [](uint8_t g) { return ScreenTransform(GroupScale[g]); });
    }

private:
    PerGroup<ScreenTransform> made_;
};
inline float ScreenX(long double x, long double s) { return ScreenTransform(s).X(x); }
inline float ScreenY(long double y, long double s) { return ScreenTransform(s).Y(y); }

// Nearest pixel, halves to even. Values beyond what a surface can take are
// held at a bound far outside any image, so they stay outside it.
inline int32_t RoundPixel(float v) {
    constexpr float bound = 1 << 26;
    if (!(v > -bound)) return -(1 << 26);   // also NaN, which the passes never let through
    if (v > bound) return 1 << 26;
    // nearbyint without the library call: adding 2^23 leaves no fraction to a
    // float, so the sum rounds as nearbyint would; from 2^23 on v is whole.
    constexpr float whole = 1 << 23;
    if (v >= whole || v <= -whole) return int32_t(v);
    return int32_t(v >= 0 ? (v + whole) - whole : (v - whole) + whole);
}
// RoundPixel(float(v)) found in double for the v near x: `whole` is x's
// nearest whole number (halves to even), and every v whose float lies
// nearer it than half a pixel has it for its pixel. The error adds half a
// float step (at most 2^-24 of x) to x's own distance from it, so from 2^22
// on it is never below half a pixel; not finite, it is no number.
[[gnu::always_inline]] inline double NearestWhole(double x) { return (x + 0x1.8p52) - 0x1.8p52; }
[[gnu::always_inline]] inline double FloatPixelError(double x, double whole) {
    return std::fabs(x - whole) + std::fabs(x) * 0x1p-23;
}
// A brush given a style is that style, not the pattern an earlier entity left.
inline void SetBrushStyle(TCanvas& c, TBrushStyle style) {
    c.Brush.Style = style;
    if (!c.Brush.Bitmap.Empty()) c.Brush.Bitmap = TBitmap();
}
// A pattern paints its bitmap whatever the style, which then chooses only
// the background of dash gaps: left by the entity before, it filled the
// gaps of a dashed outline with the fill colour. They stay transparent.
inline void SetPatternBrush(TCanvas& c, const TBitmap& pattern) {
    c.Brush.Bitmap = pattern;
    c.Brush.Style = bsClear;
}

inline int32_t OffsetX() { return BackOffsetX[CurrentDrawing]; }
inline int32_t OffsetY() { return BackOffsetY[CurrentDrawing]; }

KEEP_START_VALUE(EntScreen, WorkX1, WorkY1, WorkX2, WorkY2, ProjElevation1, ProjElevation2, ProjBaseY1,
                 ProjBaseY2, PolyPoints, CachePolyPoints, PolyCursor, ChainOpen, PolyBoxStarted, PolyBox, CurvePoints,
                 SelectionFillDrawn, ViewWorldRight, ViewWorldBottom, BackOffsetX, BackOffsetY, NoPaperFrame,
                 BackDrawnForTool, EntitiesHiddenByFlyout,
                 Ikkatubyouga, LabelsInitialised, ZBoxNonZero, InputPlaneHeight, TextFontName, TextLogFont,
                 HideAuxLines, GreyOtherLayers, HideTexts, PointGrid, ShowEndpoints, ShowMidpoints,
                 UndoDlgOpen, SakujoDlgOpen, IdoDlgOpen, FukushaDlgOpen, ScreenCursorHook,
                 ScreenCursorNumber);
