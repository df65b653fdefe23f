// The sun-shadow diagram started as the user starts it: the menu's 日影図,
// "設定完了", then the true north picked on a line, in plan and in a 3D view;
// also after an arrowhead command that leaves its own pick behind, and the
// dialog's close abandoning the pick. Every gesture ends with the screen as a
// fresh repaint shows it.
#include <string>
#include "support/play_fixture.h"

namespace {

// One drawing unit a pixel; a vertical and a slanting line.
constexpr const char* Drawing =
    "set DrawingScale[1] 100\nview 100 0 0\ngen\n"
    "add Kind=1 X1=450 Y1=50 X2=450 Y2=350 Colour=16711680 LineType=1 Width=1 ShapeNo=1\n"
    "add Kind=1 X1=100 Y1=300 X2=300 Y2=100 Colour=0 LineType=1 Width=1 ShapeNo=2\n"
    "set ToolMode 1\nrepaint\n";

struct Case {
    const char* title;
    const char* before;   // what the user did first
    const char* after;    // after 設定完了
    const char* shown;
    const char* want;
};

class SunShadowNorth : public PlayFixture, public testing::WithParamInterface<Case> {};

TEST_P(SunShadowNorth, TheDialogArmsTheNorthPick) {
    const Case& c = GetParam();
    const std::string out = play(std::string(Drawing) + c.before +
                                 "call TMDIChild.K152Click\ntype NitieiDlg.Edit2 35\ncall NitieiDlg.Button4Click\n"
                                 "state ToolMode EditCommand ShadowDataReady SunShadowLast Status\n" +
                                 c.after + "state " + c.shown + "\n");
    EXPECT_EQ(out, std::string("ToolMode=20\nEditCommand=38\nShadowDataReady=1\nSunShadowLast=8\n"
                               "Status=\"真北を指示してください。\"\n") +
                       c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SunShadowNorth,
    testing::Values(
        Case{"north on a vertical line", "", "move 450 100\nclick L 450 100\ncheck screen\n",
             "ShadowAzimuth ShadowPending WorkPointX WorkPointY Status",
             "ShadowAzimuth=90\nShadowPending=1\nWorkPointX=450\nWorkPointY=350\n"
             "Status=\"日影対象建築物を選択してください。\"\n"},
        Case{"an arrowhead command before does not draw on the north line",
             "call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn11MouseDown.L\n",
             "move 200 201\nclick L 200 200\ncheck screen\n", "ShadowAzimuth ShadowPending DrawingStep[1] EditCommand2",
             "ShadowAzimuth=45\nShadowPending=1\nDrawingStep[1]=2\nEditCommand2=0\n"},
        Case{"north in a 3D view", "set Is3DView 1\nrepaint\n", "move 200 201\nclick L 200 200\ncheck screen\n",
             "ShadowAzimuth ShadowPending Status",
             "ShadowAzimuth=45\nShadowPending=1\nStatus=\"日影対象建築物を選択してください。\"\n"},
        Case{"north in a 3D view on a line straight up the paper", "set Is3DView 1\nrepaint\n",
             "move 450 100\nclick L 450 100\ncheck screen\n", "ShadowAzimuth ShadowPending",
             "ShadowAzimuth=90\nShadowPending=1\n"},
        Case{"the dialog's close abandons the pick", "",
             "call NitieiDlg.OKBtnClick\nmove 450 100\nclick L 450 100\ncheck screen\n",
             "ShadowDataReady ShadowPending", "ShadowDataReady=0\nShadowPending=0\n"}),
    [](const testing::TestParamInfo<Case>& info) { return "C" + std::to_string(info.index); });

}  // namespace

namespace {

// A wall leaning north (edges -1, -2, -3, 4 of one shape, no fill), its top
// 1.4 m up over a measuring plane of 0.4 m; north is picked on the slanting
// line, in a 3D view (whose repaint draws the colour fills as they were
// drawn) and for the colours also in plan.
constexpr const char* LeaningWall =
    "set DrawingScale[1] 100\nview 100 0 0\ngen\n"
    "add Kind=1 X1=350 Y1=350 X2=450 Y2=350 Z1=0 Z2=0 PolyIndex=-1 ShapeNo=1 Colour=0 LineType=1 "
    "Width=1 BrushStyle=2\n"
    "add Kind=1 X1=450 Y1=350 X2=450 Y2=250 Z1=0 Z2=-140 PolyIndex=-2 ShapeNo=1 Colour=0 LineType=1 "
    "Width=1 BrushStyle=2\n"
    "add Kind=1 X1=450 Y1=250 X2=350 Y2=250 Z1=-140 Z2=-140 PolyIndex=-3 ShapeNo=1 Colour=0 LineType=1 "
    "Width=1 BrushStyle=2\n"
    "add Kind=1 X1=350 Y1=250 X2=350 Y2=350 Z1=-140 Z2=0 PolyIndex=4 ShapeNo=1 Colour=0 LineType=1 "
    "Width=1 BrushStyle=2\n"
    "add Kind=1 X1=100 Y1=300 X2=300 Y2=100 Colour=255 LineType=1 Width=1 ShapeNo=2\n"
    "set ToolMode 1\n";

struct Diagram {
    const char* title;
    const char* view;
    const char* setting;   // the dialog's choice before 設定完了
    const char* tag;
};

class SunShadowDiagram : public PlayFixture, public testing::WithParamInterface<Diagram> {};

TEST_P(SunShadowDiagram, TheRightPressDrawsItAndOneUndoTakesItBack) {
    const Diagram& c = GetParam();
    const std::string out =
        play(std::string(LeaningWall) + c.view + "repaint\ncall TMDIChild.K152Click\ntype NitieiDlg.Edit7 0.04\n" + c.setting +
             "call NitieiDlg.Button4Click\nmove 200 201\nclick L 200 200\ncheck screen\n"
             "drag L 340 240 460 360\ncheck screen\nstate Status\n"
             "press R 600 50\nrelease R 600 50\ncheck screen\nstate DrawingStep[1] ShadowPending E1.Colour E6.Text "
             "E6.Step\ncall TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    EXPECT_EQ(out, std::string("Status=\"選択確定：画面を右クリックしてください。左クリックorドラッグ：選択解除、追加。\"\n"
                               "DrawingStep[1]=3\nShadowPending=0\nE1.Colour=0\nE6.Text=\"") +
                       c.tag + "\"\nE6.Step=3\nDrawingStep[1]=2\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SunShadowDiagram,
    testing::Values(Diagram{"colours", "", "set NitieiDlg.RadioGroup1.ItemIndex 0\n", "hikage"},
                    Diagram{"colours in 3D", "set Is3DView 1\n", "set NitieiDlg.RadioGroup1.ItemIndex 0\n", "hikage"},
                    Diagram{"patterns", "set Is3DView 1\n", "set NitieiDlg.RadioGroup1.ItemIndex 1\n", "hikage"},
                    Diagram{"time diagram", "set Is3DView 1\n", "", "nitiei"},
                    Diagram{"equal time", "set Is3DView 1\n", "set NitieiDlg.RadioButton2.Checked 1\n", "nitiei"}),
    [](const testing::TestParamInfo<Diagram>& info) { return "C" + std::to_string(info.index); });

}  // namespace
