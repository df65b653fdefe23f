// File > ｲｸｽﾎﾟｰﾄ > PDF: the save dialog with the one PDF entry, a name
// typed without extension, a cancelled dialog, a file that cannot be written.
#include <filesystem>
#include <QApplication>
#include "exchange/dxf_write_support_test.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"

namespace {

class PdfMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
        makeDrawing();
        TDrawEntity line;
        line.Kind = ekLine;
        line.LineType = 1;
        line.Step = DrawingStep[CurrentDrawing];
        line.X1 = 1000, line.Y1 = 1000, line.X2 = 2000, line.Y2 = 1000;
        DrawingEntities[CurrentDrawing]->Add(TDrawEntity::Init(nullptr, line));
        ClearShownDialogs();
    }
    void TearDown() override {
        AppFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void answerSave(const std::string& path, int result = mrOk) {
        DialogAnswer a;
        a.text = path;
        a.result = result;
        ScriptedAnswers::push(a);
    }
    std::string dir;
};

TEST_F(PdfMenu, ANameWithoutExtensionIsSavedAsPdf) {
    answerSave(dir + "/plan");
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "PDF");
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().front().text, "*.PDF|*.PDF");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir + "/plan.PDF", bytes));
    EXPECT_EQ(bytes.substr(0, 10), "%PDF-1.3\r\n");
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 "), std::string::npos);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PdfMenu, ACancelledDialogWritesNothing) {
    answerSave(dir + "/plan.PDF", mrCancel);
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "PDF");
    EXPECT_FALSE(std::filesystem::exists(dir + "/plan.PDF"));
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(PdfMenu, AFileThatCannotBeWrittenSaysSoAndGivesThePointerBack) {
    std::filesystem::create_directory(dir + "/taken.PDF");
    answerSave(dir + "/taken.PDF");
    DialogAnswer replace;
    replace.result = mrYes;
    ScriptedAnswers::push(replace);   // the name is taken: replace it
    ScriptedAnswers::push(DialogAnswer{});
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "PDF");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"保存できません。"});
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken.PDF"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
