// Dispatch of the kinds that have blocks of their own. A kind without its
// block yet passes the frame and draws nothing, like kinds 0, 3 and 7.
#include "render/kind_blocks.h"
#include "render/circles.h"
#include "render/ellipses.h"
#include "render/points.h"
#include "render/dimensions.h"
#include "render/texts.h"

void DrawOtherKind(const RenderSurface& s) {
    switch (CurEntity->Kind) {
    case ekCircle: case ekFilledCircle:
        DrawCircle(s);
        break;
    case ekArc: case ekSector:
        DrawArcOrSector(s);
        break;
    case ekPoint:
        DrawPoint(s);
        break;
    case ekEllipticalArc:
        DrawEllipticalArc(s);
        break;
    case ekEllipse: case ekFilledEllipse:
        DrawEllipse(s);
        break;
    case ekFilledArc: case ekFilledEllipticalArc:   // filled arcs: only as edges of closed figures
        break;
    case ekDimension: case ekTriangleAreaMark:
        DrawDimension(s);
        break;
    case ekText:
        DrawTextEntity(s);
        break;
    default:
        break;
    }
}
