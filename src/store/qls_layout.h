// The own drawing format (.QLS): layout constants and the format core, which
// turns one drawing slot into file bytes and file bytes into one slot without
// touching any window, so it runs the same in the program, tests and fuzzing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/tcolor.h"
#include "store/drawings.h"

inline constexpr std::string_view QlsVersionFull = "Qelvra ver2.70";
inline constexpr std::string_view QlsVersionCompact = "Qelvra ver2.70_2";
inline constexpr int QlsFixedHeaderSize = 719;
inline constexpr int QlsMaxStringBytes = 254;   // one length byte holds count + 1
inline constexpr int QlsPrintEntries = 17;
inline constexpr TColor QlsPickColour = 0x8000FF;
inline constexpr TColor QlsStretchPickColour = 0xFF0080;

// Program-wide values a file carries besides its slot: the print table, the
// user colours of the colour palette and the font table.
struct QlsProgramValues {
    std::array<uint8_t, QlsPrintEntries + 1> PrtThick{};   // [1..17]
    std::array<TColor, QlsPrintEntries + 1> PrtColor{};    // [1..17]
    uint8_t PrintFontColor = 0;
    std::array<TColor, 16> UserColours{};                  // keys Color1..Color16
    std::vector<std::string> Fonts;                        // UTF-8, list order
};

struct QlsWriteOptions {
    bool Batch = false;          // batch work: no picture records
    bool Compact = false;        // the compact form even when lines have heights (they are dropped)
    bool Is3DView = false;       // coordinates are taken back to the plan position
    float D3CentreX = 0, D3CentreY = 0;
    GroupArray GroupScales{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // header and 3D shift
};

// A working group scale as the header stores it, in ten-thousandths: the
// nearest value the field holds that the reader takes, so that a scale of
// 1/20000 of group 0's is kept as 1/10000 of it, not as 0.
int32_t QlsStoredGroupScale(float scale);
// The paper's sides and the scale denominator as the header stores them:
// rounded, and at least 1, the least the reader takes.
int32_t QlsStoredPaperOrScale(float value);

// The bytes of slot d as a file. The drawing in memory is not changed.
std::string WriteQlsDrawing(uint8_t d, const QlsWriteOptions& options, const QlsProgramValues& values);

// Writes slot d to path through a temporary file renamed over it; on failure
// the previous file stays and false is returned.
bool SaveQlsFile(const std::string& path, uint8_t d, const QlsWriteOptions& options,
                 const QlsProgramValues& values);

// What the first bytes of a file say it is.
enum class QlsFileKind { Drawing, OldDotted, Figure, Foreign };
QlsFileKind ProbeQlsFile(std::string_view bytes);

struct QlsReadOptions {
    std::vector<std::string> InstalledFonts;   // the vertical-capable font list, UTF-8
    int SelectedFont = 0;                      // its selected entry
    int32_t PointKind = 3;                     // the current point mark
};

struct QlsReadResult {
    bool Ok = false;
    std::string Problem;          // why a file was refused (for logs and tests)
    std::string Version;          // the version string read
    QlsProgramValues Values;
    int PrintEntriesRead = 0;     // 16 in the versions before 2.28, else 17
    bool HasPrintFontColor = false;
    bool HasCurrentLayer = false; // versions 2.40 and later store the current layer
    uint8_t CurrentGroup = 0, CurrentLayer = 0;
    // Running counts of the main window's caption.
    int Lines = 0, Circles = 0, Arcs = 0, Texts = 0, Points = 0;
    bool HasOleFrame = false;
};

// Reads a drawing file into slot d. On success the slot's three lists are
// replaced by new ones holding what was read, and its per-drawing arrays take
// the file's paper, scale, groups and layers. On failure the slot is left as
// it was and nothing read is kept.
QlsReadResult ReadQlsDrawing(std::string_view bytes, uint8_t d, const QlsReadOptions& options);

// "線12 円3 円弧0 文字4 点1"
std::string QlsCountCaption(const QlsReadResult& r);
