// The JWC reader: the three text lines (signature, settings, block 3), the
// fixed tables, the four record sections with the text heap, the names, and
// the hand-over to the slot or to PlaceBuffer.
#include "exchange/jwc/jwc_read.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>
#include "exchange/jwc/jwc_format.h"
#include "exchange/jww/archive.h"
#include "exchange/read_drawing.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/qls_bytes.h"

namespace {

// A read that stops with the message to show.
struct JwcRefused {
    // Keeps the pointer alone, and ReadJwcBytes uses it after the throwing function has gone, so
    // it must name a text that outlives the read, as the two constants in jwc_read.h do.
    const char* message;
};

// A whole decimal number in the int32 range, with an optional sign.
bool wholeNumber(std::string_view s, int64_t& value) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s[0] == '+') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsed as 64 bits so that 3000000000 is read first and then fails the range check.
    // Characters left over also fail, though value is set by then: "12x" gives false and leaves
    // 12, while "x" leaves value as it was.
    return ec == std::errc() && end == s.data() + s.size() && value >= INT32_MIN && value <= INT32_MAX;
}

// The views point into the caller's bytes and are parsed later by readTables and readCounts, so
// those bytes must outlive the header. A paperWidth of 0 means no paper was recognised.
struct Header {
    bool floats = false;
    std::array<std::string_view, 4> counts;
    std::string_view scale;   // field 10
    float paperWidth = 0, paperHeight = 0;
};

std::string_view nextLine(std::string_view bytes, size_t& at) {
    const size_t from = std::min(at, bytes.size()), end = std::min(bytes.find('\n', from), bytes.size());
    at = end + 1;
    return bytes.substr(from, end - from);
}

// The three text lines; false where they are not the format's.
bool readHeader(std::string_view bytes, Header& h) {
    size_t at = 0;
    const std::string_view signature = nextLine(bytes, at);
    h.floats = signature.size() > JwcFloatAt && signature[JwcFloatAt] == 'f';
    std::string_view settings = nextLine(bytes, at);
    for (int field = 1; field <= 12; ++field) {
        const size_t comma = settings.find(',');
        if (comma == std::string_view::npos) return false;
        const std::string_view text = settings.substr(0, comma);
        settings.remove_prefix(comma + 1);
        if (field <= 4) h.counts[size_t(field - 1)] = text;
        if (field == 10) h.scale = text;
        if (field != 12) continue;
        // The paper follows the digits as they come: "12" is taken as "1".
        for (size_t n = 1; n <= text.size(); ++n) {
            // Tries each longer prefix in turn, so "12" looks up 1 and then 12. An empty field
            // runs no round and leaves the paper at 0, which ReadJwcBytes refuses; a field that
            // starts with a sign or holds a letter fails the header.
            int64_t code = 0;
            if (!wholeNumber(text.substr(0, n), code)) return false;
            JwcPaperOfCode(int(code), h.paperWidth, h.paperHeight);
        }
    }
    return nextLine(bytes, at).find(',') != std::string_view::npos;
}

struct Reader {
    explicit Reader(std::string_view bytes) : ar(bytes) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { FreeEntityList(out); }

    // One position serves all sections. After the seek in readTables it moves forward from record
    // to record, so the sections must run in the order of the file.
    JwwArchive ar;
    const FileContext* context = nullptr;
    bool merge = false;
    Header header;
    std::array<int64_t, 4> counts{};   // lines, arcs, texts, points
    // Records started, not entities kept: lines left out as too long and entities dropped by keep
    // are counted too.
    std::array<int64_t, 4> read{};
    // The file's text-type tables: colour code, width, height of types 1..11.
    std::array<std::array<int16_t, JwcTextTypes>, 3> textTypes{};
    long double u = 0;
    std::array<long double, 16> s{}, k{};   // group scale factors; the groups' own denominators
    ReadDrawing drawing;   // visibility and names as read
    // One entity is reused for each record, so a field that a section does not set keeps its value
    // from the record before.
    TDrawEntity tpl;
    int32_t shapeNo = 0;
    int progress = 0, section = 0;
    int longLines = 0;
    TDList* out = TDList::Init();

    std::array<JwcPaper, 16> papers;   // each group's units
    // The template takes the record's kind and layer; the paper of its group.
    const JwcPaper& begin(uint8_t kind, uint8_t layerCode) {
        tpl.Kind = kind;
        // The code is the group times 16 plus the layer: 37 is group 2, layer 5. A byte keeps both
        // within 0 to 15, so the index into papers holds.
        tpl.Group = layerCode / 16;
        tpl.Layer = layerCode % 16;
        return papers[tpl.Group];
    }
    void startRecord(int which);
    void add(const TDrawEntity& e);
    void keep(const TDrawEntity& e);
};

std::string countCaption(const Reader& r, int sections) {
    static constexpr const char* labels[] = {" 線", " 円", " 文字", " 点"};
    std::string caption;
    for (int i = 0; i < sections; ++i) caption += labels[i] + std::to_string(r.read[size_t(i)]);
    return caption;
}

void Reader::startRecord(int which) {
    tpl.ShapeNo = ++shapeNo;
    ++read[size_t(which)];
    if (++progress == 100) {
        progress = 0;
        if (context && context->Progress) context->Progress("しばらくお待ちください。", countCaption(*this, which + 1));
    }
}

// A merge holds its figure at the groups' scales.
void toGroupScale(TDrawEntity& e, long double s) {
    switch (e.Kind) {
    case ekText:
        // For a text these two fields hold the character height and width, which are lengths like
        // the coordinates and so scale along with them.
        e.LineType = QlsRoundToInt32(e.LineType * s);
        e.FillColour = QlsRoundToInt32(e.FillColour * s);
        [[fallthrough]];
    case ekLine: case ekCircle: case ekPoint:
        e.X2 = float(e.X2 * s), e.Y2 = float(e.Y2 * s);
        [[fallthrough]];
    default:
        e.X1 = float(e.X1 * s), e.Y1 = float(e.Y1 * s);
        // An arc's X2 is its radius and scales; its Y2 is the flatness, a ratio, and stays, as do
        // the angles. With s at 2, radius 10 and flatness 0.5 become 20 and 0.5.
        if (e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse) e.X2 = float(e.X2 * s);
    }
}

// An entity with a coordinate that is no float is left out.
void Reader::keep(const TDrawEntity& e) {
    // Tested after the scaling in add, so a value that overflows float there is dropped as well.
    for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2})
        if (!std::isfinite(v)) return;
    out->Add(TDrawEntity::Init(nullptr, e));
}

void Reader::add(const TDrawEntity& e) {
    if (!merge) return keep(e);
    TDrawEntity scaled = e;
    toGroupScale(scaled, s[e.Group & 15]);
    keep(scaled);
}

void readTables(Reader& r) {
    JwwArchive& a = r.ar;
    a.seek(JwcBinaryStart);
    a.skip(JwcUnreadTables);
    for (auto& table : r.textTypes)
        for (int16_t& v : table) v = a.i16();
    a.skip(JwcTextTypes * 2);
    std::array<long double, 16> values{};
    // A float table takes 64 bytes and a 16-bit one 32, so a wrong flag would shift everything
    // read after it.
    for (long double& v : values) v = r.header.floats ? a.f32() : a.i16();
    r.u = values[0];
    if (r.u == 0) {
        // The settings line's scale stands in for a table without one.
        int64_t scale = 0;
        wholeNumber(r.header.scale, scale);
        r.u = scale;
    }
    // No scale, or one below 0, would fold the drawing onto a point or a mirror.
    if (!(r.u > 0) || !std::isfinite(r.u)) throw JwcRefused{JwcDamagedMessage};
    for (size_t g = 0; g < 16; ++g) {
        const bool own = values[g] != 0 && std::isfinite(values[g]);
        // With 100, 50 and 0 in the table for the first three groups, u is 100, s comes to 1, 2, 1
        // and k to 100, 50, 100: a group without a value of its own takes the drawing's scale.
        r.s[g] = own ? r.u / values[g] : 1.0L;
        r.k[g] = own ? values[g] : r.u;
        r.papers[g] = JwcPaper(r.k[g], r.header.paperWidth, r.header.paperHeight);
    }
    // Passes over a first set of visibility tables, the size of the one read next; the writer puts
    // out the same set twice.
    a.skip(16 + 256);
    for (uint8_t& v : r.drawing.groupShown) v = a.u8() != 0;
    for (auto& group : r.drawing.layerShown)
        for (uint8_t& v : group) v = a.u8() != 0;
    a.skip(16);
}

// The counts, checked against what the file holds before anything is read.
void readCounts(Reader& r) {
    for (size_t i = 0; i < 4; ++i) {
        int64_t n = 0;
        if (!wholeNumber(r.header.counts[i], n)) throw JwcRefused{JwcDamagedMessage};
        r.counts[i] = std::max<int64_t>(n, 0);
    }
    // A text needs at least its record and the zero byte of its heap string, and a merge does not
    // read the names. The counts fit 32 bits, so the 64-bit sum cannot overflow, and a count far
    // too high stops here instead of in a long loop.
    const int64_t need = r.counts[0] * int64_t(JwcLineSize) + r.counts[1] * int64_t(JwcArcSize) +
                         r.counts[2] * int64_t(JwcTextSize + 1) + r.counts[3] * int64_t(JwcPointSize) +
                         (r.merge ? 0 : int64_t(JwcNamesSize));
    if (need > int64_t(r.ar.left())) throw JwcRefused{JwcDamagedMessage};
}

// Must follow begin, as an auxiliary line may replace the layer that begin has set; the group
// stays.
void codes(Reader& r, uint8_t lineType, uint8_t colour) {
    JwcLineTypeOfCode(lineType, r.tpl.LineType);
    JwcColourOfCode(colour, r.tpl.Colour);
    r.tpl.Width = 1;
    if (lineType == JwcAuxiliaryCode) {
        r.tpl.Colour = 0x808080;
        const int32_t special = r.context ? r.context->AuxiliaryLayer : -1;
        if (special >= 0 && special <= 15) r.tpl.Layer = uint8_t(special);
    }
    r.tpl.FillColour = 0;
    r.tpl.BrushStyle = 2;
    r.tpl.WorkMark = 0;
    r.tpl.SavedColour = 0;
    r.tpl.DrawMode = 0;
    // After an elliptical arc Pattern holds its rotation, and after an arc Z1 and Z2 hold its
    // angles. A circle sets none of them, so without these resets it would inherit them.
    r.tpl.Pattern = 0;
    r.tpl.PolyIndex = 0;
    r.tpl.Z1 = r.tpl.Z2 = 0;
}

void readLines(Reader& r) {
    // Five paper widths in drawing units: a width of 420 at a u of 100 gives 210000.
    const double longest = double(r.header.paperWidth * r.u * 5);   // u is above 0
    for (int64_t i = 0; i < r.counts[0]; ++i) {
        r.startRecord(0);
        const JwcLine line = JwcLineOf(r.ar.view(JwcLineSize));
        const JwcPaper& p = r.begin(ekLine, line.layer);
        codes(r, line.lineType, line.colour);
        TDrawEntity& e = r.tpl;
        e.X1 = float(p.toX(line.x1)), e.Y1 = float(p.toY(line.y1));
        e.X2 = float(p.toX(line.x2)), e.Y2 = float(p.toY(line.y2));
        const double dx = double(e.X1) - e.X2, dy = double(e.Y1) - e.Y2;
        // A merge keeps long lines; an open skips them, and ReadJwcBytes reports longLines as a
        // warning. A NaN length compares false here and is left to keep.
        if (!r.merge && dx * dx + dy * dy > longest * longest) {
            ++r.longLines;
            continue;
        }
        r.add(e);
    }
}

void readArcs(Reader& r) {
    for (int64_t i = 0; i < r.counts[1]; ++i) {
        r.startRecord(1);
        const JwcArc arc = JwcArcOf(r.ar.view(JwcArcSize));
        const JwcPaper& p = r.begin(ekArc, arc.layer);
        codes(r, arc.lineType, arc.colour);
        TDrawEntity& e = r.tpl;
        const long double x = p.toX(arc.x), y = p.toY(arc.y), radius = p.toLength(arc.radius);
        const long double flatness = arc.flatness / 10000.0L, rotation = JwcJoinAngle(arc.rotation);
        long double start = JwcJoinAngle(arc.start);
        const long double end = JwcJoinAngle(arc.end);
        // Brings start below end so that the sweep is positive: 350 to 10 becomes -10 to 10. Equal
        // angles become a full turn, 0 and 0 giving -360 to 0.
        if (start >= end) start -= 360;
        e.X1 = float(x), e.Y1 = float(y), e.X2 = float(radius), e.Y2 = float(flatness);
        // A round full turn becomes a circle, which is held by the corners of its box and not by
        // centre and radius: centre 50,50 with radius 10 gives 40,40 and 60,60.
        if (arc.flatness == 10000 && start + 360 == end) {
            e.Kind = ekCircle;
            e.X1 = float(x - radius), e.Y1 = float(y - radius), e.X2 = float(x + radius), e.Y2 = float(y + radius);
        } else if (arc.flatness == 10000) {
            e.Kind = ekArc;
            e.Z1 = float(start + rotation), e.Z2 = float(end + rotation);
        } else {
            e.Kind = ekEllipticalArc;
            e.Z1 = float(start), e.Z2 = float(end);
            // A round arc has its rotation added to both angles; here it is kept apart, in
            // thousandths of a degree, so 30.5 becomes 30500. A whole ellipse is read as this kind
            // too.
            e.Pattern = QlsRoundToInt32(rotation * 1000);
        }
        r.add(e);
    }
}

// Whole degrees from the file's two points (y up), 0 up to 360.
int32_t textAngle(const JwcText& t) {
    int32_t a = 0;
    if (t.x1 == t.x2) {
        a = t.y1 > t.y2 ? 270 : t.y1 < t.y2 ? 90 : 0;
    } else {
        long double v = std::atan(((long double)t.y2 - t.y1) / ((long double)t.x2 - t.x1)) * 180 / std::numbers::pi_v<long double>;
        // The arctangent lies between -90 and 90, so a text running left needs half a turn more:
        // from 0,0 to -1,1 it is -45 and then 135. From 0,0 to 1,-1 it is -45, which becomes 315
        // below.
        if (t.x2 < t.x1) v += 180;
        a = QlsRoundToInt32(v);
    }
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    return a;
}

// The entities are gathered without their strings, because those lie in the heap behind the last
// text record; readHeap completes them and adds them to the list.
void readTexts(Reader& r, std::vector<TDrawEntity>& texts) {
    const long double pi = std::numbers::pi_v<long double>;
    for (int64_t i = 0; i < r.counts[2]; ++i) {
        r.startRecord(2);
        const JwcText t = JwcTextOf(r.ar.view(JwcTextSize));
        const JwcPaper& p = r.begin(ekText, t.layer);
        TDrawEntity& e = r.tpl;
        e.X1 = float(p.toX(t.x1)), e.Y1 = float(p.toY(t.y1));
        e.X2 = float(p.toX(t.x2)), e.Y2 = float(p.toY(t.y2));
        e.Z1 = e.Z2 = 0;
        e.Pattern = textAngle(t);
        // A type outside the tables reads as the nearest one.
        const size_t type = size_t(std::clamp<int>(t.type, 1, JwcTextTypes) - 1);
        JwcColourOfCode(r.textTypes[0][type], e.Colour);
        // The factor k is the group's own denominator: a table value of 30 at 100 gives 30 * 96 /
        // 72 * 100 = 4000. In a merge, add scales the result by s later.
        e.FillColour = QlsRoundToInt32(r.textTypes[1][type] * 96.0L / 72 * r.k[e.Group]);
        e.LineType = QlsRoundToInt32(r.textTypes[2][type] * 96.0L / 72 * r.k[e.Group]);
        const int font = r.context ? r.context->Read.SelectedFont : -1;
        e.Width = uint8_t(font < 0 || font > 255 ? 255 : font);
        e.BrushStyle = 2;
        e.WorkMark = 0;
        e.SavedColour = 0;
        e.DrawMode = 0;
        // The reference point goes back to the text's corner.
        const long double a = e.Pattern * pi / 180, h = e.LineType / 10.0L * 12 / 96;
        // The shift h is an eighth of the character height, with LineType in tenths: 4000 gives
        // 50. At angle 0 the corner has 50 less in X and 50 more in Y. The writer's textRecord
        // applies the opposite shift.
        e.X1 = float(e.X1 - (h * std::cos(a) - h * std::sin(a)));
        e.Y1 = float(e.Y1 + (h * std::sin(a) + h * std::cos(a)));
        e.PolyIndex = t.direction == JwcVertical ? -1 : 0;
        texts.push_back(e);
    }
}

// One string per text record, in order; a text's end follows its byte length.
void readHeap(Reader& r, std::vector<TDrawEntity>& texts) {
    for (TDrawEntity& e : texts) {
        // Strings are matched to texts by their order; the heap offsets in the records are not
        // used.
        const std::string_view rest = r.ar.bytes().substr(r.ar.pos());
        const size_t zero = rest.find('\0');
        if (zero == std::string_view::npos) throw JwcRefused{JwcDamagedMessage};
        e.Text = SjisToUtf8(rest.substr(0, zero));
        // Steps over the zero byte too, so that after the last string the position is at the first
        // point record.
        r.ar.skip(zero + 1);
        // Counts the bytes of the file's code page, not of the UTF-8 text: half a height for each
        // byte and one more. 4 bytes at LineType 4000 add 5 * 4000 / 2 = 10000.
        e.X2 = float(e.X1 + (long double)(zero + 1) * e.LineType / 2);
        e.Y2 = float((long double)e.Y1 - e.LineType);
        r.add(e);
    }
}

void readPoints(Reader& r) {
    for (int64_t i = 0; i < r.counts[3]; ++i) {
        r.startRecord(3);
        const JwcPoint point = JwcPointOf(r.ar.view(JwcPointSize));
        const JwcPaper& p = r.begin(ekPoint, point.layer);
        TDrawEntity& e = r.tpl;
        e.X1 = float(p.toX(point.x)), e.Y1 = float(p.toY(point.y));
        e.X2 = e.Y2 = e.Z1 = e.Z2 = 0;
        e.Colour = 0x808080;
        e.LineType = 3;
        e.Width = 1;
        e.FillColour = 0x808080;
        e.BrushStyle = 1;
        e.PolyIndex = 0;
        r.add(e);
    }
}

std::string nameOf(std::string_view entry) { return SjisToUtf8(entry.substr(0, entry.find('\0'))); }

void readNames(Reader& r) {
    for (auto& group : r.drawing.layerNames)
        for (std::string& name : group) name = nameOf(r.ar.view(JwcLayerNameSize));
    for (std::string& name : r.drawing.groupNames) name = nameOf(r.ar.view(JwcGroupNameSize));
}

void handOverToSlot(Reader& r, uint8_t d) {
    ReadDrawing& v = r.drawing;
    v.scale = float(r.u);
    v.paperWidth = r.header.paperWidth;
    v.paperHeight = r.header.paperHeight;
    for (size_t g = 0; g < 16; ++g) v.groupScales[g] = float(r.s[g]);
    v.shapeCounter = r.shapeNo;
    HandOverReadDrawing(d, r.out, v);
}

// PlaceBuffer takes the figure; the drawing it goes into is not touched until it is placed.
void handOverToPlaceBuffer(Reader& r, FileResult& result) {
    // Reached after a full read, so a refused merge leaves the former PlaceBuffer as it was. The
    // list r.out stays with the Reader, whose destructor frees it.
    FreeFigureList(PlaceBuffer);
    PlaceBuffer = TDList::Init();
    for (const TDrawEntity& e : EntitiesOf(r.out)) {
        TFigureEntity f = FigureCopyOf(e);
        f.Step = 1;   // held content is live; its placement gives the generation
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
    }
    result.PlaceWidth = float(r.header.paperWidth * r.u);
    result.PlaceHeight = float(r.header.paperHeight * r.u);
}

FileResult refused(const char* message) {
    FileResult result;
    result.Message = message;
    return result;
}

}  // namespace

FileResult ReadJwcBytes(std::string_view bytes, uint8_t slot, bool merge, const FileContext& context) {
    Reader r(bytes);
    r.context = &context;
    r.merge = merge;
    if (!readHeader(bytes, r.header)) return refused(JwcNotJwcMessage);
    // What a code outside the tables leaves is what the last entity made had.
    r.tpl.Colour = EntityTemplate.Colour;
    r.tpl.LineType = EntityTemplate.LineType;
    r.tpl.Text = " ";
    r.tpl.Step = 1;
    std::vector<TDrawEntity> texts;
    try {
        // A paper outside the table makes every coordinate 0.
        if (r.header.paperWidth == 0) throw JwcRefused{JwcDamagedMessage};
        readTables(r);
        readCounts(r);
        readLines(r);
        readArcs(r);
        readTexts(r, texts);
        readHeap(r, texts);
        readPoints(r);
        if (!merge) readNames(r);
    } catch (const JwcRefused& e) {
        return refused(e.message);
    } catch (const JwwCut&) {
        return refused(JwcDamagedMessage);
    }
    FileResult result;
    result.Caption = countCaption(r, 4);
    if (context.Progress) context.Progress("しばらくお待ちください。", result.Caption);
    if (merge) {
        handOverToPlaceBuffer(r, result);
    } else {
        handOverToSlot(r, slot);
        if (r.longLines > 0) result.Warning = "長い線を" + std::to_string(r.longLines) + "本読み込みませんでした。";
    }
    result.Ok = true;
    result.Read.Ok = true;
    result.Read.Values = context.Values;   // a JWC file carries none of the program's values
    result.Read.HasCurrentLayer = true;
    result.Read.CurrentGroup = 0;
    result.Read.CurrentLayer = 0;
    result.Read.Lines = int(r.read[0]);
    result.Read.Circles = int(r.read[1]);
    result.Read.Texts = int(r.read[2]);
    result.Read.Points = int(r.read[3]);
    return result;
}

namespace {
FileResult readJwcPath(const std::string& path, uint8_t slot, bool merge, const FileContext& context) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return refused(JwcNotJwcMessage);
    // The Reader's views point into this string, which lives until the call has returned.
    return ReadJwcBytes(bytes, slot, merge, context);
}
}  // namespace

FileResult ReadJwcFile(const std::string& path, uint8_t slot, const FileContext& context) {
    return readJwcPath(path, slot, false, context);
}

FileResult MergeJwcFile(const std::string& path, uint8_t slot, const FileContext& context) {
    return readJwcPath(path, slot, true, context);
}
