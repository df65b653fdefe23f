// The sections of the pointer move (DrawingWindowBase::Image1MouseMove in
// pointer/move.cpp runs them in its fixed order). Each section is a function
// of its own so that tests and later tools reach it alone.
#pragma once
#include <cstdint>
#include "platform/canvas.h"
#include "platform/shiftstate.h"
#include "input/moveguards.h"

class DrawingWindowBase;


// View, slot and input boxes (movesync.cpp).
// True when it folded: the view is then another one, which the screen must show.
bool FoldGroupScale3D();
void RepaintForPenStyle(DrawingWindowBase& w);
void ReloadViewOnMove();
// The Z box's value: its text becomes the evaluated value, "0" on a
// conversion error; ZBoxNonZero in 3D. The move leaves a focused box alone.
void EvaluateZBox(DrawingWindowBase& w);
void EvaluateZBoxOnMove(DrawingWindowBase& w);

// Menus, palettes and panels (movesync.cpp).
void SyncPlaneInputChecks(DrawingWindowBase& w);
void HideLayerPanels(DrawingWindowBase& w);
void SyncWholeViewCheck(DrawingWindowBase& w);
void SyncMenus3D(DrawingWindowBase& w);
// Closes the first open fly-out of the list; false when none was open. The
// fill sample's next left click opens the pattern picker again.
bool CloseOneFlyout();
void SyncSnapStates(DrawingWindowBase& w);
void SyncColourSample();

// Crosshair (crosshair.cpp).
void SetGuidePen(TCanvas& c);
// The two guide lines (and the ruler ticks) through p in a window W x H.
void DrawGuideLines2D(TCanvas& c, TPoint p, int W, int H);
// The pointer leaves the window: true ends the move.
bool CrosshairEdgeExit(DrawingWindowBase& w, int X, int Y);
void CrosshairWarmUp();
void RepaintRecovery(DrawingWindowBase& w, int X, int Y);
void Crosshair2D(DrawingWindowBase& w, int X, int Y);
void Crosshair3D(DrawingWindowBase& w, int X, int Y);

// Cursors (hover.cpp).
int DrawingCursor();   // 3, or 4 on a grey background
void ShowCursorNumber(int number);
void ViewpointMoveCursor();
// The OLE frame's new outline while a handle is dragged; true ends the move.
bool OleSizingFrame(DrawingWindowBase& w, int X, int Y);
// The kind of snap point a click at (X, Y) would find: 0 none, 1 end point,
// 2 midpoint or centre, 3 on a figure, 4 an intersection, 10 an OLE handle.
int HoverHitKind(int X, int Y);
void HoverSnapCursor(int X, int Y);

// Read-outs (readouts.cpp).
void FillColourReadout(DrawingWindowBase& w, int X, int Y);
void InputPhaseCaptions(DrawingWindowBase& w);
// What the band's X and Y boxes stand for as a typed point is read: before
// the first point of a gesture no stale point is the base of a relative entry,
// and the band shows it.
void TypedPointCaptions(DrawingWindowBase& w);
// The captions of a tool just chosen, with the mark of what a value typed
// before its first point means; InputPhase stays as the tool set it.
void StartCaptions(DrawingWindowBase& w);
// The band's boxes and captions for InputPhase as it stands.
void ShowInputPhase(DrawingWindowBase& w);
void CoordinateReadout(DrawingWindowBase& w, int X, int Y);
// The read-out labels sized to their texts, none over the next.
void FitReadouts(DrawingWindowBase& w);


// Sections of later work, called at their places (movehooks.cpp until then).
bool ToolSwitchReset(DrawingWindowBase& w);   // true: it ran and the move ends
// A tool was chosen since the last move and no edit fly-out holds the reset back.
bool ToolSwitchResetDue();
// The picks and cut-out pieces of a command let go of: the entities take
// their own look back, a cut no command acted on is taken back.
void LetGoOfPendingSelection(DrawingWindowBase& w, uint8_t d);
void PerMoveResets();
void HideSelectionPanel(DrawingWindowBase& w);
void ShowToolName(DrawingWindowBase& w);
void DrawZoomBox(DrawingWindowBase& w, int X, int Y);
// Draws the zoom box of the last move again, which takes it off the screen.
void EraseZoomBox(DrawingWindowBase& w);
void PanDrag(DrawingWindowBase& w, int X, int Y);
void PasteBoxes(DrawingWindowBase& w, int X, int Y);
// Takes the pending paste's box of the last move off the screen.
void ErasePasteBox(DrawingWindowBase& w);
void ViewpointDrag(DrawingWindowBase& w, int X, int Y);
// The previews of an edit drag (editdrag.cpp).
void EditDragPreviews(DrawingWindowBase& w, TShiftState shift, int X, int Y);
void Preview3D(DrawingWindowBase& w, TShiftState shift, int X, int Y);
