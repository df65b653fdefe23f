// The set-up of each printed entity: pen colour, width, style and mode from
// the print table row of its colour, the text colour, the dash lengths, the
// layer and group visibility, and where the entity goes next.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// The width of a pen of print thickness t (0.01 mm) at K units per mm:
// 0 is the device's thinnest line.
int32_t PrintPenWidth(uint8_t thickness, float K);
// A dash length v (mm) in printer units: below 1 mm it is one millimetre.
int32_t PrintDashLength(float v, float K);

enum class PrintRoute : uint8_t {
    Hidden,         // on a hidden layer or group: not printed
    StraightLines,  // the straight-line stage and the closed-figure assembly
    KindChain,      // the drawing of its kind
};
PrintRoute PrintSetUpEntity(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
