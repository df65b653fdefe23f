// The PDF page content's curves: arcs, elliptical arcs and ellipses in pieces
// of at most 90 degrees that lie on their circle or ellipse, points and
// dimension ends as discs, and dimension values.
#include <cmath>
#include <sstream>
#include "exchange/pdf_support_test.h"

namespace {

using PdfCurves = PdfTest;

// A point in page units, y upwards.
struct Pt {
    double x, y;
};
// One cubic Bézier curve: start, two control points, end. The c operator holds only the last
// three, so the start has to come from the operator before it.
struct Piece {
    Pt p0, c1, c2, p1;
};

// The "c" pieces of a content, each with the point it starts from.
std::vector<Piece> piecesOf(const std::string& content) {
    // Each line is read as numbers followed by one operator. Only m and c move the current point,
    // so a curve's start is the last move or the end of the previous curve.
    std::vector<Piece> out;
    Pt current{0, 0};
    for (const std::string& line : splitCrlf(content)) {
        std::istringstream in(line);
        std::vector<double> v;
        double x;
        while (in >> x) v.push_back(x);
        // Reading numbers stops by failing at the operator. Without clearing that state the
        // operator could not be read.
        in.clear();
        std::string op;
        in >> op;
        if (op == "m" && v.size() == 2) current = {v[0], v[1]};
        if (op == "c" && v.size() == 6) {
            out.push_back({current, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}});
            current = out.back().p1;
        }
    }
    return out;
}

Pt at(const Piece& p, double t) {
    // The four Bernstein weights add up to 1. At t = 0 only p0 counts, at t = 1 only p1, and at
    // 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double s = 1 - t, a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, e = t * t * t;
    return {a * p.p0.x + b * p.c1.x + c * p.c2.x + e * p.p1.x, a * p.p0.y + b * p.c1.y + c * p.c2.y + e * p.p1.y};
}

constexpr double K = PdfUnitsPerMm;
constexpr float cx = 21000, cy = 14850;   // the paper's middle at 1/100
// Drawing y runs down from the paper's top and page y up from its bottom, so y is taken from the
// height of 297 mm: 210 mm across and 148.5 mm up.
const Pt centre{cx / 100 * K, 297 * K - cy / 100 * K};

// Degrees of a page point around the paper's middle, counter-clockwise, 0..359.
int angleOf(Pt p) {
    const int a = int(std::lround(std::atan2(p.y - centre.y, p.x - centre.x) * 180 / M_PI));
    // atan2 gives -180 to 180. The double remainder turns -90 into 270 and leaves 90 as it is.
    return (a % 360 + 360) % 360;
}

// Every curve has a radius of 100 mm around the paper's middle. Each piece is sampled at both ends
// and three points between, and the samples are taken back to a circle to compare their distance
// with the radius.
TEST_F(PdfCurves, EveryPieceLiesOnItsCircleOrEllipse) {
    struct Case {
        const char* why;
        uint8_t kind;
        // The meaning depends on the kind: for arcs z1 and z2 are the start and end angles, while
        // an ellipse has its rotation in z1.
        float ratio, z1, z2;
        // An elliptical arc takes its rotation from here in thousandths of a degree: 30000 is 30
        // degrees, -45500 is -45.5.
        int32_t pattern;
        double rotation;   // counter-clockwise on the paper, degrees
    };
    const Case cases[] = {
        {"arc 0 to 90", ekArc, 0, 0, 90, 0, 0},
        {"arc 300 to 60", ekArc, 0, 300, 60, 0, 0},
        {"arc 0 to 720", ekArc, 0, 0, 720, 0, 0},
        {"arc -10 to -20", ekArc, 0, -10, -20, 0, 0},
        {"arc 17.5 to 133.25", ekArc, 0, 17.5f, 133.25f, 0, 0},
        {"elliptical arc", ekEllipticalArc, 0.5f, 20, 200, 30000, 30},
        {"elliptical arc from a negative start", ekEllipticalArc, 0.25f, -100, 10, -45500, -45.5},
        {"ellipse", ekEllipse, 0.3f, 45, 0, 0, 45},
        {"ellipse, ratio 2", ekEllipse, 2, -120, 0, 0, -120},
        {"circle by its box", ekCircle, 1, 0, 0, 0, 0},
    };
    const double radius = 10000 / 100 * K;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        clearDrawing();
        // A circle is given by two opposite corners of its box, the other kinds by centre and
        // radius.
        TDrawEntity& e = c.kind == ekCircle ? entity(ekCircle, cx - 10000, cy - 10000, cx + 10000, cy + 10000)
                                            : entity(c.kind, cx, cy, 10000, c.ratio, c.z1, c.z2);
        e.Pattern = c.pattern;
        const std::vector<Piece> pieces = piecesOf(body());
        ASSERT_FALSE(pieces.empty());
        // The table has ratio 0 for plain arcs, which would divide by zero below, so they count as
        // 1.
        const double ratio = c.kind == ekArc || c.kind == ekCircle ? 1 : c.ratio;
        const double phi = c.rotation * M_PI / 180;
        for (const Piece& p : pieces)
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const Pt q = at(p, t);
                const double dx = q.x - centre.x, dy = q.y - centre.y;
                // Turns the point back by the rotation, so that u runs along the ellipse's main
                // axis and v across it.
                const double u = std::cos(phi) * dx + std::sin(phi) * dy, v = -std::sin(phi) * dx + std::cos(phi) * dy;
                // Dividing v by the ratio stretches the ellipse to a circle. The tolerance of 0.05
                // percent, about 0.14 units here, leaves room for the Bézier approximation, some
                // 0.03 percent at 90 degrees, and for rounded coordinates.
                EXPECT_NEAR(std::hypot(u, v / ratio), radius, radius * 0.0005) << "t " << t;
            }
    }
}

TEST_F(PdfCurves, ArcsRunCounterClockwiseInPiecesOfAtMost90Degrees) {
    struct Case {
        float from, to;
        int start;
        // End angle of each piece, wrapped to 0..359. From 300 to 60 the span is 120: one piece of
        // 90 ends at 390, that is 30, and the rest at 60. From -10 to -20 the span is 350, so
        // three full pieces and one of 80.
        std::vector<int> ends;
    };
    const Case cases[] = {
        {0, 90, 0, {90}},
        {0, 360, 0, {90, 180, 270, 0}},
        {-90, 0, 270, {0}},
        {300, 60, 300, {30, 60}},
        {0, 720, 0, {90, 180, 270, 0}},   // a full turn, once
        {-10, -20, 350, {80, 170, 260, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        clearDrawing();
        entity(ekArc, cx, cy, 10000, 0, c.from, c.to);
        const std::string arcBody = body();
        const std::vector<Piece> pieces = piecesOf(arcBody);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(angleOf(pieces.front().p0), c.start);
        std::vector<int> ends;
        for (const Piece& p : pieces) ends.push_back(angleOf(p.p1));
        EXPECT_EQ(ends, c.ends);
        // The stroke is the last thing in the content, with no line end behind it.
        EXPECT_EQ(arcBody.substr(arcBody.size() - 3), "\r\nS");
        // An elliptical arc of ratio 1 turned by 0 is the same arc.
        clearDrawing();
        entity(ekEllipticalArc, cx, cy, 10000, 1, c.from, c.to);
        EXPECT_EQ(body(), arcBody);
    }
}

// No span, or a radius beyond any page number at its group's scale: no piece, the set-up and "S".
TEST_F(PdfCurves, AnArcWithoutPiecesWritesItsSetUpAndS) {
    entity(ekArc, cx, cy, 10000, 0, 45, 45);
    EXPECT_EQ(body(), crlfJoined({"[] 0 d", "[] 0 d", "0 0 0 RG", "0.37 w", "S"}));
    clearDrawing();
    context.Write.GroupScales[1] = 1e6f;
    // The radius is already near the largest float, about 3.4e38, before the group's scale
    // multiplies it by a million. The arc is dropped without any unusable number reaching the
    // page.
    entity(ekArc, cx, cy, 3e38f, 0, 0, 90).Group = 1;
    EXPECT_EQ(body(), crlfJoined({"[] 0 d", "[] 0 d", "0 0 0 RG", "0.37 w", "S"}));
}

// A filled ellipse is painted in pass 0, so whatever pass 1 draws lies over it; its own pass 1
// leaves just a dash line and a line end. Brush 2 has no fill, and the outline then waits for pass
// 1.
TEST_F(PdfCurves, AFilledEllipseIsFilledAndOutlinedUnderThePassOneEntities) {
    struct Case {
        uint16_t brush;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1, {"[] 0 d", "0 0 0 RG", "0 1 0 rg", "0.37 w", "m", "c", "c", "c", "c", "B", "[] 0 d", ""}},
        {2, {"[] 0 d", "[] 0 d", "0 0 0 RG", "0.37 w", "m", "c", "c", "c", "c", "S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brush);
        clearDrawing();
        TDrawEntity& e = entity(ekEllipse, cx, cy, 10000, 0.5f, 30);
        e.BrushStyle = c.brush;
        e.FillColour = 0x00FF00;
        std::vector<std::string> lines = splitCrlf(body());
        // Cuts path lines down to their operator, so the comparison covers order and number of
        // operators and not coordinates. The blank before the letter marks a line with operands.
        for (std::string& l : lines)
            if (l.size() > 2 && (l.back() == 'm' || l.back() == 'c') && l[l.size() - 2] == ' ') l = l.back();
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(PdfCurves, APointIsADiscOfThePrintRadius) {
    entity(ekPoint, 5000, 5000);
    const std::vector<std::string> lines = splitCrlf(body());
    // Set-up of three lines, the move, four quarter curves and the fill. A point has no dash line
    // from pass 0.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"[] 0 d", "0 0 0 rg", "0.37 w", "143.14 700.12 m",
                                        "143.14 700.9 142.51 701.54 141.73 701.54 c"}));
    EXPECT_EQ(lines.back(), "f");
    std::vector<std::string> ends;
    // The disc starts at its right and runs counter-clockwise over top, left and bottom. Its
    // radius is 0.5 mm, 1.42 units: 141.73 becomes 143.14.
    for (const Piece& p : piecesOf(body())) ends.push_back(PdfNumber(p.p1.x) + " " + PdfNumber(p.p1.y));
    EXPECT_EQ(ends, (std::vector<std::string>{"141.73 701.54", "140.31 700.12", "141.73 698.7", "143.14 700.12"}));
}

TEST_F(PdfCurves, DimensionsShowTheirRoundedLengthBetweenDots) {
    struct Case {
        float length;
        int32_t angle;
        std::string matrix, digits;
    };
    // Halves round to the even number: 1820.5 shows 1820 and 1821.5 shows 1822. The digits are the
    // hexadecimal character codes, so 0 is 30.
    const Case cases[] = {
        {1820.5f, 0, "1 0 0 1", "31383230"},
        {1821.5f, 0, "1 0 0 1", "31383232"},
        {1820.5f, 90, "0 1 -1 0", "31383230"},
        {0, 0, "1 0 0 1", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        clearDrawing();
        // The last two values place the text: 20 mm across and 9 mm down, which is 56.69 and
        // 816.34 on the page.
        TDrawEntity& e = entity(ekDimension, 1000, 1000, 1000 + c.length, 1000, 2000, 900);
        e.LineType = 300;
        // The angle turns the text matrix only; the measured line stays horizontal.
        e.Pattern = c.angle;
        const std::vector<std::string> lines = splitCrlf(body());
        ASSERT_EQ(lines.size(), 24u);
        EXPECT_EQ(lines[4], c.length == 0 ? "28.35 813.5 l" : c.length < 1821 ? "79.95 813.5 l" : "79.98 813.5 l");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 7),
                  (std::vector<std::string>{"S", "0 0 0 rg"}));
        EXPECT_EQ(lines[7], "29.76 813.5 m") << "the first dot, 0.5 mm round";
        EXPECT_EQ(lines[12], "f");
        EXPECT_EQ(lines[18], "f");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 19, lines.end()),
                  (std::vector<std::string>{"BT", "/F1 7.23 Tf", c.matrix + " 56.69 816.34 Tm",
                                            "<" + c.digits + "> Tj", "ET"}));
    }
}

}  // namespace
