// The VML page: nine header lines, the shapes one after the other on one
// line, three footer lines.
#include "output/vml.h"

#include <cmath>
#include "exchange/no_pen.h"
#include "output/export_common.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/drawings.h"

namespace {

// Line types without a VML dash style draw solid, as in the SVG export.
const char* dashStyle(int32_t lineType) {
    switch (lineType) {
    case 2: return "dash";
    case 3: return "dot";
    case 4: return "dashdot";
    case 5: return "dashdotdot";
    default: return "solid";
    }
}

void hundredthsMm(std::string& out, double v) {
    AppendHundredths(out, v);
    out += "mm";
}

void fixedMm(std::string& out, double v) {
    AppendFixed2(out, v);
    out += "mm";
}

// Works byte by byte on UTF-8: bytes of a multi-byte character are 0x80 or above, so they cannot
// match the three ASCII characters replaced here. Quotes stay as they are because the text goes
// between tags, not into an attribute.
void escaped(std::string& out, const std::string& text) {
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += ch;
        }
    }
}

// Coordinates are divided by div before printing, which turns them into millimetres. X2, Y2 and
// LineType change meaning with the kind, so read them per case; a kind without a case adds
// nothing.
void shape(std::string& out, const TDrawEntity& e, double div) {
    const double x1 = e.X1 / div, y1 = e.Y1 / div, x2 = e.X2 / div, y2 = e.Y2 / div;
    switch (e.Kind) {
    case ekLine:
        out += "<v:line style=\"position: absolute;\" from=\"";
        hundredthsMm(out, x1), out += ',', hundredthsMm(out, y1);
        out += "\" to=\"";
        hundredthsMm(out, x2), out += ',', hundredthsMm(out, y2);
        out += "\"strokecolor=\"black\" strokeweight=\"1pt\"><v:stroke dashstyle=\"";
        out += dashStyle(e.LineType);
        out += "\" /></v:line>";
        return;
    case ekCircle: {
        // The X extent serves as both width and height, and Y2 plays no part: X1 = 100, X2 = 300
        // and div = 10 give 20 mm each way.
        const double size = std::fabs(x2 - x1);
        out += "<v:oval style=\"position:absolute;margin-top:";
        hundredthsMm(out, y1), out += ";margin-left:", hundredthsMm(out, x1);
        out += ";width:", hundredthsMm(out, size), out += ";height:", hundredthsMm(out, size);
        out += "\" fillcolor=\"none\" strokecolor=\"black\" strokeweight=\"0.1mm\"/></v:oval>";
        return;
    }
    case ekText: {
        // For texts LineType is the height in tenths: 35 with div 1 gives 3.5. The box starts that
        // much above y1, since margin-top counts downwards from the page's top.
        const double height = e.LineType / 10.0 / div;
        out += "<v:textbox style=\"position:absolute;margin-top:";
        fixedMm(out, y1 - height), out += ";margin-left:", fixedMm(out, x1);
        // Widened before the negation, so the smallest 32-bit value cannot overflow.
        out += ";rotation:" + std::to_string(-(long long)e.Pattern) + "\" font-size=\"";
        fixedMm(out, height * 0.85);
        out += "\" >";
        escaped(out, e.Text);
        out += "</v:textbox>";
        return;
    }
    case ekEllipse: {
        // X2 is the half width and Y2 a ratio to it, so their product is divided by div only once:
        // X2 = 40, Y2 = 0.5, div = 2 give radii 20 and 10. X1, Y1 is the centre, hence the
        // subtraction of the radii below.
        const double rx = std::fabs(x2), ry = std::fabs(double(e.X2) * e.Y2 / div);
        out += "<v:oval style=\"position:absolute;margin-top:";
        fixedMm(out, y1 - ry), out += ";margin-left:", fixedMm(out, x1 - rx);
        out += ";width:", fixedMm(out, 2 * rx), out += ";height:", fixedMm(out, 2 * ry);
        out += ";rotation:", AppendFixed2(out, -e.Z1);
        out += "\" fill=\"none\" strokecolor=\"black\" strokeweight=\"1mm\"/><v:stroke dashstyle=\"";
        out += dashStyle(e.LineType);
        out += "\" /></v:oval>";
        return;
    }
    default:
        return;
    }
}

}  // namespace

std::string VmlPage(uint8_t d, const FileContext& context) {
    std::string out =
        "<html lang=\"ja\" xmlns:v=\"urn:schemas-microsoft-com:vml\">\r\n<head>\r\n<style type=\"text/css\">\r\n"
        "<!--\r\nv\\:* { behavior: url(#default#VML); }\r\n-->\r\n</style>\r\n<body>\r\n<div>\r\n";
    // The range test must precede the array access. An invalid or empty slot still yields a
    // complete page, just without shapes.
    if (TDList* list = d >= 1 && d <= BatchSlot ? DrawingEntities[d] : nullptr)
        for (const TDrawEntity& e : RecordsOf<TDrawEntity>(list))
            if (ExportShows(e, d, context) && !ExportDegenerate(e) && !DrawsNoLine(e))
                shape(out, e, ExportDivisor(e, context));
    out += "</div>\r\n</body>\r\n</html>\r\n";
    return out;
}

FileResult SaveVmlFile(uint8_t d, const std::string& path, const FileContext& context) {
    FileResult result;
    // The order of the && terms matters: the slot is checked before it is indexed, and nothing is
    // written unless it holds a list.
    result.Ok = d >= 1 && d <= BatchSlot && DrawingEntities[d] && AtomicWriteFile(path, Utf8ToSjis(VmlPage(d, context)));
    if (!result.Ok) result.Message = SaveFailedMessage();
    return result;
}
