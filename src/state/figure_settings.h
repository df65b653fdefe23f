// Folders of the figure library and the temporary figure files it extracts
// from fittings data (deleted when the program closes).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/programstate.h"

inline std::string ZukeiInitialDir, ZukeiInitialDir2;
inline std::array<std::array<std::array<std::string, 16>, 26>, 4> FittingFigureFiles;
inline std::array<std::array<std::string, 26>, 4> FittingFigureFolders;
// Size and time of each figure file as the conversion wrote it: one changed
// since is the user's and stays.
struct FittingFileStamp {
    uintmax_t size = 0;
    int64_t time = 0;
    bool operator==(const FittingFileStamp&) const = default;
};
inline std::array<std::array<std::array<FittingFileStamp, 16>, 26>, 4> FittingFigureStamps;

KEEP_START_VALUE(ZukeiInitialDir, ZukeiInitialDir2, FittingFigureFiles, FittingFigureFolders, FittingFigureStamps);

// The held figure is a table pasted from the table window: the scaling drag
// then scales x and y apart.
inline uint8_t HeldFigureFromTable = 0;
// The held figure came from a folder the fittings conversion made in this
// run: its texts are in whole units and a stretch placement makes them tenths.
inline uint8_t HeldFigureFromFittings = 0;
KEEP_START_VALUE(HeldFigureFromTable, HeldFigureFromFittings);

// The held figure's extent in drawing units: the scaling drag fixes its high
// corner and lets the low edges follow the pointer.
inline float FigureXLow = 0, FigureXHigh = 0, FigureYLow = 0, FigureYHigh = 0;
KEEP_START_VALUE(FigureXLow, FigureXHigh, FigureYLow, FigureYHigh);

// How the held figure is placed: its magnifications, the offsets typed into
// a numeric figure dialog (y stored negated), and whether it came from a
// Jw_cad figure file.
inline float FigureScaleX = 1, FigureScaleY = 1, FigureOffsetX = 0, FigureOffsetY = 0;
inline uint8_t ZukeiFromJwk = 0;
// The held figure's stretch reference points; 0 none.
inline uint8_t FigureStretchState = 0;
KEEP_START_VALUE(FigureScaleX, FigureScaleY, FigureOffsetX, FigureOffsetY, ZukeiFromJwk, FigureStretchState);

// The figure library's file and held figure: the file read or written last
// (empty when none), the figure's own scale as its file gives it (a read never
// touches the drawing's scale), a Jw_cad figure's scale, and how many further
// reference clicks the held figure takes (1 with a blue mark, 2 with a green
// one), as the library's preview found them.
inline std::string CurrentFileName;
inline float FigureFileScale = 100, FigureScale = 1;
inline uint8_t HeldFigureRefMode = 0;
KEEP_START_VALUE(CurrentFileName, FigureFileScale, FigureScale, HeldFigureRefMode);

// The registering role saved its figure (-1); the last OK's "立面入力".
inline int32_t ZukeiRegistered = 0;
inline uint8_t ZukeiElevationInput = 0;
KEEP_START_VALUE(ZukeiRegistered, ZukeiElevationInput);
