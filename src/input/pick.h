// The parts of an edit command's click pick (pointer/release_pick.cpp runs
// them): the walk that finds the entities under the pointer, and the
// reaction of the command to each entity it found.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "state/editstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "store/entities.h"

// What the walk found. An entity is picked when its DrawState equals the
// counter once the walk is done.
struct PickHits {
    uint16_t counter = 0;
    float footX = 0, footY = 0;
    // Every entity the walk marked, in list order, each once: the picked ones
    // are among them, so nothing needs a second walk to find them.
    std::vector<TDrawEntity*> marked;
    // The entities a pick of nothing changes: a tag to clear, or a work mark
    // unless the command keeps its marks.
    std::vector<TDrawEntity*> touchedOnMiss;
    bool keepMarks = false;
};

// Clears the marks of the last click and walks the current drawing for the
// entities within reach of pointer (X, Y); `hits` is refilled.
void FindPickedEntities(int X, int Y, PickHits& hits);

// The walk asks these of every record, so they are inline, and a text is
// compared by its length first.
inline bool HasTag(const std::string& text, std::string_view tag) { return std::string_view(text) == tag; }

// Whether a picked entity takes part in the reactions at all: live, not a
// work-plane marker, and of a line type the command may take.
inline bool PickEligible(const TDrawEntity& e, uint8_t slot) {
    const bool lineTypeTaken = !IsAuxiliaryLine(e) || (EditCommand == ecTrim && !TrimEdgePicked) ||
                               EditCommand == ecOffsetLines || EditCommand == ecCentreLine;
    return lineTypeTaken && EntityLive(e.Step, slot) && !HasTag(e.Text, "heimen");
}

// The reaction of the command to one picked entity; End when it ended the
// release. Lines, dimensions and filled lines in 2D go to ReactToPickedLine.
ReleaseFlow ReactToPick(DrawingWindowBase& window, const ToolEvent& event, TDrawEntity& e, PickOutcome& pick);
ReleaseFlow ReactToPickedLine(DrawingWindowBase& window, const ToolEvent& event, TDrawEntity& e, PickOutcome& pick);
// The base coordinate angle a line gives the pick-and-act command, in
// degrees: 0 for a line along an axis, else its direction folded into
// -90 .. 90 so that a line and its perpendicular give the same axes.
long double BaseAngleOfLine(const TDrawEntity& e);

// What the reactions share.
// The release point in drawing units of a layer group.
struct GroupPoint {
    long double x, y;
};
GroupPoint PickPointIn(uint8_t group, const ToolEvent& event);
// The angle in degrees of (px, py) seen from (cx, cy), counter-clockwise on
// the screen; straight above the centre 90, straight below (or at it) -90.
long double AngleSeenFrom(long double cx, long double cy, long double px, long double py);
// The acknowledging beep, unless the program is set silent.
void PickBeep();
// Into the selection and out of it, with the beep and the count of the click;
// an edge of a closed figure taken out does not count down.
void SelectPicked(TDrawEntity& e, PickOutcome& pick);
void DeselectPicked(TDrawEntity& e, PickOutcome& pick, bool countsDown = true);
// The command's step ends; `keepSelection` leaves the selection it made as it is.
void EndEditCommand(const ToolEvent& event, bool keepSelection = false);
// The shapes the last pick took in or out are forgotten: at the end of a
// command and at a tool switch, so no later click takes a shape it never hit.
void ForgetPickedShapes();
// The pickers take the entity's pen or layer and give the pointer back to the
// tool used before; they end the release.
ReleaseFlow PenPicker(const TDrawEntity& e, const ToolEvent& event, bool keepSelection = false);
ReleaseFlow LayerPicker(DrawingWindowBase& window, const TDrawEntity& e, const ToolEvent& event, bool showLayer,
                        bool keepSelection = false);
// The current pen takes `colour` and the entity's width and line style.
void TakePenOf(uint32_t colour, const TDrawEntity& e);
