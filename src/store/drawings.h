// Drawing slots and the per-drawing arrays indexed by slot.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/bitmap.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"
#include "store/dlist.h"

inline constexpr int MaxDrawings = 64;   // slots with a window
inline constexpr int BatchSlot = 65;     // hidden slot of batch printing and conversion

template <typename T> using PerDrawing = std::array<T, 66>;  // element 0 unused
using GroupArray = std::array<float, 16>;
template <typename T> using LayerTable = std::array<std::array<T, 16>, 16>;  // [group][layer]

inline uint8_t CurrentDrawing = 0;
inline uint8_t DrawingCount = 0;
inline PerDrawing<uint8_t> DrawingSlotFree{};
KEEP_START_VALUE(CurrentDrawing, DrawingCount, DrawingSlotFree);

inline PerDrawing<std::string> DrawingPath;
inline PerDrawing<TDList*> DrawingEntities{};
inline PerDrawing<TDList*> DrawingBitmaps{};
inline PerDrawing<TDList*> DrawingMetafiles{};
inline PerDrawing<float> DrawingPaperWidth{};
inline PerDrawing<float> DrawingPaperHeight{};
inline PerDrawing<float> DrawingScale{};
inline PerDrawing<std::array<float, 2>> DrawingZoom{};   // current, saved before the last zoom
inline PerDrawing<std::array<float, 2>> DrawingViewX{};
inline PerDrawing<std::array<float, 2>> DrawingViewY{};
inline PerDrawing<GroupArray> DrawingGroupScales{};
inline PerDrawing<uint8_t> DrawingCurrentGroup{};
inline PerDrawing<uint8_t> DrawingCurrentLayer{};
inline PerDrawing<std::array<std::string, 16>> DrawingGroupNames;
inline PerDrawing<LayerTable<std::string>> DrawingLayerNames;
inline PerDrawing<LayerTable<uint8_t>> DrawingLayerLineTypes{};
inline PerDrawing<LayerTable<TColor>> DrawingLayerColours{};
inline PerDrawing<std::array<uint8_t, 16>> GroupVisible{};
inline PerDrawing<std::array<uint8_t, 16>> GroupReadOnly{};
inline PerDrawing<LayerTable<uint8_t>> LayerVisible{};
inline PerDrawing<LayerTable<uint8_t>> LayerReadOnly{};
inline PerDrawing<TColor> DrawingBackColour{};
inline PerDrawing<TBitmap*> DrawingCacheBitmap{};
inline PerDrawing<uint8_t> DrawingCacheValid{};
inline PerDrawing<float> DrawingCacheZoom{};
inline PerDrawing<float> DrawingFitZoom{};
inline PerDrawing<int32_t> DrawingStep{};
inline PerDrawing<int32_t> DrawingShapeCounter{};
inline PerDrawing<int32_t> DrawingFillCounter{};
inline PerDrawing<int32_t> DrawingPictureCounter{};
inline PerDrawing<uint8_t> DrawingModified{};

// Frees what every slot owns (lists, records, cached picture) and forgets its
// in-place edits.
void FreeEverySlot();
// What the slots own is freed, not just forgotten, when the program state
// starts again; the pointers are null afterwards, their start value.
KEEP_START_WITH(DrawingEntities, [] { FreeEverySlot(); });
KEEP_START_VALUE(DrawingBitmaps, DrawingMetafiles, DrawingCacheBitmap);
KEEP_START_VALUE(DrawingPath, DrawingPaperWidth, DrawingPaperHeight, DrawingScale, DrawingZoom, DrawingViewX,
                 DrawingViewY, DrawingGroupScales, DrawingCurrentGroup, DrawingCurrentLayer, DrawingGroupNames,
                 DrawingLayerNames, DrawingLayerLineTypes, DrawingLayerColours, GroupVisible, GroupReadOnly,
                 LayerVisible, LayerReadOnly, DrawingBackColour, DrawingCacheValid, DrawingCacheZoom,
                 DrawingFitZoom, DrawingStep, DrawingShapeCounter, DrawingFillCounter, DrawingPictureCounter,
                 DrawingModified);

// Slot handling.
// Start values at main-window creation; every drawing's background is backColour.
void ResetDrawingSlotsAtStart(TColor backColour = 0xFFFFFF);
uint8_t TakeDrawingSlot();                 // the rule of File > New and of opening a file; sets CurrentDrawing
// Gives back a slot just taken for a read that failed, so that the slot table
// is as before: slot came from TakeDrawingSlot while DrawingCount was
// countBefore. CurrentDrawing is the caller's to restore.
void GiveBackDrawingSlot(uint8_t slot, uint8_t countBefore);
void ReleaseDrawingSlot(uint8_t slot);     // a drawing window's close
void FreeDrawingLists(uint8_t slot);       // frees the slot's three lists and their records
int OpenDrawingWindowCount();              // slots 1..64 in use
std::string DrawingCaption(uint8_t slot);  // "plan.QLS(/work)" or "名称未設定n"
// Drops slot d's cached picture; the next full repaint makes a new one.
void DropCachedPicture(uint8_t d);

// The path and caption of a new drawing before its number: "名称未設定" + slot.
inline const std::string UntitledName = "名称未設定";
// Refusal of a drawing beyond the last slot.
inline constexpr const char* TooManyDrawingsMessage = "これ以上ファイルを開けません。";
