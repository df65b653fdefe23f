// SXF text strings: one text record, placed by its base-point code.
#include <algorithm>
#include <cmath>
#include "exchange/read_drawing.h"
#include "exchange/sxf/sxf_read.h"
#include "platform/sjis.h"

void AddSxfAnnotationText(SxfReader& r, const std::string& sjis, double tx, double ty, double height, double width,
                          double angle, int32_t basePoint, int32_t layerCode, int32_t colour) {
    SxfRecord e = r.attributed(layerCode, colour, 0);
    e.Kind = ekText;
    e.TextNo = uint32_t(r.texts.size());
    r.texts.push_back(SjisToUtf8(sjis));
    e.Width = uint8_t(std::clamp(r.context->Read.SelectedFont, 0, 255));
    e.BaseOffsetX = float(height);
    // The character width: the string's width over its bytes, a double-byte
    // character's width divided by 0.85. An empty text has none.
    e.BaseOffsetY = sjis.empty() ? 0.0f : float(width / double(sjis.size()) * 2 / 0.85);
    e.Pattern = RoundHalfEven(angle);
    // The placement point's offset from the lower-left corner, by the nine
    // points of the text's box, bottom row first.
    double dx = 0, dy = 0;
    if (basePoint >= 1 && basePoint <= 9) {
        dx = -width * ((basePoint - 1) % 3) / 2;
        dy = -height * ((basePoint - 1) / 3) / 2;
    }
    double c = 0, s = 0;
    SxfCosSin(e.Pattern * 3.14159265358979323846 / 180, c, s);
    e.X1 = e.X2 = float(tx + dx * c - dy * s);
    e.Y1 = e.Y2 = float(ty + dx * s + dy * c);
    r.add(std::move(e));
}

// The file's font number and writing direction are not used: every text
// is horizontal, in the font list's selection.
void ReadSxfText(SxfReader& r, SxfScan& s) {
    const int32_t layer = s.integer(), colour = s.integer();
    s.integer();
    const std::string text = s.string();
    const double tx = s.real(), ty = s.real(), height = s.real(), width = s.real();
    s.real();
    const double angle = s.real();
    s.real();
    const int32_t basePoint = s.integer();
    s.integer(true);
    AddSxfAnnotationText(r, text, tx, ty, height, width, angle, basePoint, layer, colour);
}
