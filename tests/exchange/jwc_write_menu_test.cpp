// Saving as JWC through the File menu: the export items and Save As, a
// folder that cannot be written, a drawing the format cannot hold, and the
// close question of a changed JWC drawing.
#include <filesystem>
#include <sstream>
#include "app/mainform.h"
#include "exchange/file_menu_support_test.h"
#include "exchange/jwc/jwc_write.h"
#include "exchange/jwc/jwc_read.h"
#include "state/env_settings.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(std::string(QELVRA_TEST_DATA) + "/jwc/" + name, bytes)) << name;
    return bytes;
}

// Every entity's kind, generation and coordinates, in list order.
std::string dump(uint8_t d) {
    std::ostringstream out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        out << int(e.Kind) << ' ' << e.Step << ' ' << e.X1 << ' ' << e.Y1 << ' ' << e.X2 << ' ' << e.Y2 << ' ' << e.Z1
            << ' ' << e.Z2 << ' ' << e.Text << '\n';
    return out.str();
}

void answerSave(const std::string& path) {
    DialogAnswer a;
    a.text = path;
    a.filterIndex = 3;
    ScriptedAnswers::push(a);
}

class JwcSaveMenu : public FileMenuFolderTest {
protected:
    void SetUp() override {
        FileMenuFolderTest::SetUp();
        file = write("plan.jwc", fixture("plan.jwc"));
        answerOpen(file);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "JWC");
        d = CurrentDrawing;
        // Degenerate entities: the file leaves them out, the drawing keeps them.
        TDrawEntity circle;
        circle.Kind = ekCircle;
        circle.Step = 1;
        circle.X1 = circle.X2 = 500;
        circle.Y2 = 700;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, circle));
        TDrawEntity zero;
        zero.Kind = ekLine;
        zero.Step = 1;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, zero));
        DrawingModified[d] = 1;
    }
    std::string file;
    uint8_t d = 0;
};

TEST_F(JwcSaveMenu, ExportsWriteAFileTheReaderTakesAndChangeNothing) {
    const std::string before = dump(d);
    for (const char* menu : {"ｲｸｽﾎﾟｰﾄ", "名前を付けて保存."}) {
        SCOPED_TRACE(menu);
        const std::string target = dir + "/copy" + std::to_string(*menu & 0xFF) + ".jwc";
        answerSave(target);
        if (std::string(menu) == "ｲｸｽﾎﾟｰﾄ") pressMenu("&File", menu, "JWC");
        else pressMenu("&File", menu);
        EXPECT_TRUE(shownMessages().empty());
        EXPECT_EQ(statusText(), "");
        EXPECT_EQ(DrawingModified[d], 1);
        EXPECT_EQ(DrawingPath[d], file);
        EXPECT_EQ(dump(d), before);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(target, bytes));
        FileContext c;
        const FileResult r = ReadJwcBytes(bytes, BatchSlot, false, c);
        ASSERT_TRUE(r.Ok) << r.Message;
        EXPECT_EQ(r.Caption, " 線3 円3 文字4 点1");
        EXPECT_EQ(DrawingLayerNames[BatchSlot][0][1], "壁      ");
        FreeDrawingLists(BatchSlot);
    }
}

TEST_F(JwcSaveMenu, AFailedSaveSaysSoOnceAndLeavesTargetAndDrawingAlone) {
    const std::string before = dump(d);
    answerSave(dir + "/gone/plan.jwc");
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "JWC");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。\nフォルダが見つかりません。"});
    EXPECT_FALSE(fs::exists(dir + "/gone"));
    EXPECT_EQ(DrawingModified[d], 1);

    // A group scale whose denominator the file cannot hold, in a group with
    // entities: refused before the target is touched, saying which and why.
    const std::string target = write("older.jwc", "older");
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (JwcRecordsOf(e, DrawingStep[d]).lines) {
            e.Group = 4;
            break;
        }
    DrawingGroupScales[d][4] = 0.001f;
    ClearShownDialogs();
    answerSave(target);
    ScriptedAnswers::push(mrYes);   // overwrite it
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "JWC");
    ASSERT_FALSE(shownMessages().empty());
    EXPECT_EQ(shownMessages().back(), "保存できません。\nページ5の縮尺 1/" + std::to_string(int(DrawingScale[d] * 1000)) +
                                          " はJWCファイルに書けません（1/1 から 1/32767 までの整数）。");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    EXPECT_EQ(bytes, "older");
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(dump(d), before);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path().extension() == ".jwc") << entry.path() << " left beside the target";
}

// The close question with foreign files saved in place: the drawing's own
// file is written, and only a complete write lets the window close unchanged.
TEST_F(JwcSaveMenu, TheCloseQuestionWritesTheDrawingsOwnFile) {
    OverwriteForeignFiles = 1;
    fs::remove(file);
    fs::create_directory(file);
    ScriptedAnswers::push(mrYes);
    ScriptedAnswers::push(mrOk);
    closeDrawing(drawingWindows()[0]);
    EXPECT_EQ(shownMessages().back(), "保存できません。\n同じ名前のフォルダがあります。");
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(DrawingModified[d], 1);

    fs::remove(file);
    ScriptedAnswers::push(mrYes);
    closeDrawing(drawingWindows()[0]);
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    FileContext c;
    const FileResult r = ReadJwcBytes(bytes, BatchSlot, false, c);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Caption, " 線3 円3 文字4 点1");
    FreeDrawingLists(BatchSlot);
}

}  // namespace
