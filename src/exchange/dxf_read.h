// The DXF reader: an ASCII DXF file read as code/value pairs in two passes
// (header, tables and block headers first, then the entities) into a drawing
// slot or, for a merge, into PlaceBuffer. Everything a read collects lives in
// one DxfReader and reaches the store only when the whole file was read.
#pragma once
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "exchange/block_store.h"
#include "exchange/formats.h"
#include "platform/programstate.h"
#include "store/qls_bytes.h"
#include "store/entities.h"

// The format table's DXF row: open into slot, merge into PlaceBuffer.
FileResult ReadDxfFile(const std::string& path, uint8_t slot, const FileContext& context);
FileResult MergeDxfFile(const std::string& path, uint8_t slot, const FileContext& context);
// The same on a file's bytes; name is what messages and the caption call it.
FileResult ReadDxfBytes(std::string_view bytes, const std::string& name, uint8_t slot, bool merge,
                        const FileContext& context);

// The reader's working parts, shared by the entity handlers.

struct DxfPair {
    int code = 0;
    int line = 0;   // line number of the code line, for messages
    std::string_view value;
};

// A read ends with this; line names where.
struct DxfReadError {
    int line = 0;
};

// The file's pairs, one at a time where the cursor stands: held all at once,
// a large file's pairs cost more than the drawing read from them. Open checks
// every pair first, so that a broken pair is found wherever it lies before
// anything is read, as when the whole file was split at once.
class DxfPairCursor {
public:
    // Throws DxfReadError at the first line that is no pair.
    void Open(std::string_view bytes);
    // The cursor on the first pair.
    void Rewind();
    bool AtEnd() const { return at_ >= count_; }
    const DxfPair& Current() const { return current_; }
    void Advance() {
        if (++at_ < count_) parse();
    }
    // Past the next pair (0, ENDSEC) from the cursor on; a file that ends
    // before one is cut off.
    void PassSectionEnd();
    // The line after the last pair (1 for none), where a cut-off file ends.
    int LastLine() const { return lastLine_; }
    bool AnySection() const { return anySection_; }

private:
    void parse();
    struct Mark {
        size_t at, pos;
        int line;
    };
    std::string_view bytes_;
    size_t count_ = 0, at_ = 0, pos_ = 0;
    int line_ = 0, lastLine_ = 1;
    bool anySection_ = false;
    DxfPair current_;
    // Where the cursor stands after each (0, ENDSEC): other sections are passed at once.
    std::vector<Mark> sectionEnds_;
};

// Colour and line-type tables of the entity handlers.
enum class DxfLineTypes : uint8_t { Full, WithoutDotX2, ShortLayer, None };
enum class DxfColours : uint8_t { Decade, BasicOnly, BlockDecade };

// How a handler reads the common codes 8, 6 and 62.
struct DxfAttributeRules {
    DxfLineTypes layerLineType = DxfLineTypes::WithoutDotX2;
    DxfLineTypes ownLineType = DxfLineTypes::Full;   // code 6
    DxfColours colours = DxfColours::Decade;
    bool layerColour = true;                          // code 8 also gives the layer's colour
    DxfColours layerColours = DxfColours::Decade;     // the table of the layer's colour
};

struct DxfLayer {
    std::string name;        // as in the file
    std::string colour;      // colour number as read, without its sign
    std::string lineType;    // line-type name
};

struct DxfBlockHeader {
    std::string name;
    double baseX = 0, baseY = 0;
};

// One vertex of a polyline in drawing coordinates.
struct DxfVertex {
    double x = 0, y = 0, z = 0, bulge = 0, startWidth = 0, endWidth = 0;
};

struct DxfReader {
    // Input
    DxfPairCursor pairs;
    std::string name;
    bool merge = false;
    bool utf8 = false;
    const FileContext* context = nullptr;
    uint8_t slot = 0;
    int pass = 1;
    // Header
    double originX = 0, originY = 0, scale = 100, paperWidth = 420, paperHeight = 297;
    // The box the frame was chosen from, when the header gave one.
    bool headerBox = false;
    double boxMinX = 0, boxMinY = 0, boxMaxX = 0, boxMaxY = 0;
    int dimLineColour = 0, dimTextColour = 0;
    int unitFactor = 1;
    // Tables
    std::vector<DxfLayer> layers;                          // at most 256
    std::vector<std::string> lineTypeNames, lineTypeKinds; // at most 256
    std::vector<std::pair<std::string, std::string>> textStyles;
    std::set<std::string, std::less<>> verticalStyles;   // names of the styles that write vertically
    // Blocks: while a block is read its members go to the store, through
    // the member template, with coordinates relative to its base point.
    bool inBlock = false;
    DxfBlockHeader block;
    TDrawEntity memberTpl;       // the entity template's twin for block members
    TDrawEntity scratch;         // a member on its way into the store
    int32_t blockSerial = 0;     // the last member serial given
    int32_t memberSerial = 0;    // the serial of the member being read
    int32_t layerZero = -1;      // the member being read lies on layer "0"
    DxfBlockStore store;
    int64_t records = 0;         // drawing entities and members made
    // Entities
    TDrawEntity tpl;
    int32_t step = 1;      // the generation of everything read
    bool heights = false;  // a line has a height: the drawing is shown in 3D
    int32_t shapeNo = 0;
    int paperSpace = 0;
    int lines = 0, circles = 0, arcs = 0, texts = 0, points = 0, figures = 0;
    bool textsCut = false;   // a text was longer than the drawing file keeps
    int progress = 0;
    // The drawing's box: every record made, a text by its corner and by the
    // point the file gives it; and the box of what the file places, a text
    // by that point alone, which a header's box must hold to frame it.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    double placedMinX = minX, placedMinY = minX, placedMaxX = maxX, placedMaxY = maxX;
    // What the read made, in its own list until the read has succeeded.
    TDList* out = TDList::Init();
    std::vector<DxfVertex> vertices;   // reused by every polyline
    double faceCorners[4][3] = {};      // a 3D face keeps the corners it does not give
    double mtextDx = 1;                 // an MTEXT's direction x carries over
    // The last layer lookup, which the next entity very often repeats.
    std::string_view lastLayerName;
    int lastLayer = -1;

    DxfReader() = default;
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;
    ~DxfReader() { FreeEntityList(out); }

    // The pair at the cursor; the pairs of the current entity up to its code 0.
    const DxfPair& current() const { return pairs.Current(); }
    bool atEnd() const { return pairs.AtEnd(); }
    void advance() { pairs.Advance(); }
    // The entity's next pair, or nullptr at its code 0 (left current) or at the end.
    const DxfPair* nextPair() {
        pairs.Advance();
        return pairs.AtEnd() || pairs.Current().code == 0 ? nullptr : &pairs.Current();
    }
    // The drawing transform, or inside a block the block transform.
    double wx(double x) const { return inBlock ? x - block.baseX : x - originX; }
    double wy(double y) const { return inBlock ? -(y - block.baseY) : paperHeight * scale - (y - originY); }
    // Counts a record about to be made; a read beyond the limit fails.
    void count(int64_t n, int line);
};

// Values. A value that is no number ends the read at its line; "nan", "inf"
// and values beyond the float range are no numbers.
double DxfNumber(const DxfPair& p);
int DxfInteger(const DxfPair& p);
bool DxfTryInteger(std::string_view s, int& value);
std::string_view DxfTrim(std::string_view s);
// A string of the file in UTF-8, "\U+XXXX" as its character.
std::string DxfDecode(const DxfReader& r, std::string_view s);
// Whole number nearest to v, halves to even, kept inside int32.
int32_t DxfRound(double v);

// The common steps of every handler.
// Starts a drawing entity: shape number, caption counter, paper space,
// progress; inside a block a member: its serial and the layer-zero mark.
void DxfStartEntity(DxfReader& r, int& counter, const char* status);
// The fields every shape starts with: its kind, pen width 1, no marks, no
// fill, no closed-figure edge.
void DxfStartFields(DxfReader& r, uint8_t kind);
// Codes 8, 6, 62 and 67; false for any other code.
bool DxfCommonCode(DxfReader& r, const DxfPair& p, const DxfAttributeRules& rules);
void DxfLineTypeLookup(DxfReader& r, std::string_view name, DxfLineTypes list);
// The table position of a layer name, -1 for none; the last entry of the name wins.
int DxfLayerIndex(DxfReader& r, std::string_view name);
void DxfWidenBox(DxfReader& r, double x, double y);
// The drawing's box alone: a text's corner, moved from the file's point.
void DxfWidenByCorner(DxfReader& r, double x, double y);
// The same by the points of an elliptical arc in drawing coordinates: centre,
// first radius, ratio of the second, turn and parameter angles in degrees
// counter-clockwise (to below from runs on past 360).
void DxfWidenByCurve(DxfReader& r, double cx, double cy, double a, double ratio, double turn, double from, double to);
// Appends the template with these coordinates to the drawing or, inside a
// block, to the block store; an entity whose coordinates are not finite
// floats is left out.
void DxfEmit(DxfReader& r, double x1, double y1, double x2, double y2, double z1, double z2);
// The same with the fields of e; false when it was left out.
bool DxfEmitAt(DxfReader& r, const TDrawEntity& e, double x1, double y1, double x2, double y2, double z1,
               double z2);
// Skips the entity at the cursor (its type pair and its pairs up to the next code 0).
void DxfSkipEntity(DxfReader& r);
// Colour of a DXF colour number by the basic and decade tables; false leaves it.
bool DxfDecadeColour(int number, TColor& colour, DxfColours table = DxfColours::Decade);
// The same into a record's colour.
template <class Tag>
bool DxfDecadeColour(int number, MarkField<TColor, Tag>& colour, DxfColours table = DxfColours::Decade) {
    TColor c = colour;
    const bool given = DxfDecadeColour(number, c, table);
    colour = c;
    return given;
}
// Colour of a DXF colour number by the 256-entry table (1 to 255); false leaves it.
bool DxfColour256(int number, TColor& colour);
// Appends a block member made from e, with the serial, layer-zero mark, name
// and base point of the member being read.
void DxfEmitMember(DxfReader& r, const TDrawEntity& e);

// The handlers, entered with the cursor on the entity's type pair and left on
// the code 0 that ends it.
void ReadDxfLine(DxfReader& r);
void ReadDxfPoint(DxfReader& r);
void ReadDxfCircle(DxfReader& r);
void ReadDxfArc(DxfReader& r);
void ReadDxfEllipse(DxfReader& r);
void ReadDxfText(DxfReader& r);
void ReadDxfPolyline(DxfReader& r);
void ReadDxfLwPolyline(DxfReader& r);
void ReadDxfLeader(DxfReader& r);
void ReadDxfSolid(DxfReader& r);
void ReadDxf3dFace(DxfReader& r);
void ReadDxfSpline(DxfReader& r);
void ReadDxfMText(DxfReader& r);
void ExpandInsertIntoBlock(DxfReader& r);
void ExpandInsertIntoDrawing(DxfReader& r);
void ExpandDimension(DxfReader& r);

// A segment from a to b with a's bulge: a line, or an arc by the bulge rule.
void DxfEmitSegment(DxfReader& r, const DxfVertex& a, const DxfVertex& b);
struct DxfBulgeArc {
    double cx = 0, cy = 0, radius = 0, start = 0, end = 0, mark = 1;
};
// The arc of a bulged segment; false when the bulge gives a straight segment.
bool DxfBulgeArcOf(double x1, double y1, double x2, double y2, double bulge, DxfBulgeArc& arc);

// The DXF text codes "%%c", "%%d", ... rewritten; style gains underline for "%%u".
std::string DxfRewriteSpecialCodes(std::string_view text, uint16_t& style);
// The font number of read texts: the selected screen font, 255 for none.
uint8_t DxfFontNumber(const DxfReader& r);
// One code-1 or code-3 value of an MTEXT added to its lines: it starts a
// line, "\P" starts more, the formatting codes are left out.
void DxfSplitMText(std::string_view value, std::vector<std::string>& lines);
// STYLE flags that stand for vertical writing.
bool DxfVerticalStyle(std::string_view flags);
// The line-type kind ("1" to "5") of an LTYPE description.
std::string DxfLineTypeKind(std::string_view description);
// Scale snapped as the reader does and the paper chosen for an extent.
double DxfSnapScale(double s);
void DxfChoosePaper(double width, double height, double scale, double& paperWidth, double& paperHeight);
