// Commands that a press finishes, mostly with the right button, once their
// picks are made. The press frame tests which one applies and runs it; each
// works on the window's drawing.
#pragma once
#include <QtCore/qnamespace.h>

class DrawingWindowBase;

// Commands that work on the picked entities at once.
void ComposeFaces3D(DrawingWindowBase& window);
void ExplodePolygon(DrawingWindowBase& window);
void GroupSelection(DrawingWindowBase& window);
void UngroupSelection(DrawingWindowBase& window);
void CleanUpLines(DrawingWindowBase& window);
void HeightLabelsTo3D(DrawingWindowBase& window);
