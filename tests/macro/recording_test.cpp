// マクロの記録 with the drawing tools that record: the statements each tool
// writes into the memo of its window, one per entity it makes, in the order
// it makes them, each the statement of an entity the drawing holds.
#include <QComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <filesystem>
#include <set>
#include "input/macro_lines.h"
#include "input/selectparts.h"
#include "macro/macro_file.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "palettes/circledlg.h"
#include "state/macro_settings.h"
#include "state/toolcodes.h"
#include "state/tooltable.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "tools/annotation/textdlg.h"
#include "tools/figures/figure_place.h"
#include "window/mdichild.h"

namespace {

// A line from (5000, 5000) to (25000, 5000) for the tools that pick one.
constexpr const char* OneLine =
    "gen\nadd Kind=1 X1=5000 Y1=5000 X2=25000 Y2=5000 Z1=0 Z2=0 PolyIndex=0 Colour=0 ShapeNo=1\nrepaint\n";

void byHand(int32_t mode) { StartTool({mode, ecNone, 1, "bfts", ""}); }

struct Recording {
    int32_t mode;
    void (*choose)();   // nullptr: the tool's own start
    const char* script;
    const char* statements;   // the keywords written, in order
};

const Recording recordings[] = {
    {tmLine, nullptr, "click L 5000 5000\nclick L 20000 9000\n", "LINE"},
    {tmPoint, nullptr, "click L 8000 8000\n", "DOT"},
    {tmGuidedLine, [] { StartTool(EditCommandStart(ecParallelLine)); },
     "click L 15000 5000\nclick L 15000 9000\nclick L 20000 9000\n", "LINE"},
    {tmDoubleLine, nullptr, "click L 5000 12000\nclick L 25000 12000\n", "LINE LINE"},
    {tmOffset, [] { StartTool(EditCommandStart(ecOffsetLines)); }, "click L 15000 5000\nclick L 15000 9000\n",
     "LINE"},
    {tmCentreLine, [] { StartTool({tmEditCommand, ecCentreLine, 1, "", "中心基準線を選んでください。"}); },
     "gen\nadd Kind=1 X1=5000 Y1=15000 X2=25000 Y2=15000 Z1=0 Z2=0 PolyIndex=0 Colour=0 ShapeNo=2\nrepaint\n"
     "click L 15000 5000\nclick L 15000 15000\nclick L 10000 10000\nclick L 20000 10000\n",
     "LINE"},
    // The right click ends the polyline with a last segment to where it is pressed.
    {tmPolyline, nullptr, "click L 5000 9000\nclick L 15000 12000\nclick L 25000 9000\nclick R 25000 9000\n",
     "LINE LINE LINE"},
    {tmPolygon, nullptr, "click L 5000 9000\nclick L 15000 14000\nclick L 25000 9000\nclick R 25000 9000\n",
     "LINE LINE LINE"},
    {tmHorizontalDimension, nullptr,
     "click L 5000 9000\nclick L 15000 9000\nclick L 15000 13000\nclick R 15000 13000\n", "LINE LINE SUNPO"},
    {tmVerticalDimension, nullptr,
     "click L 5000 9000\nclick L 5000 15000\nclick L 9000 15000\nclick R 9000 15000\n", "LINE LINE SUNPO"},
    {tmAlignedDimension, nullptr,
     "click L 5000 9000\nclick L 15000 14000\nclick L 15000 18000\nclick R 15000 18000\n", "LINE LINE SUNPO"},
    {tmTextPlacement,
     [] {
         StartTool(ToolRow(tmTextPlacement).start);
         TextDlg->ComboBox1->setEditText("ab");
         TextDlg->TextBtnOKClick();
     },
     "click L 8000 8000\n", "TEXT"},
    // A corner: its arc and the two lines from the sides' middles to the arc.
    {tmFreeCurve, nullptr, "click L 5000 9000\nclick L 15000 14000\nclick L 25000 9000\nclick R 25000 9000\n",
     "ELLIPSE LINE LINE"},
    {tmCircleByDiameter, nullptr, "click L 5000 9000\nclick L 15000 9000\n", "ELLIPSE"},
    {tmCircle, nullptr, "click L 10000 10000\nclick L 14000 10000\n", "ELLIPSE"},
    {tmInscribedCircle, nullptr, "click L 5000 5000\nclick L 15000 15000\n", "ELLIPSE"},
    {tmThreePointCircle, nullptr, "click L 5000 9000\nclick L 10000 14000\nclick L 15000 9000\n", "ELLIPSE"},
    {tmThreePointArc, nullptr, "click L 5000 9000\nclick L 10000 14000\nclick L 15000 9000\n", "ELLIPSE"},
    {tmArc, nullptr, "click L 10000 10000\nclick L 15000 10000\nclick L 10000 15000\n", "ELLIPSE"},
    {tmSector, nullptr, "click L 10000 10000\nclick L 15000 10000\nclick L 10000 15000\n", "ELLIPSE"},
    // The centre, a point whose distances give the radii, the turn.
    {tmEllipse, nullptr, "click L 10000 10000\nclick L 15000 12000\nclick L 20000 10000\n", "ELLIPSE"},
    {tmInscribedEllipse, nullptr, "click L 5000 5000\nclick L 15000 10000\nclick L 20000 7500\n", "ELLIPSE"},
    // Then the start and the end angle.
    {tmEllipticalArc, nullptr,
     "click L 10000 10000\nclick L 15000 12000\nclick L 20000 10000\nclick L 15000 9000\nclick L 5000 9000\n",
     "ELLIPSE"},
    {tmThreePointEllipse, [] { byHand(tmThreePointEllipse); },
     "click L 5000 9000\nclick L 15000 9000\nclick L 10000 12000\n", "ELLIPSE"},
    // The third click turns the rectangle: here not at all.
    // A half ellipse through three points.
    {tmThreePointEllipticalArc, [] { byHand(tmThreePointEllipticalArc); },
     "click L 5000 9000\nclick L 15000 9000\nclick L 10000 12000\n", "ELLIPSE"},
    {tmRectangle, nullptr, "click L 5000 5000\nclick L 15000 10000\nclick L 15000 10000\n", "LINE LINE LINE LINE"},
    {tmRectangleByCentre, nullptr, "click L 10000 10000\nclick L 15000 12000\nclick L 15000 12000\n",
     "LINE LINE LINE LINE"},
    {tmRectangleBySide, nullptr, "click L 5000 5000\nclick L 15000 5000\nclick L 15000 10000\n",
     "LINE LINE LINE LINE"},
    {tmSquare, nullptr, "click L 5000 5000\nclick L 15000 15000\n", "LINE LINE LINE LINE"},
    {tmSquareByCentre, nullptr, "click L 10000 10000\nclick L 15000 15000\n", "LINE LINE LINE LINE"},
    {tmSquareBySide, nullptr, "click L 5000 5000\nclick L 15000 5000\nclick L 15000 10000\n",
     "LINE LINE LINE LINE"},
    {tmTriangle, nullptr, "click L 10000 10000\nclick L 15000 10000\n", "LINE LINE LINE"},
    {tmTriangleBySide, [] { byHand(tmTriangleBySide); },
     "click L 5000 9000\nclick L 15000 9000\nclick L 10000 14000\n", "LINE LINE LINE"},
    {tmPentagon, nullptr, "click L 10000 10000\nclick L 15000 10000\n", "LINE LINE LINE LINE LINE"},
    {tmStar, nullptr, "click L 10000 10000\nclick L 15000 10000\n", "LINE LINE LINE LINE LINE"},
    {tmHexagon, nullptr, "click L 10000 10000\nclick L 15000 10000\n", "LINE LINE LINE LINE LINE LINE"},
    {tmRegularPolygon, [] { byHand(tmRegularPolygon); }, "click L 10000 10000\nclick L 15000 10000\n",
     "LINE LINE LINE"},
    {tmPlaceFigure,
     [] {
         TCircleDlg* dlg = MenuForm(CircleDlg, true);
         dlg->Edit1->setText("40");
         dlg->OKBtnClick();
     },
     "click L 10000 10000\n", "ELLIPSE"},
    // A library figure: its lines, curves and texts in its order; a reference point and a dimension record nothing.
    {tmPlaceFigure,
     [] {
         EmptyBuffer(PlaceBuffer);
         for (uint8_t kind : {ekLine, ekCircle, ekText, ekReferencePoint, ekDimension, ekEllipticalArc, ekLine}) {
             TFigureEntity f;
             f.Kind = kind, f.Step = 1, f.Colour = 0xFF0000, f.LineType = 1, f.Width = 1, f.Text = "A";
             f.X1 = 10, f.Y1 = 20, f.X2 = 30, f.Y2 = kind == ekEllipticalArc ? 0.5f : 40, f.Z2 = 90;
             PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
         }
         FigureHandOver h;
         h.toolStepCounter = 9, h.libraryFigure = true;
         HoldFigure(h);
     },
     "click L 10000 10000\n", "LINE ELLIPSE TEXT ELLIPSE LINE"},
};

// The keyword of a recorded statement: "12:LINE(..." gives LINE.
std::string keyword(const std::string& statement) {
    const size_t colon = statement.find(':'), open = statement.find('(');
    return colon == std::string::npos || open == std::string::npos ? statement
                                                                     : statement.substr(colon + 1, open - colon - 1);
}

class MacroRecordingTools : public PlayFixture {
protected:
    std::vector<std::string> memo() const {
        std::vector<std::string> lines;
        for (const QString& l : w->MacroMemo->toPlainText().split('\n')) lines.push_back(l.toStdString());
        return lines;
    }
    // The statements of the entities the drawing holds, those taken back again included.
    std::set<std::string> madeStatements() const {
        std::set<std::string> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) out.insert(RecordedStatement(e));
        return out;
    }
};

class RecordingTool : public MacroRecordingTools, public ::testing::WithParamInterface<Recording> {};

TEST_P(RecordingTool, WritesTheStatementsOfItsEntities) {
    const Recording& r = GetParam();
    play("set DrawingScale[1] 100\nview 1 0 0\n" + std::string(OneLine) + "call TMDIChild.K176Click\n");
    ASSERT_EQ(MacroRecording, 1);
    if (r.choose) r.choose();
    else StartTool(ToolRow(r.mode).start);
    const std::string said = play(std::string(r.script) + "state Status\n");
    const std::vector<std::string> lines = memo();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Qelvra Macro");
    EXPECT_EQ(lines[1], "DRAW(");
    const std::set<std::string> made = madeStatements();
    std::string keywords, drawn;
    for (const std::string& statement : made) drawn += "\n  " + statement;
    for (size_t k = 2; k < lines.size(); ++k) {
        EXPECT_TRUE(made.count(lines[k])) << lines[k] << " is no entity's statement; drawn:" << drawn;
        keywords += (keywords.empty() ? "" : " ") + keyword(lines[k]);
    }
    EXPECT_EQ(keywords, r.statements) << said << "drawn:" << drawn;
    MacroRecording = 0;
}

INSTANTIATE_TEST_SUITE_P(EveryRecordingTool, RecordingTool, ::testing::ValuesIn(recordings),
                         [](const ::testing::TestParamInfo<Recording>& info) {
                             return "row" + std::to_string(info.index) + "_tool" + std::to_string(info.param.mode);
                         });

// Tools outside the list record nothing: an edit command's copies, a wall.
TEST_F(MacroRecordingTools, OtherToolsRecordNothing) {
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.K176Click\n");
    StartTool(ToolRow(tmWall).start);
    play("click L 5000 9000\nclick L 25000 9000\nclick R 25000 9000\n");
    EXPECT_EQ(memo(), (std::vector<std::string>{"Qelvra Macro", "DRAW("}));
    MacroRecording = 0;
}

// A figure of more lines than go into the memo at once: they wait for the
// idle loop, yet the saved file, a reader and the memo after the loop has run
// all see every line in its order.
TEST_F(MacroRecordingTools, AFigureOfManyLinesReachesTheMemoWhole) {
    std::vector<std::string> lines = {"Qelvra Macro", "DRAW("};
    auto placeFigure = [&] {
        EmptyBuffer(PlaceBuffer);
        for (int k = 0; k < 600; ++k) {
            TFigureEntity f;
            f.Kind = ekLine, f.Step = 1, f.Colour = 0xFF0000, f.LineType = 1, f.Width = 1;
            f.X1 = f.X2 = float(k), f.Y1 = 0, f.Y2 = 40;
            PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
        }
        FigureHandOver h;
        h.toolStepCounter = 9, h.libraryFigure = true;
        HoldFigure(h);
        RunToolStep(ToolStep::Release, *w, {Qt::LeftButton, {}, 200, 200});
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.ShapeNo == DrawingShapeCounter[d]) lines.push_back(RecordedStatement(e));
    };
    const std::string dir = MakePrivateTempDir();
    ASSERT_FALSE(dir.empty());
    play("set DrawingScale[1] 100\nview 1 0 0\ncall TMDIChild.K176Click\n");
    placeFigure();
    ASSERT_EQ(lines.size(), 602u);
    ScriptedAnswers::pushText(dir + "/many");
    w->K176Click();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir + "/many.mcr", bytes));
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    EXPECT_EQ(SjisToUtf8(bytes), text + ")\r\nEND MACRO\r\n");

    w->K176Click();
    lines = {"Qelvra Macro", "DRAW("};
    placeFigure();
    EXPECT_EQ(MacroMemoLines(*w), lines);
    placeFigure();
    processEvents();
    ASSERT_EQ(w->MacroMemo->document()->blockCount(), 1202);
    EXPECT_EQ(w->MacroMemo->document()->findBlockByNumber(1201).text().toStdString(), lines.back());
    MacroRecording = 0;
    std::filesystem::remove_all(dir);
}
}  // namespace
