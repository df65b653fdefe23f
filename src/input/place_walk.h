// Walks that test only the records the place index finds near a window or a
// stroke. Under the index's cross-check each of them also shows its question
// wide enough: a record left out that the walk would have taken stops the
// program.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "store/entities.h"
#include "store/place_index.h"

// The box of two corners, a little wider for the rounding of a walk's own
// tests (turned coordinates, crossings, centres and radii in floats),
// rounded outward.
inline PlaceBox PlaceBoxWithSlack(long double x1, long double y1, long double x2, long double y2) {
    const long double slack = 1e-6L * (std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2)) + 1e-9L;
    return PlaceBox::Spanning(std::min(x1, x2) - slack, std::min(y1, y2) - slack, std::max(x1, x2) + slack,
                              std::max(y1, y2) + slack);
}

inline bool FinitePlaceBox(const PlaceBox& b) {
    return std::isfinite(b.loX) && std::isfinite(b.loY) && std::isfinite(b.hiX) && std::isfinite(b.hiY);
}

// `takes` answers what the walk would take of a record and changes nothing.
template <class T, class Takes>
void CheckNoneLeftOut(const TDList* list, const std::vector<T*>& answer, Takes takes, const char* walk) {
    if (!PlaceIndexCrossCheck()) return;
    size_t next = 0;
    for (T& r : RecordsOf<T>(list)) {
        if (next < answer.size() && answer[next] == &r) {
            ++next;
            continue;
        }
        if (!takes(r)) continue;
        std::fprintf(stderr, "%s: the place index left out a record the walk takes\n", walk);
        std::abort();
    }
}

// The records of `list` a walk looks at, in list order: every one, or those
// `ask` finds in the place index, which the cross-check holds against `takes`.
template <class T, class Ask, class Takes>
void RecordsForWalk(const TDList* list, bool everyRecord, Ask ask, std::vector<T*>& out, Takes takes,
                    const char* walk) {
    if (everyRecord) {
        out.clear();
        for (T& r : RecordsOf<T>(list)) out.push_back(&r);
        return;
    }
    ask(out);
    CheckNoneLeftOut(list, out, takes, walk);
}
