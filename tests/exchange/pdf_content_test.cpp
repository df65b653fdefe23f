// The PDF page content: which entities reach the page in which pass, the
// line ends between their blocks, the print table's colours, widths and
// dashes, and the lines, figures and texts they write.
#include <algorithm>
#include <functional>
#include <sstream>
#include "exchange/pdf_support_test.h"

namespace {

using PdfContent = PdfTest;

// Ten millimetres come out as 28.35 and page y counts up from the paper's bottom: y 1000 is 10 mm
// from the top, so 297 - 10 = 287 mm gives 813.5. The width 0.37 is 0.13 mm in the same units.
constexpr std::string_view D = "[] 0 d", RG = "0 0 0 RG", W = "0.37 w";
constexpr std::string_view M1 = "28.35 813.5 m", L1 = "141.73 813.5 l";   // (1000, 1000) to (5000, 1000)

// Every live line writes its dash setting once in pass 0, where nothing else of it appears, and
// again in pass 1 before its path. One plain line therefore gives D twice, two lines give D, D and
// then D before each path.
TEST_F(PdfContent, EntitiesGiveTheirLinesInTheirPass) {
    struct Case {
        const char* why;
        std::function<void()> draw;
        std::string body;
    };
    auto line = [this](float y, int32_t lineType = 1) -> TDrawEntity& {
        TDrawEntity& e = entity(ekLine, 1000, y, 5000, y);
        e.LineType = lineType;
        return e;
    };
    // Dash 10 mm, gap 1 mm. The offset equals the dash length, so the pattern begins with the gap.
    const std::string dash2 = "[28.35 2.83 ] 28.35 d";
    const Case cases[] = {
        {"nothing live: undone, hidden layer, hidden group, group 17",
         [&] {
             // Each entity here fails for one reason alone, and the body stays empty: without a
             // live entity not even the dash setting is written.
             line(1000).Step = 2;
             line(1000).Layer = 3;
             LayerVisible[d][0][3] = 0;
             line(1000).Group = 2;
             GroupVisible[d][2] = 0;
             line(1000).Group = 17;
         },
         ""},
        {"what is not live writes no line end either",
         [&] {
             // Only the first line is live. A dash line or a bare line end from either of the
             // other two would lengthen the expected list.
             line(1000);
             line(1000).Step = 2;
             line(1000).Layer = 3;
             LayerVisible[d][0][3] = 0;
         },
         crlfJoined({D, D, RG, W, M1, L1, "S"})},
        {"an auxiliary line is left out, an auxiliary text written",
         [&] {
             // Both entities have line type 13, so the kind decides. The text keeps its place but
             // shrinks to size 0.03, against 8.43 for an ordinary one, and a text adds no dash
             // line in pass 0.
             line(1000, 13);
             text("A", 1000, 1000).LineType = 13;
         },
         crlfJoined({"BT", "/F1 0.03 Tf", "0 0 0 rg", "1 0 0 1 28.35 813.51 Tm", "<41> Tj", "ET"})},
        {"two black lines: one colour line and one width line",
         [&] {
             // Colour and width are written only when they change, so the second path follows its
             // dash line directly.
             line(1000);
             line(2000);
         },
         crlfJoined({D, D, D, RG, W, M1, L1, "S", D, "28.35 785.16 m", "141.73 785.16 l", "S"})},
        {"a filled figure in pass 0 owes its line end to the line after it, in both passes",
         [&] {
             const float pts[4][2] = {{1000, 1000}, {5000, 1000}, {5000, 2000}, {1000, 1000}};
             for (int k = 0; k < 3; ++k) {
                 // Three lines make one closed triangle, written as a single path: each element
                 // adds its end point, and the figure is painted once with B.
                 TDrawEntity& e = entity(ekLine, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
                 // Elements before the last carry negative running numbers and the last a positive
                 // count: -1, -2, 3.
                 e.PolyIndex = k == 2 ? 3 : -(k + 1);
                 e.Pattern = 0, e.BrushStyle = 1, e.FillColour = 0x00FF00;
             }
             line(1000);
         },
         crlfJoined({D, RG, "0 1 0 rg", W, M1, L1, "141.73 785.16 l", "28.35 813.5 l", "B", D, "", D, "", "", "", D,
                     M1, L1, "S"})},
        {"both ends left of the paper: dropped; from -5 to 5 mm: kept",
         [&] {
             // A line off the paper still writes its dash setting in both passes, unlike an entity
             // that is not live, hence four D. The kept line is not cut at the edge: -5 mm stays
             // as x = -14.17.
             entity(ekLine, -500, 1000, -100, 1000);
             entity(ekLine, -500, 1000, 500, 1000);
         },
         crlfJoined({D, D, D, D, RG, W, "-14.17 813.5 m", "14.17 813.5 l", "S"})},
        {"print thickness 0 and 13",
         [&] {
             // The entity's colour selects the row of the print table, here row 5 with thickness
             // 0, which PDF draws as the thinnest line the device can. The black line after it
             // must set colour and width again.
             context.Values.PrtColor[5] = 0x0000FF;
             context.Values.PrtThick[5] = 0;
             // Colours hold red in the lowest byte: 0x0000FF becomes 1 0 0, and 0x8000FF in the
             // next case has blue 128, so 128 / 255 = 0.50196.
             line(1000).Colour = 0x0000FF;
             line(1000);
         },
         crlfJoined({D, D, D, "1 0 0 RG", "0 w", M1, L1, "S", D, RG, W, M1, L1, "S"})},
        {"a colour outside the sixteen, its print colour -1: its own colour",
         [&] { line(1000).Colour = 0x8000FF; },
         crlfJoined({D, D, "1 0 0.501960784313725 RG", W, M1, L1, "S"})},
        {"a transparent line keeps the dash line before it",
         [&] {
             // Type 6 writes no dash setting in either pass, so its path is stroked with the
             // pattern of type 2 still in force.
             line(1000, 2);
             line(1000, 6);
         },
         crlfJoined({dash2, dash2, RG, W, M1, L1, "S", M1, L1, "S"})},
        {"texts: horizontal, vertical, at 30 degrees, in CP932",
         [&] {
             // The vertical text uses the second font and a matrix turned by 90 degrees although
             // its angle is 0. The empty text still gets a complete block with an empty string,
             // and the fill colour is written for the first text only.
             text("A", 1000, 1000);
             text("平面", 1000, 1000, 0, true);
             text("", 1000, 1000, 30);
         },
         crlfJoined({"BT", "/F1 8.43 Tf", "0 0 0 rg", "1 0 0 1 28.35 814.99 Tm", "<41> Tj", "ET", "BT",
                     "/F2 8.43 Tf", "0 1 -1 0 28.35 814.99 Tm", "<95BD96CA> Tj", "ET", "BT", "/F1 8.43 Tf",
                     "0.87 0.5 -0.5 0.87 28.35 814.99 Tm", "<> Tj", "ET"})},
    };
    const FileContext base = context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        clearDrawing();
        // Some cases change the print table, so the saved context must be put back before each
        // drawing is built.
        context = base;
        c.draw();
        EXPECT_EQ(body(), c.body);
    }
}

// The polyline of an arc element: 2-degree steps and the end, in the order
// its direction gives; the path starts at its first point.
// A face with no pen is a fill without a stroke, or nothing when unfilled.
TEST_F(PdfContent, FacesWithNoPenAreFilledWithoutAnOutlineOrLeftOut) {
    // The body of an empty drawing is the measure for "nothing written".
    const std::string empty = body();
    facesWithNoPen(2);
    EXPECT_EQ(body(), empty);
    clearDrawing();
    facesWithNoPen(1);
    int fills = 0, strokes = 0;
    std::istringstream in(body());
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // The operator is the last word. On a line without a space rfind gives npos, and adding 1
        // wraps to 0, so the whole line is taken.
        const std::string op = l.substr(l.rfind(' ') + 1);
        fills += op == "f";
        // S and s stroke, B and b fill and stroke; any of these would put an outline around a face
        // without a pen.
        strokes += op == "S" || op == "B" || op == "s" || op == "b";
    }
    EXPECT_EQ(fills, 3);
    EXPECT_EQ(strokes, 0);
}

TEST_F(PdfContent, ArcElementsOfAFigureArePolylines) {
    struct Case {
        float from, to, direction;
        // Points count every 2-degree step plus the end, even when a step already falls on it: 90
        // degrees give 46 + 1 = 47, and 350 to 10 gives 11 + 1 = 12.
        size_t points;
        std::string first, last;
    };
    const Case cases[] = {
        {0, 90, 1, 47, "170.07 700.12", "141.73 728.47"},
        {0, 90, 2, 47, "141.73 728.47", "170.07 700.12"},
        {0, 90, 3, 47, "170.07 700.12", "141.73 728.47"},   // neither direction: start to end
        {350, 10, 1, 12, "169.64 695.2", "169.64 705.04"},
        {-90, 0, 1, 47, "141.73 671.78", "170.07 700.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.to) + " " + std::to_string(c.direction));
        clearDrawing();
        TDrawEntity& a = entity(ekArc, 5000, 5000, 1000, c.direction, c.from, c.to);
        a.PolyIndex = -1;
        a.Pattern = 0, a.BrushStyle = 1, a.FillColour = 0x00FF00;
        // A line of no length at the arc's centre ends the figure, so the path runs from the arc's
        // last point to the centre and encloses a sector.
        TDrawEntity& last = entity(ekLine, 5000, 5000, 5000, 5000);
        last.PolyIndex = 2;
        last.Pattern = 0, last.BrushStyle = 1;
        const std::vector<std::string> lines = splitCrlf(body());
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
                  (std::vector<std::string>{std::string(D), std::string(RG), "0 1 0 rg", std::string(W)}));
        EXPECT_EQ(lines[4], c.first + " m");
        const auto ls = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.size() > 2 && l.compare(l.size() - 2, 2, " l") == 0;
        });
        // The first point is the m, so 47 points leave 46 segments, and the closing line adds one.
        EXPECT_EQ(size_t(ls), c.points - 1 + 1) << "its segments and the closing line's";
        const auto closing = std::find(lines.begin(), lines.end(), "B");
        ASSERT_NE(closing, lines.end()) << "fill and outline together";
        EXPECT_EQ(*(closing - 2), c.last + " l");
        EXPECT_EQ(*(closing - 1), "141.73 700.12 l");
    }
}

}  // namespace
