/*
 * Picks one point from snap, typed input and release; typed input is tested last, so it overrides
 * a snap.
 */
#include "tools/lines/later_point.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "tools/lines/skeleton.h"

ScreenPoint SnappedOrTypedLater(TCanvas& c, ScreenPoint p) {
    if (SnapHitNext) {
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, p);
        SnapHitNext = 0;
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
    }
    return p;
}
