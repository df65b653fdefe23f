// The figure library played as a user does it: a line picked and registered
// with File > 図形登録 and "新規登録", the new file found with File > 図形選択
// and placed twice, larger, until a right click; stretchable figures placed
// by two and three clicks; every gesture ends with the screen as a fresh
// repaint shows it.
#include <filesystem>
#include <string>
#include <vector>
#include "figures/figure_file.h"
#include "platform/cursors.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

namespace fs = std::filesystem;
using FigurePlay = PlayFixture;

TEST_F(FigurePlay, RegisteredBrowsedAndPlacedTwiceWithoutTrail) {
    const std::string dir = MakePrivateTempDir();
    const std::string out = play(
        "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n"
        "add Kind=1 X1=100 Y1=100 X2=200 Y2=100 Colour=255 LineType=1 Width=1\nrepaint\n"
        "set ZukeiInitialDir " + dir + "\n"
        "call MainForm.K4Click\n"
        "drag L px 50 50 px 250 200\ncheck screen\n"
        "click R px 100 100\ncheck screen\n"
        "state ZukeiDlg.Caption\n"
        "answer file " + dir + "/chair\n"
        "call ZukeiDlg.SpeedButton4Click\nstate ZukeiRegistered\n"
        "call ZukeiDlg.Button1Click\n"
        "call MainForm.K3Click\n"
        "set ZukeiDlg.FileListBox1.ItemIndex 0\n"
        "call ZukeiDlg.FileListBox1Click\n"
        "type ZukeiDlg.Edit5 2\n"
        "call ZukeiDlg.Button1Click\n"
        "state ToolMode FigureScaleX\n"
        "move px 300 250\nmove px 320 260\ncheck screen\n"
        "key Shift\ncheck screen\n"
        "click L px 320 260\ncheck screen\n"
        "move px 400 280\nmove px 420 300\nclick L px 420 300\ncheck screen\n"
        "click R px 420 300\ncheck screen\n"
        "state ToolMode DrawingStep[1] E2.X1 E2.X2 E3.X1 E3.Y1\n"
        "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    EXPECT_EQ(out,
              "ZukeiDlg.Caption=\"図形登録\"\nZukeiRegistered=-1\nToolMode=56\nFigureScaleX=2\n"
              "ToolMode=20\nDrawingStep[1]=3\nE2.X1=320\nE2.X2=520\nE3.X1=420\nE3.Y1=300\nDrawingStep[1]=2\n");
    EXPECT_TRUE(std::filesystem::exists(dir + "/chair.QLS"));
}

// A solid white face (the brush as it starts) picked for registration shows
// the pick hatch, which its own masked fill would leave standing; the
// reference click gives every picked record its own look back on the screen,
// whether the dialog then saves or is cancelled.
TEST_F(FigurePlay, ARegisteredFaceLosesItsPickHatch) {
    const std::string dir = MakePrivateTempDir();
    const struct {
        const char* title;
        std::string ending;
    } cases[] = {
        {"cancelled", "call ZukeiDlg.Button2Click\n"},
        {"saved", "answer file " + dir + "/face\ncall ZukeiDlg.SpeedButton4Click\ncall ZukeiDlg.Button1Click\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = play(
            "set DrawingScale[1] 1\nset BrushPattern 0\nset ZukeiInitialDir " + dir +
            "\nview 1 0 0\nrepaint\ncall TMDIChild.K15Click\n"
            "click L px 100 100\nmove px 200 180\nclick L px 200 180\nmove px 201 180\nclick L px 200 180\n"
            "call MainForm.K4Click\ndrag L px 50 50 px 250 250\ncheck screen\n"
            "click R px 100 100\ncheck screen\nstate ZukeiDlg.Caption\n" +
            c.ending + "check screen\nstate E1.Colour E1.BrushStyle\n");
        EXPECT_EQ(out, "ZukeiDlg.Caption=\"図形登録\"\nE1.Colour=536870911\nE1.BrushStyle=1\n");
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
}

// 平行複写 ends its pick the same way: a solid face copied keeps no hatch.
TEST_F(FigurePlay, ACopiedFaceLosesItsPickHatch) {
    play("set DrawingScale[1] 1\nset BrushPattern 0\nview 1 0 0\nrepaint\ncall TMDIChild.K15Click\n"
         "click L px 100 100\nmove px 200 180\nclick L px 200 180\nmove px 201 180\nclick L px 200 180\n"
         "call TMDIChild.K72Click\ndrag L px 50 50 px 250 250\ncheck screen\n"
         "click R px 100 100\ncheck screen\nmove px 160 300\ncheck screen\nclick L px 160 300\ncheck screen\n");
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
}

}  // namespace

namespace {

TFigureEntity record(uint8_t kind, float x1, float y1, float x2, float y2, int32_t wm, int32_t sc, int32_t step = 1,
                     int32_t shape = 0, TColor colour = 0xFF0000) {
    TFigureEntity r;
    r.Kind = kind, r.Colour = colour, r.LineType = 1, r.Width = 1, r.Text = " ";
    r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2;
    r.WorkMark = wm, r.SavedColour = TColor(sc), r.Step = step, r.ShapeNo = shape;
    return r;
}

// A door frame of 100 by 30 stretching from reference point 1 to 2, and a
// box of 100 by 60 stretching across to reference point 3 as well.
std::string stretchableFigures() {
    const std::string dir = MakePrivateTempDir();
    const TFigureEntity red = record(ekReferencePoint, 0, 0, 0, 0, 0, 0, 1, 0, 0x0000FF);
    const TFigureEntity blue = record(ekReferencePoint, 100, 0, 100, 0, 0, 0, 1, 0, 0xFF0000);
    const TFigureEntity green = record(ekReferencePoint, 100, -60, 100, -60, 0, 0, 1, 0, 0x008000);
    const std::vector<std::vector<TFigureEntity>> figures = {
        {red, blue, record(ekLine, 0, 0, 100, 0, 1, 2), record(ekLine, 0, 0, 0, 30, 1, 1), record(ekLine, 100, 0, 100, 30, 2, 2)},
        {red, blue, green, record(ekLine, 0, 0, 100, 0, 1, 2, 1, 0), record(ekLine, 0, -60, 100, -60, 1, 2, 3, 3),
         record(ekLine, 0, 0, 0, -60, 1, 1, 1, 3), record(ekLine, 100, 0, 100, -60, 2, 2, 1, 3)},
    };
    const char* names[] = {"/a.QLS", "/b.QLS"};
    for (size_t k = 0; k < figures.size(); ++k) {
        TDList* list = TDList::Init();
        for (const TFigureEntity& r : figures[k]) list->Add(TFigureEntity::Init(nullptr, r));
        EXPECT_TRUE(SaveFigureFile(dir + names[k], list, {0, -60, 100, 30, 100}));
        FreeFigureList(list);
    }
    return dir;
}

std::string chosen(const std::string& dir, int item) {
    return "set ZukeiInitialDir " + dir + "\ncall MainForm.K3Click\nset ZukeiDlg.FileListBox1.ItemIndex " +
           std::to_string(item) + "\ncall ZukeiDlg.FileListBox1Click\n";
}

TEST_F(FigurePlay, AStretchableFigureIsPlacedByTwoAndThreeClicksWithoutTrail) {
    PointerFaked = true;
    const std::string dir = stretchableFigures();
    const std::string out = play(
        "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n" + chosen(dir, 0) +
        "call ZukeiDlg.SpeedButton5Click\nstate ZukeiDlg.SpeedButton5.Down HeldFigureRefMode\n"
        "call ZukeiDlg.SpeedButton7Click\nstate ZukeiDlg.SpeedButton5.Down ZukeiDlg.SpeedButton7.Down\n"
        "call ZukeiDlg.SpeedButton7Click\n"
        "call ZukeiDlg.Button1Click\n"
        "move px 200 100\nmove px 201 100\ncheck screen\n"
        "click L px 200 100\ncheck screen\nstate FigureRef1Given\n"
        "move px 350 100\ncheck screen\nmove px 200 250\ncheck screen\n"
        "click L px 350 100\ncheck screen\n"
        "state FigureRef1Given PlaceAngle E1.X2 E3.X1 E3.Y2\n"
        "click L px 200 200\ncheck screen\nmove px 300 250\ncheck screen\n"
        "type TMDIChild.Edit1 50\nclick L px 300 200\ncheck screen\nstate E4.X2\n"
        "click L px 100 300\nmove px 120 330\ncheck screen\n"
        "click R px 120 330\ncheck screen\nstate ToolMode FigureRef1Given\n" +
        chosen(dir, 1) + "state HeldFigureRefMode\nset ZukeiDlg.ComboBox1.ItemIndex 1\ncall ZukeiDlg.Button1Click\n"
        "move px 100 300\nmove px 101 300\ncheck screen\n"
        "click L px 100 300\ncheck screen\nmove px 250 300\ncheck screen\n"
        "click L px 250 300\ncheck screen\nstate FigureRef2Given PlaceAngle\n"
        "move px 250 220\ncheck screen\nmove px 251 200\ncheck screen\n"
        "click L px 251 200\ncheck screen\n"
        "state FigureRef1Given FigureRef2Given E10.X1 E10.Y1 E10.X2 E10.Y2\n"
        "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    // The door frame: 150 wide, its jamb at point 2 moved along; then 50 wide by "L=".
    // The box: 150 wide, its right side from point 2 (250, 300) up to point 3 (250, 200).
    EXPECT_EQ(out,
              "ZukeiDlg.SpeedButton5.Down=1\nHeldFigureRefMode=1\nZukeiDlg.SpeedButton5.Down=0\nZukeiDlg.SpeedButton7.Down=1\n"
              "FigureRef1Given=1\nFigureRef1Given=0\nPlaceAngle=0\nE1.X2=350\nE3.X1=350\nE3.Y2=130\nE4.X2=250\n"
              "ToolMode=20\nFigureRef1Given=0\nHeldFigureRefMode=2\nFigureRef2Given=1\nPlaceAngle=0\n"
              "FigureRef1Given=0\nFigureRef2Given=0\nE10.X1=250\nE10.Y1=300\nE10.X2=250\nE10.Y2=200\nDrawingStep[1]=3\n");
}

// A Jw_cad figure file placed at the drawing's scale, and a door of Jw_cad
// fittings data converted on entering its folder and placed by two clicks.
TEST_F(FigurePlay, AJwkFigureAndAConvertedDoorArePlacedWithoutTrail) {
    PointerFaked = true;
    const std::string dir = MakePrivateTempDir();
    std::string jwk = "jwk\r\n1,0,0,0,0,0,1\r\n";
    jwk.resize(400, '\0');
    const float xy[4] = {0, 0, 2, 1};
    jwk.append(reinterpret_cast<const char*>(xy), 16);
    jwk += std::string("\x01\x05\x00\x00\x00\x00", 6);
    ASSERT_TRUE(AtomicWriteFile(dir + "/mark.jwk", jwk));
    ASSERT_TRUE(AtomicWriteFile(dir + "/JW_OPT1.DAT", Utf8ToSjis("x\r\n999\r\n  2 片開き戸\r\n1 2 0 0 0 0\r\n"
                                                                  "1 1 0 0 0 -60\r\n2 2 0 0 0 -60\r\n"
                                                                  "1 2 0 0 0 0 0 1 0 E 90 3\r\n")));
    // The folder list: the way down to dir, then its folders.
    const fs::path way(dir);
    const int row = int(std::distance(way.begin(), way.end()));
    const std::string out = play(
        "set DrawingScale[1] 50\nview 1 0 0\nrepaint\n" + chosen(dir, 0) +
        "state ZukeiFromJwk FittingFigureFolders[0][0]\n"
        "call ZukeiDlg.Button1Click\n"
        "move px 200 100\nmove px 201 100\ncheck screen\n"
        "click L px 200 100\ncheck screen\n"
        "click R px 200 100\ncheck screen\n"
        "state ToolMode E1.X1 E1.Y1 E1.X2 E1.Y2 ScaleDenominator\n"
        "call MainForm.K3Click\n"
        "call ZukeiDlg.DirectoryListBox1Change." + std::to_string(row) + "\n"
        "set ZukeiDlg.FileListBox1.ItemIndex 0\ncall ZukeiDlg.FileListBox1Click\n"
        "state CurrentFileName HeldFigureRefMode\n"
        "call ZukeiDlg.Button1Click\n"
        "move px 100 300\nmove px 101 300\ncheck screen\n"
        "click L px 100 300\ncheck screen\nmove px 250 300\ncheck screen\n"
        "click L px 250 300\ncheck screen\n"
        "click R px 250 300\ncheck screen\n"
        "state E2.X1 E2.Y1 E2.X2 E2.Y2 ScaleDenominator\n");
    // The Jw_cad line comes back to its own units, 2 by 1; the door's sill
    // runs between the two clicks.
    EXPECT_EQ(out, "ZukeiFromJwk=1\nFittingFigureFolders[0][0]=\"" + dir + "/建具平面(QEL)\"\n"
                   "ToolMode=20\nE1.X1=10000\nE1.Y1=5000\nE1.X2=10002\nE1.Y2=4999\nScaleDenominator=50\n"
                   "CurrentFileName=\"" + dir + "/建具平面(QEL)/01_片開き戸.QLS\"\nHeldFigureRefMode=1\n"
                   "E2.X1=5000\nE2.Y1=15000\nE2.X2=12500\nE2.Y2=15000\nScaleDenominator=50\n");
}

// A figure file holds no gradation or picture: a face filled with either,
// registered and placed again, comes back as a plain face (solid in the
// gradation's start colour, unfilled for the picture), never as a hatch that
// its other fields would read as, and the registration says so.
TEST_F(FigurePlay, GradationAndPictureFacesComeBackPlainAndTheDropIsNamed) {
    const std::string dir = MakePrivateTempDir();
    const std::string out = play(
        "set DrawingScale[1] 1\nset FillMode 5\nset GradationColorA 255\nset GradationColorB 16711680\n"
        "set GradationAngle 4500\nset ZukeiInitialDir " + dir + "\nview 1 0 0\nrepaint\n"
        "call TMDIChild.K15Click\nclick L px 100 100\nmove px 200 180\nclick L px 200 180\nmove px 201 180\n"
        "click L px 200 180\nset FillMode 1\nrepaint\n"
        "call TMDIChild.K15Click\nclick L px 250 100\nmove px 350 180\nclick L px 350 180\nmove px 351 180\n"
        "click L px 350 180\nstate E1.Kind E1.BrushStyle E9.Kind E9.BrushStyle\n"
        "call MainForm.K4Click\ndrag L px 50 50 px 400 250\nclick R px 100 100\nstate Status\n"
        "answer file " + dir + "/faces\ncall ZukeiDlg.SpeedButton4Click\ncall ZukeiDlg.Button1Click\n" +
        "call MainForm.K3Click\nset ZukeiDlg.FileListBox1.ItemIndex 0\ncall ZukeiDlg.FileListBox1Click\nrepaint\n"
        "call ZukeiDlg.Button1Click\nmove px 100 300\nclick L px 100 300\nclick R px 100 300\n"
        "state E17.Kind E17.BrushStyle E17.FillColour E17.Pattern E17.LineType E17.Width\n"
        "state E25.Kind E25.BrushStyle E25.FillColour E25.Pattern\n");
    EXPECT_EQ(out, "E1.Kind=31\nE1.BrushStyle=4\nE9.Kind=31\nE9.BrushStyle=0\n"
                   "Status=\"図形登録：グラデーションは単色の塗りで登録し、画像の塗りは登録されません。\"\n"
                   "E17.Kind=1\nE17.BrushStyle=1\nE17.FillColour=255\nE17.Pattern=0\nE17.LineType=6\nE17.Width=1\n"
                   "E25.Kind=1\nE25.BrushStyle=2\nE25.FillColour=0\nE25.Pattern=0\n");
}

}  // namespace
