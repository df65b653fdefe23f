// Figures drawn by the tools and written as DXF: a rectangle and an ellipse
// come out as one outline each, without the pen-less faces the tools keep
// beside their outlines.
#include <algorithm>
#include "exchange/dxf_write_support_test.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

using DrawnDxf = PlayFixture;

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";

TEST_F(DrawnDxf, ARectangleAndAnEllipseAreOneOutlineEach) {
    play(std::string(View) +
         // A rectangle by its diagonal from the palette, not turned.
         "call ToolDlg2.SikakuBtnMouseDown.L\n"
         "click L 200 200\nmove 250 230\nmove 300 260\nclick L 300 260\nmove 301 260\nclick L 300 260\n"
         // An ellipse by its centre from the circle fly-out.
         "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn5MouseDown.L\n"
         "click L 200 150\nmove 230 140\nmove 260 120\nclick L 260 120\nmove 300 150\nmove 200 80\nmove 320 90\n"
         "click L 320 90\n");
    const uint8_t slot = w->Slot();
    FileContext context;
    context.Scale = DrawingScale[slot];
    context.PaperWidth = DrawingPaperWidth[slot];
    context.PaperHeight = DrawingPaperHeight[slot];
    context.Write.GroupScales.fill(1.0f);
    for (bool polylines : {false, true}) {
        SCOPED_TRACE(polylines ? "polylines" : "lines");
        context.DxfPolyline = polylines;
        const std::vector<std::string> types = typesOf(writtenEntities(WriteDxfDrawing(slot, context)));
        auto count = [&](const char* type) { return std::count(types.begin(), types.end(), type); };
        // The ellipse: 360 chords of one degree; the rectangle: four edges or one polyline of five vertices.
        EXPECT_EQ(count("LINE"), polylines ? 360 : 364);
        EXPECT_EQ(count("POLYLINE"), polylines ? 1 : 0);
        EXPECT_EQ(count("VERTEX"), polylines ? 5 : 0);
        EXPECT_EQ(types.size(), polylines ? 367u : 364u);
    }
}

}  // namespace
