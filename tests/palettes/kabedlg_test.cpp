// The wall dialog "壁" and the part-dialog frame it stands on: what OnShow
// shows, what OK takes or refuses (a refused OK changes nothing), the line
// colours from the labels, the presets of "Kabe.Con" listed, chosen and
// registered through "設定登録", and a fresh form at every opening.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "dialogs/c_paletdlg.h"
#include "dialogs/kabedlg.h"
#include "dialogs/setteitoroku.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/widgetcolor.h"
#include "state/part_settings.h"
#include "state/toolstate.h"
#include "support/app_fixture.h"
#include "support/play_fixture.h"
#include "support/program_folder.h"
#include "window/mdichild.h"

namespace {

// Fixture for the wall dialog. The preset file is written to and read from the entered test
// folder, and the global KabeDlg holds the one dialog a test works on. The tests rely on that
// pointer being null once the form is deleted: a test may delete it and then call open(), which
// looks at it again.
class WallDialog : public PlayFixture {
protected:
    // A fatal failure in the window's set-up returns from here, so the test folder is entered only
    // once the window stands.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        folder_.Enter();
    }
    // The dialog goes first, while the window it was opened from is still there.
    void TearDown() override {
        if (KabeDlg) delete KabeDlg;
        DrawingWindowFixture::TearDown();
    }
    // Gives a newly built form at each call. The reference is good until the next open(), a
    // delete, or an OK whose closing has been carried out, so tests that open twice take a second
    // reference.
    TKabeDlg& open() {
        if (KabeDlg) delete KabeDlg;
        auto* form = MenuForm(KabeDlg, true);
        form->show();
        return *form;
    }
    void writePresets(const std::string& text) { folder_.Write("Kabe.Con", text); }
    std::string presets() const { return folder_.Read("Kabe.Con"); }
    // Static, so that a lambda which has not captured the fixture can call it, as the answer in
    // EachOpeningFromTheMenuIsAFreshForm does.
    static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
    TestProgramFolder folder_;
};

}  // namespace

TEST_F(WallDialog, OnShowWritesTheValuesWithTwoDecimals) {
    TKabeDlg& dlg = open();
    EXPECT_EQ(text(dlg.Edit1), "65.00");
    EXPECT_EQ(text(dlg.Edit2), "450.00");
    EXPECT_EQ(text(dlg.Edit3), "12.50+9.50");
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 0);
    delete KabeDlg;
    // Slot 0 takes no part in the text; slots 1 to 3 are joined with "+" up to the first 0. So {0,
    // 12.5, 9.5, 3} gives three parts, while {0, 12.5, 0, 3} gives "12.50" and its 3 is not
    // reached.
    kabe = 2, siage1 = {0, 12.5f, 9.5f, 3}, siage2 = {0, 12.5f, 0, 3};
    TKabeDlg& again = open();
    EXPECT_EQ(text(again.Edit3), "12.50+9.50+3.00");
    EXPECT_EQ(text(again.Edit4), "12.50");   // the third is not shown when the second is 0
    EXPECT_TRUE(again.Edit3->isHidden());
    EXPECT_EQ(again.ComboBox2->count(), 0) << "no preset file";
}

TEST_F(WallDialog, OKTakesEveryFieldOrChangesNothing) {
    // Each row holds what is typed and what the globals must be afterwards. A fourth part is
    // dropped ("12.5+9.5+3+4" keeps three) and an empty one between two signs is skipped
    // ("12.5++9.5" gives 12.5 and 9.5), but a trailing "+" is refused. "1e40" is a number too
    // large for a float and is refused too. Kind 2 does not read the finish fields, so "x" and "y"
    // pass there.
    const struct {
        const char *width, *pitch, *outer, *inner;
        uint8_t kind;
        const char* message;   // "" when taken
        float w;
        std::array<float, 4> s1, s2;
    } rows[] = {
        {"70", "455", "12.5+9.5+3", "12.5", 0, "", 70, {0, 12.5f, 9.5f, 3}, {0, 12.5f, 0, 0}},
        {"70", "0", "12.5+9.5+3+4", "12.5++9.5", 1, "", 70, {0, 12.5f, 9.5f, 3}, {0, 12.5f, 9.5f, 0}},
        {"0", "455", "1", "1", 0, "下地Wにはゼロ以外の正の実数を入力してください。", 65, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
        {"", "455", "1", "1", 0, "入力エラー", 65, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
        {"70", "455", "1+", "1", 0, "入力エラー", 65, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
        {"70", "455", "1", "", 0, "入力エラー", 65, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
        {"70", "x", "1", "1", 0, "入力エラー", 65, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
        {"1e40", "455", "1", "1", 0, "入力エラー", 65, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
        {"80", "600", "x", "y", 2, "", 80, {0, 12.5f, 9.5f, 0}, {0, 12.5f, 9.5f, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << " " << r.outer << " " << r.inner);
        // An accepted row stores its values, so each pass starts again from known ones. The line
        // colours begin at 5 and the pen at 0x123456, which lets the checks below tell "left
        // alone" from "took the pen colour".
        kabe = 0, WallBaseWidth = 65, sitajip = 450, siage1 = siage2 = {0, 12.5f, 9.5f, 0};
        ThickLineColour = MediumLineColour = ThinLineColour = 5;
        PenColour = 0x123456;
        ToolMode = tmLine;
        TKabeDlg& dlg = open();
        dlg.ComboBox1->setCurrentIndex(r.kind);
        // The kind is settled before the texts are typed, so OK reads the row's texts whatever the
        // handler did to the fields.
        dlg.ComboBox1Change();
        dlg.Edit1->setText(r.width), dlg.Edit2->setText(r.pitch), dlg.Edit3->setText(r.outer), dlg.Edit4->setText(r.inner);
        ClearShownDialogs();
        // The answer has to wait before OK is clicked, as the message is shown inside that call.
        // Rows without a message push none, so nothing is left over for a later dialog.
        if (*r.message) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        // Queued events run before the pointer is looked at, so a deletion left to the event loop
        // is counted too.
        processEvents();
        EXPECT_EQ(KabeDlg, nullptr) << "OK closes the dialog in every case";
        // In the row with pitch "x" the width 70 is a good number, yet 65 must remain: OK has to
        // read every field before it stores the first.
        EXPECT_EQ(WallBaseWidth, r.w);
        EXPECT_EQ(siage1, r.s1);
        EXPECT_EQ(siage2, r.s2);
        if (*r.message) {
            ASSERT_EQ(ShownDialogs().size(), 1u);
            EXPECT_EQ(ShownDialogs()[0].text, r.message);
            EXPECT_EQ(ToolMode, tmLine);
            EXPECT_EQ(sitajip, 450);
            EXPECT_EQ(ThickLineColour, 5u);
        } else {
            EXPECT_TRUE(ShownDialogs().empty());
            EXPECT_EQ(ToolMode, tmWall);
            EXPECT_EQ(InputPhase, 1);
            EXPECT_EQ(statusText(), "始点をクリックしてください。");
            // Without the check box every line takes the pen colour.
            EXPECT_EQ(ThickLineColour, 0x123456u);
            EXPECT_EQ(ThinLineColour, 0x123456u);
        }
    }
}

TEST_F(WallDialog, ALabelTakesTheSwatchPickedAfterItsClick) {
    // The palette is expected to exist already; without it the calls below would go through a null
    // pointer.
    ASSERT_NE(C_PaletDlg, nullptr);
    TKabeDlg& dlg = open();
    dlg.LabelClick(TPartDlg::Medium);
    EXPECT_FALSE(C_PaletDlg->isVisible()) << "a disabled label opens nothing";
    // click() also emits clicked, which setChecked() does not, so the box's handler runs and
    // enables the labels.
    dlg.CheckBox3->click();
    EXPECT_TRUE(dlg.Label10->isEnabled());
    dlg.LabelClick(TPartDlg::Medium);
    ASSERT_TRUE(C_PaletDlg->isVisible());
    EXPECT_EQ(C_PaletDlg->x(), dlg.x() + 250);
    EXPECT_EQ(C_PaletDlg->y(), dlg.y() + dlg.height());
    C_PaletDlg->ShapeMouseDown(13);
    EXPECT_FALSE(C_PaletDlg->isVisible()) << "the pick gives the dialog back";
    EXPECT_EQ(WidgetColor(dlg.Label10, QPalette::WindowText), TColor(0xFFFF00));
    EXPECT_EQ(WidgetColor(dlg.Label9, QPalette::WindowText), TColor(0));
    // With the box checked, OK takes the colours from the labels and not from the pen: the picked
    // one for the medium lines, and 0 for the thick ones, whose label was not touched.
    dlg.OKBtnClick();
    EXPECT_EQ(MediumLineColour, TColor(0xFFFF00));
    EXPECT_EQ(ThickLineColour, TColor(0));
    // A label of a dialog that went before the pick takes nothing.
    TKabeDlg& next = open();
    next.CheckBox3->click();
    next.LabelClick(TPartDlg::Thick);
    // The palette still waits for a pick on behalf of the deleted form. The pick that follows must
    // not reach the freed label; surviving it is the whole check.
    delete KabeDlg;
    C_PaletDlg->ShapeMouseDown(13);
    C_PaletDlg->close();
}

TEST_F(WallDialog, PresetsAreListedUpToAMissingKeyAndLoadTheirOwnValues) {
    // Names are read from key 0 upwards until one is missing. Key 3 is absent, so D under key 4 is
    // not reached and the list holds three.
    writePresets(
        "[torokumei]\n0=A\n1=B\n2=C\n4=D\n"
        "[Kabe]\nKabeK=1\n[Sitaji]\nSitajiW=70\nSitajiP=300\n[Siage]\nSiage11=15\nSiage12=5\nSiage21=9\n"
        "[B]\nKabeK=2\nSitajiW=90\nSitajiP=600\nSiage11=1\nSiage12=2\nSiage13=3\n");
    TKabeDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox2->count(), 3);
    // B has its own section; A only the fixed ones every older file holds.
    dlg.ComboBox2->setCurrentIndex(1);
    dlg.ComboBox2Change();
    // The kind is taken as soon as a preset is chosen, while the sizes only fill the fields and
    // wait for OK.
    EXPECT_EQ(kabe, 2);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 2);
    // A preset's text goes into the field as the file has it, "90" and not "90.00"; the two
    // decimals come from OnShow.
    EXPECT_EQ(text(dlg.Edit1), "90");
    EXPECT_EQ(text(dlg.Edit2), "600");
    EXPECT_EQ(text(dlg.Edit3), "1+2+3");
    EXPECT_EQ(text(dlg.Edit4), "12.50+9.50") << "keys it lacks leave their fields";
    dlg.ComboBox2->setCurrentIndex(0);
    dlg.ComboBox2Change();
    EXPECT_EQ(kabe, 1);
    EXPECT_EQ(text(dlg.Edit1), "70");
    EXPECT_EQ(text(dlg.Edit3), "15+5");
    EXPECT_EQ(text(dlg.Edit4), "9");
    // C, with no section of its own either, loads the same set.
    dlg.Edit1->setText("1");
    // The "1" typed just before makes the reload visible: without it the 70 loaded for A would
    // still be standing there.
    dlg.ComboBox2->setCurrentIndex(2);
    dlg.ComboBox2Change();
    EXPECT_EQ(text(dlg.Edit1), "70");
    EXPECT_EQ(WallBaseWidth, 65) << "the values count on OK";
}

TEST_F(WallDialog, RegisteringAddsANewNameWithItsSectionAndRefusesATakenOne) {
    writePresets("[torokumei]\n0=A\n[A]\nSitajiW=70\n");
    const std::string before = presets();
    TKabeDlg& dlg = open();
    dlg.Edit1->setText("65.5");
    dlg.Edit2->setText("");
    dlg.Edit3->setText("12.5+9.5+3");
    dlg.Edit4->setText("12.5");
    DialogAnswer answer;
    // Runs inside Button1Click, while the registration form waits for its answer, so the locals it
    // refers to are still alive.
    answer.inside = [this, &before](QDialog* form) {
        auto* t = static_cast<TSetteiToroku*>(form);
        EXPECT_EQ(t->windowTitle().toStdString(), "壁設定登録");
        // "A" is a name in the list. "torokumei" is the section holding the list itself, and since
        // a preset's name becomes a section, taking it would mix the two.
        for (const char* refused : {"A", "torokumei"}) {
            SCOPED_TRACE(refused);
            t->Edit1->setText(QString::fromUtf8(refused));
            t->OKBtnClick();
            // The refusal is written on the form's own label, so the form stays open and the next
            // name can be tried in the same answer.
            EXPECT_EQ(t->Label1->text().toStdString(), "同名の登録名があります。\n別の登録名をつけてください。");
            EXPECT_EQ(presets(), before) << "nothing is written";
        }
        t->Edit1->setText(QString::fromUtf8("間仕切"));
        t->OKBtnClick();
    };
    ScriptedAnswers::push(answer);
    dlg.Button1Click();
    processEvents();
    EXPECT_EQ(KabeDlg, nullptr) << "the registration closes the wall dialog";

    TKabeDlg& again = open();
    ASSERT_EQ(again.ComboBox2->count(), 2);
    EXPECT_EQ(again.ComboBox2->itemText(1).toStdString(), "間仕切");
    const std::string file = presets();
    // "[Kabe]" was not in the file before, so finding it shows that registering writes the fixed
    // section besides the preset's own.
    for (const char* line : {"1=", "SitajiW=65.5", "Siage11=12.5", "Siage12=9.5", "Siage13=3", "Siage21=12.5", "[Kabe]"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_EQ(file.find("SitajiP"), std::string::npos) << "an empty pitch is not written";
    // The inner finish had one part, 12.5, so its second key is left out, as the pitch is.
    EXPECT_EQ(file.find("Siage22"), std::string::npos);
    again.Edit1->setText("1");
    again.ComboBox2->setCurrentIndex(1);
    again.ComboBox2Change();
    EXPECT_EQ(text(again.Edit1), "65.5");

    // Without a framing width there is nothing to register.
    again.Edit1->setText("");
    ClearShownDialogs();
    ScriptedAnswers::push(mrOk);
    again.Button1Click();
    // An empty width gets the message for zero here, whereas OK answers the same empty field with
    // "入力エラー".
    EXPECT_EQ(ShownDialogs().back().text, "下地Wにはゼロ以外の正の実数を入力してください。");
}

TEST_F(WallDialog, EachOpeningFromTheMenuIsAFreshForm) {
    ToolMode = tmWall;
    // Both passes expect the same text. A form kept from the first would show the "99" typed into
    // it.
    for (const char* expected : {"65.00", "65.00"}) {
        std::string shown;
        DialogAnswer answer;
        answer.inside = [&shown](QDialog* form) {
            auto* dlg = static_cast<TKabeDlg*>(form);
            shown = text(dlg->Edit1);
            dlg->Edit1->setText("99");
            dlg->CancelBtnClick();
        };
        // Pushed before the menu item is triggered: the dialog is answered within trigger(), which
        // comes back after the Cancel.
        ScriptedAnswers::push(answer);
        w->MenuItem("K143")->trigger();
        processEvents();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(KabeDlgOpen, 0);
        EXPECT_EQ(KabeDlg, nullptr);
    }
    EXPECT_EQ(WallBaseWidth, 65);
}

TEST_F(WallDialog, ItsHandlersArePlayedByName) {
    writePresets("[torokumei]\n0=A\n1=B\n[B]\nKabeK=1\nSitajiW=80\n");
    // The script addresses the dialog by name, so it has to be open before the first line is
    // played.
    open();
    const std::string out = play(
        "call KabeDlg.ComboBox2Change.1\nstate kabe KabeDlgOpen\ncall KabeDlg.CheckBox3Click\ncall KabeDlg.Label9Click\n"
        "call C_PaletDlg.Shape13MouseDown.L\ntype KabeDlg.Edit3 12.5+9.5+3\ncall KabeDlg.OKBtnClick\n"
        "state siage1[3] WallBaseWidth ThickLineColour ToolMode KabeDlgOpen\n");
    // kabe=1 comes from preset B before OK, WallBaseWidth=80 from B's section after it. 16776960
    // is 0xFFFF00, the colour of shape 13, picked for Label9 and stored as the thick line's.
    EXPECT_EQ(out, "kabe=1\nKabeDlgOpen=1\nsiage1[3]=3\nWallBaseWidth=80\nThickLineColour=16776960\nToolMode=57\n"
                   "KabeDlgOpen=0\n");
}
