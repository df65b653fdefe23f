// The JWC layout, for the reader and the writer alike: four text blocks of
// 200 bytes, fixed tables from offset 800, then the line, arc, text and point
// records, the text heap and the layer and group names; no markers, no
// lengths: the offsets below and the settings line's four counts find
// everything. Coordinates are paper units (the paper is 518 wide, y up).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/tcolor.h"

inline constexpr size_t JwcBlockSize = 200;
inline constexpr size_t JwcBinaryStart = 800;     // past the text blocks
inline constexpr size_t JwcUnreadTables = 101 * 4 + 101 * 4 + 101;
inline constexpr size_t JwcTextTypeTables = 1709;  // colour codes, widths, heights, spacings: 11 int16 each
inline constexpr size_t JwcGroupScales = 1797;     // 16 int16, or 16 float32 in the float variant
inline constexpr size_t JwcFloatAt = 22;           // 'f' here in the signature line: the float variant
inline constexpr int JwcTextTypes = 11;
inline constexpr double JwcPaperUnits = 518;       // the paper's width in the file's units

inline constexpr size_t JwcLineSize = 22, JwcArcSize = 32, JwcTextSize = 24, JwcPointSize = 12;
inline constexpr size_t JwcLayerNameSize = 8, JwcGroupNameSize = 16;
inline constexpr size_t JwcNamesSize = 256 * JwcLayerNameSize + 16 * JwcGroupNameSize;
inline constexpr uint8_t JwcVertical = 0x20;       // a text record's direction byte
inline constexpr uint8_t JwcAuxiliaryCode = 9;     // the line-type code of auxiliary lines

inline constexpr std::string_view JwcSignature = "jw_cad(c)data.......a...m...............";
inline constexpr std::string_view JwcBlock3 = "0.1,0.0";
// Settings fields 13 to 32, which no reader looks at.
inline constexpr std::string_view JwcSettingsTail = "3,1,15.6943,6.4942,4,4,0,0,0,0,0,0,0,100,100,0,0,0,518,0";

// Everything after the group-scale table moves by 32 bytes in the float variant.
struct JwcOffsets {
    size_t groupFlags, layerFlags, groupVisible, layerVisible, ones, lines;
};
constexpr JwcOffsets JwcOffsetsOf(bool floatVariant) {
    const size_t d = floatVariant ? 32 : 0;
    return {1829 + d, 1845 + d, 2101 + d, 2117 + d, 2373 + d, 2389 + d};
}

// A text block: the text, its 0x00, blanks and, but for block 4, a line feed at 199.
std::string JwcTextBlock(std::string_view text, bool lineFeed = true);
// Block 4's text: where the heap starts (its offset from the binary start,
// plus one) and its size, in upper-case hexadecimal.
std::string JwcHeapLocator(size_t heapOffset, size_t heapSize);

// The text-type tables as written; type n is entry n - 1.
struct JwcTextType {
    int16_t colour, width, height, spacing;
};
inline constexpr std::array<JwcTextType, JwcTextTypes> JwcTextTypeTable = {{
    {2, 13, 15, 0}, {2, 17, 20, 0}, {2, 21, 25, 0}, {3, 26, 30, 0}, {3, 30, 35, 5}, {4, 34, 40, 5},
    {4, 38, 45, 5}, {5, 42, 50, 10}, {5, 51, 60, 10}, {6, 60, 70, 10}, {6, 68, 80, 10},
}};

// An angle as two unsigned words, the fraction in 65535ths first.
struct JwcAngle {
    uint16_t fraction = 0, whole = 0;
};
JwcAngle JwcSplitAngle(long double degrees);
long double JwcJoinAngle(JwcAngle a);

// The records; the bytes no reader looks at are written as the layout gives them.
struct JwcLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t lineType = 1, colour = 1, layer = 0;
};
struct JwcArc {
    float x = 0, y = 0, radius = 0;
    uint16_t flatness = 10000;   // second radius / first radius × 10000
    JwcAngle start, end, rotation;
    uint8_t lineType = 1, colour = 1, layer = 0;
};
struct JwcText {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t heapOffset = 0;
    uint8_t type = 1, layer = 0, direction = 0;
};
// The layer code is the third attribute byte, as the other records carry it after their codes.
struct JwcPoint {
    float x = 0, y = 0;
    uint8_t layer = 1;
};

// From exactly one record's bytes.
JwcLine JwcLineOf(std::string_view record);
JwcArc JwcArcOf(std::string_view record);
JwcText JwcTextOf(std::string_view record);
JwcPoint JwcPointOf(std::string_view record);
void JwcAppend(std::string& out, const JwcLine& r);
void JwcAppend(std::string& out, const JwcArc& r);
void JwcAppend(std::string& out, const JwcText& r);
void JwcAppend(std::string& out, const JwcPoint& r);

// The code tables. Reading, a code outside the table gives false and the
// value stays as it was; writing, every value gets a code.
bool JwcColourOfCode(int code, TColor& colour);
// The same into a record's colour.
template <class Tag> bool JwcColourOfCode(int code, MarkField<TColor, Tag>& colour) {
    TColor c = colour;
    const bool given = JwcColourOfCode(code, c);
    colour = c;
    return given;
}
uint8_t JwcColourCode(TColor colour);
bool JwcLineTypeOfCode(int code, int32_t& lineType);
uint8_t JwcLineTypeCode(int32_t lineType);
bool JwcPaperOfCode(int code, float& width, float& height);
// Only the width decides, top down; a paper narrower than 205 mm takes code 5.
int JwcPaperCode(double paperWidth);

// Paper units and drawing units of a group whose own scale denominator is
// k (the drawing's over the group's factor), on a paper of width × height mm.
class JwcPaper {
public:
    JwcPaper() : JwcPaper(100, 420, 297) {}
    JwcPaper(long double k, long double width, long double height)
        : unit_(k * width / JwcPaperUnits), top_(height * k) {}
    long double toX(long double x) const { return x * unit_; }
    long double toY(long double y) const { return top_ - y * unit_; }
    long double toLength(long double r) const { return r * unit_; }
    long double fromX(long double x) const { return x / unit_; }
    long double fromY(long double y) const { return (top_ - y) / unit_; }
    long double fromLength(long double r) const { return r / unit_; }

private:
    long double unit_, top_;   // drawing units of one paper unit; the paper's top edge
};
