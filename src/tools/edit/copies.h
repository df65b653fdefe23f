// What the edit commands that change a selection share about copies: the
// undo copy they keep before they change anything (one undo rebuilds the
// selection from it), and the picture a filled copy gets of its own.
#pragma once
#include <cstdint>
#include <vector>

struct TDrawEntity;
class DrawingWindowBase;

// Which marks the undo copy leaves on the drawing.
enum class UndoCopyMarks : uint8_t {
    AsTheyAre,         // the copies carry no work mark; the drawing is not touched
    ClearUnselected,   // unselected entities lose an earlier copy's mark (SavedColour 0),
                       // selected points turn grey in the copy and in the drawing
};
// Empties CopyBuffer and fills it with a copy of every live selected entity
// of drawing d, generation and shape included. The number of copies; the
// copied records themselves go into `kept` when one is given.
int32_t KeepSelectionForUndo(uint8_t d, UndoCopyMarks marks, std::vector<TDrawEntity*>* kept = nullptr);

// Empties the held picture list (the hidden slot's pictures) and copies every
// live picked picture of drawing d into it, picked and not waiting to be drawn.
void KeepPickedPicturesForUndo(uint8_t d);

// A filled copy (kinds 31 to 35 with an edge number above 0, filled with a
// bitmap or a metafile) gets a picture of its own: a new picture number in
// `copy`'s FillColour and a duplicate, of generation `step`, of every live
// fill picture the old number named.
void GiveCopyItsOwnFillPicture(uint8_t d, TDrawEntity& copy, int32_t step);

// At a copy's carry-out, after the erase of the picked records: the inside
// pieces a cut-out window made go, and what it kept on the screen is drawn
// again at the next draw. A piece a later click or window let go of shows in
// its own colour, which that erase leaves: its look goes with its box, and
// the draw repairs what lay under it.
void RetireCutOutPieces(DrawingWindowBase& w, uint8_t d);
// One such piece, of a live record: picked, the erase of the picked records
// took it off the screen; let go of, its box is drawn again.
void RetireCutOutPiece(DrawingWindowBase& w, uint8_t d, TDrawEntity& e);
