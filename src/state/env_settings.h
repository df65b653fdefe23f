// Environment settings: screen measure, backups, memory read-out, converter.
#pragma once
#include <cstdint>
#include <string>
#include "platform/programstate.h"

inline float Monitor = 0;                 // screen width in mm
inline int32_t ScreenWidthPixels = 0;
inline float MmPerPixel = 0;
inline int32_t backupinterval = 60;       // minutes between timed backups
inline uint8_t backup = 0;                // keep a ".bak" copy before an own-format save
inline uint8_t backup2 = 0;               // timed backups (also keep the ".bak" copy)
inline uint8_t OverwriteForeignFiles = 0; // 上書き保存 also writes DXF files in place
inline uint8_t ShowMemoryStatus = 0;
inline std::string dwgconverter;          // path of the external DWG converter
inline uint8_t setteifont = 0;            // the text dialog's input boxes use the set font

KEEP_START_VALUE(Monitor, ScreenWidthPixels, MmPerPixel, backupinterval, backup, backup2,
                 OverwriteForeignFiles, ShowMemoryStatus, dwgconverter, setteifont);
