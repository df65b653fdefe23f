// The hatch dialog "Hatch": its pages by type, Enter and OK in its boxes, the
// preview's pixels, the hatch folder's listing and the openers' source flags.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include "dialogs/hatchdlg.h"
#include "platform/radiogroup.h"
#include "state/colour_settings.h"
#include "state/opening_settings.h"
#include "state/workingview.h"
#include "support/play_fixture.h"
#include "support/program_folder.h"
#include "tools/polygons/hatch_pattern.h"

namespace {

class HatchDialog : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        folder_.Enter();
        ScaleDenominator = 100;
        GroupScale[CurrentGroup & 15] = 1;
        HatchAngle = 45, HatchPitch = 3000, HatchLinePitch = 100, HatchVerticalPitch = 100;
        HatchKind = 0, HatchCross = 0, HatchAddDots = 0, ShowDetail = 1;
        HatchByType = 1, HatchByMetafile = HatchByBitmap = 0;
    }
    void TearDown() override {
        delete HatchDlg;
        GroupScale[CurrentGroup & 15] = 1;
        PlayFixture::TearDown();
    }
    THatchDlg& open() {
        delete HatchDlg;
        HatchDlgOpen = 1;
        auto* form = MenuForm(HatchDlg, true);
        form->show();
        return *form;
    }
    static void type(QLineEdit* box, const char* text) {
        box->setText(QString::fromUtf8(text));
    }
    static bool visible(QWidget* w) { return !w->isHidden(); }
    static std::string text(const QWidget* w) {
        if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
        return static_cast<const QLineEdit*>(w)->text().toStdString();
    }
    static bool isRed(const QLineEdit* box) { return box->palette().color(QPalette::Text) == QColor(Qt::red); }
    TestProgramFolder folder_;
};

// Enter and OK store the pitch boxes by the same unit rule.
TEST_F(HatchDialog, EnterAndOKStoreThePitchesAlike) {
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
            if (!byOK) EXPECT_FALSE(isRed(dlg.Edit2));
        }
        processEvents();
        EXPECT_EQ(HatchDlg, nullptr) << "OK releases the dialog";
        if (r.real) EXPECT_EQ(text(open().Edit2), r.typed) << "reopening shows the box as typed";
    }
}

TEST_F(HatchDialog, TheUnitButtonsReReadTheBoxes) {
    THatchDlg& dlg = open();
    type(dlg.Edit2, "30");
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
            if (!byOK && std::string(r.pitch) != "30") continue;
            HatchAngle = 7, HatchPitch = 11;
            THatchDlg& dlg = open();
            type(dlg.Edit1, r.angle);
            type(dlg.Edit2, r.pitch);
            ClearShownDialogs();
            if (r.said) ScriptedAnswers::push(mrOk);
            if (byOK) dlg.OKBtnClick();
            else dlg.Edit1KeyDown();
            ExpectShownOnly(r.said);
            EXPECT_FLOAT_EQ(HatchAngle, r.stored);
            if (r.said) EXPECT_FLOAT_EQ(HatchPitch, 11) << "nothing stored";
            processEvents();
            if (byOK) EXPECT_EQ(HatchDlg != nullptr, r.said != nullptr) << "only a refusal keeps it open";
            if (r.said && HatchDlg) EXPECT_TRUE(isRed(r.said == std::string("数値を入力してください。") ? dlg.Edit2 : dlg.Edit1));
        }
}

// Opening shows the page of the stored type.
TEST_F(HatchDialog, OpeningShowsThePageOfTheStoredType) {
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
            EXPECT_EQ(dlg.RadioGroup1->ItemIndex(), 1);
        }
        if (r.dots) EXPECT_TRUE(dlg.CheckBox2->isChecked());
        if (r.detail) EXPECT_FALSE(dlg.CheckBox3->isChecked());
        EXPECT_EQ(HatchCross, 2) << "opening changes no setting";
        EXPECT_FALSE(isRed(dlg.Edit2));
    }
}

// Choosing a type sets its defaults and stores them; typed text only stores the boxes.
TEST_F(HatchDialog, ChoosingATypeSetsItsDefaults) {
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
    THatchDlg& dlg = open();
    HatchKind = 3, HatchByType = 0;
    type(dlg.Edit2, "20");
    QTest::keyClicks(dlg.ComboBox1->lineEdit(), "x");
    EXPECT_EQ(HatchByType, 1);
    EXPECT_EQ(HatchKind, 3) << "typed text sets no defaults";
    EXPECT_FLOAT_EQ(HatchPitch, 20) << "the boxes as the page reads them";
}

// Only the exact capitalisations are listed.
TEST_F(HatchDialog, TheFolderListsExactExtensionsOnly) {
    std::filesystem::create_directories(folder_.Path() + "/hatch");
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
    EXPECT_EQ(HatchByMetafile, 1);
    EXPECT_EQ(FillMetafile, kept);
}

// The preview's pixels: black where a line runs, in 165 x 165.
class HatchPreview : public HatchDialog {
protected:
    bool black(const QImage& im, int x, int y) { return im.valid(x, y) && qGray(im.pixel(x, y)) < 128; }
};

TEST_F(HatchPreview, LinesLieWhereTheRuleSays) {
    HatchFamilyInput startUp{.kind = 0, .angle = 45, .c = 60, .d = 2};
    auto lines = HatchFamilyLines(startUp);
    ASSERT_GE(lines.size(), 3u);
    const HatchLine first[] = {{0, 170, 170, 0}, {0, 164, 164, 0}, {0, 175, 175, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[size_t(i)].x1, first[i].x1);
        EXPECT_EQ(lines[size_t(i)].y1, first[i].y1);
        EXPECT_EQ(lines[size_t(i)].x2, first[i].x2);
    }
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
    EXPECT_TRUE(black(im, 85, 85)) << "(0, 170)-(170, 0)";
    EXPECT_FALSE(black(im, 80, 80));
    HatchLinePitch = 300;
    type(dlg.Edit3, "3");
    dlg.Edit3KeyDown();
    EXPECT_TRUE(black(dlg.Preview, 42, 43)) << "(0, 85)-(85, 0)";
    // A zero pitch draws nothing and does not hang.
    type(dlg.Edit2, "0");
    dlg.Edit2KeyDown();
    for (int y = 0; y < 165; y += 5)
        for (int x = 0; x < 165; x += 5) ASSERT_FALSE(black(dlg.Preview, x, y));
}

// The palette's right release makes the built-in type the source; the menu keeps it.
TEST_F(HatchDialog, TheOpenersSetTheSourceFlags) {
    EXPECT_EQ(HatchDlgOpen, 0);
    HatchByType = 0, HatchByMetafile = 1;
    THatchDlg& dlg = open();
    EXPECT_EQ(HatchByMetafile, 1) << "opening itself keeps the source";
    dlg.CancelBtnClick();
    processEvents();
    EXPECT_EQ(HatchDlgOpen, 0);
    EXPECT_EQ(HatchDlg, nullptr);
}

// Presets of "Hatch.Con": names up to the first missing key, pitches in tenths.
TEST_F(HatchDialog, APresetRestoresItsTypeAndBoxes) {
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
}

// Through the menu while hatching: open, change, OK and close leave the
// drawing as it was.
TEST_F(HatchDialog, ThroughTheMenuTheDialogChangesSettingsOnly) {
    const std::string out = play(
        "call TMDIChild.K35Click\ncall TMDIChild.K37Click\ncheck screen\n"
        "focus HatchDlg.Edit2\ntype HatchDlg.Edit2 20\nkey Return\ncheck screen\n"
        "call HatchDlg.ComboBox1Change.3\ncheck screen\ncall HatchDlg.OKBtnClick\ncheck screen\n"
        "state HatchPitch HatchKind HatchDlgOpen\n");
    EXPECT_NE(out.find("HatchKind=3"), std::string::npos) << out;
    EXPECT_NE(out.find("HatchDlgOpen=0"), std::string::npos) << out;
}

}  // namespace
