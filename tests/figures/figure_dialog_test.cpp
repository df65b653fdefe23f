// The figure library dialog as the user meets it: opened from File > 図形選択
// in its start folder, a figure file clicked and previewed, OK holding the
// figure (its factors, its height texts), and registering picked records as
// a new figure file.
#include <gtest/gtest.h>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include "app/mainform.h"
#include "figures/figure_file.h"
#include "figures/figure_preview.h"
#include "figures/zukeidlg.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/folderlists.h"
#include "platform/paintbox.h"
#include "platform/sjis.h"
#include "state/appstate.h"
#include "state/toolcodes.h"
#include "render/renderstate.h"
#include "state/figure_settings.h"
#include "state/keystate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "figures/figure_records.h"

namespace fs = std::filesystem;

namespace {


// A text has one point, given as both ends. Its LineType carries the size: the thumbnail test sets
// 10 for a text too small to draw and 2500 for a visible one.
TFigureEntity text(float x, float y, const std::string& s) {
    TFigureEntity t = FigureRecord(ekText, x, y, x, y);
    t.Text = s;
    t.LineType = 25;
    return t;
}

// The pointer is taken by reference because the old list is freed and a new one put in its place;
// a copy of the pointer made before the call must not be used after it.
void fill(TDList*& list, const std::vector<TFigureEntity>& records) {
    FreeFigureList(list);
    list = TDList::Init();
    for (const TFigureEntity& r : records) list->Add(TFigureEntity::Init(nullptr, r));
}

// Copies the records out, so the result stays valid after the list is freed or refilled.
std::vector<TFigureEntity> recordsOf(const TDList* list) {
    std::vector<TFigureEntity> out;
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(list)) out.push_back(r);
    return out;
}

// Drives the real dialog through the main form. The dialog lives in the global ZukeiDlg and
// reports through other globals, such as CurrentFileName, PlaceBuffer and ToolMode, so the tests
// set these before opening and read them afterwards.
class FigureDialog : public AppFixture {
protected:
    // A new private folder for each test, so the file counts in the dialog's list depend only on
    // what the test wrote.
    std::string dir;
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
    }
    // Opens the dialog in its choosing role; registering goes through OpenFigureLibraryToRegister
    // instead. The reference is good only until that form closes or another opening replaces it.
    TZukeiDlg& open() {
        pressMenu("&File", "図形選択");
        EXPECT_NE(ZukeiDlg, nullptr);
        return *ZukeiDlg;
    }
    // Writes a figure file of the records into dir.
    std::string figureFile(const std::string& name, const std::vector<TFigureEntity>& records) {
        TDList* list = TDList::Init();
        fill(list, records);
        const std::string path = dir + "/" + name;
        // The five numbers are the same whatever the records are; the closing 50 is the scale that
        // a test later finds in Preview.scale.
        EXPECT_TRUE(SaveFigureFile(path, list, {0, 0, 1000, 500, 50}));
        FreeFigureList(list);
        return path;
    }
    // Selects the item and then calls the click handler itself, as no mouse event is sent. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void click(TZukeiDlg& dlg, const std::string& name) {
        const QList<QListWidgetItem*> items = dlg.FileListBox1->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        dlg.FileListBox1->setCurrentItem(items[0]);
        dlg.FileListBox1Click();
    }
};

TEST_F(FigureDialog, OpensInItsStartFolderAndNeverMovesTheCurrentFolder) {
    makeDrawing();
    fs::create_directories(dir + "/kept");
    const fs::path before = fs::current_path();
    const struct {
        const char* what;
        std::string initial, initial2, shown;
    } cases[] = {
        {"a deleted folder: its parent", dir + "/gone", "", dir},
        {"the folder it was closed in", "", dir + "/kept", dir + "/kept"},
        {"no setting: the program folder", "", "", ProgramFolder()},
    };
    // The first setting wins, the second is used when it is empty, and the program folder when
    // both are. A folder that no longer exists is replaced by its parent, and the setting itself
    // is rewritten to match.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZukeiInitialDir = c.initial;
        ZukeiInitialDir2 = c.initial2;
        TZukeiDlg& dlg = open();
        EXPECT_EQ(dlg.DirectoryListBox1->Directory(), fs::path(c.shown).lexically_normal().string());
        if (!c.initial.empty()) EXPECT_EQ(ZukeiInitialDir, dir);
        EXPECT_EQ(fs::current_path(), before);
        dlg.CancelBtnClick();
        // The form goes away only once events are processed, so ZukeiDlg is checked after this.
        processEvents();
        EXPECT_EQ(ZukeiDlg, nullptr);
        // Even a cancelled dialog leaves the folder it showed in the second setting, which is what
        // the second case starts from.
        EXPECT_EQ(fs::path(ZukeiInitialDir2), fs::path(c.shown).lexically_normal());
    }
}

TEST_F(FigureDialog, ChoosingLaysOutItsRoleEndsAPlacementAndReadsAClickedFile) {
    makeDrawing();
    // The mixed-case extension is deliberate: the file must still be listed, while notes.txt,
    // written in the same format, must not.
    figureFile("Door.Qls", {FigureRecord(ekLine, 0, 0, 1000, 0), FigureRecord(ekReferencePoint, 0, 0, 0, 0, 0x0000FF)});
    figureFile("notes.txt", {});
    ZukeiInitialDir = dir;
    // Sets up a placement in progress with a figure already held, so that opening the dialog has
    // something to end and drop.
    ToolMode = tmPlaceFigure;
    FirstPointTaken = ToolBusyFlag = 1;
    fill(PlaceBuffer, {FigureRecord(ekLine, 1, 1, 2, 2)});
    TZukeiDlg& dlg = open();
    EXPECT_EQ(dlg.width(), 622);
    EXPECT_TRUE(dlg.Panel4->isVisible());
    EXPECT_TRUE(dlg.thumbBtn->isVisible());
    EXPECT_FALSE(dlg.SpeedButton4->isVisible());
    EXPECT_EQ(ToolMode, tmEditCommand);
    EXPECT_EQ(FirstPointTaken + ToolBusyFlag, 0);
    EXPECT_TRUE(recordsOf(PlaceBuffer).empty()) << "the figure held before is dropped";
    ASSERT_EQ(dlg.FileListBox1->count(), 1) << "figure files whatever the case of their extension";
    click(dlg, "Door.Qls");
    EXPECT_EQ(CurrentFileName, dir + "/Door.Qls");
    EXPECT_EQ(recordsOf(PlaceBuffer).size(), 2u);
    EXPECT_EQ(dlg.Preview.scale, 50) << "the preview fits the figure at its own scale";
    EXPECT_EQ(dlg.Preview.originX, 0);

    // The guarded pointer turns null when the form is destroyed. After the second open() the
    // reference dlg refers to a destroyed form and must not be used.
    QPointer<TZukeiDlg> first = &dlg;
    open();
    EXPECT_TRUE(first.isNull()) << "each opening a fresh form";
}

// A factor field takes an expression, so 2*3 gives 6. An empty field, 0 and a result of zero such
// as 1-1 all give the factor 1, while text that is no number is refused.
TEST_F(FigureDialog, OKHoldsTheFigureWithItsFactors) {
    makeDrawing();
    figureFile("chair.QLS", {FigureRecord(ekLine, 0, 0, 1000, 0)});
    ZukeiInitialDir = dir;
    const struct {
        const char *x, *y;
        float fx, fy;
        bool held;
    } rows[] = {
        {"0", "", 1, 1, true}, {"2*3", "0.5", 6, 0.5f, true}, {"x", "1", 0, 0, false}, {"1-1", "2", 1, 2, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        TZukeiDlg& dlg = open();
        // A message box takes its answer from a queue, so the answer has to be pushed before the
        // click that shows the box. The new form has no figure chosen, even when the round before
        // chose one.
        ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        ASSERT_EQ(ShownDialogs().back().text, "図形を選択してください。");
        click(dlg, "chair.QLS");
        dlg.Edit5->setText(r.x);
        dlg.Edit6->setText(r.y);
        if (!r.held) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        processEvents();
        if (!r.held) {
            EXPECT_EQ(ShownDialogs().back().text, "数値入力エラー");
            EXPECT_NE(ZukeiDlg, nullptr) << "the dialog stays";
            EXPECT_EQ(ToolMode, tmEditCommand);
            // The refused form is left open; the next round's open() replaces it.
            continue;
        }
        EXPECT_EQ(ZukeiDlg, nullptr);
        EXPECT_EQ(ToolMode, tmPlaceFigure);
        // These values with tmPlaceFigure are the state in which the figure is held and the
        // placement goes on; all of them must be set by the one OK.
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(ToolStepCounter, 9);
        EXPECT_EQ(InputPhase, 5);
        EXPECT_EQ(FigureScaleX, r.fx);
        EXPECT_EQ(FigureScaleY, r.fy);
    }
}

TEST_F(FigureDialog, HeightTextsGiveLinesHeightsAndEdges) {
    // An arc about (0, 0) with radius 1000 and ratio 1; Z2 holds its end angle, 90.
    TFigureEntity arc = FigureRecord(ekEllipticalArc, 0, 0, 1000, 1);
    arc.Z2 = 90;
    // Placed exactly on the line's right end, so only its different layer can keep it from giving
    // that end a height.
    TFigureEntity otherLayer = text(1000, 0, "5");
    otherLayer.Layer = 3;
    struct Case {
        const char* what;
        std::vector<TFigureEntity> figure;
        void (*check)(const std::vector<TFigureEntity>& after);
    };
    // Height texts are in metres and become millimetres with up negative: 2.4 gives -2400. A text
    // belongs to the line end it stands at, and 0.4 off still counts. Two numbers with a comma are
    // the low and the high height; a single number gives only the end's height and no new lines.
    const Case cases[] = {
        {"one height", {FigureRecord(ekLine, 0, 0, 1000, 0), text(0.4f, 0, "2.4"), otherLayer},
         [](const std::vector<TFigureEntity>& r) {
             ASSERT_EQ(r.size(), 3u);
             EXPECT_EQ(r[0].Z1, -2400);
             EXPECT_EQ(r[0].Z2, 0) << "a text in another layer is not the line's";
         }},
        {"low and high at both ends", {FigureRecord(ekLine, 0, 0, 1000, 0), text(1000, 0, "0,2.4"), text(0, 0, ".5,2.4")},
         [](const std::vector<TFigureEntity>& r) {
             // The three given records stay in front and three lines follow: an upright at each
             // end and the upper edge. The line itself takes the low heights, -500 at x = 0 from
             // the text .5,2.4 and 0 at x = 1000 from 0,2.4.
             ASSERT_EQ(r.size(), 6u);
             EXPECT_EQ(std::vector<float>({r[0].Z1, r[0].Z2}), std::vector<float>({-500, 0}));
             EXPECT_EQ(std::vector<float>({r[3].X1, r[3].Z1, r[3].X2, r[3].Z2}), std::vector<float>({1000, -2400, 1000, 0}));
             EXPECT_EQ(std::vector<float>({r[4].X1, r[4].Z1, r[4].X2, r[4].Z2}), std::vector<float>({0, -500, 0, -2400}));
             EXPECT_EQ(std::vector<float>({r[5].X1, r[5].Z1, r[5].X2, r[5].Z2}), std::vector<float>({0, -2400, 1000, -2400}));
         }},
        {"an arc's prism", {arc, text(0, 0, "0,3")},
         [](const std::vector<TFigureEntity>& r) {
             // The arc and its text come first and the 24 lines follow them. The first starts on
             // the arc at x = 1000, and the high height 3 gives -3000. The x values are compared
             // with a tolerance because they are computed from angles.
             ASSERT_EQ(r.size(), 2u + 24u);
             EXPECT_EQ(r[2].Kind, ekLine);
             EXPECT_NEAR(r[2].X1, 1000, 1e-3);
             EXPECT_EQ(r[3].Z1, -3000) << "the top ring";
             EXPECT_NEAR(r[4].X2, 1000, 1e-3) << "a side edge straight up";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDList* list = TDList::Init();
        fill(list, c.figure);
        // Works on the list in place, changing records and adding lines at its end.
        AddHeightEdges(list, 15);
        // A failed ASSERT inside a check returns only from that function, so the list is still
        // freed.
        c.check(recordsOf(list));
        FreeFigureList(list);
    }
}

TEST_F(FigureDialog, RegisteringSavesANewFigureFileOnlyWhenWritten) {
    makeDrawing();
    // Registering takes its records from CopyBuffer, so the picked figure is put there before the
    // form opens.
    fill(CopyBuffer, {FigureRecord(ekLine, -100, 0, 100, 50), FigureRecord(ekReferencePoint, 0, 0, 0, 0, 0x0000FF)});
    ZukeiInitialDir = dir;
    const struct {
        const char* what;
        int result;
        std::string name;
        bool saved;
        std::string file;
    } cases[] = {
        {"a name without extension", mrOk, dir + "/chair", true, dir + "/chair.QLS"},
        {"cancelled", mrCancel, "", false, ""},
        {"a folder that is not there", mrOk, dir + "/none/chair", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFigureLibraryToRegister(mainForm());
        TZukeiDlg& dlg = *ZukeiDlg;
        EXPECT_EQ(dlg.width(), 502);
        DialogAnswer answer;
        answer.result = c.result;
        answer.text = c.name;
        ScriptedAnswers::push(answer);
        // The missing folder makes the save fail, and the failure shows a box that needs an answer
        // of its own after the file dialog's. Cancelling shows none.
        if (std::string(c.what) == "a folder that is not there") ScriptedAnswers::push(mrOk);
        ClearShownDialogs();
        dlg.SpeedButton4Click();
        // ZukeiRegistered is -1 for true; it stays 0 both when the user cancels and when the write
        // fails.
        EXPECT_EQ(ZukeiRegistered, c.saved ? -1 : 0);
        EXPECT_EQ(CurrentFileName, "");
        if (c.saved) {
            ASSERT_TRUE(fs::exists(c.file));
            // Loading puts the figure into PlaceBuffer, which shows that both records, the line
            // and the reference point, reached the file.
            ASSERT_TRUE(LoadFigureFile(c.file));
            EXPECT_EQ(recordsOf(PlaceBuffer).size(), 2u);
            EXPECT_EQ(dlg.FileListBox1->count(), 1) << "the new file shows";
            dlg.OKBtnClick();
            processEvents();
            EXPECT_EQ(ZukeiDlg, nullptr);
            continue;
        }
        // With nothing registered, OK only shows the message and the form stays open, so it is
        // deleted by hand below before the next case opens another.
        ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        EXPECT_EQ(ShownDialogs().back().text,
                  "図形登録が済んでいません。登録せずに終了するにはキャンセルボタンを押してください。");
        delete ZukeiDlg;
    }
}

// A JWK figure of one line from (0, 0) to (10, 0), at the figure scale 1.
std::string jwkLine() {
    std::string file = "jwk\r\n1,0,0,0,0,0,1\r\n";
    // The text head is padded with zero bytes up to 400, where the line's record starts.
    file.resize(400, '\0');
    const float xy[4] = {0, 0, 10, 0};
    // Four floats of four bytes, written as they lie in memory.
    file.append(reinterpret_cast<const char*>(xy), 16);
    // The length 6 is given because the bytes contain zeros; without it the string would end at
    // the first one.
    return file + std::string("\x01\x01\x00\x00\x00\x00", 6);
}

// The same folder is shown in both roles, since only the choosing role may write to it: it turns
// JW_OPT1.DAT into a folder of figure files.
TEST_F(FigureDialog, JwkFiguresAndFittingsDataByRole) {
    makeDrawing();
    // The expected sizes below depend on this scale, so the test stops here if a new drawing has
    // another.
    ASSERT_EQ(ScaleDenominator, 100);
    ASSERT_TRUE(AtomicWriteFile(dir + "/door.JWK", jwkLine()));
    ASSERT_TRUE(AtomicWriteFile(dir + "/JW_OPT1.DAT", "x\r\n999\r\n  3 d\r\n1 3 0 0 0 0\r\n"));
    fs::create_directories(dir + "/sub");
    OpenFigureLibraryToRegister(mainForm());
    // Registering comes first: the choosing role creates the fittings folder, and after that its
    // absence could not be checked.
    ZukeiDlg->DirectoryListBox1->SetDirectory(dir);
    EXPECT_EQ(DataFolder, dir);
    EXPECT_FALSE(fs::exists(dir + "/建具平面(QEL)")) << "the register role only lists";
    delete ZukeiDlg;

    ZukeiInitialDir = dir;
    TZukeiDlg& dlg = open();
    // Opening alone is enough to make the files, with no click. The d in the file name comes from
    // the data's line "  3 d".
    EXPECT_TRUE(fs::exists(dir + "/建具平面(QEL)/01_d.QLS"));
    EXPECT_EQ(dlg.DirectoryListBox1->findItems("建具平面(QEL)", Qt::MatchContains).size(), 1) << "the folder list shows it";
    click(dlg, "door.JWK");
    EXPECT_EQ(ZukeiFromJwk, 1);
    // The file holds one line, yet the buffer gets two records.
    EXPECT_EQ(recordsOf(PlaceBuffer).size(), 2u);
    EXPECT_EQ(FigureXHigh, 1000) << "10 at the drawing's 1/100";
    EXPECT_EQ(dlg.Preview.scale, 100);
    dlg.OKBtnClick();
    EXPECT_EQ(ToolMode, tmPlaceFigure);
    // Reading and holding a figure must leave the drawing's own scale alone.
    EXPECT_EQ(ScaleDenominator, 100);
}

TEST_F(FigureDialog, ThumbnailsShowTheFolderAndChooseByPressAndKeys) {
    makeDrawing();
    const TFigureEntity line = FigureRecord(ekLine, 0, 0, 1000, 500);
    TFigureEntity small = text(100, 400, "A"), big = small;
    // The texts differ only in size, so a.QLS and b.QLS must look the same and c.QLS must not.
    small.LineType = 10, big.LineType = 2500;
    figureFile("a.QLS", {line});
    figureFile("b.QLS", {line, small});
    figureFile("c.QLS", {line, big});
    ASSERT_TRUE(AtomicWriteFile(dir + "/d.jwk", jwkLine()));
    ZukeiInitialDir = dir;
    TZukeiDlg& dlg = open();
    // The thumbnail width follows the splitter, so it is fixed first; the positions below hold
    // only for a width of 150.
    dlg.findChild<QSplitter*>("Splitter2")->setSizes({200, 284});
    processEvents();
    ASSERT_EQ(dlg.ThumbWidth(), 150);
    dlg.thumbBtn->click();
    ASSERT_TRUE(dlg.ScrollBox1->isVisible());
    // A cell is 131 rows high, the 106 of the picture and 25 for the name and the gap. Four files
    // therefore end at 4 x 131 = 524.
    EXPECT_EQ(dlg.ThumbTops, (std::vector<int>{0, 131, 262, 393, 524})) << "pictures 150 x 106, the end mark last";
    EXPECT_EQ(dlg.ThumbLast, 3);
    const QImage& column = dlg.Image_z->Image();
    // Both copies skip the first row of their cell, 0 and 131, and take the 105 rows left of the
    // picture.
    EXPECT_EQ(column.copy(0, 1, 150, 105), column.copy(0, 132, 150, 105)) << "a text under a pixel is left out";
    EXPECT_NE(column.copy(0, 1, 150, 105), column.copy(0, 263, 150, 105));
    // The column is laid unfilled, each cell filling its own rows.
    auto white = [&](int top, int bottom) {
        // Fetched on every call, as the column is built anew between the uses of this check.
        const QImage& now = dlg.Image_z->Image();
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < now.width(); ++x)
                if ((now.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        // An empty range counts as a failure, so a column that is too short cannot pass unseen.
        return top < bottom;
    };
    EXPECT_TRUE(white(106 + 18, 131)) << "under a name";
    EXPECT_TRUE(white(524, column.height())) << "below the last cell";

    const struct {
        const char* what;
        int pressY, key;
        const char* chosen;
        int index;
    } steps[] = {
        {"a press in the first band", 50, 0, "a.QLS", 0},   {"in the second", 200, 0, "b.QLS", 1},
        {"between bands: nothing", 127, 0, "b.QLS", 1},     {"Up", -1, Qt::Key_Up, "a.QLS", 0},
        {"Up on the first stays", -1, Qt::Key_Up, "a.QLS", 0}, {"Page Down", -1, Qt::Key_PageDown, "d.jwk", 3},
        {"Down on the last stays", -1, Qt::Key_Down, "d.jwk", 3}, {"another key", -1, Qt::Key_Left, "d.jwk", 3},
    };
    // The steps build on one another: each starts from the choice the step before left. A band is
    // 123 rows high, so the press at 127 falls between the first band and the second, which starts
    // at 131, and 200 lies inside the second. Page Down goes from the first to the last, as there
    // are only four.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.pressY >= 0) dlg.Image_zMouseDown(s.pressY);
        else dlg.FormKeyDown(s.key);
        EXPECT_EQ(CurrentFileName, dir + "/" + s.chosen);
        EXPECT_EQ(dlg.ThumbIndex, s.index);
        EXPECT_EQ(dlg.ThumbSelTop, dlg.ThumbTops[size_t(s.index)]);
    }
    const int H = dlg.ScrollBox1->viewport()->height();
    // The view must be lower than the column, or there would be nothing to scroll. The last band
    // ends at 393 + 123 = 516.
    ASSERT_LT(H, 516);
    EXPECT_EQ(dlg.ScrollBox1->verticalScrollBar()->value(), 516 - H) << "the last band ends at the bottom";
    EXPECT_EQ(ZukeiFromJwk, 1);

    dlg.thumbBtn->click();
    EXPECT_FALSE(dlg.ScrollBox1->isVisible());
    dlg.thumbBtn->click();
    // Top and bottom both at 0 mean no selection; switching the thumbnails off and on does not
    // keep the earlier one.
    EXPECT_EQ(dlg.ThumbSelTop + dlg.ThumbSelBottom, 0) << "built anew, no band";
    fs::create_directories(dir + "/empty");
    dlg.DirectoryListBox1->SetDirectory(dir + "/empty");
    EXPECT_FALSE(dlg.ScrollBox1->isVisible()) << "a folder change hides it";
    dlg.thumbBtn->click();
    EXPECT_EQ(dlg.ThumbLast, -1);
    EXPECT_TRUE(white(0, dlg.Image_z->Image().height())) << "an empty view is white";
    // A made-up name that no file has, so any choice made by the key would show.
    CurrentFileName = "kept";
    dlg.FormKeyDown(Qt::Key_PageDown);
    EXPECT_EQ(CurrentFileName, "kept") << "the keys of an empty view do nothing";
    // The name is global and would otherwise reach the tests that run later.
    CurrentFileName.clear();
}

TEST_F(FigureDialog, MemosAreShownKeptAndNeverThePlaceholder) {
    makeDrawing();
    figureFile("chair.QLS", {FigureRecord(ekLine, 0, 0, 1000, 0)});
    figureFile("table.QLS", {FigureRecord(ekLine, 0, 0, 1000, 0)});
    // A memo is a text file beside the figure with the same base name, in CP932 with CR LF line
    // ends.
    ASSERT_TRUE(AtomicWriteFile(dir + "/table.txt", Utf8ToSjis("脚\r\nfour\r\n")));
    ZukeiInitialDir = dir;
    TZukeiDlg& dlg = open();
    EXPECT_FALSE(dlg.Memo1->isVisible());
    dlg.Button3Click();
    EXPECT_TRUE(dlg.Memo1->isVisible());
    EXPECT_EQ(dlg.Button3->text(), "メモOFF");
    auto memo = [&] { return dlg.Memo1->toPlainText().toStdString(); };
    auto stored = [&](const std::string& name) {
        std::string b;
        // A missing file reads as "(none)", which keeps it apart from a file that is there but
        // empty.
        return ReadFileBytes(dir + "/" + name, b) ? SjisToUtf8(b) : std::string("(none)");
    };

    click(dlg, "chair.QLS");
    EXPECT_EQ(memo(), "メモはありません。");
    // Entering and leaving without typing still has the placeholder in the pane, and it must not
    // be taken for a memo.
    dlg.Memo1Enter();
    dlg.Memo1Exit();
    EXPECT_EQ(stored("chair.txt"), "(none)") << "the placeholder is never written";
    dlg.Memo1Enter();
    dlg.Memo1MouseUp();
    EXPECT_EQ(memo(), "") << "a click in the pane gives it up";

    click(dlg, "table.QLS");
    // The pane shows plain line feeds and drops the line end that closes the file.
    EXPECT_EQ(memo(), "脚\nfour");
    const struct {
        const char* what;
        const char* text;
        const char* file;
    } edits[] = {
        {"lines end with CR LF", "脚\n\nthree", "脚\r\n\r\nthree\r\n"},
        {"an emptied first line keeps the lines after it", "\nkept", "\r\nkept\r\n"},
        {"an empty memo deletes its file", "", "(none)"},
    };
    // The edits go to the same file in turn, and the last one deletes it, so the note stored after
    // the loop has to create it again.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        dlg.Memo1Enter();
        dlg.Memo1->setPlainText(QString::fromUtf8(e.text));
        dlg.Memo1Exit();
        EXPECT_EQ(stored("table.txt"), e.file);
    }
    // The pane is not left through Memo1Exit here, so only OK itself can have stored the text.
    dlg.Memo1->setPlainText("note");
    dlg.OKBtnClick();
    EXPECT_EQ(stored("table.txt"), "note\r\n") << "OK stores it too";

    fill(CopyBuffer, {FigureRecord(ekLine, 0, 0, 10, 0)});
    OpenFigureLibraryToRegister(mainForm());
    TZukeiDlg& reg = *ZukeiDlg;
    // Set by hand so that a store would have a target; chair.txt is still absent at this point, so
    // a wrong write would show.
    CurrentFileName = dir + "/chair.QLS";
    reg.Memo1Enter();
    reg.Memo1->setPlainText("x");
    reg.Memo1Exit();
    EXPECT_EQ(stored("chair.txt"), "(none)") << "the register role stores nothing on leaving";
    EXPECT_TRUE(reg.Memo1->styleSheet().contains("aqua"));
    CurrentFileName.clear();
}

// ---- The preview ------------------------------------------------------

class FigurePreview : public AppFixture {
protected:
    QImage image{120, 80, QImage::Format_RGB32};
    TDList* list = TDList::Init();
    // With these values the figure point (0, 10) falls on pixel (10, 20), which is where the tests
    // look.
    PreviewView view{1, 0, 0, 1};   // one figure unit a pixel, the margin 10 pixels
    void TearDown() override {
        FreeFigureList(list);
        AppFixture::TearDown();
    }
    // The painted list is kept until the next call, so a test can also read what painting changed
    // in the records.
    PreviewMarks paint(const std::vector<TFigureEntity>& records) {
        fill(list, records);
        TCanvas c(&image);
        return PaintFigurePreview(c, image.width(), image.height(), list, view);
    }
    // QRgb has red in its high byte and TColor in its low one, so the channels are swapped to
    // compare with clRed and the like.
    TColor at(int x, int y) const {
        const QRgb p = image.pixel(x, y);
        return TColor(qRed(p)) | TColor(qGreen(p)) << 8 | TColor(qBlue(p)) << 16;
    }
    bool blank() const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(x, y) != BackColour) return false;
        return true;
    }
};

TEST_F(FigurePreview, DrawsEachKindByItsRules) {
    BackColour = 0;
    EXPECT_EQ(paint({}).refMode, 0);
    EXPECT_TRUE(blank()) << "a black background";
    paint({FigureRecord(ekLine, 0, 10, 60, 10, 0)});
    EXPECT_EQ(at(30, 20), 0xFFFFFFu) << "black drawn white on black";

    BackColour = clWhite;
    TFigureEntity stretch = FigureRecord(ekLine, 0, 10, 60, 10, clRed);
    // A group of 1 is what makes this a stretch line.
    stretch.Group = 1;
    paint({stretch});
    int red = 0, grey = 0;
    // Counts both colours over the line's 60 pixels. The limits are loose so that the exact dot
    // pattern does not matter.
    for (int x = 10; x < 70; ++x) red += at(x, 20) == clRed, grey += at(x, 20) == 0x808080;
    EXPECT_GT(red, 10);
    EXPECT_GT(grey, 10) << "a stretch line dotted with grey gaps";

    const struct {
        float radius, to;
        bool drawn;
        float stored;
    } arcs[] = {{1.4f, 90, false, 90}, {1.5f, 90, true, 90}, {20, 360, false, 360}, {20, 370, true, 10}};
    // The smallest arc drawn has a radius between 1.4 and 1.5 pixels. An end angle of 370 is
    // brought down to 10 and drawn, but exactly 360 stays as it is and nothing is drawn.
    for (const auto& a : arcs) {
        SCOPED_TRACE(a.to);
        TFigureEntity arc = FigureRecord(ekArc, 30, 30, a.radius, 0);
        arc.Z2 = a.to;
        paint({arc});
        EXPECT_EQ(!blank(), a.drawn);
        // Read from the list and not from arc, because painting writes the reduced angle back into
        // the listed record.
        EXPECT_EQ(RecordsOf<TFigureEntity>(list).begin()->Z2, a.stored);
    }
}

TEST_F(FigurePreview, ReferenceMarksCountTheFurtherClicks) {
    const struct {
        std::vector<TColor> marks;
        uint8_t mode;
        bool second;
    } cases[] = {{{clRed}, 0, false}, {{clRed, 0xFF0000}, 1, true}, {{0x008000}, 2, false}, {{0xFF0000, 0x008000}, 2, true}};
    // Colours are blue, green, red from the high byte down, so 0xFF0000 is blue. A blue mark shows
    // the second point and gives mode 1; a green one gives mode 2, also when blue is there, and
    // leaves the second point as it was.
    for (const auto& c : cases) {
        std::vector<TFigureEntity> records;
        for (TColor m : c.marks) records.push_back(FigureRecord(ekReferencePoint, 20, 20, 0, 0, m));
        const PreviewMarks marks = paint(records);
        EXPECT_EQ(marks.refMode, c.mode);
        EXPECT_EQ(marks.refPoint2Shown, c.second);
    }
    // Only one comma is set, before the last three digits, so 1234567 has none after the 1. Those
    // three digits keep their zeros: 1005 gives 1,005 and not 1,5.
    for (const auto& [v, shown] : std::vector<std::pair<long, std::string>>{
             {999, "999"}, {1000, "1,000"}, {1005, "1,005"}, {1234567, "1234,567"}})
        EXPECT_EQ(PreviewDimensionText(v), shown);
}

}  // namespace
