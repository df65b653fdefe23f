// The move, copy and rotate drags: what their previews draw, so that the
// release takes away the very figures the last pointer move left, and the
// pieces their carry-outs share (tools/edit/move.cpp, copy.cpp, rotate.cpp,
// commit.cpp).
#pragma once
#include <cstdint>
#include "tools/edit/edit_drags.h"
#include "platform/canvas.h"

class DrawingWindowBase;

// The move and copy preview of one pointer move from the ends the anchor
// step left: the old figures ErasePasses times, the new ones once.
void DrawMoveDrag(TCanvas& canvas, int X, int Y);
// The figures the last move drew once more, when a move drew them since the
// base point and no repaint took them away.
void EraseMoveDrag(TCanvas& canvas);
// The figures of the last move drawn again after a continuous copy, for the
// next move to take away.
void RedrawMoveDrag(TCanvas& canvas);

// The rotate preview likewise, and the caption it leaves.
void DrawRotateDrag(TCanvas& canvas, int X, int Y);
void EraseRotateDrag(TCanvas& canvas);

// A plan point of a 3D view on the paint box (the projection at height 0,
// no group scale), as the drags' boxes and sectors take it.
TPoint PlanPointPixel(long double x, long double y);

// Whether a drag's figures are on the screen: a move drew them since the
// base point was taken and no repaint took them away.
bool DragFiguresShown();
void SetDragFiguresShown(bool shown);
// After an erase of the picture beneath: a paint box that will take it anew
// loses the drag's figures with it, so they need no drawing away. Whether
// the box owes that refill.
class TPaintBox;
bool EraseDragUnlessRefilled(TPaintBox& box, void (*erase)(TCanvas&));

// The pick look of the picked records of drawing d goes from the screen at
// the next repair: each record's box, a face's with the box of all its edges.
void RecordPickedDamage(DrawingWindowBase& window, uint8_t d);

// The right release that commits a selection of move, copy, rotate, figure
// registration and the transfer to another drawing: undo copies, base point,
// the selection's box (commit.cpp).
ReleaseFlow CommitEditSelection(DrawingWindowBase& window, const ToolEvent& event);
// The left release of the rotate commands (rotate.cpp).
ReleaseFlow RotateCarryOut(DrawingWindowBase& window, const ToolEvent& event);
// The parallel copy at its destination (copy.cpp).
struct MoveTarget;
ReleaseFlow CopyCarryOut(DrawingWindowBase& window, const ToolEvent& event, const MoveTarget& target, long double zBox);

// The move's change of the drawing alone: every live selected entity and
// picked picture of slot d to its place under a new generation. True when
// the drawing holds OLE frames.
bool MoveSelectedRecords(uint8_t slot, const MoveTarget& target, long double zBox);

// A new entity's fields from a held record: the copies of the copy and
// rotate-copy commands start from it (copy.cpp).
struct TDrawEntity;
struct TFigureEntity;
TDrawEntity EntityFromHeld(const TFigureEntity& record);

// What the move and the copy end with: the base point's mark painted over,
// and the picked pictures drawn again unpicked with the rest (ImageDraw2).
void ClearBaseMark(TCanvas& canvas);
void FinishPickedPictures(DrawingWindowBase& window, uint8_t slot);
