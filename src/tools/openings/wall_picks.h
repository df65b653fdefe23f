// The picks the door and the openings share: the reference wall, the face
// on the hinge side and the face across the wall, each found in view pixels
// within 5 pixels of the click. The faces taken are kept by record, so that
// the split cuts exactly those this door picked.
#pragma once
#include <vector>
#include "store/dlist.h"
#include "tools/lines/tangents.h"

struct TDrawEntity;
class TDList;
class TCanvas;
class DrawingWindowBase;
struct ToolEvent;

// A line in view pixels of the current group.
struct ViewLine {
    long double x1, y1, x2, y2;
    bool vertical() const { return x1 == x2; }
    bool horizontal() const { return y1 == y2; }
};
ViewLine OnView(const TDrawEntity& e);
// The foot of the perpendicular from q on the endless line through l.
ScreenPoint FootOn(const ViewLine& l, ScreenPoint q);

// The door takes an oblique reference wall as endless; the openings want
// the foot on the segment.
enum class ReferenceRule { Endless, FootOnSegment };

// The faces taken so far, and the drawing they were taken from.
struct WallFaces {
    const TDList* list = nullptr;
    std::vector<TDrawEntity*> hinge, knob;
};

// The reference wall: its direction into WorkSegment[0] and TypedSizePending
// set on a hit, with the beep and the next prompt; false when no line lies
// within reach.
bool PickReferenceWall(ScreenPoint click, ReferenceRule rule, const char* nextPrompt);
// The hinge-side (outer) face: S, PickLine, PickOrientation and PickSlope on
// a hit, every face hit kept in faces.hinge, the next prompt; false when none.
bool PickHingeFace(ScreenPoint click, WallFaces& faces, const char* nextPrompt);

// The knob-side face's three points, in view pixels.
struct KnobPick {
    ScreenPoint p0, p2, p4;
};
enum class KnobResult { None, NotParallel, Taken };
// The knob-side face: the points of the last face hit, every face hit kept
// in faces.knob. A typed width (TypedPointPending, SnapNextX) sets the
// opening's far end on the click's side. A pick giving no width, or no
// thickness when `needThickness`, is not taken.
KnobResult PickKnobFace(ScreenPoint click, WallFaces& faces, bool needThickness, KnobPick& out);

// Stored coordinates of a view point, with the turned offset.
ScreenPoint StoredWithOffset(ScreenPoint p);

// The three picks of one tool, each a release: the reference rule, the
// prompts after the reference and after the first face, whether the third
// pick needs a wall thickness, and the cut its success runs.
struct WallPickSteps {
    ReferenceRule rule;
    const char* firstFacePrompt;
    const char* secondFacePrompt;
    bool needThickness;
    void (*cut)(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces);
};
void WallPickRelease(DrawingWindowBase& w, const ToolEvent& e, WallFaces& faces, const WallPickSteps& steps);
// A right click while the second face is awaited forgets the first at once.
void WallPickCancel(DrawingWindowBase& w, WallFaces& faces, const char* firstFacePrompt);

// The start of a cut: the faces still live in the drawing they were picked
// from, each kept whole in one in-place edit of a new generation and erased
// from the screen as it was; the template takes the generation and a new
// shape number. The picks are forgotten. A figure or chain a face belongs
// to cannot stay one once cut: its edges become free lines and arcs (those
// drawn with no line go), in the same edit.
struct WallCut {
    int32_t generation = 0;
    std::vector<TDrawEntity*> hinge, knob;
    // The faces in list order, for the draw after the cut, and the list's
    // last node before the cut added to it.
    std::vector<TDrawEntity*> drawn;
    bool gathered = false;   // the faces are of the current drawing
    const TDListNode* before = nullptr;
    // A face was an edge of a closed figure or a piece of a chain: the run
    // was opened up, which only the whole view drawn again shows.
    bool runsOpened = false;
    // The faces went from the screen whole at the start.
    bool erased = false;
};
WallCut BeginWallCut(DrawingWindowBase& w, WallFaces& faces);
// The draw that ends a cut, with the repair of what its erase painted over:
// the faces' parts and all the cut added, without another walk of the list.
void DrawWallCut(DrawingWindowBase& w, const WallCut& cut);
// One face without the stretch between the view points a and b, by its own
// ends: the record keeps the part left of the opening (upper on a vertical
// wall), a new piece of the same look the part beyond it. A side the opening
// reaches past gives no part. The face goes from the screen as the cut
// needs: where its parts put back exactly its pixels, only the stretch cut
// out is left to the repair, and the face is no longer drawn with the cut.
void SplitFace(DrawingWindowBase& w, WallCut& cut, TDrawEntity& face, ScreenPoint a, ScreenPoint b);
