// The SXF reader's frame: the line loop with its comment blocks, the
// dispatch table, the parameter scanner, the record rule, the end conversion
// and the hand-over to the slot.
#include "exchange/sxf/sxf_read.h"

#include <charconv>
#include <cmath>
#include <utility>
#include "exchange/read_drawing.h"
#include "platform/files.h"
#include "state/workingview.h"
#include "store/drawings.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first byte of a CP932 double-byte character.
bool isLeadByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace

SxfScan::SxfScan(std::string_view instance) : s_(instance) {
    const size_t open = s_.find('(');
    p_ = open == std::string_view::npos ? s_.size() : open;
    fenced_ = !s_.empty() && !isDigit(s_.back()) && s_.back() != '.' && s_.back() != '-';
}

// Digits, sign, point and exponent are kept; apostrophes, blanks and other
// characters are passed over up to the delimiter, which ends the parameter.
std::string_view SxfScan::numberText(bool sign, char stop, char orStop) {
    bool digit = false, exponent = false;
    // A number written plainly keeps every character: it is read where it stands.
    for (size_t q = p_ + 1; q < s_.size(); ++q) {
        const char c = s_[q];
        if (c == stop || (orStop && c == orStop)) {
            const std::string_view plain = s_.substr(p_ + 1, q - p_ - 1);
            p_ = q;
            return plain;
        }
        if (isDigit(c)) digit = true;
        else if ((c == 'E' || c == 'e') && digit && !exponent) exponent = true;
        else if (c != '.' && (c != '-' || !sign)) break;
    }
    text_.clear();
    digit = false, exponent = false;
    for (++p_; p_ < s_.size(); ++p_) {
        const char c = s_[p_];
        if (c == stop || (orStop && c == orStop)) return text_;
        if (isDigit(c) || c == '.' || (c == '-' && sign)) {
            text_ += c;
            digit = digit || isDigit(c);
        } else if ((c == 'E' || c == 'e') && digit && !exponent) {
            text_ += 'E';
            exponent = true;
        }
    }
    throw SxfError{};   // the instance ended first
}

double SxfScan::generalNumber(bool sign, char stop, char orStop) {
    double v = 0;
    const std::string_view t = numberText(sign, stop, orStop);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) throw SxfError{};
    return v;
}

int32_t SxfScan::rounded(double v) const {
    if (!(std::fabs(v) < 2147483647.0)) throw SxfError{};
    return int32_t(std::nearbyint(v));
}

double SxfScan::listValue(bool& more) {
    const double v = number(true, ',', ')');
    more = s_[p_] == ',';
    return v;
}

int32_t SxfScan::count(bool& more) {
    const int32_t v = wholeNumber(true, ',', ')');
    more = s_[p_] == ',';
    return v;
}

// The next parameter then loses no character.
void SxfScan::passClose() {
    size_t q = p_ + 1;
    while (q < s_.size() && (s_[q] == '\'' || s_[q] == ' ' || s_[q] == ')')) ++q;
    if (q < s_.size() && s_[q] == ',') p_ = q;
}

// A list of no values is passed over whole.
std::vector<double> SxfScan::list(int32_t n) {
    std::vector<double> values;
    // Each value takes a digit and a delimiter at least: no count makes room beyond the instance.
    if (n > 0 && p_ < s_.size()) values.reserve(std::min(size_t(n), (s_.size() - p_) / 2));
    for (int32_t i = 1; i <= n; ++i) values.push_back(number(true, i < n ? ',' : ')'));
    if (n < 1) {
        size_t q = p_ + 1;
        while (q < s_.size() && (s_[q] == '\'' || s_[q] == ' ')) ++q;
        if (q >= s_.size() || s_[q] != '(') return values;
        p_ = s_.find(')', q);
        if (p_ == std::string_view::npos) throw SxfError{};
    }
    passClose();
    return values;
}

std::vector<double> SxfScan::wholeList(int32_t n) {
    if (n < 1) return list(n);
    std::vector<double> values;
    for (bool more = true; more;) {
        const double v = listValue(more);
        if (values.size() < size_t(n)) values.push_back(v);
    }
    if (values.size() < size_t(n)) throw SxfError{};
    passClose();
    return values;
}

// The string ends at a backslash of its own (a double-byte character may
// hold one as its second byte) that an apostrophe and the comma follow.
std::string SxfScan::string() {
    size_t q = p_ + 1;
    while (q < s_.size() && s_[q] == ' ') ++q;
    if (q < s_.size() && s_[q] == '\\') ++q;
    if (q < s_.size() && s_[q] == '\'') ++q;
    const size_t start = q;
    while (q < s_.size()) {
        if (isLeadByte(s_[q])) {
            q += 2;
            continue;
        }
        if (s_[q] == '\\' && q + 1 < s_.size() && s_[q + 1] == '\'') {
            size_t comma = q + 2;
            while (comma < s_.size() && s_[comma] == ' ') ++comma;
            if (comma < s_.size() && s_[comma] == ',') {
                p_ = comma;
                return std::string(s_.substr(start, q - start));
            }
        }
        ++q;
    }
    throw SxfError{};
}

void SxfLayer(int32_t code, uint8_t& group, uint8_t& layer) {
    const int32_t k = code >= 1 && code <= 256 ? code - 1 : 0;
    group = uint8_t(k / 16);
    layer = uint8_t(k % 16);
}

TColor SxfColour(const SxfReader& r, int32_t number) { return number >= 1 && number <= 256 ? r.colours[number] : 0; }

int32_t SxfLineType(const SxfReader& r, int32_t font) {
    if (font <= 16) return font == 8 ? 4 : font;
    return font <= 256 ? r.lineTypes[font] : 1;
}

SxfRecord SxfReader::attributed(int32_t layerCode, int32_t colour, int32_t font) const {
    SxfRecord e;
    e.BrushStyle = 2;
    uint8_t group = 0, layer = 0;
    SxfLayer(layerCode, group, layer);
    e.Group = group, e.Layer = layer;
    e.Colour = SxfColour(*this, colour);
    e.LineType = SxfLineType(*this, font);
    e.Width = 1;
    return e;
}

void SxfReader::settleHatchLines() {
    if (hatchRuns.empty()) return;
    // The records made after the first waiting line move behind the lines made before them.
    const size_t from = hatchRuns.front().at, made = records.size();
    std::vector<SxfRecord> later;
    later.reserve(made - from);
    for (size_t i = from; i < made; ++i) later.push_back(records[i]);
    records.truncate(from);
    size_t next = from;
    for (const HatchRun& run : hatchRuns) {
        for (; next < run.at; ++next) records.push_back(later[next - from]);
        for (const HatchLine& l : run.lines) {
            SxfRecord& e = records.push_back(run.look);
            e.X1 = l.x1, e.Y1 = l.y1, e.X2 = l.x2, e.Y2 = l.y2;
        }
    }
    for (; next < made; ++next) records.push_back(later[next - from]);
    hatchRuns.clear();
    recordLimit = SxfRecordLimit;
}

namespace {

struct Feature {
    std::string_view name;
    void (*read)(SxfReader&, SxfScan&);
};

// In the order a line's names are tried.
constexpr Feature features[] = {
    {"user_defined_colour_feature", ReadSxfUserColour},
    {"user_defined_font_feature", ReadSxfUserFont},
    {"point_marker_feature", ReadSxfPoint},
    {"polyline_feature", ReadSxfPolyline},
    {"spline_feature", ReadSxfSpline},
    {"line_feature", ReadSxfLine},
    {"circle_feature", ReadSxfCircle},
    {"ellipse_feature", ReadSxfEllipse},
    {"ellipse_arc_feature", ReadSxfEllipseArc},
    {"arc_feature", ReadSxfArc},
    {"text_string_feature", ReadSxfText},
    {"linear_dim_feature", ReadSxfLinearDimension},
    {"angular_dim_feature", ReadSxfAngularDimension},
    {"radius_dim_feature", ReadSxfRadiusDimension},
    {"diameter_dim_feature", ReadSxfDiameterDimension},
    {"label_feature", ReadSxfLabel},
    {"balloon_feature", ReadSxfBalloon},
    {"composite_curve_org_feature", ReadSxfCompositeCurve},
    {"fill_area_style_colour_feature", ReadSxfFillColour},
    {"fill_area_style_hatching_feature", ReadSxfHatching},
    {"fill_area_style_tiles_feature", ReadSxfTiles},
    {"sfig_org_feature", ReadSxfSymbolDefinition},
    {"sfig_locate_feature", ReadSxfSymbolPlacement},
    {"drawing_sheet_feature", ReadSxfSheet},
    {"layer_feature", ReadSxfLayer},
};
constexpr int featureCount = int(std::size(features));

// Of the names written "= name(" anywhere in the text, the first in table order.
int featureOf(std::string_view text) {
    int best = featureCount;
    for (size_t at = text.find("= "); at != std::string_view::npos; at = text.find("= ", at + 1)) {
        size_t open = at + 2;
        while (open < text.size() && ((text[open] >= 'a' && text[open] <= 'z') || text[open] == '_')) ++open;
        if (open >= text.size() || text[open] != '(') continue;
        const std::string_view name = text.substr(at + 2, open - at - 2);
        for (int k = 0; k < best; ++k)
            if (features[k].name == name) {
                best = k;
                break;
            }
    }
    return best;
}

void dispatch(SxfReader& r, std::string_view text) {
    const int k = featureOf(text);
    if (k == featureCount) return;
    ++r.feature;
    SxfScan s(text);
    features[k].read(r, s);
}

bool isTagChar(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where a feature comment "/*SXF" opens in the line; a tagged one ("/*SXF3",
// the title block of Ver.3 writers) sets its tag instead.
size_t featureOpening(std::string_view line, std::string_view& tag) {
    for (size_t open = line.find("/*SXF"); open != std::string_view::npos; open = line.find("/*SXF", open + 5)) {
        size_t end = open + 5;
        while (end < line.size() && isTagChar(line[end])) ++end;
        if (end == open + 5) return open;
        tag = line.substr(open + 5, end - open - 5);
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Every line is tried; the lines of one comment are joined first, so an
// instance written over several lines is read whole. A comment whose text
// stands on one line, as most do, is read where it stands. A comment of
// another tag holds no feature and is passed over whole, up to its own
// close, or up to the next feature comment when it never closes.
void readLines(SxfReader& r, std::string_view bytes) {
    std::string joined, skipTo;
    std::string_view single;   // the comment's text while it is one piece
    bool inComment = false, pieces = false;
    auto text = [&]() -> std::string_view { return pieces ? std::string_view(joined) : single; };
    size_t at = 0;
    while (at <= bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!inComment) {
            std::string_view tag;
            const size_t open = featureOpening(line, tag);
            if (!skipTo.empty()) {
                if (line.find(skipTo) != std::string_view::npos) skipTo.clear();
                if (open == std::string_view::npos) continue;
                skipTo.clear();
            } else if (!tag.empty()) {
                skipTo = "SXF" + std::string(tag) + "*/";
                if (line.find(skipTo, line.find(tag) + tag.size()) != std::string_view::npos) skipTo.clear();
                continue;
            }
            if (open == std::string_view::npos) {
                dispatch(r, line);
                continue;
            }
            line.remove_prefix(open + 5);
            single = {};
            pieces = false;
            inComment = true;
        }
        const size_t close = line.find("SXF*/");
        if (const std::string_view piece = line.substr(0, close); pieces) {
            joined.append(piece);
        } else if (single.empty()) {
            single = piece;
        } else if (!piece.empty()) {
            joined.assign(single);
            joined.append(piece);
            pieces = true;
        }
        if (close != std::string_view::npos) {
            inComment = false;
            dispatch(r, text());
        }
    }
    if (inComment) dispatch(r, text());
}

// x - x is 0 for every finite x and NaN for an infinity or a NaN: one
// compare tells all six, with no branch for each.
bool finite(float x1, float y1, float x2, float y2, float z1, float z2) {
    return ((x1 - x1) + (y1 - y1)) + ((x2 - x2) + (y2 - y2)) + ((z1 - z1) + (z2 - z2)) == 0;
}

// Made where it stays, each field written once, not copied from a template.
[[gnu::always_inline]] inline TDrawEntity* made(const SxfReader& r, const SxfRecord& b, float x1, float y1, float x2,
                                                float y2, float z1, float z2, int32_t lineType, int32_t fillColour) {
    return new TDrawEntity{
        .Text = b.TextNo != 0 ? r.texts[b.TextNo] : std::string(),
        .Kind = b.Kind,
        .Group = b.Group,
        .Layer = b.Layer,
        .Colour = b.Colour,
        .LineType = lineType,
        .Width = b.Width,
        .FillColour = fillColour,
        .BrushStyle = b.BrushStyle,
        .Pattern = b.Pattern,
        .DrawMode = b.DrawMode,
        .PolyIndex = b.PolyIndex,
        .Step = 1,
        .ShapeNo = b.ShapeNo,
        .X1 = x1, .Y1 = y1, .X2 = x2, .Y2 = y2, .Z1 = z1, .Z2 = z2};
}

// Lines, most records and every hatch line, flip both ends and keep their
// heights: no other kind's rule is tried. False for a line not finite.
[[gnu::always_inline]] inline bool addLine(TDList* out, const SxfReader& r, const SxfRecord& b, double s, double h,
                                           float bx1, float by1, float bx2, float by2) {
    const float x1 = float(bx1 * s), x2 = float(bx2 * s);
    const float y1 = float((h - by1) * s), y2 = float((h - by2) * s);
    if (!finite(x1, y1, x2, y2, b.Z1, b.Z2)) return false;
    out->Add(made(r, b, x1, y1, x2, y2, b.Z1, b.Z2, b.LineType, b.FillColour));
    return true;
}

// The records become entities: paper millimetres with y up to the world
// with y down from the top of the paper.
TDList* convert(SxfReader& r, QlsReadResult& counts) {
    TDList* out = TDList::Init();
    const double s = r.scale, h = r.paperHeight;
    int lines = 0, circles = 0, arcs = 0, texts = 0, points = 0;
    auto other = [&](const SxfRecord& b) __attribute__((always_inline)) {
        const float x1 = float(b.X1 * s), x2 = float(b.X2 * s), y1 = float((h - b.Y1) * s);
        const bool flipsY2 = b.Kind == ekCircle || b.Kind == ekText;
        const float y2 = flipsY2 ? float((h - b.Y2) * s) : b.Y2;
        float z1 = b.Z1, z2 = b.Z2;
        if (b.Kind == ekArc) z1 = -b.Z2, z2 = -b.Z1;
        if (b.Kind == ekEllipse) z1 = -b.Z1;
        if (!finite(x1, y1, x2, y2, z1, z2)) return;
        TDrawEntity* e = b.Kind == ekText ? made(r, b, x1, y1, x2, y2, z1, z2, RoundHalfEven(b.BaseOffsetX * s * 10),
                                                 RoundHalfEven(b.BaseOffsetY * s * 10))
                                          : made(r, b, x1, y1, x2, y2, z1, z2, b.LineType, b.FillColour);
        switch (e->Kind) {
        case ekCircle: ++circles; break;
        case ekArc: case ekEllipse: case ekEllipticalArc: ++arcs; break;
        case ekText: ++texts; break;
        case ekPoint: ++points; break;
        }
        out->Add(e);
    };
    // The records before `end` not yet made entities, block by block: the
    // records of one lie side by side.
    size_t next = 0;
    auto recordsTo = [&](size_t end) __attribute__((always_inline)) {
        while (next < end) {
            const size_t stop = std::min(end, (next / SxfRecords::BlockSize + 1) * SxfRecords::BlockSize);
            const SxfRecord* const block = &r.records[next];
            for (size_t i = 0; i < stop - next; ++i) {
                const SxfRecord& b = block[i];
                if (b.Serial != 0) continue;
                if (b.Kind == ekLine) lines += addLine(out, r, b, s, h, b.X1, b.Y1, b.X2, b.Y2);
                else other(b);
            }
            next = stop;
            // The list grows by its own small blocks, which like the
            // entities take the memory of the records already made entities.
            if (next % SxfRecords::BlockSize == 0) r.records.releaseBlockOf(next - 1);
        }
    };
    // A waiting hatch line is a line record, its look the run's.
    for (const SxfReader::HatchRun& run : r.hatchRuns) {
        recordsTo(run.at);
        const SxfRecord look = run.look;
        for (const SxfReader::HatchLine& l : run.lines) lines += addLine(out, r, look, s, h, l.x1, l.y1, l.x2, l.y2);
    }
    recordsTo(r.records.size());
    counts.Lines += lines, counts.Circles += circles, counts.Arcs += arcs, counts.Texts += texts, counts.Points += points;
    return out;
}

// The file names layers; the others keep the names a new drawing takes.
void handOver(const SxfReader& r, uint8_t d, TDList*& entities, int32_t shapes) {
    ReadDrawing v;
    v.scale = r.scale;
    v.paperWidth = r.paperWidth;
    v.paperHeight = r.paperHeight;
    v.groupScales.fill(1.0f);
    v.groupShown.fill(1);
    for (auto& g : v.layerShown) g.fill(1);
    for (int g = 0; g < 16; ++g) {
        v.groupNames[g] = PageNames[g];
        for (int l = 0; l < 16; ++l)
            v.layerNames[g][l] = r.layerNames[g][l].empty() ? LayerNames[16 * g + l + 1] : r.layerNames[g][l];
    }
    v.shapeCounter = shapes;
    HandOverReadDrawing(d, entities, v);
}

}  // namespace

FileResult ReadSxfBytes(std::string_view bytes, const std::string& name, uint8_t slot, const FileContext& context) {
    SxfReader r;
    r.context = &context;
    static constexpr TColor standard[] = {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x808000, 0xC0C0C0};
    std::copy(std::begin(standard), std::end(standard), r.colours.begin() + 1);
    // Without a sheet the paper stays as it is.
    r.paperWidth = context.PaperWidth;
    r.paperHeight = context.PaperHeight;
    FileResult result;
    try {
        readLines(r, bytes);
    } catch (const SxfError&) {
        return CannotOpenFile(name);
    }
    TDList* entities = convert(r, result.Read);
    handOver(r, slot, entities, r.shapeNo);
    result.Ok = true;
    result.Read.Ok = true;
    result.Read.Values = context.Values;   // an SXF file carries none of the program's values
    result.Read.HasCurrentLayer = true;    // group 0, layer 0
    return result;
}

FileResult ReadSxfFile(const std::string& path, uint8_t slot, const FileContext& context) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return CannotOpenFile(path);
    return ReadSxfBytes(bytes, path, slot, context);
}
