#include "input/rightpress.h"

// Not built yet: the press only tests when they apply.
void StartTriangleTable(TMDIChild&) {}
void FinishDrawOrder(TMDIChild&, Qt::MouseButton) {}
void CancelCutOutDrawing(TMDIChild&) {}
void FinishEditSelection(TMDIChild&) {}
