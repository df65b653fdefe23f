// The blocks of the pointer release (TMDIChild::Image1MouseUp in
// input/release.cpp runs them in its fixed order). Each block is a function
// of its own so that tests and later commands reach it alone.
#pragma once
#include <cstdint>
#include "input/tooltable.h"

class TMDIChild;

// Whether the release goes on after a block or ends there.
enum class ReleaseFlow : uint8_t { Continue, End };

// What the pick of an edit command found, for the blocks after it.
struct PickOutcome {
    bool clickPick = false;      // a click pick (else the release ends a window)
    uint16_t counter = 0;        // improving hits of this click; 0: nothing hit
    float dx = 0, dy = 0;        // release minus base point, turned by the pick's angle
    float footX = 0, footY = 0;  // foot on a picked 2D line, in its group's units
    int32_t selectionCount = 0;  // +1 per entity this click selected, -1 per one it deselected
};

// The pick of the edit commands: the hit test and the reactions to a click
// pick (input/release_pick.cpp). Fills `pick`; End when a reaction ended
// the release.
ReleaseFlow RunEditPick(TMDIChild& window, const ToolEvent& event, PickOutcome& pick);

// After the pick: the whole-shape rule and the next phase of a click pick,
// or the selection by window (input/release_select.cpp).
ReleaseFlow RunEditSelection(TMDIChild& window, const ToolEvent& event, const PickOutcome& pick);
