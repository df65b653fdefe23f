// The records of a drawing by place: for each of a slot's three lists
// R-trees of the records' boxes (an entity's by its page, layer, pen and kind), which
// answer "the records whose box meets this box", and "the records of this
// layer", without a walk over the list. The store keeps it true by itself:
// records appended or pushed to a list are taken in at the next question (a
// read's records in packed builds of parts as the read goes, see
// PlaceReadBuild), a record's change in place is noted
// where its state is kept for undo (store/inplace_edits) and again where undo
// and redo swap it, a move of a record within its list where the store moves
// it, and a closed drawing drops its trees. No tool writes it.
//
// It also keeps the entities that are marked (selected, drawn anew, a work
// mark): each is stamped with its number where the index numbers it, and its
// mark fields note it with that number when given a marking value, so the
// walks by mark read only what is marked.
//
// Boxes are in the record's own units (those of its layer group), as the
// walks compare them. Retired and undone records stay until they are freed:
// the answer holds every record whose box meets, live or not, and the caller
// filters as its walk does. Answers come in list order, so a walk that takes the first
// record it meets takes the same one.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include "store/entities.h"

// A box of float coordinates, bounds included; lo above hi holds nothing.
struct PlaceBox {
    float loX = 1, loY = 1, hiX = 0, hiY = 0;
    bool Empty() const { return !(loX <= hiX && loY <= hiY); }
    bool Meets(const PlaceBox& o) const {
        return !Empty() && !o.Empty() && loX <= o.hiX && o.loX <= hiX && loY <= o.hiY && o.loY <= hiY;
    }
    // The least box holding both boxes' corners.
    PlaceBox Joined(const PlaceBox& o) const {
        return {std::min(loX, o.loX), std::min(loY, o.loY), std::max(hiX, o.hiX), std::max(hiY, o.hiY)};
    }
    // The box about (cx, cy) reaching `half` each way, rounded outward to
    // floats, so that it holds every point the exact box holds.
    static PlaceBox Around(long double cx, long double cy, long double half);
    // The box of two corners in any order, rounded outward.
    static PlaceBox Spanning(long double x1, long double y1, long double x2, long double y2);
};

// A record's box as the pick measures it, in the record's own units:
//   a line, filled edge, dimension, triangle area mark or cleared record: its two ends;
//   a point: its two stored corners;  a circle (also filled): the square about its corners' middle that holds them;
//   an arc, sector, filled arc: the square of its radius about the centre;
//   an ellipse or elliptical arc (also filled): the square of its longer half-axis about the centre;
//   a text: the square about its anchor that its width and height reach at any angle,
//     and its far corner (X2, Y2) as stored;
//   a picture item: its two corners.
// False for what has no cheap box (an OLE frame, a reference point, a kind
// unknown, a coordinate not finite): such a record is a candidate of every
// question. The box is what the record itself covers; a walk that reaches
// further (a pen's width, glyphs drawn beside a dimension) grows its question.
bool PlaceExtentOf(const TDrawEntity& e, PlaceBox& box);
bool PlaceExtentOf(const TBitmapItem& b, PlaceBox& box);
bool PlaceExtentOf(const TMetafileItem& m, PlaceBox& box);

// The records of slot's entity list whose box meets `box`, in list order
// (records without a box included); `out` is refilled.
void EntitiesMeeting(uint8_t slot, const PlaceBox& box, std::vector<TDrawEntity*>& out);
// The same with a box per layer group: a record is taken when its box meets
// the box of its own group (Group & 15); an empty box takes none of that
// group, not even those without a box.
using GroupBoxes = std::array<PlaceBox, 16>;
void EntitiesMeeting(uint8_t slot, const GroupBoxes& boxes, std::vector<TDrawEntity*>& out);
// The same, and every arc or elliptical arc of an asked group whose end
// angle lies below its start (a snap step raises the end of every one it
// reads, wherever it lies). The snaps ask this.
void EntitiesMeetingWithLooseEnds(uint8_t slot, const GroupBoxes& boxes, std::vector<TDrawEntity*>& out);
// What the index knows of a record's outline by its box alone. A line of a
// fine pen runs along a diagonal of its box: RisingLine from (loX, loY) to
// (hiX, hiY), FallingLine from (loX, hiY) to (hiX, loY). A ring of a fine pen
// (PlaceRingLike) has the box's middle for its centre and half the box's
// width for its radius, each to within PlaceRingSlack of the sum of the
// box's bounds' sizes beside the floats' rounding: a circle's (Ring), whose
// corners and quadrant points lie that near the box's edges, and
// PlaceCircleSlack of the box's width nearer, or an arc's (Arc), whose
// points the box does not tell beyond their ring.
enum class PlaceOutline : uint8_t { RisingLine, FallingLine, Ring, Arc };
// What a sieve promises of the outlines it keeps on a page: none lies
// farther from (x, y) than base + perSize * size + perWidth * width, the
// box's sum of its bounds' sizes and its width, in exact figures, of an
// outline as its box tells it (a line along its diagonal; a ring's centre,
// or either ring about it of half the box's width or height). An infinite
// or unknown base promises nothing. The index leaves out unasked what lies
// beyond it: most of the many boxes about the pointer in a dense drawing.
struct PlaceOutlineReach {
    double x = 0, y = 0, base = INFINITY, perSize = 0, perWidth = 0;
};
// A sieve of outlines by their pages and boxes: how near each comes, in the
// caller's measure; infinite where the caller has no use for it. With
// reaches, a reach per page. With middles, the caller asks of the boxes'
// middles alone (a line's middle, a ring's centre): its reaches promise
// of them what they promise of whole outlines.
struct PlaceOutlineSieve {
    float (*nearness)(const void* context, size_t page, PlaceOutline outline, const PlaceBox& box);
    const void* context;
    const std::array<PlaceOutlineReach, 16>* reaches = nullptr;
    bool middles = false;
    static bool Keeps(float nearness) { return !(nearness >= INFINITY); }
};
// Whether an outline, as its box tells it, may lie within that reach: false
// only where it surely does not.
bool PlaceOutlineWithin(const PlaceOutlineReach& reach, PlaceOutline outline, const PlaceBox& box);
// An arc, or a circle whose corners make a square to within PlaceRingSlack
// of the sum of their coordinates' sizes and PlaceCircleSlack of its width
// (corners read from a file of few decimals): each point a walk reads of it
// lies on its ring, or at its centre, to within half that.
inline constexpr long double PlaceRingSlack = 1e-6L, PlaceCircleSlack = 1.0L / 4096;
bool PlaceRingLike(const TDrawEntity& e);
// A line or ring of a fine pen as the index keeps it, unread: its place in
// the list's order (PlaceOrderOf), page (Group & 15), outline and box.
struct PlaceNearEntry {
    PlaceBox box;
    int32_t seq;
    float nearness;   // as the sieve measured it
    uint8_t page;
    PlaceOutline outline;
};
// The records EntitiesMeetingWithLooseEnds takes, but for the lines and
// rings of fine pens: those are asked with outlineBoxes (a box per group
// too), and of those the sieve leaves out by their page and box (as
// infinitely far) none is taken. The snaps ask for what passes near the
// pointer, not what boxes it. Those lines and rings come as their entries
// (`settled`, with no loose ends), the others as records (`others`), each
// in list order; the snaps read only the few entries whose boxes leave them
// near enough.
void EntitiesNearUnread(uint8_t slot, const GroupBoxes& boxes, const GroupBoxes& outlineBoxes,
                        const PlaceOutlineSieve& outlines, std::vector<PlaceNearEntry>& settled,
                        std::vector<TDrawEntity*>& others);
// The record of an entry the last question of slot's entity list gave.
TDrawEntity& PlaceEntityOf(uint8_t slot, const PlaceNearEntry& entry);
// The records of many such entries, one for one: they lie anywhere in a
// large drawing, and are asked for well before each is reached.
void PlaceEntitiesOf(uint8_t slot, std::span<const PlaceNearEntry> entries, std::vector<TDrawEntity*>& out);
// What a redraw draws of some records reaches far beyond their box: the
// glyphs of a text or a dimension's value (as long as the text), a point's
// mark, a pen wider than PlaceThinPen pixels, a closed figure's fill between
// its edges (PolyIndex not 0). The index keeps these apart.
inline constexpr uint8_t PlaceThinPen = 16;
bool PlaceReachesFar(const TDrawEntity& e);
// Records whose pen is at most this wide are kept apart from the others: a
// question for what pens reach beyond their boxes asks the many fine ones
// with a box grown less.
inline constexpr uint8_t PlaceFinePen = 2;
// The records EntitiesMeeting(slot, boxes) takes and every one that reaches
// far wherever it lies, as their nodes in list order: a walk steps from a
// record to its neighbours in the list (EntityAt). With fineBoxes, a record
// whose pen is at most PlaceFinePen wide is taken when its box meets that of
// its group there instead.
// With `lines`, a line of a fine pen (PlaceFineLine) that meets its box and
// does not reach far is taken only where the sieve keeps it too.
struct PlaceLineSieve;
void EntityNodesMeetingOrFar(uint8_t slot, const GroupBoxes& boxes, std::vector<const TDListNode*>& out,
                             const GroupBoxes* fineBoxes = nullptr, const PlaceLineSieve* lines = nullptr);
// How many records EntityNodesMeetingOrFar(slot, boxes, out, fineBoxes)
// takes at least, from the bounds of the index's trees without a look at
// their entries: a view of the whole drawing learns that the walk of the
// list serves it without asking for the answer.
size_t EntityNodesSurelyMeeting(uint8_t slot, const GroupBoxes& boxes, const GroupBoxes* fineBoxes);
// The same without the records reaching far, wherever they lie: with
// fineBoxes, those of a fine pen asked with them.
void EntityNodesMeeting(uint8_t slot, const GroupBoxes& boxes, const GroupBoxes& fineBoxes,
                        std::vector<const TDListNode*>& out);
// The same with several questions: a record is taken when it meets the box
// of its group in any of boxes (a record of a fine pen: in the same
// question's fineBoxes), each once. A repair of damage in a few places asks
// this, which takes none of the records between them.
void EntityNodesMeetingAnyOrFar(uint8_t slot, std::span<const GroupBoxes> boxes, std::span<const GroupBoxes> fineBoxes,
                                std::vector<const TDListNode*>& out, const PlaceLineSieve* lines = nullptr);
// A line of a pen at most PlaceFinePen wide. The index keeps its box as its
// two ends' floats, exactly, so that a question can settle the many such
// records of a large drawing by their boxes without reading them.
bool PlaceFineLine(const TDrawEntity& e);
// A test of such a line by its page (Group & 15) and box alone; false where
// the caller has no use for it.
struct PlaceLineSieve {
    bool (*keeps)(const void* context, size_t page, const PlaceBox& box);
    const void* context;
};
// The records of slot's entity list on layer `layer` of page `group` as
// their Group & 15 and Layer & 15 hold them (a layer below 0: every layer of
// the page), live or not, in list order; `out` is refilled. The trees are
// kept per layer, so the answer costs what the layer holds, not the drawing.
void EntitiesOnLayer(uint8_t slot, int group, int layer, std::vector<TDrawEntity*>& out);
// Whether a live record lies there, asked the same way; the first found ends the look.
bool LiveEntityOnLayer(uint8_t slot, int group, int layer);
void BitmapsMeeting(uint8_t slot, const PlaceBox& box, std::vector<TBitmapItem*>& out);
void MetafilesMeeting(uint8_t slot, const PlaceBox& box, std::vector<TMetafileItem*>& out);

// The records of slot's entity list that are marked, work-tagged or of zero
// size (EntityNoted), live or not, in list order; `out` is refilled. Every write
// of a marking value to a record's mark field notes it, so the answer costs
// what is marked, not the drawing: the walks by mark ask this.
void NotedEntities(uint8_t slot, std::vector<TDrawEntity*>& out);
inline std::vector<TDrawEntity*> NotedEntitiesOf(uint8_t slot) {
    std::vector<TDrawEntity*> out;
    NotedEntities(slot, out);
    return out;
}

// The records of slot's entity list whose generation (Step) lies above
// `above` and at most `upTo`, live or not, in list order; `out` is refilled.
// Every write of a generation to a record notes it, so the answer costs what
// those generations hold, not the drawing: undo, its erase and the cut of
// the redo branch ask this. Asked below the generations a build of the index
// found (the newest of a read, of a large change), it walks the list once;
// `above` below 0 (records of no generation too) walks it each time.
void EntitiesOfSteps(uint8_t slot, int32_t above, int32_t upTo, std::vector<TDrawEntity*>& out);

// The node of a record of slot's entity list as the last question found it
// (nullptr for a record the index has not numbered), and the record's place
// in the list's order then: an earlier record has the lower number. A walk
// that starts from a few records steps from each to its neighbours.
const TDListNode* PlaceNodeOf(uint8_t slot, const TDrawEntity& e);
inline int32_t PlaceOrderOf(const TDrawEntity& e) { return e.PlaceNumber.value; }

// The records of slot's entity list with this shape number, live or not, in
// list order; `out` is refilled. Every write of a record's shape number
// notes it: the answer reads few records beside the shape's own.
void EntitiesOfShape(uint8_t slot, int32_t shape, std::vector<TDrawEntity*>& out);

// Brings slot's trees up to its lists now instead of at the next question:
// after a read, so that its first click does not pay for the build.
void UpdatePlaceIndex(uint8_t slot);

// The store's change points call these; nothing else needs to.
// A record of slot is about to change in place (coordinates, kind, group).
void PlaceIndexBeforeChange(uint8_t slot, const TDrawEntity& e);
void PlaceIndexBeforeChange(uint8_t slot, const TBitmapItem& b);
void PlaceIndexBeforeChange(uint8_t slot, const TMetafileItem& m);
// A record of slot's entity list is about to move to the list's end, and
// has moved; the tree takes its new place in the list order.
void PlaceIndexBeforeMoveToEnd(uint8_t slot, const TDrawEntity& e);
void PlaceIndexAfterMoveToEnd(uint8_t slot);
// Records of slot are about to leave their list for good, and have left
// that list: they leave its trees too.
void PlaceIndexBeforeUnlink(uint8_t slot, const TDrawEntity& e);
void PlaceIndexBeforeUnlink(uint8_t slot, const TBitmapItem& b);
void PlaceIndexBeforeUnlink(uint8_t slot, const TMetafileItem& m);
void PlaceIndexAfterUnlink(uint8_t slot, const TDList* list);
// Records of slot changed or moved wholesale (a new origin, a move taken
// back): the trees are built anew at the next question.
void PlaceIndexRebuildNext(uint8_t slot);
// Slot's lists are freed.
void DropPlaceIndex(uint8_t slot);

// Bytes the slot's trees hold (nodes, side lists, notes of pending changes).
size_t PlaceIndexBytes(uint8_t slot);

// Test switch: every question, of a place or of a layer, also walks the
// whole list and stops the program with a message on any difference. On when the environment has
// QELVRA_PLACE_CHECK=1; a test may set it either way.
void SetPlaceIndexCrossCheck(bool on);
bool PlaceIndexCrossCheck();

// A read's index, made while the read fills its list: each part of the
// records added is numbered and placed on other threads as soon as it is
// whole (on one processor, by the reader as each record comes), so that
// the read ends with its index all but built. Added after each record
// appended; Finish once the list is whole, before anything else reads its
// records; Adopt once the list is the slot's. Dropped unfinished (a read
// that failed), it waits for the parts in hand and keeps nothing: the index is then
// built at the first question, as for any list.
class PlaceReadBuild {
public:
    PlaceReadBuild(uint8_t slot, const TDList* list, size_t expected);
    ~PlaceReadBuild();
    PlaceReadBuild(const PlaceReadBuild&) = delete;
    PlaceReadBuild& operator=(const PlaceReadBuild&) = delete;
    void Added() {
        if (!work_) return;
        if (added_++ == handed_) partFirst_ = list_->last;
        if (fresh_) takeFresh();
        if (added_ - handed_ == partSize_) handOver();
    }
    // A list filled before the build was made: all its records at once.
    void AddedAll() {
        if (!work_) return;
        fresh_ = false;
        partFirst_ = list_->first, added_ = list_->Count(), handed_ = 0;
    }
    void Finish();
    void Adopt();

private:
    void handOver();
    void takeFresh();
    struct Work;
    std::unique_ptr<Work> work_;
    const TDList* list_;
    const TDListNode* partFirst_ = nullptr;
    size_t added_ = 0, handed_ = 0, partSize_;
    // With no processor beside the reader's, each record is taken into its
    // part as it is added, fresh in the cache, and the part ends at its hand-over.
    bool fresh_ = false;
};
// Slot's entity index built now, in parts on the processors at hand, as a
// read's is: a reader that fills its list before the slot takes it calls
// this once the slot holds the records.
void BuildPlaceIndexInParts(uint8_t slot);
// Test switch: the records of a whole part of a read's build (0: the usual).
void SetPlaceReadPartSize(size_t n);
// Bench switch: off, reads leave the index to the first question (to
// measure a read without it).
void SetPlaceReadBuilds(bool on);
// The packed trees of a build in parts (a read's, one a part) are merged
// into one a key at the first question after it. Test switch: off, they
// stay apart (to test questions of several trees a key).
void SetPlaceIndexMergesParts(bool on);
// Test switch: the parts of the last build merged now, as that question
// does; whether there were any.
bool MergePlaceIndexParts(uint8_t slot);
