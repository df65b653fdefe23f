// The 3D view data dialog "3D視点データ": the three view fields as OK reads
// them, the display buttons and the light panel, and the named views of the
// side file beside the drawing (stored, listed, recalled; a bad file said).
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "figures/zunamedlg.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/speedbutton.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "support/app_fixture.h"
#include "view3d/d3datadlg.h"
#include "view3d/named_views.h"

namespace fs = std::filesystem;

namespace {

// Drives the application's one D3DataDlg through its fields and handlers, then reads the outcome
// from the global view settings, the status line and the side file on disk. Every test starts from
// the same known view, so a setting still at 1234, 50 or 200 was left alone. Named views go from
// the globals through StoreView into an Ini file beside DrawingPath and come back through the list
// box, so a test that writes one needs titled() first. A successful OK hides the dialog, which is
// why the loops show it again between cases.
class D3Data : public DrawingWindowFixture {
protected:
    void SetUp() override {
        // An ASSERT leaves only the function it stands in; this wrapper makes a failed base set-up
        // end this one too.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        ASSERT_NE(D3DataDlg, nullptr);
        Is3DView = 1;
        View3DFactor = 1234;
        ViewDistanceInfinite = 0;
        // In the units of the fields, 50 is azimuth 10 (50 / 5) and the 200 below is depression 50
        // (90 - 200 / 5).
        View3DRotation = 50;
        View3DElevation = 200;
        dir_ = MakePrivateTempDir();
        D3DataDlg->show();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so the base tear-down still runs when the directory
        // cannot be removed.
        fs::remove_all(dir_, ec);
        DrawingWindowFixture::TearDown();
    }
    TD3DataDlg& dlg() const { return *D3DataDlg; }
    // Types the three texts and calls the OK handler directly. It resets no setting, so a caller
    // that loops must restore the globals itself.
    void ok(const char* distance, const char* azimuth, const char* depression) {
        dlg().Edit1->setText(QString::fromUtf8(distance));
        dlg().Edit2->setText(QString::fromUtf8(azimuth));
        dlg().Edit3->setText(QString::fromUtf8(depression));
        dlg().Button1Click();
    }
    // Gives the drawing a path without creating any file, and returns the side file's name: the
    // same stem with the extension Ini.
    std::string titled() {
        DrawingPath[d] = dir_ + "/plan.QLS";
        return dir_ + "/plan.Ini";
    }
    std::string dir_;
};

TEST_F(D3Data, TheDistanceField) {
    struct Case {
        const char* text;
        uint8_t infinite;
        float factor;
        const char* shown;
    };
    // The distance used when the text is neither a number nor exactly "mugen"; Button2 sets the
    // same one.
    const float standard = PaperWidth * 2 * ScaleDenominator;
    // The word must match letter for letter: "Mugen" and " mugen" get the standard distance
    // without being refused. "mugen" itself only raises the flag and leaves the factor at 1234.
    for (const Case& c : {Case{"mugen", 1, 1234, "mugen"}, Case{"Mugen", 0, standard, nullptr},
                          Case{" mugen", 0, standard, nullptr}, Case{"5000", 0, 5000, "5000"}}) {
        View3DFactor = 1234;
        ViewDistanceInfinite = 0;
        ok(c.text, "10", "45");
        EXPECT_EQ(ViewDistanceInfinite, c.infinite) << c.text;
        EXPECT_FLOAT_EQ(View3DFactor, c.factor) << c.text;
        if (c.shown) EXPECT_EQ(dlg().Edit1->text().toStdString(), c.shown);
        EXPECT_EQ(FullRedrawPending, 1);
        EXPECT_FALSE(dlg().isVisible()) << "OK closes the dialog";
        dlg().show();
    }
}

TEST_F(D3Data, TheAngleFields) {
    struct Case {
        const char *azimuth, *depression;
        float rotation, elevation;
    };
    // Rotation is azimuth * 5 and elevation is (90 - depression) * 5: -12 gives -60, 30 gives 300,
    // -10 gives 500. A text such as "12a", "1-2" or "4x" keeps only its own angle; the first row
    // still takes its elevation of 300.
    for (const Case& c : {Case{"12a", "30", 50, 300}, Case{"-12", "90", -60, 0}, Case{"1-2", "-10", 50, 500},
                          Case{"0", "4x", 0, 200}}) {
        // Set again for each row, or a kept angle would be the one the row before had stored.
        View3DRotation = 50, View3DElevation = 200;
        ok("mugen", c.azimuth, c.depression);
        EXPECT_FLOAT_EQ(View3DRotation, c.rotation) << c.azimuth;
        EXPECT_FLOAT_EQ(View3DElevation, c.elevation) << c.depression;
        dlg().show();
    }
}

TEST_F(D3Data, AFieldThatIsNoNumberAppliesNothingAndTheDialogStays) {
    for (const char* bad : {"", "1.2.3", "-"}) {
        // The bad text is in the last field while 5000 and 20 are good, so an unchanged distance
        // and rotation show that all three are read before any is stored. Unlike "12a", these
        // texts stop the whole OK.
        ok("5000", "20", bad);
        EXPECT_EQ(StatusText(), "数値入力エラー") << bad;
        EXPECT_EQ(StatusWarning, 1);
        EXPECT_FLOAT_EQ(View3DFactor, 1234);
        EXPECT_FLOAT_EQ(View3DRotation, 50);
        EXPECT_FLOAT_EQ(View3DElevation, 200);
        EXPECT_TRUE(dlg().isVisible());
    }
}

TEST_F(D3Data, TheDefaultDistance) {
    // Raised first, so that the button has a flag to clear.
    ViewDistanceInfinite = 1;
    dlg().Button2Click();
    EXPECT_FLOAT_EQ(View3DFactor, PaperWidth * 2 * ScaleDenominator);
    EXPECT_EQ(ViewDistanceInfinite, 0);
    EXPECT_FALSE(dlg().isVisible());
}

TEST_F(D3Data, RightClicksOnTheShadingButtonShowAndHideTheLightPanelWithoutAPass) {
    Render3DMode = 1;
    FullRedrawPending = 0;
    const int32_t generation = DrawingStep[d];
    EXPECT_EQ(dlg().width(), 158);
    // The first right click widens the dialog from 158 to 258 and the second takes it back.
    for (int width : {258, 158}) {
        dlg().D3BtnMouseDown(3, Qt::RightButton);
        dlg().D3BtnMouseUp(3, Qt::RightButton);
        EXPECT_EQ(dlg().width(), width);
    }
    EXPECT_EQ(Render3DMode, 1);
    // An unchanged step, with no redraw pending, is what shows that the right click ran no pass.
    EXPECT_EQ(DrawingStep[d], generation);
    EXPECT_EQ(FullRedrawPending, 0);
}

TEST_F(D3Data, TheModeButtonsTheFixAndTheShadowOptions) {
    dlg().D3BtnMouseDown(2, Qt::RightButton);
    // The mode changes on the press already; the redraw is looked for after the release.
    EXPECT_EQ(Render3DMode, 1);
    dlg().D3BtnMouseUp(2, Qt::RightButton);
    EXPECT_EQ(FullRedrawPending, 1);
    dlg().SpeedButton1Click();
    EXPECT_EQ(HiddenLineFixMode, -1);
    // click() toggles the box and emits its signals, so this goes through the connected handler,
    // unlike the direct call above.
    dlg().CheckBox2->click();
    EXPECT_EQ(CastShadows3D, 0);
    dlg().CheckBox1->click();
    EXPECT_EQ(HideLines3D, 1);
}

TEST_F(D3Data, StoredViewsComeBackInKeyOrder) {
    const std::string file = titled();
    const struct {
        const char* name;
        float elevation, rotation, factor;
        uint8_t infinite;
    } views[] = {{"south", 300, 10, 5000, 0}, {"north", 100, 900, 7000, 0}, {"top", 0.5f, 0, 3000, 1}};
    for (const auto& v : views) {
        // StoreView is given only the name and takes the view from the globals, so these must be
        // set before the call.
        View3DElevation = v.elevation, View3DRotation = v.rotation, View3DFactor = v.factor;
        ViewDistanceInfinite = v.infinite;
        Zoom = 2.5f, ViewOriginX = 12.34f, ViewOriginY = -5;
        ASSERT_TRUE(dlg().StoreView(v.name));
    }
    const TIniFile ini(file);
    // The list section numbers the names from 0 in the order they were stored, so the third is
    // under "2".
    EXPECT_EQ(ini.ReadString("torokumei", "2", ""), "top");
    // Values are stored as whole numbers of hundredths: 300 becomes 30000, zoom 2.5 becomes 250, X
    // 12.34 becomes 1234.
    EXPECT_EQ(ini.ReadInteger("south", "Hukaku", 0), 30000);
    EXPECT_EQ(ini.ReadInteger("south", "Houi", 0), 1000);
    EXPECT_EQ(ini.ReadInteger("south", "Scale", 0), 250);
    EXPECT_EQ(ini.ReadInteger("south", "X", 0), 1234);
    EXPECT_EQ(ini.ReadInteger("south", "Sitenkyori", -1), 500000);
    // An infinite distance is written as 0, and the 3000 in the factor is not kept.
    EXPECT_EQ(ini.ReadInteger("top", "Sitenkyori", -1), 0);

    // Listed anew by a dialog that has not seen them.
    TD3DataDlg fresh;
    fresh.FormActivate();
    ASSERT_EQ(fresh.ComboBox2->count(), 3);
    EXPECT_EQ(fresh.ComboBox2->itemText(0), "south");
    EXPECT_EQ(fresh.ComboBox2->itemText(2), "top");

    fresh.ComboBox2->setCurrentIndex(2);   // the change recalls the view
    EXPECT_EQ(ViewDistanceInfinite, 1);
    EXPECT_EQ(fresh.Edit1->text(), "mugen");
    // The half survives the whole-number file, as 0.5 * 100 = 50.
    EXPECT_FLOAT_EQ(View3DElevation, 0.5f);
    EXPECT_FLOAT_EQ(View3DElevationStart, 0.5f);
    fresh.ComboBox2->setCurrentIndex(0);
    // Recalling a finite view has to clear the flag that "top" has just raised.
    EXPECT_EQ(ViewDistanceInfinite, 0);
    EXPECT_FLOAT_EQ(View3DFactor, 5000);
    // The fields are worked back from the settings: 90 - 300 / 5 = 30 here, and 10 / 5 = 2 for the
    // azimuth.
    EXPECT_EQ(fresh.Edit3->text(), "30");
    EXPECT_EQ(fresh.Edit2->text(), "2");
    EXPECT_FLOAT_EQ(Zoom, 2.5f);
    EXPECT_FLOAT_EQ(ViewOriginX, 12.34f);
    EXPECT_FLOAT_EQ(DrawingZoom[d][0], 2.5f) << "the repaint keeps the view";
    EXPECT_FLOAT_EQ(DrawingViewX[d][0], 12.34f);
}

TEST_F(D3Data, NamingAViewThroughTheNameDialog) {
    ASSERT_NE(ZuNameDlg, nullptr);
    dlg().Label14Click();
    EXPECT_TRUE(ZuNameDlg->isVisible());
    EXPECT_EQ(ZuNameDlg->Label1->text(), "登録画面に名前をつけてください。");
    // An untitled drawing keeps the name in the list and writes nothing.
    ZuNameDlg->Edit1->setText("front");
    ZuNameDlg->OKBtnClick();
    EXPECT_EQ(StatusText(), "まずファイルに名前をつけて保存してから再試行してください。");
    // The name enters the list although the store failed, which is why "front" counts as taken
    // further down.
    EXPECT_EQ(dlg().ComboBox2->count(), 1);
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(ZuNameDlg->isVisible());

    const std::string file = titled();
    // "front" is already listed, "]" would end a section header early, and "torokumei" is the
    // section holding the list itself.
    for (const char* refused : {"front", "a]b", "torokumei"}) {
        ZuNameDlg->Edit1->setText(QString::fromUtf8(refused));
        ZuNameDlg->OKBtnClick();
        EXPECT_EQ(StatusText(), "同名のファイルがあります。別名をつけてください。") << refused;
        EXPECT_FALSE(fs::exists(file)) << refused;
    }
    ZuNameDlg->Edit1->setText("back");
    ZuNameDlg->OKBtnClick();
    EXPECT_FALSE(ZuNameDlg->isVisible());
    // The store writes the whole list, so "front", left from the untitled attempt, reaches the
    // file ahead of "back".
    EXPECT_EQ(ReadNamedViewNames(file), (std::vector<std::string>{"front", "back"}));
    dlg().Label14Click();
    EXPECT_EQ(ZuNameDlg->Edit1->text(), "back") << "the name typed last stays";
}

TEST_F(D3Data, AnEmptyNameAndANameTooManyAreRefused) {
    const std::string file = titled();
    // The name dialog keeps its last text between openings, so the box is emptied explicitly.
    ZuNameDlg->Edit1->clear();
    dlg().Label14Click();
    ZuNameDlg->OKBtnClick();
    EXPECT_EQ(StatusText(), "同名のファイルがあります。別名をつけてください。") << "an empty list's empty item";
    EXPECT_EQ(dlg().ComboBox2->count(), 0);
    // Fills the box directly to reach the limit quickly: 254 names and "last" make 255, and "more"
    // would be the 256th.
    for (int k = 0; k < 254; ++k) dlg().ComboBox2->addItem(QString::number(k));
    ASSERT_TRUE(dlg().StoreView("last"));
    EXPECT_EQ(ReadNamedViewNames(file).size(), 255u);
    EXPECT_FALSE(dlg().StoreView("more"));
    EXPECT_EQ(StatusText(), "これ以上登録できません。");
    EXPECT_EQ(dlg().ComboBox2->count(), 255);
}

TEST_F(D3Data, ASideFileWithTheExtensionInAnotherCaseIsTheOne) {
    titled();
    {
        std::ofstream out(dir_ + "/plan.ini");
        out << "[torokumei]\n0=low\n[low]\nHukaku=44000\nHoui=0\nScale=100\nX=0\nY=0\nSitenkyori=0\n";
    }
    // The existing file is chosen by its name on disk, not by the spelling that titled() returns.
    EXPECT_EQ(NamedViewFile(DrawingPath[d]), dir_ + "/plan.ini");
    dlg().FormActivate();
    ASSERT_EQ(dlg().ComboBox2->count(), 1);
    dlg().ComboBox2->setCurrentIndex(0);
    // 44000 hundredths are 440.
    EXPECT_FLOAT_EQ(View3DElevation, 440);
}

TEST_F(D3Data, ABadSideFileIsSaidAndChangesNoView) {
    titled();
    // The list entry is good in each text, so the view is offered and the error comes only on
    // recall: a scale of 0, a value that is no number, entries that are absent.
    const char* files[] = {
        "[torokumei]\n0=v\n[v]\nHukaku=1\nHoui=2\nScale=0\nX=0\nY=0\nSitenkyori=0\n",
        "[torokumei]\n0=v\n[v]\nHukaku=abc\nHoui=2\nScale=100\nX=0\nY=0\nSitenkyori=0\n",
        "[torokumei]\n0=v\n[v]\nHoui=2\n",
        "[torokumei]\n0=v\n\xff\xfe\x00[v\nHukaku=99999999999999999999\n",
    };
    // The fixture sets no zoom, so the current one is kept for comparison.
    const float zoom = Zoom;
    for (const char* text : files) {
        {
            // Opening truncates the text of the round before, and the inner block closes the file
            // before the dialog reads it.
            std::ofstream out(dir_ + "/plan.Ini", std::ios::binary);
            out << text;
        }
        // A new dialog for each file starts with an empty list and no selection carried over.
        TD3DataDlg fresh;
        fresh.FormActivate();
        ASSERT_EQ(fresh.ComboBox2->count(), 1);
        fresh.ComboBox2->setCurrentIndex(0);
        EXPECT_EQ(StatusText(), "登録画面のデータが正しくありません。") << text;
        EXPECT_FLOAT_EQ(View3DElevation, 200);
        EXPECT_FLOAT_EQ(View3DRotation, 50);
        EXPECT_FLOAT_EQ(Zoom, zoom);
    }
}

}  // namespace
