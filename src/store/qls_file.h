// File commands of the own drawing format: save the current drawing to
// CurrentFileName, open CurrentFileName as a new drawing window.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/tcolor.h"

// Program-wide values the save and open commands share with the File menu,
// the drawing window's timer, the 3D commands and the colour palette.
inline uint8_t BatchRunning = 0;            // batch printing or conversion reads into slot 65
inline std::array<std::string, 10> RecentFiles;
inline uint8_t CaptionRefreshPending = 0;
inline uint8_t OleSavePending = 0;
inline uint8_t OleLoadPending = 0;
inline float D3CentreX = 0, D3CentreY = 0;  // 3D rotation centre; stored entities are shifted by it
inline uint8_t SaveBeforeConvert2D = 0;
inline std::string ConvertedFileName;
inline std::array<TColor, 16> UserColours{};  // the colour palette's user colours 1..16

// Writes slot CurrentDrawing (slot 65 during batch work) to CurrentFileName.
// False, with the message shown, when the file could not be written; the
// previous file and the drawing's modified mark then stay as they were.
bool SaveDrawingFile();
// Opens CurrentFileName in a new drawing window. False when the file was
// refused or damaged (a message tells which); no slot stays taken then.
bool LoadDrawingFile();
