// The DXF writer's frame: the number forms, HEADER, the LTYPE, LAYER and
// STYLE tables, the ENTITIES frame and the atomic write of the file.
#include "exchange/dxf_write.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/dxf_layers.h"

// Number forms

namespace {

// A value's decimal digits: value = 0.d1d2d3... × 10^point, most digits of
// the exact binary value, so that rounding them is decimal rounding.
struct Decimal {
    bool negative = false;
    std::string digits;   // no leading zero unless the value is 0
    int point = 0;        // digits before the decimal point
};

Decimal decimalOf(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.20Le", v);
    Decimal x;
    const char* p = buf;
    if (*p == '-') x.negative = true, ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') x.digits += *p;
    x.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    return x;
}

// Keeps `keep` leading digits, halves away from zero; a carry may add one.
void roundTo(Decimal& x, int keep) {
    if (keep < 0) {
        x.digits = "0";
        x.point = 1;
        return;
    }
    if (keep >= int(x.digits.size())) return;
    const bool up = x.digits[size_t(keep)] >= '5';
    x.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && x.digits[size_t(i)] == '9'; --i) x.digits[size_t(i)] = '0';
        if (i >= 0) ++x.digits[size_t(i)];
        else x.digits.insert(x.digits.begin(), '1'), ++x.point;
    }
    if (x.digits.empty()) x.digits = "0";
}

bool isZero(const Decimal& x) { return x.digits.find_first_not_of('0') == std::string::npos; }

// The digit at position i counted from the first, '0' past the end.
char digitAt(const Decimal& x, int i) { return i >= 0 && i < int(x.digits.size()) ? x.digits[size_t(i)] : '0'; }

// Integer part, then `decimals` digits after a point when decimals > 0.
void appendPlain(std::string& out, const Decimal& x, int decimals) {
    if (x.negative) out += '-';
    if (x.point <= 0) out += '0';
    for (int i = 0; i < x.point; ++i) out += digitAt(x, i);
    if (decimals <= 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i) out += digitAt(x, x.point + i);
}

void appendGeneral(std::string& out, long double v, int digits) {
    Decimal x = decimalOf(v);
    roundTo(x, digits);
    if (isZero(x)) {
        out += '0';
        return;
    }
    while (x.digits.size() > 1 && x.digits.back() == '0') x.digits.pop_back();
    const int decimals = std::max(0, int(x.digits.size()) - x.point);
    if (x.point > digits || x.point < -3) {
        // Scientific: one digit before the point.
        if (x.negative) out += '-';
        out += x.digits[0];
        if (x.digits.size() > 1) out += '.', out.append(x.digits, 1);
        out += 'E' + std::to_string(x.point - 1);
        return;
    }
    appendPlain(out, x, decimals);
}

void appendFixedSlowly(std::string& out, double v) {
    Decimal x = decimalOf(v);
    if (x.point > 12) return appendGeneral(out, v, 12);
    // Three decimals, or twelve significant digits when that is coarser.
    roundTo(x, x.point > 9 ? 12 : x.point + 3);
    if (isZero(x)) {
        out += "0.000";
        return;
    }
    appendPlain(out, x, 3);
}

}  // namespace

std::string DxfGeneral(long double v, int digits) {
    std::string out;
    appendGeneral(out, v, digits);
    return out;
}

size_t DxfFormatFixed(char* buf, double v) {
    const double a = std::fabs(v);
    const double thousandths = a * 1000, whole = std::floor(thousandths), part = thousandths - whole;
    // The product is off by far less than the window near a half; there, and
    // for large values, the decimal digits decide.
    if (!(a < 1e9) || std::fabs(part - 0.5) < 1e-3) {
        std::string slow;
        appendFixedSlowly(slow, v);
        const size_t n = std::min<size_t>(slow.size(), 31);
        std::copy_n(slow.data(), n, buf);
        return n;
    }
    const uint64_t q = uint64_t(whole) + (part > 0.5 ? 1 : 0);
    char* p = buf;
    if (q != 0 && v < 0) *p++ = '-';
    p = std::to_chars(p, buf + 20, q / 1000).ptr;
    const unsigned frac = unsigned(q % 1000);
    *p++ = '.';
    *p++ = char('0' + frac / 100);
    *p++ = char('0' + frac / 10 % 10);
    *p++ = char('0' + frac % 10);
    return size_t(p - buf);
}

void DxfAppendFixed(std::string& out, double v) {
    char buf[32];
    out.append(buf, DxfFormatFixed(buf, v));
}

std::string DxfFixed(double v) {
    std::string out;
    DxfAppendFixed(out, v);
    return out;
}

// The file

std::string DxfValueText(std::string_view utf8) {
    std::string s(utf8);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return Utf8ToSjis(s);
}

namespace {

void writeHeader(DxfWriter& w, const FileContext& c) {
    w.pair("  0", "SECTION");
    w.pair("  2", "HEADER");
    // The structure written is R12's (no handles, no subclasses); readers
    // apply the code page below only to a file that names its version.
    w.pair("  9", "$ACADVER");
    w.pair("  1", "AC1009");
    // The paper in real-world millimetres, computed in extended precision from the single-precision values.
    const long double u = c.Scale;
    const std::string width = DxfGeneral(c.PaperWidth * u), height = DxfGeneral(c.PaperHeight * u),
                      scale = DxfGeneral(u);
    const std::pair<const char*, bool> boxes[] = {{"$LIMMIN", false}, {"$LIMMAX", true}, {"$EXTMIN", false}, {"$EXTMAX", true}};
    for (const auto& [name, max] : boxes) {
        w.pair("  9", name);
        w.pair(" 10", max ? width : "0");
        w.pair(" 20", max ? height : "0");
    }
    w.pair("  9", "$DIMSCALE");
    w.pair(" 40", scale);
    w.pair("  9", "$LTSCALE");
    w.pair(" 40", scale);
    w.pair("  9", "$DWGCODEPAGE");
    w.pair("  3", "ANSI_932");
    for (const char* base : {"$INSBASE", "$PINSBASE", "$PUCSORG"}) {
        w.pair("  9", base);
        w.pair(" 10", "0.0");
        w.pair(" 20", "0.0");
        w.pair(" 30", "0.0");
    }
    w.pair("  0", "ENDSEC");
}

struct LineTypeEntry {
    const char* name;
    const char* description;
    const char* count;
    const char* length;
    std::vector<const char*> elements;
};

void writeLineTypes(DxfWriter& w) {
    static const LineTypeEntry entries[] = {
        {"CONTINUOUS", "実線", "     0", "0.0", {}},
        {"DASHED2", "---- ---- ---- ---- ---- ---- ---- ----", "     2", "6.25", {"5.0", "-1.25"}},
        {"DOT", "--  --  --  --  --  --  --  --  ", "     2", "2.5", {"1.25", "-1.25"}},
        {"CENTER2", "---- - ---- - ---- - ---- - ---- - ---- - ---- ", "     4", "8.75",
         {"5.0", "-1.25", "1.25", "-1.25"}},
        {"PHANTOM2", "---- - - ---- - - ---- - - ---- - -", "     6", "11.25",
         {"5.0", "-1.25", "1.25", "-1.25", "1.25", "-1.25"}},
    };
    w.pair("  0", "TABLE");
    w.pair("  2", "LTYPE");
    w.pair(" 70", "     5");
    for (const LineTypeEntry& e : entries) {
        w.pair("  0", "LTYPE");
        w.pair("  2", e.name);
        w.pair(" 70", "    64");
        w.pair("  3", Utf8ToSjis(e.description));
        w.pair(" 72", "    65");
        w.pair(" 73", e.count);
        w.pair(" 40", e.length);
        for (const char* element : e.elements) w.pair(" 49", element);
    }
    w.pair("  0", "ENDTAB");
}

void writeLayers(DxfWriter& w) {
    w.pair("  0", "TABLE");
    w.pair("  2", "LAYER");
    w.pair(" 70", " 256");
    for (int n = 1; n <= 256; ++n) {
        const std::string& colour = DrawingDxfLayerColours[w.d][size_t(n)];
        w.pair("  0", "LAYER");
        w.pair("  2", w.layerText[size_t(n)]);
        w.pair(" 70", "   0");
        w.pair(" 61", "   0");   // 61, not 6: the entry names no line type
        // A colour read from a DXF file goes back as it came.
        w.pair(" 62", colour.empty() ? std::string_view("    7") : std::string_view(colour));
    }
    w.pair("  0", "ENDTAB");
}

void writeStyles(DxfWriter& w) {
    w.pair("  0", "TABLE");
    w.pair("  2", "STYLE");
    w.pair(" 70", "   2");
    for (const char* style : {"STANDARD", "TATEGAKI"}) {
        const bool vertical = style[0] == 'T';
        w.pair("  0", "STYLE");
        w.pair("  2", style);
        w.pair(" 70", vertical ? "   68" : "  64");
        w.pair("  40", " 0.0");
        w.pair("  41", " 0.9");
        w.pair("  50", " 0.0");
        w.pair("  71", "    0");
        w.pair("  42", " 0.0");
        w.pair("  3", "txt");
        w.pair("  4", "EXTFONT");
    }
    w.pair("  0", "ENDTAB");
}

// Layer n's name as entities and the table carry it. A layer without one
// goes by its number, and layer 1 by "0", the name every DXF program expects.
void nameLayers(DxfWriter& w) {
    for (int n = 1; n <= 256; ++n) {
        const std::string& name = DrawingLayerNames[w.d][size_t((n - 1) / 16)][size_t((n - 1) % 16)];
        w.layerText[size_t(n)] = !name.empty() ? DxfValueText(name) : n == 1 ? "0" : std::to_string(n);
    }
}

}  // namespace

std::string WriteDxfDrawing(uint8_t slot, const FileContext& context) {
    DxfWriter w;
    w.d = slot;
    w.scale = context.Scale;
    w.top = double(context.PaperHeight) * double(context.Scale);
    w.groupScale = context.Write.GroupScales;
    w.polylines = context.DxfPolyline;
    // Room for the tables and a typical entity each, so that the buffer is
    // seldom moved while it grows.
    size_t records = 0;
    for ([[maybe_unused]] const TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) ++records;
    w.out.reserve(64 * 1024 + records * 160);
    nameLayers(w);
    if (w.polylines) CountDxfFigures(w);
    writeHeader(w, context);
    w.pair("  0", "SECTION");
    w.pair("  2", "TABLES");
    writeLineTypes(w);
    writeLayers(w);
    writeStyles(w);
    w.pair("  0", "ENDSEC");
    w.pair("  0", "SECTION");
    w.pair("  2", "ENTITIES");
    WriteDxfEntities(w);
    w.pair("  0", "ENDSEC");
    w.pair("  0", "EOF");
    return std::move(w.out);
}

FileResult SaveDxfFile(uint8_t slot, const std::string& path, const FileContext& context) {
    FileResult result;
    result.Ok = slot >= 1 && slot <= BatchSlot && DrawingEntities[slot] &&
                AtomicWriteFile(path, WriteDxfDrawing(slot, context));
    if (!result.Ok) result.Message = SaveFailedMessage();
    return result;
}
