// The openings in plan and in section: a reference wall, the outer wall line
// at the opening's start (its top in section) and the inner one at its end;
// the third pick cuts the opening and draws its symbol.
#include "state/tooltable.h"
#include "tools/openings/opening_cut.h"

namespace {

struct Prompts {
    const char *outer, *inner;
    void (*cut)(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces);
};
constexpr Prompts plan{"開口始点、外側壁を選択してください。", "開口終点、内側壁を選択してください。", CutPlanOpening};
constexpr Prompts section{"開口上部、外側壁を選択してください。", "開口下部、内側壁を選択してください。",
                          CutSectionOpening};

// One tool is chosen at a time: the lines it picked.
WallFaces faces;
void reset() { faces = {}; }

template <const Prompts& P> void release(DrawingWindowBase& w, const ToolEvent& e) {
    WallPickRelease(w, e, faces, {ReferenceRule::FootOnSegment, P.outer, P.inner, false, P.cut});
}
// A right click while the inner wall is awaited forgets the outer one.
template <const Prompts& P> void cancel(DrawingWindowBase& w, const ToolEvent&) { WallPickCancel(w, faces, P.outer); }

}  // namespace

extern const ToolArm PlanOpeningTool = {nullptr, nullptr, release<plan>, cancel<plan>, nullptr, reset};
extern const ToolArm SectionOpeningTool = {nullptr, nullptr, release<section>, cancel<section>, nullptr, reset};
