// Every kind the tools make, written by every writer and read back by the
// program's own reader where the format has one and by an independent
// reader (python3-ezdxf; poppler; xmllint and librsvg; printemf,
// emf2svg-conv and libwmf, through every_kind_readers.py), compared field by
// field with what the drawing holds. What a format leaves out or changes is
// a row of the table `Keeps` with its reason; everything else must come back.
//
// Each case sits in a cell of its own on an A3 sheet at 1/100, so that what
// a reader found is told apart by where it lies; texts also by their words.
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include "app/filemenu.h"
#include "exchange/formats.h"
#include "store/drawings.h"
#include "support/play_fixture.h"

namespace {

constexpr float Cell = 4200;   // stored units: 42 mm on paper at 1/100
// Ten cells of 4200 fill the sheet's width of 420 x 100 = 42000 exactly, and the 32 cases take
// four rows, 16800 of its 29700 units of height.
constexpr float Scale = 100, PaperW = 420, PaperH = 297;
constexpr double Pi = 3.14159265358979323846;

// What a reader can tell a figure by.
enum class Kind { Line, Figure, Circle, Ellipse, Arc, EllipticalArc, Sector, Point, Text, Dimension, Picture };

// The value of the enum is the index, so the names must stay in the order of Kind. They are also
// the words of the patterns in the table of kept fields, where "line*3" is matched against them.
const char* nameOf(Kind k) {
    static const char* names[] = {"line", "figure", "circle", "ellipse", "arc", "elliptical arc", "sector",
                                  "point", "text", "dimension", "picture"};
    return names[int(k)];
}

// One thing a reader found, on paper: millimetres from the sheet's lower left.
struct Found {
    Kind kind = Kind::Line;
    // While ownFound runs, a negative number marks a figure that is already closed; it is made
    // positive before the list is returned.
    int edges = 0;   // a figure's
    // The box starts turned inside out, so the first point taken sets all four sides. A box still
    // in this state, with x0 above x1, is how boxOf knows a find without points.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    std::string layer;
    long colour = -1;   // the program's colour, or a DXF colour number
    long fill = -1;     // -1: not filled
    std::string text;
    double height = 0;  // a text's size as stored
    void take(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // The centre decides the cell a find belongs to, so parts that stay near the middle of their
    // cell are told apart even when they reach towards its edge.
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

// The order is shared with the names and with formatOf, and the number goes into the names of the
// files written. Dxf and DxfPoly are one format, written without and with polylines, and need
// separate files for that reason.
enum class Writer { Qls, Dxf, DxfPoly, Jww, Jwc, Sfc, Pdf, Svg, Emf, Wmf };
const char* nameOf(Writer w) {
    static const char* names[] = {"QLS", "DXF", "DXF with DXFpoly", "JWW", "JWC", "SFC", "PDF", "SVG", "EMF", "WMF"};
    return names[int(w)];
}
// Both DXF writers give the same format row. What parts them is DxfPolyline in the context, which
// the test sets for DxfPoly.
FileFormat formatOf(Writer w) {
    static const FileFormat f[] = {FileFormat::Qls, FileFormat::Dxf, FileFormat::Dxf, FileFormat::Jww, FileFormat::Jwc,
                                   FileFormat::Sfc, FileFormat::Pdf, FileFormat::Svgz, FileFormat::Emf, FileFormat::Wmf};
    return f[int(w)];
}
// For these the independent reader's picture is looked at for ink, fill and words. The remaining
// writers are compared field by field.
bool pictured(Writer w) { return w == Writer::Pdf || w == Writer::Svg || w == Writer::Emf || w == Writer::Wmf; }

// ---------------------------------------------------------------------------
// The cases: what the drawing holds, one cell each.

enum CaseId {
    // The position is also the cell: cArc is 12 and lies in column 2 of row 1. A new case goes
    // before CaseCount and needs its row at the same place in the table below, since cases[c] is
    // looked up by this number.
    cLine, cChain, cTriangle, cTriangleFilled, cSquare, cSquareFilled, cHexagon, cHexagonFilled, cCircle,
    cCircleFilled, cEllipse, cEllipseFilled, cArc, cSector, cEllipticalArc, cPoint, cText12, cText13, cText14,
    cText120, cText130, cText140, cJapanese, cVertical, cHorizontalDim, cVerticalDim, cAlignedDim, cDiameterDim,
    cRadiusDim, cPicture, cAuxiliary, cDotted, CaseCount
};

struct Case {
    // Must equal the index of its row, because the table is read both as cases[c] and by going
    // through the rows and taking their id.
    CaseId id;
    const char* name;
    std::string text;       // a text's words, a dimension's value as the screen shows it
    bool inside = false;    // the cell's centre lies inside a fill (or is left white when unfilled)
    long fill = -1;         // the fill colour, -1: none
};

// A dimension's text is its value as the screen shows it: the measured
// length in stored units, with a comma before the thousands.
const Case cases[CaseCount] = {
    {cLine, "a line on a named layer", ""},
    {cChain, "a dashed red chain of three pieces on an unnamed layer", ""},
    {cTriangle, "a closed figure of three lines", "", true},
    {cTriangleFilled, "a closed figure of three lines filled red", "", true, 0x0000FF},
    {cSquare, "a closed figure of four lines", "", true},
    {cSquareFilled, "a closed figure of four lines filled green", "", true, 0x008000},
    {cHexagon, "a closed figure of six lines", "", true},
    {cHexagonFilled, "a closed figure of six lines filled blue", "", true, 0xFF0000},
    {cCircle, "a circle", "", true},
    {cCircleFilled, "a circle filled red", "", true, 0x0000FF},
    {cEllipse, "an ellipse turned 30 degrees", "", true},
    {cEllipseFilled, "an ellipse filled red", "", true, 0x0000FF},
    {cArc, "an arc of 30 to 210 degrees", ""},
    {cSector, "a sector filled green", "", true, 0x008000},
    {cEllipticalArc, "an elliptical arc of 0 to 270 degrees", ""},
    {cPoint, "a point", ""},
    {cText12, "a text 1.2 high", "T12"},
    {cText13, "a text 1.3 high", "T13"},
    {cText14, "a text 1.4 high", "T14"},
    {cText120, "a text 12 high", "A"},
    {cText130, "a text 13 high", "B"},
    {cText140, "a text 14 high", "C"},
    {cJapanese, "a Japanese text", "寝室"},
    {cVertical, "a vertical text", "縦書"},
    {cHorizontalDim, "the horizontal dimension tool's dimension", "2,000"},
    {cVerticalDim, "the vertical dimension tool's dimension", "1,400"},
    {cAlignedDim, "the aligned dimension tool's dimension", "1,500"},
    {cDiameterDim, "the diameter dimension tool's dimension of a circle", "1,600"},
    {cRadiusDim, "the radius dimension tool's dimension of a circle", "1,000"},
    {cPicture, "a pasted picture", ""},
    {cAuxiliary, "an auxiliary line", ""},
    {cDotted, "a dotted green line", ""},
};

// A cell's centre in stored units (y down the sheet).
float cellX(int id) { return float(id % 10) * Cell + Cell / 2; }
// For cArc, number 12, this gives 1 x 4200 + 2100 = 6300 down the sheet, and cellX gives 2 x 4200
// + 2100 = 10500 across.
float cellY(int id) { return float(id / 10) * Cell + Cell / 2; }
// Stored units to paper millimetres from the lower left, at 1/100 on A3.
double paperX(double x) { return x / Scale; }
// Turns y over, since a reader's finds are measured up from the lower edge: a stored 6300 is 297 -
// 63 = 234 mm.
double paperY(double y) { return PaperH - y / Scale; }

// The value of a dimension as the screen writes it: comma before the thousands.
std::string valueText(double v) {
    // Rounding comes before the choice of form, so 999.6 is already 1000 and gets its comma. The
    // three padded digits keep the zeros, as in 2000 shown as 2,000.
    const long n = std::lround(v);
    if (n < 1000) return std::to_string(n);
    char s[32];
    std::snprintf(s, sizeof s, "%ld,%03ld", n / 1000, n % 1000);
    return s;
}

// ---------------------------------------------------------------------------
// What each format keeps: a row for every case a format does not bring back
// as drawn, with its reason. A field a row names is compared with the row's
// value instead of the drawing's; a case no row names must come back whole.

enum Field { fPresent = 1, fKinds = 2, fPlace = 4, fLayer = 8, fColour = 16, fText = 32, fFill = 64 };

// A row is an exception to "comes back as drawn". rowFor looks it up by writer, case, field and
// reader, and what kinds and colour mean depends on the field asked for.
struct Keep {
    std::set<Writer> writers;
    std::set<CaseId> of;   // empty: every case
    // Bits of Field joined by or, so one row can settle the kinds, the place and the colour of a
    // case together. Each of them is looked up on its own.
    int fields;            // what this row settles
    // fKinds: what is found, "line*3 point*2", "line*+" any number of lines,
    // "-" nothing; fText: "digits", the value without its comma, else not
    // compared; fLayer: "trimmed", the name without the blanks after it.
    std::string kinds;
    // Printed at the end of the test when the row has settled nothing, so it should tell this row
    // from its neighbours.
    std::string reason;
    long colour = -2;      // fColour: the colour found; -2: not compared. fFill: none found.
    // Has to be spelled as compareFound is called: "the program" for the own reader, or the word
    // readerForm gives, such as "dxf".
    std::string reader;    // empty: every reader of the file
    // Lets a row stop after its reason. Such a row has colour -2, which leaves a named colour
    // field uncompared, and applies to every reader.
    Keep(std::set<Writer> w, std::set<CaseId> c, int f, std::string k, std::string why, long kept = -2,
         std::string by = {})
        : writers(std::move(w)), of(std::move(c)), fields(f), kinds(std::move(k)), reason(std::move(why)), colour(kept),
          reader(std::move(by)) {}
};

const std::set<Writer> ownFormats = {Writer::Qls, Writer::Dxf, Writer::DxfPoly, Writer::Jww, Writer::Jwc, Writer::Sfc};
const std::set<Writer> dxfs = {Writer::Dxf, Writer::DxfPoly};
const std::set<Writer> metafiles = {Writer::Emf, Writer::Wmf};
const std::set<Writer> pictures = {Writer::Pdf, Writer::Svg, Writer::Emf, Writer::Wmf};
// In pictures these are told by their words alone, and in a PDF most of them by their place too.
const std::set<CaseId> texts = {cText12, cText13, cText14, cText120, cText130, cText140, cJapanese, cVertical};
const std::set<CaseId> dimensions = {cHorizontalDim, cVerticalDim, cAlignedDim, cDiameterDim, cRadiusDim};

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The drawing.

class EveryKind : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The drawing's stored values and the working ones are set to the same numbers, here and
        // for the paper and the groups, so that the tools played later and the writers see one
        // scale and one sheet.
        DrawingScale[d] = ScaleDenominator = Scale;
        DrawingPaperWidth[d] = PaperWidth = PaperW;
        DrawingPaperHeight[d] = PaperHeight = PaperH;
        for (int g = 0; g < 16; ++g) {
            DrawingGroupScales[d][size_t(g)] = GroupScale[size_t(g)] = 1;
            for (int l = 0; l < 16; ++l) DrawingLayerNames[d][size_t(g)][size_t(l)].clear();
        }
        // Just layers 0 and 2 get names. The chain is drawn on layer 5, which stays unnamed, and a
        // DXF reader is expected to find it as "6", 0 x 16 + 5 + 1.
        DrawingLayerNames[d][0][0] = "一般";
        DrawingLayerNames[d][0][2] = "壁";
    }

    // Builds a record with plain values and returns the one in the drawing's list, so what the
    // caller sets afterwards changes the drawing itself. BrushStyle 2 leaves it unfilled: ownFound
    // takes 1 alone for a fill.
    TDrawEntity& put(uint8_t kind, TColor colour = 0, uint8_t layer = 0) {
        TDrawEntity e;
        e.Kind = kind;
        e.Step = 1;
        e.LineType = 1;
        e.Width = 1;
        e.Colour = colour;
        e.Layer = layer;
        e.BrushStyle = 2;
        e.DrawMode = 1;
        e.Text = " ";
        // Counted up before use, so shape_ + 1 is the number the next call will give. figure() and
        // the chain rely on this.
        e.ShapeNo = ++shape_;
        TDrawEntity* p = TDrawEntity::Init(nullptr, e);
        DrawingEntities[d]->Add(p);
        return *p;
    }
    // A closed figure through the corners, filled with fill when it is not -1.
    void figure(const std::vector<std::pair<float, float>>& corners, TColor colour, long fill) {
        const int n = int(corners.size());
        // Taken before the first put(), so it equals the number that call hands out. The edges
        // then all get it, in place of the separate numbers put() gave them.
        const int32_t shape = shape_ + 1;
        for (int i = 0; i < n; ++i) {
            TDrawEntity& e = put(ekLine, colour);
            e.ShapeNo = shape;
            // Edges count down from -1, and the last one holds the number of edges as a positive
            // value: a triangle has -1, -2, 3. ownFound starts a figure at -1 and closes it at the
            // positive number.
            e.PolyIndex = i + 1 < n ? -(i + 1) : n;
            e.X1 = corners[size_t(i)].first, e.Y1 = corners[size_t(i)].second;
            // The remainder leads the last edge back to the first corner. For a triangle, edge 2
            // ends at corner (2 + 1) % 3 = 0.
            e.X2 = corners[size_t((i + 1) % n)].first, e.Y2 = corners[size_t((i + 1) % n)].second;
            if (fill >= 0) e.FillColour = int32_t(fill), e.BrushStyle = 1;
            else e.FillColour = 0xFFFFFF;
        }
    }
    std::vector<std::pair<float, float>> polygon(CaseId c, int n, float r) {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < n; ++i) {
            // The first corner is at the top and the others follow counterclockwise on paper.
            // Because the stored y runs down, the sine is subtracted: with r 1200 the top corner
            // lies at cellY - 1200.
            const double a = Pi / 2 + 2 * Pi * i / n;
            out.emplace_back(float(cellX(c) + r * std::cos(a)), float(cellY(c) - r * std::sin(a)));
        }
        return out;
    }
    void text(CaseId c, int32_t heightTimesTen, bool vertical = false) {
        TDrawEntity& e = put(ekText);
        e.Text = cases[c].text;
        // A text has its size in tenths in the line-type field, so 12 stands for 1.2 and 120 for
        // 12.
        e.LineType = heightTimesTen;
        e.Width = 0;
        e.FillColour = 0;
        // Starts 1000 left of the centre, so a text's corner stays inside its own cell. A vertical
        // one also starts 1000 lower.
        e.X1 = cellX(c) - 1000, e.Y1 = cellY(c) + (vertical ? 1000 : 0);
        if (vertical) e.PolyIndex = -1;
    }

    // Everything but the dimensions, as the tools store it.
    void drawFigures() {
        // Lines along the sheet's right and lower edges, in no case's cell:
        // libwmf frames what a metafile draws, and so it frames the sheet.
        TDrawEntity& right = put(ekLine);
        // The line's middle is at 419.5 and 148.5 mm, which is column 9 of row 3 and so number 39,
        // past the last case. The lower line falls in row 7. cellOf gives -1 for both, and they
        // enter no comparison.
        right.X1 = right.X2 = PaperW * Scale - 50, right.Y1 = 0, right.Y2 = PaperH * Scale;
        TDrawEntity& bottom = put(ekLine);
        bottom.X1 = 0, bottom.X2 = PaperW * Scale, bottom.Y1 = bottom.Y2 = PaperH * Scale - 50;

        float x = cellX(cLine), y = cellY(cLine);
        TDrawEntity& line = put(ekLine, 0, 2);
        line.X1 = x - 1200, line.Y1 = y, line.X2 = x + 1200, line.Y2 = y + 600;

        x = cellX(cChain), y = cellY(cChain);
        // Four points as pairs of x and y. Piece i takes the numbers from 2i to 2i + 3, so the end
        // of a piece is the start of the next.
        const float chain[] = {x - 1200, y + 800, x - 400, y - 800, x + 400, y + 800, x + 1200, y - 800};
        const int32_t shape = shape_ + 1;
        for (int i = 0; i < 3; ++i) {
            TDrawEntity& e = put(ekLine, 0x0000FF, 5);
            e.LineType = 2;
            e.ShapeNo = shape;
            // An open chain keeps its numbers in FillColour and leaves PolyIndex at 0. ownFound
            // therefore reports three lines for it and not a figure.
            e.FillColour = i < 2 ? -(i + 1) : 3;   // the chain's piece numbers
            e.X1 = chain[2 * i], e.Y1 = chain[2 * i + 1], e.X2 = chain[2 * i + 2], e.Y2 = chain[2 * i + 3];
        }
        // Colours are 0x00BBGGRR, so this outline is blue and the fill 0x0000FF of the next one is
        // red. A fill of -1 means none.
        figure(polygon(cTriangle, 3, 1200), 0xFF0000, -1);
        figure(polygon(cTriangleFilled, 3, 1200), 0x0000FF, 0x0000FF);
        x = cellX(cSquare), y = cellY(cSquare);
        figure({{x - 1000, y - 1000}, {x + 1000, y - 1000}, {x + 1000, y + 1000}, {x - 1000, y + 1000}}, 0, -1);
        x = cellX(cSquareFilled), y = cellY(cSquareFilled);
        figure({{x - 1000, y - 1000}, {x + 1000, y - 1000}, {x + 1000, y + 1000}, {x - 1000, y + 1000}},
               0x008000, 0x008000);
        figure(polygon(cHexagon, 6, 1200), 0, -1);
        figure(polygon(cHexagonFilled, 6, 1200), 0xFF0000, 0xFF0000);

        for (CaseId c : {cCircle, cCircleFilled}) {
            TDrawEntity& e = put(ekCircle, c == cCircle ? 0 : 0x0000FF);
            // A circle is stored by the corners of the square round it, not by centre and radius.
            e.X1 = cellX(c) - 1100, e.Y1 = cellY(c) - 1100, e.X2 = cellX(c) + 1100, e.Y2 = cellY(c) + 1100;
            e.FillColour = 0xFFFFFF;
            // The colour by itself does not fill: BrushStyle 1 is what makes ownFound, and so the
            // expected values, count the fill.
            if (c == cCircleFilled) e.FillColour = 0x0000FF, e.BrushStyle = 1;
        }
        for (CaseId c : {cEllipse, cEllipseFilled}) {
            TDrawEntity& e = put(ekEllipse, c == cEllipse ? 0 : 0x0000FF);
            // Centre, half axis, ratio and turn: half axes of 1200 and 600, turned by 30 degrees.
            e.X1 = cellX(c), e.Y1 = cellY(c), e.X2 = 1200, e.Y2 = 0.5f, e.Z1 = 30;
            e.FillColour = 0xFFFFFF;
            if (c == cEllipseFilled) e.FillColour = 0x0000FF, e.BrushStyle = 1;
        }
        TDrawEntity& arc = put(ekArc, 0xFF0000);
        arc.X1 = cellX(cArc), arc.Y1 = cellY(cArc), arc.X2 = 1100, arc.Y2 = 1, arc.Z1 = 30, arc.Z2 = 210;
        TDrawEntity& sector = put(ekSector, 0x008000);
        // The tip is moved 500 left and 500 down so that the quarter from 0 to 90 degrees covers
        // the cell's centre. That centre is about 707 from the tip, well within the radius of
        // 1400.
        sector.X1 = cellX(cSector) - 500, sector.Y1 = cellY(cSector) + 500, sector.X2 = 1400, sector.Y2 = 1;
        sector.Z1 = 0, sector.Z2 = 90;
        sector.FillColour = 0x008000, sector.BrushStyle = 1;
        TDrawEntity& earc = put(ekEllipticalArc, 0);
        earc.X1 = cellX(cEllipticalArc), earc.Y1 = cellY(cEllipticalArc), earc.X2 = 1200, earc.Y2 = 0.5f;
        earc.Z1 = 0, earc.Z2 = 270;
        TDrawEntity& point = put(ekPoint, 0);
        point.X1 = cellX(cPoint), point.Y1 = cellY(cPoint);
        point.LineType = 3;

        // The sizes lie round 13 and 130. 13 is also the line type of an auxiliary line, which
        // several writers leave out, and a text of that size must still be written.
        text(cText12, 12);
        text(cText13, 13);
        text(cText14, 14);
        text(cText120, 120);
        text(cText130, 130);
        text(cText140, 140);
        text(cJapanese, 35);
        text(cVertical, 35, true);

        // With LineType 13 this is the auxiliary line the table expects to be missing from the
        // DXF, SFC and picture exports.
        TDrawEntity& aux = put(ekLine, 0x808080);
        aux.LineType = 13;
        aux.X1 = cellX(cAuxiliary) - 1200, aux.Y1 = cellY(cAuxiliary), aux.X2 = cellX(cAuxiliary) + 1200;
        aux.Y2 = cellY(cAuxiliary);
        TDrawEntity& dotted = put(ekLine, 0x008000);
        dotted.LineType = 3;
        dotted.X1 = cellX(cDotted) - 1200, dotted.Y1 = cellY(cDotted) - 800, dotted.X2 = cellX(cDotted) + 1200;
        dotted.Y2 = cellY(cDotted) + 800;

        // The circles the two tools are clicked on, so they have to exist before drawDimensions.
        // They stay in the cells of their dimensions, and the rows for these cases count a circle
        // besides the parts of the dimension.
        for (CaseId c : {cDiameterDim, cRadiusDim}) {
            TDrawEntity& e = put(ekCircle);
            const float r = c == cDiameterDim ? 800 : 1000;
            e.X1 = cellX(c) - r, e.Y1 = cellY(c) - r, e.X2 = cellX(c) + r, e.Y2 = cellY(c) + r;
            e.FillColour = 0xFFFFFF;
        }

        // The place is 2000 by 1600 stored units and the image 20 by 16 pixels, so the picture is
        // not stretched. It goes to a list of its own, which ownFound reads apart from the
        // entities.
        TBitmapItem picture;
        picture.Step = 1;
        picture.X1 = cellX(cPicture) - 1000, picture.Y1 = cellY(cPicture) - 800;
        picture.X2 = cellX(cPicture) + 1000, picture.Y2 = cellY(cPicture) + 800;
        QImage image(20, 16, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        picture.Bitmap = TBitmap(image);
        DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, picture));
    }

    // The dimension tools, played as the user gives them.
    void drawDimensions() {
        auto at = [](CaseId c, float dx, float dy) {
            return std::to_string(int(cellX(c) + dx)) + " " + std::to_string(int(cellY(c) + dy));
        };
        auto clicks = [&](CaseId c, std::initializer_list<std::pair<float, float>> points) {
            std::string s;
            // The pointer is first moved to one unit beside the point and then clicked on it, so
            // that a move comes before each click.
            for (const auto& [dx, dy] : points) s += "move " + at(c, dx, dy + 1) + "\nclick L " + at(c, dx, dy) + "\n";
            // The right click at the cell's centre comes after the points of the dimension, before
            // the next tool is chosen.
            return s + "click R " + at(c, 0, 0) + "\ncheck screen\n";
        };
        // A tool is chosen before its clicks. The points give the values in the table of cases:
        // 1000 + 1000 across is 2,000 and 700 + 700 down is 1,400. On the circles one click on the
        // rim is enough: a radius of 800 gives the diameter 1,600, and the other circle its radius
        // of 1,000.
        play("set SunpoOff 1\nset SunpoKankaku 5\nview 1 0 0\nrepaint\n"
             "call ToolDlg2.SelectDimensionTool\n" +
             clicks(cHorizontalDim, {{-1000, 500}, {1000, 500}, {0, -500}}) +
             "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn2MouseDown.L\n" +
             clicks(cVerticalDim, {{0, -700}, {0, 700}, {600, 0}}) +
             "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn3MouseDown.L\n" +
             clicks(cAlignedDim, {{-400, 600}, {500, -600}, {-300, -300}}) +
             "call TMDIChild.K145Click\n" + clicks(cDiameterDim, {{800, 0}}) +
             "call TMDIChild.K146Click\n" + clicks(cRadiusDim, {{0, -1000}}));
    }

    // The last shape number given out.
    int32_t shape_ = 0;
};

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// What the program's own reader brought back into a slot, on paper.

struct Sheet {
    double scale = Scale, height = PaperH;
    // Zero until ownFound fills them from the slot. Without that step all points would fall on x =
    // 0.
    std::array<float, 16> groupScales{};
    // The group's scale enlarges the stored value before the sheet's scale brings it to paper. The
    // mask keeps the index within the sixteen groups.
    double x(const TDrawEntity& e, double v) const { return v * groupScales[size_t(e.Group & 15)] / scale; }
    double y(const TDrawEntity& e, double v) const { return height - v * groupScales[size_t(e.Group & 15)] / scale; }
};

// The length a dimension measures, as its tool shows it: across for an
// angle of 0, up for 90 and -90, along the line otherwise.
double measured(const TDrawEntity& e) {
    if (e.Pattern == 0) return std::fabs(double(e.X2) - e.X1);
    if (e.Pattern == 90 || e.Pattern == -90) return std::fabs(double(e.Y2) - e.Y1);
    // The aligned dimension runs 900 across and 1200 up, so it measures 1500, which the table of
    // cases expects as 1,500.
    return std::hypot(double(e.X2) - e.X1, double(e.Y2) - e.Y1);
}

void takeCurve(Found& f, const Sheet& s, const TDrawEntity& e, double a, double b, double from, double to,
               double turn) {
    // An arc through 0 degrees has its end below its start: 350 to 10 is walked as 350 to 370.
    if (to < from) to += 360;
    // For spans up to a full turn the step is half a degree, so the outermost point is missed by a
    // quarter of a degree at most. At a radius of 1100 that is about 0.01 stored units, 0.0001 mm
    // on paper. The small addition keeps an end that falls on a step from being lost to rounding.
    for (double t = from; t <= to + 1e-9; t += std::max(0.5, (to - from) / 720)) {
        // The point is found on the upright ellipse, turned, and then set from the centre with y
        // subtracted, as stored angles run counterclockwise on paper.
        const double u = a * std::cos(t * Pi / 180), v = b * std::sin(t * Pi / 180);
        const double c = std::cos(turn * Pi / 180), sn = std::sin(turn * Pi / 180);
        f.take(s.x(e, e.X1 + u * c - v * sn), s.y(e, e.Y1 - (u * sn + v * c)));
    }
}

std::vector<Found> ownFound(uint8_t slot) {
    Sheet s;
    // The scale, height and group scales come from the slot itself, because a reader may have set
    // them from its file. Places on paper can then be compared between slots.
    s.scale = DrawingScale[slot];
    s.height = DrawingPaperHeight[slot];
    s.groupScales = DrawingGroupScales[slot];
    std::vector<Found> out;
    const TDrawEntity* figureStart = nullptr;
    for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[slot])) {
        // Records that are undone or deleted, and the temporary ones, are no part of the drawing
        // and would show up as extra finds.
        if (!EntityLive(e.Step, slot) || e.WorkMark == TemporaryRecordMark) continue;
        Found f;
        f.layer = DrawingLayerNames[slot][size_t(e.Group & 15)][size_t(e.Layer & 15)];
        f.colour = long(e.Colour);
        // The kind has to be asked as well, since a vertical text also has a PolyIndex other than
        // 0.
        const bool edge = e.PolyIndex != 0 && (e.Kind == ekLine || e.Kind == ekArc || e.Kind == ekEllipticalArc);
        if (edge) {
            // The edges of a closed figure make one found figure.
            if (e.PolyIndex == -1 || !figureStart || out.empty() || out.back().kind != Kind::Figure ||
                out.back().edges < 0) {
                // A new figure begins at -1, or where no open figure stands last in the list. So
                // edges whose -1 is absent still form a figure of their own and do not join a
                // closed one.
                f.kind = Kind::Figure;
                out.push_back(f);
                figureStart = &e;
            }
            Found& fig = out.back();
            ++fig.edges;
            // The box grows with each edge, curved ones by sampling. An elliptical edge has its
            // turn in Text, in thousandths of a degree, where a free elliptical arc has it in
            // Pattern.
            if (e.Kind == ekLine) fig.take(s.x(e, e.X1), s.y(e, e.Y1)), fig.take(s.x(e, e.X2), s.y(e, e.Y2));
            else if (e.Kind == ekArc) takeCurve(fig, s, e, e.X2, e.X2, e.Z1, e.Z2, 0);
            else takeCurve(fig, s, e, e.X2, e.X2 * e.Y2, e.Z1, e.Z2, std::atof(e.Text.c_str()) / 1000);
            // A positive number is the last edge. The fill is read from it, and the sign of the
            // count is turned: a triangle goes 1, 2, 3 and then -3, so the next edge does not add
            // to it.
            if (e.PolyIndex > 0) {
                if (e.BrushStyle == 1) fig.fill = e.FillColour;
                fig.edges = -fig.edges;   // closed: the next edge starts another
            }
            // The edge is already part of its figure, and pushing it too would count it twice.
            continue;
        }
        switch (e.Kind) {
        case ekLine:
            f.kind = Kind::Line;
            f.take(s.x(e, e.X1), s.y(e, e.Y1)), f.take(s.x(e, e.X2), s.y(e, e.Y2));
            break;
        case ekCircle:
            f.kind = Kind::Circle;
            f.take(s.x(e, e.X1), s.y(e, e.Y1)), f.take(s.x(e, e.X2), s.y(e, e.Y2));
            if (e.BrushStyle == 1) f.fill = e.FillColour;
            break;
        case ekArc: case ekEllipticalArc: case ekEllipse: case ekSector: {
            double from = e.Z1, to = e.Z2, turn = e.Kind == ekEllipticalArc ? e.Pattern / 1000.0 : 0;
            // Arcs and sectors are round here whatever their Y2 holds; the other two kinds have
            // their ratio in it.
            const double ratio = e.Kind == ekArc || e.Kind == ekSector ? 1 : e.Y2;
            if (e.Kind == ekEllipse) turn = e.Z1, from = 0, to = 360;
            double span = to - from;
            // Equal angles give a span of 0, which is taken as a full turn, and an arc through 0
            // degrees gets its true length: 10 - 350 + 360 = 20.
            if (span <= 0) span += 360;
            const bool whole = span >= 360 - 1e-3;
            // Curves are named by their shape and not by the record they came in. A full turn with
            // equal axes counts as a circle, so a reader that stores a circle as an arc of 360
            // degrees still matches the drawing.
            if (e.Kind == ekSector) f.kind = Kind::Sector;
            else if (whole) f.kind = std::fabs(ratio - 1) < 1e-6 ? Kind::Circle : Kind::Ellipse;
            else f.kind = std::fabs(ratio - 1) < 1e-6 ? Kind::Arc : Kind::EllipticalArc;
            takeCurve(f, s, e, e.X2, e.X2 * ratio, from, to, turn);
            // The sampled curve leaves out the tip, which belongs to the box of a sector.
            if (e.Kind == ekSector) f.take(s.x(e, e.X1), s.y(e, e.Y1));
            // An open arc is not counted as filled, even when its brush is set.
            if (e.BrushStyle == 1 && (e.Kind == ekEllipse || e.Kind == ekSector || whole)) f.fill = e.FillColour;
            break;
        }
        case ekPoint:
            f.kind = Kind::Point;
            f.take(s.x(e, e.X1), s.y(e, e.Y1));
            break;
        case ekText: case ekOldText:
            f.kind = Kind::Text;
            f.text = e.Text;
            f.height = e.LineType / 10.0;
            f.take(s.x(e, e.X1), s.y(e, e.Y1));
            break;
        case ekDimension:
            f.kind = Kind::Dimension;
            // A dimension the tools made keeps a blank and shows its measure.
            f.text = e.Text.find_first_not_of(' ') == std::string::npos ? valueText(measured(e)) : e.Text;
            f.take(s.x(e, e.X1), s.y(e, e.Y1)), f.take(s.x(e, e.X2), s.y(e, e.Y2));
            break;
        // A kind not handled above is found as a line with its number as text, so that it appears
        // in the comparison instead of vanishing.
        default:
            f.kind = Kind::Line;
            f.text = "kind " + std::to_string(e.Kind);
            f.take(s.x(e, e.X1), s.y(e, e.Y1));
            break;
        }
        out.push_back(f);
    }
    // Done after the loop, because the sign tells open from closed figures while edges are still
    // being gathered.
    for (Found& f : out)
        if (f.kind == Kind::Figure) f.edges = std::abs(f.edges);
    for (const TBitmapItem& b : RecordsOf<TBitmapItem>(DrawingBitmaps[slot])) {
        if (!EntityLive(b.Step, slot)) continue;
        Found f;
        f.kind = Kind::Picture;
        f.layer = DrawingLayerNames[slot][size_t(b.Group & 15)][size_t(b.Layer & 15)];
        // Pictures are placed by the sheet's scale alone, without the scale of their group. Their
        // colour and fill stay at -1.
        f.take(b.X1 / s.scale, s.height - b.Y1 / s.scale), f.take(b.X2 / s.scale, s.height - b.Y2 / s.scale);
        out.push_back(f);
    }
    return out;
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The independent readers.

struct Independent {
    // Empty when the reader accepted the file. The test reports the text and goes on to the next
    // writer without looking at the other fields.
    std::string error;
    std::vector<Found> found;       // DXF entities; PDF words
    // Gathers the texts of entities and the words of a picture's file alike, with or without a
    // place, so compareWords has one list to search.
    std::vector<std::string> texts; // every text the reader found
    std::vector<std::string> audit; // what ezdxf's audit found
    // Stays null for a reader that gives no picture.
    QImage picture;                 // the whole sheet
    QImage second;                  // a WMF's by libwmf's other renderer, where ink is also looked for
};

// A file that cannot be opened gives an empty string, not an error. For the reader's answer this
// leads to an empty object with no finds.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The word is the script's argument, the name in the reports and the reader named in the table's
// rows. nullptr stands for a format that no independent reader opens, and the test then leaves
// that step out.
const char* readerForm(Writer w) {
    switch (w) {
    case Writer::Dxf: case Writer::DxfPoly: return "dxf";
    case Writer::Pdf: return "pdf";
    case Writer::Svg: return "svgz";
    case Writer::Emf: return "emf";
    case Writer::Wmf: return "wmf";
    default: return nullptr;
    }
}

Independent readIndependently(Writer w, const std::string& file, const std::string& work) {
    Independent r;
    const std::string out = work + "/reader.json";
    // Errors go into the same file as the answer, so that after a failure the message can quote
    // what the script wrote.
    const std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 " QELVRA_TEST_DATA
                                "/../exchange/every_kind_readers.py " + std::string(readerForm(w)) + " '" + file +
                                "' '" + work + "' >'" + out + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        r.error = "the reader failed: " + readFile(out);
        return r;
    }
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(out))).object();
    // The script may also end normally and still report an error in its answer.
    if (o.contains("error")) r.error = o["error"].toString().toStdString();
    for (const QJsonValue& v : o["audit"].toArray()) r.audit.push_back(v.toString().toStdString());
    for (const QJsonValue& v : o["items"].toArray()) {
        const QJsonObject i = v.toObject();
        const std::string type = i["type"].toString().toStdString();
        Found f;
        f.layer = i["layer"].toString().toStdString();
        f.colour = i["colour"].toInt();
        f.text = i["text"].toString().toStdString();
        // DXF coordinates are in the drawing's units and already run up from the lower left, so a
        // division by the scale brings them to paper and y is not turned over.
        f.height = i["height"].toDouble() / Scale;
        for (const QJsonValue& p : i["points"].toArray())
            f.take(p.toArray()[0].toDouble() / Scale, p.toArray()[1].toDouble() / Scale);
        const double radius = i["radius"].toDouble() / Scale;
        if (type == "CIRCLE" || type == "ARC") {
            // A circle's one point is its centre. It is taken out of the box first, and the box is
            // then built from the rim, so that it can be compared with the box of the drawn
            // circle.
            const double x = f.x0, y = f.y0;
            f.x0 = f.y0 = 1e9, f.x1 = f.y1 = -1e9;
            double from = 0, to = 360;
            if (type == "ARC") from = i["angles"].toArray()[0].toDouble(), to = i["angles"].toArray()[1].toDouble();
            // Has the same purpose as in takeCurve: an end below the start lies one turn further
            // on.
            if (to < from) to += 360;
            for (double t = from; t <= to + 1e-9; t += 0.5)
                f.take(x + radius * std::cos(t * Pi / 180), y + radius * std::sin(t * Pi / 180));
        }
        if (type == "LINE") f.kind = Kind::Line;
        else if (type == "POLYLINE" || type == "LWPOLYLINE" || type == "SOLID") {
            // An open polyline counts as a single line, however many pieces it has. A closed one,
            // like a SOLID, is a figure, which gives the table's "line*1" and "figure3*1".
            const QJsonArray pts = i["points"].toArray();
            f.kind = i["closed"].toBool() || type == "SOLID" ? Kind::Figure : Kind::Line;
            // A closed outline's last vertex may repeat its first.
            f.edges = int(pts.size());
            // Three corners written as four points, the last on the first, are still three edges.
            if (pts.size() > 1 && pts.first() == pts.last()) --f.edges;
            // A SOLID has no fill of its own in the answer; its colour is its fill.
            if (type == "SOLID") f.fill = f.colour;
        } else if (type == "CIRCLE") f.kind = Kind::Circle;
        else if (type == "ARC") f.kind = Kind::Arc;
        else if (type == "ELLIPSE") f.kind = Kind::Ellipse;
        else if (type == "POINT") f.kind = Kind::Point;
        else if (type == "TEXT" || type == "MTEXT" || type == "ATTRIB") f.kind = Kind::Text;
        else if (type == "DIMENSION") f.kind = Kind::Dimension;
        else if (type == "IMAGE") f.kind = Kind::Picture;
        else f.text = type;
        r.found.push_back(f);
        if (!f.text.empty()) r.texts.push_back(f.text);
    }
    for (const QJsonValue& v : o["texts"].toArray()) {
        const QJsonObject t = v.toObject();
        r.texts.push_back(t["text"].toString().toStdString());
        // Words without a box can be searched for but have no place, so they make no find.
        if (!t.contains("box")) continue;
        // pdftotext's boxes: points from the top left.
        const QJsonArray b = t["box"].toArray();
        Found f;
        f.kind = Kind::Text;
        f.text = r.texts.back();
        // PDF measures in points, 72 to the inch, so one point is about 0.353 mm.
        const double mm = 25.4 / 72;
        f.take(b[0].toDouble() * mm, PaperH - b[1].toDouble() * mm);
        f.take(b[2].toDouble() * mm, PaperH - b[3].toDouble() * mm);
        r.found.push_back(f);
    }
    if (o.contains("png")) r.picture = QImage(o["png"].toString()).convertToFormat(QImage::Format_RGB32);
    // The second picture is painted over white, because transparent pixels would otherwise not
    // compare as empty paper.
    if (o.contains("png2")) {
        r.second = QImage(o["png2"].toString());
        // Its transparent background as white.
        QImage white(r.second.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        // The painter is a temporary and ends with the statement, so the image is finished before
        // it is assigned below.
        QPainter(&white).drawImage(0, 0, r.second);
        r.second = white;
    }
    return r;
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The comparison.

int cellOf(const Found& f) {
    // Works on paper, where a cell is 42 mm. A find centred at 105 and 234 mm gives column 2 and
    // row floor(63 / 42) = 1, which is number 12, cArc.
    const int col = int(std::floor(f.cx() / (Cell / Scale))), row = int(std::floor((PaperH - f.cy()) / (Cell / Scale)));
    // A column past the tenth has to be refused, as it would otherwise be counted as a cell of the
    // next row.
    if (col < 0 || col >= 10 || row < 0) return -1;
    const int id = row * 10 + col;
    return id < CaseCount ? id : -1;
}

// A text goes to the case of its words, anything else to the case of its cell.
std::array<std::vector<Found>, CaseCount> byCase(const std::vector<Found>& found, std::vector<Found>* astray = nullptr) {
    std::array<std::vector<Found>, CaseCount> out;
    for (const Found& f : found) {
        int id = -1;
        if (f.kind == Kind::Text)
            for (const Case& c : cases)
                if (!c.text.empty() && c.text == f.text) id = c.id;
        // Words that belong to no case fall back on the place. A dimension's value written as a
        // text goes by its words, so it reaches its case even when it lies away from its line.
        if (id < 0) id = cellOf(f);
        if (id >= 0) out[size_t(id)].push_back(f);
        else if (astray) astray->push_back(f);
    }
    return out;
}

// The map puts the names in alphabetical order, so a pattern in the table has to list its kinds in
// that order: "circle*2 line*3 text*1". Figures carry their number of edges in the name, as in
// "figure4*1" for one square.
std::string kindsOf(const std::vector<Found>& found) {
    std::map<std::string, int> n;
    for (const Found& f : found) ++n[std::string(nameOf(f.kind)) + (f.kind == Kind::Figure ? std::to_string(f.edges) : "")];
    std::string s;
    for (const auto& [k, c] : n) s += (s.empty() ? "" : " ") + k + "*" + std::to_string(c);
    return s.empty() ? "-" : s;
}

// Colours are shown in hexadecimal, as they are written in this code, and the stream is set back
// to decimal before the height.
std::string describe(const Found& f) {
    std::ostringstream s;
    s << nameOf(f.kind);
    if (f.kind == Kind::Figure) s << f.edges;
    s << " [" << f.x0 << "," << f.y0 << " " << f.x1 << "," << f.y1 << "] layer \"" << f.layer << "\" colour " << std::hex
      << f.colour << " fill " << f.fill << std::dec;
    if (!f.text.empty()) s << " \"" << f.text << "\" h " << f.height;
    return s.str();
}

// The box round everything of a case.
Found boxOf(const std::vector<Found>& found) {
    // Finds without points are passed over, because their inverted box would stretch the result
    // out to 1e9.
    Found b;
    for (const Found& f : found)
        if (f.x0 <= f.x1) b.take(f.x0, f.y0), b.take(f.x1, f.y1);
    return b;
}

}  // namespace

namespace {

// Declared ahead because rowFor and the first test use these two before their definitions further
// down.
const std::vector<Keep>& keeps();
FileContext contextFor(uint8_t slot, uint8_t window);

// The rows that settled a field: a row that settles none is left over.
std::set<const Keep*> usedRows;

// A row for the reader itself goes before one for every reader.
const Keep* rowFor(Writer w, CaseId c, Field field, const std::string& reader = {}) {
    // Two passes: first the rows that name this reader, then those for every reader. So a DXF
    // triangle with polylines is "figure3*1" for the reader "dxf", while the program's reader gets
    // the general "line*3". Within a pass the first fitting row wins, so the order of the table
    // counts.
    for (bool own : {true, false})
        for (const Keep& k : keeps())
            if (k.writers.count(w) && (k.of.empty() || k.of.count(c)) && (k.fields & field) &&
                (own ? !reader.empty() && k.reader == reader : k.reader.empty())) {
                // Being looked up is enough to count as used. The end of the test lists the rows
                // that were not.
                usedRows.insert(&k);
                return &k;
            }
    // No exception: the caller compares the field with the drawing itself.
    return nullptr;
}

// The colour numbers of the DXF writer for the colours drawn here.
long dxfColourNumber(long colour) {
    // Covers the colours this drawing uses. A further colour drawn in a case would be expected as
    // 7 until it gets a line here.
    switch (colour) {
    case 0xFF0000: return 5;
    case 0x008000: return 3;
    case 0x808080: return 8;
    default: return 7;   // black, and pure red, which has no number of its own
    }
}

bool kindsMatch(const std::string& expected, const std::string& got) {
    // The whole strings are compared first. A name with a blank in it, such as "elliptical arc",
    // can match in this way alone, since the words are parted at blanks below.
    if (expected == got) return true;
    // "line*+": any number of them.
    std::istringstream e(expected), g(got);
    std::string a, b;
    while (e >> a) {
        if (!(g >> b)) return false;
        const size_t star = a.find('*');
        if (star == std::string::npos) return false;
        // With "*+" only the name before the star has to agree, so "line*+" accepts "line*270".
        // Otherwise the two words must be the same, number included.
        if (a.substr(star) == "*+" ? b.substr(0, b.find('*')) != a.substr(0, star) : a != b) return false;
    }
    // Kinds left over in what was found are a mismatch too.
    return !(g >> b);
}

// Faults are collected and not asserted one by one, so a single run shows the differences of all
// writers.
struct Report {
    std::vector<std::string> faults;
    void fault(Writer w, const char* reader, CaseId c, const std::string& what) {
        faults.push_back(std::string(nameOf(w)) + " read by " + reader + ", " + cases[c].name + ": " + what);
    }
};

// What a reader found of one case against what the drawing holds.
void compareFound(Report& report, Writer w, const std::string& reader, CaseId c, const std::vector<Found>& source,
                  const std::vector<Found>& got, double tolerance, bool colourNumbers, const char* label = nullptr) {
    // The same steps serve both the drawing against a reader and a first reading against a second.
    // label changes just the name in the report, while reader still picks the rows.
    const Keep* kindsRow = rowFor(w, c, fKinds, reader);
    const std::string expected = kindsRow ? kindsRow->kinds : kindsOf(source);
    const std::string found = kindsOf(got);
    if (!kindsMatch(expected, found)) {
        std::string all;
        for (const Found& f : got) all += "\n    " + describe(f);
        report.fault(w, label ? label : reader.c_str(), c, "kinds " + found + ", expected " + expected + all);
        // With the wrong kinds, the checks of place, layer and colour would only repeat the same
        // fault in other words.
        return;
    }
    // Nothing found and nothing expected: there are no fields left to compare.
    if (got.empty()) return;
    if (!rowFor(w, c, fPlace, reader)) {
        const Found a = boxOf(source), b = boxOf(got);
        // The largest shift of the four sides counts, so a case that keeps its size but moves is
        // caught as well as one that grows.
        const double off = std::max({std::fabs(a.x0 - b.x0), std::fabs(a.y0 - b.y0), std::fabs(a.x1 - b.x1),
                                     std::fabs(a.y1 - b.y1)});
        if (off > tolerance)
            report.fault(w, label ? label : reader.c_str(), c, "place [" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " " +
                                           std::to_string(b.x1) + "," + std::to_string(b.y1) + "], drawn [" +
                                           std::to_string(a.x0) + "," + std::to_string(a.y0) + " " +
                                           std::to_string(a.x1) + "," + std::to_string(a.y1) + "]");
    }
    // A layer row with empty kinds switches the check off, "trimmed" compares without the blanks
    // at the end, and other words are the name expected instead of the drawn one, such as "6".
    if (const Keep* row = rowFor(w, c, fLayer, reader); !row || row->kinds == "trimmed" || !row->kinds.empty()) {
        std::string want = source.front().layer;
        if (row && row->kinds != "trimmed") want = row->kinds;
        // The position of the last character that is not a blank, plus one. A name of nothing but
        // blanks becomes empty, as npos + 1 is 0.
        if (row && row->kinds == "trimmed") want.erase(want.find_last_not_of(' ') + 1);
        for (const Found& f : got) {
            std::string layer = f.layer;
            if (row && row->kinds == "trimmed") layer.erase(layer.find_last_not_of(' ') + 1);
            if (layer != want) {
                report.fault(w, label ? label : reader.c_str(), c, "layer \"" + f.layer + "\", drawn on \"" + want + "\"");
                break;
            }
        }
    }
    // A row with colour -2 leaves the colours uncompared; from -1 up it gives the value to expect.
    if (const Keep* row = rowFor(w, c, fColour, reader); !row || row->colour >= -1) {
        for (const Found& f : got) {
            // The colour of what was drawn of the same kind, else of the
            // dimension the parts come from, else of the case's first figure.
            long drawn = source.front().colour;
            bool same = false;
            for (const Found& s : source)
                if (s.kind == f.kind && !same) drawn = s.colour, same = true;
            for (const Found& s : source)
                if (s.kind == Kind::Dimension && !same) drawn = s.colour;
            const long kept = row ? row->colour : drawn;
            // An independent DXF reader reports colour numbers and the program's reader colours.
            // The chain's row holds black, 0, which is compared as 7 in the first case and as 0 in
            // the second.
            const long want = colourNumbers ? dxfColourNumber(kept) : kept;
            if (f.colour != want) {
                std::ostringstream s;
                s << nameOf(f.kind) << " colour " << std::hex << f.colour << ", expected " << want << " (drawn " << drawn
                  << ")";
                report.fault(w, label ? label : reader.c_str(), c, s.str());
                // One fault for a case is enough here; the other parts mostly share it.
                break;
            }
        }
    }
    if (!cases[c].text.empty() && !rowFor(w, c, fText, reader)) {
        bool seen = false;
        // It is enough that one find has the words, because a dimension comes back as several
        // parts and just one of them is its value.
        for (const Found& f : got) seen = seen || f.text == cases[c].text;
        if (!seen) {
            std::string all;
            for (const Found& f : got) all += " \"" + f.text + "\"";
            report.fault(w, label ? label : reader.c_str(), c, "no text \"" + cases[c].text + "\" among" + all);
        }
    }
    {
        long fill = -1;
        // Finds without a fill hold -1, so the largest value is the fill if there is one. The
        // check also runs for unfilled cases, where a fill that appears is a fault.
        for (const Found& f : got) fill = std::max(fill, f.fill);
        const long want = rowFor(w, c, fFill, reader) ? -1 : cases[c].fill;
        if (fill != want) {
            std::ostringstream s;
            s << "fill " << std::hex << fill << ", expected " << want << " (-1: none)";
            report.fault(w, label ? label : reader.c_str(), c, s.str());
        }
    }
}

// The words a picture's reader found for a case: its text, a dimension's
// value; a PDF's where it lies.
void compareWords(Report& report, Writer w, const char* reader, CaseId c, const std::vector<Found>& source,
                  const Independent& r) {
    // Cases without words have nothing to look for.
    if (cases[c].text.empty()) return;
    const Keep* row = rowFor(w, c, fText);
    // A text row other than "digits" means that the words are not compared.
    if (row && row->kinds != "digits") return;
    std::string want = cases[c].text;
    // For "digits" the value 2,000 is looked for as 2000.
    if (row) want.erase(std::remove(want.begin(), want.end(), ','), want.end());
    const Keep* kindsRow = rowFor(w, c, fKinds);
    const bool leftOut = kindsRow && kindsRow->kinds == "-";
    // pdftotext parts a turned value into pieces.
    std::string all;
    for (const std::string& t : r.texts) all += t + "\n";
    bool seen = false;
    for (const std::string& t : r.texts) seen = seen || t == want;
    // The turned value 1500 may come as two words, 15 and 00, on lines of their own. Just the
    // aligned dimension in a PDF is granted this.
    if (!seen && c == cAlignedDim && w == Writer::Pdf) seen = all.find(want.substr(0, 2) + "\n" + want.substr(2)) != std::string::npos;
    // Equal in both bad cases: words found although the case is left out, and words absent
    // although it is written.
    if (seen == leftOut) {
        report.fault(w, reader, c, leftOut ? "the text \"" + want + "\" is written" : "no text \"" + want + "\"");
        return;
    }
    // Places are compared for level texts in a PDF alone. A dimension's value lies apart from its
    // line, and a turned or vertical text has a box that does not start at its corner.
    if (w != Writer::Pdf || c == cVertical || c == cAlignedDim || !texts.count(c)) return;
    for (const Found& f : r.found)
        if (f.text == want && (std::fabs(f.x0 - source.front().x0) > 0.5 || std::fabs(f.y0 - source.front().y0) > 0.5))
            report.fault(w, reader, c, "the text lies at " + std::to_string(f.x0) + "," + std::to_string(f.y0) +
                                           ", drawn at " + std::to_string(source.front().x0) + "," +
                                           std::to_string(source.front().y0));
}

bool near(QRgb a, long colour, int tolerance = 40) {
    // colour is 0x00BBGGRR.
    return std::abs(qRed(a) - int(colour & 0xFF)) <= tolerance && std::abs(qGreen(a) - int((colour >> 8) & 0xFF)) <= tolerance &&
           std::abs(qBlue(a) - int((colour >> 16) & 0xFF)) <= tolerance;
}

// A picture of the sheet against what the drawing holds: ink where each case
// lies (none where its format leaves it out), its fill inside, its words.
void comparePicture(Report& report, Writer w, const char* reader, CaseId c, const std::vector<Found>& source,
                    const Independent& r) {
    const QImage& p = r.picture;
    // Pixels for a millimetre, taken from the picture itself, so the readers may render at
    // different sizes.
    const double kx = p.width() / double(PaperW), ky = p.height() / double(PaperH);
    const Keep* kindsRow = rowFor(w, c, fKinds);
    const bool leftOut = kindsRow && kindsRow->kinds == "-";
    // Texts are told by their words: at 1/100 their glyphs are too small to see.
    if (texts.count(c)) return compareWords(report, w, reader, c, source, r);
    const Found box = boxOf(source);
    int ink = 0;
    // Ink in either of the two renderings counts, so a case is missing only when both leave it
    // out.
    for (const QImage* q : {&p, &r.second}) {
        if (q->isNull()) continue;
        const double qx = q->width() / double(PaperW), qy = q->height() / double(PaperH);
        // Two pixels more on each side, since a thin line can be drawn just beside its exact
        // place.
        const int px0 = int(std::floor(box.x0 * qx)) - 2, px1 = int(std::ceil(box.x1 * qx)) + 2;
        // Picture rows run down, so the box's upper side, y1, gives the first row.
        const int py0 = int(std::floor((PaperH - box.y1) * qy)) - 2, py1 = int(std::ceil((PaperH - box.y0) * qy)) + 2;
        for (int y = std::max(0, py0); y <= std::min(q->height() - 1, py1); ++y)
            for (int x = std::max(0, px0); x <= std::min(q->width() - 1, px1); ++x)
                if (!near(q->pixel(x, y), 0xFFFFFF, 8)) ++ink;
    }
    // Wrong in two ways: ink where the format leaves the case out, or none where it should be
    // drawn.
    if (leftOut != (ink == 0)) {
        report.fault(w, reader, c, leftOut ? std::to_string(ink) + " pixels of ink where nothing is written"
                                           : "no ink where it lies");
        return;
    }
    if (leftOut) return;
    if (cases[c].inside) {
        double x = cellX(c), y = cellY(c);
        // The centre in pixels, held within the picture so that the pixel read exists. y is turned
        // over twice, to paper and back to rows from the top.
        const QRgb at = p.pixel(std::clamp(int(paperX(x) * kx), 0, p.width() - 1),
                                std::clamp(int((PaperH - paperY(y)) * ky), 0, p.height() - 1));
        // An unfilled figure, and one whose format drops the fill, must be white inside. For the
        // others the fill colour itself is expected.
        const long want = cases[c].fill >= 0 && !rowFor(w, c, fFill) ? cases[c].fill : 0xFFFFFF;
        if (!near(at, want)) {
            char s[128];
            std::snprintf(s, sizeof s, "inside #%02x%02x%02x, drawn #%02lx%02lx%02lx", qRed(at), qGreen(at), qBlue(at),
                          want & 0xFF, (want >> 8) & 0xFF, (want >> 16) & 0xFF);
            report.fault(w, reader, c, s);
        }
    }
    // The words come last, for dimensions; a case without words returns at once.
    compareWords(report, w, reader, c, source, r);
}

}  // namespace

namespace {

// The sector is among them. Where a format leaves it out entirely, its kinds row settles the case
// first.
const std::set<CaseId> filled = {cTriangleFilled, cSquareFilled, cHexagonFilled, cCircleFilled, cEllipseFilled, cSector};
const std::set<CaseId> lineDimensions = {cHorizontalDim, cVerticalDim, cAlignedDim};
// Kept apart from the line dimensions because their cells also hold the measured circle, which
// adds one circle to the kinds found.
const std::set<CaseId> circleDimensions = {cDiameterDim, cRadiusDim};
const std::set<Writer> jws = {Writer::Jww, Writer::Jwc};

const std::vector<Keep>& keeps() {
    using W = Writer;
    // Built once and kept, so the pointers that usedRows stores stay valid until the last check. A
    // row has to be used at least once: one written for a case that comes back whole anyway still
    // counts as used when its field is looked up, but one that no lookup reaches is reported as
    // settling nothing.
    static const std::vector<Keep> rows = {
        // DXF, R12 as written, read back by the program and by ezdxf.
        {dxfs, {cChain}, fLayer, "6", "an unnamed layer goes by its number, group x 16 + layer + 1"},
        {dxfs, {cChain, cTriangleFilled, cCircleFilled, cEllipseFilled}, fColour, "",
         "pure red (0x0000FF) has no colour number of its own: 7, black", 0},
        {dxfs, filled, fFill, "", "a DXF entity of the writer carries no fill"},
        {dxfs, {cTriangle, cTriangleFilled}, fKinds, "line*3", "a closed figure is its LINEs, read back as lines",
         -2, ""},
        {dxfs, {cSquare, cSquareFilled}, fKinds, "line*4", "a closed figure is its LINEs, read back as lines"},
        {dxfs, {cHexagon, cHexagonFilled}, fKinds, "line*6", "a closed figure is its LINEs, read back as lines"},
        {{W::DxfPoly}, {cChain}, fKinds, "line*1", "an open chain is one POLYLINE", -2, "dxf"},
        {{W::DxfPoly}, {cChain}, fKinds, "line*3", "a POLYLINE is read back as the lines of its pieces", -2,
         "the program"},
        {{W::DxfPoly}, {cTriangle, cTriangleFilled}, fKinds, "figure3*1", "a closed figure is a closed POLYLINE", -2,
         "dxf"},
        {{W::DxfPoly}, {cSquare, cSquareFilled}, fKinds, "figure4*1", "a closed figure is a closed POLYLINE", -2, "dxf"},
        {{W::DxfPoly}, {cHexagon, cHexagonFilled}, fKinds, "figure6*1", "a closed figure is a closed POLYLINE", -2,
         "dxf"},
        {dxfs, {cEllipse, cEllipseFilled, cEllipticalArc}, fKinds, "line*+",
         "R12 has no ellipse: an ellipse and an elliptical arc are chords of one degree"},
        {dxfs, {cPoint}, fKinds | fColour | fPlace, "circle*1", "a point is a CIRCLE of colour 8, half a millimetre on paper",
         0x808080},
        {dxfs, lineDimensions, fKinds | fColour | fPlace, "circle*2 line*3 text*1",
         "a dimension is a LINE, two marking CIRCLEs half a millimetre round its ends and its value as a TEXT, of "
         "the fixed colours 3, 8 and 2"},
        {dxfs, circleDimensions, fKinds | fColour | fPlace, "circle*3 line*1 text*1",
         "a dimension is a LINE, two marking CIRCLEs half a millimetre round its ends and its value as a TEXT, of "
         "the fixed colours 3, 8 and 2"},
        {dxfs, texts, fPlace, "", "a TEXT lands an eighth of its size right of and above its corner", -2, "dxf"},
        {dxfs, {cSector}, fKinds, "-", "sectors are not written"},
        {dxfs, {cAuxiliary}, fKinds, "-", "auxiliary lines are not written"},
        // JWW and JWC: Jw_cad's records.
        {jws, {cChain}, fColour, "", "a colour outside the file's nine pens is pen 4, olive", 0x008080},
        {{W::Jww}, {cTriangle}, fKinds, "line*3", "JWW has no closed figure: an unfilled one is its lines"},
        {{W::Jww}, {cSquare}, fKinds, "line*4", "JWW has no closed figure: an unfilled one is its lines"},
        {{W::Jww}, {cHexagon}, fKinds, "line*6", "JWW has no closed figure: an unfilled one is its lines"},
        {{W::Jww}, {cHexagonFilled}, fKinds | fFill, "line*6",
         "a JWW solid has four corners: a filled figure of more corners is its lines, unfilled"},
        {{W::Jww}, {cPoint}, fColour, "", "a point record has pen colour number 0 whatever its colour, read as green",
         0x008000},
        {jws, lineDimensions, fKinds | fColour, "line*3 point*2 text*1",
         "a dimension is its line, its value text and two points (the point record's own colour)"},
        {jws, circleDimensions, fKinds | fColour, "circle*1 line*1 point*2 text*1",
         "a dimension is its line, its value text and two points (the point record's own colour)"},
        {{W::Jwc}, {}, fLayer, "trimmed", "a layer name is kept in 8 bytes padded with blanks, which the reader keeps"},
        {{W::Jwc}, {cTriangle, cTriangleFilled}, fKinds | fFill, "line*3", "JWC has no closed figure and no fill"},
        {{W::Jwc}, {cSquare, cSquareFilled}, fKinds | fFill, "line*4", "JWC has no closed figure and no fill"},
        {{W::Jwc}, {cHexagon, cHexagonFilled}, fKinds | fFill, "line*6", "JWC has no closed figure and no fill"},
        {{W::Jwc}, {cTriangleFilled, cCircleFilled, cEllipseFilled}, fColour,
         "", "a colour outside the file's pens is pen 4, olive; JWC has no fill", 0x008080},
        {{W::Jwc}, {cCircleFilled, cEllipseFilled}, fFill, "", "JWC has no fill"},
        {{W::Jwc}, {cSector}, fKinds, "-", "JWC has no sector"},
        {{W::Jwc}, {cPoint}, fColour, "", "a point record has no colour: the reader's grey", 0x808080},
        {{W::Jwc}, {cText12, cText13, cText14, cText120, cText130, cText140, cJapanese, cVertical, cHorizontalDim,
                    cVerticalDim, cAlignedDim, cDiameterDim, cRadiusDim},
         fPlace | fColour, "",
         "a text takes the size and colour of one of the file's text types, and its corner moves with that size"},
        // SXF.
        {{W::Sfc}, {cTriangle}, fKinds, "line*3", "an unfilled closed figure is a polyline, read back as lines"},
        {{W::Sfc}, {cSquare}, fKinds, "line*4", "an unfilled closed figure is a polyline, read back as lines"},
        {{W::Sfc}, {cHexagon}, fKinds, "line*6", "an unfilled closed figure is a polyline, read back as lines"},
        {{W::Sfc}, lineDimensions, fKinds, "line*3 point*2 text*1",
         "a dimension's feature is read back as its line, its value text and its two points"},
        {{W::Sfc}, circleDimensions, fKinds, "circle*1 line*1 point*2 text*1",
         "a dimension's feature is read back as its line, its value text and its two points"},
        {{W::Sfc}, {cSector}, fKinds, "-", "sectors are not written"},
        {{W::Sfc}, {cAuxiliary}, fKinds, "-", "auxiliary lines are not written"},
        // Pictures: only the drawing's own format keeps them.
        {{W::Dxf, W::DxfPoly, W::Jww, W::Jwc, W::Sfc, W::Pdf, W::Svg, W::Emf, W::Wmf}, {cPicture}, fKinds, "-",
         "pasted pictures are not written"},
        // The vector exports draw as the print does.
        {pictures, {cSector}, fKinds, "-", "sectors are not written"},
        {pictures, {cAuxiliary}, fKinds, "-", "auxiliary lines are not written"},
        {{W::Pdf, W::Svg}, dimensions, fText, "digits", "a dimension's value is its digits, without the comma"},
        {{W::Svg}, filled, fFill, "", "every figure is drawn with fill none"},
        {metafiles, {cPoint}, fKinds, "-", "points are not written"},
    };
    return rows;
}

// Within what a format's numbers give back, in paper millimetres.
double toleranceOf(Writer w) {
    // On paper at 1/100, 0.01 mm is one stored unit and 0.1 mm is ten.
    switch (w) {
    case Writer::Qls: case Writer::Jww: return 0.001;
    case Writer::Dxf: case Writer::DxfPoly: case Writer::Sfc: return 0.01;
    case Writer::Jwc: return 0.1;
    default: return 1.5;   // a picture at 50 dots an inch; PDF words
    }
}

TEST_F(EveryKind, EveryKindThroughEveryWriterComesBackAsTheFormatKeepsIt) {
    // The figures come first, because the diameter and radius tools are clicked on circles drawn
    // here.
    drawFigures();
    drawDimensions();
    const auto source = byCase(ownFound(d));
    // The comparisons read source.front() without asking, so a case without a source must stop the
    // test here.
    for (const Case& c : cases) ASSERT_FALSE(source[c.id].empty()) << "nothing drawn for " << c.name;
    const bool dump = std::getenv("QELVRA_EVERY_KIND_DUMP") != nullptr;

    QTemporaryDir dir;
    // With the dump asked for, the files stay on disk after the test for a look at them.
    dir.setAutoRemove(!dump);
    if (dump) std::printf("files in %s\n", qPrintable(dir.path()));
    Report report;
    // The drawing saved and opened again, as a user exports it: the writers
    // write what its file gave back.
    const uint8_t drawing = TakeDrawingSlot();
    // A freshly taken slot gets its three empty lists before a reader adds to them. The same is
    // done for each slot below.
    DrawingEntities[drawing] = TDList::Init();
    DrawingBitmaps[drawing] = TDList::Init();
    DrawingMetafiles[drawing] = TDList::Init();
    {
        const std::string file = dir.filePath("drawing.QLS").toStdString();
        // After this round trip the writers work on the read slot, while the expected values still
        // come from the drawing as made. A loss in the own format would therefore show under the
        // other writers too.
        ASSERT_TRUE(FormatRow(FileFormat::Qls).Write(d, file, ProgramFileContext(d)).Ok);
        ASSERT_TRUE(FormatRow(FileFormat::Qls).Read(file, drawing, ProgramFileContext(d)).Ok);
    }
    for (Writer w : {Writer::Qls, Writer::Dxf, Writer::DxfPoly, Writer::Jww, Writer::Jwc, Writer::Sfc, Writer::Pdf,
                     Writer::Svg, Writer::Emf, Writer::Wmf}) {
        SCOPED_TRACE(nameOf(w));
        const FileFormatRow& row = FormatRow(formatOf(w));
        FileContext context = ProgramFileContext(d);
        // The one setting that parts the two DXF writers. It is carried over to the second write
        // below.
        context.DxfPolyline = w == Writer::DxfPoly;
        const std::string file = dir.filePath(QString("every_%1.%2").arg(int(w)).arg(QString::fromUtf8(
                                                  row.Extensions[0].data(), int(row.Extensions[0].size()))))
                                     .toStdString();
        const FileResult written = row.Write(drawing, file, context);
        ASSERT_TRUE(written.Ok) << written.Message;
        // Formats that the program can write but not read skip both of its reading steps.
        if (row.Read) {
            const uint8_t r = TakeDrawingSlot();
            DrawingEntities[r] = TDList::Init();
            DrawingBitmaps[r] = TDList::Init();
            DrawingMetafiles[r] = TDList::Init();
            // Both reads of a format go through the same context, so the two results differ by the
            // files alone.
            const FileResult read = row.Read(file, r, context);
            ASSERT_TRUE(read.Ok) << read.Message;
            const auto got = byCase(ownFound(r));
            for (const Case& c : cases) {
                if (dump)
                    for (const Found& f : got[c.id]) std::printf("%s own %s: %s\n", nameOf(w), c.name, describe(f).c_str());
                compareFound(report, w, "the program", c.id, source[c.id], got[c.id], toleranceOf(w), false);
            }
            // What the program read, written in the same format and read
            // again: each entity once, with its fill.
            const std::string again = file + ".again." + std::string(row.Extensions[0]);
            // The second write takes its scale, paper and group scales from the slot just read,
            // not from the program's current drawing.
            FileContext rewrite = contextFor(r, d);
            rewrite.DxfPolyline = context.DxfPolyline;
            ASSERT_TRUE(row.Write(r, again, rewrite).Ok);
            const uint8_t r2 = TakeDrawingSlot();
            DrawingEntities[r2] = TDList::Init();
            DrawingBitmaps[r2] = TDList::Init();
            DrawingMetafiles[r2] = TDList::Init();
            ASSERT_TRUE(row.Read(again, r2, context).Ok);
            const auto twice = byCase(ownFound(r2));
            for (const Case& c : cases)
                if (!got[c.id].empty() || !twice[c.id].empty())
                    compareFound(report, w, "the program", c.id, got[c.id], twice[c.id], toleranceOf(w), false,
                                 "the program, written and read again");
        }
        if (const char* form = readerForm(w)) {
            const std::string work = dir.filePath(QString("work_%1").arg(int(w))).toStdString();
            // A folder for each writer, so the answer file reader.json and the pictures of one do
            // not overwrite those of another.
            std::filesystem::create_directories(work);
            const Independent r = readIndependently(w, file, work);
            if (!r.error.empty()) {
                report.fault(w, form, cLine, "the reader refuses the file: " + r.error);
                // Without finds every case would be reported as missing, so the writer is left
                // after this one fault.
                continue;
            }
            // The audit speaks of the whole file, not of one cell; its faults are put under the
            // first case because a report needs one.
            for (const std::string& a : r.audit) report.fault(w, "ezdxf's audit", cLine, a);
            const auto got = byCase(r.found);
            for (const Case& c : cases) {
                if (dump) {
                    for (const Found& f : got[c.id]) std::printf("%s %s %s: %s\n", nameOf(w), form, c.name, describe(f).c_str());
                }
                // The last argument tells that the reader gives DXF colour numbers. DXF is the one
                // format that gets here, as the other independent forms are pictures.
                if (pictured(w)) comparePicture(report, w, form, c.id, source[c.id], r);
                else compareFound(report, w, form, c.id, source[c.id], got[c.id], toleranceOf(w), true);
            }
            if (dump && pictured(w)) {
                std::printf("%s texts:", nameOf(w));
                for (const std::string& t : r.texts) std::printf(" \"%s\"", t.c_str());
                std::printf("\n");
                r.picture.save(QString::fromStdString("/tmp/every_kind_" + std::to_string(int(w)) + ".png"));
            }
        }
    }
    // Can be told only now, after the writers have all run. A reader that refused its file leaves
    // its rows unused, and they are then listed as well.
    for (const Keep& k : keeps())
        if (!usedRows.count(&k)) report.faults.push_back("a row of the table settles nothing: " + k.reason);
    std::string all;
    for (const std::string& f : report.faults) all += "\n  " + f;
    // One check for the whole run, so the message holds the complete list.
    EXPECT_TRUE(report.faults.empty()) << report.faults.size() << " fields differ from what the formats keep:" << all;
}

}  // namespace

namespace {

// The program's values with the working view of slot: what a save of that drawing writes with.
FileContext contextFor(uint8_t slot, uint8_t window) {
    // Starts from the program's values for the window and replaces just what belongs to the
    // drawing in the slot. Writing with another drawing's scale or paper would put the entities
    // elsewhere on the sheet.
    FileContext c = ProgramFileContext(window);
    c.Scale = DrawingScale[slot];
    c.PaperWidth = DrawingPaperWidth[slot];
    c.PaperHeight = DrawingPaperHeight[slot];
    c.Write.GroupScales = DrawingGroupScales[slot];
    return c;
}

// Every fill of what a reader found, in order.
std::multiset<long> fillsOf(const std::vector<Found>& found) {
    // A multiset compares the fills whatever their order, but still notices one that is lost or
    // written twice.
    std::multiset<long> out;
    for (const Found& f : found)
        if (f.fill >= 0) out.insert(f.fill);
    return out;
}

// Real Jw_cad and SXF drawings, read, written in their own format and read
// again: every entity once, with its fill, where it was.
TEST_F(EveryKind, RealJwwAndSfcFilesComeBackOnceThroughTheirOwnWriter) {
    QTemporaryDir dir;
    int files = 0;
    for (const char* folder : {"jww", "sxf"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(QELVRA_TEST_DATA) + "/" + folder)) {
            const std::string path = entry.path().string(), name = entry.path().filename().string();
            const std::optional<FileFormat> format = FormatOfExtension(path);
            // The folders may hold other files too; what is neither JWW nor SFC is passed over.
            if (!format || (*format != FileFormat::Jww && *format != FileFormat::Sfc)) continue;
            SCOPED_TRACE(name);
            const FileFormatRow& row = FormatRow(*format);
            const FileContext context = ProgramFileContext(d);
            const uint8_t first = TakeDrawingSlot();
            DrawingEntities[first] = TDList::Init();
            DrawingBitmaps[first] = TDList::Init();
            DrawingMetafiles[first] = TDList::Init();
            if (!row.Read(path, first, context).Ok) continue;   // a damaged file of the reader's own tests
            // Counted after a successful read, so the files skipped as unreadable do not help to
            // reach the number required at the end.
            ++files;
            // The copy keeps the name and with it the extension of the format it is written in.
            const std::string again = dir.filePath(QString::fromStdString(name)).toStdString();
            ASSERT_TRUE(row.Write(first, again, contextFor(first, d)).Ok);
            const uint8_t second = TakeDrawingSlot();
            DrawingEntities[second] = TDList::Init();
            DrawingBitmaps[second] = TDList::Init();
            DrawingMetafiles[second] = TDList::Init();
            ASSERT_TRUE(row.Read(again, second, context).Ok);
            // Both sides are the program's own reading, so the losses of the first read cancel out
            // and the comparison is about the writer and the second read.
            const std::vector<Found> a = ownFound(first), b = ownFound(second);
            // The counts by kind show an entity that is written twice or dropped even where the
            // box round the drawing stays the same.
            EXPECT_EQ(kindsOf(b), kindsOf(a));
            EXPECT_EQ(fillsOf(b), fillsOf(a));
            // One box round the whole drawing is compared. It catches a wrong scale or a shift of
            // the sheet, within 0.01 mm on paper.
            const Found boxA = boxOf(a), boxB = boxOf(b);
            EXPECT_NEAR(boxB.x0, boxA.x0, 0.01);
            EXPECT_NEAR(boxB.y0, boxA.y0, 0.01);
            EXPECT_NEAR(boxB.x1, boxA.x1, 0.01);
            EXPECT_NEAR(boxB.y1, boxA.y1, 0.01);
        }
    }
    // Without this the test would pass with no file read, as unreadable files are skipped without
    // a fault.
    EXPECT_GE(files, 10);
}

}  // namespace
