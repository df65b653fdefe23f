// The scaling drag's preview (tools/edit/scale.cpp): what one pointer move
// draws, so that the release takes away the very outlines the last move left.
#pragma once

class TCanvas;
class DrawingWindowBase;

// The held entities and pictures scaled by the factors of the last pointer
// position ErasePasses times, then by those of (X, Y) once. EMathError for a
// held table of no extent.
void DrawScaleDrag(const DrawingWindowBase& window, TCanvas& canvas, int X, int Y);
// The outlines the last move drew, once more: they go. The release erases
// with it before it scales.
void EraseScaleDrag(const DrawingWindowBase& window, TCanvas& canvas);
