// The figure library dialog as the user meets it: opened from File > 図形選択
// in its start folder, a figure file clicked and previewed, OK holding the
// figure (its factors, its height texts), and registering picked records as
// a new figure file.
#include <gtest/gtest.h>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include "app/mainform.h"
#include "figures/figure_file.h"
#include "figures/figure_preview.h"
#include "figures/zukeidlg.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/folderlists.h"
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


TFigureEntity text(float x, float y, const std::string& s) {
    TFigureEntity t = FigureRecord(ekText, x, y, x, y);
    t.Text = s;
    t.LineType = 25;
    return t;
}

void fill(TDList*& list, const std::vector<TFigureEntity>& records) {
    FreeFigureList(list);
    list = TDList::Init();
    for (const TFigureEntity& r : records) list->Add(TFigureEntity::Init(nullptr, r));
}

std::vector<TFigureEntity> recordsOf(const TDList* list) {
    std::vector<TFigureEntity> out;
    for (const TFigureEntity& r : RecordsOf<TFigureEntity>(list)) out.push_back(r);
    return out;
}

class FigureDialog : public AppFixture {
protected:
    std::string dir;
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
    }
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
        EXPECT_TRUE(SaveFigureFile(path, list, {0, 0, 1000, 500, 50}));
        FreeFigureList(list);
        return path;
    }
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZukeiInitialDir = c.initial;
        ZukeiInitialDir2 = c.initial2;
        TZukeiDlg& dlg = open();
        EXPECT_EQ(dlg.DirectoryListBox1->Directory(), fs::path(c.shown).lexically_normal().string());
        if (!c.initial.empty()) EXPECT_EQ(ZukeiInitialDir, dir);
        EXPECT_EQ(fs::current_path(), before);
        dlg.CancelBtnClick();
        processEvents();
        EXPECT_EQ(ZukeiDlg, nullptr);
        EXPECT_EQ(fs::path(ZukeiInitialDir2), fs::path(c.shown).lexically_normal());
    }
}

TEST_F(FigureDialog, ChoosingLaysOutItsRoleEndsAPlacementAndReadsAClickedFile) {
    makeDrawing();
    figureFile("Door.Qls", {FigureRecord(ekLine, 0, 0, 1000, 0), FigureRecord(ekReferencePoint, 0, 0, 0, 0, 0x0000FF)});
    figureFile("notes.txt", {});
    ZukeiInitialDir = dir;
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

    QPointer<TZukeiDlg> first = &dlg;
    open();
    EXPECT_TRUE(first.isNull()) << "each opening a fresh form";
}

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
            continue;
        }
        EXPECT_EQ(ZukeiDlg, nullptr);
        EXPECT_EQ(ToolMode, tmPlaceFigure);
        EXPECT_EQ(FirstPointTaken, 1);
        EXPECT_EQ(ToolStepCounter, 9);
        EXPECT_EQ(InputPhase, 5);
        EXPECT_EQ(FigureScaleX, r.fx);
        EXPECT_EQ(FigureScaleY, r.fy);
    }
}

TEST_F(FigureDialog, HeightTextsGiveLinesHeightsAndEdges) {
    TFigureEntity arc = FigureRecord(ekEllipticalArc, 0, 0, 1000, 1);
    arc.Z2 = 90;
    TFigureEntity otherLayer = text(1000, 0, "5");
    otherLayer.Layer = 3;
    struct Case {
        const char* what;
        std::vector<TFigureEntity> figure;
        void (*check)(const std::vector<TFigureEntity>& after);
    };
    const Case cases[] = {
        {"one height", {FigureRecord(ekLine, 0, 0, 1000, 0), text(0.4f, 0, "2.4"), otherLayer},
         [](const std::vector<TFigureEntity>& r) {
             ASSERT_EQ(r.size(), 3u);
             EXPECT_EQ(r[0].Z1, -2400);
             EXPECT_EQ(r[0].Z2, 0) << "a text in another layer is not the line's";
         }},
        {"low and high at both ends", {FigureRecord(ekLine, 0, 0, 1000, 0), text(1000, 0, "0,2.4"), text(0, 0, ".5,2.4")},
         [](const std::vector<TFigureEntity>& r) {
             ASSERT_EQ(r.size(), 6u);
             EXPECT_EQ(std::vector<float>({r[0].Z1, r[0].Z2}), std::vector<float>({-500, 0}));
             EXPECT_EQ(std::vector<float>({r[3].X1, r[3].Z1, r[3].X2, r[3].Z2}), std::vector<float>({1000, -2400, 1000, 0}));
             EXPECT_EQ(std::vector<float>({r[4].X1, r[4].Z1, r[4].X2, r[4].Z2}), std::vector<float>({0, -500, 0, -2400}));
             EXPECT_EQ(std::vector<float>({r[5].X1, r[5].Z1, r[5].X2, r[5].Z2}), std::vector<float>({0, -2400, 1000, -2400}));
         }},
        {"an arc's prism", {arc, text(0, 0, "0,3")},
         [](const std::vector<TFigureEntity>& r) {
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
        AddHeightEdges(list, 15);
        c.check(recordsOf(list));
        FreeFigureList(list);
    }
}

TEST_F(FigureDialog, RegisteringSavesANewFigureFileOnlyWhenWritten) {
    makeDrawing();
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
        if (std::string(c.what) == "a folder that is not there") ScriptedAnswers::push(mrOk);
        ClearShownDialogs();
        dlg.SpeedButton4Click();
        EXPECT_EQ(ZukeiRegistered, c.saved ? -1 : 0);
        EXPECT_EQ(CurrentFileName, "");
        if (c.saved) {
            ASSERT_TRUE(fs::exists(c.file));
            ASSERT_TRUE(LoadFigureFile(c.file));
            EXPECT_EQ(recordsOf(PlaceBuffer).size(), 2u);
            EXPECT_EQ(dlg.FileListBox1->count(), 1) << "the new file shows";
            dlg.OKBtnClick();
            processEvents();
            EXPECT_EQ(ZukeiDlg, nullptr);
            continue;
        }
        ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        EXPECT_EQ(ShownDialogs().back().text,
                  "図形登録が済んでいません。登録せずに終了するにはキャンセルボタンを押してください。");
        delete ZukeiDlg;
    }
}

// ---- The preview ------------------------------------------------------

class FigurePreview : public AppFixture {
protected:
    QImage image{120, 80, QImage::Format_RGB32};
    TDList* list = TDList::Init();
    PreviewView view{1, 0, 0, 1};   // one figure unit a pixel, the margin 10 pixels
    void TearDown() override {
        FreeFigureList(list);
        AppFixture::TearDown();
    }
    PreviewMarks paint(const std::vector<TFigureEntity>& records) {
        fill(list, records);
        TCanvas c(&image);
        return PaintFigurePreview(c, image.width(), image.height(), list, view);
    }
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
    stretch.Group = 1;
    paint({stretch});
    int red = 0, grey = 0;
    for (int x = 10; x < 70; ++x) red += at(x, 20) == clRed, grey += at(x, 20) == 0x808080;
    EXPECT_GT(red, 10);
    EXPECT_GT(grey, 10) << "a stretch line dotted with grey gaps";

    const struct {
        float radius, to;
        bool drawn;
        float stored;
    } arcs[] = {{1.4f, 90, false, 90}, {1.5f, 90, true, 90}, {20, 360, false, 360}, {20, 370, true, 10}};
    for (const auto& a : arcs) {
        SCOPED_TRACE(a.to);
        TFigureEntity arc = FigureRecord(ekArc, 30, 30, a.radius, 0);
        arc.Z2 = a.to;
        paint({arc});
        EXPECT_EQ(!blank(), a.drawn);
        EXPECT_EQ(RecordsOf<TFigureEntity>(list).begin()->Z2, a.stored);
    }
}

TEST_F(FigurePreview, ReferenceMarksCountTheFurtherClicks) {
    const struct {
        std::vector<TColor> marks;
        uint8_t mode;
        bool second;
    } cases[] = {{{clRed}, 0, false}, {{clRed, 0xFF0000}, 1, true}, {{0x008000}, 2, false}, {{0xFF0000, 0x008000}, 2, true}};
    for (const auto& c : cases) {
        std::vector<TFigureEntity> records;
        for (TColor m : c.marks) records.push_back(FigureRecord(ekReferencePoint, 20, 20, 0, 0, m));
        const PreviewMarks marks = paint(records);
        EXPECT_EQ(marks.refMode, c.mode);
        EXPECT_EQ(marks.refPoint2Shown, c.second);
    }
    for (const auto& [v, shown] : std::vector<std::pair<long, std::string>>{
             {999, "999"}, {1000, "1,000"}, {1005, "1,005"}, {1234567, "1234,567"}})
        EXPECT_EQ(PreviewDimensionText(v), shown);
}

}  // namespace
