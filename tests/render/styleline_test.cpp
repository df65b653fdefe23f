// The styled-line painter: dash tables per device resolution and the walk
// of the pattern across segments.
#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include "platform/metafile.h"
#include "render/styleline.h"

namespace {

using Step = std::tuple<char, int, int>;   // 'm' move or 'l' line, x, y

// The line holds a pointer to the canvas beside it, and the canvas a reference to mf, so a Painter
// must stay where it was built and not be copied.
struct Painter {
    explicit Painter(int dpi) {
        canvas.SetDeviceCaps(dpi, 1920, 1080, 508, 286);
        line.Canvas = &canvas;
    }
    std::vector<Step> steps() const {
        std::vector<Step> out;
        for (const auto& r : mf.Records())
            out.emplace_back(r.Op == TMetaOp::LineTo ? 'l' : 'm', r.Args[0], r.Args[1]);
        return out;
    }
    TMetafile mf;
    TMetafileCanvas canvas{mf};
    TStyleLine line;
};

}  // namespace

TEST(StyleLine, DashTablesFollowTheDeviceResolution) {
    struct Case {
        int dpi;
        uint8_t style;
        std::vector<int> dashes;
    };
    // The lengths follow from 72 dpi by dpi / 72, each rounded on its own: 8 becomes 8 * 96 / 72 =
    // 10.67, so 11. At 81 dpi, 4 becomes 4.5 and rounds to 4, while 12 becomes 13.5 and rounds to
    // 14.
    const Case cases[] = {
        {96, 2, {5, 5}}, {96, 3, {32, 11}}, {96, 4, {16, 11, 5, 11}}, {96, 5, {16, 5, 5, 5, 5, 5}},
        {72, 3, {24, 8}}, {120, 4, {20, 13, 7, 13}}, {120, 5, {20, 7, 7, 7, 7, 7}},
        {81, 2, {4, 4}}, {81, 4, {14, 9, 4, 9}},   // halves to even
    };
    for (const Case& c : cases) {
        Painter p(c.dpi);
        p.line.SetStyle(c.style);
        ASSERT_EQ(p.line.DashCount, int(c.dashes.size())) << c.dpi << " " << int(c.style);
        int period = 0;
        for (size_t k = 0; k < c.dashes.size(); ++k) {
            // The table counts its elements from 1; odd ones are drawn and even ones are gaps.
            EXPECT_EQ(p.line.Dashes[k + 1], c.dashes[k]) << c.dpi << " style " << int(c.style) << " element " << k + 1;
            period += c.dashes[k];
        }
        EXPECT_EQ(p.line.Period, period);
    }
    Painter fresh(96);
    fresh.line.SetStyle(1);   // keeps the table of construction
    EXPECT_EQ(fresh.line.Dashes[1], 20);
    EXPECT_EQ(fresh.line.Period, 40);
    fresh.line.SetWidth(0);
    EXPECT_EQ(fresh.line.Width, 1);
}

TEST(StyleLine, DottedPatternContinuesAcrossSegments) {
    Painter p(96);
    p.line.SetStyle(2);
    p.line.ResetDash(0, 0);
    p.line.LineTo(23, 0);
    // Dashes and gaps are 5 long. At 23 two periods of 10 and 3 pixels of a dash are used. DashPos
    // names the next pixel of the element, counted from 1, hence 4.
    EXPECT_EQ(p.steps(), (std::vector<Step>{{'m', 0, 0}, {'l', 5, 0}, {'m', 10, 0}, {'l', 15, 0}, {'m', 20, 0}, {'l', 23, 0}}));
    EXPECT_EQ(p.line.DashIndex, 1);
    EXPECT_EQ(p.line.DashPos, 4);
    p.line.LineTo(30, 0);
    const auto s = p.steps();
    // The open dash goes on for its last 2 pixels with no new move. The gap then ends exactly at
    // 30, which wraps to element 1, position 1.
    EXPECT_EQ(s[6], (Step{'l', 25, 0}));
    EXPECT_EQ(s[7], (Step{'m', 30, 0}));
    EXPECT_EQ(p.line.DashIndex, 1);
    EXPECT_EQ(p.line.DashPos, 1);
}

TEST(StyleLine, DashTurnsACornerInsideAnElement) {
    Painter p(96);
    p.line.SetStyle(3);
    p.line.ResetDash(0, 0);
    p.line.LineTo(50, 0);
    // Dash 32 and gap 11 end at 43, so 7 pixels of the next dash lie before the corner. The other
    // 25 go down to y = 25, and 5 of the gap are used at y = 30. The closing move leaves the pen
    // at the segment's end.
    EXPECT_EQ(p.line.DashPos, 8);
    p.line.LineTo(50, 30);
    const auto s = p.steps();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[1], (Step{'l', 32, 0}));
    EXPECT_EQ(s[2], (Step{'m', 43, 0}));
    EXPECT_EQ(s[3], (Step{'l', 50, 0}));
    EXPECT_EQ(s[4], (Step{'l', 50, 25}));
    EXPECT_EQ(s[5], (Step{'m', 50, 30}));
    EXPECT_EQ(p.line.DashIndex, 2);
    EXPECT_EQ(p.line.DashPos, 6);
}

TEST(StyleLine, SolidAndEmptySegmentsLeaveThePatternAlone) {
    Painter p(96);
    p.line.SetStyle(2);
    p.line.ResetDash(0, 0);
    p.line.LineTo(3, 0);
    const size_t before = p.mf.Records().size();
    p.line.LineTo(3, 0);   // to the pen position itself
    EXPECT_EQ(p.mf.Records().size(), before);
    p.line.SetStyle(1);
    // A solid segment is a single line however long it is, and the 3 pixels already used of the
    // dotted dash stay counted.
    p.line.LineTo(100, 0);
    EXPECT_EQ(p.steps().back(), (Step{'l', 100, 0}));
    EXPECT_EQ(p.line.DashPos, 4);
    EXPECT_EQ(p.canvas.Pen.Style, psSolid);
}
