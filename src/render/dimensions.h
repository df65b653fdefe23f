// Dimensions (kind 8) and the dotted marks of the triangle-area table
// (kind 10): line, value and end marks.
#pragma once
#include <array>
#include <string>
#include "render/renderstate.h"
#include "store/entities.h"

// A measured whole number as shown: its digits, with one comma before the
// last three once it reaches 1000 (1,234 and 1234,567).
std::string DimensionValueText(long double n);

// Whole degrees, counter-clockwise, from the stored points; two equal points
// count as horizontal.
int DimensionAngle(const TDrawEntity& e);
// The value shown at that angle: the height at 90, the width at 0, else the length.
std::string DimensionValueFor(const TDrawEntity& e, int angle);
// Where a value of text height h and width w is output (x, y) and the anchor
// stored for it, from the screen points p of the dimension.
struct DimensionValueSpot {
    long double x, y, anchorX, anchorY;
};
DimensionValueSpot PlaceDimensionValue(const std::array<float, 4>& p, int angle, long double h, long double w);
// A copy of a dimension whose value was never drawn (anchor 0, 0) gets the
// angle and anchor a redraw would give it, the value half a height a character wide.
void PlaceUndrawnDimensionValue(TDrawEntity& e);
// The value's font: height h pixels rounded, weight 0, along the angle.
TLogFont DimensionValueFont(int angle, long double h);
// The value and its anchor written back into the dimension (Text, Z1, Z2).
void StoreDimensionValue(TDrawEntity& e, const DimensionValueSpot& spot, const std::string& value);
// The end marks by sunpoya at the ends in EntScreen (margins added): dots of
// the given radius, or arrows scaled by z. False when none was drawn.
bool DrawDimensionEndMarks(TCanvas& c, int angle, long double z, long double dotRadius);

// A downward vertical one turned upward (ends exchanged, Pattern 90), as
// every draw shows it; the tools store it so, for a record that changes when
// drawn differs from what undo keeps of it.
void TurnDimensionUpward(TDrawEntity& e);
// The line of CurEntity from EntScreen, clipped to the drawing area, in its
// pen (dotted for a triangle-area mark); false when it lies outside. The full
// and the incremental draw both use it, so the dots fall alike.
bool DrawDimensionLine(const RenderSurface& s, const TDrawEntity& e);

// Draws CurEntity and writes back its angle (Pattern), value (Text) and the
// value's anchor (Z1, Z2); a downward vertical one gets its points exchanged.
void DrawDimension(const RenderSurface& s);
