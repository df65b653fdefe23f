// Commands that a press finishes once their picks are made and the selection
// is finished; the press frame runs them on the window's drawing.
#pragma once
#include <QtCore/qnamespace.h>

class DrawingWindowBase;

// Picks made and the selection finished.
void StartTriangleTable(DrawingWindowBase& window);                          // the triangle-area table follows the pointer
void CancelCutOutDrawing(DrawingWindowBase& window);                         // a cut-out goes back to its selection
void FinishEditSelection(DrawingWindowBase& window);                         // a selecting command goes on to its base point
