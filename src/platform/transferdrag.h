// A drag of a selection from one drawing's paint box to another's, inside
// this program only: its data carry a private MIME type and this run's token,
// so a paint box refuses drops from other programs and other runs.
//
// With the window system the drag runs while the left button is held. A
// press that reaches the pointer handlers without it (a script, a test)
// starts a held drag instead, which the next release on any paint box ends.
#pragma once
#include <functional>

class TPaintBox;

inline constexpr const char* TransferMimeType = "application/x-qelvra-transfer";

struct TransferDragHandlers {
    // A drag is to leave this box; false: nothing is prepared for a transfer,
    // the box leaves drag mode and the press goes on as an ordinary one.
    std::function<bool()> start;
    std::function<void(int, int)> drop;    // a transfer lands on this box at a client pixel
    std::function<void()> end;             // the drag that left this box is over, dropped or not
};

// Makes the box a source and a target of transfer drags.
void InstallTransferDrag(TPaintBox* box, TransferDragHandlers handlers);

// The drag mode: automatic, a left press on the box starts a drag and the
// pointer handlers do not see that gesture.
void SetTransferDragAutomatic(TPaintBox* box, bool automatic);
bool TransferDragAutomatic(const TPaintBox* box);

// Whether a drag is under way.
bool TransferDragRunning();

// A left press handed to the pointer handlers: in automatic mode it starts a
// held drag. True when it took the press.
bool StartHeldTransferDrag(TPaintBox* box);
// A release while a held drag runs: the drop on this box, then the end at
// the source. True when it took the release.
bool FinishHeldTransferDrag(TPaintBox* box, int x, int y);
