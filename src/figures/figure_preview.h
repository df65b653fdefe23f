// The figure library's preview: the figure in its box, each record drawn by
// its kind with its own pen, brush and font, 10 paper millimetres of margin
// round the figure's low corner. A figure length l shows as l / scale * zoom
// pixels; y grows downward as in the drawing.
#pragma once
#include <cstdint>
#include <string>

class TCanvas;
class TDList;
struct TFigureEntity;

struct PreviewView {
    float zoom = 1, originX = 0, originY = 0;
    float scale = 100;   // the figure's scale denominator
};

// The view that fits the extents into a box of width x height along the
// tighter direction.
PreviewView FitPreview(int width, int height, float xLow, float yLow, float xHigh, float yHigh, float scale);

struct PreviewMarks {
    uint8_t refMode = 0;            // 2 with a green mark, else 1 with a blue one, else 0
    bool refPoint2Shown = false;    // a blue mark was drawn
};

// Paints the buffer's figure over the whole box. Arcs' angles are brought
// into 0..360 in the records, as the figure is then saved or placed.
PreviewMarks PaintFigurePreview(TCanvas& canvas, int width, int height, TDList* buffer, const PreviewView& view);

// A figure text with its insertion point at pixel (px, py), k pixels per
// figure unit: its own face, size, slant and weight, lower-left corner on the
// point. A text under `smallest` pixels high is left out (-1); else the weight.
int32_t DrawFigureText(TCanvas& canvas, const TFigureEntity& e, double px, double py, double k, int smallest);

// A dimension's value as the preview writes it: "999", "1,000", "1234,567".
std::string PreviewDimensionText(long v);
