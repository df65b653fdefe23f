// DXF files through the File menu: opened into a window, merged into the
// active drawing and placed by a click, converted in a batch; a file that
// cannot be read changes nothing.
#include <filesystem>
#include <fstream>
#include "state/appstate.h"
#include "app/mainform.h"
#include "exchange/dxf_support_test.h"
#include "state/toolcodes.h"
#include "state/tooltable.h"
#include "state/toolstate.h"
#include "state/paste_settings.h"
#include "exchange/file_menu_support_test.h"
#include "window/mdichild.h"

extern const ToolArm FigurePlaceTool;

namespace fs = std::filesystem;

namespace {

// A plan on layer "壁" with a Japanese text, as an R2000 file writes it.
std::string plan() {
    const DxfPairs header{{9, "$ACADVER"}, {1, "AC1015"}, {9, "$EXTMIN"}, {10, "0"}, {20, "0"},
                          {9, "$EXTMAX"},  {10, "42000"}, {20, "29700"}};
    return dxfFile(DxfPairs{{0, "LINE"}, {8, "\x95\xc7"}, {10, "100"}, {20, "200"}, {11, "300"}, {21, "250"}} +
                       DxfPairs{{0, "TEXT"}, {8, "\x95\xc7"}, {10, "150"}, {20, "220"}, {40, "3"},
                                {1, "\x95\xbd\x96\xca\x90\x7d"}} +
                       DxfPairs{{0, "CIRCLE"}, {10, "400"}, {20, "300"}, {40, "20"}},
                   dxfTable("LAYER", dxfLayer("0", "7") + dxfLayer("\x95\xc7", "1")), header);
}

class DxfFileMenu : public FileMenuFolderTest {};

TEST_F(DxfFileMenu, ImportOpensAWindowNamedAfterTheFile) {
    const std::string file = write("plan.dxf", plan());
    answerOpen(file);
    pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "DXF");
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    const uint8_t d = CurrentDrawing;
    EXPECT_EQ(drawingWindows()[0]->Caption(), "plan.dxf(" + dir + ")");
    EXPECT_EQ(RecentFiles[0], file);
    EXPECT_EQ(DrawingStep[d], 1);
    EXPECT_EQ(DrawingScale[d], 100);
    EXPECT_EQ(DrawingLayerNames[d][0][1], "壁");
    std::vector<std::string> texts;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekText) texts.push_back(e.Text);
    EXPECT_EQ(texts, std::vector<std::string>{"平面図"});
    // The frame adds the maximised window's caption after it.
    const std::string title = mainForm()->windowTitle().toStdString();
    const std::string counts = "QelCope " + file + " 線1 円1 円弧0 文字1 点0 図形0";
    EXPECT_EQ(title.substr(0, counts.size()), counts);
    EXPECT_TRUE(ShownDialogs().size() == 1);   // the open dialog alone

    // Opened again from the recent files it joins the list once.
    closeDrawing(drawingWindows()[0]);
    mainForm()->OpenAgainClick(0);
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(RecentFiles[0], file);
    EXPECT_EQ(RecentFiles[1], "");
}

// 開く shows the drawing files' filter; a name typed with another
// extension is read by the reader of that extension.
TEST_F(DxfFileMenu, OpenReadsATypedDxfNameWhateverTheFilterShows) {
    answerOpen(write("typed.dxf", plan()));
    pressMenu("&File", "開く");
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{});
    int lines = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) lines += e.Kind == ekLine;
    EXPECT_EQ(lines, 1);
}

// A drawing with heights opens in the 3D view when it is alone; beside
// another window it opens in plan, which leaves that window as it was.
TEST_F(DxfFileMenu, ADrawingWithHeightsTurnsNoOtherWindowTo3D) {
    const std::string raised = write("raised.dxf", dxfFile(DxfPairs{{0, "LINE"}, {10, "0"}, {20, "0"}, {30, "100"},
                                                                   {11, "500"}, {21, "300"}, {31, "100"}}));
    const std::string flat = write("plan.dxf", plan());
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "beside a plan");
        if (!alone) {
            answerOpen(flat);
            pressMenu("&File", "開く");
        }
        answerOpen(raised);
        pressMenu("&File", "開く");
        EXPECT_EQ(Is3DView, alone ? 1 : 0);
        for (TMDIChild* w : drawingWindows()) closeDrawing(w);
        Is3DView = 0;
    }
}

TEST_F(DxfFileMenu, AMergeIsPlacedByAClickUnderOneNewGeneration) {
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    const uint8_t d = CurrentDrawing;
    DrawingLayerNames[d][0][1] = "mine";
    const float scale = DrawingScale[d], paper = DrawingPaperWidth[d];
    const int32_t step = DrawingStep[d];
    answerOpen(write("part.dxf", plan()));
    pressMenu("&File", "合成ｲﾝﾎﾟｰﾄ", "DXF");
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(MergeImport, 0);
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_EQ(DrawingLayerNames[d][0][1], "mine");
    EXPECT_EQ(DrawingScale[d], scale);
    EXPECT_EQ(DrawingPaperWidth[d], paper);
    // The content starts at (0, 0): the line's left end and the circle's top.
    float minX = 1e9f, minY = 1e9f;
    int held = 0;
    for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        ++held;
        minX = std::min(minX, f.X1);
        minY = std::min(minY, f.Y1);
    }
    EXPECT_EQ(held, 3);
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(minY, 0);

    ToolEvent click;
    click.button = Qt::LeftButton;
    FigurePlaceTool.release(*w, click);
    EXPECT_EQ(DrawingStep[d], step + 1);
    int placed = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) placed += e.Step == step + 1;
    EXPECT_EQ(placed, 3);
    click.button = Qt::RightButton;
    FigurePlaceTool.release(*w, click);
    EXPECT_EQ(ToolMode, tmEditCommand);
}

// A cancelled merge leaves no merge behind: the next import opens a window.
// With two windows open the merge reads into the active one only.
TEST_F(DxfFileMenu, AMergeIsOneShotAndGoesIntoTheActiveDrawingOnly) {
    TMDIChild* first = makeDrawing();
    TMDIChild* second = makeDrawing();
    ASSERT_TRUE(first && second);
    const uint8_t active = CurrentDrawing;
    const uint8_t other = first->Slot() == active ? second->Slot() : first->Slot();
    ScriptedAnswers::push(mrCancel);
    pressMenu("&File", "合成ｲﾝﾎﾟｰﾄ", "DXF");
    EXPECT_EQ(MergeImport, 0);
    EXPECT_EQ(mainForm()->MDIChildCount(), 2);
    const std::string file = write("part.dxf", plan());
    answerOpen(file);
    pressMenu("&File", "合成ｲﾝﾎﾟｰﾄ", "DXF");
    ToolEvent click;
    click.button = Qt::LeftButton;
    FigurePlaceTool.release(*(second->Slot() == active ? second : first), click);
    auto count = [](uint8_t d) {
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += e.Step > 0;
        return n;
    };
    EXPECT_EQ(count(active), 3);
    EXPECT_EQ(count(other), 0);
    answerOpen(file);
    pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "DXF");
    EXPECT_EQ(mainForm()->MDIChildCount(), 3);
}

TEST_F(DxfFileMenu, AFileThatCannotBeReadChangesNothing) {
    struct Case {
        const char* name;
        std::string bytes;   // empty name of a file never written: missing
        std::string message; // after the path
    };
    const std::string cut = dxfFileWithoutHeader(DxfPairs{{0, "LINE"}, {10, "1"}});
    const Case cases[] = {
        {"missing", "", ""},
        {"no number", dxfText(dxfSection("ENTITIES", DxfPairs{{0, "LINE"}, {10, "1,5"}})), "\n8行目"},
        {"cut", cut.substr(0, cut.find(" 10\n1\n") + 6), "\n8行目"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), ""},
        {"empty", "", "\n1行目"},
        {"not a number nan", dxfText(dxfSection("ENTITIES", DxfPairs{{0, "LINE"}, {10, "nan"}})), "\n8行目"},
    };
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    PlaceBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{}));
    RecentFiles[0] = "/w/before.QLS";
    const TDList* buffer = PlaceBuffer;
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + ".dxf";
        const std::string file = std::string(c.name) == "missing" ? dir + "/" + name : write(name, c.bytes);
        for (bool merge : {false, true}) {
            ClearShownDialogs();
            const uint8_t count = DrawingCount, current = CurrentDrawing;
            answerOpen(file);
            ScriptedAnswers::push(mrOk);
            pressMenu("&File", merge ? "合成ｲﾝﾎﾟｰﾄ" : "ｲﾝﾎﾟｰﾄ", "DXF");
            const auto messages = shownMessages();
            ASSERT_EQ(messages.size(), 1u) << c.name;
            const std::string& m = messages[0];
            if (std::string(c.name) == "missing") EXPECT_EQ(m, "ファイルを開けません。\n" + file);
            else if (std::string(c.name) == "binary") EXPECT_EQ(m, "バイナリ形式のDXFファイルは読み込めません。\n" + file);
            else EXPECT_EQ(m, "読込エラー\n" + file + c.message) << c.name;
            EXPECT_EQ(mainForm()->MDIChildCount(), 1) << c.name;
            EXPECT_EQ(DrawingCount, count) << c.name;
            EXPECT_EQ(CurrentDrawing, current) << c.name;
            EXPECT_EQ(RecentFiles[0], "/w/before.QLS") << c.name;
            EXPECT_EQ(PlaceBuffer, buffer) << c.name;
            EXPECT_EQ(ToolMode, tmEditCommand) << c.name;
        }
    }
    EXPECT_EQ(PlaceBuffer->first, PlaceBuffer->last);   // the one record it held
    EXPECT_NE(PlaceBuffer->first, nullptr);
}

TEST_F(DxfFileMenu, BatchConversionReadsIntoTheHiddenSlotWithoutAWindow) {
    const std::string file = write("plan.DXF", plan());
    answerOpen(file);
    pressMenu("&File", "QLSﾌｧｲﾙへ連続変換");
    EXPECT_TRUE(fs::exists(dir + "/plan.QLS"));
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    EXPECT_EQ(RecentFiles[0], "");
    EXPECT_EQ(shownMessages().size(), 0u);

    // The converted drawing opens with what the file held.
    EXPECT_TRUE(mainForm()->OpenFileByExtension(dir + "/plan.QLS"));
    int n = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) n += e.Kind != 0;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(DrawingLayerNames[CurrentDrawing][0][1], "壁");
}

TEST_F(DxfFileMenu, TheCommandLineOpensADxfFile) {
    EXPECT_TRUE(mainForm()->OpenFileByExtension(write("plan.dxf", plan())));
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
}

}  // namespace
