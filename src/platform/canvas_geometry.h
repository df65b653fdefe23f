// The canvas's own rules for colours, pens, shape boxes, arcs and hatches,
// for players that draw recorded calls onto another QPainter device.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include "platform/canvas.h"

QColor CanvasColour(TColor c);
// The pen as the canvas paints it: thin pens cosmetic with their dashes, wide ones solid and round.
QPen CanvasPen(const TPen& pen);
// The box a Rectangle or Ellipse call fills: its right and bottom edge left out.
QRectF CanvasShapeBox(int l, int t, int r, int b);
// An Arc, Pie or Chord of the box between its two radial points, counter-clockwise.
QPainterPath CanvasArcPath(TMetaOp op, const QRectF& box, int x1, int y1, int x2, int y2);
// One tile of a hatch brush.
QImage CanvasHatch(TBrushStyle style, TColor colour, bool opaque, TColor back);
