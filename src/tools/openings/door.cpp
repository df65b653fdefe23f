// The door set into a wall drawn as two face lines: a reference wall, the
// hinge-side face and the knob-side face are picked; the third pick cuts the
// opening out of both faces and draws the door into it, as one in-place edit
// so that undo gives the faces back whole whatever tool is chosen by then.
#include <cmath>
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "tools/openings/door_figure.h"
#include "tools/openings/wall_picks.h"

namespace {

using LD = long double;
constexpr const char* kHingePrompt = "吊り元・開き勝手側の壁を選択してください。";

struct Steps {
    WallFaces faces;
};
Steps steps;
void reset() { steps = {}; }

void commit(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces) {
    WallCut cut = BeginWallCut(w, faces);
    const ScreenPoint S{StepScreenX, StepScreenY};
    const DoorOpening o{S, k.p2, k.p4, PickOrientation, PickSlope};

    // With the detail the gap reaches 15 units beyond each jamb.
    ScreenPoint s = S, p2 = k.p2, p4 = k.p4, p0 = k.p0;
    if (ShowDetail) {
        const LD width = std::hypot(p2.x - s.x, p2.y - s.y), e = 15.0L / ScaleDenominator * Zoom;
        const LD r = (width + e) / width;
        auto widen = [r](ScreenPoint from, ScreenPoint to) {
            return ScreenPoint{from.x + (to.x - from.x) * r, from.y + (to.y - from.y) * r};
        };
        s = widen(k.p2, S), p2 = widen(S, k.p2), p4 = widen(k.p0, k.p4), p0 = widen(k.p4, k.p0);
    }
    for (TDrawEntity* f : cut.hinge) SplitFace(w, cut, *f, s, p2);
    for (TDrawEntity* f : cut.knob) SplitFace(w, cut, *f, p4, p0);
    if (!ShowDetail) {
        SetDoorLineLook();
        AddDoorLine(w, S, k.p4);
        AddDoorLine(w, k.p2, k.p0);
    }
    DrawDoorFigure(w, o);
    // One draw for the pieces, jambs and door, and with it one repair of all
    // the erase painted over.
    DrawWallCut(w, cut);
    // The "×" of the hinge pick goes with the paint box drawn again.
    w.image1->Repaint();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    const WallPickSteps picks{ReferenceRule::Endless, kHingePrompt, "ノブ側・開き勝手の反対側の壁を選択してください。",
                              ShowDetail != 0, commit};
    WallPickRelease(w, e, steps.faces, picks);
}

// A right click while the knob-side face is awaited forgets the hinge-side one.
void cancel(DrawingWindowBase& w, const ToolEvent&) { WallPickCancel(w, steps.faces, kHingePrompt); }

}  // namespace

extern const ToolArm DoorTool = {nullptr, nullptr, release, cancel, nullptr, reset};
