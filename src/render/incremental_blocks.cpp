// The incremental draw's picture passes and the kind blocks with rules of
// their own (fills, markers, circles and arcs, texts, points, dimensions,
// ellipses). Not built yet: the marked entities of these kinds draw nothing
// and still end drawn.
#include "render/incremental.h"

void IncrementalBitmapPass(const IncrementalSurface&) {}
void IncrementalMetafilePass(const IncrementalSurface&) {}
void IncrementalFigureFill(const IncrementalSurface&) {}
void IncrementalSnapMarks(const IncrementalSurface&) {}
void IncrementalCircle(const IncrementalSurface&) {}
void IncrementalOleFrame(const IncrementalSurface&) {}
void IncrementalArcOrSector(const IncrementalSurface&) {}
void IncrementalCurve3D(const IncrementalSurface&) {}
void IncrementalText(const IncrementalSurface&) {}
void IncrementalPoint(const IncrementalSurface&) {}
void IncrementalDimension(const IncrementalSurface&) {}
void IncrementalEllipticalArc(const IncrementalSurface&) {}
void IncrementalEllipse(const IncrementalSurface&) {}
