// The point search of the figure preview: a press near the figure snaps to
// a crossing of the two nearest entities, to an end or a quarter point, or
// onto the nearest curve. The snap variables are the drawing window's
// (SnapHitFirst, SnapFirstX/Y, SnapBestDist), which one pointer never uses
// for both at once. Positions are preview pixels; the tolerance is Snappixel.
#pragma once
#include "figures/figure_preview.h"
#include "store/entities.h"

// An entity's pick as the crossing step reads it.
struct PreviewPick {
    bool valid = false;
    float kind = 0, group = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, z1 = 0, z2 = 0, pattern = 0;
    static PreviewPick Of(const TFigureEntity& e);
};

// The pixel distance of a press from an entity, or false when it does not
// hit. An arc or elliptic arc whose start lies above its end gets its end
// raised by 360 in the record.
bool PreviewPickDistance(TFigureEntity& e, int X, int Y, const PreviewView& view, double& distance);

// The crossing of the two picks nearest the press, if any, into SnapHitFirst
// and SnapFirstX/Y.
void IntersectPicks(const PreviewPick& first, const PreviewPick& second, int X, int Y, const PreviewView& view);

// The whole search of a press: SnapHitFirst set with the point in
// SnapFirstX/Y, or clear with the press point there.
void PreviewPointSearch(TDList* figure, int X, int Y, const PreviewView& view);
