// The hatch dialog "Hatch": its pages by type, Enter and OK in its boxes, the
// preview's pixels, the hatch folder's listing and its pictures, the
// openers' source flags and the presets of "Hatch.Con".
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include "dialogs/hatchdlg.h"
#include "dialogs/setteitoroku.h"
#include "palettes/colordlg.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/inifile.h"
#include "platform/metafile.h"
#include "platform/radiogroup.h"
#include "state/colour_settings.h"
#include "state/opening_settings.h"
#include "state/workingview.h"
#include "support/play_fixture.h"
#include "support/program_folder.h"
#include "support/register_dialog.h"
#include "tools/polygons/hatch_pattern.h"
#include "window/mdichild.h"

namespace {

// Fixture for the hatch dialog's tests. The settings are program globals shared by all tests, so
// SetUp puts them back to known values before each one, and open() builds a fresh dialog that
// reads them. A test then fills boxes, calls a handler directly and checks the globals, the boxes
// or the preview.
class HatchDialog : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        // The program folder is entered before any dialog exists, because the dialog lists the
        // hatch folder and "Hatch.Con" from there when it opens.
        folder_.Enter();
        ScaleDenominator = 100;
        // The mask keeps the index within the sixteen entries 0 to 15. Scale 1 with denominator
        // 100 makes the arithmetic easy to follow: 1 mm on paper is stored as 100.
        GroupScale[CurrentGroup & 15] = 1;
        // Pitches are stored in drawing units: 3000 is shown as 30 and 100 as 1 when the page
        // works in paper millimetres.
        HatchAngle = 45, HatchPitch = 3000, HatchLinePitch = 100, HatchVerticalPitch = 100;
        HatchKind = 0, HatchCross = 0, HatchAddDots = 0, ShowDetail = 1;
        HatchByType = 1, HatchByMetafile = HatchByBitmap = 0;
    }
    void TearDown() override {
        // The dialog goes before the base fixture tears down. Deleting a null pointer does
        // nothing, so tests that already closed the dialog need no special case.
        delete HatchDlg;
        // Some tests change the group's scale; it is put back here so that it cannot leak into the
        // next test.
        GroupScale[CurrentGroup & 15] = 1;
        PlayFixture::TearDown();
    }
    // Replaces an open dialog with a new one, so a reference from an earlier call is dead
    // afterwards. The delete relies on the destructor clearing HatchDlg, since some tests delete
    // the dialog themselves and then call this again.
    THatchDlg& open() {
        delete HatchDlg;
        // This way in bypasses the program's own openers, so the open flag is set by hand.
        HatchDlgOpen = 1;
        auto* form = MenuForm(HatchDlg, true);
        form->show();
        return *form;
    }
    // Setting the text from code still counts as an edit: the box turns red until its value is
    // stored, which the tests use as the mark of pending input.
    static void type(QLineEdit* box, const char* text) {
        box->setText(QString::fromUtf8(text));
    }
    // Asks for the widget's own hidden state. isVisible() would also depend on every parent being
    // shown.
    static bool visible(const QWidget* w) { return !w->isHidden(); }
    // Takes labels and line edits only: whatever is not a QLabel is cast to QLineEdit without a
    // check.
    static std::string text(const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
        return static_cast<const QLineEdit*>(w)->text().toStdString();
    }
    static bool isRed(const QLineEdit* box) { return box->palette().color(QPalette::Text) == QColor(Qt::red); }
    TestProgramFolder folder_;
};

// Enter and OK store the pitch boxes by the same unit rule.
TEST_F(HatchDialog, EnterAndOKStoreThePitchesAlike) {
    // With "実寸" the stored pitch is typed value times ScaleDenominator divided by the group's
    // scale: 30 * 100 / 1 is 3000 and 30 * 100 / 2 is 1500. In drawing units 210 is stored as it
    // stands.
    const struct {
        const char* name;
        float groupScale;
        bool real;   // "実寸"
        const char* typed;
        float stored;
    } rows[] = {
        {"real, group 1", 1, true, "30", 3000},
        {"real, group 2", 2, true, "30", 1500},
        {"drawing units", 1, false, "210", 210},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        GroupScale[CurrentGroup & 15] = r.groupScale;
        for (bool byOK : {false, true}) {
            // No row expects -1, so a handler that stores nothing cannot pass by finding the value
            // of the round before.
            HatchPitch = -1;
            THatchDlg& dlg = open();
            (r.real ? dlg.RadioButton2 : dlg.RadioButton1)->setChecked(true);
            type(dlg.Edit2, r.typed);
            EXPECT_TRUE(isRed(dlg.Edit2));
            ClearShownDialogs();
            if (byOK) dlg.OKBtnClick();
            else dlg.Edit2KeyDown();
            ExpectShownOnly(nullptr);
            EXPECT_FLOAT_EQ(HatchPitch, r.stored) << (byOK ? "OK" : "Enter");
            // Only Enter can be checked for the colour, because OK closes the dialog.
            if (!byOK) EXPECT_FALSE(isRed(dlg.Edit2));
        }
        // The dialog is released through the event loop, so HatchDlg is checked only after the
        // events have run.
        processEvents();
        EXPECT_EQ(HatchDlg, nullptr) << "OK releases the dialog";
        // The way back inverts the rule, 1500 * 2 / 100 being 30 again. The row in drawing units
        // is left out because type 0 opens in paper millimetres and would not show 210 as 210.
        if (r.real) EXPECT_EQ(text(open().Edit2), r.typed) << "reopening shows the box as typed";
    }
}

TEST_F(HatchDialog, TheUnitButtonsReReadTheBoxes) {
    THatchDlg& dlg = open();
    type(dlg.Edit2, "30");
    // No Enter is needed: switching the unit stores the pending text at once. The text stays 30
    // while the stored pitch goes from 30 to 3000, so the button changes the meaning of the box,
    // not its content.
    dlg.RadioButton1->setChecked(true);
    EXPECT_FLOAT_EQ(HatchPitch, 30);
    dlg.RadioButton2->setChecked(true);
    EXPECT_FLOAT_EQ(HatchPitch, 3000);
    EXPECT_EQ(text(dlg.Edit2), "30");
}

// The angle by Enter and by OK; a refusal stores nothing and keeps the dialog.
TEST_F(HatchDialog, TheAngleAndTheBoxesAreCheckedBeforeAnythingIsStored) {
    const char* range = "-90度を超え、90度以下の角度を入力してください。";
    const char* letters = "-90度を超え、90度以下の角度を数値で入力してください。";
    // The range is open at -90 and closed at 90, and a sum such as 30+15 is worked out to 45. In
    // the last row the angle is good and the pitch is not, yet the angle must stay 7: every box is
    // checked before the first one is stored.
    const struct {
        const char* angle;
        const char* pitch;
        const char* said;
        float stored;
    } rows[] = {
        {"90", "30", nullptr, 90},   {"-90", "30", range, 7},  {"90.5", "30", range, 7},
        {"30+15", "30", nullptr, 45}, {"abc", "30", letters, 7}, {"10", "x", "数値を入力してください。", 7},
    };
    for (bool byOK : {false, true})
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.angle) + (byOK ? " OK" : " Enter"));
            // Enter in the angle box concerns the angle alone, so the row with the bad pitch is
            // meaningful only for OK.
            if (!byOK && std::string(r.pitch) != "30") continue;
            // Neither 7 nor 11 can come from a row's input, so finding them afterwards proves that
            // nothing was written.
            HatchAngle = 7, HatchPitch = 11;
            THatchDlg& dlg = open();
            type(dlg.Edit1, r.angle);
            type(dlg.Edit2, r.pitch);
            ClearShownDialogs();
            // The answer to the message has to be queued before the handler runs, since the
            // message is raised inside that call.
            if (r.said) ScriptedAnswers::push(mrOk);
            if (byOK) dlg.OKBtnClick();
            else dlg.Edit1KeyDown();
            ExpectShownOnly(r.said);
            EXPECT_FLOAT_EQ(HatchAngle, r.stored);
            if (r.said) EXPECT_FLOAT_EQ(HatchPitch, 11) << "nothing stored";
            processEvents();
            if (byOK) EXPECT_EQ(HatchDlg != nullptr, r.said != nullptr) << "only a refusal keeps it open";
            // The red box is the one that was refused. HatchDlg is tested first because dlg refers
            // to a deleted object once the dialog has closed.
            if (r.said && HatchDlg) EXPECT_TRUE(isRed(r.said == std::string("数値を入力してください。") ? dlg.Edit2 : dlg.Edit1));
        }
}

// Opening shows the page of the stored type.
TEST_F(HatchDialog, OpeningShowsThePageOfTheStoredType) {
    // Types 0 to 2 open in paper millimetres, so 3000 and 100 appear as 30 and 1. Types 3 and 4
    // open in drawing units and show the same values undivided. Type 2 still fills Edit3 although
    // it hides it.
    const struct {
        int kind;
        bool scaleUnits;
        const char *label5, *label6, *edit2, *edit3;
        bool edit3Shown, edit4Shown, cross, dots, detail;
    } rows[] = {
        {0, false, "ﾊｯﾁﾋﾟｯﾁ", "線ﾋﾟｯﾁ", "30", "1", true, false, true, false, false},
        {1, false, "ﾊｯﾁﾋﾟｯﾁ", "線ﾋﾟｯﾁ", "30", "1", true, false, true, false, false},
        {2, false, "ﾊｯﾁﾋﾟｯﾁ", "線ﾋﾟｯﾁ", "30", "1", false, false, true, true, false},
        {3, true, "横ピッチ", "目地幅", "3000", "100", true, true, false, false, true},
        {4, true, "横ピッチ", "目地幅", "3000", "100", true, true, false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        // All options are set away from the fixture's values, so a box that merely keeps its
        // default is noticed.
        HatchKind = r.kind, HatchCross = 2, HatchAddDots = 1, ShowDetail = 0;
        THatchDlg& dlg = open();
        EXPECT_EQ(dlg.ComboBox1->currentIndex(), r.kind);
        EXPECT_EQ(dlg.RadioButton1->isChecked(), r.scaleUnits);
        EXPECT_EQ(text(dlg.Label5), r.label5);
        EXPECT_EQ(text(dlg.Label6), r.label6);
        EXPECT_EQ(text(dlg.Edit2), r.edit2);
        EXPECT_EQ(text(dlg.Edit3), r.edit3);
        EXPECT_EQ(text(dlg.Edit1), "45");
        EXPECT_EQ(visible(dlg.Edit3), r.edit3Shown);
        EXPECT_EQ(visible(dlg.Edit4), r.edit4Shown);
        EXPECT_EQ(visible(dlg.CheckBox1), r.cross);
        EXPECT_EQ(visible(dlg.CheckBox2), r.dots);
        EXPECT_EQ(visible(dlg.CheckBox3), r.detail);
        if (r.cross) {
            EXPECT_TRUE(dlg.CheckBox1->isChecked());
            // HatchCross joins two controls in one number: 0 is unticked, otherwise it is the
            // group's index plus one, so 2 gives a tick and index 1.
            EXPECT_EQ(dlg.RadioGroup1->ItemIndex(), 1);
        }
        if (r.dots) EXPECT_TRUE(dlg.CheckBox2->isChecked());
        if (r.detail) EXPECT_FALSE(dlg.CheckBox3->isChecked());
        // The options a page shows do not lie over each other.
        const QWidget* options[] = {dlg.Edit2, dlg.Edit3, dlg.Edit4, dlg.CheckBox1, dlg.CheckBox2, dlg.CheckBox3, dlg.RadioGroup1};
        // The pointer comparison below takes each pair once and leaves out a widget against
        // itself. Hidden options may share a place with visible ones, as the pages reuse the same
        // area.
        for (const QWidget* a : options)
            for (const QWidget* b : options)
                if (a < b && visible(a) && visible(b))
                    EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString() << " over "
                                                                         << b->objectName().toStdString();
        EXPECT_EQ(HatchCross, 2) << "opening changes no setting";
        // Text filled in by opening counts as stored, unlike text set later by type().
        EXPECT_FALSE(isRed(dlg.Edit2));
    }
}

// Choosing a type sets its defaults and stores them; typed text only stores the boxes.
TEST_F(HatchDialog, ChoosingATypeSetsItsDefaults) {
    // The defaults are 30 and 1 in paper millimetres for types 0 to 2, stored as 3000 and 100 at
    // this scale, and 210 and 10 in drawing units for types 3 and 4.
    const struct {
        int index;
        float angle, pitch, linePitch;
        bool scaleUnits;
    } rows[] = {
        {0, 45, 3000, 100, false}, {1, 45, 3000, 100, false}, {2, 45, 3000, 100, false},
        {3, 0, 210, 10, true},     {4, 0, 210, 10, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        THatchDlg& dlg = open();
        // The flags start at the opposite of what is expected, so the handler has to set one and
        // clear the other to pass.
        HatchByType = 0, HatchByMetafile = 1;
        dlg.ComboBox1->setCurrentIndex(r.index);
        dlg.ComboBox1Change();
        EXPECT_EQ(HatchKind, r.index);
        EXPECT_EQ(HatchByType, 1);
        EXPECT_EQ(HatchByMetafile, 0);
        EXPECT_FLOAT_EQ(HatchAngle, r.angle);
        EXPECT_FLOAT_EQ(HatchPitch, r.pitch);
        EXPECT_FLOAT_EQ(HatchLinePitch, r.linePitch);
        EXPECT_EQ(dlg.RadioButton1->isChecked(), r.scaleUnits);
        EXPECT_EQ(visible(dlg.Edit4), r.index >= 3);
    }
    // The loop ended on type 4, so this dialog opens in drawing units and the 20 typed below is
    // stored as 20 and not as 2000.
    THatchDlg& dlg = open();
    HatchKind = 3, HatchByType = 0;
    type(dlg.Edit2, "20");
    // A key typed into the combo's edit line leads to the same handler without a type being picked
    // from the list.
    QTest::keyClicks(dlg.ComboBox1->lineEdit(), "x");
    EXPECT_EQ(HatchByType, 1);
    EXPECT_EQ(HatchKind, 3) << "typed text sets no defaults";
    EXPECT_FLOAT_EQ(HatchPitch, 20) << "the boxes as the page reads them";
    // Back from a picture's page, a ticked "クロス" shows its group again.
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.ComboBox1Change();
    dlg.CheckBox1->setChecked(true);
    // Going to the metafile page hides the group although the tick stays. The type's page must
    // therefore derive the group's visibility from the tick again.
    dlg.ComboBox3Change();
    EXPECT_FALSE(visible(dlg.RadioGroup1));
    dlg.ComboBox1->setCurrentIndex(2);
    dlg.ComboBox1Change();
    EXPECT_TRUE(visible(dlg.CheckBox1));
    EXPECT_TRUE(visible(dlg.RadioGroup1));
    // Paper millimetres through the current group's scale, as Enter and OK take them.
    GroupScale[CurrentGroup & 15] = 2;
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.ComboBox1Change();
    EXPECT_FLOAT_EQ(HatchPitch, 1500);
    EXPECT_FLOAT_EQ(HatchLinePitch, 50);
}

// Only the exact capitalisations are listed.
TEST_F(HatchDialog, TheFolderListsExactExtensionsOnly) {
    std::filesystem::create_directories(folder_.Path() + "/hatch");
    // The files are empty, which is enough for the listing and also makes a.emf a file that cannot
    // be loaded.
    for (const char* n : {"a.emf", "b.BMP", "c.Emf"}) folder_.Write(std::string("hatch/") + n, "");
    THatchDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox3->count(), 1);
    EXPECT_EQ(dlg.ComboBox3->itemText(0).toStdString(), "a.emf");
    ASSERT_EQ(dlg.ComboBox4->count(), 1);
    EXPECT_EQ(dlg.ComboBox4->itemText(0).toStdString(), "b.BMP");
    // A file that does not load leaves the patterns as they were.
    TMetafile* kept = FillMetafile;
    dlg.ComboBox3->setCurrentIndex(0);
    dlg.ComboBox3Change();
    // The source switches to the metafile even when loading fails; only the pattern itself keeps
    // its former object.
    EXPECT_EQ(HatchByMetafile, 1);
    EXPECT_EQ(FillMetafile, kept);
}

// The preview's pixels: black where a line runs, in 165 x 165.
class HatchPreview : public HatchDialog {
protected:
    // A point outside the image counts as not black, so an EXPECT_FALSE on it proves nothing
    // unless the point lies within 165 x 165.
    bool black(const QImage& im, int x, int y) { return im.valid(x, y) && qGray(im.pixel(x, y)) < 128; }
};

TEST_F(HatchPreview, LinesLieWhereTheRuleSays) {
    HatchFamilyInput startUp{.kind = 0, .angle = 45, .c = 60, .d = 2};
    auto lines = HatchFamilyLines(startUp);
    ASSERT_GE(lines.size(), 3u);
    // A line at 45 degrees meets the axes at its distance from the corner times the square root of
    // two. Distances 120, 116 and 124 give 169.7, 164.0 and 175.4, rounded to 170, 164 and 175:
    // the middle line comes first, then the near and the far side.
    const HatchLine first[] = {{0, 170, 170, 0}, {0, 164, 164, 0}, {0, 175, 175, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[size_t(i)].x1, first[i].x1);
        EXPECT_EQ(lines[size_t(i)].y1, first[i].y1);
        EXPECT_EQ(lines[size_t(i)].x2, first[i].x2);
    }
    // Each row picks one line by index, so the order in which lines are produced is tested as
    // well. Falling lines are measured from the right edge: at -30 degrees a distance of 40 gives
    // 165 - 40 / sin 30 = 85 on the top edge and 40 / cos 30 = 46 on the side.
    const struct {
        const char* name;
        HatchFamilyInput in;
        size_t index;
        HatchLine line;
    } rows[] = {
        {"c 30 d 3", {.kind = 0, .angle = 45, .c = 30, .d = 3}, 0, {0, 85, 85, 0}},
        {"two lines falling", {.kind = 1, .angle = -30, .c = 20, .d = 2}, 0, {165, 46, 85, 0}},
        {"two lines falling side", {.kind = 1, .angle = -30, .c = 20, .d = 2}, 1, {165, 42, 93, 0}},
        {"one line dotted", {.kind = 2, .angle = 0, .dots = true, .c = 3, .d = 3}, 1, {0, 3, 165, 3, true}},
        {"one line last", {.kind = 2, .angle = 0, .dots = true, .c = 3, .d = 3}, 76, {0, 234, 165, 234}},
        {"crossed at 0", {.kind = 2, .cross = 1, .angle = 0, .c = 3, .d = 3}, 39, {6, 0, 6, 165}},
        {"stack bond", {.kind = 3, .angle = 0, .c = 10, .d = 1, .e = 20}, 12, {39, 0, 39, 165}},
        {"stack bond detail", {.kind = 3, .angle = 0, .c = 10, .d = 1, .e = 20}, 18, {0, 21, 165, 21}},
        {"running bond joint 1", {.kind = 4, .angle = 0, .c = 10, .d = 1, .e = 20}, 1, {-146, 1, -146, 19}},
        {"running bond course 2", {.kind = 4, .angle = 0, .c = 10, .d = 1, .e = 20}, 13, {0, 39, 165, 39}},
        {"running bond joint 2", {.kind = 4, .angle = 0, .c = 10, .d = 1, .e = 20}, 14, {-126, 21, -126, 39}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto got = HatchFamilyLines(r.in);
        ASSERT_GT(got.size(), r.index);
        const HatchLine& l = got[r.index];
        // The dotted flag is part of the comparison, so a line in the right place but of the wrong
        // style fails.
        EXPECT_EQ(std::tuple(l.x1, l.y1, l.x2, l.y2, l.dotted),
                  std::tuple(r.line.x1, r.line.y1, r.line.x2, r.line.y2, r.line.dotted));
    }
    // Mirrored at 90: the second pass at -90 draws nothing.
    EXPECT_EQ(HatchFamilyLines({.kind = 2, .cross = 2, .angle = 90, .c = 3, .d = 3}).size(),
              HatchFamilyLines({.kind = 2, .angle = 90, .c = 3, .d = 3}).size());
    // Without detail the stack bond's lines run on the joints' middle.
    const auto plain = HatchFamilyLines({.kind = 3, .angle = 0, .detail = false, .c = 10, .d = 0, .e = 20});
    EXPECT_EQ(plain.size(), 18u);
    EXPECT_EQ(plain[0].y1, 20);
    // No spacing, however fine or wrong, runs away.
    for (double c : {0.0, -3.0, 1e-9})
        EXPECT_LE(HatchFamilyLines({.kind = 0, .c = c, .d = 1}).size(), 3u * 234u) << c;
}

TEST_F(HatchPreview, TheDialogDrawsThePreview) {
    THatchDlg& dlg = open();
    const QImage& im = dlg.Preview;
    ASSERT_EQ(im.size(), QSize(165, 165));
    // Points on a line from (0, n) to (n, 0) have x + y = n. Here 85 + 85 is 170 and hits the
    // line, while 80 + 80 is 160 and misses it; further down 42 + 43 is 85.
    EXPECT_TRUE(black(im, 85, 85)) << "(0, 170)-(170, 0)";
    EXPECT_FALSE(black(im, 80, 80));
    HatchLinePitch = 300;
    type(dlg.Edit3, "3");
    // Enter redraws the preview at once. It is read again through dlg.Preview, the picture the
    // dialog holds now.
    dlg.Edit3KeyDown();
    EXPECT_TRUE(black(dlg.Preview, 42, 43)) << "(0, 85)-(85, 0)";
    // A zero pitch draws nothing and does not hang.
    type(dlg.Edit2, "0");
    dlg.Edit2KeyDown();
    // Every fifth pixel in both directions is sampled, 33 by 33 points over the whole preview.
    for (int y = 0; y < 165; y += 5)
        for (int x = 0; x < 165; x += 5) ASSERT_FALSE(black(dlg.Preview, x, y));
}

// The palette's right release makes the built-in type the source; the menu
// while hatching keeps it. Either opens one dialog at a time.
TEST_F(HatchDialog, TheOpenersSetTheSourceFlags) {
    for (bool byPalette : {true, false}) {
        SCOPED_TRACE(byPalette ? "palette" : "menu");
        // Checked at the start of each round, since a flag left at 1 by the previous round would
        // keep the dialog from opening.
        EXPECT_EQ(HatchDlgOpen, 0);
        // The metafile is made the source beforehand, so the two openers end in different states:
        // the palette switches to the built-in type, the menu leaves the metafile chosen.
        HatchByType = 0, HatchByMetafile = 1;
        w->K35Click();
        if (byPalette) ColorDlg->SpeedButton2MouseUp(Qt::RightButton);
        else w->K37Click();
        ASSERT_NE(HatchDlg, nullptr);
        THatchDlg* first = HatchDlg;
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(HatchByType, byPalette ? 1 : 0);
        EXPECT_EQ(HatchByMetafile, byPalette ? 0 : 1);
        // Both openers are tried again while the dialog is open, whichever of them opened it,
        // because they share the one flag.
        w->K37Click();
        ColorDlg->SpeedButton2MouseUp(Qt::RightButton);
        EXPECT_EQ(HatchDlg, first) << "no second dialog";
        first->CancelBtnClick();
        processEvents();
        EXPECT_EQ(HatchDlgOpen, 0);
        EXPECT_EQ(HatchDlg, nullptr);
    }
}

// Presets of "Hatch.Con": names up to the first missing key, pitches in tenths.
TEST_F(HatchDialog, APresetRestoresItsTypeAndBoxes) {
    // Key 2 is missing, so reading stops there and c is not listed: two names. In section a,
    // HatchPitch=2 means 0.2 mm, stored as 0.2 * 100 = 20, and CrossKind=1 becomes HatchCross 2.
    // Section b is in drawing units, so 500, 2000 and 100 are only divided by ten.
    folder_.Write("Hatch.Con", "[torokumei]\n0=a\n1=b\n3=c\n[a]\nHatch=2\nShukushaku=1\nHatchPitch=2\nTensen=1\nCross=1\n"
                               "CrossKind=1\n[b]\nHatch=3\nShukushaku=0\nTatePitch=500\nHatchPitch=2000\nSenPitch=100\n");
    THatchDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox2->count(), 2);
    dlg.ComboBox2->setCurrentIndex(0);
    dlg.ComboBox2Change();
    EXPECT_EQ(HatchKind, 2);
    EXPECT_EQ(text(dlg.Edit2), "0.2");
    EXPECT_FLOAT_EQ(HatchPitch, 20);
    EXPECT_EQ(HatchAddDots, 1);
    EXPECT_EQ(HatchCross, 2);
    EXPECT_EQ(dlg.ComboBox2->currentIndex(), 0) << "the list keeps showing the preset";
    dlg.ComboBox2->setCurrentIndex(1);
    dlg.ComboBox2Change();
    EXPECT_EQ(HatchKind, 3);
    EXPECT_FLOAT_EQ(HatchVerticalPitch, 50);
    EXPECT_FLOAT_EQ(HatchPitch, 200);
    EXPECT_FLOAT_EQ(HatchLinePitch, 10);
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.ComboBox1Change();
    // The selection is cleared so that the list does not name a preset whose values are no longer
    // in the boxes.
    EXPECT_EQ(dlg.ComboBox2->currentIndex(), -1) << "a type chosen by hand is no preset";
}

// Through the menu while hatching: open, change, OK and close leave the
// drawing as it was.
TEST_F(HatchDialog, ThroughTheMenuTheDialogChangesSettingsOnly) {
    // The script types a pitch and then chooses type 3, so OK closes on that type's own defaults.
    // The output holds one name=value entry for each setting asked for by state, which is what the
    // searches below look for.
    const std::string out = play(
        "call TMDIChild.K35Click\ncall TMDIChild.K37Click\ncheck screen\n"
        "focus HatchDlg.Edit2\ntype HatchDlg.Edit2 20\nkey Return\ncheck screen\n"
        "call HatchDlg.ComboBox1Change.3\ncheck screen\ncall HatchDlg.OKBtnClick\ncheck screen\n"
        "state HatchPitch HatchKind HatchDlgOpen\n");
    EXPECT_NE(out.find("HatchKind=3"), std::string::npos) << out;
    EXPECT_NE(out.find("HatchDlgOpen=0"), std::string::npos) << out;
}

// A metafile twice as wide as high: tiles of 33 x 16, ten rows to y 160, and
// the pattern is the loaded picture at the tile's size.
TEST_F(HatchPreview, AMetafileIsTiledInItsProportions) {
    std::filesystem::create_directories(folder_.Path() + "/hatch");
    TMetafile picture;
    picture.Width = 200, picture.Height = 100;
    {
        // The inner block ends the canvas before the picture is saved, so drawing is finished by
        // then.
        TMetafileCanvas c(picture);
        c.Brush.Color = clBlack;
        c.Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});   // the left half black
    }
    // 2 by 1 inches: 192 x 96 pixels of the screen.
    ASSERT_TRUE(picture.SaveToFile(folder_.Path() + "/hatch/half.emf", true, 50.8, 25.4));
    folder_.Write("hatch/broken.emf", "not a metafile");
    THatchDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox3->count(), 2);
    // The list is in name order: broken.emf is entry 0 and half.emf entry 1.
    dlg.ComboBox3->setCurrentIndex(1);
    dlg.ComboBox3Change();
    ASSERT_NE(FillMetafile, nullptr);
    EXPECT_EQ(HatchByMetafile, 1);
    // Five tiles span the preview, 165 / 5 = 33 wide. The height keeps the proportion, 33 * 96 /
    // 192 = 16.5, cut to 16, and ten whole rows of 16 end at 160.
    EXPECT_EQ(std::pair(FillMetafile->Width, FillMetafile->Height), std::pair(33, 16));
    EXPECT_EQ(dlg.MetaTile, QSize(33, 16));
    EXPECT_EQ(dlg.MetaPicture, QSize(165, 160));
    const QImage& im = dlg.Preview;
    // The first and last tile of the first and last row are probed. In a tile 33 wide, offset 4 is
    // in the black left half and 28 in the empty right half; the last column starts at 132 and the
    // last row at 144.
    for (int row : {0, 9})
        for (int col : {0, 4}) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            EXPECT_TRUE(black(im, col * 33 + 4, row * 16 + 8)) << "the tile's left half";
            EXPECT_FALSE(black(im, col * 33 + 28, row * 16 + 8)) << "its right half";
        }
    EXPECT_FALSE(black(im, 4, 162)) << "below the tenth row";
    // Enter in a pitch box draws it again; a file that does not load leaves pattern and preview.
    dlg.Edit2KeyDown();
    EXPECT_TRUE(black(dlg.Preview, 4, 8));
    const QImage shown = dlg.Preview;
    // Pointer and size are both compared later, so a failed load may neither replace the pattern
    // nor resize it in place.
    const TMetafile* kept = FillMetafile;
    dlg.ComboBox3->setCurrentIndex(0);
    dlg.ComboBox3Change();
    EXPECT_EQ(FillMetafile, kept);
    EXPECT_EQ(std::pair(FillMetafile->Width, FillMetafile->Height), std::pair(33, 16));
    EXPECT_EQ(dlg.Preview, shown);
}

// A bitmap of the folder becomes the fill picture; one that does not load
// leaves the picture and the preview as they were.
TEST_F(HatchPreview, ABitmapChoiceLoadsThePicture) {
    std::filesystem::create_directories(folder_.Path() + "/hatch");
    TBitmap tile(QImage(4, 2, QImage::Format_RGB32));
    tile.image.fill(Qt::white);
    // One red pixel in the last corner of a 4 by 2 picture shows up swapped axes, flipped rows and
    // exchanged colour channels alike.
    tile.SetPixelColour(3, 1, clRed);
    ASSERT_TRUE(tile.SaveToFile(folder_.Path() + "/hatch/a.BMP"));
    folder_.Write("hatch/b.bmp", "BM damaged");
    THatchDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox4->count(), 2);
    const QImage shown = dlg.Preview;
    for (const char* name : {"a.BMP", "b.bmp"}) {
        SCOPED_TRACE(name);
        // Set again in each round, so the damaged file too must be seen to switch the source. The
        // picture checked after it is still the one from a.BMP.
        HatchByType = 1;
        dlg.ComboBox4->setCurrentIndex(dlg.ComboBox4->findText(name));
        dlg.ComboBox4Change();
        EXPECT_EQ(HatchByBitmap, 1);
        EXPECT_EQ(HatchByType, 0);
        ASSERT_NE(FillBitmap, nullptr);
        EXPECT_EQ(std::pair(FillBitmap->Width(), FillBitmap->Height()), std::pair(4, 2));
        EXPECT_EQ(FillBitmap->PixelColour(3, 1), clRed);
        EXPECT_EQ(FillBitmap->PixelColour(0, 0), clWhite);
        EXPECT_EQ(dlg.Preview, shown) << "a bitmap has no preview";
        // A repaint must not draw a built-in pattern over the kept preview either.
        dlg.FormPaint();
        EXPECT_EQ(dlg.Preview, shown);
    }
}

// "登録" keeps the dialog's type, unit, pitches and options under a new name;
// the list reads them back. No type chosen opens nothing; a name the list
// holds or one that cannot be a section is refused.
TEST_F(HatchDialog, APresetIsRegisteredAndReadBack) {
    folder_.Write("Hatch.Con", "[torokumei]\n0=a\n[a]\nHatch=0\nShukushaku=1\nHatchPitch=300\nSenPitch=10\n");
    // Pitches are written as whole tenths, a half going to the even neighbour: 0.25 gives 2.5 and
    // is written as 2, 0.75 gives 7.5 and is written as 8. The value therefore comes back as 0.2
    // or 0.8. Type 2 writes no line pitch, and CrossKind is written only when the cross is ticked.
    const struct {
        const char* name;
        int type;
        bool scaleUnits;
        const char *pitch, *linePitch, *verticalPitch;
        bool dots, cross;
        int crossKind;
        const char* file;   // the section as written
        const char *shownPitch, *shownLinePitch, *shownVerticalPitch;
    } rows[] = {
        {"one line", 2, false, "0.25", "7", "9", true, true, 1,
         "Hatch=2|Shukushaku=1|HatchPitch=2|Tensen=1|Cross=1|CrossKind=1", "0.2", "1", "100"},
        {"one line plain", 2, true, "0.75", "7", "9", false, false, 0,
         "Hatch=2|Shukushaku=0|HatchPitch=8|Tensen=0|Cross=0", "0.8", "1", "100"},
        {"two lines", 1, false, "12", "1.5", "9", false, false, 0, "Hatch=1|Shukushaku=1|HatchPitch=120|SenPitch=15",
         "12", "1.5", "100"},
        {"running bond", 4, true, "210", "10", "60", false, false, 0,
         "Hatch=4|Shukushaku=0|TatePitch=600|HatchPitch=2100|SenPitch=100", "210", "10", "60"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        THatchDlg& dlg = open();
        dlg.ComboBox1->setCurrentIndex(r.type);
        dlg.ComboBox1Change();
        (r.scaleUnits ? dlg.RadioButton1 : dlg.RadioButton2)->setChecked(true);
        type(dlg.Edit2, r.pitch);
        type(dlg.Edit3, r.linePitch);
        type(dlg.Edit4, r.verticalPitch);
        dlg.CheckBox2->setChecked(r.dots);
        dlg.CheckBox1->setChecked(r.cross);
        if (r.cross) dlg.RadioGroup1->SetItemIndex(r.crossKind);
        dlg.Button1->click();
        processEvents();
        ASSERT_NE(SetteiToroku, nullptr);
        TSetteiToroku* t = SetteiToroku;
        EXPECT_EQ(t->windowTitle().toStdString(), "ハッチ設定登録");
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->Label1->text().toStdString(), "登録名をつけてください。");
        const std::string before = folder_.Read("Hatch.Con");
        // The refused names are one already in the list, three whose bracket or equals sign would
        // upset the file's syntax, and the section that holds the list itself.
        ASSERT_NO_FATAL_FAILURE(ExpectNamesRefused({"a", "x]", "[x", "a=b", "torokumei"}));
        EXPECT_EQ(folder_.Read("Hatch.Con"), before);
        t->Edit1->setText(QString::fromUtf8(r.name));
        t->OKBtnClick();
        processEvents();
        EXPECT_EQ(SetteiToroku, nullptr);
        // A new preset goes to the end of the list, and its key number is its position there. The
        // numbers must stay without a gap, because reading stops at the first missing one.
        EXPECT_EQ(dlg.ComboBox2->itemText(dlg.ComboBox2->count() - 1).toStdString(), r.name);
        // The section holds exactly the keys of its type.
        const TIniFile ini(folder_.Path() + "/Hatch.Con");
        std::vector<std::string> keys;
        ini.ReadSection(r.name, keys);
        std::string file;
        // Joining the keys in file order checks three things in one comparison: which keys exist,
        // their order and their values.
        for (const std::string& k : keys) file += (file.empty() ? "" : "|") + k + "=" + ini.ReadString(r.name, k, "");
        EXPECT_EQ(file, r.file);
        EXPECT_EQ(ini.ReadString("torokumei", std::to_string(dlg.ComboBox2->count() - 1), ""), r.name);

        // Loaded on a fresh dialog after another type: the boxes and options come back.
        delete HatchDlg;
        THatchDlg& again = open();
        // Another type is chosen first, 4 or, for a preset of type 4, 0. Without it the settings
        // left from registering could pass for the loaded ones.
        again.ComboBox1->setCurrentIndex(r.type == 4 ? 0 : 4);
        again.ComboBox1Change();
        again.ComboBox2->setCurrentIndex(again.ComboBox2->findText(QString::fromUtf8(r.name)));
        again.ComboBox2Change();
        EXPECT_EQ(HatchKind, r.type);
        EXPECT_EQ(again.RadioButton1->isChecked(), r.scaleUnits);
        EXPECT_EQ(text(again.Edit2), r.shownPitch);
        // Boxes are compared only where the type shows them, so the expected texts of the other
        // columns do not matter for that row.
        if (r.type != 2) EXPECT_EQ(text(again.Edit3), r.shownLinePitch);
        if (r.type >= 3) EXPECT_EQ(text(again.Edit4), r.shownVerticalPitch);
        if (r.type == 2) {
            EXPECT_EQ(HatchAddDots, r.dots ? 1 : 0);
            EXPECT_EQ(HatchCross, r.cross ? r.crossKind + 1 : 0);
        }
    }
    // No type chosen (a metafile, say): "登録" opens nothing.
    THatchDlg& dlg = open();
    // No change handler is called here: the button itself looks at the combo's index.
    dlg.ComboBox1->setCurrentIndex(-1);
    dlg.Button1->click();
    processEvents();
    EXPECT_EQ(SetteiToroku, nullptr);
}

// The register dialog reads the hatch dialog's boxes: closing the hatch
// dialog, by any of its ways, closes it too and writes nothing.
TEST_F(HatchDialog, ClosingTheDialogClosesItsRegisterDialog) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        THatchDlg& dlg = open();
        // A type must be chosen first, as "登録" opens nothing without one.
        dlg.ComboBox1->setCurrentIndex(0);
        dlg.Button1Click();
        ASSERT_NE(SetteiToroku, nullptr);
        // A valid name is already waiting in the box, so a close that completed the registration
        // would leave a "Hatch.Con" behind.
        SetteiToroku->Edit1->setText("late");
        if (way == 0) dlg.OKBtnClick();
        else if (way == 1) dlg.CancelBtnClick();
        else dlg.close();
        processEvents();
        EXPECT_EQ(HatchDlg, nullptr);
        EXPECT_EQ(SetteiToroku, nullptr);
        EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "/Hatch.Con"));
    }
}

// As a user from the property palette: every built-in type, a metafile and a
// bitmap of the hatch folder previewed, a preset registered and loaded back,
// the drawing untouched throughout.
TEST_F(HatchDialog, FromThePaletteEveryPatternIsShownAndAPresetComesBack) {
    std::filesystem::create_directories(folder_.Path() + "/hatch");
    TMetafile tile;
    tile.Width = 20, tile.Height = 10;
    {
        TMetafileCanvas c(tile);
        c.MoveTo(0, 5);
        c.LineTo(20, 5);
    }
    ASSERT_TRUE(tile.SaveToFile(folder_.Path() + "/hatch/line.emf", true, 50.8, 25.4));
    TBitmap dots(QImage(2, 2, QImage::Format_RGB32));
    dots.image.fill(Qt::black);
    ASSERT_TRUE(dots.SaveToFile(folder_.Path() + "/hatch/dots.bmp"));
    // The picture of the dialog is written beside the hatch folder and not into it, so it cannot
    // mix with the listed patterns.
    const std::string png = folder_.Path() + "/hatch.png";
    std::string script = "call ColorDlg.SpeedButton2MouseUp.R\ncheck screen\n";
    for (int kind = 0; kind < 5; ++kind)
        script += "call HatchDlg.ComboBox1Change." + std::to_string(kind) + "\nstate HatchKind\ncheck screen\n";
    // The typed 0.25 is first stored as 25, but the preset keeps 2 tenths and loads as 0.2, stored
    // as 20. Expecting HatchPitch=20 after a detour over type 4 thus proves that the value came
    // from the file. The folder starts without presets, so the new one is entry 0.
    script +=
        "call HatchDlg.ComboBox3Change.0\nstate HatchByMetafile\ncheck screen\n"
        "call HatchDlg.ComboBox4Change.0\nstate HatchByBitmap\ncheck screen\n"
        "call HatchDlg.ComboBox1Change.2\nfocus HatchDlg.Edit2\ntype HatchDlg.Edit2 0.25\nkey Return\n"
        "call HatchDlg.Button1Click\ntype SetteiToroku.Edit1 mine\ncall SetteiToroku.OKBtnClick\n"
        "call HatchDlg.ComboBox1Change.4\ncall HatchDlg.ComboBox2Change.0\nstate HatchKind HatchPitch\n"
        "png HatchDlg " + png + "\ncall HatchDlg.CancelBtnClick\ncheck screen\nstate HatchDlgOpen\n";
    const std::string out = play(script);
    for (const char* said : {"HatchKind=0\n", "HatchKind=1\n", "HatchKind=3\n", "HatchKind=4\n",
                             "HatchByMetafile=1\n", "HatchByBitmap=1\n", "HatchKind=2\nHatchPitch=20\n",
                             "HatchDlgOpen=0\n"})
        EXPECT_NE(out.find(said), std::string::npos) << said << out;
    // Both pictures outlive the later choices: going back to a built-in type changes the source
    // flags but keeps the loaded bitmap and metafile.
    ASSERT_NE(FillBitmap, nullptr);
    EXPECT_EQ(FillBitmap->Width(), 2);
    ASSERT_NE(FillMetafile, nullptr);
    EXPECT_EQ(FillMetafile->Width, 33);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(378, 280));
}

}  // namespace
