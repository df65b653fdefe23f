/*
 * Converts between the raw bytes of a JWC file and plain structs, and between the file's small
 * codes and the program's colours, line types and paper sizes. The record readers pick fields from
 * fixed offsets, and the matching JwcAppend overloads write the same fields in the same order plus
 * filler bytes, so a change to one side needs the same change on the other. Nothing here keeps
 * state; the append functions only extend the string they are given.
 */
#include "exchange/jwc/jwc_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Copies instead of casting the pointer, because a record may start at any address. Nothing checks
// the length: r must hold at least offset + sizeof(T) bytes.
template <typename T> T at(std::string_view r, size_t offset) {
    T v;
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}
template <typename T> void put(std::string& out, T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

void putAngle(std::string& out, JwcAngle a) {
    put(out, a.fraction);
    put(out, a.whole);
}
JwcAngle angleAt(std::string_view r, size_t offset) { return {at<uint16_t>(r, offset), at<uint16_t>(r, offset + 2)}; }

}  // namespace

std::string JwcTextBlock(std::string_view text, bool lineFeed) {
    // The cut at 198 bytes leaves room for the zero byte and the line feed. "0.1,0.0" fills bytes
    // 0 to 6, the zero is byte 7, blanks follow, and the line feed replaces the blank at byte 199.
    std::string block(text.substr(0, JwcBlockSize - 2));
    block += '\0';
    block.resize(JwcBlockSize, ' ');
    if (lineFeed) block.back() = '\n';
    return block;
}

std::string JwcHeapLocator(size_t heapOffset, size_t heapSize) {
    char text[64];
    // Offset 4095 and size 256 give "1000:0000,1000:0100,0". Four digits are the minimum width;
    // larger values simply take more.
    const unsigned long a = (unsigned long)(heapOffset + 1), b = (unsigned long)heapSize;
    std::snprintf(text, sizeof text, "%04lX:0000,%04lX:%04lX,0", a, a, b);
    return text;
}

JwcAngle JwcSplitAngle(long double degrees) {
    // Only angles from 0 up to 65535 fit the words; the writer brings them there.
    if (!(degrees >= 0 && degrees < 65536)) return {};
    // 22.5 gives whole 22 and fraction 32768, as 32767.5 rounds to even. A fraction just under 1
    // rounds to 65535, which JwcJoinAngle reads as a full degree, so no carry is needed. The
    // negated test above also sends NaN to the zero angle.
    const long double whole = std::trunc(degrees);
    return {uint16_t(int64_t(std::nearbyint((degrees - whole) * 65535))), uint16_t(int64_t(whole))};
}

long double JwcJoinAngle(JwcAngle a) { return a.whole + a.fraction / 65535.0L; }

// Braces fill the struct in its declared order, so reordering its members would silently swap
// fields. The record's last three bytes are skipped.
JwcLine JwcLineOf(std::string_view r) {
    return {at<float>(r, 0), at<float>(r, 4), at<float>(r, 8), at<float>(r, 12),
            at<uint8_t>(r, 16), at<uint8_t>(r, 17), at<uint8_t>(r, 18)};
}

JwcArc JwcArcOf(std::string_view r) {
    return {at<float>(r, 0), at<float>(r, 4), at<float>(r, 8), at<uint16_t>(r, 12), angleAt(r, 14), angleAt(r, 18),
            angleAt(r, 22), at<uint8_t>(r, 26), at<uint8_t>(r, 27), at<uint8_t>(r, 28)};
}

JwcText JwcTextOf(std::string_view r) {
    return {at<float>(r, 0), at<float>(r, 4), at<float>(r, 8), at<float>(r, 12), at<int32_t>(r, 16),
            at<uint8_t>(r, 20), at<uint8_t>(r, 21), at<uint8_t>(r, 22)};
}

// The layer sits at byte 10; bytes 8 and 9, which JwcAppend fills with 1, are passed over.
JwcPoint JwcPointOf(std::string_view r) { return {at<float>(r, 0), at<float>(r, 4), at<uint8_t>(r, 10)}; }

void JwcAppend(std::string& out, const JwcLine& r) {
    // One append a record: a drawing holds tens of thousands of lines.
    char record[JwcLineSize];
    const float xy[4] = {r.x1, r.y1, r.x2, r.y2};
    std::memcpy(record, xy, sizeof xy);
    const uint8_t tail[6] = {r.lineType, r.colour, r.layer, 0, 1, 1};
    std::memcpy(record + sizeof xy, tail, sizeof tail);
    out.append(record, sizeof record);
}

// Written field by field, as the struct's own padding would not give the filler bytes: 12 + 2 + 12
// + 6 make the 32 of JwcArcSize. The uint8_t casts let the list deduce a single type.
void JwcAppend(std::string& out, const JwcArc& r) {
    for (float v : {r.x, r.y, r.radius}) put(out, v);
    put(out, r.flatness);
    for (JwcAngle a : {r.start, r.end, r.rotation}) putAngle(out, a);
    for (uint8_t b : {r.lineType, r.colour, r.layer, uint8_t(0xFF), uint8_t(0), uint8_t(0)}) put(out, b);
}

void JwcAppend(std::string& out, const JwcText& r) {
    for (float v : {r.x1, r.y1, r.x2, r.y2}) put(out, v);
    put(out, r.heapOffset);
    for (uint8_t b : {r.type, r.layer, r.direction, uint8_t(0)}) put(out, b);
}

void JwcAppend(std::string& out, const JwcPoint& r) {
    put(out, r.x);
    put(out, r.y);
    for (uint8_t b : {uint8_t(1), uint8_t(1), r.layer, uint8_t(1)}) put(out, b);
}

bool JwcColourOfCode(int code, TColor& colour) {
    static constexpr TColor colours[] = {0x000000, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x800080};
    if (code < 1 || code > 6) return false;
    colour = colours[code - 1];
    return true;
}

// Each of the six colours JwcColourOfCode gives returns to its own code, 0x008080 by way of the
// default. Others lose their shade: 0x00FF00 is written as 3 and read back as 0x008000.
uint8_t JwcColourCode(TColor colour) {
    switch (colour) {
    case 0x000000: return 1;
    case 0x008000: case 0x00FF00: return 3;
    case 0x808000: case 0xFFFF00: return 4;
    case 0x800000: case 0xFF0000: return 5;
    case 0x800080: case 0xFF00FF: return 6;
    default: return 2;
    }
}

bool JwcLineTypeOfCode(int code, int32_t& lineType) {
    static constexpr int32_t types[] = {1, 3, 2, 2, 4, 4, 5, 5, 13};
    if (code < 1 || code > 9) return false;
    lineType = types[code - 1];
    return true;
}

// Several codes share a line type on reading, so one is chosen here: code 4 reads as type 2 and is
// written back as 3. The types themselves survive the round trip.
uint8_t JwcLineTypeCode(int32_t lineType) {
    switch (lineType) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 7;
    case 13: return JwcAuxiliaryCode;
    default: return 1;
    }
}

namespace {
// Indexed by paper code, width before height in millimetres, always landscape.
constexpr float papers[][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}, {210, 148}};
}

bool JwcPaperOfCode(int code, float& width, float& height) {
    if (code < 0 || code > 5) return false;
    width = papers[code][0];
    height = papers[code][1];
    return true;
}

int JwcPaperCode(double paperWidth) {
    // Each limit lies 5 to 14 mm below the width of the same code in papers, so a slightly narrow
    // sheet keeps its size: 415 still gives code 3 (420 wide), 414 gives code 4.
    static constexpr int ladder[] = {1175, 835, 589, 415, 292, 205};
    const double w = std::nearbyint(paperWidth);
    for (int code = 0; code < 6; ++code)
        if (w >= ladder[code]) return code;
    return 5;   // the smallest paper: A5 and postcards are no A0
}
