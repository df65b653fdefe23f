// The selection of the edit commands after a pick (pointer/release_select.cpp
// runs them): what a click pick does to whole shapes and to the command's
// next phase (select_phases.cpp), and the selection by window
// (select_window.cpp). The blocks of later commands are called at their
// places (tools/edit).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include "input/releaseparts.h"
#include "platform/canvas.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"


// A click pick: whole shapes, booking, macro lines, the next phase.
ReleaseFlow RunClickSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);
// The end of a selection drag: refusals, fence, the window modes.
ReleaseFlow RunWindowSelection(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);
// The command's next phase after a booked click pick.
ReleaseFlow RunNextPhase(DrawingWindowBase& window, const ToolEvent& event);
// Every selection release ends here: the release goes on to the carry-outs.
ReleaseFlow EndSelectionRelease(DrawingWindowBase& window, const ToolEvent& event);

// Selected as a member of a picked shape: the entity's generation is also
// kept in WorkMark (texts excepted). Its Step stays: a selection changes no
// generation that a later undo could see.
void SelectShapeMember(TDrawEntity& e);
// The commands whose pick always takes whole shapes. Their selected
// entities hold an earlier generation in WorkMark, never a first-pick mark,
// so the mark keeps none of them from being deselected.
bool WholeShapeCommand();
// A selected entity that a click leaves selected for its work mark: the
// first pick of a two-pick command.
inline bool WorkMarkKeepsSelected(const TDrawEntity& e) { return e.WorkMark != 0 && !WholeShapeCommand(); }
// On a shown layer of a shown group, neither of them display-only.
inline bool OnEditableLayer(const TDrawEntity& e, uint8_t slot) {
    const uint8_t g = e.Group & 15, l = e.Layer & 15;
    return GroupVisible[slot][g] == 1 && GroupReadOnly[slot][g] == 0 && LayerVisible[slot][g][l] == 1 &&
           LayerReadOnly[slot][g][l] == 0;
}

// A work list emptied: its records freed, a new list in its place.
void EmptyBuffer(TDList*& buffer);

// The corners of a selection window from the base point to the far corner,
// its sides along the base angle (degrees) of the drawing.
std::vector<TPoint> SelectionWindowCorners(float baseX, float baseY, TPoint far, float angle);
// The selection window as the pointer move draws it and the release takes
// it away (input/select_preview.cpp): from the base point (pixels) to the far
// corner, an upright rectangle, or in 2D with a base angle the rectangle
// turned by it. Drawn with the pen of SetGreyPreviewPen.
void DrawSelectionWindow(TCanvas& canvas, float baseX, float baseY, TPoint far);

// The window seen in one frame: window coordinates of a point are its
// offsets from the press point turned by the base angle; the window spans
// from 0 to (W, H), whatever their signs.
struct WindowFrame {
    double ox = 0, oy = 0, cosA = 1, sinA = 0;
    double pLo = 0, pHi = 0, qLo = 0, qHi = 0;   // the window's sides
    double W = 0, H = 0;
    void span(double w, double h) {
        W = w, H = h;
        pLo = std::min(0.0, w), pHi = std::max(0.0, w);
        qLo = std::min(0.0, h), qHi = std::max(0.0, h);
    }
    double p(double x, double y) const { return (x - ox) * cosA - (y - oy) * sinA; }
    double q(double x, double y) const { return (x - ox) * sinA + (y - oy) * cosA; }
    bool strictlyIn(double p, double q) const { return pLo < p && p < pHi && qLo < q && q < qHi; }
    bool closedIn(double p, double q) const { return pLo <= p && p <= pHi && qLo <= q && q <= qHi; }
};

// The sampled outline of an arc, elliptical arc or ellipse: inside takes it
// when every point lies in the window, borders included; outside when one
// lies beyond; range when one lies in it.
struct SampledOutline {
    double cx, cy, radius;   // every point lies within radius of the centre
    double a, ratio;         // radii of an ellipse
    double turnCos, turnSin; // its turn
    double start, step;      // parameter angles (degrees)
    int count;
    bool circular;           // an arc: a plain circle's points
    void point(int i, double& x, double& y) const {
        const double t = (start + i * step) * (M_PI / 180);
        if (circular) {
            x = cx + a * std::cos(t), y = cy - a * std::sin(t);
            return;
        }
        const double lx = a * std::cos(t), ly = a * ratio * std::sin(t);
        x = cx + turnCos * lx - turnSin * ly;
        y = cy - (turnSin * lx + turnCos * ly);
    }
    // Each point in order, turned on from the last rather than by sines of
    // its own; false at the first that `visit` refuses.
    template <class Visit> bool every(Visit visit) const {
        const double t0 = start * (M_PI / 180), dt = step * (M_PI / 180);
        double c = std::cos(t0), s = std::sin(t0);
        const double dc = std::cos(dt), ds = std::sin(dt);
        for (int i = 0; i < count; ++i) {
            double x, y;
            if (circular) {
                x = cx + a * c, y = cy - a * s;
            } else {
                const double lx = a * c, ly = a * ratio * s;
                x = cx + turnCos * lx - turnSin * ly;
                y = cy - (turnSin * lx + turnCos * ly);
            }
            if (!visit(x, y)) return false;
            const double next = c * dc - s * ds;
            s = s * dc + c * ds, c = next;
        }
        return true;
    }
};

// The window from the press to the release (pixels) in drawing units of a
// layer group, its sides along the base angle; the release point in those
// units into rx, ry.
WindowFrame WindowFrameOfGroup(TPoint press, TPoint release, uint8_t group, double& rx, double& ry);
// The same window as questions to the place index: a box per layer group
// around the turned window, a little wider for the rounding of the tests.
// False when one is not finite, and the caller looks at every record.
bool WindowPlaceBoxes(TPoint press, TPoint release, GroupBoxes& boxes);
// One box around all of them, for the pictures' list.
PlaceBox UnionOfBoxes(const GroupBoxes& boxes);
// The 36 sample points of an arc (kinds 5, 35), and those of an elliptical
// arc (36) or an ellipse (360).
SampledOutline ArcOutline(const TDrawEntity& e);
SampledOutline EllipseOutline(const TDrawEntity& e, bool arc);

// The dotted grey stroke of a fence, of trim's second stage and of the cut
// line, in not-xor: drawn once to show it and once more to take it away.
void DrawSelectionStroke(TCanvas& canvas, TPoint from, TPoint to);
// Where the stroke of the current command starts (pixels).
TPoint SelectionStrokeBase();

// The commands that always select or deselect whole shapes by window.
bool ShapeCommandForWindows(int32_t command);

// The prompt of a selecting command once something was selected by window,
// empty when it writes none (rows tested in order, the last match stays).
// `inside`: the window was a 範内 window; `count`: what it selected.
std::string WindowSelectionPrompt(bool inside, int32_t count);

// The macro memo's statements of one shape (they begin "<shape>:") are
// coloured red, and the memo takes the focus.
void MarkMacroLinesOfShape(DrawingWindowBase& window, int32_t shapeNo);

// Blocks of later commands, called where the selection hands over to them.
// The pass of trim, corner join, chamfers and text join after a click pick.
ReleaseFlow RunTrimJoinPass(DrawingWindowBase& window, const ToolEvent& event, const PickOutcome& pick);
// The second pick of a corner join, and of a chamfer.
ReleaseFlow CompleteCornerJoin(DrawingWindowBase& window, const ToolEvent& event);
ReleaseFlow CompleteChamfer(DrawingWindowBase& window, const ToolEvent& event);
// The second line of the centre-line command.
ReleaseFlow RunCentreLineOfPicks(DrawingWindowBase& window, const ToolEvent& event);
// The cut-line command's click: every selected line cut at the foot of it.
void RunClickCut(DrawingWindowBase& window, const ToolEvent& event);
// A drag in line-select mode, or any drag of the cut-line command.
ReleaseFlow RunFenceSelection(DrawingWindowBase& window, const ToolEvent& event);
// The envelope command's drag to the lower right; it ends the release.
ReleaseFlow RunEnvelope(DrawingWindowBase& window, const ToolEvent& event);
// The cut-out window (a drag to the upper right).
ReleaseFlow RunCutOutWindow(DrawingWindowBase& window, const ToolEvent& event);
// A drag that takes no window mode at all.
ReleaseFlow RefuseDragWithoutMode(DrawingWindowBase& window, const ToolEvent& event);
// The selection of cut-out windows that cut entities let go of before any
// command acted on it: the entities whole again and their pieces gone, as
// the undo of the pending selection leaves them. Left cut, a polyline's
// inside pieces would lie out of its order, which no repaint draws.
void TakeBackCutOutWindows(DrawingWindowBase& w, uint8_t d);
