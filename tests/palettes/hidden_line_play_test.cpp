// A box drawn in 3D (its six faces as the 3D tools leave them), shown as a
// wire frame, with hidden lines removed and shaded with its shadow through
// the buttons of "3D視点データ", and the viewpoint drag that runs the pass
// again unless "固" holds it. Every gesture ends with the screen as a fresh
// repaint shows it.
#include <QImage>
#include <string>
#include "platform/paintbox.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// The script adds six closed quadrilaterals, each made of edges with PolyIndex -1, -2, -3 and the
// closing 4 under one ShapeNo. Shapes 1 and 2 are the white level faces at Z 0 and Z -90. Shapes 3
// to 6 stand upright and have fills of their own, so a pixel's colour tells which side it shows.
// The last lines fill in the view fields and press the dialog's OK, so a test starts from a wire
// frame already seen in 3D.
constexpr const char* Box =
    "set DrawingScale[1] 1\nview 2 0 0\ncall ToolDlg2.ToggleD3Mode\ngen\n"
    "add Kind=1 X1=120 Y1=100 Z1=0 X2=220 Y2=100 Z2=0 PolyIndex=-1 ShapeNo=1 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 Z1=0 X2=220 Y2=180 Z2=0 PolyIndex=-2 ShapeNo=1 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 Z1=0 X2=120 Y2=180 Z2=0 PolyIndex=-3 ShapeNo=1 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 Z1=0 X2=120 Y2=100 Z2=0 PolyIndex=4 ShapeNo=1 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=100 Z1=-90 X2=220 Y2=100 Z2=-90 PolyIndex=-1 ShapeNo=2 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 Z1=-90 X2=220 Y2=180 Z2=-90 PolyIndex=-2 ShapeNo=2 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 Z1=-90 X2=120 Y2=180 Z2=-90 PolyIndex=-3 ShapeNo=2 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 Z1=-90 X2=120 Y2=100 Z2=-90 PolyIndex=4 ShapeNo=2 Colour=0 FillColour=16777215 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=100 Z1=0 X2=220 Y2=100 Z2=0 PolyIndex=-1 ShapeNo=3 Colour=0 FillColour=49407 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 Z1=0 X2=220 Y2=100 Z2=-90 PolyIndex=-2 ShapeNo=3 Colour=0 FillColour=49407 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 Z1=-90 X2=120 Y2=100 Z2=-90 PolyIndex=-3 ShapeNo=3 Colour=0 FillColour=49407 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=100 Z1=-90 X2=120 Y2=100 Z2=0 PolyIndex=4 ShapeNo=3 Colour=0 FillColour=49407 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 Z1=0 X2=220 Y2=180 Z2=0 PolyIndex=-1 ShapeNo=4 Colour=0 FillColour=16744448 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 Z1=0 X2=220 Y2=180 Z2=-90 PolyIndex=-2 ShapeNo=4 Colour=0 FillColour=16744448 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 Z1=-90 X2=220 Y2=100 Z2=-90 PolyIndex=-3 ShapeNo=4 Colour=0 FillColour=16744448 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=100 Z1=-90 X2=220 Y2=100 Z2=0 PolyIndex=4 ShapeNo=4 Colour=0 FillColour=16744448 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 Z1=0 X2=120 Y2=180 Z2=0 PolyIndex=-1 ShapeNo=5 Colour=0 FillColour=4243520 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 Z1=0 X2=120 Y2=180 Z2=-90 PolyIndex=-2 ShapeNo=5 Colour=0 FillColour=4243520 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 Z1=-90 X2=220 Y2=180 Z2=-90 PolyIndex=-3 ShapeNo=5 Colour=0 FillColour=4243520 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=220 Y1=180 Z1=-90 X2=220 Y2=180 Z2=0 PolyIndex=4 ShapeNo=5 Colour=0 FillColour=4243520 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 Z1=0 X2=120 Y2=100 Z2=0 PolyIndex=-1 ShapeNo=6 Colour=0 FillColour=8421631 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=100 Z1=0 X2=120 Y2=100 Z2=-90 PolyIndex=-2 ShapeNo=6 Colour=0 FillColour=8421631 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=100 Z1=-90 X2=120 Y2=180 Z2=-90 PolyIndex=-3 ShapeNo=6 Colour=0 FillColour=8421631 LineType=1 Width=1 BrushStyle=2\n"
    "add Kind=1 X1=120 Y1=180 Z1=-90 X2=120 Y2=180 Z2=0 PolyIndex=4 ShapeNo=6 Colour=0 FillColour=8421631 LineType=1 Width=1 BrushStyle=2\n"
    "type D3DataDlg.Edit1 mugen\ntype D3DataDlg.Edit2 20\ntype D3DataDlg.Edit3 40\n"
    "call D3DataDlg.Button1Click\ntick\ncheck screen\nmove 500 500\n";

// Shape 5's fill, 4243520, is 0x40C040. Its red and blue are both 0x40, so the value reads the
// same whichever of the two comes first, with the opaque alpha byte in front.
constexpr unsigned Green = 0xFF40C040;

class HiddenLinePlay : public PlayFixture {
protected:
    // In RGB32 the top byte of a pixel reads as 0xFF, so the tests can compare with constants such
    // as 0xFF000000 and hold whole pictures against each other.
    QImage shown() const { return w->image1->Image().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(HiddenLinePlay, TheBoxAsWireFrameHiddenLinesAndShaded) {
    play(Box);
    const QImage wire = shown();
    // play returns the text of the state commands, so a wrong mode or generation shows as a
    // difference in the text. The shaded run below must end one generation later, at 3.
    EXPECT_EQ(play("call D3DataDlg.D3Btn2MouseDown.L\ncall D3DataDlg.D3Btn2MouseUp.L\ntick\ncheck screen\n"
                   "state Render3DMode DrawingStep[1]\n"),
              "Render3DMode=1\nDrawingStep[1]=2\n");
    const QImage hidden = shown();
    // The near green side covers the edges behind it that the wire frame shows.
    int covered = 0, green = 0;
    for (int y = 0; y < wire.height(); ++y)
        for (int x = 0; x < wire.width(); ++x) {
            green += hidden.pixel(x, y) == Green;
            // Black in the wire frame is an edge, as the box's lines have Colour=0. Green at the
            // same place afterwards means the fill was painted over that edge, which a count of
            // green pixels alone would not show.
            covered += wire.pixel(x, y) == 0xFF000000 && hidden.pixel(x, y) == Green;
        }
    // Both limits are floors well short of an exact count, so a small shift of the picture does
    // not break the test.
    EXPECT_GT(green, 1000);
    EXPECT_GT(covered, 40);

    EXPECT_EQ(play("call D3DataDlg.D3Btn3MouseDown.L\ncall D3DataDlg.D3Btn3MouseUp.L\ntick\ncheck screen\n"
                   "state Render3DMode DrawingStep[1]\n"),
              "Render3DMode=2\nDrawingStep[1]=3\n");
    const QImage shaded = shown();
    // This is the 0x808080 that shadow lines are given. No face of the box has it as its own fill.
    int grey = 0;
    for (int y = 0; y < shaded.height(); ++y)
        for (int x = 0; x < shaded.width(); ++x) grey += shaded.pixel(x, y) == 0xFF808080;
    EXPECT_GT(grey, 1000) << "the shadow on the ground";

    // Back to the wire frame: what the first view showed.
    play("call D3DataDlg.D3Btn1MouseDown.L\ncall D3DataDlg.D3Btn1MouseUp.L\ntick\ncheck screen\n");
    // The whole picture must match, so a fill, shadow or shade left over from the two passes would
    // fail here.
    EXPECT_EQ(shown(), wire);
}

TEST_F(HiddenLinePlay, AViewpointDragRunsThePassAgainUnlessFixed) {
    play(Box);
    // Setting ViewpointMoveMode makes the drag turn the view. It goes 30 pixels to the right at an
    // even height.
    const std::string drag = "set ViewpointMoveMode 1\ndrag L 300 300 330 300\ntick\ncheck screen\n";
    EXPECT_EQ(play("call D3DataDlg.D3Btn2MouseDown.L\ncall D3DataDlg.D3Btn2MouseUp.L\ntick\ncheck screen\n" + drag +
                   "state Render3DMode HiddenLineFixMode\n"),
              "Render3DMode=1\nHiddenLineFixMode=1\n");
    // The click turns the mode from 1 to -1 and the drag that follows leaves it at 1 again, so the
    // hold has to be set anew for a later drag.
    EXPECT_EQ(play("call D3DataDlg.SpeedButton1Click\nstate HiddenLineFixMode\n" + drag + "state HiddenLineFixMode\n"),
              "HiddenLineFixMode=-1\nHiddenLineFixMode=1\n");
}

TEST_F(HiddenLinePlay, SaveAsSavesTheWireFrame) {
    play(Box);
    play("call D3DataDlg.D3Btn3MouseDown.L\ncall D3DataDlg.D3Btn3MouseUp.L\ntick\ncheck screen\n");
    // The answer is queued before the save is asked for. Although the dialog is cancelled, the
    // shaded mode 2 has already gone back to 0.
    EXPECT_EQ(play("answer cancel\ncall MainForm.FileSaveAsItemClick\ntick\ncheck screen\nstate Render3DMode\n"),
              "Render3DMode=0\n");
}

}  // namespace
