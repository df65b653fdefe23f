// The File menu's save and open of the own format: messages, the modified
// mark, the drawing's path and slots when saving or reading fails, and batch work.
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include "store/qls_support_test.h"
#include "state/appstate.h"
#include "app/filemenu.h"
#include "state/workingview.h"
#include "state/toolstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "state/view3d_settings.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "support/ordinary_user.h"

namespace {

class QlsFileCommands : public QlsFileTest {
protected:
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ShownDialog& d : ShownDialogs()) out.push_back(d.text);
        return out;
    }
};

TEST_F(QlsFileCommands, ASuccessfulSaveClearsTheModifiedMarkAndRenames) {
    uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    DrawingModified[d] = 1;
    const std::string path = dir + "/plan.QLS";
    EXPECT_TRUE(WriteFileOfFormat(FileFormat::Qls, d, path));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(DrawingModified[d], 0);
    EXPECT_EQ(DrawingPath[d], path);
    EXPECT_EQ(CaptionRefreshPending, 1);
    EXPECT_EQ(OleSavePending, 1);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes.substr(1, 16), "Qelvra ver2.70_2");
}

TEST_F(QlsFileCommands, AFailedSaveKeepsTheOldFileTheMarkAndThePath) {
    uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    DrawingModified[d] = 1;
    const std::string path = dir + "/plan.QLS";
    { std::ofstream(path) << "old"; }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);   // the user may not write it, though the folder is theirs
    ScriptedAnswers::push(mrOk);
    RunAsOrdinaryUser({dir}, [&] { EXPECT_FALSE(WriteFileOfFormat(FileFormat::Qls, d, path)); });
    EXPECT_EQ(messages(), std::vector<std::string>{"保存できません。\n書き込みが禁止されています。"});
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(DrawingPath[d], "名称未設定" + std::to_string(d));
    EXPECT_EQ(OleSavePending, 0);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "old");
}

// A group scale the file cannot hold is saved as the nearest it can, and the
// user is told after the save; the drawing is saved all the same.
TEST_F(QlsFileCommands, AGroupScaleKeptAsTheNearestIsToldAfterTheSave) {
    uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    DrawingModified[d] = 1;
    DrawingScale[d] = 1;
    DrawingGroupScales[d][1] = 1.0f / 20000;
    LoadWorkingView(d);
    ScriptedAnswers::push(mrOk);
    EXPECT_TRUE(WriteFileOfFormat(FileFormat::Qls, d, dir + "/site.QLS"));
    EXPECT_EQ(messages(), std::vector<std::string>{"ページ2の縮尺 1/20000 はQLSファイルに書けないため、1/10000 で保存しました。"});
    EXPECT_EQ(DrawingModified[d], 0);
    EXPECT_EQ(DrawingGroupScales[d][1], 1.0f / 20000);   // the drawing itself is not changed
}

TEST_F(QlsFileCommands, BatchSavesSlot65WithItsScalesAndRenamesNothing) {
    uint8_t d = newDrawing();
    DrawingPath[d] = dir + "/active.QLS";
    GroupScale.fill(1.0f);
    GroupScale[0] = 3.0f;     // the active drawing's working scales
    Is3DView = 1;             // of the active window: no shift in the batch file
    D3CentreX = 500;
    DrawingGroupScales[BatchSlot].fill(1.0f);
    DrawingGroupScales[BatchSlot][0] = 0.5f;
    DrawingStep[BatchSlot] = 1;
    DrawingPaperWidth[BatchSlot] = DrawingPaperHeight[BatchSlot] = DrawingScale[BatchSlot] = 10;
    TDrawEntity line = sampleEntity(1, 0);
    line.Group = 0;
    DrawingEntities[BatchSlot]->Add(TDrawEntity::Init(nullptr, line));
    TBitmapItem b;
    b.Step = 1;
    DrawingBitmaps[BatchSlot]->Add(TBitmapItem::Init(nullptr, b));
    BatchRunning = 1;
    const std::string path = dir + "/converted.QLS";
    EXPECT_TRUE(WriteFileOfFormat(FileFormat::Qls, BatchSlot, path));
    BatchRunning = 0;
    Is3DView = 0;
    D3CentreX = 0;
    GroupScale.fill(1.0f);
    EXPECT_EQ(DrawingPath[d], dir + "/active.QLS");
    EXPECT_EQ(CaptionRefreshPending, 0);
    EXPECT_EQ(OleSavePending, 0);

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    uint8_t r = newDrawing();
    QlsReadResult res = ReadQlsDrawing(bytes, r, fontOptions());
    ASSERT_TRUE(res.Ok) << res.Problem;
    EXPECT_EQ(DrawingGroupScales[r][0], 0.5f);
    EXPECT_TRUE(DrawingBitmaps[r]->IsEmpty());
    ASSERT_EQ(entities(r).size(), 1u);
    EXPECT_EQ(entities(r)[0]->X1, line.X1);
}

TEST_F(QlsFileCommands, ARefusedOrDamagedFileTakesNoSlot) {
    uint8_t d = newDrawing();
    add(d, sampleEntity(1, 1));
    std::string good = WriteQlsDrawing(d, {}, programValues());
    struct Case {
        const char* why;
        std::string bytes;
        std::string message;   // empty: a status warning instead
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 3), "このファイルは設定ファイルではありません。"},
        {"old dotted version", Bin().str("Qelvra ver.1.13B").i32(0).b, "このバージョンのファイルは読み込めません。"},
        {"figure file", Bin().str("Qelvraz ver.1.02").b, ""},
        {"foreign file", "MZ\x90", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearShownDialogs();
        StatusWarning = 0;
        const std::string path = dir + "/in.QLS";
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        if (!c.message.empty()) ScriptedAnswers::push(mrOk);
        uint8_t countBefore = DrawingCount;
        EXPECT_FALSE(OpenFileOfFormat(FileFormat::Qls, path));
        if (c.message.empty()) {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(StatusWarning, 1);
        } else {
            EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        }
        EXPECT_EQ(CurrentDrawing, d);
        EXPECT_EQ(OpenDrawingWindowCount(), 1);
        EXPECT_TRUE(RecentFiles[0].empty());
        // The slot a damaged file took is free again and is the next one handed out.
        if (DrawingCount != countBefore) {
            EXPECT_EQ(DrawingSlotFree[DrawingCount], 1);
        }
    }
    EXPECT_EQ(newDrawing(), d + 1);
}

TEST_F(QlsFileCommands, AnOpenedDrawingStartsUnmodifiedAndIsRemembered) {
    uint8_t d = newDrawing();
    add(d, sampleEntity(4, 1));
    const std::string path = dir + "/room.QLS";
    ASSERT_TRUE(SaveQlsFile(path, d, {}, programValues()));
    ReleaseDrawingSlot(d);
    DrawingModified[d] = 1;   // left over from the closed drawing
    RecentFiles[0] = dir + "/older.QLS";
    EXPECT_TRUE(OpenFileOfFormat(FileFormat::Qls, path));
    EXPECT_EQ(CurrentDrawing, d);
    EXPECT_EQ(DrawingModified[d], 0);
    EXPECT_EQ(DrawingPath[d], path);
    EXPECT_EQ(SkipTemplateOnce, 1);
    EXPECT_EQ(RecentFiles[0], path);
    EXPECT_EQ(RecentFiles[1], dir + "/older.QLS");
    EXPECT_EQ(PageNames[3], DrawingGroupNames[d][3]);
    EXPECT_EQ(LayerNames[16 * 2 + 5 + 1], DrawingLayerNames[d][2][5]);
    EXPECT_EQ(PrtThick[16], 16);
    ASSERT_EQ(entities(d).size(), 1u);
    // Opening the same file again leaves the list of recent files as it is.
    EXPECT_TRUE(OpenFileOfFormat(FileFormat::Qls, path));
    EXPECT_EQ(RecentFiles[1], dir + "/older.QLS");
    EXPECT_TRUE(RecentFiles[2].empty());
}

}  // namespace
