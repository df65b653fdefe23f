// JWC files through the File menu: ｲﾝﾎﾟｰﾄ > JWC, 開く, the recent files and
// the command line open a window; 合成ｲﾝﾎﾟｰﾄ > JWC holds the file for a
// click to place; the batch conversion reads it without a window; a file
// that cannot be read changes nothing.
#include <filesystem>
#include <functional>
#include "app/mainform.h"
#include "exchange/file_menu_support_test.h"
#include "exchange/jwc/jwc_read.h"
#include "state/appstate.h"
#include "state/figure_settings.h"
#include "state/paste_settings.h"
#include "state/toolcodes.h"
#include "state/tooltable.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

// Presses the program's menu entries with scripted dialog answers and then checks the global
// state: windows, recent files, PlaceBuffer, ToolMode and the status text. Answers are queued
// before the menu is pressed, since the dialog takes its answer while the call runs. Opening a
// file fills a drawing with a window of its own; merging fills PlaceBuffer and switches the tool,
// and FigurePlaceTool's release then adds the held records to the current drawing. The sample
// files are copied into the test's private folder, so captions and recent entries have known
// paths.
extern const ToolArm FigurePlaceTool;

namespace fs = std::filesystem;

namespace {

// A sample that cannot be read fails the test by name, but the function still returns and the test
// runs on: gtest's ASSERT macros need a function returning void.
std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(std::string(QELVRA_TEST_DATA) + "/jwc/" + name, bytes)) << name;
    return bytes;
}

class JwcFileMenu : public FileMenuFolderTest {};

TEST_F(JwcFileMenu, EveryWayInOpensAWindowNamedAfterTheFile) {
    const std::string file = write("plan.jwc", fixture("plan.jwc"));
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    // The order counts: the recent files entry opens index 0, which the two ways before it have
    // put there.
    const Way ways[] = {
        {"ｲﾝﾎﾟｰﾄ > JWC", [&] { answerOpen(file); pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "JWC"); }},
        {"開く", [&] { answerOpen(file); pressMenu("&File", "開く"); }},
        {"recent files", [&] { mainForm()->OpenAgainClick(0); }},
        {"command line", [&] { EXPECT_TRUE(mainForm()->OpenFileByExtension(file)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        ASSERT_EQ(mainForm()->MDIChildCount(), 1);
        const uint8_t d = CurrentDrawing;
        EXPECT_EQ(drawingWindows()[0]->Caption(), "plan.jwc(" + dir + ")");
        EXPECT_EQ(RecentFiles[0], file);
        // Still empty after the second and later ways: opening the same path again adds no second
        // entry.
        EXPECT_EQ(RecentFiles[1], "");
        EXPECT_EQ(DrawingStep[d], 1);
        EXPECT_EQ(DrawingScale[d], 50);
        EXPECT_EQ(ScaleDenominator, 50);
        // Group 1 is drawn at 1/100 in a 1/50 file, so its factor is 50 / 100 = 0.5.
        EXPECT_EQ(GroupScale[1], 0.5);
        EXPECT_EQ(PaperWidth, 420);
        EXPECT_EQ(DrawingLayerNames[d][0][1], "壁      ");
        EXPECT_EQ(GroupVisible[d][3], 0);
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += e.Step == 1;
        EXPECT_EQ(n, 11);
        const std::string title = mainForm()->windowTitle().toStdString();
        // The caption is 23 bytes long in UTF-8, three for each Japanese character: 5 + 5 + 8 + 5
        // with the blanks and digits. Its counts, 3 + 3 + 4 + 1, make the 11 records above.
        EXPECT_EQ(title.substr(0, 23), " 線3 円3 文字4 点1");
        EXPECT_EQ(shownMessages().size(), 0u);
        closeDrawing(drawingWindows()[0]);
        // Emptied so that the next way's message check sees only its own dialogs.
        ClearShownDialogs();
    }
    // A path already in the list leaves the list as it was.
    RecentFiles[0] = "/w/other.QLS";
    RecentFiles[1] = file;
    mainForm()->OpenAgainClick(1);
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(RecentFiles[0], "/w/other.QLS");
    EXPECT_EQ(RecentFiles[1], file);
    EXPECT_EQ(RecentFiles[2], "");
}

TEST_F(JwcFileMenu, AMergeIsHeldAtItsGroupsScalesAndPlacedByAClick) {
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    const uint8_t d = CurrentDrawing;
    // The plan hides group 3 and layer 5 of group 0. Both are made visible here, so a merge that
    // took over the file's flags would be seen below.
    GroupVisible[d][3] = 1;
    LayerVisible[d][0][5] = 1;
    // Counters far from a new drawing's values: a merge that reset them or counted its records
    // into them before the placement would show.
    DrawingShapeCounter[d] = 40;
    DrawingFillCounter[d] = 7;
    const int32_t step = DrawingStep[d];
    const size_t before = std::distance(EntitiesOf(DrawingEntities[d]).begin(), EntitiesOf(DrawingEntities[d]).end());
    answerOpen(write("part.jwc", fixture("plan.jwc")));
    pressMenu("&File", "合成ｲﾝﾎﾟｰﾄ", "JWC");
    // The dialog offers the one format.
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "*.JWC|*.JWC");
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(MergeImport, 0);
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    // The figure's extent is the paper's size times the scale denominator: 420 * 50 = 21000 across
    // and 297 * 50 = 14850 up.
    EXPECT_EQ(FigureXHigh, 420 * 50);
    EXPECT_EQ(FigureYHigh, 297 * 50);
    // Nothing of the drawing changes until the figure is placed.
    EXPECT_EQ(GroupVisible[d][3], 1);
    EXPECT_EQ(LayerVisible[d][0][5], 1);
    EXPECT_EQ(DrawingShapeCounter[d], 40);
    EXPECT_EQ(DrawingFillCounter[d], 7);
    EXPECT_EQ(DrawingStep[d], step);
    std::vector<TFigureEntity> held;
    for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) held.push_back(f);
    ASSERT_EQ(held.size(), 11u);
    // Group 1 at 1/100 in a 1/50 file: held at half its coordinates.
    EXPECT_NEAR(held[1].X1, 21000 * 0.5, 0.01);
    EXPECT_NEAR(held[1].Y2, 29700 * 0.5, 0.01);
    // Group 0 has the file's own scale, so its line keeps its full length.
    EXPECT_NEAR(held[0].X2, 10500, 0.01);

    ToolEvent click;
    // The tool is called directly and the event's position is left at its default, so the checks
    // below are on counts and numbers, not on where the figure lands.
    click.button = Qt::LeftButton;
    FigurePlaceTool.release(*w, click);
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(DrawingShapeCounter[d], 40 + 1) << "one placement, one shape";
    int placed = 0;
    // Starts at the largest value so that the first placed record lowers it; 41 is the counter's
    // 40 plus one.
    int32_t lowestShape = INT32_MAX;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Step == step + 1) {
            ++placed;
            lowestShape = std::min(lowestShape, int32_t(e.ShapeNo));
        }
    EXPECT_EQ(placed, 11);
    EXPECT_EQ(lowestShape, 41);
    EXPECT_EQ(std::distance(EntitiesOf(DrawingEntities[d]).begin(), EntitiesOf(DrawingEntities[d]).end()),
              ptrdiff_t(before + 11));
    click.button = Qt::RightButton;
    FigurePlaceTool.release(*w, click);
    EXPECT_EQ(ToolMode, tmEditCommand);
}

TEST_F(JwcFileMenu, BatchConversionReadsIntoTheHiddenSlotWithoutAWindow) {
    const std::string file = write("plan.JWC", fixture("plan.jwc"));
    const std::string longLines = write("long.jwc", fixture("long-line.jwc"));
    const uint8_t count = DrawingCount;
    // One dialog answer carries both files, which answerOpen cannot do as it takes a single name.
    DialogAnswer a;
    a.files = {file, longLines};
    ScriptedAnswers::push(a);
    pressMenu("&File", "QLSﾌｧｲﾙへ連続変換");
    EXPECT_TRUE(fs::exists(dir + "/plan.QLS"));
    EXPECT_TRUE(fs::exists(dir + "/long.QLS"));
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    // The slot used for converting must not be counted as a drawing.
    EXPECT_EQ(DrawingCount, count);
    EXPECT_EQ(RecentFiles[0], "");
    EXPECT_EQ(shownMessages().size(), 0u);
    EXPECT_EQ(statusText(), "長い線を1本読み込みませんでした。");

    EXPECT_TRUE(mainForm()->OpenFileByExtension(dir + "/plan.QLS"));
    int n = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) n += e.Kind != 0;
    EXPECT_EQ(n, 11);
    EXPECT_EQ(DrawingScale[CurrentDrawing], 50);
    EXPECT_EQ(DrawingLayerNames[CurrentDrawing][0][1], "壁      ");

    // Opened, the file says what it left out as well.
    EXPECT_TRUE(mainForm()->OpenFileByExtension(longLines));
    // Pending events run first, so the note has to survive them to be found in the status bar.
    processEvents();
    EXPECT_EQ(statusText(), "長い線を1本読み込みませんでした。");
}

TEST_F(JwcFileMenu, AFileThatCannotBeReadChangesNothing) {
    const std::string plan = fixture("plan.jwc");
    // The line records begin at byte 2389. A cut at 1800 therefore falls inside the fixed tables,
    // and one at 2389 + 30 leaves those whole and ends among the records.
    const struct {
        const char* name;
        std::string bytes;   // a file never written: missing
        const char* message;
    } cases[] = {
        {"missing", "", JwcNotJwcMessage},
        {"cut fixed table", plan.substr(0, 1800), JwcDamagedMessage},
        {"cut record", plan.substr(0, 2389 + 30), JwcDamagedMessage},
        {"heap without zero", fixture("heap-without-zero.jwc"), JwcDamagedMessage},
        {"more counted", fixture("more-counted.jwc"), JwcDamagedMessage},
    };
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    // A record already held for placing: a failed merge must neither free it nor add to it.
    PlaceBuffer->Add(TFigureEntity::Init(nullptr, TFigureEntity{}));
    const TDList* buffer = PlaceBuffer;
    RecentFiles[0] = "/w/before.QLS";
    for (const auto& c : cases) {
        const std::string name = std::string(c.name) + ".jwc";
        const std::string file = std::string(c.name) == "missing" ? dir + "/" + name : write(name, c.bytes);
        for (bool merge : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (merge ? " merged" : " opened"));
            ClearShownDialogs();
            const uint8_t count = DrawingCount, current = CurrentDrawing;
            answerOpen(file);
            // Answers are used in the order pushed: the file for the open dialog, then OK for the
            // message box that reports the failure.
            ScriptedAnswers::push(mrOk);
            pressMenu("&File", merge ? "合成ｲﾝﾎﾟｰﾄ" : "ｲﾝﾎﾟｰﾄ", "JWC");
            EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
            EXPECT_EQ(mainForm()->MDIChildCount(), 1);
            EXPECT_EQ(DrawingCount, count);
            EXPECT_EQ(CurrentDrawing, current);
            EXPECT_EQ(RecentFiles[0], "/w/before.QLS");
            EXPECT_EQ(RecentFiles[1], "");
            EXPECT_EQ(PlaceBuffer, buffer);
            EXPECT_EQ(ToolMode, tmEditCommand);
        }
    }
    // Equal ends alone would also fit an empty list with both ends null, so the next check is
    // needed to prove that a record is there.
    EXPECT_EQ(PlaceBuffer->first, PlaceBuffer->last);   // the one record it held
    EXPECT_NE(PlaceBuffer->first, nullptr);
}

}  // namespace
