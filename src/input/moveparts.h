// The sections of the pointer move (TMDIChild::Image1MouseMove in
// input/move.cpp runs them in its fixed order). Each section is a function
// of its own so that tests and later tools reach it alone.
#pragma once
#include <cstdint>
#include "platform/canvas.h"
#include "platform/shiftstate.h"

class TMDIChild;

// A section that ends the move at once, leaving out the common end (no
// LastPointer, no LoadedViewDrawing); the frame catches it.
struct MoveEndsEarly {};

// View, slot and input boxes (movesync.cpp).
void FoldGroupScale3D();
void RepaintForPenStyle(TMDIChild& w);
void ReloadViewOnMove();
// The Z box's value: its text becomes the evaluated value, "0" on a
// conversion error; ZBoxNonZero in 3D. The move leaves a focused box alone.
void EvaluateZBox(TMDIChild& w);
void EvaluateZBoxOnMove(TMDIChild& w);

// Menus, palettes and panels (movesync.cpp).
void SyncPlaneInputChecks(TMDIChild& w);
void HideLayerPanels(TMDIChild& w);
void SyncWholeViewCheck(TMDIChild& w);
void SyncMenus3D(TMDIChild& w);
// Closes the first open fly-out of the list; false when none was open.
bool CloseOneFlyout();
void SyncSnapStates(TMDIChild& w);
void SyncColourSample();

// Crosshair (crosshair.cpp).
void SetGuidePen(TCanvas& c);
// The two guide lines (and the ruler ticks) through p in a window W x H.
void DrawGuideLines2D(TCanvas& c, TPoint p, int W, int H);
// The pointer leaves the window: true ends the move.
bool CrosshairEdgeExit(TMDIChild& w, int X, int Y);
void CrosshairWarmUp();
void RepaintRecovery(TMDIChild& w, int X, int Y);
void Crosshair2D(TMDIChild& w, int X, int Y);
void Crosshair3D(TMDIChild& w, int X, int Y);

// Cursors (hover.cpp).
int DrawingCursor();   // 3, or 4 on a grey background
void ShowCursorNumber(int number);
void ViewpointMoveCursor();
// The OLE frame's new outline while a handle is dragged; true ends the move.
bool OleSizingFrame(TMDIChild& w, int X, int Y);
// The kind of snap point a click at (X, Y) would find: 0 none, 1 end point,
// 2 midpoint or centre, 3 on a figure, 4 an intersection, 10 an OLE handle.
int HoverHitKind(int X, int Y);
void HoverSnapCursor(int X, int Y);

// Read-outs (readouts.cpp).
void FillColourReadout(TMDIChild& w, int X, int Y);
void InputPhaseCaptions(TMDIChild& w);
void CoordinateReadout(TMDIChild& w, int X, int Y);
// The read-out labels sized to their texts, none over the next.
void FitReadouts(TMDIChild& w);

// Typed values the previews read, each with its own guard (moveguards.cpp).
// The offsets of a figure being placed; clears both boxes and ends the move
// early on a conversion error.
void ReadFigureOffsets(TMDIChild& w);
// The typed angle of a figure being placed, in degrees, 0..360 in 2D; an
// unreadable box is emptied and gives 0.
float ReadFigureAngle(TMDIChild& w);
float ReadFigureAngle3D(TMDIChild& w);
// The typed text angle into PlaceAngle; true when the preview restarts. An
// unreadable box is emptied, PlaceAngle 0, and the move ends early.
bool ReadTextAngle(TMDIChild& w);

// Sections of later work, called at their places (movehooks.cpp until then).
bool ToolSwitchReset(TMDIChild& w);   // true: it ran and the move ends
void PerMoveResets();
void HideSelectionPanel(TMDIChild& w);
void ShowToolName(TMDIChild& w);
void DrawZoomBox(TMDIChild& w, int X, int Y);
// Draws the zoom box of the last move again, which takes it off the screen.
void EraseZoomBox(TMDIChild& w);
void PanDrag(TMDIChild& w, int X, int Y);
void PasteBoxes(TMDIChild& w, int X, int Y);
// Takes the pending paste's box of the last move off the screen.
void ErasePasteBox(TMDIChild& w);
void ViewpointDrag(TMDIChild& w, int X, int Y);
void EditDragPreviews(TMDIChild& w, TShiftState shift, int X, int Y);
void Preview3D(TMDIChild& w, TShiftState shift, int X, int Y);
