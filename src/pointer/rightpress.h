// Commands that a press finishes, mostly with the right button, once their
// picks are made. The press frame tests which one applies and runs it; each
// works on the window's drawing.
#pragma once
#include <QtCore/qnamespace.h>

class DrawingWindowBase;

// Picks made and the selection finished.
void StartTriangleTable(DrawingWindowBase& window);                          // the triangle-area table follows the pointer
void FinishDrawOrder(DrawingWindowBase& window, Qt::MouseButton button);     // right: to the front, left: to the back
void CancelCutOutDrawing(DrawingWindowBase& window);                         // a cut-out goes back to its selection
void FinishEditSelection(DrawingWindowBase& window);                         // a selecting command goes on to its base point
// Commands that work on the picked entities at once.
void ComposeFaces3D(DrawingWindowBase& window);
void ExplodePolygon(DrawingWindowBase& window);
void GroupSelection(DrawingWindowBase& window);
void UngroupSelection(DrawingWindowBase& window);
void CleanUpLines(DrawingWindowBase& window);
void HeightLabelsTo3D(DrawingWindowBase& window);
