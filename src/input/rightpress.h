// Commands that a press finishes, mostly with the right button, once their
// picks are made. The press frame tests which one applies and runs it; each
// works on the window's drawing (tools/edit), and each run that changes the
// drawing is one in-place edit that one undo takes back whole.
#pragma once
#include <QtCore/qnamespace.h>

class DrawingWindowBase;

// The picked figures to the front (right button) or to the back (left).
void FinishDrawOrder(DrawingWindowBase& window, Qt::MouseButton button);
// Commands that work on the picked entities at once.
void ComposeFaces3D(DrawingWindowBase& window);
void ExplodePolygon(DrawingWindowBase& window);
void GroupSelection(DrawingWindowBase& window);
void UngroupSelection(DrawingWindowBase& window);
void CleanUpLines(DrawingWindowBase& window);
void HeightLabelsTo3D(DrawingWindowBase& window);
