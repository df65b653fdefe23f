#include <gtest/gtest.h>
#include <sched.h>
#include <optional>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "store/qls_layout.h"
#include "store/step_journal.h"

namespace {

class PlaceIndex : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDrawingSlotsAtStart();
        checking = PlaceIndexCrossCheck();
    }
    void TearDown() override {
        ResetDrawingSlotsAtStart();
        SetPlaceIndexCrossCheck(checking);
        SetPlaceIndexMergesParts(true);
    }
    bool checking = false;
    // How a drawing's index is packed: at the first question, in parts on
    // threads, or by a read on one processor record by record, its parts
    // left apart; or by a read in parts, then merged into a tree a key.
    enum class Built { AtTheFirstQuestion, InPartsOnThreads, ByAReadOnOneProcessor, InPartsMerged };
    static constexpr Built EveryBuild[] = {Built::AtTheFirstQuestion, Built::InPartsOnThreads,
                                           Built::ByAReadOnOneProcessor, Built::InPartsMerged};
    // A drawing of these records, its index built so (the parts of `part`
    // records); none where the read fails.
    std::optional<uint8_t> builtDrawing(Built built, const std::vector<TDrawEntity>& records, size_t part);
    uint8_t newDrawing() {
        const uint8_t d = TakeDrawingSlot();
        DrawingEntities[d] = TDList::Init();
        DrawingBitmaps[d] = TDList::Init();
        DrawingMetafiles[d] = TDList::Init();
        DrawingStep[d] = 0;
        return d;
    }
};

// Ends a box does not hold: an arc's or elliptical arc's end angle below
// its start.
bool looseEnds(const TDrawEntity& e) {
    return (e.Kind == ekArc || e.Kind == ekEllipticalArc) && e.Z1 > e.Z2;
}
bool looseEnds(const TBitmapItem&) { return false; }
bool looseEnds(const TMetafileItem&) { return false; }

// The walk the index stands for, written out here: every record in list
// order whose box meets the question's box for its group; a record without
// a box is taken wherever its group is asked at all, and so, when `loose`,
// is a record with loose ends. With `fine`, a record of a fine pen is asked
// with the box of its group there.
template <class T>
std::vector<T*> walked(const TDList* list, const PlaceBox* box, const GroupBoxes* groups, bool loose = false,
                       const GroupBoxes* fine = nullptr) {
    std::vector<T*> out;
    for (T& r : RecordsOf<T>(list)) {
        PlaceBox asked = box ? *box : PlaceBox{};
        if constexpr (requires { r.Width; })
            if (groups) asked = (fine && r.Width <= PlaceFinePen ? *fine : *groups)[r.Group & 15];
        PlaceBox b;
        if ((PlaceExtentOf(r, b) ? b.Meets(asked) : !asked.Empty()) || (loose && looseEnds(r) && !asked.Empty()))
            out.push_back(&r);
    }
    return out;
}

constexpr uint8_t Kinds[] = {ekLine, ekCircle, ekArc, ekText, ekPoint, ekDimension, ekEllipse,
                             ekEllipticalArc, ekFilledEdge, ekFilledArc, ekOleFrame, ekReferencePoint};

struct Random {
    std::mt19937 gen;
    explicit Random(unsigned seed) : gen(seed) {}
    float coord() { return std::uniform_real_distribution<float>(0, 42000)(gen); }
    float size() { return std::uniform_real_distribution<float>(0, 2000)(gen); }
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); }
    bool chance(int percent) { return below(100) < size_t(percent); }

    TDrawEntity entity() {
        TDrawEntity e;
        e.Kind = Kinds[below(std::size(Kinds))];
        e.Group = uint8_t(below(3)), e.Layer = uint8_t(below(16));
        // A page or layer beyond the sixteen, as a damaged file may hold: read as its lowest four bits.
        if (chance(3)) e.Group = uint8_t(e.Group + 16), e.Layer = uint8_t(e.Layer + 32);
        e.X1 = coord(), e.Y1 = coord();
        e.X2 = e.X1 + size() - 1000, e.Y2 = e.Y1 + size() - 1000;
        e.Z1 = size(), e.Z2 = 2;
        e.LineType = int32_t(below(50));
        if (e.Kind == ekArc || e.Kind == ekFilledArc) e.X2 = size() - 1000;                   // a signed radius
        if (e.Kind == ekEllipse || e.Kind == ekEllipticalArc) e.X2 = size(), e.Y2 = float(below(30)) / 10;
        // Circles of square corners, as the tools make them, a ring by the box.
        if (e.Kind == ekCircle && chance(60)) e.Y2 = e.Y1 + (e.X2 - e.X1);
        // Some that reach far: a figure's edge, a wide pen; some of a pen
        // neither fine nor wide.
        if (chance(10)) e.PolyIndex = -1;
        if (chance(10)) e.Width = PlaceThinPen + 1;
        else if (chance(20)) e.Width = uint8_t(PlaceFinePen + 1 + below(PlaceThinPen - PlaceFinePen));
        // Some made marked, as a tool makes them, or of zero size.
        if (chance(5)) mark(e);
        if (chance(3)) e.X2 = e.X1, e.Y2 = e.Y1, e.Z2 = e.Z1;
        // Some with a work tag, on any kind.
        if (chance(3)) e.Text = chance(50) ? "check" : "exist";
        e.ShapeNo = int32_t(below(40));
        return e;
    }
    // One of the marks set or cleared, each through its own field.
    void mark(TDrawEntity& e) {
        const bool on = chance(60);
        switch (below(4)) {
        case 0: e.DrawState = on ? (chance(50) ? -1 : -3) : 0; break;
        case 1: e.WorkMark = on ? int32_t(1 + below(3)) : 0; break;
        case 2:
            if (on) e.SavedColour = e.Colour, e.Colour = PickColour;
            else e.Colour = e.SavedColour, e.SavedColour = 0;
            break;
        default: e.SavedColour = on ? TColor(0xFF) : 0; break;
        }
    }
    PlaceBox box() {
        const float x = coord(), y = coord(), w = chance(10) ? 0 : size() * 3, h = chance(10) ? 0 : size() * 3;
        return {x, y, x + w, y + h};
    }
    GroupBoxes groups() {
        GroupBoxes g{};
        const PlaceBox shared = box();
        for (size_t i = 0; i < 3; ++i) g[i] = chance(20) ? PlaceBox{} : chance(50) ? shared : box();
        return g;
    }
    // Boxes within those given, as a repair asks the records of fine pens.
    GroupBoxes within(const GroupBoxes& g) {
        GroupBoxes in = g;
        for (PlaceBox& b : in) {
            const float by = chance(20) ? 0 : size() / 4;
            b = {b.loX + by, b.loY + by, b.hiX - by, b.hiY - by};
        }
        return in;
    }
};

// A sieve of lines: those whose box starts in an even stripe of the page's
// own width, as a repair keeps those near its damage.
struct Stripes {
    float width;
    static bool keeps(const void* context, size_t page, const PlaceBox& b) {
        const float w = static_cast<const Stripes*>(context)->width * float(page + 1);
        return int(std::floor(b.loX / w)) % 2 == 0;
    }
};

// A sieve of outlines by a probe point: a line that passes below it (it
// meets the probe's upright, lower down), a ring that holds it. Given as
// the index tells each outline.
struct Probe {
    double x, y;
    static double lineYAt(double x, double x1, double y1, double x2, double y2) {
        return x1 == x2 ? std::min(y1, y2) : y1 + (x - x1) / (x2 - x1) * (y2 - y1);
    }
    bool line(double x1, double y1, double x2, double y2) const {
        return std::min(x1, x2) <= x && x <= std::max(x1, x2) && lineYAt(x, x1, y1, x2, y2) < y;
    }
    bool ring(double cx, double cy, double r) const { return std::hypot(x - cx, y - cy) < r; }
    // Kept: the probe's distance from the box's low corner; left: infinite.
    static float nearness(const void* context, size_t page, PlaceOutline outline, const PlaceBox& b) {
        const Probe& p = static_cast<const Probe*>(context)[page % 3];
        bool kept = true;
        switch (outline) {
        case PlaceOutline::RisingLine: kept = p.line(b.loX, b.loY, b.hiX, b.hiY); break;
        case PlaceOutline::FallingLine: kept = p.line(b.loX, b.hiY, b.hiX, b.loY); break;
        case PlaceOutline::Ring:
        case PlaceOutline::Arc:
            kept = p.ring(b.loX / 2.0 + b.hiX / 2.0, b.loY / 2.0 + b.hiY / 2.0, (double(b.hiX) - b.loX) / 2);
        }
        return kept ? float(std::hypot(p.x - b.loX, p.y - b.loY)) : INFINITY;
    }
};

// A sieve of outlines by their distance from a point of each page, as the
// index tells each outline: kept, at that distance, where it lies within
// the reach the sieve promises, to the last bit of doubles, so that an
// index that leaves out one so near fails.
struct Reaching {
    std::array<PlaceOutlineReach, 16> reaches;
    static double distance(const PlaceOutlineReach& at, PlaceOutline outline, const PlaceBox& b) {
        const double x = at.x, y = at.y;
        if (outline == PlaceOutline::Ring || outline == PlaceOutline::Arc) {
            const double q = std::hypot(x - (b.loX / 2.0 + b.hiX / 2.0), y - (b.loY / 2.0 + b.hiY / 2.0));
            return std::min({q, std::fabs(q - (double(b.hiX) - b.loX) / 2), std::fabs(q - (double(b.hiY) - b.loY) / 2)});
        }
        const double ax = b.loX, bx = b.hiX;
        const double ay = outline == PlaceOutline::RisingLine ? b.loY : b.hiY;
        const double by = outline == PlaceOutline::RisingLine ? b.hiY : b.loY;
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
    }
    static float nearness(const void* context, size_t page, PlaceOutline outline, const PlaceBox& b) {
        const PlaceOutlineReach& at = static_cast<const Reaching*>(context)->reaches[page];
        const double size = std::fabs(double(b.loX)) + std::fabs(double(b.loY)) + std::fabs(double(b.hiX)) +
                            std::fabs(double(b.hiY));
        const double d = distance(at, outline, b);
        return d <= at.base + at.perSize * size + at.perWidth * (double(b.hiX) - b.loX) ? float(d) : INFINITY;
    }
};

// The outline the index tells of a line, circle or arc by its box.
PlaceOutline outlineOf(const TDrawEntity& e) {
    if (e.Kind == ekArc) return PlaceOutline::Arc;
    if (e.Kind == ekCircle) return PlaceOutline::Ring;
    return (e.X1 <= e.X2) == (e.Y1 <= e.Y2) ? PlaceOutline::RisingLine : PlaceOutline::FallingLine;
}

// The program on one of the processors it may run on while this lives.
class OnOneProcessor {
public:
    OnOneProcessor() {
        if (sched_getaffinity(0, sizeof was_, &was_) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &was_)) {
                CPU_SET(c, &one);
                break;
            }
        pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnOneProcessor() {
        if (pinned_) sched_setaffinity(0, sizeof was_, &was_);
    }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

private:
    cpu_set_t was_;
    bool pinned_ = false;
};

// The records of the drawing, as the operations below pick them.
std::vector<TDrawEntity*> recordsOf(uint8_t d) {
    std::vector<TDrawEntity*> out;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) out.push_back(&e);
    return out;
}

// What a step of the drawing does to it, each through the store's own points.
enum class Op { Add, AddMany, PushFront, EditInPlace, Delete, Undo, Redo, LayerMove, MoveToEnd, Origin, Close, Query,
                RaiseEnds, EditUndone, Mark, Refill, Renumber, Reread, Restep, Rebuilt, CutRedo };

}  // namespace

// Random drawings under random edits: after each, the index answers a
// random question as the walk does, records and order alike.
TEST_F(PlaceIndex, AnswersAsTheWalkThroughEveryChange) {
    const Op ops[] = {Op::Add,       Op::Add,    Op::Add,   Op::AddMany, Op::PushFront, Op::EditInPlace,
                      Op::EditInPlace, Op::Delete, Op::Undo, Op::Undo,  Op::Redo,      Op::LayerMove,
                      Op::MoveToEnd, Op::Origin, Op::Query, Op::Query,  Op::Close,     Op::RaiseEnds,
                      Op::EditUndone, Op::Mark, Op::Mark, Op::Refill, Op::Renumber, Op::Reread,
                      Op::Restep, Op::Rebuilt, Op::CutRedo};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ResetDrawingSlotsAtStart();
        Random rnd(seed);
        uint8_t d = newDrawing();
        std::vector<TInPlaceEdit*> standing, undone;
        auto add = [&](size_t n) {
            BeginDrawingOperation();
            for (size_t i = 0; i < n; ++i) {
                EntityTemplate = rnd.entity();
                EntityTemplate.Step = DrawingStep[d];
                AddEntityFromTemplate();
            }
            undone.clear();
        };
        add(300);
        for (int step = 0; step < 120; ++step) {
            const Op op = ops[rnd.below(std::size(ops))];
            std::vector<TDrawEntity*> all = recordsOf(d);
            switch (op) {
            case Op::Add: add(1 + rnd.below(5)); break;
            case Op::AddMany: add(rnd.chance(30) ? 5000 : 200); break;
            case Op::PushFront: {
                TDrawEntity e = rnd.entity();
                e.Step = BeginDrawingOperation();
                DrawingEntities[d]->PushNode(TDrawEntity::Init(nullptr, e));
                undone.clear();
                break;
            }
            case Op::EditInPlace:
            case Op::EditUndone:
            case Op::Delete: {
                TInPlaceEdit& edit = BeginInPlaceEdit();
                std::vector<TDrawEntity*> picked;
                for (size_t i = 0, n = 1 + rnd.below(20); i < n; ++i) picked.push_back(all[rnd.below(all.size())]);
                std::sort(picked.begin(), picked.end());
                picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
                KeepStatesBefore(edit, picked);
                for (TDrawEntity* e : picked) {
                    if (op == Op::Delete) {
                        TDrawEntity::Init(e, TDrawEntity{});
                        continue;
                    }
                    // Some keep their place and only come to reach far, or no
                    // longer, or change between a fine pen and a wider one.
                    if (rnd.chance(30)) {
                        if (rnd.chance(50)) e->Width = e->Width > PlaceThinPen ? 1 : PlaceThinPen + 1;
                        else e->Width = e->Width > PlaceFinePen ? PlaceFinePen : PlaceFinePen + 1;
                        continue;
                    }
                    // A shape come to zero size, or back.
                    if (rnd.chance(10)) {
                        e->X2 = e->X1, e->Y2 = e->Y1, e->Z2 = e->Z1;
                        continue;
                    }
                    const float dx = rnd.size(), dy = rnd.size();
                    e->X1 += dx, e->Y1 -= dy, e->X2 += dx, e->Y2 -= dy;
                    if (rnd.chance(20)) e->Kind = Kinds[rnd.below(std::size(Kinds))];
                    if (rnd.chance(20)) e->Z1 *= 3;
                }
                standing.push_back(&edit);
                undone.clear();
                // Taken back before any question: every record where it was.
                if (op == Op::EditUndone) {
                    ApplyInPlaceEdit(edit, false);
                    edit.Undone = true;
                    undone.push_back(&edit);
                    standing.pop_back();
                    --DrawingStep[d];
                }
                break;
            }
            case Op::Undo:
            case Op::Redo: {
                const bool redo = op == Op::Redo;
                auto& from = redo ? undone : standing;
                auto& to = redo ? standing : undone;
                if (from.empty()) break;
                ApplyInPlaceEdit(*from.back(), redo);
                from.back()->Undone = !redo;
                to.push_back(from.back());
                from.pop_back();
                DrawingStep[d] += redo ? 1 : -1;
                break;
            }
            case Op::LayerMove: {
                // As the layer dialog's drop: kept for undo, then moved.
                TInPlaceEdit& edit = BeginInPlaceEdit();
                std::vector<TDrawEntity*> moved;
                for (size_t i = 0; i < 30; ++i) moved.push_back(all[rnd.below(all.size())]);
                std::sort(moved.begin(), moved.end());
                moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
                KeepStatesBefore(edit, moved);
                for (TDrawEntity* e : moved) e->Group = uint8_t(rnd.below(3)), e->Layer = uint8_t(rnd.below(16));
                standing.push_back(&edit);
                undone.clear();
                break;
            }
            case Op::MoveToEnd: {
                const size_t at = rnd.below(all.size());
                const TDListNode* node = DrawingEntities[d]->first;
                for (size_t i = 0; i < at; ++i) node = node->next;
                MoveEntityToEnd(d, node);
                break;
            }
            case Op::Origin:
                for (TDrawEntity* e : all) e->X1 -= 500, e->X2 -= 500;
                for (TDrawEntity* e : KeptStatesOf(d).entities) e->X1 -= 500, e->X2 -= 500;
                PlaceIndexRebuildNext(d);
                break;
            case Op::Close:
                ReleaseDrawingSlot(d);
                standing.clear(), undone.clear();
                d = newDrawing();
                add(50 + rnd.below(300));
                break;
            case Op::Reread: {
                // Saved and opened again, the read making the index in parts
                // of a few records as it goes, on threads beside it; first a
                // damaged copy, whose read stops halfway and leaves the
                // drawing as it was.
                DrawingPaperWidth[d] = 420, DrawingPaperHeight[d] = 297, DrawingScale[d] = 100;
                const std::string bytes = WriteQlsDrawing(d, QlsWriteOptions{}, QlsProgramValues{});
                SetPlaceReadPartSize(rnd.chance(20) ? 1 + rnd.below(8) : 128 + rnd.below(1024));
                const QlsReadResult broken = ReadQlsDrawing(std::string_view(bytes).substr(0, bytes.size() / 2), d, {});
                ASSERT_FALSE(broken.Ok);
                ASSERT_EQ(recordsOf(d), all);
                ReleaseDrawingSlot(d);
                standing.clear(), undone.clear();
                d = newDrawing();
                // Now and then on one processor, where the reader makes each part itself.
                std::optional<OnOneProcessor> pinned;
                if (rnd.chance(50)) pinned.emplace();
                const QlsReadResult read = ReadQlsDrawing(bytes, d, {});
                pinned.reset();
                SetPlaceReadPartSize(0);
                ASSERT_TRUE(read.Ok) << read.Problem;
                break;
            }
            case Op::Query: break;
            case Op::Mark:
                // Marks are written by the walks and tools directly, never kept for undo.
                for (size_t i = 0, n = 1 + rnd.below(40); i < n; ++i) rnd.mark(*all[rnd.below(all.size())]);
                break;
            case Op::Renumber:
                // Shape numbers given in place, as the grouping and the layer dialog give them.
                for (size_t i = 0, n = 1 + rnd.below(30); i < n; ++i)
                    all[rnd.below(all.size())]->ShapeNo = int32_t(rnd.below(40));
                break;
            case Op::Refill: {
                // A record refilled in place from another, marks and all, as undo swaps states.
                TInPlaceEdit& edit = BeginInPlaceEdit();
                TDrawEntity* to = all[rnd.below(all.size())];
                const TDrawEntity from = *all[rnd.below(all.size())];
                KeepStatesBefore(edit, std::vector<TDrawEntity*>{to});
                TDrawEntity::Init(to, from);
                standing.push_back(&edit);
                undone.clear();
                break;
            }
            case Op::Restep:
                // Records given another generation in place, as redo hides
                // what an attribute undo rebuilt, or retired for good.
                for (size_t i = 0, n = 1 + rnd.below(10); i < n; ++i)
                    all[rnd.below(all.size())]->Step =
                        rnd.chance(30) ? -1 : int32_t(1 + rnd.below(size_t(DrawingStep[d]) + 2));
                break;
            case Op::Rebuilt:
                // Records made again from their copies at the list's end, each
                // in the generation it had, as undo brings back an edit
                // command's records or a figure's.
                for (size_t i = 0, n = 1 + rnd.below(6); i < n; ++i) {
                    EntityTemplate = rnd.entity();
                    EntityTemplate.Step = int32_t(1 + rnd.below(size_t(std::max(DrawingStep[d], 1))));
                    AddEntityFromTemplate();
                }
                break;
            case Op::CutRedo:
                // Undone back over generations that made records, then the
                // redo branch cut off as the next operation does.
                DrawingStep[d] = std::max(1, DrawingStep[d] - int32_t(rnd.below(4)));
                RetireRedoBranch(d);
                standing.clear(), undone.clear();
                break;
            case Op::RaiseEnds:
                // As a snap step does, unnoted: the angles are in no box.
                for (TDrawEntity* e : all)
                    if ((e->Kind == ekArc || e->Kind == ekEllipticalArc) && e->Z1 > e->Z2 && rnd.chance(70)) e->Z2 += 360;
                break;
            }
            std::vector<TDrawEntity*> answer;
            if (rnd.chance(40)) {
                // The records of some generations, as undo and the cut of the
                // redo branch ask: mostly the newest, now and then from far
                // below those the index has kept.
                const int32_t top = DrawingStep[d];
                const int32_t above = rnd.chance(15) ? int32_t(rnd.below(size_t(std::max(top, 1)))) - 1
                                                     : top - int32_t(rnd.below(3));
                const int32_t upTo = rnd.chance(40) ? std::numeric_limits<int32_t>::max() : above + 1 + int32_t(rnd.below(3));
                EntitiesOfSteps(d, above, upTo, answer);
                std::vector<TDrawEntity*> expected;
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
                    if (e.Step > above && e.Step <= upTo) expected.push_back(&e);
                ASSERT_EQ(answer, expected) << "step " << step << ", generations " << above << " to " << upTo;
                answer.clear();
            }
            if (rnd.chance(30)) {
                // The records marked or of zero size, as the walks by mark ask.
                NotedEntities(d, answer);
                std::vector<TDrawEntity*> expected;
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
                    if (e.DrawState != 0 || e.WorkMark != 0 || e.SavedColour != 0 || e.Colour == PickColour ||
                        (e.Step > 0 && ZeroSizeShape(e, true)) ||
                        (e.Kind != ekText && e.Kind != ekOldText && (e.Text == "check" || e.Text == "exist")))
                        expected.push_back(&e);
                ASSERT_EQ(answer, expected) << "step " << step;
                // The records of a shape, as the whole-shape pick asks.
                const int32_t shape = int32_t(rnd.below(40));
                EntitiesOfShape(d, shape, answer);
                expected.clear();
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
                    if (e.ShapeNo == shape) expected.push_back(&e);
                ASSERT_EQ(answer, expected) << "step " << step;
                answer.clear();
            }
            if (rnd.chance(25)) {
                // A layer of a page, or a whole page, as the layer dialog asks.
                const int group = int(rnd.below(4)), layer = rnd.chance(30) ? -1 : int(rnd.below(16));
                EntitiesOnLayer(d, group, layer, answer);
                std::vector<TDrawEntity*> expected;
                bool live = false;
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
                    if ((e.Group & 15) == group && (layer < 0 || (e.Layer & 15) == layer)) {
                        expected.push_back(&e);
                        live = live || EntityLive(e.Step, d);
                    }
                ASSERT_EQ(answer, expected) << "step " << step;
                ASSERT_EQ(LiveEntityOnLayer(d, group, layer), live) << "step " << step;
            } else if (rnd.chance(30)) {
                // As nodes, with every record that reaches far, and each node
                // where the list has it; at times with smaller boxes for fine
                // pens, at times with a sieve of lines of fine pens.
                const GroupBoxes boxes = rnd.groups();
                const std::optional<GroupBoxes> fine =
                    rnd.chance(50) ? std::optional<GroupBoxes>(rnd.within(boxes)) : std::nullopt;
                const Stripes stripes{float(1000 + rnd.below(8000))};
                const PlaceLineSieve sieve{&Stripes::keeps, &stripes};
                const bool sieved = rnd.chance(50);
                std::vector<const TDListNode*> nodes;
                EntityNodesMeetingOrFar(d, boxes, nodes, fine ? &*fine : nullptr, sieved ? &sieve : nullptr);
                std::vector<TDrawEntity*> expected;
                const std::vector<TDrawEntity*> meeting =
                    walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes, false, fine ? &*fine : nullptr);
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                    PlaceBox b;
                    const bool fineLine = e.Kind == ekLine && e.Width <= PlaceFinePen && PlaceExtentOf(e, b);
                    const bool kept = !sieved || !fineLine || Stripes::keeps(&stripes, e.Group & 15, b);
                    if (PlaceReachesFar(e) || (kept && std::find(meeting.begin(), meeting.end(), &e) != meeting.end()))
                        expected.push_back(&e);
                }
                for (const TDListNode* n : nodes) {
                    answer.push_back(&EntityAt(n));
                    ASSERT_TRUE(n == DrawingEntities[d]->first || n->prev->next == n) << "step " << step;
                }
                ASSERT_EQ(answer, expected) << "step " << step;
                // What the trees' bounds alone promise: never more than the
                // answer, and every boxed record to a question holding all.
                if (!sieved) ASSERT_LE(EntityNodesSurelyMeeting(d, boxes, fine ? &*fine : nullptr), nodes.size());
                GroupBoxes everywhere;
                const float inf = std::numeric_limits<float>::infinity();
                everywhere.fill({-inf, -inf, inf, inf});
                size_t boxed = 0;
                for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                    PlaceBox b;
                    boxed += PlaceExtentOf(e, b);
                }
                ASSERT_EQ(EntityNodesSurelyMeeting(d, everywhere, fine ? &everywhere : nullptr), boxed) << "step " << step;
                // The same with a second question beside it: each record of
                // either, once, in list order.
                const GroupBoxes more = rnd.groups();
                const std::vector<GroupBoxes> questions{boxes, more}, fines{fine.value_or(boxes), more};
                EntityNodesMeetingAnyOrFar(d, questions, fines, nodes, sieved ? &sieve : nullptr);
                const std::vector<TDrawEntity*> first = expected, second =
                    walked<TDrawEntity>(DrawingEntities[d], nullptr, &more, false, &more);
                expected.clear();
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                    PlaceBox b;
                    const bool fineLine = e.Kind == ekLine && e.Width <= PlaceFinePen && PlaceExtentOf(e, b);
                    const bool kept = !sieved || !fineLine || Stripes::keeps(&stripes, e.Group & 15, b);
                    if (std::find(first.begin(), first.end(), &e) != first.end() ||
                        (kept && std::find(second.begin(), second.end(), &e) != second.end()))
                        expected.push_back(&e);
                }
                answer.clear();
                for (const TDListNode* n : nodes) answer.push_back(&EntityAt(n));
                ASSERT_EQ(answer, expected) << "step " << step;
            } else if (rnd.chance(50)) {
                const PlaceBox box = rnd.box();
                EntitiesMeeting(d, box, answer);
                ASSERT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], &box, nullptr)) << "step " << step;
            } else {
                const GroupBoxes boxes = rnd.groups();
                EntitiesMeeting(d, boxes, answer);
                ASSERT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes)) << "step " << step;
                EntitiesMeetingWithLooseEnds(d, boxes, answer);
                const std::vector<TDrawEntity*> loose = walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes, true);
                ASSERT_EQ(answer, loose) << "step " << step;
                // The snaps' question: of those, the lines and rings the sieve
                // keeps by the outline the index tells of each, and every
                // record with loose ends; the lines and rings without loose
                // ends as entries that tell their records' pages, boxes and
                // outlines, the others as records, each in list order.
                const Probe probes[3] = {{rnd.coord(), rnd.coord()}, {rnd.coord(), rnd.coord()}, {rnd.coord(), rnd.coord()}};
                // Those lines and rings are asked with boxes of their own.
                const GroupBoxes outlineBoxes = rnd.chance(50) ? rnd.within(boxes) : boxes;
                // At times by their distance from a point of each page, which
                // the sieve promises: the index leaves out what lies beyond
                // it, of some pages (a base not finite promises nothing).
                Reaching reaching;
                for (size_t p = 0; p < 3; ++p) {
                    const PlaceBox& b = outlineBoxes[p];
                    reaching.reaches[p] = {b.loX / 2.0 + b.hiX / 2.0 + (rnd.size() - 1000) / 4,
                                           b.loY / 2.0 + b.hiY / 2.0 + (rnd.size() - 1000) / 4,
                                           rnd.chance(15) ? INFINITY : rnd.size() / 4, rnd.chance(50) ? 1e-5 : 0,
                                           rnd.chance(50) ? 1.0 / 64 : 0};
                }
                const bool reached = rnd.chance(50);
                const PlaceOutlineSieve sieve = reached ? PlaceOutlineSieve{&Reaching::nearness, &reaching, &reaching.reaches}
                                                        : PlaceOutlineSieve{&Probe::nearness, probes};
                std::vector<PlaceNearEntry> settled;
                EntitiesNearUnread(d, boxes, outlineBoxes, sieve, settled, answer);
                std::vector<TDrawEntity*> expected, expectedSettled, settledRecords;
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                    const bool outlined = e.Width <= PlaceFinePen &&
                                          (e.Kind == ekLine || e.Kind == ekArc || (e.Kind == ekCircle && PlaceRingLike(e)));
                    PlaceBox b;
                    const bool taken = outlined ? (PlaceExtentOf(e, b) && b.Meets(outlineBoxes[e.Group & 15]) &&
                                                   sieve.nearness(sieve.context, e.Group & 15, outlineOf(e), b) < INFINITY) ||
                                                      (looseEnds(e) && !boxes[e.Group & 15].Empty())
                                                : std::find(loose.begin(), loose.end(), &e) != loose.end();
                    if (!taken) continue;
                    expected.push_back(&e);
                    if (outlined && !looseEnds(e)) expectedSettled.push_back(&e);
                }
                for (const PlaceNearEntry& n : settled) {
                    TDrawEntity& e = PlaceEntityOf(d, n);
                    settledRecords.push_back(&e);
                    PlaceBox b;
                    ASSERT_TRUE(PlaceExtentOf(e, b)) << "step " << step;
                    const PlaceOutline outline = outlineOf(e);
                    ASSERT_TRUE(b.loX == n.box.loX && b.loY == n.box.loY && b.hiX == n.box.hiX && b.hiY == n.box.hiY &&
                                n.page == (e.Group & 15) && n.outline == outline && n.seq == PlaceOrderOf(e) &&
                                n.nearness == sieve.nearness(sieve.context, n.page, outline, b))
                        << "step " << step;
                }
                ASSERT_EQ(settledRecords, expectedSettled) << "step " << step;
                std::vector<TDrawEntity*> whole = answer;
                whole.insert(whole.end(), settledRecords.begin(), settledRecords.end());
                std::sort(whole.begin(), whole.end(),
                          [](const TDrawEntity* a, const TDrawEntity* b) { return PlaceOrderOf(*a) < PlaceOrderOf(*b); });
                ASSERT_EQ(whole, expected) << "step " << step;
            }
        }
        EXPECT_GT(PlaceIndexBytes(d), 0u);
    }
}

// A question that takes thousands of records (a repair in a dense drawing)
// keeps the list's order too, across records pushed at the front and
// appended, kept first and later, on several layers.
TEST_F(PlaceIndex, LargeAnswersKeepTheListOrder) {
    Random rnd(31);
    const uint8_t d = newDrawing();
    for (int i = 0; i < 6000; ++i) {
        TDrawEntity e = rnd.entity();
        e.Layer = uint8_t(i % 5);
        if (i % 2) DrawingEntities[d]->PushNode(TDrawEntity::Init(nullptr, e));
        else DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, e));
        // Some records come after the first question, so that both a build and what follows it are asked.
        if (i == 3000) UpdatePlaceIndex(d);
    }
    for (const PlaceBox box : {PlaceBox{0, 0, 42000, 42000}, PlaceBox{0, 0, 30000, 42000}, PlaceBox{5000, 9000, 6000, 9500}}) {
        std::vector<TDrawEntity*> answer;
        EntitiesMeeting(d, box, answer);
        EXPECT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], &box, nullptr));
        GroupBoxes boxes{};
        boxes.fill(box);
        std::vector<const TDListNode*> nodes;
        EntityNodesMeetingOrFar(d, boxes, nodes);
        const std::vector<TDrawEntity*> meeting = walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes);
        const std::set<const TDrawEntity*> met(meeting.begin(), meeting.end());
        std::vector<TDrawEntity*> expected, got;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (PlaceReachesFar(e) || met.contains(&e)) expected.push_back(&e);
        for (const TDListNode* n : nodes) got.push_back(&EntityAt(n));
        EXPECT_EQ(got, expected);
    }
    PlaceBox all{0, 0, 42000, 42000};
    std::vector<TDrawEntity*> answer;
    EntitiesMeeting(d, all, answer);
    EXPECT_GT(answer.size(), 4096u);
}

// Records emptied by a delete all share one box at the origin. Deletes and
// their undo, large and small, answer as the walk does. The undo of the
// large one took time growing with the square of its count (minutes here);
// a hang of it is the suite's to catch, its speed is bench/place_index's.
TEST_F(PlaceIndex, LargeDeletesAndTheirUndoAnswerAsTheWalk) {
    const uint8_t d = newDrawing();
    DrawingStep[d] = 1;
    constexpr int N = 200000;
    for (int i = 0; i < N; ++i) {
        TDrawEntity e;
        e.Kind = ekLine, e.Step = 1;
        e.X1 = float(i % 500 * 80), e.Y1 = float(i / 500 * 80), e.X2 = e.X1 + 50, e.Y2 = e.Y1 + 30;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, e));
    }
    const std::vector<TDrawEntity*> all = recordsOf(d);
    const PlaceBox nearOrigin{-10, -10, 500, 500}, elsewhere{20000, 20000, 21000, 20500};
    auto answersAsTheWalk = [&](const char* when) {
        for (const PlaceBox& box : {nearOrigin, elsewhere}) {
            std::vector<TDrawEntity*> answer;
            EntitiesMeeting(d, box, answer);
            ASSERT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], &box, nullptr)) << when;
        }
    };
    auto erase = [&](size_t from, size_t to) -> TInPlaceEdit& {
        TInPlaceEdit& edit = BeginInPlaceEdit();
        const std::vector<TDrawEntity*> going(all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(to));
        KeepStatesBefore(edit, going);
        for (TDrawEntity* e : going) TDrawEntity::Init(e, TDrawEntity{});
        return edit;
    };
    answersAsTheWalk("before");
    TInPlaceEdit& large = erase(0, 150000);
    answersAsTheWalk("after the large delete");
    TInPlaceEdit& small = erase(150000, 160000);
    answersAsTheWalk("after the small delete");
    TInPlaceEdit& one = erase(160000, 160001);
    answersAsTheWalk("after one more");
    for (TInPlaceEdit* edit : {&one, &small, &large}) {
        ApplyInPlaceEdit(*edit, false);
        answersAsTheWalk("after an undo");
    }
    for (TInPlaceEdit* edit : {&large, &small, &one}) {
        ApplyInPlaceEdit(*edit, true);
        answersAsTheWalk("after a redo");
    }
    ApplyInPlaceEdit(small, false);
    answersAsTheWalk("after the small delete's undo amid the crowd");
}

// Pictures keep their own trees, kept by the same points.
TEST_F(PlaceIndex, PicturesAnswerAsTheWalk) {
    Random rnd(7);
    const uint8_t d = newDrawing();
    for (int i = 0; i < 400; ++i) {
        TBitmapItem b;
        b.X1 = rnd.coord(), b.Y1 = rnd.coord(), b.X2 = b.X1 + rnd.size(), b.Y2 = b.Y1 + rnd.size();
        DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, b));
        TMetafileItem m;
        m.X1 = b.X1, m.Y1 = b.Y1, m.X2 = b.X2, m.Y2 = b.Y2;
        DrawingMetafiles[d]->Add(TMetafileItem::Init(nullptr, m));
    }
    std::vector<TBitmapItem*> bitmaps;
    std::vector<TMetafileItem*> metafiles;
    for (int round = 0; round < 20; ++round) {
        TInPlaceEdit& edit = BeginInPlaceEdit();
        int n = 0;
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (n++ % 17 == round % 17) KeepStateBefore(edit, b), b.X1 -= 3000, b.X2 += 3000;
        n = 0;
        for (TMetafileItem& m : MetafilesOf(DrawingMetafiles[d]))
            if (n++ % 13 == round % 13) KeepStateBefore(edit, m), m.Y1 -= 3000, m.Y2 += 3000;
        if (round % 3 == 2) ApplyInPlaceEdit(edit, false);
        const PlaceBox box = rnd.box();
        BitmapsMeeting(d, box, bitmaps);
        ASSERT_EQ(bitmaps, walked<TBitmapItem>(DrawingBitmaps[d], &box, nullptr));
        MetafilesMeeting(d, box, metafiles);
        ASSERT_EQ(metafiles, walked<TMetafileItem>(DrawingMetafiles[d], &box, nullptr));
    }
}

// The box holds what the pick measures of each kind: points along the
// outline (and a text's far corner at any angle) lie inside; it does not
// reach a whole radius further.
TEST_F(PlaceIndex, ABoxHoldsWhatThePickMeasures) {
    struct Case {
        const char* what;
        TDrawEntity e;
        std::vector<std::pair<double, double>> inside, outside;
    };
    auto make = [](uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, int32_t lineType = 0) {
        TDrawEntity e;
        e.Kind = kind, e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2, e.Z1 = z1, e.LineType = lineType;
        return e;
    };
    const double r = 1000, s = std::sqrt(0.5);
    const Case cases[] = {
        {"line", make(ekLine, 10, 20, -30, 40), {{10, 20}, {-30, 40}, {-10, 30}}, {{11, 20}, {-30, 41}}},
        {"circle by its corners", make(ekCircle, 0, 0, 2 * r, 2 * r), {{r, 0}, {2 * r, r}}, {{-1, r}}},
        // The walks take the radius from the width of the corners.
        {"circle of corners wider than high", make(ekCircle, 0, 0, 2 * r, r), {{r, -r / 2}, {r, 1.5 * r}},
         {{r, -r / 2 - 1}}},
        {"arc of a negative radius", make(ekArc, 5000, 5000, -r, 0),
         {{5000 + r, 5000}, {5000, 5000 - r}, {5000 - r * s, 5000 + r * s}}, {{5000 + 2 * r, 5000}}},
        {"ellipse of a long minor axis", make(ekEllipse, 0, 0, r, 2.5f),
         {{0, 2.5 * r}, {0, -2.5 * r}, {r, 0}}, {{0, 2.6 * r}}},
        {"text turned", make(ekText, 100, 100, 0, 0, 300, 50), {{100 - 305, 100}, {100, 100 + 305}}, {{100, 500}}},
        // A read text keeps its file's second point until a draw measures it.
        {"text of a far stored corner", make(ekText, 100, 100, 900, 100, 0, 50), {{900, 100}}, {{901, 100}}},
        {"point by both its corners", make(ekPoint, 7, 8, 99, 99), {{7, 8}, {99, 99}}, {{6, 8}, {99, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceBox b;
        ASSERT_TRUE(PlaceExtentOf(c.e, b));
        for (auto [x, y] : c.inside) EXPECT_TRUE(PlaceBox::Spanning(x, y, x, y).Meets(b)) << x << "," << y;
        for (auto [x, y] : c.outside) EXPECT_FALSE(PlaceBox::Spanning(x, y, x, y).Meets(b)) << x << "," << y;
    }
    PlaceBox b;
    EXPECT_FALSE(PlaceExtentOf(make(ekOleFrame, 0, 0, 1, 1), b));
    EXPECT_FALSE(PlaceExtentOf(make(ekLine, 0, 0, NAN, 1), b));
}

// Whatever floats a file or a tool stores, the index orders them: a drawing
// whose middles lie a few tiny floats apart (the scale of its order was
// infinite, and a middle at its edge fell to no place), one spanning the
// widest floats, and records of NaN or infinite corners, which are kept and
// found as the walk finds them.
TEST_F(PlaceIndex, AnyStoredFloatIsOrderedAndFoundAsTheWalk) {
    constexpr float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float tiny = std::numeric_limits<float>::denorm_min(), big = std::numeric_limits<float>::max();
    struct Corners {
        float x1, y1, x2, y2;
    };
    struct Case {
        const char* what;
        std::vector<Corners> lines;
    };
    const Case cases[] = {
        {"two lines 1e-36 wide", {{0, 0, 1e-36f, 0}, {1e-36f, 1e-36f, 1e-36f, 0}}},
        {"lines of the least floats", {{0, 0, tiny, 0}, {tiny, tiny, 0, tiny}, {-tiny, 0, 0, -tiny}}},
        {"a NaN corner among lines", {{0, 0, 10, 10}, {nan, 0, 5, 5}, {1e-36f, 0, 0, 1e-36f}}},
        {"infinite corners", {{-inf, 0, inf, 0}, {0, inf, 0, inf}, {1, 1, 2, 2}}},
        {"a double of 1e308 stored", {{float(1e308), 0, 0, 0}, {float(-1e308), float(-1e308), 3, 3}, {0, 0, 1, 1}}},
        {"the widest floats", {{-big, -big, -big, -big}, {big, big, big, big}, {0, 0, 1, 1}, {-big, 0, big, 0}}},
    };
    const PlaceBox questions[] = {{0, 0, 0, 0},      {-1, -1, 1, 1},      {1e-36f, 1e-36f, 1e-36f, 1e-36f},
                                  {tiny, 0, tiny, tiny}, {-big, -big, big, big}, {-inf, -inf, inf, inf},
                                  {1, 1, 2, 2},      {big, big, big, big}};
    SetPlaceIndexCrossCheck(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint8_t d = newDrawing();
        // Enough for the order to matter, on two pages and of each kind that takes a box of its own.
        for (int copy = 0; copy < 40; ++copy)
            for (const Corners& at : c.lines) {
                TDrawEntity e;
                e.Kind = copy % 3 == 0 ? ekLine : copy % 3 == 1 ? ekCircle : ekPoint;
                e.Group = uint8_t(copy % 2);
                e.X1 = at.x1, e.Y1 = at.y1, e.X2 = at.x2, e.Y2 = at.y2;
                DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, e));
            }
        for (const PlaceBox& box : questions) {
            std::vector<TDrawEntity*> answer;
            EntitiesMeeting(d, box, answer);
            EXPECT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], &box, nullptr)) << box.loX << " " << box.hiX;
            GroupBoxes boxes{};
            boxes.fill(box);
            EntitiesMeeting(d, boxes, answer);
            EXPECT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes)) << box.loX << " " << box.hiX;
        }
        std::vector<TDrawEntity*> onPage;
        EntitiesOnLayer(d, 1, -1, onPage);
        EXPECT_EQ(onPage.size(), c.lines.size() * 20);
        // Taken in after the build as well.
        TDrawEntity e;
        e.Kind = ekLine, e.X1 = c.lines[0].x1, e.Y1 = c.lines[0].y1, e.X2 = c.lines[0].x2, e.Y2 = c.lines[0].y2;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, e));
        for (const PlaceBox& box : questions) {
            std::vector<TDrawEntity*> answer;
            EntitiesMeeting(d, box, answer);
            EXPECT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], &box, nullptr)) << box.loX << " " << box.hiX;
        }
    }
}

// Under the switch a change that bypasses the store's points stops the
// program at the next question instead of answering wrong.
TEST_F(PlaceIndex, TheCrossCheckStopsOnAnUnnotedChange) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const uint8_t d = newDrawing();
    CurrentDrawing = d;
    BeginDrawingOperation();
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Kind = ekLine, EntityTemplate.Step = 1;
    EntityTemplate.X2 = EntityTemplate.Y2 = 10;
    TDrawEntity* line = AddEntityFromTemplate();
    SetPlaceIndexCrossCheck(true);
    std::vector<TDrawEntity*> answer;
    std::vector<const TDListNode*> far;
    EntitiesMeeting(d, PlaceBox{5, 5, 6, 6}, answer);
    EXPECT_EQ(answer, std::vector<TDrawEntity*>{line});
    // A layer changed unnoted: its records are kept under the layer they had.
    line->Layer = 3;
    EXPECT_DEATH(EntitiesOnLayer(d, 0, 3, answer), "changed unnoted");
    EXPECT_DEATH(LiveEntityOnLayer(d, 0, 0), "changed unnoted");
    line->Layer = 0;
    line->X1 = line->X2 = 100;
    EXPECT_DEATH(EntitiesMeeting(d, PlaceBox{50, 0, 150, 10}, answer), "changed unnoted");
    // A record that reaches far is in every answer: only its entry tells that it moved.
    line->X1 = 0, line->X2 = 10;
    EntityTemplate.PolyIndex = 1;
    TDrawEntity* edge = AddEntityFromTemplate();
    EntityNodesMeetingOrFar(d, GroupBoxes{}, far);
    EXPECT_EQ(far.size(), 1u);
    edge->X1 = edge->X2 = 100;
    EXPECT_DEATH(EntityNodesMeetingOrFar(d, GroupBoxes{}, far), "changed unnoted");
}

namespace {

// A record of a kind at its two corners; an arc's corner is its radius and
// start angle, a text's size its height and width.
std::optional<uint8_t> PlaceIndex::builtDrawing(Built built, const std::vector<TDrawEntity>& records, size_t part) {
    uint8_t d = newDrawing();
    DrawingStep[d] = 1;
    for (TDrawEntity e : records) {
        e.Step = 1;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, e));
    }
    SetPlaceReadPartSize(part);
    SetPlaceIndexMergesParts(built == Built::InPartsMerged);
    if (built == Built::InPartsOnThreads) BuildPlaceIndexInParts(d);
    if (built == Built::ByAReadOnOneProcessor || built == Built::InPartsMerged) {
        DrawingPaperWidth[d] = 420, DrawingPaperHeight[d] = 297, DrawingScale[d] = 100;
        const std::string bytes = WriteQlsDrawing(d, QlsWriteOptions{}, QlsProgramValues{});
        ReleaseDrawingSlot(d);
        d = newDrawing();
        std::optional<OnOneProcessor> pinned;
        if (built == Built::ByAReadOnOneProcessor) pinned.emplace();
        const bool read = ReadQlsDrawing(bytes, d, {}).Ok;
        pinned.reset();
        SetPlaceReadPartSize(0);
        if (!read) return std::nullopt;
        // A drawing of one part has nothing to merge.
        if (built == Built::InPartsMerged && MergePlaceIndexParts(d) != (records.size() > part)) return std::nullopt;
    }
    SetPlaceReadPartSize(0);
    return d;
}

TDrawEntity placed(uint8_t kind, float x1, float y1, float x2, float y2) {
    TDrawEntity e;
    e.Kind = kind, e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    if (kind == ekArc) e.Z1 = 30, e.Z2 = 200;
    if (kind == ekText) e.Z1 = 250, e.LineType = 30;
    return e;
}

// Every step-th record of the drawing changed by change(record, i) as an
// edit kept for undo does, i counting the records changed.
template <class Change> TInPlaceEdit& changeEvery(uint8_t d, size_t step, Change change) {
    const std::vector<TDrawEntity*> all = recordsOf(d);
    std::vector<TDrawEntity*> changed;
    for (size_t i = 0; i < all.size(); i += step) changed.push_back(all[i]);
    TInPlaceEdit& edit = BeginInPlaceEdit();
    KeepStatesBefore(edit, changed);
    for (size_t i = 0; i < changed.size(); ++i) change(*changed[i], i);
    return edit;
}

}  // namespace

// The packed trees, built at the first question, in parts on threads, or
// by a read on one processor record by record, and then with some of their
// entries taken out by changes, answer as a scan of every record: plans of
// each shape a drawing takes, and questions that meet nothing, a point, an
// edge exactly, or the whole plane.
TEST_F(PlaceIndex, PackedTreesAnswerAsAScanOfEveryRecord) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    using Plan = std::vector<TDrawEntity> (*)();
    struct Case {
        const char* what;
        Plan plan;
    };
    const Case cases[] = {
        {"an empty drawing", [] { return std::vector<TDrawEntity>{}; }},
        {"one line", [] { return std::vector<TDrawEntity>{placed(ekLine, 100, 100, 300, 200)}; }},
        // Grids of short lines, circles, arcs and texts: nodes of every level, and a last one part full.
        {"a grid of 7,001 short records of four kinds on three layers", [] {
             std::vector<TDrawEntity> v;
             for (int i = 0; i < 7001; ++i) {
                 const float x = float(i % 97) * 430, y = float(i / 97) * 410;
                 TDrawEntity e = i % 4 == 0 ? placed(ekLine, x, y, x + 120, y - 80)
                                 : i % 4 == 1 ? placed(ekCircle, x, y, x + 120, y + 120)
                                 : i % 4 == 2 ? placed(ekArc, x, y, 90, 0)
                                              : placed(ekText, x, y, x + 120, y + 120);
                 e.Layer = uint8_t(i % 3);
                 v.push_back(e);
             }
             return v;
         }},
        // Long lines and wide rings over the whole sheet among short ones, some of wide pens.
        {"records reaching across the sheet", [] {
             std::vector<TDrawEntity> v;
             std::mt19937 gen(5);
             std::uniform_real_distribution<float> at(0, 42000);
             for (int i = 0; i < 3000; ++i) {
                 const float x = at(gen), y = at(gen), reach = i % 10 == 0 ? 30000 : 200;
                 TDrawEntity e = i % 3 == 2 ? placed(ekCircle, x, y, x + reach, y + reach)
                                            : placed(ekLine, x, y, x + reach, y - reach / 2);
                 e.Width = i % 7 == 0 ? PlaceThinPen + 1 : 1;
                 v.push_back(e);
             }
             return v;
         }},
        // One or two records a part on each layer of every page, of every
        // class: more trees than the room a build cuts its trees from holds.
        {"a few records on every layer of every page", [] {
             std::vector<TDrawEntity> v;
             for (int i = 0; i < 9000; ++i) {
                 const float x = float(i % 89) * 470, y = float(i / 89) * 400;
                 TDrawEntity e = i % 3 == 0 ? placed(ekLine, x, y, x + 90, y + (i % 2 ? 60 : -60))
                                 : i % 3 == 1 ? placed(ekCircle, x, y, x + 90, y + 90)
                                              : placed(ekArc, x, y, 45, 0);
                 e.Group = uint8_t(i / 16 % 16), e.Layer = uint8_t(i % 16);
                 e.Width = i % 5 == 0 ? PlaceThinPen + 1 : 1;
                 v.push_back(e);
             }
             return v;
         }},
        // Thousands at one point, with a few elsewhere and some on another layer.
        {"duplicates at one point", [] {
             std::vector<TDrawEntity> v;
             for (int i = 0; i < 5000; ++i) {
                 const float x = i % 1000 == 999 ? 40000 : 2500;
                 TDrawEntity e = placed(i % 5 == 0 ? ekPoint : ekLine, x, 1250, x, 1250);
                 e.Layer = uint8_t(i % 11 == 0);
                 v.push_back(e);
             }
             return v;
         }},
    };
    const PlaceBox questions[] = {
        {0, 0, 42000, 42000},        {-inf, -inf, inf, inf},      {2500, 1250, 2500, 1250},  {2499, 1249, 2501, 1251},
        {120, -80, 120, -80},        {43000, 43000, 44000, 44000}, {10000, 0, 10001, 42000}, {20000, 20000, 23000, 21000},
        {-50000, 1000, 50000, 1001},
    };
    SetPlaceIndexCrossCheck(false);
    auto scanLayer = [](uint8_t d, int layer) {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if ((e.Group & 15) == 0 && (layer < 0 || (e.Layer & 15) == layer)) out.push_back(&e);
        return out;
    };
    auto answersAsTheScan = [&](uint8_t d, const char* when) {
        for (const PlaceBox& box : questions) {
            std::vector<TDrawEntity*> answer;
            EntitiesMeeting(d, box, answer);
            ASSERT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], &box, nullptr))
                << when << ", box " << box.loX << " " << box.loY << " " << box.hiX << " " << box.hiY;
            GroupBoxes boxes{};
            boxes.fill(box);
            EntitiesMeeting(d, boxes, answer);
            ASSERT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes)) << when;
        }
        for (int layer : {-1, 0, 1, 2}) {
            std::vector<TDrawEntity*> onLayer;
            EntitiesOnLayer(d, 0, layer, onLayer);
            ASSERT_EQ(onLayer, scanLayer(d, layer)) << when << ", layer " << layer;
        }
    };
    for (const Case& c : cases)
        for (const Built built : EveryBuild) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(int(built));
            const std::optional<uint8_t> built_ = builtDrawing(built, c.plan(), 700);
            ASSERT_TRUE(built_);
            const uint8_t d = *built_;
            answersAsTheScan(d, "as built");
            // Every third record moved away, every seventh emptied: their
            // entries leave the packed trees and come again after them.
            TInPlaceEdit& edit = changeEvery(d, 3, [](TDrawEntity& e, size_t i) {
                if (i % 7 == 0) TDrawEntity::Init(&e, TDrawEntity{});
                else e.X1 += 5000, e.X2 += 5000, e.Layer = uint8_t((e.Layer + 1) % 3);
            });
            answersAsTheScan(d, "after the changes");
            ApplyInPlaceEdit(edit, false);
            answersAsTheScan(d, "after their undo");
            ReleaseDrawingSlot(d);
        }
}

// The snaps' question of a dense drawing with a reach promised: wide rings
// about the pointer, some deep inside whole nodes of them, some passing at
// the edge of the reach, and long lines of every direction through it or
// just beyond, packed as each build packs them, take what the sieve keeps
// and no other.
TEST_F(PlaceIndex, TheSnapsQuestionTakesWhatLiesWithinItsReach) {
    constexpr double px = 21000, py = 21000;
    auto plan = [] {
        std::vector<TDrawEntity> v;
        std::mt19937 gen(11);
        auto uniform = [&gen](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
        for (int i = 0; i < 4000; ++i) {
            const double a = uniform(0, 2 * M_PI), edge = uniform(-600, 600);
            TDrawEntity e;
            switch (i % 4) {
            case 0: case 1: {
                // About the pointer at large, or passing near it.
                const double r = uniform(3000, 15000), off = i % 8 < 4 ? uniform(0, 2500) : r + edge;
                const double cx = px + off * std::cos(a), cy = py + off * std::sin(a);
                e = i % 4 == 0 ? placed(ekCircle, float(cx - r), float(cy - r), float(cx + r), float(cy + r))
                               : placed(ekArc, float(cx), float(cy), float(r), 0);
                break;
            }
            default: {
                // Through the pointer's reach or beside it, of any run.
                const double half = uniform(500, 10000), across = edge, along = uniform(-half, half);
                const double cx = px - across * std::sin(a) - along * std::cos(a), cy = py + across * std::cos(a) - along * std::sin(a);
                e = placed(ekLine, float(cx - half * std::cos(a)), float(cy - half * std::sin(a)),
                           float(cx + half * std::cos(a)), float(cy + half * std::sin(a)));
            }
            }
            e.Layer = uint8_t(i % 7 == 0);
            v.push_back(e);
        }
        return v;
    };
    struct Ask {
        double x, y, base, perSize, perWidth;
    };
    const Ask asks[] = {{px, py, 0, 0, 1.0 / 256}, {px, py, 300, 0, 0},   {px, py, 40, 1e-5, 1.0 / 256},
                        {px + 2500, py - 1200, 300, 0, 1.0 / 64}, {px, py, 3000, 0, 0}, {px - 7000, py + 9000, 150, 1e-5, 0}};
    SetPlaceIndexCrossCheck(false);
    for (const Built built : EveryBuild) {
        SCOPED_TRACE(int(built));
        const std::optional<uint8_t> built_ = builtDrawing(built, plan(), 1500);
        ASSERT_TRUE(built_);
        const uint8_t d = *built_;
        for (const Ask& ask : asks) {
            SCOPED_TRACE(ask.base);
            Reaching reaching;
            reaching.reaches[0] = {ask.x, ask.y, ask.base, ask.perSize, ask.perWidth};
            GroupBoxes boxes{};
            boxes[0] = PlaceBox::Around(ask.x, ask.y, ask.base + 1000);
            std::vector<PlaceNearEntry> settled;
            std::vector<TDrawEntity*> others, taken, expected;
            EntitiesNearUnread(d, boxes, boxes, PlaceOutlineSieve{&Reaching::nearness, &reaching, &reaching.reaches},
                               settled, others);
            EXPECT_TRUE(others.empty());
            for (const PlaceNearEntry& n : settled) taken.push_back(&PlaceEntityOf(d, n));
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                PlaceBox b;
                if (PlaceExtentOf(e, b) && b.Meets(boxes[0]) && Reaching::nearness(&reaching, 0, outlineOf(e), b) < INFINITY)
                    expected.push_back(&e);
            }
            EXPECT_EQ(taken, expected);
            // Many lie within each reach: the plan asks something of the question.
            EXPECT_GT(expected.size(), 20u);
        }
    }
}

// The trees of a read in parts are merged at the first question: changes
// made before it (records moved to the list's end, taken from their trees at
// once; others moved, emptied and turned into other kinds, taken at that
// question; some added) are in the merged trees as they are then, and the
// questions after it, and after the changes' undo and redo, answer as the
// walk: the cross-check holds every entry against its record at each
// question too.
TEST_F(PlaceIndex, AMergeOfThePartsAnswersAsTheWalkThroughChangesMadeBefore) {
    auto plan = [] {
        std::vector<TDrawEntity> v;
        Random rnd(17);
        for (int i = 0; i < 6000; ++i) {
            const float x = rnd.coord(), y = rnd.coord(), run = rnd.size() * 4 - 4000;
            TDrawEntity e = i % 3 == 0 ? placed(ekCircle, x, y, x + std::fabs(run), y + std::fabs(run))
                            : i % 3 == 1 ? placed(ekArc, x, y, std::fabs(run), 0)
                                         : placed(ekLine, x, y, x + run, y + (i % 2 ? run : -run) / 3);
            e.Layer = uint8_t(i % 5 == 0);
            if (i % 11 == 0) e.Width = PlaceThinPen + 1;
            v.push_back(e);
        }
        return v;
    };
    SetPlaceIndexCrossCheck(true);
    const std::optional<uint8_t> built = builtDrawing(Built::ByAReadOnOneProcessor, plan(), 400);
    ASSERT_TRUE(built);
    const uint8_t d = *built;
    SetPlaceIndexMergesParts(true);
    Random rnd(23);
    auto answersAsTheWalk = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int q = 0; q < 6; ++q) {
            const GroupBoxes boxes = rnd.groups();
            std::vector<TDrawEntity*> answer;
            EntitiesMeeting(d, boxes, answer);
            ASSERT_EQ(answer, walked<TDrawEntity>(DrawingEntities[d], nullptr, &boxes));
            // The snaps' question about a point, with a reach promised.
            Reaching reaching;
            reaching.reaches[0] = {rnd.coord(), rnd.coord(), 200 + rnd.size() / 2, 1e-5, 1.0 / 64};
            GroupBoxes near{};
            near[0] = PlaceBox::Around(reaching.reaches[0].x, reaching.reaches[0].y, reaching.reaches[0].base + 500);
            std::vector<PlaceNearEntry> settled;
            EntitiesNearUnread(d, near, near, PlaceOutlineSieve{&Reaching::nearness, &reaching, &reaching.reaches},
                               settled, answer);
            std::vector<TDrawEntity*> taken, expected;
            for (const PlaceNearEntry& n : settled) taken.push_back(&PlaceEntityOf(d, n));
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                PlaceBox b;
                const bool outlined = e.Width <= PlaceFinePen &&
                                      (e.Kind == ekLine || e.Kind == ekArc || (e.Kind == ekCircle && PlaceRingLike(e)));
                if (outlined && !looseEnds(e) && PlaceExtentOf(e, b) && b.Meets(near[0]) &&
                    Reaching::nearness(&reaching, 0, outlineOf(e), b) < INFINITY)
                    expected.push_back(&e);
            }
            ASSERT_EQ(taken, expected);
        }
    };
    for (int i = 0; i < 40; ++i) {
        const TDListNode* node = DrawingEntities[d]->first;
        for (size_t k = 0, at = rnd.below(3000); k < at; ++k) node = node->next;
        MoveEntityToEnd(d, node);
    }
    TInPlaceEdit& edit = changeEvery(d, 5, [](TDrawEntity& e, size_t i) {
        if (i % 7 == 0) TDrawEntity::Init(&e, TDrawEntity{});
        else if (i % 7 == 1) e.Kind = e.Kind == ekLine ? ekCircle : ekLine;
        else e.X1 += 3000, e.X2 += e.Kind == ekArc ? 0 : 3000, e.Layer = uint8_t(e.Layer ^ 1);
    });
    for (int i = 0; i < 50; ++i) DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, placed(ekLine, rnd.coord(), rnd.coord(), rnd.coord(), rnd.coord())));
    answersAsTheWalk("merged after the changes");
    // The first question merged them: nothing is left to merge.
    EXPECT_FALSE(MergePlaceIndexParts(d));
    ApplyInPlaceEdit(edit, false);
    answersAsTheWalk("after their undo");
    ApplyInPlaceEdit(edit, true);
    answersAsTheWalk("after their redo");
    ReleaseDrawingSlot(d);
}
