// A held figure's record placed into the drawing: its base point onto the
// placement point, magnified by the X and Y factors, moved by the offset
// boxes, turned by the placement angle; angles, radii and ratios follow kind
// by kind, and a Jw_cad figure comes out of its own units. The placement, its
// preview and the right click's erase all place through here: the preview
// takes the same geometry in pixels about the pointer.
#pragma once
#include <string>
#include "store/entities.h"

class DrawingWindowBase;

// The values a placement takes at one moment.
struct FigurePlacing {
    double fx = 1, fy = 1;          // FigureScaleX, FigureScaleY
    double rho = 0;                 // FigureRotation, radians (clockwise on the screen)
    double offsetX = 0, offsetY = 0;
    double baseX = 0, baseY = 0;
    bool jwk = false;
    double jwkScale = 1, scale = 100;   // FigureScale and ScaleDenominator for a Jw_cad figure
    double cosRho = 1, sinRho = 0;      // of rho, taken once
    // From the program-wide values.
    static FigurePlacing Now();
};

// A record's geometry relative to the placement point, in world units.
struct PlacedGeometry {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0;
    bool secondIsPoint = true;   // x2, y2 is a point (else a radius and a ratio)
    bool setsY2 = true;          // a sector of an own figure leaves Y2 as the template held it
    bool setsPattern = true;     // an edge's turn goes into its text instead
    int32_t pattern = 0;
    bool setsText = false;       // the edge's new turn, else the record keeps its text
    std::string text;
};

// Records a placement never makes: reference marks, hidden and deleted ones.
bool PlacedRecord(const TFigureEntity& e);
PlacedGeometry PlaceGeometry(const TFigureEntity& e, const FigurePlacing& p);

// The record converted into EntityTemplate at the world point (px, py): the
// geometry above plus the attributes (group, layer, colour, line type, width
// by ToolStepCounter and the figure layer). Step and ShapeNo are the record's.
void TransformHeldEntity(const TFigureEntity& e, double px, double py, const FigurePlacing& p);

