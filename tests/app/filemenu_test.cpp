// The File menu: open, reopen, save with backup, Save As by filter entry,
// the 64-window limit and the batch conversion, driven through the menu items
// with scripted dialog answers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include "platform/metafile.h"
#include "platform/printer.h"
#include "output/print_settings.h"
#include "exchange/pdf_support_test.h"
#include "state/workingview.h"
#include "state/windowvars.h"
#include "state/appstate.h"
#include "store/drawings.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "app/startup.h"
#include "state/env_settings.h"
#include "state/toolstate.h"
#include "palettes/colordlg.h"
#include "state/palette_settings.h"
#include "palettes/tooldlg0.h"
#include "palettes/tooldlg1.h"
#include "palettes/tooldlg2.h"
#include "palettes/tooldlg3.h"
#include "state/paste_settings.h"
#include "platform/files.h"
#include "store/entities.h"
#include "state/projection3d.h"
#include "window/mdichild.h"
#include "support/app_fixture.h"
#include "tools/probe/play.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : std::string();
}

void answerOpen(const std::vector<std::string>& files, int filterIndex = 0) {
    DialogAnswer a;
    a.files = files;
    a.filterIndex = filterIndex;
    ScriptedAnswers::push(a);
}

void answerSave(const std::string& path, int filterIndex = 0) {
    DialogAnswer a;
    a.text = path;
    a.filterIndex = filterIndex;
    ScriptedAnswers::push(a);
}

void addLine(float x) {
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Kind = 1;
    EntityTemplate.Colour = 0xFF;
    EntityTemplate.Step = DrawingStep[CurrentDrawing];
    EntityTemplate.X1 = x;
    EntityTemplate.X2 = x + 100;
    EntityTemplate.Y2 = 50;
    AddEntityFromTemplate();
}

int liveEntities(uint8_t d) {
    int n = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += EntityLive(e.Step, d);
    return n;
}

std::vector<std::string> shownTexts(DialogKind kind) {
    std::vector<std::string> out;
    for (const ShownDialog& d : ShownDialogs())
        if (d.kind == kind) out.push_back(d.text);
    return out;
}

class FileMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dir_ = MakePrivateTempDir();
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        AppFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Own-format files holding `lines` lines each, written by Save As of a
    // scratch drawing that is then closed.
    void writeDrawings(const std::vector<std::string>& names, int lines = 1) {
        TMDIChild* scratch = makeDrawing();
        ASSERT_NE(scratch, nullptr);
        for (int i = 0; i < lines; ++i) addLine(float(i));
        for (const std::string& name : names) ASSERT_TRUE(mainForm()->SaveActiveDrawingAs(path(name), FileFormat::Qls));
        closeDrawing(mainForm()->ActiveMDIChild());
        RecentFiles = {};
        ClearShownDialogs();
    }
    // An own-format file on a paper of width x height holding one short line
    // and what `more` adds, written by Save As of a drawing that is then closed.
    void writeDrawingOnPaper(const std::string& name, float width, float height,
                             const std::function<void()>& more = {}) {
        ASSERT_NE(makeDrawing(), nullptr);
        PaperWidth = width, PaperHeight = height;
        DrawingPaperWidth[CurrentDrawing] = width, DrawingPaperHeight[CurrentDrawing] = height;
        addLine(0);
        if (more) more();
        ASSERT_TRUE(mainForm()->SaveActiveDrawingAs(path(name), FileFormat::Qls));
        closeDrawing(mainForm()->ActiveMDIChild());
    }

    std::string dir_;
};

TEST_F(FileMenu, OpenReadsTheChosenFilesRemembersTheFolderAndRefusesOneAlreadyOpen) {
    writeDrawings({"a.QLS", "b.qls"}, 3);
    answerOpen({path("a.QLS"), path("b.qls")});
    pressMenu("&File", "開く");
    ASSERT_EQ(mainForm()->MDIChildCount(), 2);
    EXPECT_EQ(mainForm()->MDIChildren(0)->Caption(), "a.QLS(" + dir_ + ")");
    EXPECT_EQ(mainForm()->MDIChildren(1)->Caption(), "b.qls(" + dir_ + ")");
    EXPECT_EQ(liveEntities(CurrentDrawing), 3);
    EXPECT_EQ(InitialDir2, dir_);
    EXPECT_EQ(ShownDialogs().front().kind, DialogKind::OpenFile);
    EXPECT_EQ(ShownDialogs().front().text, "*.QLS|*.QLS|*.DXF|*.DXF|*.JWC|*.JWC|*.JWW|*.JWW|*.MPP|*.MPP|*.SFC|*.SFC");

    // The open file is skipped with its message; the others are still read.
    writeDrawings({"c.QLS"});
    ClearShownDialogs();
    answerOpen({path("a.QLS"), path("c.QLS")});
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "開く");
    EXPECT_EQ(shownTexts(DialogKind::Message), std::vector<std::string>{path("a.QLS") + "は既に開かれています。"});
    EXPECT_EQ(mainForm()->MDIChildCount(), 3);
}

TEST_F(FileMenu, ACancelledMergeImportLeavesNoMergePending) {
    makeDrawing();
    ScriptedAnswers::push(mrCancel);
    pressMenu("&File", "合成ｲﾝﾎﾟｰﾄ", "DXF");
    EXPECT_EQ(MergeImport, 0);
}

TEST_F(FileMenu, SaveKeepsThePreviousFileAsBak) {
    writeDrawings({"plan.QLS"}, 1);
    const std::string before = readAll(path("plan.QLS"));
    std::ofstream(path("plan.bak")) << "older backup";
    answerOpen({path("plan.QLS")});
    pressMenu("&File", "開く");
    addLine(500);
    addLine(600);
    DrawingModified[CurrentDrawing] = 1;
    backup = 1;
    pressMenu("&File", "上書き保存");
    EXPECT_EQ(readAll(path("plan.bak")), before);
    EXPECT_NE(readAll(path("plan.QLS")), before);
    EXPECT_EQ(DrawingModified[CurrentDrawing], 0);

    // Without a backup setting no .bak is touched.
    fs::remove(path("plan.bak"));
    backup = 0;
    pressMenu("&File", "上書き保存");
    EXPECT_FALSE(fs::exists(path("plan.bak")));
}

TEST_F(FileMenu, SaveChoosesByExtensionOrFallsBackToSaveAs) {
    struct Case {
        const char* path;   // drawing path; empty: untitled
        uint8_t overwriteForeign;
        const char* message;   // shown instead of a save dialog; empty: Save As
        bool inPlace = false;  // written to its own file without a dialog
    };
    const Case cases[] = {
        {"", 0, ""},
        {"plan.Qls", 0, ""},
        {"plan.dxf", 0, ""},
        {"plan.dxf", 1, "", true},
        {"plan.DXF", 1, "", true},
        {"plan.jwc", 1, "コード作成中"},
        {"plan.JWW", 1, "コード作成中"},
        {"plan.mpp", 1, "コード作成中"},
        {"plan.jww", 0, ""},
    };
    TMDIChild* child = makeDrawing();
    ASSERT_NE(child, nullptr);
    const uint8_t d = CurrentDrawing;
    for (const Case& c : cases) {
        ClearShownDialogs();
        OverwriteForeignFiles = c.overwriteForeign;
        if (*c.path) {
            DrawingPath[d] = path(c.path);
            child->SetCaption(DrawingCaption(d));
        }
        DrawingModified[d] = 1;
        if (c.inPlace) {
            pressMenu("&File", "上書き保存");
            EXPECT_TRUE(ShownDialogs().empty()) << c.path;
            EXPECT_EQ(DrawingModified[d], 0) << c.path;
            EXPECT_TRUE(fs::exists(path(c.path))) << c.path;
            fs::remove(path(c.path));
            continue;
        }
        ScriptedAnswers::push(*c.message ? mrOk : mrCancel);
        pressMenu("&File", "上書き保存");
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.path;
        if (*c.message) {
            EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::Message) << c.path;
            const bool namesFile = std::string(c.message) != "コード作成中";
            EXPECT_EQ(ShownDialogs()[0].text, c.message + (namesFile ? "\n" + path(c.path) : "")) << c.path;
        } else {
            EXPECT_EQ(ShownDialogs()[0].kind, DialogKind::SaveFile) << c.path;
        }
        EXPECT_EQ(DrawingModified[d], 1) << c.path;
        EXPECT_FALSE(fs::exists(path(c.path)) && *c.path) << c.path;
    }
}

TEST_F(FileMenu, SaveAsTakesTheExtensionAndWriterOfTheChosenEntry) {
    struct Case {
        const char* typed;
        int entry;            // 0: the entry Save As starts with ("*.QLS")
        const char* named;    // the name with the entry's extension
        const char* message;  // shown by a writer not built yet; empty: written
        bool drawingsFile = true;   // the written file becomes the drawing's own
    };
    const Case cases[] = {
        {"a", 0, "a.QLS", ""},
        {"b.qls", 0, "b.qls", ""},
        {"c", 1, "c.QLS", ""},
        {"d", 2, "d.DXF", "", false},
        {"e", 5, "e.EMF", "", false},
        {"j", 4, "j.JWW", "", false},
        {"f", 6, "f.SFC", "", false},
    };
    makeDrawing();
    const uint8_t d = CurrentDrawing;
    addLine(0);
    for (const Case& c : cases) {
        ClearShownDialogs();
        const std::string before = DrawingPath[d];
        DrawingModified[d] = 1;
        answerSave(path(c.typed), c.entry);
        if (*c.message) ScriptedAnswers::push(mrOk);
        pressMenu("&File", "名前を付けて保存.");
        EXPECT_EQ(ShownDialogs().front().text, "*.QLS|*.QLS|*.DXF|*.DXF|*.JWC|*.JWC|*.JWW|*.JWW|*.EMF|*.EMF|*.SFC|*.SFC");
        if (!*c.message) {
            EXPECT_TRUE(fs::exists(path(c.named))) << c.typed;
            EXPECT_EQ(DrawingPath[d], c.drawingsFile ? path(c.named) : before) << c.typed;
            EXPECT_EQ(DrawingModified[d], c.drawingsFile ? 0 : 1) << c.typed;
        } else {
            EXPECT_FALSE(fs::exists(path(c.named))) << c.typed;
            EXPECT_EQ(shownTexts(DialogKind::Message), std::vector<std::string>{c.message + ("\n" + path(c.named))})
                << c.typed;
            EXPECT_EQ(DrawingPath[d], before) << c.typed;
            EXPECT_EQ(DrawingModified[d], 1) << c.typed;
        }
    }
    TMetafile written;
    ASSERT_TRUE(written.LoadFromFile(path("e.EMF")));
    EXPECT_EQ(written.Records().size(), 1u);   // the line
    // The WMF export has its own list, WMF at entry 6.
    ClearShownDialogs();
    answerSave(path("g"));
    pressMenu("&File", "ｲｸｽﾎﾟｰﾄ", "WMF");
    EXPECT_EQ(ShownDialogs()[0].text,
              "*.QLS|*.QLS|*.DXF|*.DXF|*.JWC|*.JWC|*.JWW|*.JWW|*.EMF|*.EMF|*.WMF|*.WMF|*.SFC|*.SFC");
    EXPECT_TRUE(shownTexts(DialogKind::Message).empty());
    ASSERT_TRUE(written.LoadFromFile(path("g.WMF")));
    EXPECT_EQ(written.Records().size(), 1u);
}

// The question about an existing file is asked of the name with the entry's
// extension; "No" brings the dialog back and writes nothing.
TEST_F(FileMenu, SavingOverAFileTypedWithoutItsExtensionAsksFirst) {
    struct Case {
        const char* item;       // of the File menu; nullptr: the save of the close question
        const char* sub;
        int entry;
        const char* existing;   // the typed name "plan" with the entry's extension
        const char* message;    // shown by a writer not built yet; empty: written
    };
    const Case cases[] = {
        {"名前を付けて保存.", "", 0, "plan.QLS", ""},
        {"ｲｸｽﾎﾟｰﾄ", "EMF", 0, "plan.EMF", ""},
        {"ｲｸｽﾎﾟｰﾄ", "WMF", 6, "plan.WMF", ""},
        {nullptr, "", 1, "plan.QLS", ""},
    };
    // The row's save, "plan" typed, then the answers to what follows the save dialog.
    auto save = [&](const Case& c, TMDIChild* w, const std::vector<int>& then) {
        ClearShownDialogs();
        if (!c.item) ScriptedAnswers::push(mrYes);   // save the changes first?
        answerSave(path("plan"), c.entry);
        for (int answer : then) ScriptedAnswers::push(answer);
        if (c.item) pressMenu("&File", c.item, c.sub);
        else closeDrawing(w);
    };
    auto questions = [](const std::string& named) {
        return std::count_if(ShownDialogs().begin(), ShownDialogs().end(), [&](const ShownDialog& d) {
            return d.kind == DialogKind::MessageDlg && d.text == named + " は既に存在します。\n上書きしますか?" &&
                   d.buttons == (mbYes | mbNo);
        });
    };
    for (const Case& c : cases) {
        const std::string what = c.item ? std::string(c.item) + c.sub : "close";
        TMDIChild* w = makeDrawing();
        ASSERT_NE(w, nullptr);
        addLine(0);
        DrawingModified[CurrentDrawing] = 1;
        const std::string existing = path(c.existing);
        ASSERT_TRUE(AtomicWriteFile(existing, "old"));

        save(c, w, {mrNo, mrCancel});   // the dialog comes back, then is cancelled
        EXPECT_EQ(shownTexts(DialogKind::SaveFile).size(), 2u) << what;
        EXPECT_EQ(questions(existing), 1) << what;
        EXPECT_EQ(readAll(existing), "old") << what;
        EXPECT_TRUE(shownTexts(DialogKind::Message).empty()) << what;

        save(c, w, *c.message ? std::vector<int>{mrYes, mrOk} : std::vector<int>{mrYes});
        EXPECT_EQ(questions(existing), 1) << what;
        if (*c.message)
            EXPECT_EQ(shownTexts(DialogKind::Message), std::vector<std::string>{c.message + ("\n" + existing)}) << what;
        else
            EXPECT_NE(readAll(existing), "old") << what;
        EXPECT_FALSE(fs::exists(path("plan"))) << what;

        for (TMDIChild* open : drawingWindows()) {
            DrawingModified[open->SelectOwnDrawing()] = 0;
            closeDrawing(open);
        }
        fs::remove(existing);
    }
}

TEST_F(FileMenu, AFailedSaveKeepsTheDrawingChangedAndItsPath) {
    makeDrawing();
    const uint8_t d = CurrentDrawing;
    addLine(0);
    DrawingModified[d] = 1;
    answerSave(path("missing/plan.QLS"));
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "名前を付けて保存.");
    EXPECT_EQ(shownTexts(DialogKind::Message), std::vector<std::string>{"保存できません。\nフォルダが見つかりません。"});
    EXPECT_EQ(DrawingModified[d], 1);
    EXPECT_EQ(DrawingPath[d], "名称未設定1");
}

TEST_F(FileMenu, RecentFilesNewestFirstListedFilesKeepTheirPlace) {
    writeDrawings({"a.QLS", "b.QLS", "c.QLS"});
    for (const char* name : {"a.QLS", "b.QLS", "c.QLS"}) {
        answerOpen({path(name)});
        pressMenu("&File", "開く");
    }
    EXPECT_EQ(RecentFiles[0], path("c.QLS"));
    EXPECT_EQ(RecentFiles[1], path("b.QLS"));
    EXPECT_EQ(RecentFiles[2], path("a.QLS"));
    EXPECT_EQ(RecentFiles[3], "");
    mainForm()->SetRecentFileCaptions();
    EXPECT_EQ(mainForm()->OpenAgainItems[0]->text().toStdString(), "&0 " + path("c.QLS"));
    EXPECT_EQ(mainForm()->OpenAgainItems[2]->text().toStdString(), "&2 " + path("a.QLS"));
    EXPECT_EQ(mainForm()->OpenAgainItems[3]->text().toStdString(), "&3");

    // Reopening a listed file leaves the order as it is.
    for (TMDIChild* w : drawingWindows()) closeDrawing(w);
    pressMenu("&File", "開き直す", "&2 " + path("a.QLS"));
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(mainForm()->MDIChildren(0)->Caption(), "a.QLS(" + dir_ + ")");
    EXPECT_EQ(RecentFiles[0], path("c.QLS"));
    EXPECT_EQ(RecentFiles[2], path("a.QLS"));

    // Reopening it again is refused as open; a file gone says so; the list stays.
    fs::remove(path("b.QLS"));
    ScriptedAnswers::push(mrOk);
    ScriptedAnswers::push(mrOk);
    ClearShownDialogs();
    mainForm()->OpenAgain2Click();
    mainForm()->OpenAgain1Click();
    EXPECT_EQ(shownTexts(DialogKind::Message),
              (std::vector<std::string>{path("a.QLS") + "は既に開かれています。", "ファイルが見付かりません"}));
    EXPECT_EQ(RecentFiles[1], path("b.QLS"));
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);

    // A new file with all ten entries in use drops the tenth.
    for (int i = 0; i < 10; ++i) RecentFiles[i] = path("old" + std::to_string(i) + ".QLS");
    answerOpen({path("c.QLS")});
    pressMenu("&File", "開く");
    EXPECT_EQ(RecentFiles[0], path("c.QLS"));
    EXPECT_EQ(RecentFiles[9], path("old8.QLS"));
}

TEST_F(FileMenu, SixtyTwoWindowsOpenTwoMoreAndThenRefuse) {
    writeDrawings({"f1.QLS", "f2.QLS", "f3.QLS", "f4.QLS", "f5.QLS"});
    for (int i = 0; i < MaxDrawings - 2; ++i) ASSERT_NE(makeDrawing(), nullptr);
    answerOpen({path("f1.QLS"), path("f2.QLS"), path("f3.QLS"), path("f4.QLS"), path("f5.QLS")});
    ScriptedAnswers::push(mrOk);
    pressMenu("&File", "開く");
    EXPECT_EQ(mainForm()->MDIChildCount(), MaxDrawings);
    EXPECT_TRUE(IsOpenInDrawing(path("f2.QLS")));
    EXPECT_FALSE(IsOpenInDrawing(path("f3.QLS")));
    EXPECT_EQ(shownTexts(DialogKind::Message), std::vector<std::string>{"これ以上ファイルを開けません。"});

    // The recent-file items refuse the 65th too.
    RecentFiles[5] = path("f3.QLS");
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    mainForm()->OpenAgain5Click();
    EXPECT_EQ(shownTexts(DialogKind::Message), std::vector<std::string>{"これ以上ファイルを開けません。"});
    EXPECT_EQ(mainForm()->MDIChildCount(), MaxDrawings);
}

TEST_F(FileMenu, BatchConversionSkipsFilesNotReadAndNamesThem) {
    // The target of the unreadable file holds work that must survive.
    writeDrawings({"a.QLS"}, 2);
    const std::string work = readAll(path("a.QLS"));
    std::ofstream(path("a.dxf")) << "damaged";
    std::ofstream(path("b.txt")) << "text";
    answerOpen({path("a.dxf"), path("b.txt")});
    ScriptedAnswers::push(mrOk);   // the reader's own message
    ScriptedAnswers::push(mrOk);   // the list of skipped files
    pressMenu("&File", "QLSﾌｧｲﾙへ連続変換");
    ASSERT_GE(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].caption, "QLSファイルへの連続変換");
    const auto messages = shownTexts(DialogKind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "次のファイルは変換できませんでした。\n" + path("a.dxf") + "\n" + path("b.txt"));
    EXPECT_EQ(readAll(path("a.QLS")), work);
    EXPECT_FALSE(fs::exists(path("b.QLS")));
    EXPECT_EQ(BatchRunning, 0);
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    EXPECT_EQ(statusText(), "");
}

// Each file read prints as its own job in the dialog's order; other and
// mixed-case extensions are passed over silently, a file the reader refuses
// prints nothing and is named at the end, and the hidden slot is let go.
TEST_F(FileMenu, BatchPrintingPrintsEachFileReadAsItsOwnJob) {
    PrintToFilePath = path("job.pdf");
    SetStatusText("前の表示");
    ScriptedAnswers::push(mrCancel);
    pressMenu("&File", "連続印刷");
    EXPECT_EQ(PrintToFileJobs, 0);
    EXPECT_EQ(statusText(), "");
    ASSERT_GE(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].caption, "連続印刷");

    writeDrawings({"b.QLS", "e.qls"}, 2);
    {
        TMDIChild* scratch = makeDrawing();
        ASSERT_NE(scratch, nullptr);
        addLine(0);
        ASSERT_TRUE(mainForm()->SaveActiveDrawingAs(path("a.dxf"), FileFormat::Dxf));
        closeDrawing(mainForm()->ActiveMDIChild());
    }
    fs::copy_file(path("a.dxf"), path("d.Dxf"));
    std::ofstream(path("c.emf")) << "picture";
    const std::string whole = readAll(path("b.QLS"));
    std::ofstream(path("bad.QLS"), std::ios::binary) << whole.substr(0, whole.size() / 2);
    ClearShownDialogs();
    answerOpen({path("a.dxf"), path("b.QLS"), path("c.emf"), path("d.Dxf"), path("bad.QLS"), path("e.qls")});
    ScriptedAnswers::push(mrOk);   // the reader's own word
    ScriptedAnswers::push(mrOk);   // the list of files not printed
    pressMenu("&File", "連続印刷");
    EXPECT_EQ(PrintToFileJobs, 3);
    for (const char* job : {"job.pdf", "job-2.pdf", "job-3.pdf"}) EXPECT_TRUE(fs::exists(path(job))) << job;
    EXPECT_FALSE(fs::exists(path("job-4.pdf")));
    const auto messages = shownTexts(DialogKind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "次のファイルは印刷できませんでした。\n" + path("bad.QLS"));
    EXPECT_EQ(BatchRunning, 0);
    EXPECT_EQ(liveEntities(BatchSlot), 0);
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);

    // The next open reads into a window as usual.
    answerOpen({path("b.QLS")});
    pressMenu("&File", "開く");
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
}

// Each job's page is the paper stored in its file, the drawing's origin at
// the page's corner, whatever paper and origin the last print command left;
// the active window's 3D view neither turns the pages nor is changed; the
// run's counters are not bytes.
TEST_F(FileMenu, BatchPrintingPrintsEachFileOnItsOwnPaperFromItsOrigin) {
    struct Case { const char* file; float width, height; const char* pageSize; };
    const Case cases[] = {{"across.QLS", 420, 297, "1191 x 842 pts (A3)"}, {"upright.QLS", 210, 297, "595 x 842 pts (A4)"}};
    PrtThick.fill(13);
    std::vector<std::string> files;
    for (const Case& c : cases) {
        writeDrawingOnPaper(c.file, c.width, c.height, [] {
            EntityTemplate.LineType = 1;   // solid: printed
            EntityTemplate.X2 = 10000, EntityTemplate.Y2 = 5000;
            AddEntityFromTemplate();
        });
        files.push_back(path(c.file));
    }
    // The active window shows its drawing turned in 3D; the batch pages stay plans.
    ASSERT_NE(makeDrawing(), nullptr);
    Is3DView = 1;
    View3DRotation = 450, View3DElevation = 300;
    PrintScale = 1;
    PrintPaperWidth = 100, PrintPaperHeight = 100;
    PrintOriginX = PrintOriginY = 5000;
    PrintToFilePath = path("job.pdf");
    ClearShownDialogs();
    answerOpen(files);
    pressMenu("&File", "連続印刷");
    EXPECT_TRUE(shownTexts(DialogKind::Message).empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string job = path(i == 0 ? "job.pdf" : "job-2.pdf");
        const ToolRun info = runTool("pdfinfo", {QString::fromStdString(job)});
        EXPECT_NE(info.out.find(cases[i].pageSize), std::string::npos) << info.out;
        runTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", QString::fromStdString(job),
                             QString::fromStdString(path("page"))});
        const QImage page(QString::fromStdString(path("page.png")));
        ASSERT_FALSE(page.isNull());
        int darkest = 255;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) darkest = std::min(darkest, qGray(page.pixel(x, y)));
        EXPECT_LT(darkest, 128) << cases[i].file;
    }
    EXPECT_EQ(Is3DView, 1);
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);

    std::vector<std::string> many(300, files[0]);
    PrintToFilePath = path("many.pdf");
    PrintToFileJobs = 0;
    answerOpen(many);
    pressMenu("&File", "連続印刷");
    EXPECT_EQ(PrintToFileJobs, 300);
    EXPECT_TRUE(fs::exists(path("many-300.pdf")));
}

// With 90°回転 each drawing of a batch turns onto its own paper turned, whole:
// a border 5 mm inside its A3 across lands 5 mm inside upright A3.
TEST_F(FileMenu, ATurnedBatchPrintsEachDrawingWholeOnItsPaperTurned) {
    writeDrawingOnPaper("across.QLS", 420, 297, [] {
        const float u = DrawingScale[CurrentDrawing];
        const float xs[4] = {5, 415, 415, 5}, ys[4] = {5, 5, 292, 292};
        for (int k = 0; k < 4; ++k) {
            EntityTemplate.LineType = 1;
            EntityTemplate.X1 = xs[k] * u, EntityTemplate.Y1 = ys[k] * u;
            EntityTemplate.X2 = xs[(k + 1) % 4] * u, EntityTemplate.Y2 = ys[(k + 1) % 4] * u;
            AddEntityFromTemplate();
        }
    });
    PrtThick.fill(13);
    PrintScale = 1;
    PrintRotate90 = 1;
    PrintToFilePath = path("job.pdf");
    answerOpen({path("across.QLS")});
    pressMenu("&File", "連続印刷");
    const ToolRun info = runTool("pdfinfo", {QString::fromStdString(path("job.pdf"))});
    EXPECT_NE(info.out.find("842 x 1191 pts (A3)"), std::string::npos) << info.out;
    runTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", QString::fromStdString(path("job.pdf")),
                         QString::fromStdString(path("page"))});
    const QImage page(QString::fromStdString(path("page.png")));
    ASSERT_FALSE(page.isNull());
    // Turned a quarter counter-clockwise, 10 pixels a millimetre: the drawing's
    // top edge along the page's left, its right edge along the page's top.
    auto inkNear = [&](int x, int y) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (page.rect().contains(x + dx, y + dy) && qGray(page.pixel(x + dx, y + dy)) < 128) return true;
        return false;
    };
    for (const QPoint p : {QPoint(50, 2100), QPoint(2920, 2100), QPoint(1485, 50), QPoint(1485, 4150)})
        EXPECT_TRUE(inkNear(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(inkNear(1485, 2100)) << "nothing inside the border";
}

// To Qt's "Print to File (PDF)" each drawing of a batch becomes a PDF of its
// own name beside the chosen file, on its own paper: none replaces another or
// a file that was there.
TEST_F(FileMenu, BatchPrintingToAPdfFileKeepsEveryDrawing) {
    struct Case { const char* file; float width, height; const char* pdf; const char* pageSize; };
    const Case cases[] = {{"plan.QLS", 420, 297, "plan-2.pdf", "1191 x 842 pts (A3)"},
                          {"section.QLS", 210, 297, "section.pdf", "595 x 842 pts (A4)"},
                          {"old/plan.QLS", 297, 210, "plan-3.pdf", "842 x 595 pts (A4)"}};
    fs::create_directories(path("old"));
    std::vector<std::string> files;
    for (const Case& c : cases) {
        writeDrawingOnPaper(c.file, c.width, c.height);
        files.push_back(path(c.file));
    }
    std::ofstream(path("plan.pdf")) << "kept";
    QPrinter& printer = Printer().Device();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path("chosen.pdf")));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    ClearShownDialogs();
    answerOpen(files);
    pressMenu("&File", "連続印刷");
    EXPECT_TRUE(shownTexts(DialogKind::Message).empty());
    for (const Case& c : cases) {
        const ToolRun info = runTool("pdfinfo", {QString::fromStdString(path(c.pdf))});
        EXPECT_NE(info.out.find(c.pageSize), std::string::npos) << c.file << ": " << info.out;
    }
    EXPECT_EQ(readAll(path("plan.pdf")), "kept");
    EXPECT_FALSE(fs::exists(path("chosen.pdf")));
    EXPECT_EQ(printer.outputFileName().toStdString(), path("chosen.pdf")) << "the set-up's choice stays";
}

TEST_F(FileMenu, CommandLineAndReopenChooseTheReaderByExactCaseExtension) {
    writeDrawings({"x.QLS"});
    fs::copy_file(path("x.QLS"), path("y.Qls"));
    EXPECT_FALSE(mainForm()->OpenFileByExtension(path("y.Qls")));
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
    EXPECT_TRUE(mainForm()->OpenFileByExtension(path("x.QLS")));
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
    RecentFiles[4] = path("y.Qls");
    mainForm()->OpenAgain4Click();
    EXPECT_EQ(mainForm()->MDIChildCount(), 1);
}

}  // namespace

namespace {

TEST_F(FileMenu, StartFoldersFallBackToAnExistingParentOrNone) {
    fs::create_directories(path("x"));
    struct Case {
        std::string initialDir, initialDir2;
        std::string open;        // start folder of 開く
        std::string initialDirAfter;
    };
    const Case cases[] = {
        {path("x"), "", path("x"), path("x")},
        {path("x/gone"), "", path("x"), path("x")},
        {path("x/gone/deeper"), "", path("x"), path("x")},
        {"", path("x/gone"), path("x"), ""},
        {"", "", "", ""},
        {ProgramFolder(), path("x"), path("x"), ProgramFolder()},   // the program folder fixes none
        {path("g1/g2/g3"), path("x"), "", path("g1")},   // two steps up at most
    };
    for (const Case& c : cases) {
        InitialDir = c.initialDir;
        InitialDir2 = c.initialDir2;
        EXPECT_EQ(OpenStartFolder(), c.open) << c.initialDir << " | " << c.initialDir2;
        EXPECT_EQ(InitialDir, c.initialDirAfter) << c.initialDir;
    }
    // Save As and the batch: a missing fixed folder fixes none from now on.
    InitialDir = path("gone");
    EXPECT_EQ(FixedStartFolder(), "");
    EXPECT_EQ(InitialDir, ProgramFolder());
    EXPECT_EQ(FixedStartFolder(), "");
}

TEST_F(FileMenu, AnOpenedDrawingShowsThePalettesOfTheLayoutAsANewOneDoes) {
    writeDrawings({"plan.QLS"});
    const std::vector<QWidget*> palettes = {ToolDlg1, ToolDlg2, ToolDlg3, ColorDlg, ToolDlg0};
    auto shown = [&] {
        std::vector<bool> v;
        for (QWidget* p : palettes) v.push_back(p->isVisible());
        return v;
    };
    auto startAgain = [&] {
        for (TMDIChild* w : drawingWindows()) closeDrawing(w);
        for (QWidget* p : palettes) p->hide();
    };
    struct Case {
        const char* layout;
        uint8_t strip, autoHide;
        std::vector<bool> shown;   // snap, drawing, modify, property palette, launcher strip
    };
    const Case cases[] = {
        {"four palettes", 0, 0, {true, true, true, true, false}},
        {"launcher strip", 1, 0, {false, false, false, false, true}},
        {"automatic palettes", 0, 1, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        UseToolBox4 = c.strip;
        ToolBox3 = c.autoHide;
        startAgain();
        answerOpen({path("plan.QLS")});
        pressMenu("&File", "開く");
        ASSERT_EQ(mainForm()->MDIChildCount(), 1) << c.layout;
        EXPECT_EQ(shown(), c.shown) << c.layout << ": File > 開く";

        startAgain();
        CommandLineFiles = {path("plan.QLS")};
        CommandLineDone = 0;
        mainForm()->Timer1Timer();
        ASSERT_EQ(mainForm()->MDIChildCount(), 1) << c.layout;
        EXPECT_EQ(shown(), c.shown) << c.layout << ": command line";

        startAgain();
        pressMenu("&File", "新規作成");
        EXPECT_EQ(shown(), c.shown) << c.layout << ": File > 新規作成";
    }
}

TEST_F(FileMenu, PathsAreMadeAbsoluteWhereTheyEnter) {
    writeDrawings({"plan.QLS"});
    struct Back {
        fs::path folder;
        ~Back() {
            std::error_code ec;
            fs::current_path(folder, ec);
        }
    } back{fs::current_path()};
    fs::create_directories(path("sub"));
    fs::current_path(path("sub"));

    // The command line: the caption names the folder, the recent file reopens from anywhere.
    char program[] = "qelvra", relative[] = "../plan.QLS";
    char* argv[] = {program, relative};
    TakeCommandLine(2, argv);
    EXPECT_EQ(CommandLineFiles, std::vector<std::string>{path("plan.QLS")});
    mainForm()->Timer1Timer();
    ASSERT_EQ(mainForm()->MDIChildCount(), 1);
    EXPECT_EQ(mainForm()->MDIChildren(0)->Caption(), "plan.QLS(" + dir_ + ")");
    EXPECT_EQ(RecentFiles[0], path("plan.QLS"));

    // The open and save dialogs.
    closeDrawing(mainForm()->ActiveMDIChild());
    RecentFiles = {};
    answerOpen({"./../sub/../plan.QLS"});
    pressMenu("&File", "開く");
    EXPECT_EQ(RecentFiles[0], path("plan.QLS"));
    EXPECT_TRUE(IsOpenInDrawing(path("plan.QLS")));
    answerSave("copy.QLS");
    pressMenu("&File", "名前を付けて保存.");
    EXPECT_EQ(DrawingPath[CurrentDrawing], path("sub/copy.QLS"));
    EXPECT_TRUE(fs::exists(path("sub/copy.QLS")));
}

TEST_F(FileMenu, SaveAsOfAHiddenLineViewStoresThePlainDrawingAndCloseClosesTheWindow) {
    makeDrawing();
    Is3DView = 1;
    Render3DMode = 2;
    EditCommand = 7;
    ScriptedAnswers::push(mrCancel);
    pressMenu("&File", "名前を付けて保存.");
    EXPECT_EQ(Render3DMode, 0);
    EXPECT_EQ(EditCommand, 0);
    Is3DView = 1;
    pressMenu("&File", "閉じる");
    EXPECT_EQ(mainForm()->MDIChildCount(), 0);
}

}  // namespace

namespace {

// With no start folder fixed, a file dialog starts beside the drawing in
// front, else in the folder last used, else at home; never in the program's
// folder. A fixed one holds as before.
TEST_F(FileMenu, FileDialogsWithoutAFixedFolderStartBesideTheDrawingOrWhereTheUserWasLast) {
    fs::create_directories(path("plans"));
    fs::create_directories(path("out"));
    fs::create_directories(path("fixed"));
    TMDIChild* window = makeDrawing();
    const std::string home = QDir::homePath().toStdString();
    const struct {
        const char* lines;        // what the user does first
        const char* dialog;       // the dialog then opened, cancelled
        std::string folder;       // where it starts
    } steps[] = {
        {"", "MainForm.K22Click", home},
        {"", "MainForm.VML1Click", home},
        {"", "MainForm.FileSaveAsItemClick", home},
        {"answer file plans/a.qls\ncall MainForm.FileSaveAsItemClick\n", "MainForm.VML1Click", path("plans")},
        {"", "MainForm.K22Click", path("plans")},
        {"call MainForm.FileNewItemClick\n", "MainForm.VML1Click", path("plans")},
        {"answer file out/b.htm\ncall MainForm.VML1Click\n", "MainForm.FileSaveAsItemClick", path("out")},
        {"set InitialDir fixed\n", "MainForm.K22Click", "fixed"},
        {"", "MainForm.FileSaveAsItemClick", "fixed"},
    };
    const std::string was = fs::current_path().string();
    fs::current_path(dir_);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dialog + std::string(" after ") + step.lines);
        std::ostringstream out;
        ScriptPlayer player(window, out);
        std::istringstream script(std::string(step.lines) + "answer cancel\ncall " + step.dialog + "\n");
        ASSERT_TRUE(player.Run(script, "folders")) << player.Error();
        ASSERT_FALSE(ShownDialogs().empty());
        EXPECT_EQ(ShownDialogs().back().folder, step.folder);
        EXPECT_NE(ShownDialogs().back().folder, ProgramFolder());
    }
    fs::current_path(was);
}

}  // namespace
