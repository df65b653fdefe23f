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

// The same for the path of an ellipse that QPainterPath::addEllipse(box) made.
// Ellipses of one size share one flattening, moved to their box, where the
// move cannot change a point.
void FlattenEllipseToPixels(const QPainterPath& path, const QRectF& box, double scale,
                            std::vector<std::vector<QPoint>>& lines);
