// The DXF writer from the File menu: 上書き保存 of a DXF drawing and the
// close question write the drawing's own file and mark it saved; 名前を付けて
// 保存 and ｲｸｽﾎﾟｰﾄ > DXF write another file and leave it changed; a file
// that cannot be written says so and keeps the drawing and its window.
#include <filesystem>
#include <fstream>
#include "app/mainform.h"
#include "state/env_settings.h"
#include "exchange/dxf_support_test.h"
#include "exchange/dxf_write_support_test.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace fs = std::filesystem;

namespace {

class DxfSaveMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
        file = dir + "/plan.dxf";
        const DxfPairs header{{9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {9, "$EXTMAX"}, {10, "42000"}, {20, "29700"}};
        original = dxfFile(DxfPairs{{0, "LINE"}, {8, "0"}, {10, "100"}, {20, "200"}, {11, "300"}, {21, "250"}},
                           dxfTable("LAYER", dxfLayer("0", "7")), header);
        std::ofstream(file, std::ios::binary) << original;
        DialogAnswer open;
        open.files = {file};
        ScriptedAnswers::push(open);
        pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "DXF");
        ASSERT_EQ(mainForm()->MDIChildCount(), 1);
        d = CurrentDrawing;
        // A change: a second line, not yet saved.
        TDrawEntity line;
        line.Kind = ekLine;
        line.Step = DrawingStep[d];
        line.X1 = 1000, line.Y1 = 1000, line.X2 = 2000, line.Y2 = 1000;
        DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, line));
        DrawingModified[d] = 1;
        ClearShownDialogs();
    }
    void TearDown() override {
        OverwriteForeignFiles = 0;
        AppFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static void answerSave(const std::string& path, int filterIndex) {
        DialogAnswer a;
        a.text = path;
        a.filterIndex = filterIndex;
        ScriptedAnswers::push(a);
    }
    static size_t linesIn(const std::string& path) {
        std::string bytes;
        if (!ReadFileBytes(path, bytes)) return 0;
        return writtenEntities(bytes).size();
    }
    std::string dir, file, original;
    uint8_t d = 0;
};

TEST_F(DxfSaveMenu, OnlyTheDrawingsOwnFileMarksItSaved) {
    struct Case {
        const char* why;
        const char* menu;
        const char* sub;
        std::string target;
    };
    const Case exports[] = {
        {"名前を付けて保存 with the DXF filter", "名前を付けて保存.", "", dir + "/copy.dxf"},
        {"ｲｸｽﾎﾟｰﾄ > DXF", "ｲｸｽﾎﾟｰﾄ", "DXF", dir + "/export.dxf"},
    };
    for (const Case& c : exports) {
        SCOPED_TRACE(c.why);
        answerSave(c.target, 2);
        pressMenu("&File", c.menu, c.sub);
        EXPECT_EQ(linesIn(c.target), 2u);
        EXPECT_EQ(DrawingModified[d], 1);
        EXPECT_EQ(DrawingPath[d], file);
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    EXPECT_EQ(bytes, original);
    OverwriteForeignFiles = 1;
    pressMenu("&File", "上書き保存");
    EXPECT_EQ(linesIn(file), 2u);
    EXPECT_EQ(DrawingModified[d], 0);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(DxfSaveMenu, AFileThatCannotBeWrittenSaysSoAndKeepsTheDrawingChanged) {
    answerSave(dir + "/gone/plan.dxf", 2);
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "名前を付けて保存.");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。\nフォルダが見つかりません。"});
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_FALSE(fs::exists(dir + "/gone"));

    // The close question: a save that fails keeps the window, one that succeeds closes it.
    OverwriteForeignFiles = 1;
    fs::remove(file);
    fs::create_directory(file);
    ScriptedAnswers::push(mrYes);
    ScriptedAnswers::push(mrOk);
    closeDrawing(drawingWindows()[0]);
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(DrawingModified[d], 1);
    fs::remove(file);
    ScriptedAnswers::push(mrYes);
    closeDrawing(drawingWindows()[0]);
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    EXPECT_EQ(linesIn(file), 2u);
}

}  // namespace
