// Program-wide state of the application shell: start-up, command line,
// shut-down, and the main window's view of the screen.
#pragma once
#include <cstdint>
#include <string>
#include <array>
#include <vector>
#include "platform/programstate.h"

inline uint8_t BatchRunning = 0;            // batch printing or conversion reads into slot 65
inline std::array<std::string, 10> RecentFiles;
inline std::string InitialDir;            // fixed start folder of the file dialogs, empty = none
inline std::string InitialDir2;           // folder of the last file opened

inline uint8_t AppClosing = 0;            // set while the main window shuts down
inline uint8_t CommandLineDone = 0;       // command-line files were handled
inline std::vector<std::string> CommandLineFiles;   // the program's arguments, in order
inline std::string DataFolder;            // program folder + "/QelDat"
inline int32_t DefaultFontIndex = -1;     // "ＭＳ ゴシック" in the vertical-font list
inline float BackMargin = 0.5f;           // margin of the back image, share of the view on each side
inline uint8_t MemoryPriority = 1;
inline uint8_t MemoryPriorityApplied = 1;
inline int32_t BackupLastMinute = 0;      // tick count / 60000 of the last timed backup
// Screen width in pixels that start-up assumes; 0 takes the real screen (tests set it).
inline int ScreenWidthOverride = 0;
inline int ScreenHeightOverride = 0;   // likewise for the height (palette placement)
// False in the tests and the probe: start from first-run state, read and write no settings file.
inline bool UseSettingsFile = true;

KEEP_START_VALUE(BatchRunning, RecentFiles, InitialDir, InitialDir2,
                 AppClosing, CommandLineDone, CommandLineFiles, DataFolder, DefaultFontIndex,
                 BackMargin, MemoryPriority, MemoryPriorityApplied, BackupLastMinute, ScreenWidthOverride,
                 ScreenHeightOverride, UseSettingsFile);
