// The numeric circle dialog "円・楕円数値入力": what OK builds into the place
// buffer and hands to the placement, the boxes that are no number, the
// presets of "En.Con" read, chosen and registered through "設定登録", and
// the placed figure at each click.
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include "state/figure_settings.h"
#include "dialogs/setteitoroku.h"
#include "state/toolstate.h"
#include "palettes/circledlg.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/sjis.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "support/program_folder.h"
#include "window/mdichild.h"

namespace {

class CircleDialog : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; this wrapper makes
        // the derived one stop as well.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        folder_.Enter();
    }
    void TearDown() override {
        // Covers tests that end with the dialog open; after a successful OK the form frees itself.
        if (CircleDlg) delete CircleDlg;
        DrawingWindowFixture::TearDown();
    }
    // The reference is good only until the form is freed, by OK or by a delete, so each row or
    // reopening calls this again.
    TCircleDlg& open() {
        auto* form = MenuForm(CircleDlg, true);
        form->show();
        return *form;
    }
    // Call it before open(), because the list is read from the file when the dialog opens.
    void writePresets(const std::string& text) { folder_.Write("En.Con", text); }
    // Copies, so a later OK that refills the buffer does not change a result already taken.
    std::vector<TFigureEntity> held() const {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) out.push_back(f);
        return out;
    }
    TestProgramFolder folder_;
};

}  // namespace

TEST_F(CircleDialog, OKBuildsTheHeldFigureOrSaysWhichBoxIsNoNumber) {
    const struct {
        const char *x, *y, *inner, *ox, *oy;
        // Each box is X1, Y1, X2, Y2. In the second row the offset 5, 5 is added to x and taken
        // from y, so 100 by 50 becomes 5, -5, 105, 45; the inner circle lies 10 further in on each
        // side: 15, 5, 95, 35. An empty Y takes the X size.
        std::vector<std::array<float, 4>> boxes;   // empty: refused
        // The stored X size after OK. It is kept even if a later box is refused, as with "abc"; an
        // empty X leaves the 40 of the row before, so the order of these two rows matters.
        float sizeX;
    } rows[] = {
        {"100", "", "0", "0", "0", {{0, 0, 100, 100}}, 100},
        {"100", "50", "10", "5", "5", {{5, -5, 105, 45}, {15, 5, 95, 35}}, 100},
        {"10*3", "", "0", "0", "0", {{0, 0, 30, 30}}, 30},
        {"40", "20", "5", "2", "abc", {}, 40},
        {"", "20", "5", "2", "1", {}, 40},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        TCircleDlg& dlg = open();
        dlg.Edit1->setText(r.x), dlg.Edit2->setText(r.y), dlg.Edit3->setText(r.inner);
        dlg.Edit5->setText(r.ox), dlg.Edit6->setText(r.oy);
        // A mode other than placement, so a refusal can be seen to leave it and a success to
        // change it.
        ToolMode = tmEditCommand;
        // Read before OK, because the new records are expected at exactly one more than each
        // counter.
        const int32_t step = DrawingStep[d], shape = DrawingShapeCounter[d];
        const size_t before = held().size();
        if (r.boxes.empty()) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        EXPECT_EQ(CircleSizeX, r.sizeX);
        if (r.boxes.empty()) {
            EXPECT_EQ(ShownDialogs().back().text, "数値を入力してください。");
            EXPECT_EQ(ToolMode, tmEditCommand);
            EXPECT_EQ(held().size(), before);
            EXPECT_EQ(DrawingStep[d], step);
            EXPECT_TRUE(CircleDlg);
            // A refusal leaves the dialog open; deleting it gives the next row a fresh one.
            delete CircleDlg;
            continue;
        }
        const auto records = held();
        // Compared with the row's own count and not with the count before: OK replaces what the
        // buffer held. The third row finds one record although the second left two.
        ASSERT_EQ(records.size(), r.boxes.size());
        for (size_t k = 0; k < records.size(); ++k) {
            EXPECT_EQ(records[k].Kind, ekCircle);
            EXPECT_EQ((std::array<float, 4>{records[k].X1, records[k].Y1, records[k].X2, records[k].Y2}), r.boxes[k]);
            // Both circles of a pair carry the same step and the same shape number.
            EXPECT_EQ(records[k].Step, step + 1);
            EXPECT_EQ(records[k].ShapeNo, shape + 1);
        }
        EXPECT_EQ(NumFigureWidth, r.sizeX);
        EXPECT_EQ(ToolMode, tmPlaceFigure);
        EXPECT_EQ(InputPhase, 5);
        EXPECT_EQ(FirstPointTaken, 1);
        // The freeing may wait for the event loop, so it is checked only after the events have
        // run.
        processEvents();
        EXPECT_FALSE(CircleDlg);   // closed and freed
    }
}

TEST_F(CircleDialog, TheHeldCircleLandsAtEachClickUntilARightClick) {
    // At scale 1 the 40 typed below is also the width in the stored entity.
    DrawingScale[d] = 1;
    TCircleDlg& dlg = open();
    dlg.Edit1->setText("40");
    dlg.OKBtnClick();
    size_t before = 0;
    // The drawing may already hold entities; new ones are found by their place after this count.
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) (void)e, ++before;
    for (const int x : {100, 200}) {
        w->Image1MouseMove({}, x, 100);
        w->Image1MouseDown(Qt::LeftButton, ssLeft, x, 100);
        w->Image1MouseUp(Qt::LeftButton, {}, x, 100);
    }
    // Pointers are collected after both clicks, so no later insertion can move what they point to.
    std::vector<const TDrawEntity*> placed;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) placed.push_back(&e);
    ASSERT_EQ(placed.size(), before + 2);
    EXPECT_EQ(placed[before]->Kind, ekCircle);
    EXPECT_NE(placed[before]->X1, placed[before + 1]->X1);
    EXPECT_FLOAT_EQ(placed[before]->X2 - placed[before]->X1, 40);
    w->Image1MouseDown(Qt::RightButton, ssRight, 300, 100);
    w->Image1MouseUp(Qt::RightButton, {}, 300, 100);
    EXPECT_NE(ToolMode, tmPlaceFigure);
}

TEST_F(CircleDialog, PresetsAreListedChosenAndRegistered) {
    // Key 2 is missing, and the listing ends there: D is not offered and the count is 2.
    writePresets("[torokumei]\n0=A\n1=B\n3=D\n[A]\nX=100\nY=100\nnijusen=0\n[B]\nX=1500\nY=1000\nnijusen=-1\n");
    TCircleDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox1->count(), 2);
    dlg.Edit3->setText("7");
    dlg.ComboBox1->setCurrentIndex(1);
    dlg.ComboBox1Change();
    // The file holds tenths: 1500 is shown as 150 and 1000 as 100.
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "150");
    EXPECT_EQ(dlg.Edit2->text().toStdString(), "100");
    EXPECT_EQ(dlg.Edit3->text().toStdString(), "7");   // -1 is no value

    // Registering: a name the list holds or the file cannot keep is refused;
    // a new one is written with the sizes and comes back on the next opening.
    dlg.Edit1->setText("12.5");
    // Left empty on purpose: the preset is stored with Y equal to X and comes back as 12.5 in both
    // boxes.
    dlg.Edit2->setText("");
    dlg.Edit3->setText("2");
    DialogAnswer answer;
    // Runs while the name dialog is open inside Button2Click, which is why it is queued before
    // that call.
    answer.inside = [](QDialog* form) {
        auto* t = static_cast<TSetteiToroku*>(form);
        // "A" is already listed, "torokumei" is the section of the list itself, and the bracket in
        // "a]b" would end a section header early. All three get the same message.
        for (const char* refused : {"A", "torokumei", "a]b"}) {
            SCOPED_TRACE(refused);
            t->Edit1->setText(QString::fromUtf8(refused));
            t->OKBtnClick();
            EXPECT_EQ(t->Label1->text().toStdString(), "同名の登録名があります。\n別の登録名をつけてください。");
            EXPECT_TRUE(t->Edit1->text().isEmpty());
        }
        t->Edit1->setText("C");
        t->OKBtnClick();
    };
    ScriptedAnswers::push(answer);
    dlg.Button2Click();
    // The next open() must build a new form, which reads the file again; the old one would only
    // show its own list.
    delete CircleDlg;
    TCircleDlg& again = open();
    // A, B and the new C; the D behind the gap does not come back with them.
    ASSERT_EQ(again.ComboBox1->count(), 3);
    again.ComboBox1->setCurrentIndex(2);
    again.ComboBox1Change();
    EXPECT_EQ(again.Edit1->text().toStdString(), "12.5");
    EXPECT_EQ(again.Edit2->text().toStdString(), "12.5");
    EXPECT_EQ(again.Edit3->text().toStdString(), "2");

    // "登録" with no X diameter only asks for it.
    again.Edit1->setText("");
    // Only a message is answered here: the missing size is reported without asking for a name.
    ScriptedAnswers::push(mrOk);
    again.Button2Click();
    EXPECT_EQ(ShownDialogs().back().text, "X,Y値を入力してください。");
}

// Every size is read before anything is written, and the name is listed
// only once the file holds it: a box that is no number, or a file that
// cannot be written, leaves the list and the file as they were.
TEST_F(CircleDialog, ARegistrationThatFailsListsNothing) {
    writePresets("[torokumei]\n0=A\n[A]\nX=100\nY=100\nnijusen=0\n");
    const std::string before = folder_.Read("En.Con");
    // An empty Y is allowed and an empty inner size is not. 1e30 is written as a number but is too
    // large to be taken as one. The last row has good sizes and fails only at the write.
    const struct {
        const char *x, *y, *inner;
        bool unwritable;
        const char* said;
    } rows[] = {
        {"12", "abc", "0", false, "'abc' は浮動小数点数ではありません"},
        {"12", "", "", false, "'' は浮動小数点数ではありません"},
        {"1e30", "", "0", false, "'1e30' は浮動小数点数ではありません"},
        {"12", "", "0", true, " に書き込めません"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.x) + "/" + row.y + "/" + row.inner);
        TCircleDlg& dlg = open();
        dlg.Edit1->setText(row.x);
        dlg.Edit2->setText(row.y);
        dlg.Edit3->setText(row.inner);
        // A folder in the file's place: the write fails as a full or locked disk would.
        const std::string file = folder_.Path() + "/En.Con";
        // The dialog is already open, so its list came from the real file; only the write meets
        // the folder.
        if (row.unwritable) {
            std::filesystem::rename(file, file + ".kept");
            std::filesystem::create_directory(file);
        }
        DialogAnswer answer;
        answer.inside = [](QDialog* form) {
            auto* t = static_cast<TSetteiToroku*>(form);
            t->Edit1->setText("B");
            // Queued from inside the name dialog, so it goes to the error message that follows and
            // not to the name dialog.
            ScriptedAnswers::push(mrOk);
            t->OKBtnClick();
        };
        ScriptedAnswers::push(answer);
        dlg.Button2Click();
        // Calling back() on an empty list would be undefined, so the test stops here first.
        ASSERT_FALSE(ShownDialogs().empty());
        // Only part of the text is compared, which leaves room for the path before the write
        // error.
        EXPECT_NE(ShownDialogs().back().text.find(row.said), std::string::npos) << ShownDialogs().back().text;
        EXPECT_EQ(dlg.ComboBox1->count(), 1);
        if (row.unwritable) {
            // The folder has to go before the kept file can take its name back, and both before
            // the comparison below.
            std::filesystem::remove(file);
            std::filesystem::rename(file + ".kept", file);
        }
        EXPECT_EQ(folder_.Read("En.Con"), before);
        delete CircleDlg;
    }
}

// Readers stop at key "255": a 257th name is refused and nothing is written.
TEST_F(CircleDialog, AFullListTakesNoMoreNames) {
    std::string list = "[torokumei]\n";
    // Keys 0 to 255, which is 256 names. None has a section of its own, and they are listed all
    // the same.
    for (int n = 0; n < 256; ++n) list += std::to_string(n) + "=p" + std::to_string(n) + "\n";
    writePresets(list);
    TCircleDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox1->count(), 256);
    dlg.Edit1->setText("12.25");
    DialogAnswer answer;
    answer.inside = [](QDialog* form) {
        auto* t = static_cast<TSetteiToroku*>(form);
        t->Edit1->setText("new");
        t->OKBtnClick();
        EXPECT_EQ(t->Label1->text().toStdString(), "これ以上登録できません。");
        // The refusal keeps the name dialog open, so it has to be cancelled for Button2Click to
        // return.
        t->CancelBtnClick();
    };
    ScriptedAnswers::push(answer);
    dlg.Button2Click();
    EXPECT_EQ(dlg.ComboBox1->count(), 256);
    const TIniFile ini(CirclePresetFile());
    EXPECT_FALSE(ini.SectionExists("new"));
    EXPECT_EQ(ini.ReadString("torokumei", "256", ""), "");
}

TEST_F(CircleDialog, WithoutADrawingOKKeepsTheSizesAndBuildsNothing) {
    TCircleDlg& dlg = open();
    dlg.Edit1->setText("80");
    // Slot 0 stands for no drawing. The real slot is put back before the checks, so that a failure
    // cannot leave the teardown without it.
    const uint8_t slot = CurrentDrawing;
    CurrentDrawing = 0;
    const size_t before = held().size();
    dlg.OKBtnClick();
    CurrentDrawing = slot;
    // The size is stored even though there is nothing to place it in.
    EXPECT_EQ(CircleSizeX, 80);
    EXPECT_EQ(held().size(), before);
    EXPECT_NE(ToolMode, tmPlaceFigure);
}
