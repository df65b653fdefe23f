// Solid fills of circles and ellipses drawn with the tools go to SFC as a
// curve, its composite curve and its fill, as a filled rectangle's do; the
// program's reader takes them back, and the drawing read writes the same
// file again: every entity once, with its fill.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include "app/filemenu.h"
#include "exchange/sxf/sxf_read.h"
#include "exchange/sxf/sxf_write.h"
#include "exchange/sxf_write_support_test.h"
#include "platform/sjis.h"
#include "store/drawings.h"
#include "store/qls_support_test.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

using SxfRoundFills = PlayFixture;

// 1/100 at a pixel a millimetre: the clicks fall on pixels. Red solid brush.
constexpr const char* Brush = "set DrawingScale[1] 100\nview 1 0 0\nset BrushPattern 0\nset BrushColour 255\n";
constexpr const char* Shapes =
    // A rectangle by its diagonal, not turned.
    "call ToolDlg2.SikakuBtnMouseDown.L\n"
    "click L 2000 2000\nmove 4000 3000\nmove 6000 4000\nclick L 6000 4000\nmove 6100 4000\nclick L 6000 4000\n"
    // A circle by its centre and a point on it.
    "call ToolDlg2.EnBtnMouseDown.L\nclick L 10000 10000\nclick L 14000 10000\n"
    // An ellipse by its centre, a point whose distances give the radii, the turn.
    "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn5MouseDown.L\n"
    "click L 20000 10000\nclick L 25000 12000\nclick L 30000 10000\n"
    // A circle with no brush.
    "set BrushPattern 1\ncall ToolDlg2.EnBtnMouseDown.L\nclick L 10000 20000\nclick L 12000 20000\n";

// The drawing-element instances of an SFC file in order, "name(parameters)",
// up to the part drawing that closes them.
std::vector<std::string> elements(const std::string& sjis) {
    std::istringstream in(SjisToUtf8(sjis));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t at = line.find(" = ");
        if (line.empty() || line[0] != '#' || at == std::string::npos) continue;
        const std::string instance = line.substr(at + 3, line.size() - at - 4);
        if (instance.starts_with("sfig_org_feature")) break;
        out.push_back(instance);
    }
    // The sixteen definitions come first.
    return std::vector<std::string>(out.begin() + std::min<size_t>(16, out.size()), out.end());
}

std::string name(const std::string& instance) { return instance.substr(0, instance.find('(')); }

// The n-th plain parameter of an instance.
std::string parameter(const std::string& instance, int n) {
    size_t at = instance.find('(') + 1;
    for (int k = 0; k < n; ++k) at = instance.find(',', at) + 1;
    return instance.substr(at + 1, instance.find('\'', at + 1) - at - 1);
}

// What the read drawing holds: each kind by its fill, "circle filled 0000FF".
std::map<std::string, int> kindsAndFills(uint8_t d) {
    std::map<std::string, int> out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const char* kind = e.Kind == ekLine ? "line" : e.Kind == ekCircle ? "circle" : e.Kind == ekEllipse ? "ellipse" : "other";
        char fill[16];
        std::snprintf(fill, sizeof fill, "%06X", unsigned(e.FillColour) & 0xFFFFFF);
        ++out[std::string(kind) + (e.BrushStyle == 1 ? std::string(" filled ") + fill : " unfilled")];
    }
    return out;
}

// What each fill of the elements fills, by the feature written right before
// the composite curve it names, sorted; every fill red (code 2).
std::vector<std::string> filledOutlines(const std::vector<std::string>& elements) {
    std::vector<std::string> outlines, filled;   // the outline of each composite curve, by its number
    for (size_t i = 0; i < elements.size(); ++i) {
        if (name(elements[i]) == "composite_curve_org_feature" && i > 0) outlines.push_back(name(elements[i - 1]));
        if (name(elements[i]) != "fill_area_style_colour_feature") continue;
        EXPECT_EQ(parameter(elements[i], 1), "2") << elements[i];
        const size_t curve = std::stoul(parameter(elements[i], 2));
        if (curve >= 1 && curve <= outlines.size()) filled.push_back(outlines[curve - 1]);
        else ADD_FAILURE() << "a fill of no curve written before it: " << elements[i];
    }
    std::sort(filled.begin(), filled.end());
    return filled;
}

TEST_F(SxfRoundFills, FilledCirclesAndEllipsesKeepTheirFillThroughSfcAndBack) {
    play(std::string(Brush) + Shapes);
    const uint8_t slot = w->Slot();
    const FileContext context = ProgramFileContext(slot);
    const std::optional<std::string> first = WriteSxfDrawing(slot, context);
    ASSERT_TRUE(first);
    EXPECT_EQ(CheckSfc(*first).substr(0, 3), "ok\n") << CheckSfc(*first);

    // The rectangle's polyline, the circle and the ellipse are filled; the
    // outlines drawn besides them, and the circle without a brush, are
    // written once each.
    const std::vector<std::string> written = elements(*first);
    EXPECT_EQ(filledOutlines(written), (std::vector<std::string>{"circle_feature", "ellipse_feature", "polyline_feature"}));
    std::map<std::string, int> counts;
    for (const std::string& e : written) ++counts[name(e)];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"circle_feature", 3}, {"composite_curve_org_feature", 3},
                                                  {"ellipse_feature", 2}, {"fill_area_style_colour_feature", 3},
                                                  {"line_feature", 4}, {"polyline_feature", 1}}));

    // The program's reader: one filled and one plain of each, the plain circle.
    const FileResult r = ReadSxfBytes(*first, "fills.sfc", BatchSlot, context);
    ASSERT_TRUE(r.Ok) << r.Message;
    const std::map<std::string, int> want{{"line filled 0000FF", 4}, {"line unfilled", 4},
                                          {"circle filled 0000FF", 1}, {"circle unfilled", 2},
                                          {"ellipse filled 0000FF", 1}, {"ellipse unfilled", 1}};
    EXPECT_EQ(kindsAndFills(BatchSlot), want);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[BatchSlot])) {
        if (e.BrushStyle != 1 || e.Kind == ekLine) continue;
        if (e.Kind == ekCircle) {
            // Centre (10000, 10000), radius 4000, as clicked.
            EXPECT_NEAR((e.X1 + e.X2) / 2, 10000, 1e-2);
            EXPECT_NEAR((e.Y1 + e.Y2) / 2, 10000, 1e-2);
            EXPECT_NEAR(std::fabs(e.X2 - e.X1) / 2, 4000, 1e-2);
        } else {
            EXPECT_NEAR(e.X1, 20000, 1e-2);
            EXPECT_NEAR(e.Y1, 10000, 1e-2);
        }
    }

    // Written again, the drawing read gives the same elements, filled alike.
    const std::optional<std::string> second = WriteSxfDrawing(BatchSlot, ProgramFileContext(BatchSlot));
    FreeDrawingLists(BatchSlot);
    ASSERT_TRUE(second);
    std::vector<std::string> again = elements(*second), before = written;
    EXPECT_EQ(filledOutlines(again), filledOutlines(before));
    std::sort(again.begin(), again.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(again, before);
}

// Hand-made files: a fill names the curve of a circle or an ellipse written
// alone right before it; any other curve's circle is no boundary.
class SxfRoundFillsRead : public QlsSlotTest {
protected:
    // The brush and the fill of each circle and ellipse read, in list order: "circle 1 0000FF".
    std::vector<std::string> rounds(const std::vector<std::string>& instances) {
        std::string s = "ISO-10303-21;\r\nDATA;\r\n";
        for (const std::string& i : instances) s += "/*SXF\r\n" + i + "\r\nSXF*/\r\n";
        const uint8_t d = newDrawing();
        FileContext context;
        const FileResult r = ReadSxfBytes(Utf8ToSjis(s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n"), "/w/a.sfc", d, context);
        EXPECT_TRUE(r.Ok) << r.Message;
        std::vector<std::string> out;
        for (const TDrawEntity* e : entities(d)) {
            if (e->Kind != ekCircle && e->Kind != ekEllipse) continue;
            char fill[16];
            std::snprintf(fill, sizeof fill, "%06X", unsigned(e->FillColour) & 0xFFFFFF);
            out.push_back(std::string(e->Kind == ekCircle ? "circle " : "ellipse ") + std::to_string(e->BrushStyle) +
                          (e->BrushStyle == 1 ? std::string(" ") + fill : ""));
        }
        return out;
    }
};

TEST_F(SxfRoundFillsRead, AFillOfACircleOrEllipseCurveFillsIt) {
    const std::string circle = "#1 = circle_feature('1','1','1','3','100.0000','100.0000','50.0000')";
    const std::string ellipse = "#1 = ellipse_feature('1','1','1','3','100.0000','100.0000','50.0000','20.0000','30.0000')";
    const std::string square = "#1 = polyline_feature('1','1','1','3','5','(0,10,10,0,0)','(0,0,10,10,0)')";
    const std::string arc = "#1 = arc_feature('1','1','1','3','0.0000','0.0000','5.0000','0','0.0000','180.0000')";
    const std::string curve = "#2 = composite_curve_org_feature('2','1','3','1')";
    auto fill = [](int n, const char* holes = "'0','()'") {
        return "#3 = fill_area_style_colour_feature('1','2','" + std::to_string(n) + "'," + holes + ")";
    };
    const struct {
        const char* why;
        std::vector<std::string> instances;
        std::vector<std::string> want;
    } rows[] = {
        {"a circle's curve filled", {circle, curve, fill(1)}, {"circle 1 0000FF"}},
        {"an ellipse's curve filled", {ellipse, curve, fill(1)}, {"ellipse 1 0000FF"}},
        {"the second of two circles, the one right before the curve", {circle, circle, curve, fill(1)},
         {"circle 2", "circle 1 0000FF"}},
        {"a circle before the lines of a curve is none of it", {circle, square, curve, fill(1)}, {"circle 2"}},
        {"nor before an arc, which no curve takes", {circle, arc, curve, fill(1)}, {"circle 2"}},
        {"a curve no fill names keeps its circle plain", {circle, curve}, {"circle 2"}},
        {"a fill with holes fills no circle", {circle, curve, circle, curve, fill(1, "'1',(2)")},
         {"circle 2", "circle 2"}},
        {"a fill of another curve leaves it", {circle, curve, square, curve, fill(2)}, {"circle 2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(rounds(row.instances), row.want);
    }
}

}  // namespace
