// The print pen slot of an entity's colour: the sixteen named colours have a
// slot each, every other colour shares the last one.
#pragma once
#include "platform/tcolor.h"

inline int PrintColourIndex(TColor colour) {
    switch (colour) {
    case 0xFFFFFF: return 1;
    case 0x000000: return 2;
    case 0x808080: return 3;
    case 0xC0C0C0: return 4;
    case 0x0000FF: case 0x0000F7: return 5;
    case 0xFF00FF: return 6;
    case 0x800080: return 7;
    case 0x808000: return 8;
    case 0xFF0000: return 9;
    case 0x800000: return 10;
    case 0xFFFF00: return 11;
    case 0x00FFFF: return 12;
    case 0x00FF00: return 13;
    case 0x008000: return 14;
    case 0x000080: return 15;
    case 0x008080: return 16;
    default: return 17;
    }
}
