// Line clean-up: of every group of identical picked entities the first in
// list order stays and the others go, edges of closed figures excepted; the
// status line counts the work as it goes. The removal is one in-place edit.
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "input/rightpress.h"
#include "platform/cursors.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/picked_edit.h"

namespace {

bool candidateKind(uint8_t k) {
    switch (k) {
        case ekLine: case ekCircle: case ekText: case ekArc: case ekPoint: case ekDimension: case ekSector:
        case ekEllipticalArc: case ekEllipse: return true;
        default: return false;
    }
}

bool allZero(const TDrawEntity& e) {
    return e.X1 == 0 && e.Y1 == 0 && e.X2 == 0 && e.Y2 == 0 && e.Z1 == 0 && e.Z2 == 0;
}

// What makes two entities identical: these fields exactly, coordinates bit
// for bit, and the text. The pick keeps the own colour in SavedColour.
struct Key {
    const TDrawEntity* e;
    bool operator==(const Key& o) const {
        const TDrawEntity &a = *e, &b = *o.e;
        return a.Kind == b.Kind && a.Group == b.Group && a.Layer == b.Layer && a.FillColour == b.FillColour &&
               a.LineType == b.LineType && a.Width == b.Width && a.SavedColour == b.SavedColour &&
               a.Pattern == b.Pattern && a.PolyIndex == b.PolyIndex && a.X1 == b.X1 && a.Y1 == b.Y1 &&
               a.X2 == b.X2 && a.Y2 == b.Y2 && a.Z1 == b.Z1 && a.Z2 == b.Z2 && a.Text == b.Text;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        const TDrawEntity& e = *k.e;
        uint32_t bits[6];
        const float coords[6] = {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2};
        for (int i = 0; i < 6; ++i) {
            // 0 and -0 are equal, so they hash alike.
            const float v = coords[i] == 0 ? 0.0f : coords[i];
            std::memcpy(&bits[i], &v, sizeof v);
        }
        size_t h = std::hash<std::string_view>{}(e.Text);
        auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        for (uint32_t b : bits) mix(b);
        mix(uint64_t(e.Kind) << 40 | uint64_t(e.Group) << 32 | uint32_t(e.PolyIndex));
        mix(uint64_t(uint32_t(e.FillColour)) << 32 | uint32_t(e.LineType));
        mix(uint64_t(e.Width) << 32 | uint32_t(e.SavedColour));
        mix(uint64_t(e.Layer) << 32 | uint32_t(e.Pattern));
        return h;
    }
};

std::string progress(int32_t total, int32_t number, int32_t removed) {
    return "対象線数:" + std::to_string(total) + " 残り:" + std::to_string(total - number) + " " +
           std::to_string(removed) + "本の線を整理しました。";
}

}  // namespace

void CleanUpLines(DrawingWindowBase& w) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    SetScreenCursor(crHourGlass);
    bool alone = false;
    const std::vector<TDrawEntity*> picked = LivePickedEntities(d, &alone);
    // Entities lying at the origin take part but are not counted.
    int32_t total = 0;
    for (const TDrawEntity* e : picked) total += candidateKind(e->Kind) && !allZero(*e);
    StatusWarning = 0;
    SetStatusText("対象線数:" + std::to_string(total));
    std::unordered_map<Key, const TDrawEntity*, KeyHash> firsts;
    firsts.reserve(picked.size());
    std::vector<TDrawEntity*> gone;
    int32_t number = 0, shownNumber = 0;
    for (TDrawEntity* e : picked) {
        if (!candidateKind(e->Kind)) continue;
        number += !allZero(*e);
        if (firsts.emplace(Key{e}, e).second) {
            // The first of its group: what the status line counts from.
            shownNumber = number;
        } else if (e->PolyIndex == 0) {
            gone.push_back(e);
        }
        SetStatusTextNow(progress(total, shownNumber, int32_t(gone.size())));
    }
    if (alone) DamageBeforeChange(w, picked);
    else w.ImageErase();
    if (!gone.empty()) RetireInPlace(BeginInPlaceEdit(ecLineCleanUp), gone);
    for (TDrawEntity* e : picked)
        if (IsSelected(*e)) {
            DeselectEntity(*e);
            e->WorkMark = 0;
        }
    SetScreenCursor(crDefault);
    EndPickedSelection();
    if (alone) RepairChangedBoxes(w, picked);
    else w.ImageDraw2();
}
