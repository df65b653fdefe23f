// The hand-over to the placement of a held figure (tool mode 56): every
// dialog or reader that fills PlaceBuffer then holds it through here, so each
// placement starts in the held state, whatever an earlier one left.
#pragma once
#include <cstdint>
#include <optional>

class TCanvas;

struct FigureHandOver {
    float baseX = 0, baseY = 0;           // the figure point that lands on the click
    float scaleX = 1, scaleY = 1;
    uint8_t fromJwk = 0;
    // 9 or more: the figure keeps its own look and goes to the figure layer;
    // none keeps what the last placement left.
    std::optional<int32_t> toolStepCounter;
    bool libraryFigure = false;           // keeps the reference-point count the library's preview found
    // The numeric dialogs' figure size: the Shift key steps the base point
    // round it. The other hand-overs have no such box.
    bool numericBox = false;
    float boxWidth = 0, boxHeight = 0;
    // A table from the table window: its green mark hands its first click
    // over to the scale-figure command.
    bool table = false;
    bool fromFittings = false;   // held from a folder of converted fittings
};

void HoldFigure(const FigureHandOver& h);

// Draws the held figure's preview in not-XOR at a pointer pixel with the
// placement's present values; drawn twice it is gone.
void DrawHeldFigure(TCanvas& canvas, int x, int y);

// The figure previews' pens and curves: the pen style of a record's line
// type; an arc about a pixel centre (none where its ends meet on one pixel);
// an elliptical arc as 360 points by whole degrees, the last repeated.
void SetFigurePenStyle(TCanvas& canvas, int32_t lineType);
void DrawFigureArc(TCanvas& canvas, double cx, double cy, double radius, double from, double to);
void DrawFigureEllipticalArc(TCanvas& canvas, double cx, double cy, double radius, double ratio, double turn,
                             double from, double to);
