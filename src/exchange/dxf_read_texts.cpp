// DXF TEXT and ATTRIB entities, in the drawing and in blocks. Members keep
// their sizes in hundredths; what places them makes tenths of them.
#include <cmath>
#include <numbers>
#include "exchange/dxf_read.h"
#include "platform/sjis.h"

std::string DxfRewriteSpecialCodes(std::string_view text, uint16_t& style) {
    auto special = [](char c) {
        return c == 'c' || c == 'C' || c == 'd' || c == 'D' || c == 'p' || c == 'P' || c == 'o' || c == 'O' ||
               c == 'u' || c == 'U' || c == '%';
    };
    auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::string out;
    bool skip = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && at(i + 1) == '%' && special(at(i + 2))) {
            skip = true;
        } else if (i >= 2 && text[i - 2] == '%' && text[i - 1] == '%' && special(c)) {
            skip = false;
            switch (c) {
            case 'c': case 'C': out += "φ"; break;
            case 'd': case 'D': out += "°"; break;
            case 'p': case 'P': out += "±"; break;
            case '%': out += '%'; break;
            case 'u': case 'U':
                // Underline joins a plain style only once.
                if ((style >> 4) == 0) style = uint16_t(style + 256);
                break;
            default: break;   // overline: nothing
            }
        } else if (!skip) {
            out += c;
        }
    }
    return out;
}

bool DxfVerticalStyle(std::string_view flags) {
    flags = DxfTrim(flags);
    return flags == "68" || flags == "4";
}

namespace {

}  // namespace

uint8_t DxfFontNumber(const DxfReader& r) {
    const int font = r.context ? r.context->TextFont : -1;
    return font < 0 || font > 255 ? 255 : uint8_t(font);
}

void ReadDxfText(DxfReader& r) {
    DxfStartEntity(r, r.texts, "Entities内 Text 読み込み中");
    DxfStartFields(r, ekText);
    TDrawEntity& t = r.tpl;
    t.Width = DxfFontNumber(r);
    t.Pattern = 0;
    t.DrawMode = 0;
    t.Text.clear();   // a text without code 1 is empty
    double rawX = 0, rawY = 0, raw2X = 0, raw2Y = 0, height = 0, factor = 1, sx = 0, sy = 0;
    double x1 = r.wx(0), y1 = r.wy(0), x2 = t.X2, y2 = t.Y2;
    int flags = 0;
    bool second = false;   // the file gave a second point
    static constexpr DxfAttributeRules entityRules{DxfLineTypes::None, DxfLineTypes::None};
    static constexpr DxfAttributeRules memberRules{DxfLineTypes::None, DxfLineTypes::None, DxfColours::Decade,
                                                   true, DxfColours::BlockDecade};
    const DxfAttributeRules& rules = r.inBlock ? memberRules : entityRules;
    const double unit = r.inBlock ? 100 : 10;   // sizes in hundredths in a block, else tenths
    while (const DxfPair* p = r.nextPair()) {
        if (p->code == 6) continue;
        if (DxfCommonCode(r, *p, rules)) continue;
        switch (p->code) {
        case 10: x1 = r.wx(rawX = DxfNumber(*p)); break;
        case 20: y1 = r.wy(rawY = DxfNumber(*p)); break;
        case 40: {
            height = DxfNumber(*p) * 96 / 72;
            t.LineType = DxfRound(height * unit);
            t.FillColour = DxfRound(factor * unit * height);
            // Members are moved by what places them.
            if (r.inBlock) break;
            y2 = y1;
            // The insertion point moves by an eighth of the size, turned with the text.
            const double d = t.LineType / 10.0 * 12 / 96, a = t.Pattern * std::numbers::pi / 180;
            sx = d * (std::cos(a) + std::sin(a));
            sy = d * (std::cos(a) - std::sin(a));
            x1 -= sx;
            y1 += sy;
            break;
        }
        case 41:
            factor = DxfNumber(*p);
            t.FillColour = DxfRound(factor * unit * height);
            break;
        case 50: t.Pattern = DxfRound(DxfNumber(*p)); break;
        case 70: flags = DxfInteger(*p); break;
        case 1:
            t.Text = TextTheFileKeeps(DxfRewriteSpecialCodes(DxfDecode(r, p->value), t.BrushStyle), r.textsCut);
            if (r.inBlock) x2 = x1 + SjisLength(t.Text) * double(t.LineType) / 2 / 100;
            break;
        case 71:
            // Mirrored both ways reads as turned half round.
            if (DxfNumber(*p) == 6) t.Pattern = DxfRound(double(t.Pattern) + 180);
            break;
        case 11: x2 = r.wx(raw2X = DxfNumber(*p)) - sx, second = true; break;
        case 21: y2 = r.wy(raw2Y = DxfNumber(*p)) + sy, second = true; break;
        case 7:
            if (r.verticalStyles.count(p->value)) {
                t.Pattern = 270;
                t.PolyIndex = -1;
            }
            break;
        default: break;
        }
    }
    // An aligned text without its own insertion point stands at its second
    // point; a text at the origin without one stays there.
    const bool atSecond = rawX == 0 && rawY == 0 && second;
    if (atSecond) {
        x1 = x2;
        y1 = y2;
    }
    // The file's own point counts in the drawing's box, not the one moved.
    DxfWidenBox(r, r.wx(atSecond ? raw2X : rawX), r.wy(atSecond ? raw2Y : rawY));
    if (r.paperSpace || flags == 1) return;   // paper space, an invisible attribute
    t.DrawMode = 0;
    DxfEmit(r, x1, y1, x2, y2, 0, 0);
    t.Text.clear();
}
