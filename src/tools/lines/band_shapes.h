// A rubber band kept as the figures that went onto the canvas, each with its
// pen, so that the erase draws the very same: a change of the attributes or
// of the view since the move that drew it does not touch what is taken away.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include "input/preview.h"
#include "platform/canvas.h"
#include "tools/lines/tangents.h"

// The most corners a band's polygon has: a regular polygon's.
inline constexpr size_t BandPolygonCorners = 36;

struct BandFigure {
    // Arc and Pie: the box's corners, then the two ray points. Polygon: the
    // first `corners` points.
    enum Form : uint8_t { Rectangle, Ellipse, Polygon, Line, Arc, Pie };
    Form form = Line;
    uint8_t corners = 4;
    TColor colour = 0;
    TPenStyle style = psSolid;
    int32_t width = 1;
    std::array<TPoint, BandPolygonCorners> points{};
    friend bool operator==(const BandFigure&, const BandFigure&) = default;
};
struct BandShapes {
    uint8_t count = 0;
    std::array<BandFigure, 6> figures{};
    friend bool operator==(const BandShapes&, const BandShapes&) = default;
};

// Rounded to the pixels the canvas gets.
TPoint BandPixel(ScreenPoint p);

// Collects a band's figures with the pen set last.
class BandBuilder {
public:
    explicit BandBuilder(TCanvas& c) : c_(c) {}
    void pen(PreviewPen kind) { SetPreviewPen(c_, kind); }
    void rectangle(ScreenPoint a, ScreenPoint b) { add(BandFigure::Rectangle, {BandPixel(a), BandPixel(b)}); }
    // The ellipse in the box of corners a and b.
    void ellipse(ScreenPoint a, ScreenPoint b) { add(BandFigure::Ellipse, {BandPixel(a), BandPixel(b)}); }
    void polygon(const std::array<ScreenPoint, 4>& q) { polygon(std::span<const ScreenPoint>(q)); }
    // A closed polygon of up to BandPolygonCorners corners (more are left out).
    void polygon(std::span<const ScreenPoint> q);
    void line(ScreenPoint a, ScreenPoint b) { add(BandFigure::Line, {BandPixel(a), BandPixel(b)}); }
    // The arc (or the pie) of the ellipse in the box of corners a and b,
    // anticlockwise on the screen from the ray through `from` to the one through `to`.
    void arc(ScreenPoint a, ScreenPoint b, ScreenPoint from, ScreenPoint to, bool pie = false) {
        add(pie ? BandFigure::Pie : BandFigure::Arc, {BandPixel(a), BandPixel(b), BandPixel(from), BandPixel(to)});
    }
    const BandShapes& shapes() const { return shapes_; }

private:
    void add(BandFigure::Form form, std::array<TPoint, 4> points);
    BandFigure* next();
    TCanvas& c_;
    BandShapes shapes_;
};

// Draws the figures with their pens in not-xor: once takes a drawn band away.
void DrawBandShapes(TCanvas& canvas, const BandShapes& shapes);
