// What a reader of a Jw_cad drawing hands its slot along with the records:
// paper, scales, groups and layers with their names, as read.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "exchange/formats.h"
#include "store/dlist.h"

struct ReadDrawing {
    float scale = 100, paperWidth = 420, paperHeight = 297;
    std::array<float, 16> groupScales{};
    std::array<uint8_t, 16> groupShown{};
    std::array<std::array<uint8_t, 16>, 16> layerShown{};
    std::array<std::array<std::string, 16>, 16> layerNames;
    std::array<std::string, 16> groupNames;
    uint8_t currentGroup = 0, currentLayer = 0;
    int32_t shapeCounter = 0;
};

// Slot d takes the records (entities becomes nullptr) and the values: new
// picture lists, the whole file as one step, every layer editable.
void HandOverReadDrawing(uint8_t d, TDList*& entities, const ReadDrawing& v);

// The foreign readers' failure: "<path>を開けません" in the status line and a box.
FileResult CannotOpenFile(const std::string& name);

// Rounding halves to even, held inside the int32 range (NaN gives 0).
int32_t RoundHalfEven(double v);
