// SXF files through the File menu: ｲﾝﾎﾟｰﾄ > SFC, 開く and the recent files
// open a window; the command line takes none; a file that cannot be read
// opens no window and changes nothing.
#include <filesystem>
#include <functional>
#include "app/mainform.h"
#include "exchange/file_menu_support_test.h"
#include "platform/sjis.h"
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace {

// The given instance goes in last, after a sheet, a layer and a text, so a file with a broken one
// has already offered a good sheet and layer. Callers pass UTF-8; the whole text is turned into
// CP932 once, at the end. Strings in the file stand between \' marks, hence the doubled
// backslashes here.
std::string plan(const std::string& instance = "#4 = line_feature(1,1,1,1,0.,0.,10.,0.)") {
    return Utf8ToSjis("ISO-10303-21;\r\nDATA;\r\n"
                      "/*SXF\r\n#1 = drawing_sheet_feature(\\'A2\\',2,1,594,420)\r\nSXF*/\r\n"
                      "/*SXF\r\n#2 = layer_feature(\\'壁\\',1)\r\nSXF*/\r\n"
                      "/*SXF\r\n#3 = text_string_feature(1,1,1,\\'平面図\\',10.,10.,5.,30.,0.,0.,0.,1,1)\r\nSXF*/\r\n"
                      "/*SXF\r\n" + instance + "\r\nSXF*/\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

class SxfFileMenu : public FileMenuFolderTest {};

// A hostile file's text 10 km high and 1,000 km wide (fuzz/corpus/sxf_reader/
// huge-text.sfc): the window opens and repaints it at every zoom.
TEST_F(SxfFileMenu, AHugeTextOpensAndRepaintsAtEveryZoom) {
    const std::string file =
        write("huge.sfc", plan("#4 = text_string_feature(1,1,1,\\'AB\\',10.,10.,10000000.,1000000000.,0.,0.,0.,1,1)"));
    answerOpen(file);
    pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "SFC");
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    auto* w = drawingWindows()[0];
    for (float zoom : {0.001f, 1.0f, 30.0f, 5000.0f}) {
        SCOPED_TRACE(zoom);
        Zoom = zoom;
        w->FullRepaintNow();
    }
    // The plan brings its own text, 平面図, besides the huge AB, so two are expected; a count of one
    // would mean that a text was dropped on the way in.
    size_t texts = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[CurrentDrawing])) texts += e.Kind == ekText;
    EXPECT_EQ(texts, 2u);
}

TEST_F(SxfFileMenu, EveryWayInOpensAWindowNamedAfterTheFile) {
    const std::string file = write("plan.sfc", plan());
    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"ｲﾝﾎﾟｰﾄ > SFC", [&] { answerOpen(file); pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "SFC"); }},
        {"開く", [&] { answerOpen(file); pressMenu("&File", "開く"); }},
        {"recent files", [&] { mainForm()->OpenAgainClick(0); }},
    };
    // The order matters: the third way opens entry 0 of the recent files, which the first two have
    // filled. Opening the same file again must leave entry 1 empty, so it is not listed twice.
    // Closing the window at the end of a pass lets the next pass expect a count of 1 again.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        ASSERT_EQ(mainForm()->MDIChildCount(), 1);
        const uint8_t d = CurrentDrawing;
        EXPECT_EQ(drawingWindows()[0]->Caption(), "plan.sfc(" + dir + ")");
        EXPECT_EQ(RecentFiles[0], file);
        EXPECT_EQ(RecentFiles[1], "");
        EXPECT_EQ(DrawingScale[d], 1);
        EXPECT_EQ(ScaleDenominator, 1);
        EXPECT_EQ(PaperWidth, 594);
        EXPECT_EQ(PaperHeight, 420);
        EXPECT_EQ(CurrentLayer, 0);
        EXPECT_EQ(DrawingLayerNames[d][0][0], "壁");
        std::vector<std::string> texts;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Kind == ekText) texts.push_back(e.Text);
        EXPECT_EQ(texts, std::vector<std::string>{"平面図"});
        EXPECT_EQ(shownMessages().size(), 0u);
        closeDrawing(drawingWindows()[0]);
        ClearShownDialogs();
    }
    // The command line takes no SFC file.
    CommandLineFiles = {file};
    // The loop has closed its windows, so a count of 0 after the timer call means the listed file
    // opened none.
    CommandLineDone = 0;
    mainForm()->Timer1Timer();
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
}

TEST_F(SxfFileMenu, AFileThatCannotBeReadOpensNoWindowAndChangesNothing) {
    TMDIChild* w = makeDrawing();
    ASSERT_NE(w, nullptr);
    const uint8_t first = CurrentDrawing;
    // 841 by 594 differs from the 594 by 420 of the plan's sheet, so a failed load that let its
    // sheet through would show in the checks below.
    PaperWidth = DrawingPaperWidth[first] = 841;
    PaperHeight = DrawingPaperHeight[first] = 594;
    RecentFiles[0] = "/w/before.QLS";
    // The bytes of "missing" are not written to disk. "cut" keeps 200 bytes of CP932, which end
    // inside the text instance just before its last ",1,1)"; the sheet and the layer ahead of it
    // are whole.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"missing", ""},
        {"empty parameter", plan("#4 = line_feature(1,1,1,1,,0.,10.,0.)")},
        {"cut", plan().substr(0, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".sfc";
        const std::string file = std::string(c.name) == "missing" ? dir + "/" + name : write(name, c.bytes);
        ClearShownDialogs();
        const uint8_t count = DrawingCount;
        answerOpen(file);
        // The answer to the error message is queued before the menu press, like the file name,
        // because both are needed while the press is being handled.
        ScriptedAnswers::push(mrOk);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "SFC");
        EXPECT_EQ(shownMessages(), std::vector<std::string>{file + "を開けません"});
        EXPECT_EQ(statusText(), file + "を開けません");
        EXPECT_EQ(mainForm()->MDIChildCount(), 1);
        EXPECT_EQ(DrawingCount, count);
        EXPECT_EQ(CurrentDrawing, first);
        EXPECT_EQ(RecentFiles[0], "/w/before.QLS");
        EXPECT_EQ(PaperWidth, 841);
        EXPECT_EQ(PaperHeight, 594);
        EXPECT_EQ(DrawingPaperWidth[first], 841);
    }
}

}  // namespace
