// DXF MTEXT entities, in the drawing and in blocks: one text per line,
// placed by the attachment point and turned by the direction. The
// formatting codes are taken out of the decoded text; widths count CP932
// bytes.
#include <cmath>
#include <numbers>
#include "exchange/dxf_read.h"
#include "platform/sjis.h"

namespace {

bool isCodeLetter(char c) {
    for (char k : std::string_view("OoLlKk{}CcFfHhSTQWAPN~\\"))
        if (c == k) return true;
    return false;
}

}  // namespace

void DxfSplitMText(std::string_view value, std::vector<std::string>& lines) {
    enum class Mode { Plain, Parameter, Stack };
    lines.emplace_back();
    Mode mode = Mode::Plain;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (mode != Mode::Plain) {
            if (c == ';' || (mode == Mode::Parameter && c == '}')) mode = Mode::Plain;
            // A stacked fraction reads with a slash between its parts.
            else if (mode == Mode::Stack) lines.back() += c == '^' || c == '#' ? '/' : c;
            continue;
        }
        if (c == '\\' && i + 1 < value.size() && isCodeLetter(value[i + 1])) {
            const char code = value[++i];
            switch (code) {
            case 'P': case 'N': lines.emplace_back(); break;   // a column break reads as a paragraph
            case 'C': case 'c': case 'F': case 'f': case 'H': case 'h': case 'T': case 'Q': case 'W': case 'A':
                mode = Mode::Parameter;
                break;
            case 'S': mode = Mode::Stack; break;
            // Literal braces and backslash.
            case '{': case '}': case '\\': lines.back() += code; break;
            default: break;   // underline, overline, strike-out: the text stays; \~ gives nothing
            }
            continue;
        }
        if (c != '{' && c != '}') lines.back() += c;
    }
}

void ReadDxfMText(DxfReader& r) {
    DxfStartEntity(r, r.texts, r.inBlock ? "Block内 MText 読み込み中" : "Entities内 MText 読み込み中");
    DxfStartFields(r, r.inBlock ? ekOldText : ekText);
    TDrawEntity& t = r.tpl;
    t.Width = DxfFontNumber(r);
    t.Pattern = 0;
    t.DrawMode = 0;
    static constexpr DxfAttributeRules entityRules{DxfLineTypes::None, DxfLineTypes::None};
    static constexpr DxfAttributeRules memberRules{DxfLineTypes::None, DxfLineTypes::None, DxfColours::BlockDecade,
                                                   true, DxfColours::BlockDecade};
    const DxfAttributeRules& rules = r.inBlock ? memberRules : entityRules;
    const double unit = r.inBlock ? 100 : 10;   // sizes in hundredths in a block, else tenths
    // Without its codes an MTEXT hangs from its top left corner at the DXF origin.
    double bx = r.wx(0), by = r.wy(0), reference = 1;
    int attachment = 1;
    std::vector<std::string> lines;
    while (const DxfPair* p = r.nextPair()) {
        if (!DxfCommonCode(r, *p, rules)) {
            switch (p->code) {
            case 10: bx = r.wx(DxfNumber(*p)); break;
            case 20: by = r.wy(DxfNumber(*p)); break;
            case 40:
                t.LineType = DxfRound(DxfNumber(*p) * 96 / 72 * unit);
                if (r.inBlock && t.LineType == 0) t.LineType = 1;
                t.FillColour = t.LineType;
                break;
            case 71: attachment = DxfRound(DxfNumber(*p)); break;
            case 1: case 3: {
                DxfSplitMText(DxfDecode(r, p->value), lines);
                const double w = SjisLength(lines.back()) * double(t.FillColour) / unit;
                if (lines.size() == 1 || w > reference) reference = w;
                break;
            }
            case 11: r.mtextDx = DxfNumber(*p); break;
            case 21: {
                const double dx = r.mtextDx, dy = DxfNumber(*p);
                const double a = dx != 0 ? std::atan(dy / dx) * 180 / std::numbers::pi : 0;
                if (dx > 0) t.Pattern = DxfRound(a);
                else if (dx < 0) t.Pattern = DxfRound(a + 180);
                else if (dy > 0) t.Pattern = 90;
                else if (dy < 0) t.Pattern = 270;
                break;
            }
            default: break;
            }
        }
        // Lines of a drawing MTEXT are three quarters as wide as high.
        if (r.inBlock) t.BrushStyle = 2;
        else t.FillColour = DxfRound(double(t.LineType) * 3 / 4);
        // From code 101 on the entity carries an embedded object (the
        // columns of newer files), whose points and sizes are not the text's.
        if (p->code == 101) {
            while (r.nextPair()) {}
            break;
        }
    }
    // Its anchor counts in the drawing's box, as a TEXT's does.
    DxfWidenBox(r, bx, by);
    if (lines.empty() || r.paperSpace) return;
    const double size = t.LineType, n = double(lines.size());
    const double h = attachment == 2 || attachment == 5 || attachment == 8   ? -reference / 4
                     : attachment == 3 || attachment == 6 || attachment == 9 ? -reference / 2
                                                                              : 0;
    const double cosP = std::cos(t.Pattern * std::numbers::pi / 180), sinP = std::sin(t.Pattern * std::numbers::pi / 180);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double k = double(i + 1);
        t.Text = TextTheFileKeeps(lines[i], r.textsCut);
        const double e = SjisLength(t.Text) * size / 2 / unit + h;
        const double v = attachment >= 7 && attachment <= 9   ? -(n - k) * size / unit
                         : attachment >= 4 && attachment <= 6 ? k * size / unit - n * size / 2 / unit
                                                              : k * size / unit;
        t.DrawMode = 0;
        const double x = bx + h * cosP + v * sinP, y = by - h * sinP + v * cosP;
        // Each line counts where it stands: they flow from the anchor.
        DxfWidenBox(r, x, y);
        DxfEmit(r, x, y, bx + e * cosP + v * sinP, by - e * sinP + v * cosP, 0, 0);
    }
    t.Text.clear();
}
