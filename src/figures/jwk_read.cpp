/*
 * Parses a Jw_cad figure into records and hands them to the placing code through PlaceBuffer and
 * the Figure globals. ReadJwkBytes works only on its arguments: it checks the header, then takes
 * lines, arcs, points and texts in file order, then the strings, and appends a reference point.
 * The small helpers throw Refused on bad input, which ReadJwkBytes turns into a message.
 * LoadJwkFile empties PlaceBuffer first and writes the globals only after a reading without
 * refusal.
 */
#include "figures/jwk_read.h"
#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <new>
#include "calc/keisan.h"
#include "exchange/jwc/jwc_format.h"
#include "figures/jw_opt_records.h"
#include "figures/zukeidlg.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/appstate.h"
#include "state/band.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/workingview.h"
#include "input/selectparts.h"
#include "store/qls_bytes.h"
#include "tools/annotation/textdlg.h"

namespace {

constexpr size_t RecordStart = 400;
constexpr size_t LineBytes = 22, ArcBytes = 32, PointBytes = 12, TextBytes = 24;
constexpr double Degree = 3.14159265358979323846 / 180;

// Carries a bare pointer that ReadJwkBytes returns to its caller, so the message must be a string
// literal or live as long.
struct Refused {
    const char* message;
};

// The header's second line: the text up to the second line end.
bool secondLine(std::string_view bytes, std::string_view& line) {
    // CR LF counts as one line end, and so does a lone CR or LF. The second line may run to the
    // end of the bytes, but the first must have an end.
    size_t at = 0;
    for (int k = 0; k < 2; ++k) {
        const size_t end = bytes.find_first_of("\r\n", at);
        const std::string_view l = bytes.substr(at, end == std::string_view::npos ? bytes.size() - at : end - at);
        if (k == 1) {
            line = l;
            return true;
        }
        if (end == std::string_view::npos) return false;
        at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return false;
}

// Empty fields are kept, so positions stay fixed: "1,,2" gives three fields, and an empty line
// gives one.
std::vector<std::string> commaFields(std::string_view line) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t comma = line.find(',', at);
        out.emplace_back(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        if (comma == std::string_view::npos) return out;
        at = comma + 1;
    }
}

// Text that is no number and values such as infinity end alike, in the refusal the caller chose.
long double number(const std::string& field, const char* refusal) {
    try {
        const long double v = StrToFloat(field);
        if (std::isfinite(v)) return v;
    } catch (const EConvertError&) {
    }
    throw Refused{refusal};
}

// A count: a whole number, and no more records than the bytes left can hold.
size_t count(const std::string& field, size_t recordBytes, size_t& left) {
    const long double v = number(field, JwkRecordRefusal);
    // The bound is tested before the cast, so size_t(v) cannot overflow. With 100 bytes left, 4
    // lines of 22 bytes pass and 5 are refused.
    if (v < 0 || v != std::floor(v) || v > (long double)(left / recordBytes)) throw Refused{JwkRecordRefusal};
    left -= size_t(v) * recordBytes;
    return size_t(v);
}

int32_t lineTypeOf(uint8_t b, int32_t before) {
    int32_t type = before;
    JwLineTypeOfCode(b, type);
    return type;
}

TColor colourOf(uint8_t b, TColor before) {
    TColor colour = before;
    JwcColourOfCode(b, colour);
    return colour;
}

// A value can be finite as long double and still too big for float: 1e39 is refused here.
float finite(long double v) {
    const float f = float(v);
    if (!std::isfinite(f)) throw Refused{JwkRecordRefusal};
    return f;
}

void widen(JwkContent& c, float x, float y) {
    c.xLow = std::min(c.xLow, x), c.xHigh = std::max(c.xHigh, x);
    c.yLow = std::min(c.yLow, y), c.yHigh = std::max(c.yHigh, y);
}

// The high four bits are the group, the low four the layer: 0x2A gives group 2, layer 10.
void layerByte(TFigureEntity& t, uint8_t b) {
    t.Group = uint8_t(b >> 4);
    t.Layer = uint8_t(b & 15);
}

// Whole degrees plus a fraction in 65535ths, so 44 with a fraction of 65535 is exactly 45.
double wordAngle(uint16_t fraction, uint16_t whole) { return whole + fraction / 65535.0; }

uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

// Returns nullptr on success. After a refusal the records are empty, but other fields of c may
// already be set, so callers must test the result first.
const char* ReadJwkBytes(std::string_view bytes, float drawingScale, uint8_t fontIndex, JwkContent& c) {
    c = JwkContent{};
    try {
        std::string_view line;
        if (!secondLine(bytes, line)) return JwkHeaderRefusal;
        const std::vector<std::string> f = commaFields(line);
        if (f.size() < 7) return JwkHeaderRefusal;
        c.baseX = finite(number(f[4], JwkHeaderRefusal));
        c.baseY = finite(number(f[5], JwkHeaderRefusal));
        c.scale = finite(number(f[6], JwkHeaderRefusal));
        // A figure at no scale has no size to place it at.
        if (!(c.scale > 0)) return JwkHeaderRefusal;
        // Without this test the subtraction below would wrap to a huge size.
        if (bytes.size() < RecordStart) return JwkRecordRefusal;
        size_t left = bytes.size() - RecordStart;
        const size_t lines = count(f[0], LineBytes, left), arcs = count(f[1], ArcBytes, left);
        const size_t points = count(f[2], PointBytes, left), texts = count(f[3], TextBytes, left);
        c.xLow = c.xHigh = c.baseX;
        c.yLow = c.yHigh = c.baseY;
        // File coordinates are multiplied by k and y changes sign: at drawing scale 100 and file
        // scale 0.5, k is 50 and (2, 3) becomes (100, -150).
        const long double k = (long double)drawingScale * c.scale;
        QlsIn in(bytes.substr(RecordStart));
        // One record serves all four loops, so a field that a loop does not set, such as a point's
        // Colour, keeps its last value. Reordering the loops would change the result.
        TFigureEntity t;
        t.Step = 1;
        c.records.reserve(lines + arcs + points + texts + 1);
        auto next = [&](TFigureEntity& r) {
            ++c.shapeCount;
            r.ShapeNo = c.shapeCount;
            r.PolyIndex = 0;
        };
        for (size_t n = 0; n < lines; ++n) {
            next(t);
            const auto* p = reinterpret_cast<const unsigned char*>(in.bytes(LineBytes).data());
            QlsFields v(std::string_view(reinterpret_cast<const char*>(p), 16));
            t.Kind = ekLine, t.Width = 1, t.BrushStyle = 2;
            // Each f32 call moves on by one value, so these statements must stay in file order.
            t.X1 = finite(v.f32() * k), t.Y1 = finite(-v.f32() * k);
            t.X2 = finite(v.f32() * k), t.Y2 = finite(-v.f32() * k);
            t.LineType = lineTypeOf(p[16], t.LineType);
            t.Colour = colourOf(p[17], t.Colour);
            layerByte(t, p[18]);
            widen(c, t.X1, t.Y1);
            widen(c, t.X2, t.Y2);
            c.records.push_back(t);
        }
        for (size_t n = 0; n < arcs; ++n) {
            next(t);
            const auto* p = reinterpret_cast<const unsigned char*>(in.bytes(ArcBytes).data());
            QlsFields v(std::string_view(reinterpret_cast<const char*>(p), 12));
            t.Kind = ekEllipticalArc, t.Width = 1, t.BrushStyle = 2;
            t.X1 = finite(v.f32() * k), t.Y1 = finite(-v.f32() * k), t.X2 = finite(v.f32() * k);
            // Ratio of the second axis to X2, in ten-thousandths: 10000 is a circle, 5000 half as
            // high.
            t.Y2 = float(u16(p + 12) / 10000.0);
            double z1 = wordAngle(u16(p + 14), u16(p + 16)), z2 = wordAngle(u16(p + 18), u16(p + 20));
            const double turn = wordAngle(u16(p + 22), u16(p + 24));
            t.Pattern = int32_t(std::nearbyint(turn * 1000));
            // A turn pointing left is brought back by a half turn, and both angles with it, which
            // leaves the same points: turn 120 with 0 to 90 becomes -60 with -180 to -90.
            if (std::cos(turn * Degree) < 0) t.Pattern -= 180000, z1 -= 180, z2 -= 180;
            // The end must lie after the start: 350 to 10 becomes 350 to 370, and equal angles
            // become a full turn.
            if (z1 >= z2) z2 += 360;
            t.Z1 = float(z1), t.Z2 = float(z2);
            t.LineType = lineTypeOf(p[26], t.LineType);
            t.Colour = colourOf(p[27], t.Colour);
            layerByte(t, p[28]);
            const double r = t.Pattern / 1000.0 * Degree;
            // The extents are sampled at both ends and the quarter steps between. A full turn from
            // 0 gives 0, 90, 180, 270 and 360, touching all four sides of an unturned ellipse.
            for (double a : {z1, z2, (3 * z1 + z2) / 4, (z1 + 3 * z2) / 4, (z1 + z2) / 2}) {
                const double u = std::cos(a * Degree) * t.X2, w = std::sin(a * Degree) * t.X2 * t.Y2;
                widen(c, float(t.X1 + std::cos(r) * u - std::sin(r) * w), float(t.Y1 - (std::sin(r) * u + std::cos(r) * w)));
            }
            c.records.push_back(t);
        }
        for (size_t n = 0; n < points; ++n) {
            next(t);
            const auto* p = reinterpret_cast<const unsigned char*>(in.bytes(PointBytes).data());
            QlsFields v(std::string_view(reinterpret_cast<const char*>(p), 8));
            t.Kind = ekPoint, t.LineType = 3, t.Width = 1;
            t.X1 = finite(v.f32() * k), t.Y1 = finite(-v.f32() * k);
            layerByte(t, p[8]);
            c.records.push_back(t);
        }
        for (size_t n = 0; n < texts; ++n) {
            next(t);
            const auto* p = reinterpret_cast<const unsigned char*>(in.bytes(TextBytes).data());
            QlsFields v(std::string_view(reinterpret_cast<const char*>(p), 16));
            const double x1 = v.f32(), y1 = v.f32(), x2 = v.f32(), y2 = v.f32();
            t.Kind = ekText, t.BrushStyle = 2, t.Width = fontIndex;
            t.X1 = finite(x1 * k), t.Y1 = finite(-y1 * k);
            layerByte(t, p[21]);
            widen(c, t.X1, t.Y1);
            t.Pattern = JwTextAngle(x1, y1, x2, y2);
            const double length = std::hypot(x2 - x1, y2 - y1);
            // Holds the base line's length in hundredths for now; the string loop needs it to work
            // out the size.
            t.FillColour = QlsRoundToInt32(length * 100);
            c.records.push_back(t);
        }
        // The strings in text order; a text whose string the file lacks keeps none.
        for (size_t n = lines + arcs + points; n < c.records.size() && in.remaining() > 0; ++n) {
            TFigureEntity& r = c.records[n];
            std::string_view rest = in.bytes(in.remaining());
            // The last string may lack its zero: it then takes all the remaining bytes and the
            // loop ends.
            const size_t zero = rest.find('\0');
            std::string s(rest.substr(0, zero));
            in = QlsIn(zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1));
            // Done before the size is worked out, because the byte count must be that of the
            // shortened string: "%%12950" counts as 4 bytes, not 7.
            if (s.compare(0, 5, "%%129") == 0) s.replace(0, 5, "\x83\xd3");
            r.Text = SjisToUtf8(s);
            const double bytesWithZero = double(s.size() + 1);
            // Length 30 with 9 bytes and the zero gives 30 / 10 + 1 = 4, and at k = 50 a size of
            // 2000. The bytes are those before the UTF-8 conversion, so r.Text.size() would not
            // do.
            const int32_t size = QlsRoundToInt32((r.FillColour / 100.0 / bytesWithZero + 1) * k * 10);
            r.FillColour = size, r.LineType = size;
        }
        // Copied from the last record, so the group and layer are that record's; it also shares
        // the last shape number instead of taking a new one.
        TFigureEntity base = c.records.empty() ? t : c.records.back();
        base.Kind = ekReferencePoint, base.Colour = 0x0000FF, base.Width = 1, base.FillColour = 0xFF;
        base.BrushStyle = 1, base.PolyIndex = 0, base.ShapeNo = c.shapeCount;
        base.X1 = c.baseX, base.Y1 = -c.baseY, base.Text.clear();
        c.records.push_back(base);
        return nullptr;
    } catch (const Refused& r) {
        c.records.clear();
        return r.message;
    } catch (const QlsFormatError&) {
        c.records.clear();
        return JwkRecordRefusal;
    } catch (const std::bad_alloc&) {
        c.records.clear();
        return JwkRecordRefusal;
    }
}

uint8_t JwkTextFontIndex() {
    const int index = TextDlg && TextDlg->ComboBox3 ? TextDlg->ComboBox3->currentIndex() : DefaultFontIndex;
    // currentIndex is -1 when nothing is selected, which would become 255 without the clamp.
    return uint8_t(std::max(index, 0));
}

bool LoadJwkFile(const std::string& path) {
    JwkContent c;
    std::string bytes;
    EmptyBuffer(PlaceBuffer);
    const char* refusal = ReadFileBytes(path, bytes) ? ReadJwkBytes(bytes, ScaleDenominator, JwkTextFontIndex(), c)
                                                     : JwkHeaderRefusal;
    if (refusal) {
        CurrentFileName.clear();
        ShowMessage(refusal);
        return false;
    }
    for (const TFigureEntity& r : c.records) PlaceBuffer->Add(TFigureEntity::Init(nullptr, r));
    FigureXLow = c.xLow, FigureYLow = c.yLow, FigureXHigh = c.xHigh, FigureYHigh = c.yHigh;
    FigureBaseX = c.baseX, FigureBaseY = c.baseY;
    FigureScale = c.scale;
    // The coordinates already contain this denominator, so the value used for the reading is kept
    // with the figure.
    FigureFileScale = ScaleDenominator;
    ZukeiShapeCount = c.shapeCount;
    ZukeiFromJwk = 1;
    TypedSizePending = 0;
    return true;
}
