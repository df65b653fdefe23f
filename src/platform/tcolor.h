// Colours as the drawings store them: 0x00BBGGRR. The one conversion to Qt lives here.
#pragma once
#include <cstdint>
#include <QColor>

using TColor = uint32_t;

inline constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
inline constexpr uint8_t GetRValue(TColor c) { return uint8_t(c & 0xFF); }
inline constexpr uint8_t GetGValue(TColor c) { return uint8_t((c >> 8) & 0xFF); }
inline constexpr uint8_t GetBValue(TColor c) { return uint8_t((c >> 16) & 0xFF); }

inline QColor toQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor fromQColor(const QColor& q) { return RGBColor(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue())); }

// Named colours the program uses by their established names.
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
    clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000,
    clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00,
    clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF;
