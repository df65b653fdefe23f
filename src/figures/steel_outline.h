// The outlines of the steel members "鉄骨部材": one closed chain of lines
// and fillet arcs per section (or the loops of a tube), in the member's
// frame with the top-left corner of its box at (0, 0) and y downward, built
// from the sizes the steel member dialog read, and held for the placement.
#pragma once
#include <cstdint>
#include <vector>
#include "figures/held_outline.h"
#include "platform/programstate.h"

// 1 "H型鋼", 2 "T型鋼", 3 "ボックス", 4 "円柱", 5 "溝型鋼", 6 "アングル",
// 7 "Cチャンネル"; 0 before the first choice.
inline uint8_t SteelMemberKind = 0;
// Millimetres of the real member; r1 and r2 come from the catalogues only.
inline double SteelMemberX = 0, SteelMemberY = 0, SteelMemberT1 = 0, SteelMemberT2 = 0, SteelMemberR = 0,
              SteelMemberR1 = 0, SteelMemberR2 = 0;
// Set while a preset chose the kind, so that the kind's change keeps the preset.
inline uint8_t SteelMemberFromPreset = 0;
KEEP_START_VALUE(SteelMemberKind, SteelMemberX, SteelMemberY, SteelMemberT1, SteelMemberT2, SteelMemberR,
                 SteelMemberR1, SteelMemberR2, SteelMemberFromPreset);

struct SteelSizes {
    double x = 0, y = 0, t1 = 0, t2 = 0, r = 0, r1 = 0, r2 = 0;
    static SteelSizes Now();   // the steel variables
};

struct SteelOutline {
    std::vector<OutlineRecord> records;
    bool chain = false;   // one closed loop in record order
};

// The section of that kind; kind 0 or an unknown one has no records.
SteelOutline SteelSectionOutline(int kind, const SteelSizes& s);

// The builder behind the dialog's OK: the outline of SteelMemberKind held
// for the placement with its prompt. Without a drawing it builds nothing.
void BuildSteelOutline();
