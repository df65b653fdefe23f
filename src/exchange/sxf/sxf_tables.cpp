// SXF user colours and line fonts, the drawing sheet and the layer names.
#include <algorithm>
#include "exchange/sxf/sxf_read.h"
#include "platform/sjis.h"

void ReadSxfUserColour(SxfReader& r, SxfScan& s) {
    const int32_t red = s.unsignedInteger(), green = s.unsignedInteger(), blue = s.unsignedInteger(true);
    if (r.userColours >= 240) return;   // the table ends at 256
    ++r.userColours;
    auto part = [](int32_t v) { return TColor(std::clamp(v, 0, 255)); };
    r.colours[16 + r.userColours] = part(red) | part(green) << 8 | part(blue) << 16;
}

void ReadSxfUserFont(SxfReader& r, SxfScan& s) {
    s.string();
    const int32_t segments = s.integer();
    bool more = false;
    const double first = s.listValue(more);
    const double second = more ? s.listValue(more) : first - 1;
    if (r.userFonts >= 256) return;
    ++r.userFonts;
    int32_t type = 0;
    if (segments == 2) type = first != second ? 2 : 3;
    else if (segments == 4) type = 4;
    else if (segments == 6) type = 5;
    r.lineTypes[r.userFonts] = type;
}

// A sheet without size keeps the paper.
void ReadSxfSheet(SxfReader& r, SxfScan& s) {
    s.string();
    s.unsignedInteger();
    s.unsignedInteger();
    const int32_t width = s.unsignedInteger(), height = s.unsignedInteger(true);
    if (width < 1 || height < 1) return;
    r.paperWidth = float(width);
    r.paperHeight = float(height);
}

// The n-th layer names layer index n; the count wraps after 256. A name our
// own writer numbered ("3:壁" for the third) comes back without its number.
void ReadSxfLayer(SxfReader& r, SxfScan& s) {
    std::string name = SjisToUtf8(s.string());
    s.integer(true);
    const uint8_t n = r.layerNameCount++;
    const std::string number = std::to_string(n + 1) + ":";
    if (name.starts_with(number)) name.erase(0, number.size());
    r.layerNames[n / 16][n % 16] = std::move(name);
}
