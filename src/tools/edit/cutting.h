// The in-place cut that the partial delete, the cut line (click and fence)
// and the cut-out window share: every cut entity keeps its whole state
// before it changes and every new piece belongs to the edit's generation, so
// one undo gives each cut entity back whole, pending or after the command.
#pragma once
#include <cstdint>
#include <vector>
#include "store/entities.h"
#include "store/inplace_edits.h"

// The command of the cut-out window's edit: undo takes the pass back while
// its selection is pending, whatever command made it.
inline constexpr int32_t CutOutWindowEdit = -2;

struct Cutting {
    explicit Cutting(int32_t command) : command(command) {}
    int32_t command = 0;             // the edit command that owns the edit
    TInPlaceEdit* edit = nullptr;    // begun at the first change
    int32_t shape = 0;               // the shape number of new pieces
    std::vector<TDrawEntity*> drawn;

    // The edit's generation, begun when this is the first change.
    int32_t begin();
    // e is about to change: its state kept; the generation it goes into.
    int32_t change(TDrawEntity& e);
    // e changed: in its own colour, in the new generation.
    static void changed(TDrawEntity& e, int32_t step);
    // A new piece like e (after its change) over the given coordinates, with
    // e's work mark; nullptr when the list refused it.
    TDrawEntity* piece(const TDrawEntity& e, float x1, float y1, float x2, float y2, float z1, float z2);
};
