// Settings the drawing window reads (band, background, cursor and grid,
// template file name) and the print tables a new drawing's template fills.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline TColor ObiColor = clSilver;          // coordinate band colour
inline TColor ObiFontColor = clBlack;
inline int32_t ObiPos = 1;                  // 1 top, 2 bottom, 3 left, 4 right
inline uint8_t Obichange = 0;               // band coloured by the file kind
inline TColor BackColour = clWhite;         // drawing background
inline uint8_t Jujicursor = 0;              // cross cursor
inline uint8_t JujicursorActive = 0;        // the crosshair is drawn (switched with Jujicursor)
inline uint8_t ShowGrid = 0;
inline int32_t DrawCommandSet = 0;          // 0 architecture, 1 electrical
inline std::string TemplateIniName;         // template of a new drawing, in the program's folder
inline uint8_t SkipTemplateOnce = 0;        // set by the File menu's open before it creates the window

inline std::string Yousi;
inline std::array<TColor, 18> PrtColor{};                 // [1..17]; the file keeps 17
inline std::array<uint8_t, 18> PrtThick{};                // [1..17]
inline uint8_t PrintFontColor = 0;
inline std::array<std::array<float, 4>, 18> PrtSenshu{};  // [1..17][1..3] dash lengths, mm
inline std::array<int32_t, 8> SpecialLayers{};            // [1..7]
inline uint8_t SaveSpecialLayers = 0;                     // settings files keep SpecialLayers too

// Keyboard shortcuts of the drawing window's menus: [menu k][item n][sub-item i].
template <typename T> using ShortCutTable = std::array<std::array<std::array<T, 13>, 16>, 9>;
inline uint8_t ShortCutsApplyPending = 0;
inline ShortCutTable<uint8_t> ShortCutSet{};
inline ShortCutTable<std::string> ShortCutTexts;
inline uint8_t ShortCutsChanged = 0;      // set by the environment dialog: write the shortcuts at close

KEEP_START_VALUE(ObiColor, ObiFontColor, ObiPos, Obichange, BackColour, Jujicursor, JujicursorActive,
                 ShowGrid, DrawCommandSet, TemplateIniName, SkipTemplateOnce, Yousi, PrtColor, PrtThick,
                 PrintFontColor, PrtSenshu, SpecialLayers, SaveSpecialLayers, ShortCutsApplyPending, ShortCutSet, ShortCutTexts,
                 ShortCutsChanged);
