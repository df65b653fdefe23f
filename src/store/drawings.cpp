#include "store/drawings.h"
#include <climits>
#include "store/dxf_layers.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"

namespace {

// Frees a slot's records, their lists and its cache image; nothing reads them
// once the slot's window has closed, and a slot taken again gets new lists.
void freeSlotData(uint8_t slot) {
    FreeDrawingLists(slot);
    DropCachedPicture(slot);
    // A drawing read later into the slot from another format must not write
    // this one's DXF colours back.
    DrawingDxfLayerColours[slot] = {};
    DrawingDxfLayerLineTypes[slot] = {};
}

std::string fileNameOf(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

// Folder without its trailing separator, except the root itself.
std::string folderOf(const std::string& path) {
    auto p = path.find_last_of('/');
    if (p == std::string::npos) return {};
    return p == 0 ? std::string("/") : path.substr(0, p);
}

// "plan.QLS(/work)": the caption of a drawing read from or saved to path.
std::string fileCaption(const std::string& path) { return fileNameOf(path) + "(" + folderOf(path) + ")"; }
}  // namespace

void FreeDrawingLists(uint8_t slot) {
    DropPlaceIndex(slot);
    FreeEntityList(DrawingEntities[slot]);
    FreeBitmapItemList(DrawingBitmaps[slot]);
    FreeMetafileItemList(DrawingMetafiles[slot]);
}

void FreeEverySlot() {
    for (int s = 1; s <= BatchSlot; ++s) {
        ForgetInPlaceEdits(uint8_t(s), INT32_MIN);
        freeSlotData(uint8_t(s));
    }
}

void ResetDrawingSlotsAtStart(TColor backColour) {
    for (int s = 1; s <= BatchSlot; ++s) {
        freeSlotData(uint8_t(s));
        DrawingPath[s].clear();
        DrawingModified[s] = 0;
    }
    CurrentDrawing = 0;
    DrawingCount = 0;
    for (int s = 1; s <= MaxDrawings; ++s) {
        for (auto& g : LayerVisible[s]) g.fill(1);
        GroupVisible[s].fill(1);
        DrawingSlotFree[s] = 0;
        DrawingBackColour[s] = backColour;
    }
    DrawingSlotFree[BatchSlot] = 0;
    // The batch commands read into the hidden slot; all three of its lists
    // exist so that a batch read with pictures has somewhere to put them.
    DrawingEntities[BatchSlot] = TDList::Init();
    DrawingBitmaps[BatchSlot] = TDList::Init();
    DrawingMetafiles[BatchSlot] = TDList::Init();
}

uint8_t TakeDrawingSlot() {
    DrawingCount = uint8_t(DrawingCount + 1);
    CurrentDrawing = DrawingCount;
    DrawingSlotFree[CurrentDrawing] = 0;
    for (int s = 1; s <= DrawingCount; ++s) {
        if (DrawingSlotFree[s] == 1) {
            CurrentDrawing = uint8_t(s);
            DrawingCount = uint8_t(DrawingCount - 1);
            DrawingSlotFree[s] = 0;
            break;
        }
    }
    // A reused slot must not carry the closed drawing's unsaved mark.
    DrawingModified[CurrentDrawing] = 0;
    return CurrentDrawing;
}

void GiveBackDrawingSlot(uint8_t slot, uint8_t countBefore) {
    // A read that waits (the DWG converter) lets other drawings take slots
    // meanwhile; the count then stays and the slot is marked free instead.
    if (slot > countBefore && slot == DrawingCount)
        DrawingCount = countBefore;
    else
        DrawingSlotFree[slot] = 1;
}

void DropCachedPicture(uint8_t d) {
    delete DrawingCacheBitmap[d];
    DrawingCacheBitmap[d] = nullptr;
    DrawingCacheValid[d] = 0;
}

void ReleaseDrawingSlot(uint8_t slot) {
    if (slot < 1 || slot > MaxDrawings) return;
    DrawingSlotFree[slot] = 1;
    DrawingPath[slot].clear();
    DrawingStep[slot] = 0;
    ForgetInPlaceEdits(slot, INT32_MIN);
    freeSlotData(slot);
}

int OpenDrawingWindowCount() {
    int n = 0;
    for (int s = 1; s <= DrawingCount && s <= MaxDrawings; ++s)
        if (DrawingSlotFree[s] == 0) ++n;
    return n;
}

std::string DrawingCaption(uint8_t slot) {
    const std::string& path = DrawingPath[slot];
    if (path.empty()) return {};
    if (path.find(UntitledName) != std::string::npos && path.find('/') == std::string::npos) return path;
    return fileCaption(path);
}
