// The blocks of the pointer release (DrawingWindowBase::Image1MouseUp in
// pointer/release.cpp runs them in its fixed order). Each block is a function
// of its own so that tests and later commands reach it alone.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include "state/tooltable.h"

class DrawingWindowBase;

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
// pick (pointer/release_pick.cpp). Fills `pick`; End when a reaction ended
// the release.
ReleaseFlow RunEditPick(DrawingWindowBase& window, const ToolEvent& event, PickOutcome& pick);

// After the pick: the whole-shape rule and the next phase of a click pick,
// or the selection by window (pointer/release_select.cpp).
ReleaseFlow RunEditSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);

// ---- The frame's own blocks --------------------------------------------

// A value about to be stored as float; EMathError where it has no finite
// value, so that the release's guard abandons the step. Inline: the edit
// commands store every point of a selection through it.
[[noreturn]] void ThrowNoFiniteValue();
inline float CheckedFloat(long double v) {
    const float f = float(v);
    if (!std::isfinite(f)) [[unlikely]] ThrowNoFiniteValue();
    return f;
}
// The drawing coordinates of a paint-box pixel in the units of a group of
// scale s: p·(u/s)/z + O/s (pointer/release.cpp).
float PixelToDrawingX(long double p, long double s);
float PixelToDrawingY(long double p, long double s);

// The both-button gestures and the pan (pointer/release_gestures.cpp); each
// ends the release when its gesture was running.
ReleaseFlow FinishZoomGesture(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow FinishPan(DrawingWindowBase& window, const ToolEvent& event);
// A right click cancels the pending step of a tool, or takes the parallel
// and perpendicular lines back to their base line (pointer/release.cpp).
ReleaseFlow RightClickCancel(DrawingWindowBase& window, const ToolEvent& event);

// Numbers typed into the coordinate band replace the click's point, and the
// offset boxes give the offsets (pointer/release_typed.cpp).
ReleaseFlow TakeTypedEntry(DrawingWindowBase& window);
// Its guards, and the envelope's (pointer/release_guards.cpp). Each runs its
// block and takes its failures: the typed point's (any failure: the boxes
// are emptied, "数値入力エラー", the release ends), the offsets' (a text that
// is no number: the offset boxes emptied, the offsets 0, the same warning,
// the release ends), the whole entry's (any other failure: the five boxes
// emptied, the release goes on) and the envelope passes' (the selection
// ends as after a pass, the marks of the pass are taken back, the release
// ends).
ReleaseFlow TypedPointConversionGuard(DrawingWindowBase& window, const std::function<void()>& typedPoint);
ReleaseFlow OffsetConversionGuard(DrawingWindowBase& window, const std::function<void()>& offsets);
ReleaseFlow TypedEntryFaultGuard(DrawingWindowBase& window, const std::function<ReleaseFlow()>& entry);
ReleaseFlow EnvelopeFaultGuard(DrawingWindowBase& window, const std::function<ReleaseFlow()>& passes);

// The blocks of the edit commands before the pick, at their places in the
// release: the pending paste and the end of a 3D viewpoint drag; the
// attribute commands' right click and the centre line's start
// (tools/edit/attributes.cpp); the partial delete; trim's new cutting edge;
// extending and shortening. The carry-outs of the edit commands with the stretch run
// in input/editdrag.cpp.
ReleaseFlow ReleasePendingPaste(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow ReleaseAttributeCommands(DrawingWindowBase& window, const ToolEvent& event);
// The centre line's start on its supporting line, after the attribute
// commands in the same block (tools/edit/centre_line_pick.cpp).
ReleaseFlow ReleaseCentreLineStart(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow ReleasePartDelete(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow ReleaseNewTrimEdge(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow ReleaseLengthen(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow ReleaseCarryOuts(DrawingWindowBase& window, const ToolEvent& event);
