// Curves as pixel polylines: a painter path flattened point for point as Qt
// flattens it for painting, without the polygons Qt would build on the way.
#pragma once
#include <vector>
#include <QPainterPath>
#include <QPoint>

// The subpaths of `path` as polylines of pixels. The path is flattened at
// `scale` times its size, then every point is divided back and rounded; a
// point equal to the one before it is left out. A subpath that flattens to a
// single point is left out, as Qt leaves it out. `lines` is overwritten and
// keeps its buffers for the next call.
void FlattenToPixels(const QPainterPath& path, double scale, std::vector<std::vector<QPoint>>& lines);

// The points of QPainterPath::addEllipse(box), worked out as it does, to the
// bit: the start, then three for each of the four curves. False where it adds
// none (a box of no width and no height).
bool EllipsePathPoints(const QRectF& box, QPointF (&points)[13]);

// The points of the path QPainterPath::arcMoveTo(box, start) and then
// arcTo(box, start, sweep) make, worked out as they do, to the bit: the
// start, then three for each curve. Their count: none where they add none
// (a box of no width and no height), one where the arc has no curve.
int ArcPathPoints(const QRectF& box, double start, double sweep, QPointF (&points)[16]);

// The same for the path of those calls, without making it.
void FlattenArcToPixels(const QRectF& box, double start, double sweep, double scale,
                        std::vector<std::vector<QPoint>>& lines);

// The same for the path QPainterPath::addEllipse(box) would make, without
// making it. Ellipses of one size share one flattening, moved to their box,
// where the move cannot change a point.
void FlattenEllipseToPixels(const QRectF& box, double scale, std::vector<std::vector<QPoint>>& lines);
