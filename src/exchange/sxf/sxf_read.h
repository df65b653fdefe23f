// The SXF reader: feature files (SFC), whose data section carries one feature
// instance in each "/*SXF" .. "SXF*/" comment. Every instance becomes records
// (a hatching's lines wait beside them); only after the last line do the
// records become entities, and they reach the slot, with the paper and the
// layer names, only when the whole file read.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "exchange/formats.h"
#include "store/entities.h"

// The format table's SFC row.
FileResult ReadSxfFile(const std::string& path, uint8_t slot, const FileContext& context);
// The same on a file's bytes; name is what the message calls the file.
FileResult ReadSxfBytes(std::string_view bytes, const std::string& name, uint8_t slot, const FileContext& context);

// A parameter that is no number, or an instance that ends too soon: the read fails.
struct SxfError {};

// One cursor over one instance, standing on the delimiter before the next
// parameter; `last` marks the parameter the instance's ")" ends.
class SxfScan {
public:
    explicit SxfScan(std::string_view instance);
    int32_t integer(bool last = false) { return wholeNumber(true, last ? ')' : ','); }   // sign allowed
    int32_t unsignedInteger(bool last = false) { return wholeNumber(false, last ? ')' : ','); }   // digits only
    double real(bool last = false) { return number(true, last ? ')' : ','); }
    // A parameter as integer() (whole) or real() reads it, as a double. A
    // plain decimal is read in the one pass that finds its end, with no call.
    [[gnu::always_inline]] double param(bool whole, bool last) {
        Plain n;
        if (plain(true, last ? ')' : ',', 0, n)) {
            if (!whole) return plainValue(n);
            if (n.decimals == 0 && n.digits < 2147483647) {
                p_ = size_t(n.stop - s_.data());
                return n.negative ? -int32_t(n.digits) : int32_t(n.digits);
            }
        }
        return whole ? integer(last) : real(last);
    }
    // The bytes between \' and \', as in the file (CP932).
    std::string string();
    // A parenthesised list of n values.
    std::vector<double> list(int32_t n);
    // The same read to its ")": values beyond n are passed over; fewer than n fail.
    std::vector<double> wholeList(int32_t n);
    // A value ended by "," or ")"; more tells which.
    double listValue(bool& more);
    int32_t count(bool& more);
    // Past the apostrophes and ")" that close a list, to the comma after it.
    void passClose();

private:
    // A decimal as written: its digits as one whole number, how many of them
    // follow the point, and where the delimiter after it stands.
    struct Plain {
        uint64_t digits;
        ptrdiff_t decimals;
        bool negative;
        const char* stop;
    };
    // Most numbers of a file are plain decimals, read here where they stand;
    // the rest take the general conversion.
    double number(bool sign, char stop, char orStop = 0) {
        Plain n;
        if (!plain(sign, stop, orStop, n)) return generalNumber(sign, stop, orStop);
        return plainValue(n);
    }
    // The digits make a whole number a double holds exactly, and that over
    // an exact power of ten rounds once, to the double the general
    // conversion gives. The cursor moves to the delimiter.
    double plainValue(const Plain& n) {
        static constexpr double tens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        double v = n.decimals > 0 ? double(n.digits) / tens[n.decimals] : double(n.digits);
        if (n.negative) v = -v;
        p_ = size_t(n.stop - s_.data());
        return v;
    }
    // At most 15 digits, with or without one point, after an optional minus
    // and up to the delimiter. False, the cursor unmoved, for anything else.
    [[gnu::always_inline]] bool plain(bool sign, char stop, char orStop, Plain& n) const {
        const char* c = s_.data() + p_ + 1;
        if (!fenced_ || c >= s_.data() + s_.size()) return false;
        n.negative = sign && *c == '-';
        c += n.negative;
        const char* const first = c;
        uint64_t digits = 0;
        for (unsigned d; (d = unsigned(*c) - '0') < 10; ++c) digits = digits * 10 + d;
        ptrdiff_t count = c - first;
        n.decimals = 0;
        if (*c == '.') {
            const char* const point = ++c;
            for (unsigned d; (d = unsigned(*c) - '0') < 10; ++c) digits = digits * 10 + d;
            n.decimals = c - point;
            count += n.decimals;
        }
        if (count == 0 || count > 15 || (*c != stop && (!orStop || *c != orStop))) return false;
        n.digits = digits;
        n.stop = c;
        return true;
    }
    double generalNumber(bool sign, char stop, char orStop);
    std::string_view numberText(bool sign, char stop, char orStop = 0);
    // Most whole numbers are written whole: they need neither a double nor rounding.
    int32_t wholeNumber(bool sign, char stop, char orStop = 0) {
        if (Plain n; plain(sign, stop, orStop, n) && n.decimals == 0 && n.digits < 2147483647) {
            p_ = size_t(n.stop - s_.data());
            return n.negative ? -int32_t(n.digits) : int32_t(n.digits);
        }
        return whole(number(sign, stop, orStop));
    }
    int32_t whole(double v) const {
        if (std::fabs(v) < 2147483647.0)
            if (const auto i = int32_t(v); double(i) == v) return i;
        return rounded(v);
    }
    int32_t rounded(double v) const;
    std::string_view s_;
    size_t p_ = 0;
    // The instance ends in a byte that ends every number: a run of digits
    // stops inside it without a look at its end.
    bool fenced_ = false;
    std::string text_;
};

// Symbols placed within symbols double with every level: a file asking for
// more records than this does not open.
inline constexpr size_t SxfRecordLimit = 4000000;

// The reader's own tags of records, for the block names "yajirusi" and "marker".
enum class SxfTag : uint8_t { None, Arrow, Marker };

// A record: the fields of an importer's block member, packed closer (a
// hatching makes a record of every line), and the shape number of the
// feature that made it. Its text stands in the reader's list and its block
// name is a tag, so a record is copied as plain bytes.
struct SxfRecord {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
    float BaseOffsetX = 0;   // a text's height
    float BaseOffsetY = 0;   // a text's character width
    TColor Colour = 0;
    int32_t LineType = 0;
    int32_t FillColour = 0;
    int32_t Serial = 0;      // -1: used up by a fill, hatching or tiles; a symbol's members: its number
    int32_t LayerZero = 0;   // the composite curve that took the line; -1: a copy being built
    int32_t Pattern = 0;
    int32_t PolyIndex = 0;
    int32_t ShapeNo = 0;
    uint32_t TextNo = 0;     // in SxfReader::texts; 0: none
    uint16_t BrushStyle = 0;
    uint16_t DrawMode = 0;
    uint8_t Kind = 0;
    uint8_t Group : 4 = 0;
    uint8_t Layer : 4 = 0;
    uint8_t Width = 0;
    SxfTag Tag = SxfTag::None;

    std::string_view blockName() const {
        return Tag == SxfTag::Arrow ? "yajirusi" : Tag == SxfTag::Marker ? "marker" : "";
    }
};

// The records of one read, in blocks that never move: what a record holds
// stays where it is, and a hundred thousand cost a few hundred allocations.
// A block's records are made one by one as they come, not all at its start.
class SxfRecords {
public:
    SxfRecords() = default;
    SxfRecords(const SxfRecords&) = delete;
    SxfRecords& operator=(const SxfRecords&) = delete;
    ~SxfRecords() {
        for (size_t b = 0; b < blocks_.size(); ++b) release(b);
    }
    static_assert(std::is_trivially_copyable_v<SxfRecord> && std::is_trivially_destructible_v<SxfRecord>);
    size_t size() const { return size_; }
    SxfRecord& operator[](size_t i) { return blocks_[i / BlockSize][i % BlockSize]; }
    const SxfRecord& operator[](size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }
    SxfRecord& back() { return (*this)[size_ - 1]; }
    SxfRecord& push_back(const SxfRecord& e) {
        if (size_ % BlockSize == 0) grow();
        SxfRecord* made = new (&blocks_.back()[size_ % BlockSize]) SxfRecord(e);
        ++size_;
        return *made;
    }
    // The records from n on are dropped, with the blocks only they used.
    void truncate(size_t n) {
        const size_t keep = (n + BlockSize - 1) / BlockSize;
        for (size_t b = keep; b < blocks_.size(); ++b) release(b);
        blocks_.resize(std::min(keep, blocks_.size()));
        size_ = std::min(n, size_);
    }
    // In order, for a look over them all.
    struct Iterator {
        const SxfRecords* records;
        size_t i;
        const SxfRecord& operator*() const { return (*records)[i]; }
        Iterator& operator++() { return ++i, *this; }
        bool operator!=(const Iterator& o) const { return i != o.i; }
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }
    // The block that holds record i is given back: the entities made next
    // take its memory instead of fresh pages. For the end conversion only,
    // once it is past the block; the records are not read again.
    void releaseBlockOf(size_t i) { release(i / BlockSize); }
    static constexpr size_t BlockSize = 1024;

private:
    void grow() {
        auto* block = static_cast<SxfRecord*>(::operator new(BlockSize * sizeof(SxfRecord)));
        try {
            blocks_.push_back(block);
        } catch (...) {
            ::operator delete(block);
            throw;
        }
    }
    void release(size_t b) {
        if (!blocks_[b]) return;
        ::operator delete(blocks_[b]);
        blocks_[b] = nullptr;
    }
    std::vector<SxfRecord*> blocks_;
    size_t size_ = 0;
};

struct SxfReader {
    const FileContext* context = nullptr;
    std::array<TColor, 257> colours{};       // [1..256]
    std::array<int32_t, 257> lineTypes{};    // [17..256]
    int userColours = 0, userFonts = 16;
    uint8_t layerNameCount = 0;
    float scale = 1, paperWidth = 420, paperHeight = 297;
    std::array<std::array<std::string, 16>, 16> layerNames;
    // Each composite curve's records, in list order; [0] is unused.
    std::vector<std::vector<size_t>> curves{1};
    // Each composite curve's circle or ellipse: one written alone right
    // before it, the whole curve, which a fill fills; none: nullopt.
    std::vector<std::optional<size_t>> roundCurves{1};
    struct Symbol {
        std::string name;   // as in the file
        int32_t kind = 0;   // 1 and 2: a part drawing, whose ratio is the drawing's scale
        std::vector<size_t> members;
    };
    std::vector<Symbol> symbols;
    // Records before these were all looked at by the last curve and the last definition.
    size_t curvedUpTo = 0, definedUpTo = 0;
    SxfRecords records;
    // A hatching's lines wait outside the records, their ends only, as long
    // as nothing looks at the records they would follow: most files end with
    // them untouched, and the end conversion then makes their entities
    // without a record for each. A run's lines follow record `at - 1`.
    struct HatchLine {
        float x1, y1, x2, y2;
    };
    struct HatchRun {
        size_t at = 0;
        SxfRecord look;   // every field but the ends
        std::vector<HatchLine> lines;
    };
    std::vector<HatchRun> hatchRuns;
    size_t recordLimit = SxfRecordLimit;   // for the records, less the lines waiting
    // A walk over the records (a curve's, a definition's) sees the waiting
    // lines as records, each where it was made.
    void settleHatchLines();
    std::vector<std::string> texts{1};   // the records' texts, UTF-8; [0] is empty
    int32_t shapeNo = 0;     // the last feature's that made records
    int64_t feature = 0;     // the instance being read
    int64_t numbered = -1;   // the instance that took shapeNo

    // A record of the feature's layer, colour and line font, width 1.
    SxfRecord attributed(int32_t layerCode, int32_t colour, int32_t font) const;
    // The records of one instance share a shape number of their own. The
    // record made is returned, for the fields that differ from e.
    SxfRecord& add(const SxfRecord& e) {
        number();
        SxfRecord& made = records.push_back(e);
        made.ShapeNo = shapeNo;
        return made;
    }
    // The limit and the shape number of add, for a record about to be made.
    void number() {
        if (records.size() >= recordLimit) throw SxfError{};
        if (numbered != feature) {
            numbered = feature;
            ++shapeNo;
        }
    }
};

// The attribute mapping every geometry feature uses.
void SxfLayer(int32_t code, uint8_t& group, uint8_t& layer);
TColor SxfColour(const SxfReader& r, int32_t number);
int32_t SxfLineType(const SxfReader& r, int32_t font);

// The feature handlers, each given its instance.
void ReadSxfUserColour(SxfReader& r, SxfScan& s);
void ReadSxfUserFont(SxfReader& r, SxfScan& s);
void ReadSxfSheet(SxfReader& r, SxfScan& s);
void ReadSxfLayer(SxfReader& r, SxfScan& s);
void ReadSxfPoint(SxfReader& r, SxfScan& s);
void ReadSxfLine(SxfReader& r, SxfScan& s);
void ReadSxfPolyline(SxfReader& r, SxfScan& s);
void ReadSxfSpline(SxfReader& r, SxfScan& s);
void ReadSxfCircle(SxfReader& r, SxfScan& s);
void ReadSxfEllipse(SxfReader& r, SxfScan& s);
void ReadSxfEllipseArc(SxfReader& r, SxfScan& s);
void ReadSxfArc(SxfReader& r, SxfScan& s);
void ReadSxfText(SxfReader& r, SxfScan& s);

// A text record placed by its base-point code, shared with the annotations.
void AddSxfAnnotationText(SxfReader& r, const std::string& sjis, double tx, double ty, double height, double width,
                          double angle, int32_t basePoint, int32_t layerCode, int32_t colour);

// Composite curves and the areas they bound.
void ReadSxfCompositeCurve(SxfReader& r, SxfScan& s);
void ReadSxfFillColour(SxfReader& r, SxfScan& s);
void ReadSxfHatching(SxfReader& r, SxfScan& s);
void ReadSxfTiles(SxfReader& r, SxfScan& s);
// The unused edges of a curve become copies numbered -1, -2, .. on from e,
// with the brush and the fill colour (none: each edge's own).
void CopySxfBoundaryEdges(SxfReader& r, int32_t curve, uint16_t brush, std::optional<TColor> fillColour, int32_t& e);
// The copies in progress, appended from record `from` on, become ordinary
// records; edge -e turns +e.
void CloseSxfFigure(SxfReader& r, int32_t e, size_t from);

struct SxfPoint {
    double x = 0, y = 0;
};
struct SxfBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// A hatching beyond these draws no lines rather than run for ever.
inline constexpr double SxfHatchLineLimit = 100000;
inline constexpr double SxfHatchWorkLimit = 5e7;   // hatch lines times edges
// The family of lines at the angle, spacing apart, over the box, each cut
// by the vertex list's edges into pieces from every odd crossing to the
// next: a record of the line's look for each piece.
void AddSxfHatchLines(SxfReader& r, const SxfRecord& line, const std::vector<SxfPoint>& vertices, const SxfBox& box,
                      double spacing, double degrees);

// Symbol definitions and placements.
void ReadSxfSymbolDefinition(SxfReader& r, SxfScan& s);
void ReadSxfSymbolPlacement(SxfReader& r, SxfScan& s);
// Definition n's records appended as drawing content, turned, scaled and moved.
void PlaceSxfSymbol(SxfReader& r, int32_t n, double x, double y, double degrees, double rx, double ry);

// Arrowheads and annotations.
// The side sign and angle of P -> Q: side (cos angle, sin angle) points from
// P to Q. False when P and Q are one point.
bool SxfReferenceDirection(double px, double py, double qx, double qy, int& side, double& angle);
// The cosine and sine of an angle in radians; most angles of a drawing are 0.
inline void SxfCosSin(double a, double& c, double& s) {
    if (a == 0) c = 1, s = a;
    else c = std::cos(a), s = std::sin(a);
}
// Two barbs from the tip, `factor` x size along the angle and 2 x size to
// each side, in the look's layer, colour and line type.
void AddSxfArrow(SxfReader& r, const SxfRecord& look, double tx, double ty, double size, double angle, double factor);
// An annotation's parameters by position (1..n), read by kinds: "i" integer,
// "r" real, "s" string; the last ends the instance unless more follows.
struct SxfParams {
    std::array<double, 48> p{};
    std::string text;
    double operator[](size_t n) const { return p[n]; }
    int32_t code(size_t n) const { return int32_t(p[n]); }
};
SxfParams ReadSxfParams(SxfScan& s, std::string_view kinds, bool more = false);
// The same for a whole annotation: its kinds, then what every annotation
// ends with, from its text flag on.
SxfParams ReadSxfAnnotationParams(SxfScan& s, std::string_view kinds);
// The look of an annotation's lines: layer, colour, the line type code as written.
SxfRecord SxfLook(const SxfReader& r, const SxfParams& p);
void AddSxfLine(SxfReader& r, const SxfRecord& look, double x1, double y1, double x2, double y2);
// The text whose flag stands at `flag`: the string two on, then its numbers.
void AddSxfParamsText(SxfReader& r, const SxfParams& p, size_t flag, int32_t layerCode, int32_t colour);
void ReadSxfLinearDimension(SxfReader& r, SxfScan& s);
void ReadSxfAngularDimension(SxfReader& r, SxfScan& s);
void ReadSxfRadiusDimension(SxfReader& r, SxfScan& s);
void ReadSxfDiameterDimension(SxfReader& r, SxfScan& s);
void ReadSxfLabel(SxfReader& r, SxfScan& s);
void ReadSxfBalloon(SxfReader& r, SxfScan& s);
