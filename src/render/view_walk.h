// The records a repaint of a view that shows part of the drawing must
// draw, read from the place index instead of a walk over the list.
#pragma once
#include <cstddef>
#include <vector>
#include "render/renderstate.h"
#include "store/entities.h"

// The records the full repaint of the surface's view would change: those
// that can paint on the back image, those that reach far wherever they lie,
// those it cleans up (marked, of zero size, an arc whose end lies below its
// start) and the list's last record, with the whole run of an outline around any of them, in list
// order. Drawn in this order they give the full walk's picture. False
// (out empty) where the walk of the whole list serves as well: a 3D view,
// or a view that shows most of the drawing.
bool RecordsOfView(const RenderSurface& s, std::vector<TDrawEntity*>& out);

// f of each of the view's records in turn. They lie anywhere in the list's
// memory: each is asked for a few turns ahead, all its cache lines, so that
// their misses overlap.
template <class F> void ForEachOfView(const std::vector<TDrawEntity*>& records, F&& f) {
    constexpr size_t Ahead = 8;
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            const char* r = reinterpret_cast<const char*>(records[i + Ahead]);
            __builtin_prefetch(r);
            __builtin_prefetch(r + 64);
            __builtin_prefetch(r + sizeof(TDrawEntity) - 1);
        }
        f(*records[i]);
    }
}
