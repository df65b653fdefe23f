// A repaint of part of a large drawing reads what may paint on its back
// image from the place index, not every record of the list.
#include "render/view_walk.h"
#include <algorithm>
#include "render/damage.h"
#include "store/place_index.h"

namespace {

int32_t orderOf(const TDListNode* n) { return PlaceOrderOf(EntityAt(n)); }

// The nodes of `more` (any order) put into `nodes` (list order), each once.
// A few records among many: each finds its place by a search, so that the
// many are read only where they are drawn.
void mergeInto(std::vector<const TDListNode*>& nodes, std::vector<const TDListNode*>& more) {
    std::sort(more.begin(), more.end(), [](const TDListNode* a, const TDListNode* b) { return orderOf(a) < orderOf(b); });
    more.erase(std::unique(more.begin(), more.end()), more.end());
    const auto place = [](auto from, auto to, int32_t at) {
        return std::lower_bound(from, to, at, [](const TDListNode* n, int32_t v) { return orderOf(n) < v; });
    };
    // Most are in the answer already; the list's last record, where it is
    // not, goes at the end: the many need no copy.
    std::erase_if(more, [&](const TDListNode* m) {
        const auto at = place(nodes.begin(), nodes.end(), orderOf(m));
        return at != nodes.end() && *at == m;
    });
    if (more.empty()) return;
    if (nodes.empty() || orderOf(more.front()) > orderOf(nodes.back())) {
        nodes.insert(nodes.end(), more.begin(), more.end());
        return;
    }
    std::vector<const TDListNode*> merged;
    merged.reserve(nodes.size() + more.size());
    auto from = nodes.begin();
    for (const TDListNode* m : more) {
        const int32_t at = orderOf(m);
        const auto to = place(from, nodes.end(), at);
        merged.insert(merged.end(), from, to);
        from = to;
        merged.push_back(m);
    }
    merged.insert(merged.end(), from, nodes.end());
    nodes.swap(merged);
}

}  // namespace

bool RecordsOfView(const RenderSurface& s, std::vector<TDrawEntity*>& out) {
    out.clear();
    const uint8_t d = CurrentDrawing;
    const TDList* list = DrawingEntities[d];
    if (Is3DView || !list || !list->last || !s.Back) return false;
    const DamageBounds view(OffsetX(), OffsetY(), {Rect(0, 0, s.BackWidth, s.BackHeight)}, false);
    const std::vector<GroupBoxes> boxes = view.Questions(DamageBaseMargin + DamageBounds::HullWidth + 1);
    if (boxes.size() != 1) return false;
    // The many records of a fine pen reach less beyond their boxes.
    const std::vector<GroupBoxes> fine = view.Questions(DamageBaseMargin + PlaceFinePen + 1);
    // A view of most of the drawing reads most records either way; a view
    // of all of it is known so by the index's bounds, before any answer.
    // The cross-check takes the answer all the same, so that the small
    // drawings of the tests walk it.
    const bool check = PlaceIndexCrossCheck();
    const size_t sure = EntityNodesSurelyMeeting(d, boxes[0], &fine[0]);
    if (!check && sure > list->Count() / 2) return false;
    std::vector<const TDListNode*> nodes;
    EntityNodesMeetingOrFar(d, boxes[0], nodes, &fine[0]);
    if (!check && nodes.size() > list->Count() / 2) return false;
    // What the walk writes into wherever it lies: a mark it clears, a shape
    // of zero size it drops, an arc's end it raises; and the last record,
    // which the walk leaves current.
    std::vector<const TDListNode*> more;
    for (const TDrawEntity* e : NotedEntitiesOf(d))
        if (const TDListNode* n = PlaceNodeOf(d, *e)) more.push_back(n);
    GroupBoxes corners;
    for (size_t g = 0; g < corners.size(); ++g) {
        const PlaceBox& q = fine[0][g];
        corners[g] = {q.loX, q.loY, q.loX, q.loY};
    }
    std::vector<TDrawEntity*> loose;
    EntitiesMeetingWithLooseEnds(d, corners, loose);
    for (const TDrawEntity* e : loose)
        if (const TDListNode* n = PlaceNodeOf(d, *e)) more.push_back(n);
    if (nodes.empty() || nodes.back() != list->last) more.push_back(list->last);
    mergeInto(nodes, more);
    WithWholeRuns(nodes, out);
    return true;
}
