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
#include <vector>
#include "exchange/formats.h"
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

// Colour and line-type tables of the entity handlers.
enum class DxfLineTypes : uint8_t { Full, WithoutDotX2, ShortLayer, None };
enum class DxfColours : uint8_t { Decade, BasicOnly };

// How a handler reads the common codes 8, 6 and 62.
struct DxfAttributeRules {
    DxfLineTypes layerLineType = DxfLineTypes::WithoutDotX2;
    DxfLineTypes ownLineType = DxfLineTypes::Full;   // code 6
    DxfColours colours = DxfColours::Decade;
    bool layerColour = true;                          // code 8 also gives the layer's colour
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
    std::vector<DxfPair> pairs;
    size_t at = 0;
    std::string name;
    bool merge = false;
    bool utf8 = false;
    const FileContext* context = nullptr;
    int pass = 1;
    // Header
    double originX = 0, originY = 0, scale = 100, paperWidth = 420, paperHeight = 297;
    int dimLineColour = 0, dimTextColour = 0;
    int unitFactor = 1;
    // Tables
    std::vector<DxfLayer> layers;                          // at most 256
    std::vector<std::string> lineTypeNames, lineTypeKinds; // at most 256
    std::vector<std::pair<std::string, std::string>> textStyles;
    std::set<std::string, std::less<>> verticalStyles;   // names of the styles that write vertically
    std::vector<DxfBlockHeader> blocks;
    // Entities
    TDrawEntity tpl;
    int32_t step = 1;      // the generation of everything read
    bool heights = false;  // a line has a height: the drawing is shown in 3D
    int32_t shapeNo = 0;
    int paperSpace = 0;
    int lines = 0, circles = 0, arcs = 0, texts = 0, points = 0, figures = 0;
    int progress = 0;
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
    // What the read made, in its own list until the read has succeeded.
    TDList* out = TDList::Init();
    std::vector<DxfVertex> vertices;   // reused by every polyline
    // The last layer lookup, which the next entity very often repeats.
    std::string_view lastLayerName;
    int lastLayer = -1;

    DxfReader() = default;
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;
    ~DxfReader() { FreeEntityList(out); }

    // The pair at the cursor; the pairs of the current entity up to its code 0.
    const DxfPair& current() const { return pairs[at]; }
    // The entity's next pair, or nullptr at its code 0 (left current) or at the end.
    const DxfPair* nextPair() {
        if (at + 1 >= pairs.size() || pairs[at + 1].code == 0) {
            ++at;
            return nullptr;
        }
        return &pairs[++at];
    }
    double wx(double x) const { return x - originX; }
    double wy(double y) const { return paperHeight * scale - (y - originY); }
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
// Starts a drawing entity: shape number, caption counter, paper space, progress.
void DxfStartEntity(DxfReader& r, int& counter, const char* status);
// The fields every shape starts with: its kind, pen width 1, no marks, no
// fill, no closed-figure edge.
void DxfStartFields(DxfReader& r, uint8_t kind);
// Codes 8, 6, 62 and 67; false for any other code.
bool DxfCommonCode(DxfReader& r, const DxfPair& p, const DxfAttributeRules& rules);
void DxfLineTypeLookup(DxfReader& r, std::string_view name, DxfLineTypes list);
void DxfWidenBox(DxfReader& r, double x, double y);
// Appends the template with these coordinates; an entity whose coordinates
// are not finite floats is left out.
void DxfEmit(DxfReader& r, double x1, double y1, double x2, double y2, double z1, double z2);
// Skips the entity at the cursor (its type pair and its pairs up to the next code 0).
void DxfSkipEntity(DxfReader& r);
// Colour of a DXF colour number by the basic and decade tables; false leaves it.
bool DxfDecadeColour(int number, TColor& colour);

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

// A segment from a to b with a's bulge: a line, or an arc by the bulge rule.
void DxfEmitSegment(DxfReader& r, const DxfVertex& a, const DxfVertex& b);
struct DxfBulgeArc {
    double cx = 0, cy = 0, radius = 0, start = 0, end = 0, mark = 1;
};
// The arc of a bulged segment; false when the bulge gives a straight segment.
bool DxfBulgeArcOf(double x1, double y1, double x2, double y2, double bulge, DxfBulgeArc& arc);

// The DXF text codes "%%c", "%%d", ... rewritten; style gains underline for "%%u".
std::string DxfRewriteSpecialCodes(std::string_view text, uint16_t& style);
// STYLE flags that stand for vertical writing.
bool DxfVerticalStyle(std::string_view flags);
// The line-type kind ("1" to "5") of an LTYPE description.
std::string DxfLineTypeKind(std::string_view description);
// Scale snapped as the reader does and the paper chosen for an extent.
double DxfSnapScale(double s);
void DxfChoosePaper(double width, double height, double scale, double& paperWidth, double& paperHeight);
