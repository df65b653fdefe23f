// Windows BMP files made byte by byte for the bitmap tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline void le16(std::string& s, uint32_t v) { s += char(v & 0xFF); s += char(v >> 8 & 0xFF); }
inline void le32(std::string& s, uint32_t v) { le16(s, v & 0xFFFF); le16(s, v >> 16); }

// A BMP as Windows writes it: file header, 40-byte info header, palette, rows
// bottom-up padded to 4 bytes. `rows` are given top-down, already packed.
inline std::string bmp(int w, int h, int bpp, const std::vector<uint32_t>& palette, const std::vector<std::string>& rows) {
    const uint32_t stride = uint32_t((w * bpp + 31) / 32 * 4);
    const uint32_t off = 14 + 40 + 4 * uint32_t(palette.size());
    std::string s = "BM";
    le32(s, off + stride * uint32_t(h));
    le32(s, 0);
    le32(s, off);
    le32(s, 40);
    le32(s, uint32_t(w));
    le32(s, uint32_t(h));
    le16(s, 1);
    le16(s, uint32_t(bpp));
    le32(s, 0);
    le32(s, stride * uint32_t(h));
    le32(s, 3780);
    le32(s, 3780);
    le32(s, bpp <= 8 && palette.size() != (1u << bpp) ? uint32_t(palette.size()) : 0);
    le32(s, 0);
    for (uint32_t c : palette) { s += char(c & 0xFF); s += char(c >> 8 & 0xFF); s += char(c >> 16 & 0xFF); s += '\0'; }
    for (int y = h - 1; y >= 0; --y) {
        std::string row = rows[size_t(y)];
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}
