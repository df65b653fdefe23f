// The screen shows the drawing after every gesture: erases that repair what
// they painted over, previews that leave nothing behind, typed lines that
// are the band they showed. Each case is played as the user does it and
// ends with the player's `check screen`.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <span>
#include <sstream>
#include <tuple>
#include "platform/clipboard.h"
#include "platform/fonts.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"
#include "support/pasted_picture.h"

namespace {

// One pixel a hundred drawing units; y grows downward.
constexpr const char* Start = "set DrawingScale[1] 100\nview 1 0 0\ngen\n";

class ScreenPlay : public DrawingWindowFixture {
protected:
    // The failing line's message, empty when every line ran.
    std::string play(const std::string& script, std::string* printed = nullptr) {
        std::ostringstream out;
        ScriptPlayer player(w, out);
        player.CheckScreenAfterGestures();
        std::istringstream in(script);
        const bool ran = player.Run(in, "script");
        if (printed) *printed = out.str();
        return ran ? std::string() : player.Error();
    }
    // The entities drawn, the gesture played, the screen checked before and
    // after; then an empty drawing for the next case.
    void playCase(const char* title, const std::string& entities, const char* gesture) {
        SCOPED_TRACE(title);
        EXPECT_EQ(play(std::string(Start) + entities + "repaint\ncheck screen\n" + gesture + "check screen\n"), "");
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
    // A case of a table: the entities drawn, the gesture, what its `state` lines print.
    struct Case {
        const char* title;
        const char* entities;
        const char* gesture;
        const char* printed = "";
    };
    // Each case played after those before it, the screen checked before and
    // after its gesture; its records are then let go and the line tool chosen.
    void playCases(std::span<const Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            std::string printed;
            EXPECT_EQ(play(std::string(Start) + c.entities + "repaint\ncheck screen\n" + c.gesture + "check screen\n",
                           &printed),
                      "");
            EXPECT_EQ(printed, c.printed);
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
            for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) b.Step = -1;
            play("call TMDIChild.LineClick\nset ContinuousInput 0\n");
        }
    }
};

TEST_F(ScreenPlay, ErasesLeaveTheSurvivorsWhole) {
    const struct {
        const char* title;
        const char* entities;
        const char* gesture;
    } cases[] = {
        {"a deleted line crossing a line, a circle and a text",
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n"
         "add Kind=1 X1=10000 Y1=5000 X2=10000 Y2=20000 ShapeNo=2\n"
         "add Kind=2 X1=15000 Y1=7000 X2=21000 Y2=13000 BrushStyle=2 ShapeNo=3\n"
         "add Kind=4 X1=23000 Y1=10600 LineType=2000 Text=\"Abc\" ShapeNo=4\n",
         "call TMDIChild.Delete2Click\nclick L 7000 10000\nclick R 7000 10000\n"},
        {"a deleted unfilled ellipse around a line",
         "add Kind=14 X1=15000 Y1=10000 X2=5000 Y2=0.5 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=13000 Y1=10000 X2=17000 Y2=10000 ShapeNo=2\n",
         "call TMDIChild.Delete2Click\nclick L 20000 10000\nclick R 20000 10000\n"},
        {"a deleted unfilled closed figure around a line",
         "add Kind=1 X1=5000 Y1=5000 X2=25000 Y2=5000 PolyIndex=-1 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=5000 X2=25000 Y2=15000 PolyIndex=-2 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=15000 X2=5000 Y2=15000 PolyIndex=-3 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=15000 X2=5000 Y2=5000 PolyIndex=4 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=10000 Y1=10000 X2=20000 Y2=10000 ShapeNo=2\n",
         "call TMDIChild.Delete2Click\nclick L 15000 5000\nclick R 15000 5000\n"},
        // The repaint passes the hidden chain by: the fill is the figure's
        // from its first edge to its short last one.
        {"a deleted line inside a filled figure whose edges a chain of a hidden layer parts",
         "set LayerVisible[1][0][5] 0\n"
         "add Kind=1 X1=5000 Y1=5000 X2=25000 Y2=5000 PolyIndex=-1 BrushStyle=1 FillColour=255 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=5000 X2=25000 Y2=25000 PolyIndex=-2 BrushStyle=1 FillColour=255 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=25000 X2=5000 Y2=25000 PolyIndex=-3 BrushStyle=1 FillColour=255 ShapeNo=1\n"
         "add Kind=1 X1=30000 Y1=5000 X2=33000 Y2=6000 FillColour=-1 Layer=5 ShapeNo=2\n"
         "add Kind=1 X1=33000 Y1=6000 X2=35000 Y2=5000 FillColour=2 Layer=5 ShapeNo=2\n"
         "add Kind=1 X1=5000 Y1=25000 X2=5000 Y2=6000 PolyIndex=-4 BrushStyle=1 FillColour=255 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=6000 X2=5000 Y2=5000 PolyIndex=5 BrushStyle=1 FillColour=255 ShapeNo=1\n"
         "add Kind=1 X1=12000 Y1=15000 X2=18000 Y2=15000 ShapeNo=3\n",
         "call TMDIChild.Delete2Click\nclick L 15000 15000\nclick R 15000 15000\n"},
        {"a deleted point at a small zoom",
         "add Kind=6 X1=10000 Y1=10000 LineType=1 ShapeNo=1\n",
         "call TMDIChild.Delete2Click\nclick L 10000 10000\nclick R 10000 10000\n"},
        {"an undone line crossing an older one",
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\nrepaint\ngen\n"
         "add Kind=1 X1=10000 Y1=5000 X2=10000 Y2=20000 ShapeNo=2\n",
         "call TMDIChild.UndoGo\n"},
        {"an undone copy-pen line crossing an older one, in delete after an empty click",
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\nrepaint\ngen\n"
         "add Kind=1 X1=20000 Y1=5000 X2=20000 Y2=20000 BrushStyle=2 DrawMode=1 ShapeNo=2\n",
         "call TMDIChild.Delete2Click\nclick L 25000 15000\nclick R 25000 15000\ncall TMDIChild.UndoGo\n"},
        {"a turned square picked over an older line",
         "call TMDIChild.LineClick\nclick L 18500 12000\nmove 28500 8000\nclick L 28500 8000\n"
         "call TMDIChild.K13Click\nclick L 10500 18000\nmove 27500 8000\nclick L 27500 8000\n",
         "call TMDIChild.Delete2Click\nclick L 23000 7000\n"},
        {"a polyline picked by a window after a figure was drawn",
         "call TMDIChild.K13Click\nclick L 12000 22000\nmove 16500 14000\nclick L 16500 14000\n"
         "call TMDIChild.N10Click\nmove 21500 21500\nclick L 21500 21500\nmove 14000 12500\nclick L 14000 12500\n"
         "click R 14000 12500\n",
         "call TMDIChild.Delete2Click\ndrag L 26500 16500 11000 5000\n"},
        {"a circle picked by a crossing window that takes part of a polyline",
         "call TMDIChild.K9Click\nclick L 17000 13500\nmove 25000 22000\nclick L 25000 22000\n"
         "call TMDIChild.N10Click\nmove 26000 6000\nclick L 26000 6000\nmove 10000 12000\nclick L 10000 12000\n"
         "move 25000 7500\nclick L 25000 7500\nmove 18500 7500\nclick L 18500 7500\nclick R 18500 7500\n",
         "call TMDIChild.Delete2Click\ndrag L 24000 13500 16000 7500\n"},
        {"a click in an empty place that takes no window",
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n",
         "call TMDIChild.Delete2Click\ndrag L px 250 250 px 253 252\n"},
        // The pick's colour is drawn under the later records that cross it,
        // one of them of a wide pen passing beside it; then the delete and its undo.
        {"a line picked under later lines of fine and wide pens, deleted and undone",
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n"
         "add Kind=1 X1=10000 Y1=5000 X2=10000 Y2=15000 ShapeNo=2\n"
         "add Kind=1 X1=5000 Y1=10600 X2=30000 Y2=10600 Width=6 ShapeNo=3\n"
         "add Kind=2 X1=22000 Y1=8000 X2=26000 Y2=12000 BrushStyle=2 ShapeNo=4\n"
         "add Kind=1 X1=15000 Y1=9000 X2=18000 Y2=11000 Width=2 ShapeNo=5\n",
         "call TMDIChild.Delete2Click\nclick L 13000 10000\ncheck screen\nclick R 13000 10000\ncheck screen\n"
         "call TMDIChild.UndoGo\n"},
        // Last: the fill stays chosen.
        {"a deleted filled rectangle under a later line across it",
         "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L 10000 10000\nmove 30000 25000\nclick L 30000 25000\n"
         "move 30100 25000\nclick L 30000 25000\n"
         "call TMDIChild.LineClick\nclick L 5000 17500\nmove 35000 17500\nclick L 35000 17500\n",
         "call TMDIChild.Delete2Click\nclick L 10000 13000\nclick R 10000 13000\n"},
    };
    for (const auto& c : cases) playCase(c.title, c.entities, c.gesture);
}

// Among many records the incremental draw reads what a step marked and what
// lies near what it drew: short lines far below, before and after the
// records of each case in the list, stand for the rest of a large drawing.
TEST_F(ScreenPlay, AmongManyRecordsTheDrawTakesWhatLiesNearWhatItDrew) {
    std::string filler;
    for (int i = 0; i < 150; ++i) {
        const int x = 2000 + i % 30 * 1200, y = 24000 + i / 30 * 1000;
        filler += "add Kind=1 X1=" + std::to_string(x) + " Y1=" + std::to_string(y) + " X2=" + std::to_string(x + 700) +
                  " Y2=" + std::to_string(y + 300) + " ShapeNo=" + std::to_string(1000 + i) + "\n";
    }
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        const int x = 3000 + i % 10 * 3000, y = 6000 + i / 10 * 3000;
        lines += "add Kind=1 X1=" + std::to_string(x) + " Y1=" + std::to_string(y) + " X2=" + std::to_string(x + 1500) +
                 " Y2=" + std::to_string(y + 800) + " ShapeNo=" + std::to_string(10 + i) + "\n";
    }
    std::string sloping = "set SnapEndpoint 1\nset ShowEndpoints 1\nset SnapMidpoint 1\nset ShowMidpoints 1\n"
                          "add Kind=1 X1=5000 Y1=5000 X2=30000 Y2=20000 Width=3 ShapeNo=1\n" + filler;
    for (int i = 0; i < 6; ++i) {
        const int x = 5000 + (2 * i + 1) * 25000 / 12, y = 5000 + (2 * i + 1) * 15000 / 12, r = 600 + 150 * i;
        sloping += "add Kind=2 X1=" + std::to_string(x - r) + " Y1=" + std::to_string(y - r) + " X2=" + std::to_string(x + r) +
                   " Y2=" + std::to_string(y + r) + " BrushStyle=2 Width=" + std::to_string(1 + i) +
                   " ShapeNo=" + std::to_string(20 + i) + "\n";
        sloping += "add Kind=5 X1=" + std::to_string(x + 900) + " Y1=" + std::to_string(y - 500) + " X2=" + std::to_string(r) +
                   " Y2=1 Z1=" + std::to_string(30 * i) + " Z2=" + std::to_string(30 * i + 200) + " Width=2 ShapeNo=" +
                   std::to_string(30 + i) + "\n";
    }
    const struct {
        const char* title;
        std::string entities;
        const char* gesture;
    } cases[] = {
        // The crossing lines come long after the picked one in the list.
        {"a line picked under lines added after the rest, deleted and undone",
         "add Kind=1 X1=5000 Y1=10000 X2=30000 Y2=10000 ShapeNo=1\n" + filler +
             "add Kind=1 X1=10000 Y1=5000 X2=10000 Y2=15000 ShapeNo=2\n"
             "add Kind=1 X1=5000 Y1=10600 X2=30000 Y2=10600 Width=6 ShapeNo=3\n"
             "add Kind=2 X1=22000 Y1=8000 X2=26000 Y2=12000 BrushStyle=2 ShapeNo=4\n",
         "call TMDIChild.Delete2Click\nclick L 13000 10000\nclick R 13000 10000\ncall TMDIChild.UndoGo\n"},
        // More boxes drawn than the draw asks the index about one by one.
        {"forty lines taken by a window and deleted", lines,
         "call TMDIChild.Delete2Click\ndrag L 1000 4000 36000 17500\nclick R 1000 1000\n"},
        {"a closed figure's edge picked under a later line",
         "add Kind=1 X1=5000 Y1=5000 X2=25000 Y2=5000 PolyIndex=-1 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=5000 X2=25000 Y2=15000 PolyIndex=-2 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=15000 X2=5000 Y2=15000 PolyIndex=-3 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=15000 X2=5000 Y2=5000 PolyIndex=4 BrushStyle=2 ShapeNo=1\n" +
             filler + "add Kind=1 X1=15000 Y1=3000 X2=15000 Y2=18000 ShapeNo=2\n",
         "call TMDIChild.Delete2Click\nclick L 10000 5000\nclick R 10000 5000\ncall TMDIChild.UndoGo\n"},
        // A chain's first piece taken alone, a record far from it between its pieces
        // in the list: the piece waits for its last until the next record.
        {"a chain's first piece taken by a crossing window, a far record after it",
         filler + "add Kind=1 X1=5000 Y1=10000 X2=10000 Y2=10000 FillColour=-1 ShapeNo=1\n"
                  "add Kind=1 X1=30000 Y1=20000 X2=34000 Y2=21000 ShapeNo=2\n"
                  "add Kind=1 X1=10000 Y1=10000 X2=15000 Y2=12000 FillColour=-2 ShapeNo=1\n"
                  "add Kind=1 X1=15000 Y1=12000 X2=20000 Y2=10000 FillColour=3 ShapeNo=1\n",
         "call TMDIChild.Delete2Click\ndrag L 8000 11000 6000 9000\nclick L 30000 30000\ndrag L 8000 11000 6000 9000\n"},
        // Pieces of a polyline taken without its last: each record after them in turn.
        {"part of a polyline taken by a crossing window and deleted",
         filler + "call TMDIChild.N10Click\nmove 26000 6000\nclick L 26000 6000\nmove 10000 12000\nclick L 10000 12000\n"
                  "move 25000 7500\nclick L 25000 7500\nmove 18500 7500\nclick L 18500 7500\nclick R 18500 7500\n",
         "call TMDIChild.Delete2Click\ndrag L 24000 13500 16000 7000\nclick R 1000 1000\ncall TMDIChild.UndoGo\n"},
        // Its damage in pieces along it, and what it draws over kept as boxes:
        // each later circle and arc that crosses it is drawn again where it does.
        {"a long sloping line of a wide pen under circles and arcs, their marks shown, picked and deleted",
         sloping, "call TMDIChild.Delete2Click\nclick L 5500 5300\ncheck screen\nclick R 5500 5300\ncheck screen\n"
                  "call TMDIChild.UndoGo\n"},
    };
    for (const auto& c : cases) playCase(c.title, c.entities, c.gesture);
}

// Shape numbers given in place after the drawing was first asked by place:
// the whole-shape pick takes the shape as it is numbered now.
TEST_F(ScreenPlay, AWholeShapePickTakesTheShapeAsNumberedNow) {
    std::string printed;
    const std::string error = play(std::string(Start) +
                                   "add Kind=1 X1=2000 Y1=2000 X2=20000 Y2=2000 ShapeNo=1\n"
                                   "add Kind=1 X1=2000 Y1=6000 X2=20000 Y2=6000 ShapeNo=2\n"
                                   "add Kind=1 X1=20000 Y1=2000 X2=20000 Y2=12000 ShapeNo=1\n"
                                   "add Kind=1 X1=20000 Y1=12000 X2=2000 Y2=12000 ShapeNo=1\n"
                                   "set DrawingShapeCounter[1] 3\nrepaint\ncheck screen\n"
                                   "call TMDIChild.Delete2Click\nclick L 30000 25000\n"
                                   "set E4.ShapeNo 3\nset E2.ShapeNo 1\n"
                                   "click L 11000 2000\nclick R 11000 2000\ncheck screen\n"
                                   "state E1.Kind\nstate E2.Kind\nstate E3.Kind\nstate E4.Kind\n",
                                   &printed);
    EXPECT_EQ(error, "");
    EXPECT_EQ(printed, "E1.Kind=0\nE2.Kind=0\nE3.Kind=0\nE4.Kind=1\n");
}

TEST_F(ScreenPlay, PreviewsAndMarksLeaveNothingBehind) {
    const Case cases[] = {
        // First: E1 is its record.
        {"a picked point left by a tool switch",
         "add Kind=6 X1=10000 Y1=10000 LineType=3 FillColour=0x00AA00 ShapeNo=1\n",
         "call TMDIChild.Delete2Click\nclick L 10000 10000\ncall TMDIChild.LineClick\nmove 20000 20000\nstate E1.FillColour\n",
         "E1.FillColour=43520\n"},   // released with its own fill
        {"a continuous copy placed twice",
         "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=10000 ShapeNo=1\nset ContinuousInput 1\n",
         "call TMDIChild.K40Click\nclick L 10000 7500\nclick R 10000 7500\nmove 12000 9000\nmove 14000 11000\n"
         "click L 14000 11000\nmove 16000 13000\nmove 18000 15000\nclick L 18000 15000\nclick R 18000 15000\n"},
        {"a selection window dragged over a line",
         "add Kind=1 X1=10000 Y1=10000 X2=15000 Y2=12000 ShapeNo=1\n",
         "call TMDIChild.Delete2Click\npress L px 50 50\nmove px 120 90\nmove px 200 160\nrelease L px 200 160\n"},
        {"a selection window that takes nothing",
         "add Kind=1 X1=10000 Y1=10000 X2=15000 Y2=12000 ShapeNo=1\n",
         "call TMDIChild.Delete2Click\npress L px 300 300\nmove px 330 320\nmove px 360 350\nrelease L px 360 350\n"},
        // The rectangle's turn is still asked when the next tool is chosen.
        {"a band let go by a tool from the circle fly-out", "",
         "call TMDIChild.K15Click\nclick L 18000 21000\nmove 25500 17500\nclick L 25500 17500\nmove 20000 20000\n"
         "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn5MouseDown.L\n"},
        {"a band let go by the palette's delete, then a move", "",
         "call TMDIChild.K15Click\nclick L 18000 21000\nmove 25500 17500\nclick L 25500 17500\nmove 20000 20000\n"
         "call ToolDlg3.SakujoBtnMouseDown.L\nmove 21000 21000\ntick\n"},
        {"a line drawn before the first click in a scale the script set",
         "set DrawingScale[1] 1\nview 1 0 0\nadd Kind=1 X1=300 Y1=200 X2=5000 Y2=4000 Colour=255 ShapeNo=1\n",
         "call TMDIChild.LineClick\nmove 2000 1500\nclick L 2000 1500\n"},
        // An open edit fly-out holds the screen: a repaint then draws no entity.
        {"the delete fly-out opened over a line, then closed",
         "add Kind=1 X1=10000 Y1=10000 X2=10000 Y2=15000 ShapeNo=1\n",
         "call ToolDlg3.SakujoBtnMouseMove.12\nstate SakujoDlgOpen\ncall ToolDlg3.SakujoBtnMouseMove.2\n", "SakujoDlgOpen=1\n"},
        {"a partial delete's point mark let go by the palette's trim",
         "call TMDIChild.K9Click\nclick L 21000 16000\nclick L 18000 12500\n",
         "call TMDIChild.K100Click\nclick L 16219 17000\nclick L 22779 17000\ncall ToolDlg3.TrimBtnMouseDown.L\n"},
        // At this scale the text is one pixel high: the repaint draws it.
        {"a text a pixel high placed", "",
         "type TextDlg.ComboBox1 \"A66\"\ncall TextDlg.TextBtnOKClick\nclick L 27500 12000\n"},
        // The bend's pick shows picked until the arc replaces the line.
        {"a line picked to bend, then bent",
         "add Kind=1 X1=5000 Y1=25000 X2=25000 Y2=25000 ShapeNo=1\n",
         "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn5MouseDown.L\nclick L 15000 25000\n"
         "move 15000 22000\nclick L 15000 22000\n"},
        {"an arc picked to bend",
         "add Kind=5 X1=15000 Y1=25000 X2=5000 Y2=1 Z1=0 Z2=180 BrushStyle=2 ShapeNo=1\n",
         "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn5MouseDown.L\nclick L 15000 20000\n"},
        {"the closing edge of a figure picked to bend, then bent",
         "add Kind=1 X1=5000 Y1=5000 X2=25000 Y2=5000 PolyIndex=-1 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=5000 X2=25000 Y2=15000 PolyIndex=-2 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=15000 X2=5000 Y2=15000 PolyIndex=-3 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=15000 X2=5000 Y2=5000 PolyIndex=4 BrushStyle=2 ShapeNo=1\n",
         "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn5MouseDown.L\nclick L 5000 10000\n"
         "move 3000 10000\nclick L 3000 10000\n"},
        {"the closing edge of a figure picked to bend, let go by a third point on it",
         "add Kind=1 X1=5000 Y1=5000 X2=25000 Y2=5000 PolyIndex=-1 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=25000 Y1=5000 X2=5000 Y2=15000 PolyIndex=-2 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=15000 X2=5000 Y2=5000 PolyIndex=3 BrushStyle=2 ShapeNo=1\n",
         "call ToolDlg3.StretchBtnMouseMove.12\ncall StretchDlg.StretchBtn5MouseDown.L\nclick L 5000 10000\n"
         "move 5000 12000\nclick L 5000 12000\nstate E3.Kind\n",
         "E3.Kind=1\n"},
        // Last: the snaps stay on. An arc's end and another's middle taken
        // beside an arc whose ring passes far from the pointer.
        {"the line tool's first point on an arc's end, then on another's middle",
         "add Kind=5 X1=15000 Y1=10000 X2=5000 Z1=0 Z2=90 ShapeNo=1\n"
         "add Kind=5 X1=20500 Y1=10500 X2=8000 Z1=100 Z2=200 ShapeNo=2\n"
         "add Kind=5 X1=15000 Y1=25000 X2=5000 Z1=0 Z2=90 ShapeNo=3\n",
         "set SnapEndpoint 1\nset SnapMidpoint 1\ncall TMDIChild.LineClick\nmove 20100 10100\n"
         "press L 20100 10100\nrelease L 20100 10100\ncheck screen\nstate SnapHitFirst SnapFirstX SnapFirstY\n"
         "click R 20100 10100\ncheck screen\nmove 18600 21500\npress L 18600 21500\nrelease L 18600 21500\n"
         "check screen\nstate SnapHitFirst SnapFirstX SnapFirstY\n",
         "SnapHitFirst=0\nSnapFirstX=200\nSnapFirstY=100\nSnapHitFirst=0\nSnapFirstX=185.355347\nSnapFirstY=214.644653\n"},
    };
    playCases(cases);
}

TEST_F(ScreenPlay, TheTypedLineIsTheBandItShowed) {
    const struct {
        const char* title;
        const char* typed;
        const char* pointer;
        const char* line;   // the line each case makes comes after those of the cases before
    } cases[] = {
        {"length and angle, the pointer left of the start: the line goes left", "type Edit1 5000\ntype Edit2 0\n",
         "10000 10000", "E1.X2=15000\nE1.Y2=10000\n"},
        {"a length alone takes the pointer's direction", "type Edit1 5000\n", "20000 5000", "E2.X2=20000\nE2.Y2=5000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string printed;
        const std::string error =
            play(std::string(Start) + "call TMDIChild.LineClick\nclick L 20000 10000\nset InputPhase 2\n" + c.typed +
                     "move " + c.pointer + "\nclick L " + c.pointer + "\nstate " + std::string(c.line, 2) + ".X2 " + std::string(c.line, 2) + ".Y2\n",
                 &printed);
        EXPECT_EQ(error, "");
        EXPECT_EQ(printed, c.line);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
}

// A stretch window over an arc's stored radius and flag and a line's end,
// one around a whole arc, and 3Dデータ削除 in the 3D view, each with its undo
// and redo: the screen shows the drawing after every gesture.
TEST_F(ScreenPlay, AStretchOfArcsAndTheThreeDDataDeleteShowTheDrawing) {
    const Case cases[] = {
        // Each case's records follow those of the cases before: the first's are E1 and E2.
        {"a window over an arc's radius and flag and a line's end",
         "add Kind=5 X1=20000 Y1=20000 X2=5000 Y2=1 Z1=0 Z2=90 BrushStyle=2 ShapeNo=1\n"
         "add Kind=1 X1=5000 Y1=300 X2=10000 Y2=10000 ShapeNo=2\n",
         "call TMDIChild.N14Click\ndrag L 4000 -500 6000 500\ncheck screen\nclick R 5000 0\ncheck screen\n"
         "move 8000 2000\nmove 10000 3000\nclick L 10000 3000\ncheck screen\nstate E1.X1 E1.X2 E1.Y2 E2.X1 E2.Y1\n"
         "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.SpeedButton2Click\n",
         "E1.X1=20000\nE1.X2=5000\nE1.Y2=1\nE2.X1=10000\nE2.Y1=3300\n"},
        {"a window around a whole arc",
         "add Kind=5 X1=20000 Y1=20000 X2=5000 Y2=1 Z1=0 Z2=90 BrushStyle=2 ShapeNo=1\n",
         "call TMDIChild.N14Click\ndrag L 14000 14000 26000 26000\ncheck screen\nclick R 20000 20000\ncheck screen\n"
         "move 21000 20500\nmove 22000 21000\nclick L 22000 21000\ncheck screen\nstate E3.X1 E3.Y1 E3.X2 E3.Y2\n"
         "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.SpeedButton2Click\n",
         "E3.X1=22000\nE3.Y1=21000\nE3.X2=5000\nE3.Y2=1\n"},
        {"3Dデータ削除 in the 3D view",
         "add Kind=1 X1=5000 Y1=5000 X2=15000 Y2=10000 Z1=0 Z2=4000 ShapeNo=1\n"
         "add Kind=1 X1=15000 Y1=10000 X2=25000 Y2=5000 Z1=3000 Z2=3000 ShapeNo=2\n",
         "call TMDIChild.K3D1Click\ncheck screen\ncall TMDIChild.K3D2Click\ncheck screen\nstate E4.Z2 E5.Z1\n"
         "call TMDIChild.UndoGo\ncheck screen\nstate E4.Z2 E5.Z1\ncall TMDIChild.SpeedButton2Click\ncheck screen\n"
         "call TMDIChild.K3D1Click\n",
         "E4.Z2=0\nE5.Z1=0\nE4.Z2=4000\nE5.Z1=3000\n"},
        // The dimension turns from level to atan(8000 / 20000) = 21.8 degrees
        // over a line: its value and its pen's mode follow the new angle at
        // once, whether the carry-out draws it alone or, with a closed figure
        // in the drawing, repaints the view.
        {"a window over a dimension's end",
         "add Kind=1 X1=20000 Y1=5000 X2=20000 Y2=20000 Colour=0 LineType=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n"
         "add Kind=8 X1=10000 Y1=12000 X2=30000 Y2=12000 Colour=32768 LineType=500 BrushStyle=2 Pattern=0 DrawMode=1 "
         "ShapeNo=2\n",
         "call TMDIChild.N14Click\ndrag L 29000 11000 31000 13000\nclick R 30000 12000\nmove 30000 8000\n"
         "click L 30000 4000\ncheck screen\nstate E7.Y2 E7.Pattern\n"
         "call TMDIChild.UndoGo\ncheck screen\nstate E7.Y2 E7.Pattern\ncall TMDIChild.SpeedButton2Click\n",
         "E7.Y2=4000\nE7.Pattern=22\nE7.Y2=12000\nE7.Pattern=0\n"},
        {"a window over a dimension's end, a closed figure beside it",
         "add Kind=1 X1=20000 Y1=5000 X2=20000 Y2=20000 Colour=0 LineType=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n"
         "add Kind=8 X1=10000 Y1=12000 X2=30000 Y2=12000 Colour=32768 LineType=500 BrushStyle=2 Pattern=0 DrawMode=1 "
         "ShapeNo=2\n"
         "add Kind=1 X1=40000 Y1=20000 X2=45000 Y2=20000 BrushStyle=2 PolyIndex=-1 ShapeNo=3\n"
         "add Kind=1 X1=45000 Y1=20000 X2=42000 Y2=25000 BrushStyle=2 PolyIndex=-2 ShapeNo=3\n"
         "add Kind=1 X1=42000 Y1=25000 X2=40000 Y2=20000 BrushStyle=2 PolyIndex=3 ShapeNo=3\n",
         "call TMDIChild.N14Click\ndrag L 29000 11000 31000 13000\nclick R 30000 12000\nmove 30000 8000\n"
         "click L 30000 4000\ncheck screen\nstate E9.Y2 E9.Pattern\n"
         "call TMDIChild.UndoGo\ncheck screen\nstate E9.Y2 E9.Pattern\ncall TMDIChild.SpeedButton2Click\n",
         "E9.Y2=4000\nE9.Pattern=22\nE9.Y2=12000\nE9.Pattern=0\n"},
        // Undone between its base point and its destination, the stretch lets
        // its marks go and starts again from its window: the next click is a
        // window of its own, which moves nothing and draws back no band the
        // undo's repaint took off (here the band on the line itself, the
        // pointer back on the base point), and the next window catches the
        // same lines.
        {"an undo while the stretch waits for its destination, the band on the base point",
         "add Kind=1 X1=5000 Y1=5000 X2=10000 Y2=5000 Colour=0 ShapeNo=1\n",
         "call TMDIChild.N14Click\ndrag L 4000 4000 12000 9000\nclick R 10000 10000\nmove 10100 10000\n"
         "move 10000 10000\ncall TMDIChild.UndoGo\ncheck screen\nmove 15000 12000\nclick L 15000 12000\n"
         "check screen\nstate E13.Colour E13.WorkMark E13.X1\n",
         "E13.Colour=0\nE13.WorkMark=0\nE13.X1=5000\n"},
        {"an undo while the stretch waits for its destination, a line marked by its end",
         "add Kind=1 X1=5000 Y1=5000 X2=10000 Y2=5000 Colour=0 ShapeNo=1\n"
         "add Kind=1 X1=8000 Y1=8000 X2=20000 Y2=8000 Colour=0 ShapeNo=2\n",
         "call TMDIChild.N14Click\ndrag L 4000 4000 12000 9000\nclick R 10000 10000\nmove 12000 11000\n"
         "move 14000 12000\ncall TMDIChild.UndoGo\ncheck screen\nstate E14.WorkMark E15.Colour E15.WorkMark\n"
         "move 15000 12000\nclick L 15000 12000\ncheck screen\nstate E15.X1\n"
         "drag L 4000 4000 12000 9000\nclick R 10000 10000\nmove 11000 10500\nmove 12000 11000\n"
         "click L 12000 11000\ncheck screen\nstate E14.X1 E14.Y1 E14.X2 E15.X1 E15.Y1 E15.X2\n",
         "E14.WorkMark=0\nE15.Colour=0\nE15.WorkMark=0\nE15.X1=8000\n"
         // Moved by the pointer's 2000, 1000: the first line whole, the second by its first end.
         "E14.X1=7000\nE14.Y1=6000\nE14.X2=12000\nE15.X1=10000\nE15.Y1=9000\nE15.X2=20000\n"},
        // A picture the window holds is let go with the marks: the undo
        // cancels the stretch and steps back no generation, neither past the
        // window's nor into the line drawn before it, however the marks stand.
        // The picture pasted is 20000 by 20000 to 26000 by 24000; the carry-outs
        // move by the pointer's 2000, 1000.
        {"an undo while the stretch waits for its destination, a picture alone in the window", "",
         "call MainForm.PasteItemClick\ndrag L 20000 20000 26000 24000\ncall TMDIChild.LineClick\nclick L 5000 15000\n"
         "click L 12000 15000\ncheck screen\nstate DrawingStep[1]\ncall TMDIChild.N14Click\n"
         "drag L 19000 19000 30000 30000\nclick R 20000 20000\nmove 22000 21000\ncall TMDIChild.UndoGo\ncheck screen\n"
         "state B1.Picked E16.Step DrawingStep[1]\ndrag L 19000 19000 30000 30000\ncall TMDIChild.UndoGo\n"
         "check screen\nstate B1.Picked DrawingStep[1]\ndrag L 19000 19000 30000 30000\nclick R 20000 20000\n"
         "move 21000 20500\nmove 22000 21000\nclick L 22000 21000\ncheck screen\nstate B1.X1 B1.Y1 B1.X2 B1.Y2\n",
         // The line drawn in generation 24 stays live under the windows' 25 and 26.
         "DrawingStep[1]=24\nB1.Picked=0\nE16.Step=24\nDrawingStep[1]=25\nB1.Picked=0\nDrawingStep[1]=26\n"
         "B1.X1=22000\nB1.Y1=21000\nB1.X2=28000\nB1.Y2=25000\n"},
        {"an undo while the stretch waits for its destination, a picture and a line in the window",
         "add Kind=1 X1=21000 Y1=26000 X2=25000 Y2=26000 Colour=0 ShapeNo=1\n",
         "call MainForm.PasteItemClick\ndrag L 20000 20000 26000 24000\ncheck screen\nstate DrawingStep[1]\n"
         "call TMDIChild.N14Click\ndrag L 19000 19000 30000 30000\nclick R 20000 20000\nmove 22000 21000\n"
         "call TMDIChild.UndoGo\ncheck screen\nstate B2.Picked E17.Colour E17.WorkMark DrawingStep[1]\n"
         "drag L 19000 25000 30000 30000\nclick R 20000 20000\nmove 21000 20500\nmove 22000 21000\n"
         "click L 22000 21000\ncheck screen\nstate B2.X1 B2.Y1 B2.X2 B2.Y2 E17.X1 E17.Y1\n",
         // The picture in place, the line moved.
         "DrawingStep[1]=30\nB2.Picked=0\nE17.Colour=0\nE17.WorkMark=0\nDrawingStep[1]=31\n"
         "B2.X1=20000\nB2.Y1=20000\nB2.X2=26000\nB2.Y2=24000\nE17.X1=23000\nE17.Y1=27000\n"},
        {"an undo while a window's marks stand after a carry-out, a picture alone in the window",
         "add Kind=1 X1=21000 Y1=26000 X2=25000 Y2=26000 Colour=0 ShapeNo=1\n",
         "call MainForm.PasteItemClick\ndrag L 20000 20000 26000 24000\ncheck screen\ncall TMDIChild.N14Click\n"
         "drag L 19000 25000 30000 30000\nclick R 20000 20000\nmove 22000 21000\nclick L 22000 21000\ncheck screen\n"
         "state DrawingStep[1]\ndrag L 19000 19000 27000 25000\ncall TMDIChild.UndoGo\ncheck screen\n"
         "state B3.Picked B3.Step DrawingStep[1]\ndrag L 19000 25000 30000 30000\nclick R 20000 20000\n"
         "move 21000 20500\nmove 22000 21000\nclick L 22000 21000\ncheck screen\n"
         "state B3.X1 B3.Y1 B3.X2 B3.Y2 E18.X1 E18.Y1\n",
         // The window's generation undone, the picture kept from 35; the line moved twice.
         "DrawingStep[1]=37\nB3.Picked=0\nB3.Step=35\nDrawingStep[1]=37\n"
         "B3.X1=20000\nB3.Y1=20000\nB3.X2=26000\nB3.Y2=24000\nE18.X1=25000\nE18.Y1=28000\n"},
    };
    // The picture the rows paste: 6 by 4 pixels.
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    ClipboardPut({{"image/png", png.toStdString()}});
    playCases(cases);
}

// A window move of 22,800 of 30,000 lines, some of them a pixel long or
// less, and its undo: what the incremental draw leaves out the repair draws,
// so nothing moved or left where it was goes missing until a repaint.
TEST_F(ScreenPlay, AWindowMoveOfTwentyTwoThousandLinesAndItsUndoLeaveNoneMissing) {
    // Ends one pixel and less apart among the longer ones.
    const int ends[][2] = {{1200, 800}, {60, 40}, {-900, 1400}, {90, -20}, {1600, 0}};
    std::string script = Start;
    for (int i = 0; i < 30000; ++i) {
        const int x = 3000 + i % 200 * 190, y = 3000 + i / 200 * 165;
        const auto& e = ends[i % 5];
        script += "add Kind=1 X1=" + std::to_string(x) + " Y1=" + std::to_string(y) + " X2=" + std::to_string(x + e[0]) +
                  " Y2=" + std::to_string(y + e[1]) + " Colour=255 LineType=1 ShapeNo=" + std::to_string(i + 1) + "\n";
    }
    script += "repaint\ncall TMDIChild.K69Click\ndrag L 500 500 32500 30000\nstate Status\n"
              "click R 1000 1000\nmove 2000 1500\nclick L 2000 1500\nstate E1.X1 E2.X1\n"
              "call TMDIChild.UndoGo\nstate E1.X1 E2.X1\n";
    std::string printed;
    EXPECT_EQ(play(script, &printed), "");
    EXPECT_EQ(printed, "Status=\"選択確定：移動元原点を右クリックしてください。左クリックorドラッグ：選択解除、追加。22800\"\n"
                       "E1.X1=4000\nE2.X1=4190\nE1.X1=3000\nE2.X1=3190\n");
}

// Record i of many over a view of 700 x 480 pixels at one pixel a unit:
// circles, arcs and lines of a few pixels, in turn.
std::string recordFillingTheView(int i) {
    const int x = 20 + i * 37 % 660, y = 20 + i * 53 % 440;
    const std::string at = " X1=" + std::to_string(x) + " Y1=" + std::to_string(y);
    const std::string look = " LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=" + std::to_string(i + 1) + "\n";
    switch (i % 5) {
    case 0: return "add Kind=2" + at + " X2=" + std::to_string(x + 16) + " Y2=" + std::to_string(y + 16) + look;
    // An arc's end below its start, raised when it is drawn or painted out.
    case 1: return "add Kind=5" + at + " X2=9 Y2=1 Z1=300 Z2=" + std::to_string(i % 60) + look;
    case 2: return "add Kind=5" + at + " X2=9 Y2=1 Z1=10 Z2=" + std::to_string(100 + i % 200) + look;
    default:
        return "add Kind=1" + at + " X2=" + std::to_string(x + 30 - i % 61) + " Y2=" + std::to_string(y + i % 41 - 20) + look;
    }
}

// Records filling the view, all taken by the move tool's window, moved and
// the move undone and redone: once the erase or the draw has damaged most of
// the view the rest is left to one repaint of the whole view, which shows
// every record where it now is; arcs whose angles an erase or draw writes
// into are still erased and drawn, so the records come out as before.
TEST_F(ScreenPlay, MovingEveryRecordOfAFullViewAndItsUndoShowTheDrawing) {
    setPlainView(700, 480);
    std::string script;
    constexpr int Count = 600;
    for (int i = 0; i < Count; ++i) script += recordFillingTheView(i);
    script += "repaint\ncheck screen\ncall TMDIChild.K69Click\ndrag L 1 1 699 479\ncheck screen\n"
              "click R 350 240\nclick L 362 247\ncheck screen\nstate E1.X1 E2.Z2 E4.Y2\n"
              "call TMDIChild.UndoGo\ncheck screen\nstate E1.X1 E2.Z2 E4.Y2\n"
              "call TMDIChild.SpeedButton2Click\ncheck screen\nstate E1.X1\n";
    std::string printed;
    EXPECT_EQ(play(script, &printed), "");
    EXPECT_EQ(printed, "E1.X1=32\nE2.Z2=361\nE4.Y2=169\nE1.X1=20\nE2.Z2=361\nE4.Y2=162\nE1.X1=32\n");
}

// A window of the move tool over most of a full view, the records below it
// left out and lying over and under those it takes: most of the drawing
// marked over most of the view, the draw leaves the plain lines, circles
// and arcs to one repaint of the whole view; texts, a filled figure, a
// polyline and an arc whose angles its drawing raises are drawn as ever.
// The same window again gives them all back, and a small one takes a few.
TEST_F(ScreenPlay, AWindowOverMostOfAFullViewShowsTheDrawing) {
    setPlainView(700, 480);
    std::string script;
    constexpr int Count = 1500;
    for (int i = 0; i < Count; ++i) {
        script += recordFillingTheView(i);
        if (i % 150 != 75) continue;
        const int x = 20 + i * 37 % 660, y = 20 + i * 53 % 440;
        const std::string shape = " ShapeNo=" + std::to_string(Count + i) + "\n";
        script += "add Kind=4 X1=" + std::to_string(x) + " Y1=" + std::to_string(y) + " LineType=600 Text=\"Abc\"" + shape;
        script += "add Kind=5 X1=" + std::to_string(x + 20) + " Y1=" + std::to_string(y) + " X2=12 Y2=1 Z1=300 Z2=20" + shape;
        for (const auto& [k, x1, y1, x2, y2] : {std::tuple{-1, 0, 0, 40, 0}, {-2, 40, 0, 40, 30}, {-3, 40, 30, 0, 30},
                                                {4, 0, 30, 0, 0}})
            script += "add Kind=1 X1=" + std::to_string(x + x1) + " Y1=" + std::to_string(y + y1) +
                      " X2=" + std::to_string(x + x2) + " Y2=" + std::to_string(y + y2) + " PolyIndex=" + std::to_string(k) +
                      " BrushStyle=1 FillColour=255" + shape;
        for (const auto& [k, x1, y1, x2, y2] : {std::tuple{-1, 0, 40, 25, 55}, {-2, 25, 55, 50, 40}, {3, 50, 40, 75, 60}})
            script += "add Kind=1 X1=" + std::to_string(x + x1) + " Y1=" + std::to_string(y + y1) +
                      " X2=" + std::to_string(x + x2) + " Y2=" + std::to_string(y + y2) + " FillColour=" + std::to_string(k) +
                      shape;
    }
    // The records whose ends lie at y 400 and beyond are not taken.
    script += "repaint\ncheck screen\ncall TMDIChild.K69Click\ndrag L 1 1 699 400\ncheck screen\nstate E78.Z2\n"
              "drag L 1 1 699 400\ncheck screen\ndrag L 100 100 250 200\ncheck screen\n";
    std::string printed;
    EXPECT_EQ(play(script, &printed), "");
    // The first of the arcs after the 76th record; its end raised above its start.
    EXPECT_EQ(printed, "E78.Z2=" + std::to_string(20 + 360) + "\n");
}

// A window that takes a pasted picture and not the line lying over it: the
// picture, marked picked, is laid again under the line, where a repaint
// lays every picture.
TEST_F(ScreenPlay, APicturePickedUnderALineStaysUnderIt) {
    setPlainView(700, 480);
    AddPastedPicture(d, 100, 100, 200, 160);
    std::string printed;
    EXPECT_EQ(play("add Kind=1 X1=50 Y1=130 X2=250 Y2=130 Colour=0 LineType=1 ShapeNo=1\nrepaint\ncheck screen\n"
                   "call TMDIChild.K69Click\ndrag L 90 90 210 170\ncheck screen\nstate B1.Picked E1.Colour\n"
                   "drag L 90 90 210 170\ncheck screen\n",
                   &printed),
              "");
    EXPECT_EQ(printed, "B1.Picked=1\nE1.Colour=0\n");
}

// The first piece of a dashed chain bent into an arc, and the bend undone:
// the dashes of the pieces after it count on from its new length, as a
// repaint draws the chain whole.
TEST_F(ScreenPlay, ABentPieceOfADashedChainMovesTheDashesAfterIt) {
    setPlainView(700, 480);
    std::string printed;
    EXPECT_EQ(play("add Kind=1 X1=100 Y1=100 X2=200 Y2=110 Colour=0 LineType=4 FillColour=-1 ShapeNo=1\n"
                   "add Kind=1 X1=200 Y1=110 X2=230 Y2=200 Colour=0 LineType=4 FillColour=-2 ShapeNo=1\n"
                   "add Kind=1 X1=230 Y1=200 X2=120 Y2=210 Colour=0 LineType=4 FillColour=3 ShapeNo=1\n"
                   "repaint\ncheck screen\ncall TMDIChild.K116Click\nclick L 150 105\nmove 150 61\nmove 150 60\n"
                   "click L 150 60\ncheck screen\nstate E1.Kind E1.FillColour\ncall TMDIChild.UndoGo\ncheck screen\n",
                   &printed),
              "");
    EXPECT_EQ(printed, "E1.Kind=5\nE1.FillColour=-1\n");
}

// More records than the drag keeps the outlines' last pass for: each
// pointer move lays back the change the outlines made at the last place
// instead of drawing them there again, and after the box is refilled draws
// them only at the new place. Line types, texts, ellipses and elliptical
// arcs (one with its end below its start, raised when first drawn) take
// part; the preview leaves nothing behind, moved or copied.
TEST_F(ScreenPlay, DraggingTheOutlinesOfManyRecordsLeavesNothingBehind) {
    setPlainView(700, 480);
    std::string script;
    constexpr int Count = 2400;
    for (int i = 0; i < Count; ++i) {
        const int x = 20 + i * 37 % 660, y = 20 + i * 53 % 440;
        const std::string at = " X1=" + std::to_string(x) + " Y1=" + std::to_string(y);
        const std::string look = " LineType=" + std::to_string(1 + i % 7) + " Width=1 BrushStyle=2 DrawMode=1 ShapeNo=" +
                                 std::to_string(i + 1) + "\n";
        switch (i % 6) {
        case 0: script += "add Kind=2" + at + " X2=" + std::to_string(x + 16) + " Y2=" + std::to_string(y + 16) + look; break;
        case 1: script += "add Kind=5" + at + " X2=9 Y2=1 Z1=300 Z2=" + std::to_string(i % 60) + look; break;
        case 2: script += "add Kind=13" + at + " X2=12 Y2=0.5 Z1=200 Z2=40 Pattern=" + std::to_string(i % 4 * 90000) + look; break;
        case 3: script += "add Kind=14" + at + " X2=10 Y2=0.4 Z1=" + std::to_string(i % 180) + look; break;
        case 4: script += "add Kind=4" + at + " X2=" + std::to_string(x + 30) + " Y2=" + std::to_string(y - 8) +
                          " LineType=800 Text=\"Ab\" ShapeNo=" + std::to_string(i + 1) + "\n"; break;
        default:
            script += "add Kind=1" + at + " X2=" + std::to_string(x + 30 - i % 61) + " Y2=" + std::to_string(y + i % 41 - 20) + look;
        }
    }
    script += "repaint\ncheck screen\ncall TMDIChild.K69Click\ndrag L 1 1 699 479\nclick R 350 240\ncheck preview\n"
              "move 360 250\nmove 390 262\ncheck preview\nmove 120 400\ncheck preview\n"
              "click L 362 247\ncheck screen\nstate E1.X1\ncall TMDIChild.UndoGo\ncheck screen\nstate E1.X1\n"
              "call TMDIChild.K72Click\ndrag L 1 1 699 479\nclick R 300 200\nmove 320 210\ncheck preview\n"
              "move 280 150\ncheck preview\nclick L 280 150\ncheck screen\n";
    std::string printed;
    EXPECT_EQ(play(script, &printed), "");
    EXPECT_EQ(printed, "E1.X1=32\nE1.X1=20\n");
}

// A text too large for the glyph cache is filled from its outlines; lettering
// drawn smoothed at a fraction of a pixel in the same face (as the window's
// own labels are) between two repaints must not shift those outlines. A pick
// far from the text redraws only the picked line, so the text on the back
// image is the one the first repaint drew, and the check repaints it afresh.
TEST_F(ScreenPlay, ALargeTextShowsAsARepaintDrawsItAfterLetteringInItsFace) {
    setPlainView(700, 480);
    const struct {
        const char* title;
        const char* text;
    } texts[] = {
        {"below the glyph cache", "LineType=600"},
        {"at the cache's edge", "LineType=700"},
        {"above it", "LineType=1000"},
        {"far above it", "LineType=1500"},
        {"turned", "LineType=1500 Pattern=30"},
        {"written downward", "LineType=1500 PolyIndex=-1"},
        {"outlined", "LineType=1500 DrawMode=1 PolyIndex=16"},
    };
    const char* gestures[] = {"drag L 590 420 650 470\n", "click L 610 435\n"};
    int labelSize = 10;
    for (const auto& t : texts)
        for (const char* gesture : gestures) {
            SCOPED_TRACE(std::string(t.title) + ", " + gesture);
            EXPECT_EQ(play(std::string("add Kind=4 X1=305 Y1=125 ") + t.text + " Text=\"Abc\" ShapeNo=1\n"
                           "add Kind=1 X1=600 Y1=430 X2=620 Y2=440 ShapeNo=2\n"
                           "repaint\ncheck screen\ncall TMDIChild.K69Click\n" + gesture),
                      "");
            QImage label(120, 24, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&label);
            QFont face = FontFromLog(TextLogFont);
            face.setPixelSize(++labelSize);   // glyphs not yet kept: drawn anew from the face
            face.setStyleStrategy(QFont::PreferAntialias);
            p.setFont(face);
            p.drawText(QPointF(0.25, 16), QString::fromUtf8("選択確定Abc"));
            p.end();
            EXPECT_EQ(play("check screen\n"), "");
            for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
            play("call TMDIChild.LineClick\n");
        }
}

// Undo in the line tool, with nothing of a command pending to cancel: the
// undone line goes by the repair of what it covered, and a band in progress
// goes from the screen as after a repaint. Each case's add is a generation.
TEST_F(ScreenPlay, UndoingALineOfTheLineToolShowsTheDrawing) {
    const Case cases[] = {
        {"a line drawn and undone",
         "add Kind=1 X1=1000 Y1=1000 X2=30000 Y2=20000 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n",
         "call TMDIChild.LineClick\nstate DrawingStep[1]\nclick L 5000 15000\nclick L 25000 4000\ncheck screen\n"
         "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n",
         "DrawingStep[1]=2\nDrawingStep[1]=2\n"},
        {"a line undone while the next one's band is shown",
         "add Kind=2 X1=8000 Y1=8000 X2=12000 Y2=12000 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n",
         "call TMDIChild.LineClick\nstate DrawingStep[1]\nclick L 5000 15000\nclick L 25000 4000\nclick L 6000 6000\n"
         "move 9000 9000\ncall TMDIChild.UndoGo\ncheck screen\ncheck preview\nmove 10000 9000\ncheck preview\n"
         "state DrawingStep[1]\n",
         "DrawingStep[1]=3\nDrawingStep[1]=3\n"},
        // The undo of a line drawn last puts back what lay under it; what
        // changed there since must be drawn anew instead.
        {"crossing lines undone in turn",
         "add Kind=2 X1=8000 Y1=8000 X2=12000 Y2=12000 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n",
         "call TMDIChild.LineClick\nclick L 5000 10000\nclick L 25000 10000\nclick L 10000 4000\nclick L 10000 16000\n"
         "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n"},
        {"a line drawn twice on the same ends, undone twice",
         "add Kind=1 X1=1000 Y1=1000 X2=30000 Y2=20000 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n",
         "call TMDIChild.LineClick\nclick L 5000 15000\nclick L 25000 4000\nclick L 5000 15000\nclick L 25000 4000\n"
         "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n"},
        {"a line undone after the circle under it was deleted and brought back",
         "add Kind=2 X1=8000 Y1=8000 X2=12000 Y2=12000 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n",
         "call TMDIChild.LineClick\nclick L 5000 10000\nclick L 25000 10000\n"
         "call TMDIChild.Delete2Click\nclick L 10000 8000\nclick R 10000 8000\ncheck screen\n"
         "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n"},
        {"a line undone after the view went in and back",
         "add Kind=2 X1=8000 Y1=8000 X2=12000 Y2=12000 LineType=1 Width=1 BrushStyle=2 DrawMode=1 ShapeNo=1\n",
         "call TMDIChild.LineClick\nclick L 5000 10000\nclick L 25000 10000\nview 2 0 0\nrepaint\nview 1 0 0\n"
         "repaint\ncall TMDIChild.UndoGo\ncheck screen\n"},
    };
    playCases(cases);
}

}  // namespace

