#include "tools/edit/chain_runs.h"
#include <algorithm>
#include <cmath>
#include "render/damage.h"
#include "render/erase.h"
#include "store/drawings.h"
#include "store/place_index.h"

namespace {

bool goesOn(const TDrawEntity& piece, const TDrawEntity& next) {
    const WorldPoint end = ChainPieceLast(piece), start = ChainPieceFirst(next);
    // An arc's ends are worked out from its angles, a float's rounding off.
    const double near = 1e-5 * (1 + std::max({std::fabs(start.x), std::fabs(start.y)}));
    return std::fabs(end.x - start.x) <= near && std::fabs(end.y - start.y) <= near;
}

}  // namespace

std::vector<TDrawEntity*> ChainAround(uint8_t d, TDrawEntity& e) {
    const TDListNode* at = PlaceNodeOf(d, e);
    for (const TDListNode* n = at ? nullptr : DrawingEntities[d]->first; n && !at; n = n->next)
        if (&EntityAt(n) == &e) at = n;
    const auto skipped = [d](const TDrawEntity& r) {
        return !EntityLive(r.Step, d) || (r.PolyIndex == 0 && !IsChainPiece(r));
    };
    std::vector<TDrawEntity*> chain;
    for (const TDListNode* n = at; n && e.FillColour != -1;) {
        n = n->prev;
        if (!n || skipped(EntityAt(n))) continue;
        TDrawEntity& r = EntityAt(n);
        if (!IsChainPiece(r) || r.FillColour > 0) break;
        chain.push_back(&r);
        if (r.FillColour == -1) break;
    }
    std::reverse(chain.begin(), chain.end());
    chain.push_back(&e);
    for (const TDListNode* n = at; n && e.FillColour < 0;) {
        n = n->next;
        if (!n || skipped(EntityAt(n))) continue;
        TDrawEntity& r = EntityAt(n);
        if (!IsChainPiece(r) || r.FillColour == -1) break;
        chain.push_back(&r);
        if (r.FillColour > 0) break;
    }
    return chain;
}

void NumberChainRuns(DrawingWindowBase& w, const std::vector<TDrawEntity*>& pieces,
                     const std::function<void(TDrawEntity&)>& keep) {
    // The steps the chain drew across its gaps, over the records outside
    // any run between its pieces too, go from the screen.
    for (size_t k = 1; k < pieces.size(); ++k)
        if (pieces[k - 1]->FillColour < 0 && pieces[k]->FillColour != -1 && !goesOn(*pieces[k - 1], *pieces[k]))
            RecordEntityDamage(w, ChainStep(*pieces[k - 1], *pieces[k]));
    for (size_t from = 0, i = 1; i <= pieces.size(); ++i) {
        if (i < pieces.size() && goesOn(*pieces[i - 1], *pieces[i])) continue;
        for (size_t k = from; k < i; ++k) {
            TDrawEntity& p = *pieces[k];
            const int32_t n = k + 1 == i ? int32_t(i - from) : -int32_t(k - from + 1);
            keep(p);
            // The whole chain is drawn in its last piece's look; within a
            // run the pieces' boxes hold its path.
            RecordEntityDamage(w, p);
            p.FillColour = n;
        }
        from = i;
    }
}
