/*
 * Decodes figure bytes into records, packs records back into bytes, and moves both between disk,
 * PlaceBuffer and the figure's global state. The version string that opens the bytes decides the
 * header layout, the record size and how some fields are scaled. After the header come fixed-size
 * records of 32-bit words, then the strings of the records that carry text. Reader and writer must
 * therefore agree on the bit packing and on which records own a string. Loading fills a local
 * content first and copies it to the globals only after a full read; saving packs copies of the
 * records, always in the newest figure layout.
 */
#include "figures/figure_file.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/appstate.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
#include "input/selectparts.h"
#include "store/qls_bytes.h"

namespace {

constexpr std::array<TColor, 16> IndexColours = {0xFFFFFF, 0x000000, 0x808080, 0xC0C0C0, 0x0000FF, 0xFF00FF,
                                                 0x800080, 0x808000, 0xFF0000, 0x800000, 0xFFFF00, 0x00FFFF,
                                                 0x00FF00, 0x008000, 0x000080, 0x008080};
// 2 to the 20th: the packed words keep one field above their low 20 bits, taken out by division
// and put in by multiplication.
constexpr int32_t Bit20 = 1048576;
constexpr const char* WrittenVersion = "Qelvraz ver.1.04";

enum class Version { Figure102, Figure103, Figure104, Drawing102, Drawing103, Drawing103B, Drawing111, Drawing111B };

// The match is exact, so "Qelvra ver.1.03" is not taken for "Qelvra ver.1.03B", whose header is
// longer. When no name matches, v is left unset.
bool versionOf(std::string_view s, Version& v) {
    static const std::pair<std::string_view, Version> names[] = {
        {"Qelvraz ver.1.02", Version::Figure102},  {"Qelvraz ver.1.03", Version::Figure103},
        {"Qelvraz ver.1.04", Version::Figure104},  {"Qelvra ver.1.02", Version::Drawing102},
        {"Qelvra ver.1.03", Version::Drawing103},  {"Qelvra ver.1.03B", Version::Drawing103B},
        {"Qelvra ver.1.11", Version::Drawing111},  {"Qelvra ver.1.11B", Version::Drawing111B},
    };
    for (const auto& [name, version] : names)
        if (s == name) {
            v = version;
            return true;
        }
    return false;
}

bool isFigure(Version v) { return v == Version::Figure102 || v == Version::Figure103 || v == Version::Figure104; }

// A length byte, that many bytes, the text up to the first zero byte; a length of 0 is an empty text.
std::string_view rawString(QlsIn& in) {
    const uint8_t n = in.u8();
    const std::string_view b = in.bytes(n);
    return b.substr(0, b.find('\0'));
}

// An index outside 0 to 15, which a negative or damaged word can give, reads as black.
TColor colourOf(int32_t index) { return index >= 0 && index < 16 ? IndexColours[size_t(index)] : 0x000000; }

// A colour that is not in the table is written as index 1, black, so it does not survive a save
// and a load.
int32_t indexOf(TColor c) {
    for (size_t i = 0; i < IndexColours.size(); ++i)
        if (IndexColours[i] == c) return int32_t(i);
    return 1;
}

// Reader and writer both use this test to decide which records own a string. Changing it on one
// side alone would shift every later string onto the wrong record.
bool carriesText(const TFigureEntity& r) {
    return r.Kind == ekText || r.Kind == ekOldText || (r.Kind == ekEllipticalArc && r.PolyIndex != 0);
}

// The multiplier of a text's or dimension's stored size code.
int32_t sizeFactor(Version v) {
    switch (v) {
    case Version::Drawing103: return 256;
    case Version::Figure102:
    case Version::Drawing102: return 1;
    default: return 16;
    }
}

// Negative line types are stored as positive codes: 8 to 12 give -1 to -5, 14 gives -7 and 15
// gives -6. Code 13 stays 13. lineCodeWritten holds the reverse mapping, so the two must change
// together.
int32_t lineTypeRead(int32_t code) {
    if (code >= 8 && code <= 12) return 7 - code;
    if (code == 14) return -7;
    if (code == 15) return -6;
    return code;
}

// None of these values is kept, but each must be read in this order, because the records follow
// directly and nothing marks where they begin.
void skipEarlyDrawingTables(QlsIn& in, Version v) {
    for (int g = 0; g < 16; ++g) {
        in.i32();
        in.u8();
        in.i32();
        rawString(in);
    }
    for (int l = 0; l < 256; ++l) {
        rawString(in);
        in.u8();
        in.i32();
    }
    for (int k = 0; k < 16; ++k) in.i32();
    if (v == Version::Drawing111 || v == Version::Drawing111B) {
        const uint8_t n = in.u8();
        for (int k = 0; k < n; ++k) rawString(in);
    }
}

// In double, which gives the float a wider division would: a quotient by
// 100 never lies near enough to a float's midpoint for the double's own
// rounding to tip it.
float hundredths(int32_t v) { return float(double(v) / 100); }

// Decodes one record into r, a record made fresh for it.
void decodeRecord(QlsFields f, Version v, TFigureEntity& r) {
    r.X1 = hundredths(f.i32());
    r.X2 = hundredths(f.i32());
    r.Y1 = hundredths(f.i32());
    r.Y2 = hundredths(f.i32());
    const int32_t kindWord = f.i32(), styleWord = f.i32();
    // The word packs, from the low end, 4 bits of kind, 4 of group, 4 of layer, 8 of line code and
    // then the width. For example 1058097 gives kind 1, group 3, layer 5, line code 2 and width 1.
    r.Kind = uint8_t(kindWord % 16);
    r.Group = uint8_t((kindWord % 256) / 16);
    r.Layer = uint8_t((kindWord % 4096) / 256);
    const int32_t lineCode = (kindWord % Bit20) / 4096;
    r.Width = uint8_t(kindWord / Bit20);
    r.BrushStyle = uint16_t(styleWord % 16);
    r.DrawMode = uint16_t((styleWord % 256) / 16);
    r.Colour = colourOf(styleWord / Bit20);
    r.Z1 = hundredths(f.i32());
    r.Z2 = hundredths(f.i32());
    const int32_t polyWord = f.i32(), patternWord = f.i32();
    // The index is stored with 255 added so that negative values fit: -1 is kept as 254.
    r.PolyIndex = polyWord / Bit20 - 255;
    r.Pattern = patternWord % Bit20;
    // In a text the 12 bits above DrawMode hold a number that goes to FillColour; other kinds take
    // a colour index from the top of the pattern word.
    r.FillColour = r.Kind == ekText ? (styleWord % Bit20) / 256 : int32_t(colourOf(patternWord / Bit20));
    // The 1.02 versions store this angle ten times finer: 450000 becomes 45000, in the unit where
    // 360000 is a full turn.
    if (r.Kind == ekEllipticalArc && (v == Version::Figure102 || v == Version::Drawing102)) r.Pattern /= 10;
    r.LineType = r.Kind == ekText || r.Kind == ekDimension ? lineCode * sizeFactor(v) : lineTypeRead(lineCode);
    if (v == Version::Figure104) {
        r.WorkMark = f.i32();
        r.SavedColour = TColor(f.i32());
        r.Step = f.i32();
        r.ShapeNo = f.i32();
    } else {
        // Older records end after ten words and keep the shape number in the low 20 bits of the
        // poly word. WorkMark and SavedColour keep their defaults.
        r.Step = 1;
        r.ShapeNo = polyWord % Bit20;
    }
    r.Text.push_back(' ');
}

}  // namespace

bool ReadFigureBytes(std::string_view bytes, FigureFileContent& c, uint8_t fontIndex) {
    // The records' room is kept from one read to the next.
    std::vector<TFigureEntity> room = std::move(c.records);
    room.clear();
    c = FigureFileContent{};
    c.records = std::move(room);
    try {
        QlsIn in(bytes);
        Version v;
        if (!versionOf(rawString(in), v)) return false;
        int32_t n = 0;
        if (isFigure(v)) {
            n = in.i32();
            c.xLow = hundredths(in.i32());
            c.yLow = hundredths(in.i32());
            c.xHigh = hundredths(in.i32());
            c.yHigh = hundredths(in.i32());
            c.scale = float(in.i32());
        } else {
            // The B versions have one more number ahead of the count; left unread, it would be
            // taken for the count.
            if (v == Version::Drawing103B || v == Version::Drawing111B) in.i32();
            n = in.i32();
            // The two sizes are multiplied by the scale in 64 bits, since the product of two
            // 32-bit values can overflow 32. The first is the height, the second the width, and
            // the low corner stays at 0.
            const int64_t e1 = in.i32(), e2 = in.i32(), s = in.i32();
            c.yHigh = float(e1 * s);
            c.xHigh = float(e2 * s);
            c.scale = float(s);
            skipEarlyDrawingTables(in, v);
        }
        // A figure drawn at no scale cannot be shown or placed.
        if (!(c.scale > 0)) return false;
        const size_t fieldBytes = v == Version::Figure104 ? 56 : 40;
        // A negative count is refused before the cast, which would make it huge. The division
        // bounds the count by the bytes present, so a damaged header cannot cause an enormous
        // reserve below.
        if (n < 0 || size_t(n) > in.remaining() / fieldBytes) return false;
        c.count = n;
        c.records.reserve(size_t(n));
        for (int32_t k = 0; k < n; ++k) {
            TFigureEntity& r = c.records.emplace_back();
            decodeRecord(in.fields(fieldBytes), v, r);
            // With several red reference points the last one sets the base. The point also stays
            // among the records.
            if (r.Kind == ekReferencePoint && r.Colour == clRed) {
                c.hasBase = true;
                c.baseX = r.X1;
                c.baseY = r.Y1;
            }
            // The frame is decoded first so that the reader moves past its bytes. c.count still
            // includes it and can exceed the number of records.
            if (r.Kind == ekOleFrame) c.records.pop_back();
        }
        // The strings come after all the records, one for each record that carries text, in record
        // order.
        for (TFigureEntity& r : c.records) {
            if (!carriesText(r)) continue;
            // For these records the width read from the file is replaced by the font index.
            r.Width = fontIndex;
            r.Text = SjisToUtf8(rawString(in));
        }
        return true;
    } catch (const QlsFormatError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool LoadFigureFile(const std::string& path) {
    FigureFileContent c;
    std::string bytes;
    // The buffer and the template are reset before the file is opened, so a refused file also
    // clears the figure held before.
    EmptyBuffer(PlaceBuffer);
    FigureEntityTemplate = TFigureEntity{};
    FigureEntityTemplate.Step = -1;
    if (!ReadFileBytes(path, bytes) || !ReadFigureBytes(bytes, c, uint8_t(DefaultFontIndex))) {
        CurrentFileName.clear();
        ShowMessage(FigureFileRefusal);
        return false;
    }
    for (const TFigureEntity& r : c.records) PlaceBuffer->Add(TFigureEntity::Init(nullptr, r));
    FigureXLow = c.xLow, FigureYLow = c.yLow, FigureXHigh = c.xHigh, FigureYHigh = c.yHigh;
    FigureFileScale = c.scale;
    if (c.hasBase) FigureBaseX = c.baseX, FigureBaseY = c.baseY;
    // This is the announced count, including any frames the reader dropped.
    WorkMarkCounter = c.count;
    return true;
}

namespace {

int32_t clampTo(int64_t v, int64_t low, int64_t high) { return int32_t(std::clamp(v, low, high)); }

// Kinds the format holds: a filled shape goes as its outline's kind.
uint8_t writtenKind(uint8_t kind) {
    switch (kind) {
    case ekFilledEdge: return ekLine;
    case ekFilledCircle: return ekCircle;
    case ekFilledEllipticalArc: return ekEllipticalArc;
    case ekFilledEllipse: return ekEllipse;
    case ekFilledArc: return ekArc;
    default: return uint8_t(std::min<int>(kind, 15));
    }
}

// A size is divided by 16 and loses its remainder: 100 is written as 6 and reads back as 96.
int32_t lineCodeWritten(uint8_t kind, int32_t lineType) {
    if (kind == ekText || kind == ekDimension) return clampTo(lineType / 16, 0, 255);
    if ((lineType >= 0 && lineType <= 7) || lineType == 13) return lineType;
    if (lineType >= -5 && lineType <= -1) return -lineType + 7;
    if (lineType == -7) return 14;
    if (lineType == -6) return 15;
    return clampTo(lineType, 0, 255);
}

// A record whose coordinates and Z values are all 0 is dropped as empty, except for texts and
// points, which may properly lie at the origin.
bool written(const TFigureEntity& r) {
    if (r.Text == "kage") return false;
    const bool zero = r.X1 == 0 && r.Y1 == 0 && r.X2 == 0 && r.Y2 == 0 && r.Z1 == 0 && r.Z2 == 0;
    return !zero || r.Kind == ekText || r.Kind == ekPoint || r.Kind == ekReferencePoint;
}

bool gradationFace(const TFigureEntity& r) { return r.Kind > ekFilledFloor && r.BrushStyle >= 2 && r.BrushStyle <= 4; }
bool pictureFace(const TFigureEntity& r) { return r.Kind > ekFilledFloor && r.BrushStyle <= 1; }

// A filled kind's fields mean a gradation's colours or a picture's number,
// which a plain kind would read as a pen, a line type and a hatch: the face
// goes as the tools make a plain one, a gradation solid in its start colour,
// a picture (or a fill that showed nothing) unfilled.
void asPlainFace(TFigureEntity& r) {
    // The test needs the original filled kind, so this must run before the record's kind is
    // replaced by the written one.
    if (r.Kind <= ekFilledFloor) return;
    const bool gradation = gradationFace(r);
    r.Colour = clNone;
    r.LineType = 6;
    r.Width = 1;
    r.BrushStyle = gradation ? 1 : 2;
    if (!gradation) r.FillColour = 0;
    r.Pattern = 0;
}

}  // namespace

std::string FigureFileBytes(const TDList* buffer, const FigureWriteFrame& frame) {
    std::vector<TFigureEntity> kept;
    // Filtering comes first because the header's count must equal the number of records that
    // follow.
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(buffer))
        if (written(r)) kept.push_back(r);
    QlsOut out(64 + kept.size() * 56);
    out.rawStr(WrittenVersion);
    out.i32(int32_t(kept.size()));
    for (float v : {frame.xLow, frame.yLow, frame.xHigh, frame.yHigh}) out.i32(QlsRoundToInt32(v * 100.0L));
    // The scale goes out as a whole number, and the reader refuses one that is not above 0.
    out.i32(QlsRoundToInt32(frame.scale));
    for (TFigureEntity& r : kept) {
        asPlainFace(r);
        const uint8_t kind = writtenKind(r.Kind);
        // The clamp further down would turn a negative angle into 0, so a full turn is added
        // first: -90000 becomes 270000.
        if (kind == ekEllipticalArc && r.Pattern < 0 && r.PolyIndex == 0) r.Pattern += 360000;
        if (frame.shading) r.Pattern = 0;
        long double x1 = r.X1, x2 = r.X2, y1 = r.Y1, y2 = r.Y2;
        if (frame.fromJwk) {
            const long double k = frame.jwkScale * frame.scale;
            x1 /= k, x2 /= k, y1 /= k;
            // For elliptical arcs and ellipses Y2 is the ratio of the radii, not a length, and
            // must not be scaled. With jwkScale 2 and scale 100, an X1 of 5000 becomes 25 while a
            // ratio of 0.5 stays 0.5.
            if (kind != ekEllipticalArc && kind != ekEllipse) y2 /= k;
        }
        for (long double v : {x1, x2, y1, y2}) out.i32(QlsRoundToInt32(v * 100));
        // The clamps keep each field out of its neighbour's bits. 2047 is the largest width that
        // fits: with all lower bits set the word is 2147483647, the largest int32_t.
        out.i32(kind + clampTo(r.Group, 0, 15) * 16 + clampTo(r.Layer, 0, 15) * 256 +
                lineCodeWritten(kind, r.LineType) * 4096 + clampTo(r.Width, 0, 2047) * Bit20);
        const int32_t textWidth = kind == ekText ? clampTo(r.FillColour, 0, 4095) : 0;
        out.i32(clampTo(r.BrushStyle, 0, 15) + clampTo(r.DrawMode, 0, 15) * 16 + textWidth * 256 +
                indexOf(r.Colour) * Bit20);
        out.i32(QlsRoundToInt32(r.Z1 * 100.0L));
        out.i32(QlsRoundToInt32(r.Z2 * 100.0L));
        out.i32((clampTo(r.PolyIndex, -255, 1792) + 255) * Bit20);
        const int32_t fillIndex = kind == ekText ? 0 : indexOf(TColor(r.FillColour));
        out.i32(clampTo(r.Pattern, 0, Bit20 - 1) + fillIndex * Bit20);
        out.i32(r.WorkMark);
        out.i32(int32_t(r.SavedColour));
        out.i32(r.Step);
        out.i32(r.ShapeNo);
        // The string pass below must judge the kind that was written, as the reader will. A filled
        // elliptical arc with a PolyIndex other than 0 carries a string only under its plain kind.
        r.Kind = kind;
    }
    for (const TFigureEntity& r : kept)
        if (carriesText(r)) out.str(r.Text);
    return std::string(out.view());
}

DroppedFills FillsDroppedOnWriting(const TDList* buffer) {
    DroppedFills dropped;
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(buffer)) {
        // Records the writer leaves out raise no flag. A face whose BrushStyle is above 4 raises
        // none either, though it is written unfilled.
        if (!written(r)) continue;
        dropped.gradation |= gradationFace(r);
        dropped.picture |= pictureFace(r);
    }
    return dropped;
}

bool SaveFigureFile(const std::string& path, const TDList* buffer, const FigureWriteFrame& frame) {
    // The bytes are complete before the write begins, so a failure while packing leaves the target
    // untouched.
    if (AtomicWriteFile(path, FigureFileBytes(buffer, frame))) return true;
    ShowMessage(SaveFailedMessage());
    return false;
}
