// 合成ｲﾝﾎﾟｰﾄ > TXT and DOC: the file's text waits in the memo and a drag
// places its lines as texts.
#include <string>
#include <QTemporaryDir>
#include <QTextEdit>
#include "platform/dialogs.h"
#include "platform/files.h"
#include "state/mainwindow.h"
#include "state/paste_settings.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/compound_writer.h"
#include "support/play_fixture.h"

namespace {

// Runs the text import as a user would: a script answers the file dialog, calls the menu handler
// and then drags a rectangle. After the handler runs, the text waits in the memo with TextPending
// at 1, and the drag turns its lines into drawing texts and sets TextPending back to 0. The tests
// therefore read the memo before the drag and the entities after it.
class TextImportPlay : public PlayFixture {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        // The directory belongs to the fixture object and each test gets a new one, so two tests
        // can both write a.txt.
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(AtomicWriteFile(path, bytes));
        return path;
    }
    // toPlainText parts paragraphs with a single \n, so expected values never hold \r, whatever
    // the file used.
    static std::string memo() { return TheMainWindow()->RichEdit1->toPlainText().toStdString(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Kind == ekText && e.Step > 0) out.push_back(e.Text);
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(TextImportPlay, TxtAndDocBecomePendingText) {
    std::string word(0x300, '\0');
    word[4] = char(0x69);
    // The text starts at offset 0x300, behind the zeroed header bytes, and each \r ends a
    // paragraph. The last \r adds no line to the memo, while the TXT case keeps its final line
    // break.
    word += "first\rsecond\r";
    struct Case {
        const char* what;
        const char* handler;
        std::string path;
        std::string memo;
    };
    const Case cases[] = {
        {"TXT in CP932", "TXT2", file("a.txt", "\x93\xfa\x96\x7b\r\nline two\r\n"), "日本\nline two\n"},
        {"DOC, a plain file", "DOC1", file("plain.doc", "one\r\ntwo"), "one\ntwo"},
        {"DOC, 8-bit Word text", "DOC1", file("w.doc", WriteCompoundFile({{"WordDocument", word}})), "first\nsecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so that the 20 read below comes from this import and not from the
        // one before.
        ToolMode = 1;
        EXPECT_EQ(play("answer file " + c.path + "\ncall MainForm." + c.handler + "Click\nstate TextPending ToolMode\n"),
                  "TextPending=1\nToolMode=20\n");
        EXPECT_EQ(memo(), c.memo);
        play("drag L 1000 1000 90000 60000\ncheck screen\n");
        EXPECT_EQ(TextPending, 0);
    }
    // The three cases draw into the same drawing, so their texts add up in order. The empty last
    // line of the TXT case gives no text.
    EXPECT_EQ(texts(), (std::vector<std::string>{"日本", "line two", "one", "two", "first", "second"}));
}

// A cancelled dialog or an unreadable document leave the memo and the tool as they were.
TEST_F(TextImportPlay, FailuresLeaveEverythingAsItWas) {
    play("answer file " + file("a.txt", "kept") + "\ncall MainForm.TXT2Click\n");
    play("answer cancel\ncall MainForm.DOC1Click\n");
    ClearShownDialogs();
    const std::string shortStream = file("s.doc", WriteCompoundFile({{"WordDocument", "short"}}));
    // The first import left text pending. Clearing the flag by hand means a 1 afterwards could
    // only come from the failed import.
    TextPending = 0;
    play("answer file " + shortStream + "\nanswer ok\ncall MainForm.DOC1Click\n");
    EXPECT_EQ(TextPending, 0);
    EXPECT_EQ(memo(), "kept");
    // Stops the test here if no dialog was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_EQ(ShownDialogs().back().text, "ﾌｧｲﾙを全て読み込むことが出来ませんでした.");
}

// A line wider than the dragged rectangle is wrapped into several texts.
TEST_F(TextImportPlay, AWideLineBecomesSeveralTexts) {
    play("answer file " + file("wide.txt", "word word word word word word word word word word word word") +
         "\ncall MainForm.TXT2Click\ndrag L 1000 1000 4000 60000\ncheck screen\n");
    // The file holds no line break, so more than one text can only come from wrapping at the 3000
    // units between x 1000 and 4000.
    EXPECT_GT(texts().size(), 1u);
    std::string joined;
    for (const std::string& t : texts()) joined += t;
    EXPECT_NE(joined.find("word"), std::string::npos);
}

}  // namespace
