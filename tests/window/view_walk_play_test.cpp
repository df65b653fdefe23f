// The view commands on a drawing that reaches far beyond the view: each
// repaint the place index serves is drawn beside the full walk by the
// place check, and the screen is checked after every gesture.
#include <array>
#include <cstdio>
#include <sstream>
#include <vector>
#include "store/place_index.h"
#include "support/play_fixture.h"

namespace {

class ViewWalkPlay : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        checking = PlaceIndexCrossCheck();
        SetPlaceIndexCrossCheck(true);
    }
    void TearDown() override {
        SetPlaceIndexCrossCheck(checking);
        PlayFixture::TearDown();
    }
    bool checking = false;
};

// Lines, circles, arcs (one with its end below its start), texts and a
// figure over an A3 sheet at 1/100.
std::string plan() {
    std::string out = "set DrawingScale[1] 100\nset DrawingPaperWidth[1] 420\nset DrawingPaperHeight[1] 297\n";
    const char* look = "LineType=1 Width=1 BrushStyle=2 DrawMode=1";
    char line[256];
    for (int i = 0; i < 300; ++i) {
        const float x = float(i % 20) * 2100 + 150, y = float(i / 20) * 1980 + 120;
        switch (i % 4) {
        case 0: std::snprintf(line, sizeof line, "add Kind=1 %s X1=%g Y1=%g X2=%g Y2=%g\n", look, x, y, x + 1800, y + 700); break;
        case 1: std::snprintf(line, sizeof line, "add Kind=2 %s X1=%g Y1=%g X2=%g Y2=%g\n", look, x, y, x + 900, y + 900); break;
        case 2: std::snprintf(line, sizeof line, "add Kind=5 %s X1=%g Y1=%g X2=600 Y2=1 Z1=300 Z2=%d\n", look, x, y, i % 8 == 2 ? 40 : 350); break;
        default: std::snprintf(line, sizeof line, "add Kind=4 LineType=400 BrushStyle=0 X1=%g Y1=%g X2=%g Y2=%g Text=\"文字%d\"\n", x, y, x, y, i); break;
        }
        out += line;
    }
    out += "add Kind=1 LineType=1 Width=1 BrushStyle=1 FillColour=255 PolyIndex=-1 X1=18000 Y1=12000 X2=26000 Y2=12000\n"
           "add Kind=1 LineType=1 Width=1 BrushStyle=1 FillColour=255 PolyIndex=-2 X1=26000 Y1=12000 X2=26000 Y2=18000\n"
           "add Kind=1 LineType=1 Width=1 BrushStyle=1 FillColour=255 PolyIndex=3 X1=26000 Y1=18000 X2=18000 Y2=12000\n"
           "add Kind=1 LineType=1 Width=40 BrushStyle=2 DrawMode=1 X1=0 Y1=14000 X2=42000 Y2=14100\n";
    // Added behind the program's back: the whole view's cached picture is old.
    return out + "set CacheBitmapStale 1\nrepaint\n";
}

}  // namespace

TEST_F(ViewWalkPlay, ZoomPanScrollAndTheFormerAndWholeViewsDrawWhatTheFullWalkDraws) {
    const std::string out = play(plan() +
                                 "view 16 20000 13000\nview\n"
                                 // 拡大 and 縮小.
                                 "call TMDIChild.K76Click\nview\ncall TMDIChild.K77Click\nview\n"
                                 // A pan with the shift key held, then scrolls by the keys.
                                 "drag L +shift px 300 300 px 180 240\nview\nkey Left\nkey Down\n"
                                 // The both-button boxes: a zoom box, then the former view, then the whole sheet.
                                 "press L px 100 100\npress R px 100 100\nmove px 200 160\n"
                                 "release L px 220 170\nrelease R px 220 170\nview\n"
                                 "press L px 300 100\npress R px 300 100\nmove px 200 200\n"
                                 "release L px 200 200\nrelease R px 200 200\nview\n"
                                 "press L px 100 300\npress R px 100 300\nmove px 200 200\n"
                                 "release L px 200 200\nrelease R px 200 200\nview\n");
    // Each step took the view where it goes.
    std::vector<std::array<double, 3>> views;
    std::istringstream lines(out);
    for (std::string word; lines >> word;) {
        ASSERT_EQ(word, "view") << out;
        std::array<double, 3> v{};
        lines >> v[0] >> v[1] >> v[2];
        views.push_back(v);
    }
    ASSERT_EQ(views.size(), 7u) << out;
    EXPECT_EQ(views[1][0], 32) << "zoomed in";
    EXPECT_EQ(views[2], views[0]) << "zoomed out again";
    EXPECT_EQ(views[3][0], 16) << "panned";
    EXPECT_NE(views[3][1], views[2][1]) << "panned";
    EXPECT_GT(views[4][0], 16) << "the zoom box";
    EXPECT_EQ(views[5][0], 16) << "the former view";
    EXPECT_NE(views[5][1], views[3][1]) << "the keys scrolled the former view";
    EXPECT_EQ(views[6][1], 0) << "the whole sheet";
    EXPECT_EQ(views[6][2], 0) << "the whole sheet";
}
