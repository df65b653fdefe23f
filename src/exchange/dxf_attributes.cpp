// What every DXF entity handler shares: values, strings, the colour tables,
// the line-type lists, the layer lookup, the box and building the entity.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <numbers>
#include "exchange/dxf_read.h"
#include "platform/sjis.h"

// The result is a view into the caller's text, so it lives no longer than that text. A carriage
// return is cut at the end but not at the front; inner blanks stay.
std::string_view DxfTrim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Succeeds when the whole trimmed text is one int. from_chars takes no leading plus sign, so that
// is cut first. After a failure value is not always untouched: "abc" and a number too large for
// int leave it, while "12a" returns false with 12 already in it.
bool DxfTryInteger(std::string_view s, int& value) {
    s = DxfTrim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

int DxfInteger(const DxfPair& p) {
    int v = 0;
    if (!DxfTryInteger(p.value, v)) throw DxfReadError{p.line + 1};
    return v;
}

// Records keep their coordinates as float, so a value like 1e39, which a double holds, is refused
// here rather than overflowing in a later cast.
double DxfNumber(const DxfPair& p) {
    std::string_view s = DxfTrim(p.value);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "nan", "inf" and what a float cannot hold are no numbers.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !(std::fabs(v) <= FLT_MAX))
        throw DxfReadError{p.line + 1};
    return v;
}

// Saturates instead of overflowing, since casting a double outside the int32_t range is undefined.
// NaN fails the negated first test and gives INT32_MIN. In the default rounding mode halves go to
// the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t DxfRound(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= INT32_MIN)) return INT32_MIN;
    if (r > INT32_MAX) return INT32_MAX;
    return int32_t(r);
}

namespace {

// Invalid UTF-8 becomes "?", as the CP932 codec does with invalid bytes.
std::string validUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        // The sequence length comes from the lead byte: 0xE3 gives 3. A continuation byte, or a
        // lead byte from 0xF8 up, gives 0 and counts as invalid.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (int k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 2;
        if (ok && n > 1) {
            // The mask keeps the payload bits of the lead byte: for three bytes it is 0xFF >> 4,
            // the low four.
            uint32_t cp = c & (0xFF >> (n + 1));
            for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            // The least code point that needs each length, which refuses overlong forms: C0 80
            // decodes to 0, below 0x80.
            const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= least[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) out.append(s.substr(i, n));
        else out += '?';
        // A bad sequence moves on by one byte, not by its announced length, so a valid character
        // right after a broken lead byte is still read.
        i += ok ? n : 1;
    }
    return out;
}

// Takes code points up to 0xFFFF, which is as far as four hex digits reach; a larger one would
// append nothing. 0x3042 becomes E3 81 82.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "\U+XXXX" becomes its character; surrogates and NUL stay as written.
std::string unicodeEscapes(std::string s) {
    if (s.find("\\U+") == std::string::npos) return s;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = 0;
        // An escape takes seven characters. One cut short by the end of the text fails the length
        // test and is copied as it stands, which also keeps s[i + k] in range.
        bool ok = i + 7 <= s.size() && s.compare(i, 3, "\\U+") == 0;
        for (size_t k = 3; ok && k < 7; ++k) {
            const int d = hexDigit(s[i + k]);
            ok = d >= 0;
            cp = cp * 16 + uint32_t(d < 0 ? 0 : d);
        }
        if (ok && cp != 0 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            appendUtf8(out, cp);
            // Six here and one from the loop step over the whole escape.
            i += 6;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string DxfDecode(const DxfReader& r, std::string_view s) {
    // The bytes become UTF-8 before the escapes are resolved. The other way round, the UTF-8 of a
    // resolved escape would go through the Shift_JIS conversion, and a Shift_JIS trail byte 0x5C
    // could be taken for the backslash of an escape.
    return unicodeEscapes(r.utf8 ? validUtf8(s) : SjisToUtf8(s));
}

// Colours

namespace {
// Red is in the low byte, so 0x0000F7 is red and 0xFF0000 blue. Entry 0 is filler that lets the
// number be the index.
constexpr TColor basicColours[10] = {0, 0x0000F7, 0x008080, 0x008000, 0x808000, 0xFF0000,
                                     0x800080, 0x000000, 0x808080, 0xC0C0C0};
// By number div 10, 1..24.
constexpr TColor decadeColours[25] = {0,        0x4080FF, 0x0000F7, 0x0000F7, 0x00FFFF, 0x00FFFF, 0x00FF00,
                                      0x00FF00, 0x008000, 0x008000, 0x800000, 0x800000, 0xFFFF00, 0xFFFF00,
                                      0x808000, 0x808000, 0xFF0000, 0xFF0000, 0x800080, 0x800080, 0x000080,
                                      0x000080, 0xFF00FF, 0xFF00FF, 0x4080FF};
}  // namespace

// When it returns false, colour is left as it was. Callers rely on this: an entity whose number is
// 0 or 256 keeps the colour its layer gave. Number 35 has decade 3 and reads 0x0000F7.
bool DxfDecadeColour(int number, TColor& colour, DxfColours table) {
    if (number >= 1 && number <= 9) {
        colour = basicColours[number];
        return true;
    }
    const int d = number / 10;
    if (number < 0 || d < 1 || d > 24) return false;   // 0, by layer, by block, 250 and above
    // Members of blocks read 10 to 19 as red and 240 to 249 as fuchsia.
    if (table == DxfColours::BlockDecade && (d == 1 || d == 24)) colour = d == 1 ? 0x0000F7 : 0xFF00FF;
    else colour = decadeColours[d];
    return true;
}

namespace {
constexpr TColor colours256[256] = {0,
    0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000, 0x868686,
    0xBBBBBB, 0x0000FF, 0x6666FF, 0x0000CC, 0x6666CC, 0x000099, 0x333399, 0x000066,
    0x333366, 0x000033, 0x333333, 0x0033FF, 0x6699FF, 0x0033CC, 0x6666CC, 0x003399,
    0x336699, 0x003366, 0x336666, 0x000033, 0x333333, 0x0066FF, 0x66CCFF, 0x0066CC,
    0x6699CC, 0x003399, 0x336699, 0x003366, 0x336666, 0x003333, 0x333333, 0x00CCFF,
    0x66CCFF, 0x0099CC, 0x6699CC, 0x006699, 0x339999, 0x006666, 0x336666, 0x003333,
    0x333333, 0x00FFFF, 0x66FFFF, 0x00CCCC, 0x66CCCC, 0x009999, 0x339999, 0x006666,
    0x336666, 0x003333, 0x333333, 0x00FFCC, 0x66FFCC, 0x00CC99, 0x66CC99, 0x009966,
    0x339999, 0x006666, 0x336666, 0x003333, 0x333333, 0x00FF66, 0x66FFCC, 0x00CC66,
    0x66CC99, 0x009933, 0x339966, 0x006633, 0x336666, 0x003333, 0x333333, 0x00FF33,
    0x66FF99, 0x00CC33, 0x66CC66, 0x009933, 0x339966, 0x006633, 0x336666, 0x003300,
    0x333333, 0x00FF00, 0x66FF66, 0x00CC00, 0x66CC66, 0x009900, 0x339933, 0x006600,
    0x336633, 0x003300, 0x333333, 0x33FF00, 0x99FF66, 0x33CC00, 0x66CC66, 0x339900,
    0x669933, 0x336600, 0x666633, 0x003300, 0x333333, 0x66FF00, 0xCCFF66, 0x66CC00,
    0x99CC66, 0x339900, 0x669933, 0x336600, 0x666633, 0x333300, 0x333333, 0xCCFF00,
    0xCCFF66, 0x99CC00, 0x99CC66, 0x669900, 0x999933, 0x666600, 0x666633, 0x333300,
    0x333333, 0xFFFF00, 0xFFFF66, 0xCCCC00, 0xCCCC66, 0x999900, 0x999933, 0x666600,
    0x666633, 0x333300, 0x333333, 0xFFCC00, 0xFFCC66, 0xCC9900, 0xCC9966, 0x996600,
    0x999933, 0x666600, 0x666633, 0x333300, 0x333333, 0xFF6600, 0xFFCC66, 0xCC6600,
    0xCC9966, 0x993300, 0x996633, 0x663300, 0x666633, 0x333300, 0x333333, 0xFF3300,
    0xFF9966, 0xCC3300, 0xCC6666, 0x993300, 0x996633, 0x663300, 0x666633, 0x330000,
    0x333333, 0xFF0000, 0xFF6666, 0xCC0000, 0xCC6666, 0x990000, 0x993333, 0x660000,
    0x663333, 0x330000, 0x333333, 0xFF0033, 0xFF6699, 0xCC0033, 0xCC6666, 0x990033,
    0x993366, 0x660033, 0x663366, 0x330000, 0x333333, 0xFF0066, 0xFF66CC, 0xCC0066,
    0xCC6699, 0x990033, 0x993366, 0x660033, 0x663366, 0x330033, 0x333333, 0xFF00CC,
    0xFF66CC, 0xCC0099, 0xCC6699, 0x990066, 0x993399, 0x660066, 0x663366, 0x330033,
    0x333333, 0xFF00FF, 0xFF66FF, 0xCC00CC, 0xCC66CC, 0x990099, 0x993399, 0x660066,
    0x663366, 0x330033, 0x333333, 0xCC00FF, 0xCC66FF, 0x9900CC, 0x9966CC, 0x660099,
    0x993399, 0x660066, 0x663366, 0x330033, 0x333333, 0x6600FF, 0xCC66FF, 0x6600CC,
    0x9966CC, 0x330099, 0x663399, 0x330066, 0x663366, 0x330033, 0x333333, 0x3300FF,
    0x9966FF, 0x3300CC, 0x6666CC, 0x330099, 0x663399, 0x330066, 0x663366, 0x000033,
    0x333333, 0x353535, 0x5D5D5D, 0x868686, 0xAEAEAE, 0xD6D6D6, 0xFFFFFF,
};
}  // namespace

// The range check guards the table; 0 and 256 return false and leave colour alone, which
// readInsert uses to keep the layer's colour.
bool DxfColour256(int number, TColor& colour) {
    if (number < 1 || number > 255) return false;
    colour = colours256[number];
    return true;
}

// Line types

namespace {
// Names are compared exactly, case included. The type is the number that goes into the entity's
// LineType.
struct NamedLineType {
    std::string_view name;
    int32_t type;
};

constexpr NamedLineType fullNames[] = {
    {"CONTINUOUS", 1},     {"DASHED", 2},         {"DASHED2", 2},        {"DASHEDX2", 2},
    {"HIDDEN", 2},         {"HIDDEN2", 2},        {"HIDDENX2", 2},       {"ACAD_ISO02W100", 2},
    {"ACAD_ISO03W100", 2}, {"DOT", 3},            {"DOT2", 3},           {"DOTX2", 3},
    {"ACAD_ISO07W100", 3}, {"CENTER", 4},         {"CENTER2", 4},        {"CENTERX2", 4},
    {"DASHDOT", 4},        {"DASHDOT2", 4},       {"DASHDOTX2", 4},      {"BORDER", 4},
    {"BORDER2", 4},        {"BORDERX2", 4},       {"ACAD_ISO04W100", 4}, {"ACAD_ISO08W100", 4},
    {"ACAD_ISO10W100", 4}, {"ACAD_ISO11W100", 4}, {"PHANTOM", 5},        {"PHANTOM2", 5},
    {"PHANTOMX2", 5},      {"DIVIDE", 5},         {"DIVIDE2", 5},        {"DIVIDEX2", 5},
    {"ACAD_ISO05W100", 5}, {"ACAD_ISO06W100", 5}, {"ACAD_ISO09W100", 5}, {"ACAD_ISO12W100", 5},
    {"ACAD_ISO13W100", 5}, {"ACAD_ISO14W100", 5}, {"ACAD_ISO15W100", 5},
};

// Not simply a part of the full list: DASHED3 stands here alone, while DASHEDX2, HIDDENX2 and
// others are absent. An absent name falls through to the line types the file itself defines.
constexpr NamedLineType shortLayerNames[] = {
    {"CONTINUOUS", 1},     {"DASHED", 2},         {"DASHED2", 2},        {"DASHED3", 2},
    {"HIDDEN", 2},         {"HIDDEN2", 2},        {"ACAD_ISO02W100", 2}, {"ACAD_ISO03W100", 2},
    {"DOT", 3},            {"DOT2", 3},           {"ACAD_ISO07W100", 3}, {"CENTER", 4},
    {"CENTER2", 4},        {"DASHDOT", 4},        {"DASHDOT2", 4},       {"BORDER", 4},
    {"BORDER2", 4},        {"ACAD_ISO04W100", 4}, {"ACAD_ISO08W100", 4}, {"ACAD_ISO10W100", 4},
    {"PHANTOM", 5},        {"PHANTOM2", 5},       {"DIVIDE", 5},         {"DIVIDE2", 5},
    {"DIVIDEX2", 5},       {"ACAD_ISO05W100", 5}, {"ACAD_ISO09W100", 5}, {"ACAD_ISO12W100", 5},
    {"ACAD_ISO13W100", 5},
};

// Sets type on a match and leaves it alone otherwise, so DxfLineTypeLookup can pass the template's
// field directly. WithoutDotX2 uses the full list but treats DOTX2 as unknown.
bool fromList(std::string_view name, DxfLineTypes list, int32_t& type) {
    if (list == DxfLineTypes::ShortLayer) {
        for (const NamedLineType& n : shortLayerNames)
            if (n.name == name) return type = n.type, true;
        return false;
    }
    for (const NamedLineType& n : fullNames)
        if (n.name == name && !(list == DxfLineTypes::WithoutDotX2 && name == "DOTX2")) return type = n.type, true;
    return false;
}
}  // namespace

// Built-in names come before the file's own definitions, so a file cannot redefine DASHED. A name
// found in neither place leaves the template's line type as it was.
void DxfLineTypeLookup(DxfReader& r, std::string_view name, DxfLineTypes list) {
    if (list == DxfLineTypes::None || name.empty()) return;
    if (fromList(name, list, r.tpl.LineType)) return;
    // The file's own line types; the last entry of the name wins, one
    // without a description draws solid.
    for (size_t j = r.lineTypeNames.size(); j-- > 0;)
        if (r.lineTypeNames[j] == name) {
            // lineTypeNames and lineTypeKinds run in parallel, one index for both. The result of
            // the parse is ignored because an empty kind leaves the 1 standing.
            int kind = 1;
            DxfTryInteger(r.lineTypeKinds[j], kind);
            r.tpl.LineType = kind;
            return;
        }
}

std::string DxfLineTypeKind(std::string_view description) {
    // The order of the kinds matters, as the first pattern found wins. " - - ---- - - ---- " also
    // contains " - - -" of kind 3, and "____ . . . ____" contains " . . . ", so kind 5 must be
    // tried before 3.
    static const std::pair<const char*, std::vector<std::string_view>> kinds[] = {
        {"4", {"---- - ----", "----  -  ----", "--- - ---", "---- -- ----", "----  --  ----", "____ . ____"}},
        {"5", {" - - ---- - - ---- ", " - - - ---- - - - ---- ", "____ . . . ____", "____ . . ____"}},
        {"2", {" ---- ---- ", "  ----  ----  ", "____ ____", "____  ____", "____   ____"}},
        {"3",
         {" --- --- ", "  ---  ---  ", " -- -- ", "  --  --  ", " - - -", " __ __ ", "  __  __  ", " _ _ _ ",
          " . . . ", " _  _  _ ", " .  .  . "}},
    };
    for (const auto& [kind, patterns] : kinds)
        for (std::string_view pattern : patterns)
            if (description.find(pattern) != std::string_view::npos) return kind;
    return "1";
}

// Layers, colours and the common codes

int DxfLayerIndex(DxfReader& r, std::string_view name) {
    // Remembers the last name found, as neighbouring entities often share a layer. A miss is not
    // kept and is searched for again. Code that changes the layer list after a lookup must reset
    // lastLayer, or an old index comes back.
    if (r.lastLayer >= 0 && name == r.lastLayerName) return r.lastLayer;
    int found = -1;
    for (size_t i = r.layers.size(); i-- > 0;)
        if (r.layers[i].name == name) {
            found = int(i);
            break;
        }
    r.lastLayerName = name;
    r.lastLayer = found;
    return found;
}

namespace {

void layerLookup(DxfReader& r, std::string_view name, const DxfAttributeRules& rules) {
    // Inside a block -1 marks a member on layer "0". Placement::attributesOf later gives such a
    // member the INSERT's layer, colour and line type instead of its own.
    if (r.inBlock) r.layerZero = DxfTrim(name) == "0" ? -1 : 0;
    const int i = DxfLayerIndex(r, name);
    // An unknown layer leaves the template's group, layer, colour and line type as they were.
    if (i < 0) return;
    // The flat index is split into groups of sixteen layers: index 37 gives group 2, layer 5.
    r.tpl.Group = uint8_t(i / 16);
    r.tpl.Layer = uint8_t(i % 16);
    // This leaves out the layer's line type along with its colour.
    if (!rules.layerColour) return;
    int number = 0;
    // A layer colour that is missing or no number draws black.
    if (!DxfTryInteger(r.layers[i].colour, number)) r.tpl.Colour = 0;
    else DxfDecadeColour(number, r.tpl.Colour, rules.layerColours);
    DxfLineTypeLookup(r, r.layers[i].lineType, rules.layerLineType);
}

void colourLookup(DxfReader& r, const DxfPair& p, DxfColours table) {
    int number = 0;
    // Inside a block a colour that is no number ends the read.
    if (r.inBlock) number = DxfInteger(p);
    else if (!DxfTryInteger(p.value, number)) {
        r.tpl.Colour = 0;
        return;
    }
    // Numbers from 10 up are ignored under this rule, not mapped to a decade, and the colour
    // stays.
    if (table == DxfColours::BasicOnly) {
        if (number >= 1 && number <= 9) DxfDecadeColour(number, r.tpl.Colour);
        return;
    }
    DxfDecadeColour(number, r.tpl.Colour, table);
}

}  // namespace

// Returns false for a code it does not handle, so the caller can deal with it. Codes act in file
// order on one template: a layer code that follows a colour code may overwrite the colour, which
// is why ExpandDimension saves and restores it.
bool DxfCommonCode(DxfReader& r, const DxfPair& p, const DxfAttributeRules& rules) {
    switch (p.code) {
    case 8:
        layerLookup(r, p.value, rules);
        return true;
    case 6:
        DxfLineTypeLookup(r, DxfTrim(p.value), rules.ownLineType);
        return true;
    case 62:
        colourLookup(r, p, rules.colours);
        return true;
    case 67:
        // Members keep their paper-space flag to themselves.
        if (!r.inBlock) r.paperSpace = DxfInteger(p);
        return true;
    default:
        return false;
    }
}

// To be called before the entity's codes are read, as it resets what they set. In a block it hands
// out the next serial, by which an INSERT tells the members before it from its own, and presets
// layerZero to -1, so a member without a layer code counts as lying on layer "0". The drawing's
// shape number and counter do not move there.
void DxfStartEntity(DxfReader& r, int& counter, const char* status) {
    if (r.inBlock) {
        r.memberSerial = ++r.blockSerial;
        r.layerZero = -1;
        r.paperSpace = 0;
        return;
    }
    ++r.shapeNo;
    r.tpl.ShapeNo = r.shapeNo;
    ++counter;
    r.paperSpace = 0;
    // Progress is reported at every hundredth entity of the drawing.
    if (++r.progress < 100) return;
    r.progress = 0;
    if (r.context && r.context->Progress)
        r.context->Progress(status, "線" + std::to_string(r.lines) + " 円" + std::to_string(r.circles) + " 円弧" +
                                        std::to_string(r.arcs) + " 文字" + std::to_string(r.texts) + " 点" +
                                        std::to_string(r.points) + " 図形" + std::to_string(r.figures));
}

// Colour, group, layer, line type and text are not reset here; they keep what the template already
// holds.
void DxfStartFields(DxfReader& r, uint8_t kind) {
    TDrawEntity& t = r.tpl;
    t.Kind = kind;
    t.Width = 1;
    t.WorkMark = 0;
    t.SavedColour = 0;
    t.BrushStyle = 2;
    t.PolyIndex = 0;
}

// Members of a block are left out because they count when an INSERT or DIMENSION places them in
// the drawing. An infinite value would stay in the box for good, so it is dropped.
void DxfWidenByCorner(DxfReader& r, double x, double y) {
    if (r.inBlock || !std::isfinite(x) || !std::isfinite(y)) return;
    r.minX = std::min(r.minX, x);
    r.maxX = std::max(r.maxX, x);
    r.minY = std::min(r.minY, y);
    r.maxY = std::max(r.maxY, y);
}

// Keeps two boxes: this widens both, DxfWidenByCorner just the first. A point passed to that
// function alone never moves the placed box.
void DxfWidenBox(DxfReader& r, double x, double y) {
    if (r.inBlock || !std::isfinite(x) || !std::isfinite(y)) return;
    DxfWidenByCorner(r, x, y);
    r.placedMinX = std::min(r.placedMinX, x);
    r.placedMaxX = std::max(r.placedMaxX, x);
    r.placedMinY = std::min(r.placedMinY, y);
    r.placedMaxY = std::max(r.placedMaxY, y);
}

// Checks before it adds, so a refused count leaves records unchanged. Callers count before they
// allocate, and the throw then leaves no half-made record behind.
void DxfReader::count(int64_t n, int line) {
    if (!WithinRecordLimit(records, n)) throw DxfReadError{line};
    records += n;
}

namespace {
// The fix-ups of the end of a pass: points show the point mark; lines and
// arcs of a closed figure fill in their pen colour, the others not at all.
void fixUp(DxfReader& r, TDrawEntity& e) {
    // Needs the final coordinates, since the height test reads Z1 and Z2; DxfEmitAt therefore
    // calls it after setting them. Block members skip it and get it when they are placed in the
    // drawing.
    e.Step = r.step;
    if (e.Kind == ekPoint) e.LineType = 3;
    if (e.Kind == ekLine && (e.Z1 != 0 || e.Z2 != 0)) r.heights = true;
    if (e.Kind == ekLine || e.Kind == ekArc) {
        if (e.PolyIndex == 0) {
            e.FillColour = 0;
        } else {
            e.Colour = TColor(e.FillColour);
            e.BrushStyle = 1;
        }
    }
}

int lineAt(const DxfReader& r) { return r.atEnd() ? 0 : r.current().line; }
}  // namespace

void DxfEmitMember(DxfReader& r, const TDrawEntity& t) {
    r.count(1, lineAt(r));
    // Filled in place: a copy on its way would copy the text and the block name twice.
    auto* m = new TBlockEntity;
    m->Text = t.Text;
    m->Kind = t.Kind;
    m->Group = t.Group;
    m->Layer = t.Layer;
    m->Colour = t.Colour;
    m->LineType = t.LineType;
    m->Width = t.Width;
    m->FillColour = t.FillColour;
    m->BrushStyle = t.BrushStyle;
    // The serial belongs to the entity, not the record: everything one entity makes in a block
    // shares it, so a nested INSERT copies all of it or none.
    m->Serial = r.memberSerial;
    m->LayerZero = r.layerZero;
    m->Pattern = t.Pattern;
    m->DrawMode = t.DrawMode;
    m->PolyIndex = t.PolyIndex;
    m->BlockName = r.block.name;
    m->BaseOffsetX = float(-r.block.baseX);
    m->BaseOffsetY = float(-r.block.baseY);
    m->X1 = t.X1;
    m->Y1 = t.Y1;
    m->X2 = t.X2;
    m->Y2 = t.Y2;
    m->Z1 = t.Z1;
    m->Z2 = t.Z2;
    r.store.add(m->BlockName, m);
}

// Angles are in degrees, counter-clockwise on a drawing whose y runs downward, hence the minus
// before the y term. b is a times ratio, and turn rotates the whole curve.
void DxfWidenByCurve(DxfReader& r, double cx, double cy, double a, double ratio, double turn, double from, double to) {
    constexpr double degree = std::numbers::pi / 180;
    // A sweep through zero is unrolled: 300 to 60 becomes 300 to 420, so the range test below can
    // compare plainly.
    if (to < from) to += 360;
    const double t = turn * degree, ct = std::cos(t), st = std::sin(t), b = a * ratio;
    auto widenAt = [&](double angle) {
        const double u = a * std::cos(angle * degree), v = b * std::sin(angle * degree);
        DxfWidenBox(r, cx + u * ct - v * st, cy - (u * st + v * ct));
    };
    widenAt(from);
    widenAt(to);
    // Where x and where y turn back, each twice a round: those within the sweep.
    for (double extreme : {std::atan2(-b * st, a * ct), std::atan2(b * ct, a * st)})
        for (double k = -2; k <= 2; ++k) {
            // Shifted by half turns, since atan2 gives one of two opposite extremes. For a circle
            // swept 300 to 420 the x extreme is 0; its copy at 360 lies inside and widens to cx +
            // a, while the y extremes at 270 and 450 fall outside. An angle met twice does no
            // harm.
            const double angle = extreme / degree + 180 * k;
            for (double w : {angle, angle + 360})
                if (w >= from && w <= to) widenAt(w);
        }
}

namespace {
// Every record made counts in the drawing's own box, whatever entity of the
// file it comes from: the box frames a file whose header gives none. Curves
// count as far as they reach; a text by its corner, and by the point the
// file gives it where its handler counts that.
void widenByRecord(DxfReader& r, const TDrawEntity& e) {
    switch (e.Kind) {
    case ekSector:
        // The outline of a sector runs to its centre, which an arc's does not, so the centre
        // counts before the arc's reach is added.
        DxfWidenBox(r, e.X1, e.Y1);
        [[fallthrough]];
    case ekArc: case ekFilledArc:
        DxfWidenByCurve(r, e.X1, e.Y1, e.X2, 1, 0, e.Z1, e.Z2);
        return;
    case ekEllipticalArc: case ekFilledEllipticalArc:
        // An elliptical arc has its turn in Pattern, in thousandths of a degree, because Z1 and Z2
        // hold the sweep; the full ellipse below has its turn in Z1.
        DxfWidenByCurve(r, e.X1, e.Y1, e.X2, e.Y2, e.Pattern / 1000.0, e.Z1, e.Z2);
        return;
    case ekEllipse: case ekFilledEllipse:
        DxfWidenByCurve(r, e.X1, e.Y1, e.X2, e.Y2, e.Z1, 0, 360);
        return;
    case ekText: case ekOldText: DxfWidenByCorner(r, e.X1, e.Y1); return;
    case ekPoint: DxfWidenBox(r, e.X1, e.Y1); return;
    default:
        // Two opposite corners are enough for a circle too, as its record holds the square around
        // it.
        DxfWidenBox(r, e.X1, e.Y1);
        DxfWidenBox(r, e.X2, e.Y2);
    }
}
}  // namespace

// Returns false, with nothing counted or made, when a value is NaN or beyond float; this comes
// first because the casts below would be undefined for such values. from supplies everything but
// the six coordinates.
bool DxfEmitAt(DxfReader& r, const TDrawEntity& from, double x1, double y1, double x2, double y2, double z1,
               double z2) {
    for (double v : {x1, y1, x2, y2, z1, z2})
        if (!(std::fabs(v) <= FLT_MAX)) return false;
    // A block member is built in the reader's scratch entity, since DxfEmitMember copies it into a
    // new TBlockEntity; a drawing entity is made once and filled in place.
    TDrawEntity* made = &r.scratch;
    if (r.inBlock) {
        r.scratch = from;
    } else {
        r.count(1, lineAt(r));
        made = TDrawEntity::Init(nullptr, from);
        r.out->Add(made);
    }
    TDrawEntity& e = *made;
    e.X1 = float(x1);
    e.Y1 = float(y1);
    e.X2 = float(x2);
    e.Y2 = float(y2);
    e.Z1 = float(z1);
    e.Z2 = float(z2);
    if (r.inBlock) {
        DxfEmitMember(r, e);
    } else {
        fixUp(r, e);
        widenByRecord(r, e);
    }
    return true;
}

// The result is dropped, so a record with values out of range is left out without a message.
void DxfEmit(DxfReader& r, double x1, double y1, double x2, double y2, double z1, double z2) {
    DxfEmitAt(r, r.tpl, x1, y1, x2, y2, z1, z2);
}

// Reads to the end of the entity, leaving the reader where a handler that used the pairs would.
void DxfSkipEntity(DxfReader& r) {
    while (r.nextPair()) {
    }
}

// Scale and paper

double DxfSnapScale(double s) {
    // Scales from 1000 on snap down to a multiple of 500; none goes below 1,
    // which the own format could not keep.
    if (s >= 1000) return std::floor(s / 500) * 500;
    // The steps fall, so the first one not above s wins: 999 gives 500, 299 gives 250, 40 gives
    // 30.
    for (double step : {500.0, 300.0, 250.0, 200.0, 100.0, 50.0, 30.0, 25.0, 20.0, 10.0, 5.0, 3.0, 2.0})
        if (s >= step) return step;
    // NaN ends here as well, since it fails every comparison above.
    return 1;
}

// Takes the largest sheet whose width, at scale s, is more than 90 percent filled. The rows must
// stay in falling width. When width is at most 163.8 times s no row fits and both outputs are left
// alone, so the caller must set them beforehand.
void DxfChoosePaper(double width, double height, double s, double& paperWidth, double& paperHeight) {
    struct Row {
        double w, h, uprightTest, uw, uh;   // uprightTest 0: no upright form
    };
    static constexpr Row rows[] = {
        {1456, 1030, 0, 0, 0},         {1189, 841, 0, 0, 0},          {1030, 728, 1456, 1030, 1456},
        {841, 594, 1189, 841, 1189},   {728, 515, 1030, 728, 1030},   {594, 420, 841, 594, 841},
        {515, 364, 728, 515, 728},     {420, 297, 594, 420, 594},     {364, 257, 515, 364, 515},
        {297, 210, 420, 297, 420},     {257, 182, 364, 257, 364},     {210, 148, 297, 210, 297},
        {182, 128, 257, 182, 257},
    };
    for (const Row& row : rows)
        if (width > 0.9 * row.w * s) {
            // The upright form keeps the sheet's width and takes a greater height. At s = 1, width
            // 400 picks the 420 row: height 300 gives 420 by 297, while height 500 exceeds 0.8 *
            // 594 = 475.2 and gives 420 by 594.
            const bool upright = row.uprightTest > 0 && height > 0.8 * row.uprightTest * s;
            paperWidth = upright ? row.uw : row.w;
            paperHeight = upright ? row.uh : row.h;
            return;
        }
}
