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
    case 2: case 32:            // circles, filled circles
        DrawCircle(s);
        break;
    case 5: case 9:             // arcs, sectors
        DrawArcOrSector(s);
        break;
    case 6:                     // points
        DrawPoint(s);
        break;
    case 13:                    // elliptical arcs
        DrawEllipticalArc(s);
        break;
    case 14: case 34:           // ellipses, filled ellipses
        DrawEllipse(s);
        break;
    case 35: case 33:           // filled arcs: only as edges of closed figures
        break;
    case 8: case 10:            // dimensions, area-table marks
        DrawDimension(s);
        break;
    case 4:                     // texts
        DrawTextEntity(s);
        break;
    default:
        break;
    }
}
