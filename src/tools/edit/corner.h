// What trim and corner join (trim_join.cpp), the chamfers (chamfer.cpp) and
// text join (text_join.cpp) share: the corner the pass of a second pick
// works out, which the completion then carries out as one undo step.
#pragma once
#include <cstdint>
#include <vector>
#include "input/releaseparts.h"
#include "store/entities.h"
#include "tools/edit/corner_geometry.h"

class DrawingWindowBase;
struct ToolEvent;

// A corner as the pass works it out. Nothing in the drawing changes until
// the completion carries it out, so a refused corner leaves every entity
// as it was.
struct CornerPlan {
    TDrawEntity* first = nullptr;    // WorkMark 1
    TDrawEntity* second = nullptr;   // the entity of the second pick
    TDrawEntity firstAfter, secondAfter;   // their geometry once the corner is made
    std::vector<TDrawEntity> made;   // chamfer lines and arcs, attributes still to give
    bool madeLikeSecond = false;     // they take the second entity's attributes, not the first's
    bool ready = false;
};
CornerPlan& PendingCorner();

// The corner of two lines for a join (c1 = c2 = 0) or a chamfer: each line
// keeps the end on the side of its pick and its other end comes to the
// corner; true when both lines have their ends.
struct LineCorner {
    CornerPoint corner, keptFirst, keptSecond;
    bool firstEndMoved = false;    // the first line's second end is the one cut
    bool secondEndMoved = false;   // the second line's second end is the one cut
};
enum class CornerOutcome : uint8_t { Made, Parallel, Unchanged };
CornerOutcome WorkOutLineCorner(const TDrawEntity& first, const TDrawEntity& second, CornerPoint release,
                                CornerPoint firstPick, LineCorner& out);

// A corner where an arc takes part, in the second entity's units: where it
// lies (and its angle about each arc's centre) and which end of each entity
// comes to it (true: the second end, or an arc's end angle).
struct CurveCorner {
    CornerPoint corner, firstPick, release;
    long double firstAngle = 0, secondAngle = 0;
    bool firstEndMoved = false, secondEndMoved = false;
};

// Sectors and filled arcs picked first are cut at their angles as an arc is;
// taken for lines, their radius and turn would go to the corner's point.
bool CutAsArc(const TDrawEntity& e);
// A line's end, or an arc's end angle (kept above its start), moved.
void MoveLineEnd(TDrawEntity& line, bool second, CornerPoint to);
void MoveArcEnd(TDrawEntity& arc, bool end, long double angle);
// Degrees counterclockwise from one angle to another, 0 to 360.
long double ArcSpan(long double from, long double to);

// The status bar's warning in red.
void CornerWarning(const char* text);
// A picked entity back in its own colour, without its work mark.
void RestorePicked(TDrawEntity& e);
// Every live entity with a work mark restored; nothing is built.
void RefuseCorner(uint8_t d);
// Carries out the plan of the pass: the two entities in their new shape,
// the new entities appended, all in one new generation kept for undo.
void CarryOutCorner(DrawingWindowBase& window, uint8_t d, CornerPlan& plan);
// The pass of text join after a pick (text_join.cpp).
ReleaseFlow RunTextJoinPass(DrawingWindowBase& window, uint8_t d);
// The chamfer of two lines (chamfer.cpp): the chamfer points and the new
// entities into the plan; false with its message shown when it is refused.
bool PlanLineChamfer(const LineCorner& corner, CornerPlan& plan);
// The chamfer where an arc takes part, likewise.
bool PlanCurveChamfer(const CurveCorner& corner, CornerPlan& plan);
