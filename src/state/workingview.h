// The working view: the copy of the active drawing's view that every tool
// reads, and the layer tables of the active drawing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include "platform/programstate.h"
#include "platform/tcolor.h"
#include "store/drawings.h"

inline float ScaleDenominator = 100;
inline float ViewOriginX = 0, ViewOriginY = 0;
inline float Zoom = 1;
inline float PaperWidth = 420.5f, PaperHeight = 297;
inline GroupArray GroupScale{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline uint8_t CurrentGroup = 0, CurrentLayer = 0;
inline int ViewWidth = 0, ViewHeight = 0;
KEEP_START_VALUE(ScaleDenominator, ViewOriginX, ViewOriginY, Zoom, PaperWidth, PaperHeight, GroupScale, CurrentGroup,
                 CurrentLayer, ViewWidth, ViewHeight);

// What a pass over many records of few groups works out for each of the 16
// groups, each made by make(group) when first asked for.
template <class T> class PerGroup {
public:
    template <class Make> const T& of(uint8_t group, Make&& make) {
        std::optional<T>& t = made_[group & 15];
        if (!t) t.emplace(make(uint8_t(group & 15)));
        return *t;
    }

private:
    std::array<std::optional<T>, 16> made_;
};

// Layer tables of the active drawing, loaded by the drawing window's repaint;
// index group * 16 + layer + 1 (element 0 unused).
inline std::array<std::string, 16> PageNames;
inline std::array<float, 16> PageScales{};
inline std::array<std::string, 257> LayerNames;
inline std::array<uint8_t, 257> LayerLineTypes{};
inline std::array<TColor, 257> LayerColors{};
KEEP_START_VALUE(PageNames, PageScales, LayerNames, LayerLineTypes, LayerColors);

// Slot d's page and layer names into PageNames and LayerNames.
void LoadPageNames(uint8_t d);
// Its names, line types and colours into the layer tables.
void LoadLayerTables(uint8_t d);
// The layer tables and PageScales into slot d: names, line types, colours, the
// drawing's scale (page 1) and the factors of pages 2..16.
void StoreLayerTables(uint8_t d);

// Copies slot d's view into the working view.
void LoadWorkingView(uint8_t d);
// Only its scale, paper size, zoom and origin.
void LoadDrawingView(uint8_t d);
// Writes the working view's scale, group scales, paper, zoom and origin back to slot d.
void StoreWorkingView(uint8_t d);
