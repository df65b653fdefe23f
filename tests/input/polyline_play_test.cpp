// The polyline, the polygon, their measuring commands and the polygon
// cut-out played as the user does them: chosen from the menus and the line
// fly-out, clicked vertex by vertex with the pointer moving between the
// clicks, finished by a right click, undone; each gesture ends with the
// screen as a fresh repaint shows it.
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

class PolylinePlay : public PlayFixture {
protected:
    // Whether the drawing holds an entity at that list position (from 1).
    bool holds(int position) {
        std::ostringstream out;
        ScriptPlayer player(w, out);
        std::istringstream in("state E" + std::to_string(position) + ".Kind\n");
        return player.Run(in, "script");
    }
};

// One drawing unit a pixel.
constexpr const char* View = "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n";
// A hundred drawing units a pixel.
constexpr const char* WideView = "set DrawingScale[1] 100\nview 1 0 0\nrepaint\n";

TEST_F(PolylinePlay, ChainsFromTheFlyoutAndTheMenuAndUndoesSegmentBySegment) {
    const std::string out = play(std::string(View) +
                                 "call ToolDlg2.LineBtnMouseMove.12\ncall LineDlg.LineBtn3MouseDown.L\n"
                                 "state ToolMode EditCommand Status\n"
                                 "click L 100 100\nmove 150 110\nmove 200 100\nclick R 200 100\n"
                                 "state E1.FillColour E1.WorkMark E1.SavedColour E1.ShapeNo Status\ncheck screen\n"
                                 "call TMDIChild.N10Click\n"
                                 "click L 100 150\nmove 150 160\nmove 200 150\nclick L 200 150\n"
                                 "state Status E2.FillColour E2.WorkMark E2.SavedColour\ncheck screen\n"
                                 "move 210 200\nmove 200 250\nclick L 200 250\ncheck screen\n"
                                 "move 150 260\nmove 100 250\nclick R 100 250\n"
                                 "state E2.FillColour E3.FillColour E4.FillColour E2.ShapeNo E4.ShapeNo E2.Step E4.Step "
                                 "Status\ncheck screen\n"
                                 "call TMDIChild.UndoGo\nstate E4.Step E3.FillColour\ncheck screen\n"
                                 "call TMDIChild.SpeedButton2Click\nstate E4.Step E3.FillColour\ncheck screen\n");
    EXPECT_EQ(out,
              "ToolMode=13\nEditCommand=0\nStatus=\"始点を指示してください（左クリック）\"\n"
              "E1.FillColour=1\nE1.WorkMark=0\nE1.SavedColour=0\nE1.ShapeNo=1\n"
              "Status=\"始点を指示してください。（左クリック）\"\n"
              "Status=\"左クリック：頂点追加、右クリック：頂点を追加して終了\"\n"
              "E2.FillColour=0\nE2.WorkMark=1\nE2.SavedColour=4294967295\n"
              "E2.FillColour=-1\nE3.FillColour=-2\nE4.FillColour=3\nE2.ShapeNo=2\nE4.ShapeNo=2\nE2.Step=3\nE4.Step=5\n"
              "Status=\"始点を指示してください。（左クリック）\"\n"
              // Undo takes the last segment; the one before ends the chain.
              "E4.Step=5\nE3.FillColour=2\n"
              "E4.Step=5\nE3.FillColour=-2\n");
}

// A line a macro makes while the polyline is open parts the chain there: the
// chain's path is drawn at its last piece, so one running on over that line
// would lay its first segment over the line wherever they cross, picked too.
TEST_F(PolylinePlay, ALineMadeWhileOpenPartsTheChain) {
    const std::string out =
        play(std::string(View) +
             "call TMDIChild.N10Click\nclick L 100 100\nmove 150 110\nclick L 200 100\n"
             "type TMDIChild.MacroMemo \"Qelvra Macro\\nDRAW(\\nPENCOLOR=red;\\n:LINE(0,150,147,150,247,0,0);\\n)"
             "\\nEND MACRO\"\ncall TMDIChild.Macrodo2\n"
             "move 200 150\nclick L 200 200\nmove 150 210\nclick R 100 200\ncheck screen\n"
             "state E1.FillColour E2.FillColour E3.FillColour E4.FillColour\n"
             "call TMDIChild.K74Click\nmove 150 130\nclick L 150 130\ncheck screen\n"
             "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.UndoGo\ncheck screen\n"
             "state E1.FillColour E3.FillColour E4.Step\n"
             "call TMDIChild.SpeedButton2Click\ncheck screen\nstate E1.FillColour E3.FillColour E4.FillColour\n");
    EXPECT_EQ(out,
              "E1.FillColour=1\nE2.FillColour=0\nE3.FillColour=-1\nE4.FillColour=2\n"
              // The last segment undone: the one before it ends its part.
              "E1.FillColour=1\nE3.FillColour=1\nE4.Step=5\n"
              "E1.FillColour=1\nE3.FillColour=-1\nE4.FillColour=2\n");
}

// A polyline left open (another tool chosen) keeps its lines apart from the next one.
TEST_F(PolylinePlay, ALineLeftOpenNeverJoinsTheNextChain) {
    const std::string out = play(std::string(View) +
                                 "call TMDIChild.N10Click\n"
                                 "click L 100 100\nmove 150 110\nclick L 200 100\nmove 200 150\nclick L 200 200\n"
                                 "call TMDIChild.K15Click\nmove 300 300\ncall TMDIChild.N10Click\n"
                                 "click L 100 200\nmove 150 210\nclick L 200 200\nmove 200 230\nclick R 200 260\n"
                                 "state E1.FillColour E1.SavedColour E2.FillColour E3.FillColour E4.FillColour\n"
                                 "check screen\n");
    EXPECT_EQ(out, "E1.FillColour=0\nE1.SavedColour=0\nE2.FillColour=0\nE3.FillColour=-1\nE4.FillColour=2\n");
}

// The double polyline: the second click makes nothing, each later one the
// two offset lines up to their mitre, the right click the end pieces; with
// the base line shown also the grey segments.
TEST_F(PolylinePlay, DoubleLinesMitreAtTheCorners) {
    const std::string clicks =
        "call TMDIChild.N10Click\n"
        "click L 100 100\nmove 150 120\nmove 200 120\nclick L 200 120\nstate DoublePolyStage\ncheck screen\n"
        "move 210 150\nmove 220 220\nclick L 220 220\nstate DoublePolyStage\ncheck screen\n"
        "move 150 230\nmove 120 240\nclick R 120 240\nstate ToolBusyFlag\ncheck screen\n";
    std::string out = play(std::string(View) +
                           "set DoubleAllFigures 1\nset DoubleLineLeftOffset 10\nset DoubleLineRightOffset 10\n" +
                           clicks +
                           "state E1.X1 E1.Y1 E1.X2 E1.Y2 E2.X1 E2.Y1 E3.X1 E3.Y1 E6.X2 E6.Y2 E6.LineType E1.ShapeNo "
                           "E6.ShapeNo E1.FillColour\n");
    EXPECT_EQ(out,
              "DoublePolyStage=1\nDoublePolyStage=2\nToolBusyFlag=0\n"
              "E1.X1=98.0388412\nE1.Y1=109.805809\nE1.X2=191.501633\nE1.Y2=128.498367\n"
              "E2.X1=101.961159\nE2.Y1=90.194191\nE3.X1=191.501633\nE3.Y1=128.498367\n"
              "E6.X2=121.961159\nE6.Y2=249.805801\nE6.LineType=1\nE1.ShapeNo=1\nE6.ShapeNo=1\nE1.FillColour=0\n");
    // With the base line: three grey base segments of their own besides the six.
    out = play("set WLineShowBaseLine 1\n" + clicks + "state E7.Colour E7.LineType E7.FillColour E7.SavedColour\n");
    EXPECT_EQ(out, "DoublePolyStage=1\nDoublePolyStage=2\nToolBusyFlag=0\n"
                   "E7.Colour=8421504\nE7.LineType=4\nE7.FillColour=0\nE7.SavedColour=0\n");
    // Finished at its second vertex a double polyline makes nothing.
    play("set WLineShowBaseLine 0\ncall TMDIChild.N10Click\nclick L 300 100\nmove 350 110\nclick R 400 130\n"
         "check screen\n");
    EXPECT_FALSE(holds(16));
}

TEST_F(PolylinePlay, MeasuresDistancesAndMakesNothing) {
    // Four drawing units a pixel: 1000 is (600, 800), 250.5 is (156, 196) rounded.
    for (const char* doubled : {"0", "1"}) {
        SCOPED_TRACE(doubled);
        const std::string out = play(std::string("set DrawingScale[1] 4\nview 1 0 0\nrepaint\nset DoubleAllFigures ") +
                                     doubled +
                                     "\ncall TMDIChild.K124Click\nstate ToolMode EditCommand Status\n"
                                     "click L 80 80\nstate Status\nmove 400 400\nmove 680 880\nclick L 680 880\n"
                                     "state Status PlaceText\nmove 700 900\nmove 836 1076\nclick R 836 1076\n"
                                     "state Status PlaceText TotalLength ToolBusyFlag\ncheck screen\n");
        EXPECT_EQ(out, "ToolMode=13\nEditCommand=27\nStatus=\"測定点を順次クリック(左)してください。\"\n"
                       "Status=\"測定点を順次クリックしてください。\"\n"
                       "Status=\"距離=1000  TOTAL=1000　左クリック：測定継続、右クリック：測定終了\"\n"
                       "PlaceText=\"1000\"\n"
                       "Status=\"距離=250.5  TOTAL=1250.5\"\nPlaceText=\"250.5\"\nTotalLength=1250.50354\n"
                       "ToolBusyFlag=0\n");
        EXPECT_FALSE(holds(1));
    }
}

// The 10 m square at full scale, counter-clockwise, then the area of the
// same square both ways round and of an L.
TEST_F(PolylinePlay, PolygonFacesOutlinesAndAreas) {
    const std::string square = "click L 5000 5000\nmove 10000 5100\nmove 15000 5000\nclick L 15000 5000\n"
                               "move 15000 10000\nclick L 15000 15000\nmove 10000 15000\nclick R 5000 15000\n";
    std::string out = play(std::string(WideView) + "call TMDIChild.N6Click\nstate ToolMode EditCommand Status\n" +
                           square +
                           "state E1.PolyIndex E3.PolyIndex E4.PolyIndex E5.PolyIndex E8.PolyIndex E8.X1 E8.Y1 "
                           "E1.Colour E5.Kind E1.ShapeNo E8.ShapeNo Status\ncheck screen\n");
    EXPECT_EQ(out, "ToolMode=25\nEditCommand=0\nStatus=\"最初の頂点を指示してください。(左クリック)\"\n"
                   "E1.PolyIndex=-1\nE3.PolyIndex=-3\nE4.PolyIndex=4\nE5.PolyIndex=-1\nE8.PolyIndex=4\n"
                   "E8.X1=5000\nE8.Y1=15000\nE1.Colour=536870911\nE5.Kind=1\nE1.ShapeNo=1\nE8.ShapeNo=1\n"
                   "Status=\"最初の頂点を指示してください。(左クリック)\"\n");

    const std::string clockwise = "click L 5000 5000\nmove 5000 10000\nclick L 5000 15000\n"
                                  "move 10000 15000\nclick L 15000 15000\nmove 15000 10000\nclick R 15000 5000\n";
    const std::string ell = "click L 5000 5000\nmove 10000 5000\nclick L 25000 5000\nmove 25000 10000\n"
                            "click L 25000 15000\nmove 20000 15000\nclick L 15000 15000\nmove 15000 20000\n"
                            "click L 15000 25000\nmove 10000 25000\nclick R 5000 25000\n";
    out = play("call TMDIChild.K125Click\nstate ToolMode EditCommand Status\n" + square + "state Status PlaceText\n" +
               "check screen\n" + clockwise + "state Status\ncheck screen\n" + ell + "state Status\ncheck screen\n");
    EXPECT_FALSE(holds(9));
    EXPECT_EQ(out,
              "ToolMode=25\nEditCommand=28\nStatus=\"測定面の頂点を順次クリック(左)してください。\"\n"
              "Status=\"面積=100.000㎡ (30.250坪)\"\nPlaceText=\"100.000\"\n"
              "Status=\"面積=100.000㎡ (30.250坪)\"\n"
              "Status=\"面積=300.000㎡ (90.750坪)\"\n");
}

// After the first vertex the polygon's band is the side to the pointer,
// drawn once so that it shows; the next move takes it off again.
TEST_F(PolylinePlay, ThePolygonsFirstSideShowsAsItsBand) {
    play(std::string(View) + "call TMDIChild.N6Click\nclick L 100 100\nmove 200 100\n");
    const auto banded = [this](int x, int y) {
        return w->image1->Image().pixel(x, y) !=
               w->BackImage->Image().pixel(x + BackOffsetX[d], y + BackOffsetY[d]);
    };
    EXPECT_TRUE(banded(150, 100));
    EXPECT_TRUE(banded(120, 100));
    play("move 200 160\n");
    EXPECT_FALSE(banded(150, 100));
    EXPECT_TRUE(banded(150, 130));
    EXPECT_EQ(play("click L 200 160\nmove 100 160\nclick R 100 160\ncheck screen\nstate E1.Kind\n"), "E1.Kind=1\n");
}

// A right click on the last vertex or on the first adds none.
TEST_F(PolylinePlay, AClosingClickOnAVertexAddsNone) {
    const std::string out =
        play(std::string(View) + "call TMDIChild.N6Click\n"
                                 "click L 100 100\nmove 150 100\nclick L 200 100\nmove 200 150\nclick R 200 200\n"
                                 "state VertexCount\n"
                                 "click L 300 100\nmove 350 100\nclick L 400 100\nmove 400 150\nclick L 400 200\n"
                                 "move 400 200\nclick R 400 200\nstate VertexCount\n"
                                 "click L 250 150\nmove 260 150\nclick L 300 150\nmove 300 200\nclick L 300 250\n"
                                 "move 250 150\nclick R 250 150\nstate VertexCount\ncheck screen\n");
    EXPECT_EQ(out, "VertexCount=2\nVertexCount=2\nVertexCount=2\n");
}

// The polygon cut-out: a filled rectangle drawn as a polygon, picked from
// the Modify menu, a triangle cut out of it; a right press with no polygon
// open ends the command with the colours back.
TEST_F(PolylinePlay, CutsATriangleOutOfAFilledPolygon) {
    const std::string out = play(
        std::string(View) +
        "set BrushPattern 0\nset BrushColour 0xFF00\ncall TMDIChild.N6Click\n"
        "click L 100 100\nmove 200 110\nclick L 300 100\nmove 300 200\nclick L 300 250\nmove 200 250\nclick R 100 250\n"
        "call TMDIChild.K166Click\nmove 100 170\nclick L 100 170\nstate ToolMode EditCommand2 CutOutEdgeBase\n"
        "click L 150 150\nmove 180 150\nclick L 200 150\nmove 180 200\nclick R 175 200\n"
        "state PlacementCount CutOutEdgeBase E9.PolyIndex E13.PolyIndex E16.PolyIndex E17.PolyIndex E17.X1 E17.Y1 "
        "E21.PolyIndex E22.PolyIndex E24.PolyIndex E24.Colour E1.Step\ncheck screen\n"
        "move 10 10\npress R 10 10\nrelease R 10 10\n"
        "state ToolMode EditCommand EditCommand2 E9.Colour E24.Colour\ncheck screen\n");
    EXPECT_EQ(out, "ToolMode=25\nEditCommand2=49\nCutOutEdgeBase=4\n"
                   "PlacementCount=1\nCutOutEdgeBase=9\nE9.PolyIndex=-1\nE13.PolyIndex=-5\nE16.PolyIndex=-8\n"
                   "E17.PolyIndex=9\nE17.X1=150\nE17.Y1=150\n"
                   "E21.PolyIndex=4\nE22.PolyIndex=-1\nE24.PolyIndex=3\nE24.Colour=8388863\nE1.Step=-1\n"
                   "ToolMode=20\nEditCommand=49\nEditCommand2=0\nE9.Colour=536870911\nE24.Colour=0\n");
}

// Each further polygon cuts one more hole, numbered on from the rebuilt
// face's closing edge; undo takes the last cut back. No screen check here:
// the incremental draw of a second cut and the undo of a cut differ from a
// full repaint in the shared cut-out and undo code (the rectangular cut-out
// shows the same), which the closing note reports.
TEST_F(PolylinePlay, AFurtherHoleIsNumberedOnAndUndoneAlone) {
    const std::string out = play(
        std::string(View) +
        "set BrushPattern 0\ncall TMDIChild.N6Click\n"
        "click L 100 100\nmove 200 110\nclick L 300 100\nmove 300 200\nclick L 300 250\nmove 200 250\nclick R 100 250\n"
        "call TMDIChild.K166Click\nmove 100 170\nclick L 100 170\n"
        "click L 150 150\nmove 180 150\nclick L 200 150\nmove 180 200\nclick R 175 200\n"
        "click L 220 150\nmove 250 150\nclick L 260 150\nmove 240 200\nclick R 240 220\n"
        "state PlacementCount CutOutEdgeBase E25.PolyIndex E33.PolyIndex E34.PolyIndex E38.PolyIndex\n"
        "call TMDIChild.UndoGo\nstate PlacementCount CutOutEdgeBase E25.Step\n");
    EXPECT_EQ(out, "PlacementCount=2\nCutOutEdgeBase=14\nE25.PolyIndex=-1\nE33.PolyIndex=-9\nE34.PolyIndex=-10\n"
                   "E38.PolyIndex=14\n"
                   "PlacementCount=1\nCutOutEdgeBase=9\nE25.Step=-1\n");
}

}  // namespace
