// The environment dialog: opened from the drawing window's menu, filled from
// the settings and its drawing, OK and Cancel.
#include <gtest/gtest.h>
#include "support/hang_limit.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include "app/mainform.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/settings_file.h"
#include "exchange/exchange_settings.h"
#include "output/print_settings.h"
#include "platform/files.h"
#include "platform/folderlists.h"
#include "platform/association.h"
#include "platform/inifile.h"
#include "platform/panel.h"
#include "platform/radiogroup.h"
#include "platform/widgetcolor.h"
#include "render/renderstate.h"
#include "state/appstate.h"
#include "state/colour_settings.h"
#include "state/figure_settings.h"
#include "state/env_settings.h"
#include "state/input_settings.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "support/app_fixture.h"
#include "support/register_dialog.h"
#include "window/mdichild.h"
#include "dialogs/setteitoroku.h"
#include "platform/sjis.h"
#include "support/configparser_check.h"

namespace {

// Drives the real dialog through the window's own menu command and compares its boxes with the
// global settings and the drawing in slot d. A test sets the globals and the drawing, opens the
// dialog, works the controls, then clicks OK or Cancel and lets closed() confirm that the dialog
// is gone. The program folder is a temporary one, so the settings files a test writes there are
// the ones the dialog lists. Globals keep their values from one opening to the next, so tests that
// loop over cases set them again before each opening.
class KankyoDlg : public DrawingWindowFixture {
protected:
    // The program folder is set before the base fixture starts, so anything the set-up reads from
    // it comes from the empty temporary folder. A failed ASSERT only returns from the function it
    // stands in, so the wrapper is needed to stop here when the base set-up fails.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path().toStdString());
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        DrawingModified[d] = 0;
    }
    // A test stopped by a failed ASSERT can leave the dialog open, so it is closed here. The
    // events are run while the drawing window still exists, and only then does the base fixture
    // take down what the dialog works on.
    void TearDown() override {
        if (kankyodlg) kankyodlg->close();
        processEvents();
        DrawingWindowFixture::TearDown();
    }

    // Other > 環境設定 of the window, as the user chooses it.
    Tkankyodlg& open(TMDIChild* window = nullptr) {
        (window ? window : w)->MenuItem("K122")->trigger();
        // The menu command may leave posted events behind, so they are run before the global
        // pointer is read. The returned reference holds until the dialog closes; later openings
        // need a new one.
        processEvents();
        EXPECT_NE(kankyodlg, nullptr);
        return *kankyodlg;
    }
    // Call this after each click or close that should end the dialog. The events are run first
    // because the pointer need not be null straight after the click. Both the pointer and the open
    // flag are checked, since the two are separate globals.
    void closed() {
        processEvents();
        EXPECT_EQ(kankyodlg, nullptr);
        EXPECT_EQ(KankyoDlgOpen, 0);
    }
    // An existing file of the same name is replaced. The default text is enough for a listed
    // settings file, and an empty text gives one of 0 bytes. The bytes are written as given, so
    // Japanese text that the dialog must read back goes through Utf8ToSjis first.
    void file(const std::string& name, const std::string& text = "[Page1]\npage1=x\n") const {
        std::ofstream(folder.path().toStdString() + "/" + name) << text;
    }

    // Deletes its directory when the fixture object is destroyed, which is after TearDown. Each
    // test gets its own fixture object, so files do not carry over between tests, but they do
    // between the cases of one loop.
    QTemporaryDir folder;
};

std::string text(const QLineEdit* e) { return e->text().toStdString(); }
// The colour behind a box's text. The print rows use it to show a plain colour with an empty text,
// so tests check text and ground together.
TColor ground(const QWidget* w) { return WidgetColor(w, QPalette::Base); }

// Gives -1 when the list has no such name, and the exact spelling counts. Entry 0 is "ファイル", the
// drawing's own settings, so with Default.QEL present the first file is entry 1.
int entryOf(const Tkankyodlg& k, const char* name) { return k.ComboBox4->findText(QString::fromUtf8(name)); }
// Setting the index from code sends no activated signal, so the handler is called by hand, as if
// the user had picked the entry. A test that calls setCurrentIndex alone selects an entry without
// loading it, and several tests rely on that difference.
void choose(Tkankyodlg& k, int entry) {
    k.ComboBox4->setCurrentIndex(entry);
    k.ComboBox4Change();
}
// Newly registered names are added at the end of the list, which is why the registration tests
// look here.
std::string lastEntry(const Tkankyodlg& k) { return k.ComboBox4->itemText(k.ComboBox4->count() - 1).toStdString(); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation, Cancel and closing

TEST_F(KankyoDlg, CreationShowsPrintRowsAndRaisesOldThicknesses) {
    // thick is stored before the opening, kept is what creation leaves, spin is what the box
    // shows. Creation raises 3 to 30 and 9 to 90, while 10 stays. The box runs from 10 to 100, so
    // a stored 0 shows 10 and 200 shows 100 with the stored value untouched. The width is the spin
    // value in hundredths: 15 gives 0.15mm. The mark for "表示色" depends on the row: 255 is a plain
    // colour in row 1 but the mark in row 5, and 0xFFFFFF is the mark in row 1 but a plain colour
    // in row 17, whose mark is -1.
    struct Case {
        int row;
        TColor colour;
        const char* shown;
        TColor box;
        uint8_t thick, kept, spin;
        const char* width;
    } cases[] = {
        {2, 0, "　　黒", clWhite, 3, 30, 30, "0.3mm"},
        {1, 0xFFFFFF, " 表示色", clWhite, 9, 90, 90, "0.9mm"},
        {1, 0, "　　黒", clWhite, 10, 10, 10, "0.1mm"},
        {1, 0x0000FF, "", 0x0000FF, 15, 15, 15, "0.15mm"},
        {5, 247, " 表示色", clWhite, 0, 0, 10, "0.1mm"},
        {5, 255, " 表示色", clWhite, 200, 200, 100, "1mm"},
        {5, 0x0000FE, "", 0x0000FE, 20, 20, 20, "0.2mm"},
        {17, TColor(-1), " 表示色", clWhite, 100, 100, 100, "1mm"},
        {17, 0xFFFFFF, "", 0xFFFFFF, 35, 35, 35, "0.35mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.colour);
        PrtColor[size_t(c.row)] = c.colour;
        PrtThick[size_t(c.row)] = c.thick;
        // Set to 1 so that the 0 found after the opening proves that creation clears the flag.
        SettingsChanged = 1;
        Tkankyodlg& k = open();
        EXPECT_EQ(text(k.clBox[size_t(c.row)]), c.shown);
        EXPECT_EQ(ground(k.clBox[size_t(c.row)]), c.box);
        EXPECT_EQ(PrtThick[size_t(c.row)], c.kept);
        EXPECT_EQ(k.thBox[size_t(c.row)]->value(), c.spin);
        EXPECT_EQ(text(k.WEdit[size_t(c.row)]), c.width);
        EXPECT_EQ(SettingsChanged, 0);
        // Cancel keeps the raised thickness; the next opening raises nothing more.
        k.Button2->click();
        closed();
        EXPECT_EQ(PrtThick[size_t(c.row)], c.kept);
        // A raised value is already 10 or more, so a second creation must leave it: 3 becomes 30
        // and stays 30. Without that limit the value would grow at each opening.
        open().Button2->click();
        closed();
        EXPECT_EQ(PrtThick[size_t(c.row)], c.kept);
    }
}

TEST_F(KankyoDlg, ControlsThatActAtOnceOutliveCancel) {
    Tkankyodlg& k = open();
    k.ComboBox1->setCurrentIndex(3);
    // The activated signal belongs to a user's choice and setCurrentIndex does not send it, so it
    // is sent here by hand. Entry 3 stands for 100.
    emit k.ComboBox1->activated(3);
    EXPECT_EQ(Snappixel, 100);

    DialogAnswer chosen;
    chosen.colour = 0x123456;
    // The answer has to be queued before the click, because the click returns only after the
    // colour dialog has been answered.
    ScriptedAnswers::push(chosen);
    k.CheckBox8->click();
    EXPECT_EQ(ObiColor, 0x123456u);
    DialogAnswer cancelled;
    cancelled.result = mrCancel;
    ScriptedAnswers::push(cancelled);
    // A cancelled colour dialog leaves the colour at black but does not take the tick back.
    k.CheckBox9->click();
    EXPECT_EQ(ObiFontColor, clBlack);
    EXPECT_TRUE(k.CheckBox9->isChecked());
    k.CheckBox9->click();   // unticking asks nothing
    // Qt ignores click() on a disabled button, so the box has to be enabled before its handler can
    // be reached.
    k.CheckBox4->setEnabled(true);   // the layout keeps it disabled
    k.CheckBox4->click();
    EXPECT_EQ(OverwriteForeignFiles, 1);

    k.Button2->click();
    closed();
    EXPECT_EQ(Snappixel, 100);
    EXPECT_EQ(ObiColor, 0x123456u);
}

TEST_F(KankyoDlg, OneDialogOwnedByItsWindowAndEveryCloseClearsTheFlag) {
    Tkankyodlg& k = open();
    EXPECT_TRUE(k.isVisible());
    EXPECT_EQ(k.PageControl1->currentWidget(), k.TabSheet4);
    // In a Qt dialog Escape normally rejects and Return presses the default button. Both keys are
    // sent to an edit box inside the dialog, and the dialog must still be visible afterwards.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {   // no cancel and no default button
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(k.Edit11, &press);
    }
    EXPECT_TRUE(k.isVisible());
    k.FormActivate();
    EXPECT_EQ(k.property("HelpContext").toInt(), 15);
    EXPECT_EQ(qApp->property("HelpFile").toString().toStdString(), "Qelva.hlp");
    // A value of 3 shows whether a second dialog was built: creation would raise it to 30, so
    // finding 3 after the next menu command proves that the existing dialog was used.
    PrtThick[1] = 3;
    EXPECT_EQ(&open(), &k);   // a second menu command creates nothing
    EXPECT_EQ(PrtThick[1], 3);

    // Cancel clears SettingsChanged, the close box keeps it.
    SettingsChanged = 1;
    k.Button2->click();
    closed();
    EXPECT_EQ(SettingsChanged, 0);
    open();
    // Set after the opening, because creation itself clears the flag and would hide what the close
    // box does.
    SettingsChanged = 1;
    kankyodlg->close();
    closed();
    EXPECT_EQ(SettingsChanged, 1);

    // OK from another window writes the opener's drawing; the opener's
    // repaint does not overwrite the table the dialog edits.
    Tkankyodlg& mine = open();
    // Changes the table the dialog edits, not the drawing. The name reaches DrawingGroupNames only
    // with OK, so a repaint that reloaded the table from the drawing would lose it.
    PageNames[0] = "一階";
    w->FormPaint();
    EXPECT_EQ(PageNames[0], "一階");
    TMDIChild* other = makeDrawing();
    // The new drawing is the current one now, so its slot is read here. The menu command from its
    // window returns the dialog that the first window opened, and OK must still write to slot d
    // and leave this slot's names empty.
    const uint8_t otherSlot = CurrentDrawing;
    EXPECT_EQ(&open(other), &mine);
    mine.Button1->click();
    closed();
    EXPECT_EQ(DrawingGroupNames[d][0], "一階");
    EXPECT_EQ(DrawingGroupNames[otherSlot][0], "");

    // Closing the opener's window closes the dialog as Cancel does.
    open(other);
    // The dialog now belongs to the other window. Closing that window must clear this flag, unlike
    // the dialog's own close box, which kept it at 1 above.
    SettingsChanged = 1;
    closeDrawing(other);
    closed();
    EXPECT_EQ(SettingsChanged, 0);
}

// ---------------------------------------------------------------------------
// Showing

TEST_F(KankyoDlg, ShowingFillsThePagesFromSettingsAndTheDrawing) {
    // The boxes show page 1's denominator divided by each page's factor, as whole numbers: 100 / 2
    // gives 50, and 100 / 3 gives 33. Drawing tables count from 0 and the boxes from 1, so group 3
    // appears in page_n[4], and its layer 1 in Layer_n[2].
    DrawingScale[d] = 100;
    DrawingGroupScales[d][1] = 2;
    DrawingGroupScales[d][2] = 3;
    DrawingGroupNames[d][3] = "屋根";
    DrawingLayerNames[d][3][1] = "棟";
    DrawingLayerLineTypes[d][3][1] = 2;
    DrawingLayerLineTypes[d][3][2] = 6;
    DrawingLayerColours[d][3][1] = 0x00FF00;
    DrawingCurrentGroup[d] = 3;
    CurrentGroup = 3;
    Snappixel = 7;
    PointPrintRadius = 9;
    Beep = 1;
    Heimendraw3D = 0;
    // With its trailing delimiter the program folder counts as no start folder, so CheckBox12 must
    // come up clear and its row hidden. The other start folder below is a real choice and gets its
    // tick and row.
    InitialDir = ProgramFolder() + "/";
    ZukeiInitialDir = "/tmp/Zukei";
    backupinterval = 45;
    PrtSenshu[2] = {0, 1, 1, 5};
    Yousi = "A2横";
    TemplateIniName = "ファイル";
    // The extension matches in either case, so default.qel is listed and c.txt is not. Upper case
    // sorts before lower case, which puts Default.QEL ahead of a.QEL and default.qel last. Two of
    // the names differ only in case, so the file system must keep them apart.
    for (const char* name : {"b.QEL", "a.QEL", "default.qel", "Default.QEL", "c.txt"}) file(name);

    Tkankyodlg& k = open();
    EXPECT_EQ(text(k.shuku_n[1]), "100");
    EXPECT_EQ(text(k.shuku_n[2]), "50");
    EXPECT_EQ(text(k.shuku_n[3]), "33");
    EXPECT_EQ(text(k.page_n[4]), "屋根");
    // The red ground marks the current group's page; the other page checked stays white.
    EXPECT_EQ(ground(k.page_n[4]), clRed);
    EXPECT_EQ(ground(k.page_n[1]), clWhite);
    EXPECT_EQ(text(k.Layer_n[2]), "棟");
    EXPECT_EQ(k.sen_n[2]->text().toStdString(), "― ― ― ― ― ― ―");
    EXPECT_EQ(k.sen_n[2]->FontColor(), 0x00FF00u);
    EXPECT_EQ(k.sen_n[3]->text().toStdString(), "―――――――――");
    EXPECT_EQ(text(k.yousi_n1), "A2横");
    // 7 is not one of the list's steps, so no entry is selected and the box falls back to the ±3
    // text.
    EXPECT_EQ(k.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(k.ComboBox1->currentText().toStdString(), "±3 ﾋﾟｸｾﾙ");
    EXPECT_EQ(k.ComboBox6->currentText().toStdString(), "0.3");
    EXPECT_FALSE(k.CheckBox15->isChecked());
    EXPECT_TRUE(k.CheckBox16->isChecked());
    EXPECT_FALSE(k.CheckBox12->isChecked());
    EXPECT_TRUE(k.Edit3->isHidden());
    EXPECT_TRUE(k.CheckBox14->isChecked());
    EXPECT_FALSE(k.Edit10->isHidden());
    EXPECT_FALSE(k.CheckBox18->isChecked());
    EXPECT_TRUE(k.Edit12->isHidden());
    EXPECT_EQ(k.Edit1->currentText().toStdString(), "45");
    EXPECT_EQ(text(k.Edit4), "1");
    EXPECT_EQ(text(k.Edit5), "1");
    EXPECT_EQ(text(k.Edit9), "5");
    std::vector<std::string> listed;
    for (int i = 0; i < k.ComboBox4->count(); ++i) listed.push_back(k.ComboBox4->itemText(i).toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"ファイル", "Default.QEL", "a.QEL", "b.QEL", "default.qel"}));
    EXPECT_EQ(k.ComboBox4->currentIndex(), 0);   // a saved choice: the drawing's own settings
    // Opening also takes a copy of the tables, which choosing "ファイル" later puts back. The layer
    // copies run through all pages in one row counted from 1, with 16 layers a page: page index 3
    // and layer index 1 give 3 * 16 + 1 + 1 = 50.
    EXPECT_EQ(SavedPageNames[3], "屋根");
    EXPECT_EQ(SavedLayerLineTypes[50], 2);
    EXPECT_EQ(SettingsChanged, 0);
}

// An untitled drawing made from its template shows that template loaded
// again: its scales, paper and layer line types, but the drawing's own page
// and layer names.
TEST_F(KankyoDlg, AnUntitledDrawingShowsItsTemplateLoaded) {
    // Files hold scales in hundredths: 10000 is 1/100 for page 1, and 200 is a factor of 2, so
    // page 2 shows 100 / 2 = 50. The drawing's own factor of 4 would show 25, which tells the two
    // sources apart. The names in the file differ from the drawing's for the same reason.
    file("Default.QEL", Utf8ToSjis("[Page1]\npage1=x\nshukushaku1=10000\nlayer2=from file\nsenshu2=3\n"
                                   "[Page2]\nshukushaku2=200\n[Page]\nyousi=A1横\n"));
    // The case depends on an untitled drawing, since one with a path of its own keeps its scales
    // and paper when a file is loaded.
    ASSERT_NE(DrawingPath[d].find("名称未設定"), std::string::npos);
    TemplateIniName = "Default.QEL";
    CurrentGroup = 0;
    DrawingScale[d] = 100;
    DrawingGroupScales[d][1] = 4;
    DrawingGroupNames[d][0] = "一階";
    DrawingLayerNames[d][0][1] = "own";
    DrawingLayerLineTypes[d][0][1] = 1;
    Yousi = "A3横";
    Tkankyodlg& k = open();
    EXPECT_EQ(k.ComboBox4->currentIndex(), 1);
    EXPECT_EQ(text(k.shuku_n[2]), "50");
    EXPECT_EQ(text(k.yousi_n1), "A1横");
    EXPECT_EQ(text(k.page_n[1]), "一階");
    EXPECT_EQ(text(k.Layer_n[2]), "own");
    // The file's senshu2=3 replaces the drawing's line type 1, although the name of the same layer
    // stays the drawing's.
    EXPECT_EQ(LayerLineTypes[2], 3);
    EXPECT_EQ(SettingsChanged, 0);
    k.Button2->click();
    closed();
}

TEST_F(KankyoDlg, ShowingScalesAndTheTemplateEntry) {
    // shown is page 2's box and entry the selected list row. Halves go to the even neighbour: 25 /
    // 2 = 12.5 shows 12, and 35 / 2 = 17.5 shows 18. A titled drawing selects entry 0 whatever its
    // template. An untitled one selects its template, or nothing when the list lacks it. The
    // warning comes when no settings file exists and the template is not "ファイル".
    struct Case {
        const char* path;
        const char* templateName;
        float scale, factor;
        bool files;
        const char* shown;
        int entry;
        bool warned;
    } cases[] = {
        {"/plans/a.QLS", "Default.QEL", 100, 2, true, "50", 0, false},
        {"/plans/a.QLS", "Default.QEL", 25, 2, true, "12", 0, false},
        {"/plans/a.QLS", "Default.QEL", 35, 2, true, "18", 0, false},
        {nullptr, "Default.QEL", 100, 4, true, "25", 1, false},
        {nullptr, "Other.QEL", 100, 4, true, "25", -1, false},
        // Without any settings file the Layer page still shows the drawing.
        {nullptr, "Default.QEL", 100, 4, false, "25", -1, true},
        {nullptr, "ファイル", 100, 4, false, "25", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path ? c.path : "untitled") + " " + c.templateName + " " + c.shown);
        // The cases share one folder, so the file of the case before is removed first; otherwise
        // the cases without files would find it.
        std::filesystem::remove(folder.path().toStdString() + "/Default.QEL");
        if (c.files) file("Default.QEL");
        const std::string untitled = DrawingPath[d];
        if (c.path) DrawingPath[d] = c.path;
        TemplateIniName = c.templateName;
        DrawingScale[d] = c.scale;
        DrawingGroupScales[d][1] = c.factor;
        PageScales.fill(1);
        PageScales[0] = c.scale;
        PageScales[1] = c.factor;
        DrawingGroupNames[d][0] = "一階";
        // Clears the status line, so that a warning left by an earlier case cannot pass for one
        // from this opening.
        SetStatusText("");
        Tkankyodlg& k = open();
        EXPECT_EQ(text(k.shuku_n[2]), c.shown);
        // The default file text names page 1 "x", so seeing the drawing's name here shows that the
        // file's name was not taken over.
        EXPECT_EQ(text(k.page_n[1]), "一階");
        EXPECT_EQ(k.ComboBox4->currentIndex(), c.entry);
        EXPECT_EQ(statusText() == "環境設定ファイル(*.QEL)が見つかりません。", c.warned);
        k.Button2->click();
        closed();
        DrawingPath[d] = untitled;
    }
}

// ---------------------------------------------------------------------------
// OK

TEST_F(KankyoDlg, OkStoresTheOptionsAndCopiesTheTableIntoTheDrawing) {
    file("Default.QEL");
    ShowGrid = 1;
    PointGrid = 0;
    dwgconverter = "/usr/bin/conv";
    Tkankyodlg& k = open();
    EXPECT_TRUE(k.CheckBox18->isChecked());
    EXPECT_FALSE(k.Edit12->isHidden());
    // Page 1 takes the denominator itself and the other pages a factor against it: with page 1 at
    // 50, a page 2 of 200 is stored as 50 / 200 = 0.25. A 0 is accepted for another page and
    // changes nothing there, while letters are refused.
    k.shuku_n[1]->setText("50");
    k.shuku_n[2]->setText("200");
    k.shuku_n[3]->setText("0");
    k.CheckBox7->setChecked(true);
    k.CheckBox15->setChecked(true);
    // The converter box stays ticked while its path is emptied. OK then stores an empty path and
    // hides both DWG menu entries, which are made visible further down so that the hiding can be
    // seen.
    k.Edit12->clear();
    k.Edit1->setCurrentText("0");
    k.CheckBox6->setChecked(true);
    // This box takes an expression, and OK stores its result, 340. The dash lengths take plain
    // numbers only and refuse "1+1".
    k.Edit11->setText("300+40");
    k.RadioGroup2->SetItemIndex(1);
    // The same words are stored differently by each box: row 17 gives -1, row 5 gives 247, and the
    // font box sets PrintFontColor to 1.
    k.clBox[17]->setText(" 表示色");
    k.clBox[5]->setText(" 表示色");
    k.clFont->setText(" 表示色");
    k.thBox[3]->setValue(45);
    k.ComboBox6->setCurrentIndex(4);
    k.CheckBox17->setChecked(true);
    // A value the colour table does not normally hold. OK fills the table again, so entry 3 must
    // come back as 0x8000FF.
    UserColours[3] = 1;
    PageNames[1] = "二階";
    // Both flags are cleared after the opening, so that what is found later was set by OK. The
    // grid is shown here, so the new grid style has to make the cached picture stale; with a
    // hidden grid it does not.
    CacheBitmapStale = ViewRebuild = 0;
    mainForm()->DWG1->setVisible(true);
    mainForm()->DWG2->setVisible(true);
    k.Button1->click();
    closed();

    EXPECT_EQ(PageScales[0], 50.0f);
    EXPECT_EQ(PageScales[1], 0.25f);
    EXPECT_EQ(PageScales[2], 1.0f);   // 0 leaves the page as it was
    EXPECT_EQ(DrawingScale[d], 50.0f);
    EXPECT_EQ(DrawingGroupScales[d][1], 0.25f);
    EXPECT_EQ(DrawingGroupScales[d][0], 1.0f);
    // The drawing shown takes its new scales at once, its caption too.
    EXPECT_EQ(ScaleDenominator, 50.0f);
    EXPECT_EQ(GroupScale[1], 0.25f);
    EXPECT_EQ(w->label2->text().toStdString(), "1/50");
    EXPECT_EQ(DrawingGroupNames[d][1], "二階");
    EXPECT_EQ(SettingsChanged, 1);
    // The typed scales differ from those the table held, so the settings no longer match a file
    // and the template name falls back to "ファイル".
    EXPECT_EQ(TemplateIniName, "ファイル");
    EXPECT_EQ(Snap, 1);
    EXPECT_EQ(Beep, 0);
    EXPECT_EQ(dwgconverter, "");
    EXPECT_FALSE(mainForm()->DWG1->isVisible());
    EXPECT_FALSE(mainForm()->DWG2->isVisible());
    EXPECT_EQ(backupinterval, 0);
    EXPECT_EQ(backup2, 0);
    EXPECT_EQ(Monitor, 340.0f);
    EXPECT_EQ(PointGrid, 1);
    EXPECT_EQ(CacheBitmapStale, 1);
    EXPECT_TRUE(screenShowsTheDrawing());   // drawn anew with the dots at once
    EXPECT_EQ(PrtColor[17], TColor(-1));
    EXPECT_EQ(PrtColor[5], 247u);
    EXPECT_EQ(PrintFontColor, 1);
    EXPECT_EQ(PrtThick[3], 45);
    EXPECT_EQ(PointPrintRadius, 8);
    EXPECT_EQ(UserColours[0], 0xFFFFFFu);
    EXPECT_EQ(UserColours[3], 0x8000FFu);
    EXPECT_EQ(LayerPenApplied, 0);
}

TEST_F(KankyoDlg, OkFailedChecksStoreNothingAndKeepTheDialog) {
    // type changes one box to a value that OK must refuse, and message is the single box expected.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* name;
        void (*type)(Tkankyodlg&);
        const char* message;
    } cases[] = {
        {"scale letters", [](Tkankyodlg& k) { k.shuku_n[3]->setText("abc"); }, "縮尺にはゼロ以外の正の実数を入力"},
        // Scales no float holds: page 1 beyond its range or below its least, a factor beyond it.
        {"page 1 at 1/1e40", [](Tkankyodlg& k) { k.shuku_n[1]->setText("1e40"); }, "縮尺にはゼロ以外の正の実数を入力"},
        {"page 1 at 1/1e-50", [](Tkankyodlg& k) { k.shuku_n[1]->setText("1e-50"); }, "縮尺にはゼロ以外の正の実数を入力"},
        {"page 2 at 1/1e-39", [](Tkankyodlg& k) { k.shuku_n[2]->setText("1e-39"); }, "縮尺にはゼロ以外の正の実数を入力"},
        {"short dash 0", [](Tkankyodlg& k) { k.Edit5->setText("0"); }, "線長には正の実数を入力"},
        {"dash expression", [](Tkankyodlg& k) { k.Edit9->setText("1+1"); }, "線長には正の実数を入力"},
        {"monitor", [](Tkankyodlg& k) { k.Edit11->setText("3*"); }, "数値入力エラー"},
        {"backup interval", [](Tkankyodlg& k) { k.Edit1->setCurrentText("1.5"); }, "数値入力エラー"},
        {"grid letters", [](Tkankyodlg& k) { k.Edit6->setText("x"); }, "グリッド寸法に正の実数値を入力してください。"},
        {"detail not whole", [](Tkankyodlg& k) { k.Edit7->setText("2.5"); }, "詳細表示に正の整数値を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tkankyodlg& k = open();
        // Two valid changes go in with the bad one. If OK stored values while still checking the
        // rest, the scale or Snap would show it below. The case's own change comes last, so those
        // aimed at page 1 replace the 50. With page 1 at 50, a page 2 of 1e-39 needs a factor of
        // 5e40, and a float ends near 3.4e38.
        k.shuku_n[1]->setText("50");
        k.CheckBox7->setChecked(true);
        c.type(k);
        SettingsChanged = 0;
        ClearShownDialogs();
        // The refusal is a message box that waits for an answer, so the answer is queued before OK
        // is clicked.
        ScriptedAnswers::push(mrOk);
        k.Button1->click();
        processEvents();
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text, c.message);
        // The same dialog must still be there, because the user is meant to correct the entry.
        // Both the table and the drawing keep the scale of 100.
        ASSERT_EQ(kankyodlg, &k);
        EXPECT_TRUE(k.isVisible());
        EXPECT_EQ(PageScales[0], 100.0f);
        EXPECT_EQ(DrawingScale[d], 100.0f);
        EXPECT_EQ(Snap, 0);
        EXPECT_EQ(SettingsChanged, 0);
        // A refused dash length puts the stored lengths back into all three boxes: 1.0, 1.0 and
        // 5.0, joined here into one string.
        if (std::string(c.message) == "線長には正の実数を入力")
            EXPECT_EQ(text(k.Edit4) + text(k.Edit5) + text(k.Edit9), "1.01.05.0");
        k.Button2->click();
        closed();
    }
}

TEST_F(KankyoDlg, OkEdgeCases) {
    // type runs while the dialog is open; check runs after it has closed, so it takes no dialog
    // and looks at globals only. messages is the number of message boxes OK may show on the way.
    struct Case {
        const char* name;
        void (*type)(Tkankyodlg&);
        void (*check)();
        int messages;
    } cases[] = {
        {"grid -5 and 0 keep the grid and close",
         [](Tkankyodlg& k) {
             // Zero and negative sizes are numbers, so they do not stop OK as letters do. Each box
             // gives its own message, the old size of 1000 stays, and the other options are still
             // stored.
             k.Edit6->setText("-5");
             k.Edit8->setText("0");
         },
         [] {
             EXPECT_EQ(GridScaleX, 1000.0f);
             EXPECT_EQ(GridScaleY, 1000.0f);
             EXPECT_EQ(Snap, 1);
         },
         2},
        {"page 2 at 1/30 changes settings at every OK", [](Tkankyodlg& k) { k.shuku_n[2]->setText("30"); },
         [] {
             EXPECT_EQ(SettingsChanged, 1);
             EXPECT_EQ(TemplateIniName, "ファイル");
         },
         0},
        {"page 2 at 1/50 held exactly", [](Tkankyodlg& k) { k.shuku_n[2]->setText("50"); },
         [] {
             EXPECT_EQ(SettingsChanged, 0);
             EXPECT_EQ(TemplateIniName, "a.QEL");
         },
         0},
        {"grid hidden: only the style changes", [](Tkankyodlg& k) { k.RadioGroup2->SetItemIndex(1); },
         [] {
             EXPECT_EQ(PointGrid, 1);
             EXPECT_EQ(CacheBitmapStale, 0);
             EXPECT_EQ(ViewRebuild, 0);
         },
         0},
    };
    file("Default.QEL");
    file("a.QEL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawing gets a path of its own, so the dialog shows its scales rather than a
        // template's. All values below are set again for each case, because OK writes to both the
        // table and the drawing.
        DrawingPath[d] = "/plans/saved.QLS";
        DrawingScale[d] = 100;
        DrawingGroupScales[d].fill(1);
        PageScales.fill(1);
        PageScales[0] = 100;
        DrawingGroupScales[d][1] = 2;
        PageScales[1] = 2;
        ShowGrid = PointGrid = 0;
        GridScaleX = GridScaleY = 1000;
        TemplateIniName = "Default.QEL";
        Snap = 0;
        Tkankyodlg& k = open();
        // Entry 2 is a.QEL, after "ファイル" and Default.QEL. It is only selected, not loaded, so the
        // boxes keep the drawing's scales, and OK takes the name as template if no scale changed.
        // Page 2 at 50 gives 100 / 50 = 2, just what the table holds, so a.QEL is kept. At 30 the
        // factor is 3.33, which counts as a change and makes the template "ファイル".
        k.ComboBox4->setCurrentIndex(2);
        k.CheckBox7->setChecked(true);
        c.type(k);
        ClearShownDialogs();
        for (int i = 0; i < c.messages; ++i) ScriptedAnswers::push(mrOk);
        // Cleared as late as possible, since opening the dialog and setting its controls may touch
        // these flags as well.
        CacheBitmapStale = ViewRebuild = 0;
        SettingsChanged = 0;
        k.Button1->click();
        closed();
        EXPECT_EQ(int(ShownDialogs().size()), c.messages);
        c.check();
    }
}

// ---------------------------------------------------------------------------
// Settings files: loading, the two save commands, activation, registration

namespace {
// UTF-8 text that must go through Utf8ToSjis before it is written. Its scales are 5000 for 1/50
// and a factor of 500 for 5, so page 2 comes out as 50 / 5 = 10. Color 4660 is 0x1234 in the row's
// ground.
const char* const LoadedFile =
    "[Page1]\npage1=一階X\nshukushaku1=5000\nlayer1=壁\nsenshoku1=255\n"
    "[Page2]\nshukushaku2=500\n[Page]\nyousi=A1縦\n"
    "[Print]\nprtcolor3=4660\nprtthick4=150\nfontcolor=1\nprtcolor17=255\nprtthick17=80\n"
    "[TokubetuLayer]\nmojilayer=3\n";
}

TEST_F(KankyoDlg, LoadingAFileOrTheDrawingsOwnSettings) {
    // The expected boxes after loading s.QEL. The titled drawing has scale 100 and factor 2, hence
    // 100 and 50, and keeps its own paper.
    struct Case {
        const char* path;   // none: untitled
        const char* scale1;
        const char* scale2;
        const char* paper;
    } cases[] = {
        // A titled drawing keeps its scales and paper.
        {"/plans/a.QLS", "100", "50", "A3横"},
        {nullptr, "50", "10", "A1縦"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "untitled");
        file("Default.QEL", "");
        file("s.QEL", Utf8ToSjis(LoadedFile));
        const std::string untitled = DrawingPath[d];
        if (c.path) DrawingPath[d] = c.path;
        TemplateIniName = "ファイル";
        DrawingScale[d] = 100;
        DrawingGroupScales[d][1] = 2;
        DrawingGroupNames[d][0] = "一階";
        Yousi = "A3横";
        PrtThick[17] = 40;
        SpecialLayers[1] = 0;
        Tkankyodlg& k = open();
        ASSERT_EQ(k.ComboBox4->currentIndex(), 0);
        // Remembers what the layer row shows, because loading changes the layer table but not the
        // row on screen.
        const std::string layerRow = text(k.Layer_n[1]);
        SettingsChanged = 1;
        choose(k, entryOf(k, "s.QEL"));
        EXPECT_EQ(TemplateIniName, "s.QEL");
        EXPECT_EQ(SettingsChanged, 0);
        // Page and layer names come from the file for both kinds of drawing; only scales and paper
        // depend on whether the drawing has a title.
        EXPECT_EQ(PageNames[0], "一階X");
        EXPECT_EQ(text(k.page_n[1]), "一階X");
        EXPECT_EQ(LayerNames[1], "壁");
        EXPECT_EQ(SpecialLayers[1], 3);
        EXPECT_EQ(text(k.shuku_n[1]), c.scale1);
        EXPECT_EQ(text(k.shuku_n[2]), c.scale2);
        EXPECT_EQ(text(k.yousi_n1), c.paper);
        EXPECT_EQ(text(k.clFont), " 表示色");
        EXPECT_EQ(text(k.clBox[3]), "");
        EXPECT_EQ(ground(k.clBox[3]), 4660u);
        // 150 is kept but shown, and saved next, as the box's 100.
        EXPECT_EQ(PrtThick[4], 150);
        EXPECT_EQ(k.thBox[4]->value(), 100);
        // Row 17 and the layer rows show what they showed.
        EXPECT_EQ(PrtColor[17], 255u);
        // The file's thickness of 80 for row 17 does not appear in its box, which keeps the 40
        // shown at the opening.
        EXPECT_EQ(k.thBox[17]->value(), 40);
        EXPECT_EQ(text(k.Layer_n[1]), layerRow);

        // "ファイル" puts back what the showing found, with the drawing's scales.
        choose(k, 0);
        EXPECT_EQ(PageNames[0], "一階");
        EXPECT_EQ(text(k.page_n[1]), "一階");
        EXPECT_EQ(text(k.shuku_n[1]), "100");
        EXPECT_EQ(text(k.shuku_n[2]), "50");
        EXPECT_EQ(text(k.clFont), "　　黒");
        // Going back to the drawing's own settings restores the tables but leaves the template
        // name as the last file loaded.
        EXPECT_EQ(TemplateIniName, "s.QEL");
        k.Button2->click();
        closed();
        DrawingPath[d] = untitled;
    }
}

// The list's entries read and write the drawing that opened the dialog, not
// the one current when they are chosen.
TEST_F(KankyoDlg, ListEntriesTakeTheOpenersScalesWhicheverDrawingIsCurrent) {
    struct Case {
        const char* path;    // of the opener; none: untitled
        const char* entry;   // chosen with the other drawing current
    } cases[] = {
        {nullptr, "ファイル"},
        {"/plans/a.QLS", "ファイル"},
        {"/plans/a.QLS", "Default.QEL"},   // a titled opener keeps its scales
    };
    file("Default.QEL", "[Page1]\nshukushaku1=10000\n[Page2]\nshukushaku2=100\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path ? c.path : "untitled") + " " + c.entry);
        const std::string untitled = DrawingPath[d];
        if (c.path) DrawingPath[d] = c.path;
        TemplateIniName = "ファイル";
        DrawingScale[d] = 50;
        DrawingGroupScales[d].fill(1);
        // The numbers make a mix-up visible. The opener shows 50 and 50 / 0.5 = 100, while the
        // other drawing and Default.QEL both stand for 100 and 100. Page 1's box therefore tells
        // whose scales were used.
        DrawingGroupScales[d][1] = 0.5f;   // page 2 at 1/100
        Tkankyodlg& k = open();
        TMDIChild* other = makeDrawing();
        const uint8_t otherSlot = CurrentDrawing;
        // If the new drawing were in the opener's slot, the rest of the case would prove nothing,
        // so the case stops here.
        ASSERT_NE(otherSlot, d);
        DrawingScale[otherSlot] = 100;
        DrawingGroupScales[otherSlot].fill(1);
        choose(k, entryOf(k, c.entry));
        EXPECT_EQ(text(k.shuku_n[1]), "50");
        EXPECT_EQ(text(k.shuku_n[2]), "100");
        // OK is clicked with the other drawing still current, and the opener's slot must receive
        // the scales while the other keeps 100.
        k.Button1->click();
        closed();
        EXPECT_EQ(DrawingScale[d], 50.0f);
        EXPECT_EQ(DrawingGroupScales[d][1], 0.5f);
        EXPECT_EQ(DrawingScale[otherSlot], 100.0f);
        closeDrawing(other);
        DrawingPath[d] = untitled;
    }
}

TEST_F(KankyoDlg, SaveCommandsWriteTheBoxesAndRegisterANewName) {
    // A section the dialog knows nothing of. Overwriting must change the file's own keys in place,
    // so this one has to survive.
    file("Default.QEL", "[Other]\nkept=1\n");
    TemplateIniName = "ファイル";
    DrawingScale[d] = 100;
    SaveSpecialLayers = 0;
    Tkankyodlg& k = open();
    // Saving writes what the boxes show, not what was stored before: 100 / 50 = 2, written as 200.
    // The command also stores the factor in the table, without OK.
    k.shuku_n[2]->setText("50");
    ShowPrintColour(k.clBox[3], 3, 0x123456);
    ShowPrintColour(k.clBox[4], 4, PrintRowDisplayColour(4));
    ShowPrintColour(k.clBox[6], 6, 0);
    k.thBox[7]->setValue(55);
    const int before = k.ComboBox4->currentIndex();

    // Overwrite the chosen file.
    k.ComboBox4->setCurrentIndex(entryOf(k, "Default.QEL"));
    k.Button3Click();
    const std::string dir = folder.path().toStdString();
    const TIniFile written(dir + "/Default.QEL");
    EXPECT_EQ(written.ReadString("Page2", "shukushaku2", ""), "200");
    EXPECT_EQ(written.ReadString("Print", "prtcolor3", ""), std::to_string(0x123456));
    EXPECT_EQ(written.ReadString("Print", "prtcolor4", ""), std::to_string(PrintRowDisplayColour(4)));
    EXPECT_EQ(written.ReadString("Print", "prtcolor6", ""), "0");
    EXPECT_EQ(written.ReadString("Print", "prtthick7", ""), "55");
    EXPECT_EQ(written.ReadString("Other", "kept", ""), "1");
    EXPECT_EQ(PageScales[1], 2.0f);

    // Save under a new name: the registration dialog asks for it.
    LayerNames[1] = "事務所壁";
    k.ComboBox4->setCurrentIndex(before);
    k.Button4Click();
    processEvents();
    ASSERT_NE(SetteiToroku, nullptr);
    EXPECT_EQ(SetteiToroku->windowTitle().toStdString(), "環境設定登録");
    EXPECT_EQ(SetteiToroku->Label2->text().toStdString(), ".QEL");
    SetteiToroku->Edit1->setText("office");
    SetteiToroku->OKBtnClick();
    processEvents();
    EXPECT_EQ(SetteiToroku, nullptr);
    EXPECT_EQ(lastEntry(k), "office.QEL");
    // Registering adds the name to the list but does not select it.
    EXPECT_EQ(k.ComboBox4->currentIndex(), before);
    // These checks need Python's configparser to read the file independently and are skipped
    // without it.
    if (haveConfigparser()) {
        const std::string lines = configparserLines(dir + "/office.QEL", dir + "/office.txt");
        std::map<std::string, int> keys;
        // Each line reads section|key=value. The part before the bar is counted, which gives the
        // number of keys in each section. The expected 18 sections are 16 pages, page and print. A
        // page has 50 keys: its name, its scale, and three for each of its 16 layers.
        for (size_t at = 0, nl; (nl = lines.find('\n', at)) != std::string::npos; at = nl + 1)
            ++keys[lines.substr(at, lines.find('|', at) - at)];
        EXPECT_EQ(keys.size(), 18u);
        for (int p = 1; p <= 16; ++p) EXPECT_EQ(keys["page" + std::to_string(p)], 50);
        EXPECT_EQ(keys["page"], 1);
        EXPECT_EQ(keys["print"], 17 + 17 + 1 + 51);
        EXPECT_EQ(keys.count("tokubetulayer"), 0u);
        EXPECT_NE(lines.find("page2|shukushaku2=200\n"), std::string::npos);
        EXPECT_NE(lines.find("print|prtcolor3=" + std::to_string(0x123456) + "\n"), std::string::npos);
    }

    // Chosen again, an untitled drawing shows the saved scale, and OK gives
    // the drawing the saved layer names.
    choose(k, 0);
    EXPECT_NE(LayerNames[1], "事務所壁");
    // Puts a different scale in the box, so that the 50 seen after loading can only come from the
    // saved file.
    k.shuku_n[2]->setText("20");
    choose(k, entryOf(k, "office.QEL"));
    EXPECT_EQ(text(k.shuku_n[2]), "50");
    k.Button1->click();
    closed();
    EXPECT_EQ(DrawingLayerNames[d][0][0], "事務所壁");
    EXPECT_EQ(TemplateIniName, "office.QEL");
}

TEST_F(KankyoDlg, SaveCommandsRefuseWithoutWriting) {
    // The last column is the one message expected. A refused command must leave the file at 0
    // bytes and open no registration dialog.
    struct Case {
        const char* name;
        const char* scale;   // of page 2
        int entry;           // -1 none, 0 "ファイル", 1 "Default.QEL"
        bool registering;
        const char* message;
    } cases[] = {
        {"overwrite without an entry", "50", -1, false, "上の黄色いボックスで Qelﾌｧｲﾙを選んでください。"},
        {"overwrite the drawing's own settings", "50", 0, false, "上の黄色いボックスで Qelﾌｧｲﾙを選んでください。"},
        {"overwrite at scale 0", "0", 1, false, "縮尺にはゼロ以外の正の実数を入力"},
        {"overwrite at a negative scale", "-5", 1, false, "縮尺にはゼロ以外の正の実数を入力"},
        {"register at scale letters", "abc", 1, true, "縮尺にはゼロ以外の正の実数を入力"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file("Default.QEL", "");
        Tkankyodlg& k = open();
        k.shuku_n[2]->setText(c.scale);
        // A marker value: finding 65 in PrtThick afterwards tells that the boxes were stored
        // before the command gave up.
        k.thBox[7]->setValue(65);
        k.ComboBox4->setCurrentIndex(c.entry);
        ClearShownDialogs();
        ScriptedAnswers::push(mrOk);
        if (c.registering) k.Button4Click();
        else k.Button3Click();
        processEvents();
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text, c.message);
        EXPECT_EQ(SetteiToroku, nullptr);
        EXPECT_EQ(std::filesystem::file_size(folder.path().toStdString() + "/Default.QEL"), 0u);
        // Without an entry the boxes are still stored; a refused scale stores nothing.
        EXPECT_EQ(PrtThick[7] == 65, std::string(c.scale) == "50");
        k.Button2->click();
        closed();
        // The one case that stores the marker would otherwise hand 65 to the next case and make
        // its check meaningless.
        PrtThick[7] = 30;
    }
}

TEST_F(KankyoDlg, ActivationLoadsOnlyWhenTheTemplateNamesAnotherEntry) {
    // The dialog compares the selected entry with TemplateIniName each time it is activated,
    // because a drawing window may have changed the name meanwhile. It loads only if the name
    // differs and is in the list in exactly that spelling. Loading replaces what was typed, so
    // "edited" in page 1's box means that nothing was loaded.
    struct Case {
        const char* name;
        const char* chosen;   // nullptr: no entry
        const char* templateName;
        const char* chosenAfter;
        const char* pageName;   // page 1's box after the activation
    } cases[] = {
        {"nothing chosen: help only", nullptr, "b.QEL", nullptr, "edited"},
        {"same entry: the edits stay", "a.QEL", "a.QEL", "a.QEL", "edited"},
        {"a scale changed in a drawing window", "a.QEL", "ファイル", "ファイル", "一階"},
        {"another file", "a.QEL", "b.QEL", "b.QEL", "from b"},
        {"a name the list lacks", "a.QEL", "z.QEL", "a.QEL", "edited"},
        {"case differs: no match", "a.QEL", "B.QEL", "a.QEL", "edited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file("Default.QEL", "");
        file("a.QEL", "[Page1]\npage1=from a\n");
        file("b.QEL", "[Page1]\npage1=from b\n");
        DrawingGroupNames[d][0] = "一階";
        TemplateIniName = "ファイル";
        Tkankyodlg& k = open();
        if (c.chosen) choose(k, entryOf(k, c.chosen));
        else k.ComboBox4->setCurrentIndex(-1);
        k.page_n[1]->setText("edited");
        // A help number from elsewhere, so that the 15 found after the activation proves it was
        // set again, even when no entry is selected.
        k.setProperty("HelpContext", 65);
        TemplateIniName = c.templateName;
        k.FormActivate();
        EXPECT_EQ(k.property("HelpContext").toInt(), 15);
        EXPECT_EQ(k.ComboBox4->currentIndex(), c.chosenAfter ? entryOf(k, c.chosenAfter) : -1);
        EXPECT_EQ(text(k.page_n[1]), c.pageName);
        k.Button2->click();
        closed();
    }
}

TEST_F(KankyoDlg, RegistrationRefusesNamesListedOrUnfitForAFile) {
    file("Default.QEL", "");
    file("ABC.QEL", "");
    Tkankyodlg& k = open();
    k.Button4Click();
    processEvents();
    ASSERT_NE(SetteiToroku, nullptr);
    // The registration dialog stays open through the refusals, so one pointer serves until a name
    // is accepted; after that it must not be used.
    TSetteiToroku* t = SetteiToroku;
    // Default and ABC are refused because they are listed once .QEL is added. The others hold path
    // separators, a leading dot, a tab or the punctuation of an ini file, or are otherwise not
    // accepted as names.
    ASSERT_NO_FATAL_FAILURE(ExpectNamesRefused(
        {"Default", "ABC", "a/b", "a\\b", ".hidden", "a\tb", "[x", "x]", "a=b", "torokumei", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(lastEntry(k), "ABC.QEL");
    // Another letter case is another name.
    t->Edit1->setText("abc");
    t->OKBtnClick();
    processEvents();
    EXPECT_EQ(SetteiToroku, nullptr);
    EXPECT_EQ(lastEntry(k), "abc.QEL");
    EXPECT_TRUE(std::filesystem::exists(folder.path().toStdString() + "/abc.QEL"));
    // Three files, Default, ABC and abc, so none of the refused names left a file behind. The
    // count needs a file system that keeps ABC and abc apart.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator()), 3);

    // Cancel and an empty name store nothing.
    for (bool cancel : {true, false}) {
        k.Button4Click();
        processEvents();
        ASSERT_NE(SetteiToroku, nullptr);
        SetteiToroku->Edit1->setText(cancel ? "later" : "");
        if (cancel) SetteiToroku->CancelBtnClick();
        else SetteiToroku->OKBtnClick();
        processEvents();
        EXPECT_EQ(SetteiToroku, nullptr);
        EXPECT_EQ(lastEntry(k), "abc.QEL");
    }
}

namespace {

// A drive whose root cannot be entered, as an unplugged medium.
void addDeadDrive(QComboBox* drives) {
    // The entry is added by hand and then chosen as a user would, with the activated signal sent
    // explicitly. The answer to the message is queued first, and earlier messages are cleared so
    // that the callers can count exactly one.
    drives->addItem("/no/such/volume");
    drives->setCurrentIndex(drives->count() - 1);
    ScriptedAnswers::push(mrOk);
    ClearShownDialogs();
    emit drives->activated(drives->currentIndex());
}

}  // namespace

TEST_F(KankyoDlg, StartFolderRows) {
    namespace fs = std::filesystem;
    const std::string root = folder.path().toStdString();
    fs::create_directories(root + "/a/b");
    const std::string programFolder = ProgramFolder() + "/";
    // act works on the open dialog, then ok selects OK or Cancel, and the stored values are
    // compared after closing. act is a std::function because some cases capture the folder path,
    // which a plain function pointer cannot hold.
    struct Case {
        const char* what;
        std::string initialDir, zukeiDir;
        std::function<void(Tkankyodlg&)> act;
        std::string storedInitial, storedZukei;
        bool ok = true;
    };
    const Case cases[] = {
        {"a checked empty box stores nothing", "/x", "", [](Tkankyodlg& k) { k.Edit3->clear(); }, "", ""},
        {"clearing hides only the row and OK empties the value", "/x", "/y",
         [](Tkankyodlg& k) {
             // Three clicks end with the box clear. Hiding the row keeps its text, so ticking
             // again brings back /x, but OK goes by the tick and stores an empty value.
             k.CheckBox12->click();
             EXPECT_TRUE(k.Edit3->isHidden());
             EXPECT_TRUE(k.SpeedButton1->isHidden());
             EXPECT_FALSE(k.Edit10->isHidden());
             EXPECT_EQ(text(k.Edit3), "/x");
             k.CheckBox12->click();
             EXPECT_EQ(text(k.Edit3), "/x");
             k.CheckBox12->click();
         },
         "", "/y"},
        {"each 参照 makes its own row the list's target", "/x", "/y",
         [&](Tkankyodlg& k) {
             EXPECT_TRUE(k.DirectoryListBox1->isHidden());
             // The two rows share one folder list. The last 参照 pressed decides which row a folder
             // change fills, so after the second button the first row must keep /a.
             k.SpeedButton1->click();
             EXPECT_FALSE(k.DirectoryListBox1->isHidden());
             EXPECT_FALSE(k.DriveComboBox1->isHidden());
             k.DirectoryListBox1->SetDirectory(root + "/a");
             EXPECT_EQ(text(k.Edit3), root + "/a");
             k.SpeedButton2->click();
             k.DirectoryListBox1->SetDirectory(root + "/a/b");
             EXPECT_EQ(text(k.Edit3), root + "/a");
             EXPECT_EQ(text(k.Edit10), root + "/a/b");
         },
         root + "/a", root + "/a/b"},
        {"a drive root keeps its delimiter; a hidden row still fills", "/x", "",
         [](Tkankyodlg& k) {
             k.SpeedButton1->click();
             // The row is hidden while the list still points to it; the folder change has to
             // arrive there all the same, because ticking the box shows the text again.
             k.CheckBox12->click();
             k.DirectoryListBox1->SetDirectory("/");
             EXPECT_EQ(text(k.Edit3), "/");
             k.CheckBox12->click();
         },
         "/", ""},
        {"a drive not ready says so once and keeps both rows", "/x", "/y",
         [](Tkankyodlg& k) {
             k.SpeedButton2->click();
             addDeadDrive(k.DriveComboBox1);
             ASSERT_EQ(ShownDialogs().size(), 1u);
             EXPECT_EQ(ShownDialogs().back().text, "/no/such/volumeの準備が出来ていません。");
         },
         "/x", "/y"},
        {"the program folder with its delimiter shows as not set", programFolder, programFolder,
         [](Tkankyodlg& k) {
             // The comparison with the program folder is exact. The same folder without its
             // delimiter, or in another letter case, counts as set and is stored as it stands.
             EXPECT_FALSE(k.CheckBox12->isChecked());
             EXPECT_TRUE(k.Edit3->text().isEmpty());
         },
         "", ""},
        {"without the delimiter or in another case it is set", ProgramFolder(), QString::fromStdString(programFolder).toUpper().toStdString(),
         [](Tkankyodlg& k) { EXPECT_TRUE(k.CheckBox14->isChecked()); }, ProgramFolder(),
         QString::fromStdString(programFolder).toUpper().toStdString()},
        {"a missing folder is shown unchanged", root + "/gone/deeper", "",
         [&](Tkankyodlg& k) { EXPECT_EQ(text(k.Edit3), root + "/gone/deeper"); }, root + "/gone/deeper", ""},
        {"Cancel stores nothing", "/x", "/y", [](Tkankyodlg& k) { k.Edit3->setText("/z"); }, "/x", "/y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitialDir = c.initialDir;
        ZukeiInitialDir = c.zukeiDir;
        Tkankyodlg& k = open();
        c.act(k);
        (c.ok ? k.Button1 : k.Button2)->click();
        closed();
        EXPECT_EQ(InitialDir, c.storedInitial);
        EXPECT_EQ(ZukeiInitialDir, c.storedZukei);
    }
    // A second opening starts with the list hidden, whatever the first left.
    EXPECT_TRUE(open().DirectoryListBox1->isHidden());
}

TEST_F(KankyoDlg, ConverterChoice) {
    namespace fs = std::filesystem;
    const std::string root = folder.path().toStdString();
    // These files get the execute right and plain.exe does not, which is what keeps plain.exe out
    // of the list although its name ends in .exe.
    for (const char* name : {"DConvert.EXE", "other", "dconvertcon"}) {
        std::ofstream(root + "/" + name) << "#!/bin/sh\n";
        fs::permissions(root + "/" + name, fs::perms::owner_exec, fs::perm_options::add);
    }
    std::ofstream(root + "/plain.exe") << "not runnable";
    struct Case {
        const char* what;
        std::string stored;
        std::function<void(Tkankyodlg&)> act;
        std::string after;
        bool ok = true;
    };
    // The name must be found exactly once before it is selected. Selecting the item is enough to
    // fire the list's handler, so no click is simulated.
    auto pick = [&](Tkankyodlg& k, const char* name) {
        const auto found = k.FileListBox2->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        k.FileListBox2->setCurrentItem(found.front());
    };
    const Case cases[] = {
        {"set at opening: the path row shown, the lists hidden", "/opt/c/dconvert.exe",
         [](Tkankyodlg& k) {
             EXPECT_TRUE(k.CheckBox18->isChecked());
             EXPECT_EQ(text(k.Edit12), "/opt/c/dconvert.exe");
             EXPECT_FALSE(k.SpeedButton3->isHidden());
             EXPECT_FALSE(k.Label64->isHidden());
             EXPECT_TRUE(k.FileListBox2->isHidden());
         },
         "/opt/c/dconvert.exe"},
        {"empty at opening: all hidden", "",
         [](Tkankyodlg& k) {
             EXPECT_FALSE(k.CheckBox18->isChecked());
             EXPECT_TRUE(k.Edit12->isHidden());
             EXPECT_TRUE(k.SpeedButton3->isHidden());
         },
         ""},
        {"参照 twice keeps the lists; clearing hides them, checking again not", "/c/dconvert",
         [](Tkankyodlg& k) {
             // A second press must not toggle the lists away. Clearing the box hides the lists and
             // the row; ticking it again brings back the row with its path, while the lists wait
             // for the next 参照.
             k.SpeedButton3->click();
             k.SpeedButton3->click();
             EXPECT_FALSE(k.FileListBox2->isHidden());
             EXPECT_FALSE(k.DriveComboBox2->isHidden());
             k.CheckBox18->click();
             EXPECT_TRUE(k.DirectoryListBox2->isHidden());
             EXPECT_TRUE(k.Edit12->isHidden());
             k.CheckBox18->click();
             EXPECT_EQ(text(k.Edit12), "/c/dconvert");
             EXPECT_TRUE(k.DirectoryListBox2->isHidden());
         },
         "/c/dconvert"},
        {"only the converter's names are taken, in their listed case", "/c/dconvert",
         [&](Tkankyodlg& k) {
             k.SpeedButton3->click();
             k.DirectoryListBox2->SetDirectory(root);
             EXPECT_TRUE(k.FileListBox2->findItems("plain.exe", Qt::MatchExactly).isEmpty());
             // other is runnable and therefore listed, but its name is not the converter's, so
             // selecting it leaves the path alone. DConvert.EXE is accepted in spite of its letter
             // case and stored as the list spells it.
             pick(k, "other");
             EXPECT_EQ(text(k.Edit12), "/c/dconvert");
             pick(k, "DConvert.EXE");
             EXPECT_EQ(text(k.Edit12), root + "/DConvert.EXE");
         },
         root + "/DConvert.EXE"},
        {"checked with an empty path stores nothing", "/c/dconvert", [](Tkankyodlg& k) { k.Edit12->clear(); }, ""},
        {"cleared with a path stores nothing", "/c/dconvert", [](Tkankyodlg& k) { k.CheckBox18->click(); }, ""},
        {"a typed path with blanks is stored as typed", "",
         [](Tkankyodlg& k) {
             k.CheckBox18->click();
             k.Edit12->setText(" /no/dconvert ");
         },
         " /no/dconvert "},
        {"Cancel keeps the old value", "/c/dconvert", [](Tkankyodlg& k) { k.Edit12->setText("/d/dconvert"); }, "/c/dconvert",
         false},
        {"a drive not ready says so once and keeps the path", "/c/dconvert",
         [](Tkankyodlg& k) {
             k.SpeedButton3->click();
             addDeadDrive(k.DriveComboBox2);
             ASSERT_EQ(ShownDialogs().size(), 1u);
             EXPECT_EQ(ShownDialogs().back().text, "/no/such/volumeの準備が出来ていません。");
         },
         "/c/dconvert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dwgconverter = c.stored;
        Tkankyodlg& k = open();
        c.act(k);
        // The menu entry is given the state that matches the stored path, so after closing, by OK
        // or by Cancel, it must be visible exactly when a converter is set.
        mainForm()->DWG1->setVisible(!c.stored.empty());
        (c.ok ? k.Button1 : k.Button2)->click();
        closed();
        EXPECT_EQ(dwgconverter, c.after);
        EXPECT_EQ(mainForm()->DWG1->isVisible(), !c.after.empty());
    }
}

TEST_F(KankyoDlg, CrosshairOptionsActAtOnceAndOutliveCancel) {
    Tkankyodlg& k = open();
    EXPECT_FALSE(k.CheckBox22->isChecked());
    EXPECT_TRUE(k.ComboBox7->isHidden());
    EXPECT_EQ(k.ComboBox7->currentText().toStdString(), "点線");
    DialogAnswer cancelled;
    cancelled.result = mrCancel;
    ScriptedAnswers::push(cancelled);
    k.CheckBox22->click();
    // A cancelled colour dialog gives the grey default here, and the tick and the line style box
    // stay.
    EXPECT_EQ(JujiColor, 0x808080u);
    EXPECT_FALSE(k.ComboBox7->isHidden());
    k.CheckBox22->click();
    DialogAnswer chosen;
    chosen.colour = 0x00FF00;
    ScriptedAnswers::push(chosen);
    k.CheckBox22->click();
    EXPECT_EQ(JujiColor, 0x00FF00u);
    // The style is the entry's index plus one: 0 gives 1 and 5 gives 6. This box acts on the index
    // change itself, so no activated signal has to be sent.
    for (auto [index, style] : {std::pair{0, 1}, {5, 6}}) {
        k.ComboBox7->setCurrentIndex(index);
        EXPECT_EQ(JujiSenshu, style);
    }
    k.Button2->click();
    closed();
    EXPECT_EQ(JujiColor, 0x00FF00u);
    EXPECT_EQ(JujiSenshu, 6);

    Tkankyodlg& again = open();
    // A new dialog starts with the box clear, although the colour and style chosen earlier are
    // still in force.
    EXPECT_FALSE(again.CheckBox22->isChecked());
    EXPECT_TRUE(again.ComboBox7->isHidden());
    // One answer for two clicks: ticking asks for a colour, unticking asks nothing. Unticking sets
    // grey and style 3, replacing the green and style 6 left from before.
    ScriptedAnswers::push(cancelled);
    again.CheckBox22->click();
    again.CheckBox22->click();   // unticking puts the plain look back at once
    EXPECT_EQ(JujiColor, 0x808080u);
    EXPECT_EQ(JujiSenshu, 3);
    again.Button2->click();
    closed();
    EXPECT_EQ(JujiColor, 0x808080u);
    EXPECT_EQ(JujiSenshu, 3);
}

namespace {

// Stands in for the system's file associations. It keeps each batch of entries so that a test can
// inspect them, and fails makes the next writes report failure without recording anything.
struct FakeAssociations : AssociationStore {
    std::vector<std::vector<AssociationEntry>> writes;
    bool fails = false;
    bool Write(const std::vector<AssociationEntry>& entries) override {
        if (fails) return false;
        writes.push_back(entries);
        return true;
    }
};

// Makes a small script the owner may execute and returns its path, so that the call can stand as
// an argument. The parent folder must already exist.
std::string runnable(const std::string& path) {
    std::ofstream(path) << "#!/bin/sh\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return path;
}

}  // namespace

TEST_F(KankyoDlg, AssociationPage) {
    FakeAssociations fake;
    SetAssociationStore(&fake);
    // Takes the fake out of the global again even when an ASSERT ends the test early. It is
    // declared after the fake and so destroyed before it, which keeps the global from pointing at
    // a dead object.
    struct Restore {
        ~Restore() { SetAssociationStore(nullptr); }
    } restore;
    const std::string root = folder.path().toStdString();
    std::filesystem::create_directories(root + "/bin");
    // The blank in the first name matters later: the command written for it must have the path in
    // quotes.
    const std::string first = runnable(root + "/bin/cad one"), second = runnable(root + "/bin/cad2");
    std::ofstream(root + "/bin/notes.txt") << "x";
    Tkankyodlg& k = open();
    // isHidden reports a widget's own state. isVisible would be false for everything on a tab page
    // that is not in front.
    auto shown = [](QWidget* w) { return !w->isHidden(); };
    EXPECT_TRUE(shown(k.Button6) && shown(k.Label80) && shown(k.Label81));
    EXPECT_FALSE(shown(k.Label77) || shown(k.ComboBox8) || shown(k.Edit13) || shown(k.SpeedButton5));
    EXPECT_EQ(k.ComboBox8->currentText().toStdString(), ".QLS");

    // The button toggles the association controls. The folder and file lists come only with 参照,
    // and the question with its OK button only after a program is chosen.
    k.Button6MouseDown();
    EXPECT_TRUE(shown(k.Label77) && shown(k.ComboBox8) && shown(k.Label78) && shown(k.Edit13) && shown(k.SpeedButton4));
    EXPECT_FALSE(shown(k.FileListBox3) || shown(k.Label79) || shown(k.SpeedButton5));
    k.ComboBox8->setCurrentText(".JWW");
    EXPECT_FALSE(shown(k.SpeedButton5));   // the extension alone asks nothing
    k.SpeedButton4->click();
    k.SpeedButton4->click();
    EXPECT_TRUE(shown(k.FileListBox3) && shown(k.DirectoryListBox3) && shown(k.DriveComboBox3));
    k.DirectoryListBox3->SetDirectory(root + "/bin");
    EXPECT_TRUE(k.FileListBox3->findItems("notes.txt", Qt::MatchExactly).isEmpty());
    // value(0) gives null when nothing is found, where indexing an empty list would be out of
    // range.
    k.FileListBox3->setCurrentItem(k.FileListBox3->findItems("cad one", Qt::MatchExactly).value(0));
    EXPECT_EQ(text(k.Edit13), first);
    EXPECT_TRUE(shown(k.Label79) && shown(k.SpeedButton5));
    // A folder change empties the path and hides the question.
    k.DirectoryListBox3->SetDirectory(root);
    EXPECT_EQ(text(k.Edit13), "");
    EXPECT_FALSE(shown(k.SpeedButton5));
    k.Button6MouseDown();
    EXPECT_FALSE(shown(k.Label77) || shown(k.FileListBox3) || shown(k.Edit13));
    k.Button6MouseDown();
    // Hiding and showing again keeps the extension typed before, but not the open lists.
    EXPECT_EQ(k.ComboBox8->currentText().toStdString(), ".JWW");
    EXPECT_FALSE(shown(k.FileListBox3));

    // The extension needs a dot followed by a short name with no backslash, and the program must
    // be an existing runnable file, not a folder. Refused cases must write nothing.
    struct Case {
        const char* extension;
        std::string program;
        const char* caption;
    };
    const Case cases[] = {
        {".DXF", first, "関連付けました"},
        {".QLS", second, "関連付けました"},
        {".QLS", second, "関連付けました"},   // a second click writes again
        {"", second, "関連付けられません"},
        {"QLS", second, "関連付けられません"},
        {".", second, "関連付けられません"},
        {".Q\\LS", second, "関連付けられません"},
        {".ABCDEFGHI", second, "関連付けられません"},
        {"CAD Data", second, "関連付けられません"},
        {".QLS", "", "関連付けられません"},
        {".QLS", root + "/bin/notes.txt", "関連付けられません"},
        {".QLS", root + "/bin/missing", "関連付けられません"},
        {".QLS", root + "/bin", "関連付けられません"},
    };
    size_t writes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.program);
        k.ComboBox8->setCurrentText(QString::fromStdString(c.extension));
        k.Edit13->setText(QString::fromStdString(c.program));
        // setText signals a change only if the text differs. Cases in a row often use the same
        // program, so a blank is added and removed again to cause a real change, which sets the
        // button's caption back to ＯＫ.
        k.Edit13->setText(QString::fromStdString(c.program + " "));
        k.Edit13->setText(QString::fromStdString(c.program));
        EXPECT_EQ(k.SpeedButton5->text().toStdString(), "ＯＫ");
        k.SpeedButton5->click();
        EXPECT_EQ(k.SpeedButton5->text().toStdString(), c.caption);
        const bool written = std::string(c.caption) == "関連付けました";
        ASSERT_EQ(fake.writes.size(), writes + (written ? 1 : 0));
        if (!written) continue;
        ++writes;
        const auto& w = fake.writes.back();
        // Three entries make one association: the extension names the class, the class has an
        // icon, and its open command quotes both the program and the file, so blanks in either
        // path do no harm.
        ASSERT_EQ(w.size(), 3u);
        EXPECT_EQ(w[0].Key, c.extension);
        EXPECT_EQ(w[0].Value, "CAD Data");
        EXPECT_EQ(w[1].Key, "CAD Data\\DefaultIcon");
        EXPECT_EQ(w[1].Value, c.program + ", 1");
        EXPECT_EQ(w[2].Key, "CAD Data\\shell\\open\\command");
        EXPECT_EQ(w[2].Value, "\"" + c.program + "\" \"%1\"");
    }
    fake.fails = true;
    k.SpeedButton5->click();
    EXPECT_EQ(k.SpeedButton5->text().toStdString(), "関連付けられません");
}

TEST(XdgAssociations, WritesTheTypeTheDesktopFileAndTheDefaultAllOrNone) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string root = temp.path().toStdString();
    const std::string data = root + "/data", config = root + "/config";
    // Read before they are replaced, so that the user's own folders can be put back at the end. A
    // variable that is not set comes back as a null array, distinct from an empty one.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", data.c_str());
    qputenv("XDG_CONFIG_HOME", config.c_str());
    std::filesystem::create_directories(config);
    // Entries of other programs, which must still be there after the writes. The new default goes
    // on top of its section and the rest keeps its order.
    std::ofstream(config + "/mimeapps.list") << "[Default Applications]\ntext/plain=editor.desktop\n[Added Associations]\nx/y=z.desktop\n";
    // A blank, a dollar sign and a backtick in one path, since the Exec line has its own quoting
    // rules for these.
    std::filesystem::create_directories(root + "/my $bin");
    const std::string program = runnable(root + "/my $bin/cad`x");
    XdgAssociationStore store;
    ASSERT_TRUE(store.Write(AssociationEntries(".DXF", program)));
    // The second write must add to the first: both patterns are expected in the type file, in
    // lower case.
    ASSERT_TRUE(store.Write(AssociationEntries(".QLS", program)));
    auto read = [](const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
        return bytes;
    };
    const std::string xml = read(data + "/mime/packages/qelvra.xml");
    EXPECT_NE(xml.find("<mime-type type=\"application/x-qelvra-cad-data\">"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.dxf\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.qls\"/>"), std::string::npos);
    const std::string desktop = read(data + "/applications/qelvra-cad-data.desktop");
    // Inside the quotes a dollar sign or backtick needs a backslash, and the file's string rules
    // double that backslash, so two of them stand before each. The Icon line takes the path
    // unquoted and unchanged.
    EXPECT_NE(desktop.find("\nExec=\"" + root + "/my \\\\$bin/cad\\\\`x\" %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=" + program + "\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nMimeType=application/x-qelvra-cad-data;\n"), std::string::npos);
    EXPECT_EQ(read(config + "/mimeapps.list"),
              "[Default Applications]\napplication/x-qelvra-cad-data=qelvra-cad-data.desktop\ntext/plain=editor.desktop\n"
              "[Added Associations]\nx/y=z.desktop\n");

    // Asks the desktop's own tool whether the files have effect; without it only the file contents
    // are checked.
    if (!QStandardPaths::findExecutable("xdg-mime").isEmpty()) {
        auto ask = [](const QStringList& args) {
            QProcess p;
            // The generic desktop asks `file`, which reads contents only; GNOME's way reads the mime database.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_CURRENT_DESKTOP", "GNOME");
            p.setProcessEnvironment(env);
            p.start("xdg-mime", args);
            p.waitForFinished(int(std::chrono::milliseconds(HangLimit).count()));
            return p.readAllStandardOutput().trimmed().toStdString();
        };
        // A single letter as content says nothing about the type, so the right answer can come
        // only from the name pattern.
        std::ofstream(root + "/x.qls") << "x";
        EXPECT_EQ(ask({"query", "filetype", QString::fromStdString(root + "/x.qls")}), "application/x-qelvra-cad-data");
        EXPECT_EQ(ask({"query", "default", "application/x-qelvra-cad-data"}), "qelvra-cad-data.desktop");
    }

    // By the entry's rules a literal percent is doubled (a bare one is a field
    // code) and a quote inside the quoted path takes a backslash, doubled in turn.
    std::filesystem::create_directories(root + "/100% \"cad\"");
    // The program's name itself ends in %f. It is written as %%f inside the quotes, and the single
    // %f after them is the real place for the opened file.
    ASSERT_TRUE(store.Write(AssociationEntries(".QLS", runnable(root + "/100% \"cad\"/run %f"))));
    const std::string odd = read(data + "/applications/qelvra-cad-data.desktop");
    EXPECT_NE(odd.find("\nExec=\"" + root + "/100%% \\\\\"cad\\\\\"/run %%f\" %f\n"), std::string::npos) << odd;

    // A write that cannot be made leaves every file as it was.
    const std::string before = read(data + "/applications/qelvra-cad-data.desktop");
    std::filesystem::remove(config + "/mimeapps.list");
    // A file cannot replace a folder of the same name, so the write must fail at this one. The
    // other two files are then compared with their earlier contents, which shows that no half-made
    // association stays behind.
    std::filesystem::create_directories(config + "/mimeapps.list");   // a folder in the file's place
    EXPECT_FALSE(store.Write(AssociationEntries(".JWW", runnable(root + "/other"))));
    EXPECT_EQ(read(data + "/applications/qelvra-cad-data.desktop"), before);
    EXPECT_EQ(read(data + "/mime/packages/qelvra.xml"), xml);
    // Keys of the class root's own or of another class are not ours.
    EXPECT_FALSE(store.Write({{"Other\\shell\\open\\command", "\"/bin/sh\" \"%1\""}}));
    EXPECT_FALSE(store.Write({{".QLS", "Other"}}));

    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // Putting back a null array leaves the variable set but empty, so one that was not set before
    // has to be removed.
    if (oldData.isNull()) qunsetenv("XDG_DATA_HOME");
    if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
}
