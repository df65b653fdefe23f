// Commands that a press finishes, mostly with the right button, once their
// picks are made. The press frame tests which one applies and runs it; each
// works on the window's drawing.
#pragma once
#include <QtCore/qnamespace.h>

class TMDIChild;

// Picks made and the selection finished.
void StartTriangleTable(TMDIChild& window);                          // the triangle-area table follows the pointer
void FinishDrawOrder(TMDIChild& window, Qt::MouseButton button);     // right: to the front, left: to the back
void CancelCutOutDrawing(TMDIChild& window);                         // a cut-out goes back to its selection
void FinishEditSelection(TMDIChild& window);                         // a selecting command goes on to its base point
// Commands that work on the picked entities at once.
void ComposeFaces3D(TMDIChild& window);
void ExplodePolygon(TMDIChild& window);
void GroupSelection(TMDIChild& window);
void UngroupSelection(TMDIChild& window);
void CleanUpLines(TMDIChild& window);
void HeightLabelsTo3D(TMDIChild& window);
