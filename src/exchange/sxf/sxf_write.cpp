// The SXF writer's frame: the header, the feature comments with their
// numbering and parameter forms, the definitions, and after the drawing's
// elements the part drawing, the sheet, the layers and the end.
#include "exchange/sxf/sxf_write.h"

#include <charconv>
#include <cmath>
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/drawings.h"

// Twelve places carry the value and the rest are zeros, yet four digits follow the point at any
// finite size. 1.5 gives 1.5000; 123456789.5 has 9 digits before the point, so three decimals are
// converted and one zero is padded: 123456789.5000. The negated comparison also turns NaN into 0.
void AppendSxfNumber(std::string& out, double v) {
    // Whatever rounds to 0 is written without a sign.
    if (!(std::fabs(v) >= 0.00005)) v = 0;
    int digits = 1;   // before the point, counted only where more than 8 cut the decimals
    // The bound of 400 ends the count for an infinite v, since ten itself overflows to infinity
    // and the comparison would stay true.
    if (std::fabs(v) >= 1e8)
        for (double ten = 10; std::fabs(v) >= ten && digits < 400; ten *= 10) ++digits;
    const int decimals = digits > 8 ? 12 - digits : 4;
    // The largest double has 309 digits before the point, so sign, digits and decimals fit.
    char buffer[420];
    char* const end = buffer + sizeof buffer;
    std::to_chars_result r{};
    if (decimals >= 0) {
        r = std::to_chars(buffer, end, v, std::chars_format::fixed, decimals);
    } else {
        // With 13 digits or more the last ones are rounded away before conversion: 1234567890123
        // gives decimals -1 and unit 10, and is written as 1234567890120.
        const double unit = std::pow(10.0, -decimals);
        r = std::to_chars(buffer, end, std::nearbyint(v / unit) * unit, std::chars_format::fixed, 0);
    }
    out.append(buffer, r.ptr);
    // A conversion with no decimals writes no point either, so it is added before the four zeros.
    if (decimals <= 0) out += '.';
    out.append(size_t(4 - std::max(decimals, 0)), '0');
}

namespace {

void appendInteger(std::string& out, int64_t v) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

}  // namespace

// The counter is followed by a literal 0, so instance numbers step by ten: at 12 the line starts
// with #120. Resetting first_ keeps a comma from standing before the first parameter; end() must
// close the instance before the next begin().
void SxfOut::begin(std::string_view feature) {
    out_ += "/*SXF\r\n#";
    appendInteger(out_, int64_t(++instances_));
    out_ += "0 = ";
    out_ += feature;
    out_ += '(';
    first_ = true;
}

void SxfOut::next() {
    if (!first_) out_ += ',';
    first_ = false;
}

// The bytes go out unescaped, so v must already be in its final form, as the font patterns are.
void SxfOut::plain(std::string_view v) {
    next();
    out_ += '\'';
    out_ += v;
    out_ += '\'';
}

void SxfOut::plain(int64_t v) {
    next();
    out_ += '\'';
    appendInteger(out_, v);
    out_ += '\'';
}

void SxfOut::number(double v) {
    next();
    out_ += '\'';
    AppendSxfNumber(out_, v);
    out_ += '\'';
}

// One pair of apostrophes encloses the whole list: 1 and 2.5 become '(1.0000,2.5000)', and no
// values give '()'.
void SxfOut::list(const std::vector<float>& values) {
    next();
    out_ += "'(";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out_ += ',';
        AppendSxfNumber(out_, values[i]);
    }
    out_ += ")'";
}

namespace {

bool leadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr std::string_view FullWidthBackslash = "\x81\x5F";   // ＼
constexpr std::string_view FullWidthSlash = "\x81\x5E";       // ／

}  // namespace

// A reader ends the text at a backslash whose apostrophe a comma follows,
// and the comment at "*/": such an ASCII backslash and slash go full width.
void SxfOut::text(std::string_view s) {
    next();
    out_ += "\\'";
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A double-byte character is copied whole because its second byte can be 0x5C, the code of
        // the backslash (表 is 95 5C); tested alone, it could be replaced and the character broken.
        if (leadByte(static_cast<unsigned char>(c)) && i + 1 < s.size()) {
            out_ += c;
            out_ += s[++i];
        } else if (c == '\\' && i + 2 < s.size() && s[i + 2] == ',') {
            out_ += FullWidthBackslash;
        } else if (c == '*' && i + 1 < s.size() && s[i + 1] == '/') {
            out_ += '*';
            out_ += FullWidthSlash;
            // The slash is already written in its full-width form, so it is skipped.
            ++i;
        } else {
            out_ += c;
        }
    }
    out_ += "\\'";
}

void SxfOut::end() { out_ += ")\r\nSXF*/\r\n\r\n"; }

namespace {

constexpr std::string_view Header =
    "ISO-10303-21;\r\n"
    "HEADER;\r\n"
    "FILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n"
    "        '2;1');\r\n"
    "FILE_NAME('',\r\n"
    "        '',\r\n"
    "        (''),\r\n"
    "        (''),\r\n"
    "        'SCADEC_API_Ver2.01',\r\n"
    "        'Qelvra',\r\n"
    "        '');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
    "ENDSEC;\r\n"
    "DATA;\r\n"
    "\r\n";

void definitions(SxfOut& w) {
    for (const char* colour : {"black", "red", "green", "blue", "yellow", "magenta", "cyan", "white"}) {
        w.begin("pre_defined_colour_feature");
        w.text(colour);
        w.end();
    }
    w.begin("pre_defined_font_feature");
    w.text("continuous");
    w.end();
    // The order matters: ReadSxfUserFont numbers fonts from 17 in file order. From segment count
    // and first two lengths it gives these four the line types 2, 3, 4 and 5.
    const struct {
        const char* name;
        int segments;
        const char* pattern;
    } fonts[] = {
        {"破線", 2, "(3.000000,1.000000)"},
        {"点線", 2, "(1.000000,1.000000)"},
        {"一点鎖線", 4, "(10.000000,1.000000,1.000000,1.000000)"},
        {"二点鎖線", 6, "(10.000000,1.000000,1.000000,1.000000,1.000000,1.000000)"},
    };
    for (const auto& f : fonts) {
        w.begin("user_defined_font_feature");
        w.text(Utf8ToSjis(f.name));
        w.plain(f.segments);
        w.plain(f.pattern);
        w.end();
    }
    // Passed as ready text to keep six decimals; number() would write 0.1800.
    for (const char* width : {"0.180000", "0.250000"}) {
        w.begin("width_feature");
        w.plain(width);
        w.end();
    }
    w.begin("text_font_feature");
    w.text(Utf8ToSjis("ＭＳ　ゴシック"));
    w.end();
}

// The A sizes by their short side; a landscape sheet is "横", a portrait one
// "縦"; any other is of free size, without a name.
void sheet(SxfOut& w, const FileContext& c) {
    const int64_t width = int64_t(std::nearbyint(c.PaperWidth)), height = int64_t(std::nearbyint(c.PaperHeight));
    const bool portrait = c.PaperHeight > c.PaperWidth;
    const int64_t side = portrait ? width : height;
    static constexpr int64_t shortSides[] = {841, 594, 420, 297, 210, 148};   // A0 .. A5
    std::string name;
    int64_t code = 9;
    // A sheet of 420 x 297 has the short side 297 and gets code 3 and "A3 横"; a square one keeps
    // code 9 and no name.
    for (int64_t a = 0; a < 6; ++a)
        if (side == shortSides[a] && c.PaperWidth != c.PaperHeight) {
            code = a;
            name = "A" + std::to_string(a) + (portrait ? " 縦" : " 横");
        }
    w.begin("drawing_sheet_feature");
    w.text(Utf8ToSjis(name));
    w.plain(code);
    w.plain(portrait ? "0" : "1");
    w.plain(width);
    w.plain(height);
    w.end();
}

// The definition must follow the elements, because the reader lets it take the records read before
// it. The placement finds it by name, so both names must agree.
void closing(SxfOut& w, uint8_t d, const FileContext& c) {
    w.begin("sfig_org_feature");
    w.text("Drawing");
    w.plain("1");
    w.end();
    w.begin("sfig_locate_feature");
    w.plain("1");
    w.text("Drawing");
    w.plain("0.000000");
    w.plain("0.000000");
    w.plain("0.00000000000000");
    // The reader takes the drawing's scale back from this ratio, as the definition's kind is 1:
    // scale 50 is written as 0.0200 and read as 1 / 0.02 = 50.
    w.number(1.0 / c.Scale);
    w.number(1.0 / c.Scale);
    w.end();
    sheet(w, c);
    // Layers are matched by position alone, so all 256 are written, unnamed ones too. k = 17 is
    // group 1, layer 0; ReadSxfLayer strips its "17:" again.
    for (int k = 1; k <= 256; ++k) {
        w.begin("layer_feature");
        w.text(Utf8ToSjis(std::to_string(k) + ":" + DrawingLayerNames[d][size_t((k - 1) / 16)][size_t((k - 1) % 16)]));
        w.plain("1");
        w.end();
    }
    w.bytes() += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

// The scale is a divisor in closing(), and sheet() converts the paper sizes to integers, which is
// undefined for NaN or infinity.
bool writable(const FileContext& c) {
    if (!std::isfinite(c.Scale) || !(c.Scale > 0) || !std::isfinite(c.PaperWidth) || !std::isfinite(c.PaperHeight))
        return false;
    for (float s : c.Write.GroupScales)
        if (!std::isfinite(s)) return false;
    return true;
}

}  // namespace

std::optional<std::string> WriteSxfDrawing(uint8_t d, const FileContext& context) {
    if (d < 1 || d > BatchSlot || !writable(context)) return std::nullopt;
    std::string out(Header);
    SxfOut w(out);
    definitions(w);
    WriteSxfElements(w, d, context);
    closing(w, d, context);
    return out;
}

FileResult SaveSxfFile(uint8_t slot, const std::string& path, const FileContext& context) {
    FileResult result;
    const std::optional<std::string> bytes = WriteSxfDrawing(slot, context);
    // Without bytes the write is not attempted, so an existing file at the path stays untouched.
    result.Ok = bytes && AtomicWriteFile(path, *bytes);
    if (result.Ok) result.Status = "保存しました。";
    else result.Message = SaveFailedMessage();
    return result;
}
