// The DXF writer: one drawing slot as an ASCII DXF file of HEADER, TABLES
// and ENTITIES, CR LF after every line, texts in CP932. Writing never
// changes the drawing: what the file leaves out or renames is decided in
// the output alone.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "exchange/formats.h"
#include "store/drawings.h"
#include "store/entities.h"

// The format table's DXF row: slot written to path through a file beside it
// renamed over it; "保存できません。" and an untouched target on failure.
FileResult SaveDxfFile(uint8_t slot, const std::string& path, const FileContext& context);
// The file's bytes.
std::string WriteDxfDrawing(uint8_t slot, const FileContext& context);

// The number forms. Rounding is decimal, halves away from zero.
// General: at most `digits` significant digits, no trailing zeros, no point
// for whole numbers; "1E13" beyond `digits` integer digits or below 0.0001.
std::string DxfGeneral(long double v, int digits = 15);
// Fixed: three decimals ("0.000", "-12.500"), twelve significant digits for
// values of ten to twelve integer digits, the general form of twelve beyond.
void DxfAppendFixed(std::string& out, double v);
std::string DxfFixed(double v);
// The same into buf, which holds 32 characters; the length written.
size_t DxfFormatFixed(char* buf, double v);

// The writer's working state, shared by the frame, the entities and the polylines.
struct DxfWriter {
    std::string out;
    uint8_t d = 0;
    double scale = 100;     // u
    double top = 0;         // H × u: DXF y of the paper's top edge
    GroupArray groupScale{};
    bool polylines = false;
    std::array<std::string, 257> layerText;   // CP932, by layer number

    // Closed figures and open chains of the polyline option, each from its
    // first to its last written piece.
    struct Figure {
        const TDrawEntity* first = nullptr;
        const TDrawEntity* last = nullptr;
        int pieces = 0;        // written
        bool closed = false;   // a closed figure whose first and closing edges are both written
    };
    std::vector<Figure> figures;
    std::vector<uint32_t> pieceFigure;   // figure of each written piece, in list order
    size_t nextPiece = 0;

    // One append a pair: the file is mostly short lines.
    void pair(std::string_view code, std::string_view value) {
        const size_t at = out.size();
        out.resize(at + code.size() + value.size() + 4);
        char* p = out.data() + at;
        p = std::copy(code.begin(), code.end(), p);
        *p++ = '\r', *p++ = '\n';
        p = std::copy(value.begin(), value.end(), p);
        *p++ = '\r', *p = '\n';
    }
    void fixed(std::string_view code, double v) {
        char number[32];
        pair(code, std::string_view(number, DxfFormatFixed(number, v)));
    }
    double x(float v, uint8_t group) const { return double(v) * groupScale[group & 15]; }
    double y(float v, uint8_t group) const { return top - double(v) * groupScale[group & 15]; }
    // "  0" type, "  8" layer; then "  6" line type and " 62" colour when asked.
    void start(std::string_view type, const TDrawEntity& e, bool lineTypeAndColour = true);
    // " 10", " 20" of a stored point.
    void point(const TDrawEntity& e, float px, float py) {
        fixed(" 10", x(px, e.Group));
        fixed(" 20", y(py, e.Group));
    }
};

// Whether the writer writes the entity at all: live, not an auxiliary line,
// not white, not degenerate.
bool DxfWritten(const DxfWriter& w, const TDrawEntity& e);
// A line or arc that the polyline option writes as a piece of a polyline.
bool DxfPolylinePiece(const DxfWriter& w, const TDrawEntity& e);
// "    7" ... by colour, "CONTINUOUS" ... by line type.
std::string_view DxfColourText(TColor colour);
std::string_view DxfLineTypeName(int32_t lineType);
// CR, LF and the other control characters of a value as blanks, in CP932.
std::string DxfValueText(std::string_view utf8);

// ENTITIES body; the polyline pieces go through the two functions below.
void WriteDxfEntities(DxfWriter& w);
void CountDxfFigures(DxfWriter& w);
void WriteDxfPolylineEdge(DxfWriter& w, const TDrawEntity& e);
