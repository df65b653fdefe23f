// Environment settings: screen measure, backups, memory read-out, converter.
#pragma once
#include <cstdint>
#include <string>

inline float Monitor = 0;                 // screen width in mm
inline int32_t ScreenWidthPixels = 0;
inline float MmPerPixel = 0;
inline int32_t backupinterval = 60;       // minutes between timed backups
inline uint8_t ShowMemoryStatus = 0;
inline std::string dwgconverter;          // path of the external DWG converter
