// Drawing slots, the per-drawing arrays indexed by slot, and the working view
// (the copy of the active drawing's view that every tool reads).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/bitmap.h"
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

// Working view of the active drawing.
inline float ScaleDenominator = 100;
inline float ViewOriginX = 0, ViewOriginY = 0;
inline float Zoom = 1;
inline float PaperWidth = 420.5f, PaperHeight = 297;
inline GroupArray GroupScale{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline uint8_t CurrentGroup = 0, CurrentLayer = 0;
inline int ViewWidth = 0, ViewHeight = 0;

// Layer tables of the active drawing, loaded by the drawing window's repaint;
// index group * 16 + layer + 1 (element 0 unused).
inline std::array<std::string, 16> PageNames;
inline std::array<float, 16> PageScales{};
inline std::array<std::string, 257> LayerNames;
inline std::array<uint8_t, 257> LayerLineTypes{};
inline std::array<TColor, 257> LayerColors{};

// Copies slot d's view into the working view.
void LoadWorkingView(uint8_t d);
// Writes the working view's scale, group scales, paper, zoom and origin back to slot d.
void StoreWorkingView(uint8_t d);

// Slot handling.
void ResetDrawingSlotsAtStart();          // start values at main-window creation
uint8_t TakeDrawingSlot();                 // the rule of File > New and the readers; sets CurrentDrawing
void ReleaseDrawingSlot(uint8_t slot);     // a drawing window's close
void FreeDrawingLists(uint8_t slot);       // frees the slot's three lists and their records
int OpenDrawingWindowCount();              // slots 1..64 in use
// Slot whose caption matches (last match of 1..64 wins); CurrentDrawing unchanged when none.
void SelectDrawingByCaption(const std::string& caption);
std::string DrawingCaption(uint8_t slot);  // "plan.QLS(/work)" or "名称未設定n"
// Drops slot d's cached picture; the next full repaint makes a new one.
void DropCachedPicture(uint8_t d);

// The path and caption of a new drawing before its number: "名称未設定" + slot.
inline const std::string UntitledName = "名称未設定";
// Refusal of a drawing beyond the last slot.
inline constexpr const char* TooManyDrawingsMessage = "これ以上ファイルを開けません。";
