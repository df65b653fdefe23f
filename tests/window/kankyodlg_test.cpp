// The environment dialog: opened from the drawing window's menu, filled from
// the settings and its drawing, OK and Cancel.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <fstream>
#include "app/mainform.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/settings_file.h"
#include "exchange/exchange_settings.h"
#include "output/print_settings.h"
#include "platform/files.h"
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
#include "window/mdichild.h"

namespace {

class KankyoDlg : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path().toStdString());
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        DrawingModified[d] = 0;
    }
    void TearDown() override {
        if (kankyodlg) kankyodlg->close();
        processEvents();
        DrawingWindowFixture::TearDown();
    }

    // Other > 環境設定 of the window, as the user chooses it.
    Tkankyodlg& open(TMDIChild* window = nullptr) {
        (window ? window : w)->MenuItem("K122")->trigger();
        processEvents();
        EXPECT_NE(kankyodlg, nullptr);
        return *kankyodlg;
    }
    void closed() {
        processEvents();
        EXPECT_EQ(kankyodlg, nullptr);
        EXPECT_EQ(KankyoDlgOpen, 0);
    }
    void file(const std::string& name, const std::string& text = "[Page1]\npage1=x\n") const {
        std::ofstream(folder.path().toStdString() + "/" + name) << text;
    }

    QTemporaryDir folder;
};

std::string text(const QLineEdit* e) { return e->text().toStdString(); }
TColor ground(const QWidget* w) { return WidgetColor(w, QPalette::Base); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation, Cancel and closing

TEST_F(KankyoDlg, CreationShowsPrintRowsAndRaisesOldThicknesses) {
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
        open().Button2->click();
        closed();
        EXPECT_EQ(PrtThick[size_t(c.row)], c.kept);
    }
}

TEST_F(KankyoDlg, ControlsThatActAtOnceOutliveCancel) {
    Tkankyodlg& k = open();
    k.ComboBox1->setCurrentIndex(3);
    emit k.ComboBox1->activated(3);
    EXPECT_EQ(Snappixel, 100);

    DialogAnswer chosen;
    chosen.colour = 0x123456;
    ScriptedAnswers::push(chosen);
    k.CheckBox8->click();
    EXPECT_EQ(ObiColor, 0x123456u);
    DialogAnswer cancelled;
    cancelled.result = mrCancel;
    ScriptedAnswers::push(cancelled);
    k.CheckBox9->click();
    EXPECT_EQ(ObiFontColor, clBlack);
    EXPECT_TRUE(k.CheckBox9->isChecked());
    k.CheckBox9->click();   // unticking asks nothing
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
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {   // no cancel and no default button
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(k.Edit11, &press);
    }
    EXPECT_TRUE(k.isVisible());
    k.FormActivate();
    EXPECT_EQ(k.property("HelpContext").toInt(), 15);
    EXPECT_EQ(qApp->property("HelpFile").toString().toStdString(), "Qelva.hlp");
    PrtThick[1] = 3;
    EXPECT_EQ(&open(), &k);   // a second menu command creates nothing
    EXPECT_EQ(PrtThick[1], 3);

    // Cancel clears SettingsChanged, the close box keeps it.
    SettingsChanged = 1;
    k.Button2->click();
    closed();
    EXPECT_EQ(SettingsChanged, 0);
    open();
    SettingsChanged = 1;
    kankyodlg->close();
    closed();
    EXPECT_EQ(SettingsChanged, 1);

    // OK from another window writes the opener's drawing; the opener's
    // repaint does not overwrite the table the dialog edits.
    Tkankyodlg& mine = open();
    PageNames[0] = "一階";
    w->FormPaint();
    EXPECT_EQ(PageNames[0], "一階");
    TMDIChild* other = makeDrawing();
    const uint8_t otherSlot = CurrentDrawing;
    EXPECT_EQ(&open(other), &mine);
    mine.Button1->click();
    closed();
    EXPECT_EQ(DrawingGroupNames[d][0], "一階");
    EXPECT_EQ(DrawingGroupNames[otherSlot][0], "");

    // Closing the opener's window closes the dialog as Cancel does.
    open(other);
    SettingsChanged = 1;
    closeDrawing(other);
    closed();
    EXPECT_EQ(SettingsChanged, 0);
}

// ---------------------------------------------------------------------------
// Showing

TEST_F(KankyoDlg, ShowingFillsThePagesFromSettingsAndTheDrawing) {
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
    InitialDir = ProgramFolder() + "/";
    ZukeiInitialDir = "/tmp/Zukei";
    backupinterval = 45;
    PrtSenshu[2] = {0, 1, 1, 5};
    Yousi = "A2横";
    TemplateIniName = "ファイル";
    for (const char* name : {"b.QEL", "a.QEL", "default.qel", "Default.QEL", "c.txt"}) file(name);

    Tkankyodlg& k = open();
    EXPECT_EQ(text(k.shuku_n[1]), "100");
    EXPECT_EQ(text(k.shuku_n[2]), "50");
    EXPECT_EQ(text(k.shuku_n[3]), "33");
    EXPECT_EQ(text(k.page_n[4]), "屋根");
    EXPECT_EQ(ground(k.page_n[4]), clRed);
    EXPECT_EQ(ground(k.page_n[1]), clWhite);
    EXPECT_EQ(text(k.Layer_n[2]), "棟");
    EXPECT_EQ(k.sen_n[2]->text().toStdString(), "― ― ― ― ― ― ―");
    EXPECT_EQ(k.sen_n[2]->FontColor(), 0x00FF00u);
    EXPECT_EQ(k.sen_n[3]->text().toStdString(), "―――――――――");
    EXPECT_EQ(text(k.yousi_n1), "A2横");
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
    EXPECT_EQ(SavedPageNames[3], "屋根");
    EXPECT_EQ(SavedLayerLineTypes[50], 2);
    EXPECT_EQ(SettingsChanged, 0);
}

TEST_F(KankyoDlg, ShowingScalesAndTheTemplateEntry) {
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
        SetStatusText("");
        Tkankyodlg& k = open();
        EXPECT_EQ(text(k.shuku_n[2]), c.shown);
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
    k.shuku_n[1]->setText("50");
    k.shuku_n[2]->setText("200");
    k.shuku_n[3]->setText("0");
    k.CheckBox7->setChecked(true);
    k.CheckBox15->setChecked(true);
    k.Edit12->clear();
    k.Edit1->setCurrentText("0");
    k.CheckBox6->setChecked(true);
    k.Edit11->setText("300+40");
    k.RadioGroup2->SetItemIndex(1);
    k.clBox[17]->setText(" 表示色");
    k.clBox[5]->setText(" 表示色");
    k.clFont->setText(" 表示色");
    k.thBox[3]->setValue(45);
    k.ComboBox6->setCurrentIndex(4);
    k.CheckBox17->setChecked(true);
    UserColours[3] = 1;
    PageNames[1] = "二階";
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
    EXPECT_EQ(DrawingGroupNames[d][1], "二階");
    EXPECT_EQ(SettingsChanged, 1);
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
    EXPECT_EQ(ViewRebuild, 1);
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
    struct Case {
        const char* name;
        void (*type)(Tkankyodlg&);
        const char* message;
    } cases[] = {
        {"scale letters", [](Tkankyodlg& k) { k.shuku_n[3]->setText("abc"); }, "縮尺にはゼロ以外の正の実数を入力"},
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
        k.shuku_n[1]->setText("50");
        k.CheckBox7->setChecked(true);
        c.type(k);
        SettingsChanged = 0;
        ClearShownDialogs();
        ScriptedAnswers::push(mrOk);
        k.Button1->click();
        processEvents();
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text, c.message);
        ASSERT_EQ(kankyodlg, &k);
        EXPECT_TRUE(k.isVisible());
        EXPECT_EQ(PageScales[0], 100.0f);
        EXPECT_EQ(DrawingScale[d], 100.0f);
        EXPECT_EQ(Snap, 0);
        EXPECT_EQ(SettingsChanged, 0);
        if (std::string(c.message) == "線長には正の実数を入力")
            EXPECT_EQ(text(k.Edit4) + text(k.Edit5) + text(k.Edit9), "1.01.05.0");
        k.Button2->click();
        closed();
    }
}

TEST_F(KankyoDlg, OkEdgeCases) {
    struct Case {
        const char* name;
        void (*type)(Tkankyodlg&);
        void (*check)();
        int messages;
    } cases[] = {
        {"grid -5 and 0 keep the grid and close",
         [](Tkankyodlg& k) {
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
        k.ComboBox4->setCurrentIndex(2);
        k.CheckBox7->setChecked(true);
        c.type(k);
        ClearShownDialogs();
        for (int i = 0; i < c.messages; ++i) ScriptedAnswers::push(mrOk);
        CacheBitmapStale = ViewRebuild = 0;
        SettingsChanged = 0;
        k.Button1->click();
        closed();
        EXPECT_EQ(int(ShownDialogs().size()), c.messages);
        c.check();
    }
}
