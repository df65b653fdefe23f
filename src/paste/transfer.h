// The transfer of a selection from one drawing window to another by a drag
// (edit commands 8 move and 9 copy): the drag's own state, and where its
// last drop landed, which the drawing window's undo takes back.
#pragma once
#include <cstdint>
#include "platform/programstate.h"

class DrawingWindowBase;

inline uint8_t TransferSource = 0;      // slot the drag under way left
inline int32_t TransferCommand = 0;     // its command, 8 or 9
inline uint8_t TransferLanded = 0;      // the drag under way was dropped on a drawing
// The last drop: its drawing and generation. DropTransferDone alone names
// neither, so an undo elsewhere or after other steps must not take it back.
inline uint8_t DropSlot = 0;
inline int32_t DropStep = 0;
KEEP_START_VALUE(TransferSource, TransferCommand, TransferLanded, DropSlot, DropStep);

// Whether the undo of drawing d is the undo of the last drop.
bool UndoesLastDrop(uint8_t d);

// Makes the window's paint box a source and a target of transfers.
void InstallTransferHandlers(DrawingWindowBase& window);
