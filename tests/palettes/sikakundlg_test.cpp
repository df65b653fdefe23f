// The numeric rectangle dialog "四角形・柱　数値入力": what its OK reads or
// refuses, what an opening shows, the corner kind's labels, the presets of
// "Hasira.Con" chosen and registered, and rectangles placed click by click.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "dialogs/setteitoroku.h"
#include "dialogs/sikakundlg.h"
#include "figures/numeric_rectangle.h"
#include "input/selectparts.h"
#include "platform/paintbox.h"
#include "state/figure_settings.h"
#include "state/part_settings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/configparser_check.h"
#include "support/play_fixture.h"
#include "support/program_folder.h"
#include "window/mdichild.h"

namespace {

// Runs the numeric rectangle dialog against the real globals: a test opens the form, fills its
// boxes, calls its handlers directly and then checks the Sikaku and offset variables, the records
// held in PlaceBuffer and ToolMode. Those globals outlive a test, so they are put back both before
// and after each one. An OK that succeeds closes the form, so a reference from open() must not be
// used once events have run.
class RectangleDialog : public PlayFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up returns here, before the folder is entered or the
        // globals are touched.
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        folder_.Enter();
        reset();
    }
    void TearDown() override {
        // The form goes before the globals are reset and before the base fixture is torn down.
        if (Sikaku_NDlg) delete Sikaku_NDlg;
        reset();
        PlayFixture::TearDown();
    }
    static void reset() {
        SikakuNWidth = SikakuNHeight = SikakuNDoubleOffset = SikakuNChamferX = SikakuNChamferY = 0;
        // Kind 3 stands for no corner kind: it is what OK stores when the combo box has no
        // selection (-1), and an opening shows it as -1 again.
        SikakuNChamferKind = 3;
        FigureOffsetX = FigureOffsetY = 0;
    }
    TSikaku_NDlg& open() {
        // A form still open from an earlier step is dropped first, so each call gives a new form
        // filled from the current variables. This relies on the global pointer turning null when
        // its form dies.
        if (Sikaku_NDlg) delete Sikaku_NDlg;
        auto* form = MenuForm(Sikaku_NDlg, true);
        form->show();
        return *form;
    }
    // Selects the item and then calls the change handler itself, so a test can also set the index
    // alone when it wants no relabelling.
    static void corner(TSikaku_NDlg& dlg, int item) {
        dlg.ComboBox2->setCurrentIndex(item);
        dlg.ComboBox2Change();
    }
    static size_t held() {
        size_t n = 0;
        // The records are counted by walking them; the cast to void only keeps the unused loop
        // variable quiet.
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) (void)f, ++n;
        return n;
    }
    static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
    TestProgramFolder folder_;
};

constexpr float Kept = -99;   // a variable the row leaves as it was
// Lies outside the kinds 0 to 3 that OK stores, so an untouched variable cannot pass for a stored
// one.
constexpr uint8_t KeptKind = 200;

// Each box is read into its variable in turn; a refusal keeps the dialog
// open with what was read so far.
TEST_F(RectangleDialog, OKReadsTheValuesOrRefusesThem) {
    // The rows also fix the order of reading. Text that is no number stops at its box, so the kind
    // and offsets stay Kept; a size refusal comes later, when both are already stored. The limit
    // shows in the notch rows: 40 + 10 = 50 is half of the side 100 and fits, 41 + 10 = 51 does
    // not. "2*50" is worked out to 100, and a typed Y offset of 20 is stored as -20.
    const struct {
        const char* name;
        int item;   // corner kind, -1 none
        const char *x, *y, *d, *cx, *cy, *ox, *oy;
        const char* said;
        std::array<float, 5> values;   // W, H, D, cx, cy
        uint8_t kind;
        float offsetX, offsetY;
        // A plain outline is 4 records, and an inset adds a second outline: the notched corner
        // gives 12 records an outline, so 24 with its inset, and the chamfered and round ones give
        // 8, so 16.
        size_t records;   // held; 0 nothing built
    } rows[] = {
        {"plain", -1, "100", "50", "0", "3", "4", "10", "20", nullptr, {100, 50, 0, 0, 0}, 3, 10, -20, 4},
        {"empty X", -1, "", "", "", "", "", "", "", nullptr, {0, 0, 0, 0, 0}, 3, 0, 0, 4},
        {"empty Y is a square", 0, "2*50", "", "2", "10", "10", "0", "0", nullptr, {100, 100, 2, 10, 10}, 0, 0, 0, 16},
        {"chamfer smaller than the inset", 0, "100", "", "5", "0", "0", "0", "0",
         "オフセットまたは面取りが大きすぎます。", {100, 100, 5, 0, 0}, 0, 0, 0, 0},
        {"chamfer without an inset", 0, "100", "", "0", "3", "0", "0", "0", nullptr, {100, 100, 0, 3, 0}, 0, 0, 0, 4},
        {"notch too deep", 1, "100", "100", "10", "41", "10", "0", "0", "オフセットまたは面取りが大きすぎます。",
         {100, 100, 10, 41, 10}, 1, 0, 0, 0},
        {"notch just fits", 1, "100", "100", "10", "40", "10", "0", "0", nullptr, {100, 100, 10, 40, 10}, 1, 0, 0, 24},
        {"round reads the hidden y", 2, "100", "80", "0", "10", "x", "0", "0", "数値を入力してください。",
         {100, 80, 0, 10, Kept}, KeptKind, Kept, Kept, 0},
        {"round takes the radius twice", 2, "100", "80", "2", "10", "3", "0", "0", nullptr, {100, 80, 2, 10, 10}, 2, 0,
         0, 16},
        {"round too large", 2, "100", "80", "2", "41", "0", "0", "0", "オフセットまたは面取りが大きすぎます。",
         {100, 80, 2, 41, 41}, 2, 0, 0, 0},
        {"no number", -1, "100", "a", "0", "0", "0", "0", "0", "数値を入力してください。", {100, Kept, Kept, Kept, Kept},
         KeptKind, Kept, Kept, 0},
    };
    // Must stay in the order of the values array, since both are indexed together below.
    float* vars[] = {&SikakuNWidth, &SikakuNHeight, &SikakuNDoubleOffset, &SikakuNChamferX, &SikakuNChamferY};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The marks are set before the form opens. Whatever the opening shows because of them does
        // not matter, as all seven boxes are overwritten below.
        for (float* v : vars) *v = Kept;
        SikakuNChamferKind = KeptKind;
        FigureOffsetX = FigureOffsetY = Kept;
        EmptyBuffer(PlaceBuffer);
        ToolMode = tmLine;
        TSikaku_NDlg& dlg = open();
        corner(dlg, r.item);
        // Only the first entry names std::pair; the element type is deduced from it and the other
        // braces convert to it.
        for (auto [box, t] : {std::pair{dlg.Edit1, r.x}, {dlg.Edit2, r.y}, {dlg.Edit3, r.d}, {dlg.Edit7, r.cx},
                              {dlg.Edit8, r.cy}, {dlg.Edit5, r.ox}, {dlg.Edit6, r.oy}})
            box->setText(QString::fromUtf8(t));
        ClearShownDialogs();
        // An answer is queued only for a row that expects a message, so that none is left over for
        // the next row.
        if (r.said) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        ExpectShownOnly(r.said);
        for (size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(*vars[k], r.values[k]) << "value " << k;
        EXPECT_EQ(SikakuNChamferKind, r.kind);
        EXPECT_EQ(FigureOffsetX, r.offsetX);
        EXPECT_EQ(FigureOffsetY, r.offsetY);
        EXPECT_EQ(held(), r.records);
        EXPECT_EQ(ToolMode, r.records ? tmPlaceFigure : tmLine);
        // Closing finishes in the event loop, so the pointer is checked only after events have
        // run.
        processEvents();
        EXPECT_EQ(Sikaku_NDlg != nullptr, r.said != nullptr) << "only a refusal keeps the dialog open";
    }
}

// An opening shows the last values, the offsets back at "0"; the labels of
// the round kind follow only a change by the user.
TEST_F(RectangleDialog, AnOpeningShowsWhatWasReadAndTheCornerKindRelabels) {
    TSikaku_NDlg& first = open();
    // A stored width of 0 shows as an empty box, while an inset of 0 shows as "0".
    EXPECT_EQ(text(first.Edit1), "");
    EXPECT_EQ(text(first.Edit3), "0");
    EXPECT_EQ(first.ComboBox2->currentIndex(), -1);
    corner(first, 2);
    EXPECT_EQ(first.Label8->text().toStdString(), "半径=");
    EXPECT_TRUE(first.Edit8->isHidden());
    EXPECT_TRUE(first.Label7->isHidden());
    // Y is left blank, so it takes the width. 0.1 is kept as a float and shown with 15 digits,
    // hence 0.100000001490116 in both boxes of the next opening.
    first.Edit1->setText("0.1"), first.Edit3->setText("0.05"), first.Edit7->setText("0.02");
    first.Edit5->setText("7"), first.Edit6->setText("8");
    first.OKBtnClick();
    processEvents();
    TSikaku_NDlg& again = open();
    EXPECT_EQ(text(again.Edit1), "0.100000001490116");
    EXPECT_EQ(text(again.Edit2), "0.100000001490116");
    EXPECT_EQ(again.ComboBox2->currentIndex(), 2);
    EXPECT_EQ(again.Label8->text().toStdString(), "x=") << "until the user changes the kind";
    EXPECT_FALSE(again.Edit8->isHidden());
    // The round kind stored its radius 0.02 as both x and y, so the two boxes agree.
    EXPECT_EQ(text(again.Edit8), text(again.Edit7));
    EXPECT_EQ(text(again.Edit5), "0");
    EXPECT_EQ(text(again.Edit6), "0");
    corner(again, 0);
    EXPECT_EQ(again.Label8->text().toStdString(), "x=");
    EXPECT_FALSE(again.Edit8->isHidden());
    again.ComboBox2->setCurrentIndex(-1);
    again.ComboBox2Change();
    EXPECT_FALSE(again.Edit8->isHidden()) << "no selection changes nothing";
}

TEST_F(RectangleDialog, PresetsFillTheFieldsAndTheCornerKind) {
    // Lengths in the file are tenths: X=4000 shows as 400 and nijusen=125 as 12.5. The [torokumei]
    // section lists the section names by number, and the file must exist before the form opens,
    // because the list is already filled then.
    folder_.Write("Hasira.Con",
                  "[torokumei]\n0=col\n1=bare\n2=half\n"
                  "[col]\nX=4000\nY=-1\nnijusen=125\nmentoriItem=1\nmentoriX=100\nmentoriY=50\n"
                  "[bare]\nX=3000\n[half]\nmentoriItem=2\nmentoriX=15\n");
    TSikaku_NDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox1->count(), 3);
    auto preset = [&](int n) {
        dlg.ComboBox1->setCurrentIndex(n);
        dlg.ComboBox1Change();
    };
    dlg.Edit2->setText("7");
    preset(0);
    EXPECT_EQ(text(dlg.Edit1), "400");
    EXPECT_EQ(text(dlg.Edit2), "7") << "-1 is no value";
    EXPECT_EQ(text(dlg.Edit3), "12.5");
    EXPECT_EQ(dlg.ComboBox2->currentIndex(), 1);
    EXPECT_EQ(text(dlg.Edit7), "10");
    EXPECT_EQ(text(dlg.Edit8), "5");
    // The steps build on each other: this preset has no mentoriX, so the "10" comes from preset 0,
    // as does the "5" checked after preset 2.
    preset(1);
    EXPECT_EQ(text(dlg.Edit1), "300");
    EXPECT_EQ(dlg.ComboBox2->currentIndex(), -1) << "no corner kind in the preset clears it";
    EXPECT_EQ(text(dlg.Edit7), "10");
    preset(2);
    EXPECT_EQ(dlg.ComboBox2->currentIndex(), 2);
    EXPECT_EQ(text(dlg.Edit7), "1.5");
    EXPECT_EQ(text(dlg.Edit8), "5") << "a missing key leaves its field";
}

// A preset is written in tenths, read back by an independent INI reader;
// without an X nothing is registered.
TEST_F(RectangleDialog, APresetIsRegisteredAndLoadedBack) {
    TSikaku_NDlg& dlg = open();
    auto registerAs = [&](const char* name) {
        DialogAnswer answer;
        // Runs inside the name dialog that Button2Click opens, so the answer has to be pushed
        // before that call. The cast assumes that this dialog is the next one shown.
        answer.inside = [name](QDialog* form) {
            auto* t = static_cast<TSetteiToroku*>(form);
            EXPECT_EQ(t->windowTitle().toStdString(), "四角形・柱 設定登録");
            t->Edit1->setText(QString::fromUtf8(name));
            t->OKBtnClick();
        };
        ScriptedAnswers::push(answer);
        dlg.Button2Click();
    };
    // X is still empty here, so this answer goes to the message box. The count of 2 further down
    // shows that the attempt registered nothing.
    ScriptedAnswers::push(mrOk);
    dlg.Button2Click();
    EXPECT_EQ(ShownDialogs().back().text, "X,Y値を入力してください。");
    dlg.Edit1->setText("450"), dlg.Edit3->setText("2.5");
    registerAs("柱450");
    corner(dlg, 0);
    // 0.25 is 2.5 tenths, which is written as 2 and so comes back as "0.2".
    dlg.Edit2->setText("300"), dlg.Edit7->setText("15"), dlg.Edit8->setText("0.25");
    registerAs("面");
    EXPECT_EQ(dlg.ComboBox1->count(), 2);
    // The first entry has y equal to x because Y was blank, and no mentori keys because no corner
    // kind was chosen. Its section stands before [torokumei]; the second name joins that list
    // while its own section goes to the end.
    if (haveConfigparser()) {
        // Sections and keys in the file's order, names lowered by the reader.
        EXPECT_EQ(configparserLines(folder_.Path() + "/Hasira.Con", folder_.Path() + "/out.txt"),
                  "柱450|x=4500\n柱450|y=4500\n柱450|nijusen=25\n"
                  "torokumei|0=柱450\ntorokumei|1=面\n"
                  "面|x=4500\n面|y=3000\n面|nijusen=25\n面|mentoriitem=0\n面|mentorix=150\n面|mentoriy=2\n");
    }
    // A new form has to take its list from the file, so the count of 2 shows what was saved and
    // not what the old combo box held.
    delete Sikaku_NDlg;
    TSikaku_NDlg& again = open();
    ASSERT_EQ(again.ComboBox1->count(), 2);
    again.ComboBox1->setCurrentIndex(1);
    again.ComboBox1Change();
    EXPECT_EQ(again.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(text(again.Edit7), "15");
    EXPECT_EQ(text(again.Edit8), "0.2");
}

// With no drawing open OK builds nothing and closes; a second figure
// replaces the first.
TEST_F(RectangleDialog, WithoutADrawingNothingIsBuiltAndASecondOKReplaces) {
    TSikaku_NDlg& one = open();
    one.Edit1->setText("100");
    one.OKBtnClick();
    processEvents();
    ASSERT_EQ(held(), 4u);
    TSikaku_NDlg& two = open();
    two.Edit1->setText("100"), two.Edit3->setText("5");
    two.OKBtnClick();
    processEvents();
    // The inset doubles the 4 records to 8; had the first figure stayed, there would be 12.
    EXPECT_EQ(held(), 8u);
    // Drawing 0 means none is open. The slot is put back before the checks, so a failing one
    // cannot leave the later steps without a drawing.
    const uint8_t slot = CurrentDrawing;
    CurrentDrawing = 0;
    // The second OK left the placing tool active, so the mode is set back to make a wrong switch
    // visible.
    ToolMode = tmLine;
    TSikaku_NDlg& three = open();
    three.Edit1->setText("50");
    three.OKBtnClick();
    processEvents();
    CurrentDrawing = slot;
    EXPECT_FALSE(Sikaku_NDlg);
    // The figure from the second OK is still held: an OK without a drawing does not empty the
    // buffer.
    EXPECT_EQ(held(), 8u);
    EXPECT_EQ(ToolMode, tmLine);
}

// Offsets typed and cancelled are gone at the next opening from the Draw
// menu: the form shows "0" again and its OK places the figure unshifted.
TEST_F(RectangleDialog, CancelledOffsetsDoNotComeBackFromTheMenu) {
    const std::string out = play(
        "call TMDIChild.K6Click\n"
        "type Sikaku_NDlg.Edit1 100\ntype Sikaku_NDlg.Edit5 100\ntype Sikaku_NDlg.Edit6 200\n"
        "call Sikaku_NDlg.CancelBtnClick\n"
        "call TMDIChild.K6Click\n"
        "state Sikaku_NDlg.Edit5.Text Sikaku_NDlg.Edit6.Text\n"
        "type Sikaku_NDlg.Edit1 100\ncall Sikaku_NDlg.OKBtnClick\n"
        "state FigureOffsetX FigureOffsetY\n");
    EXPECT_EQ(out, "Sikaku_NDlg.Edit5.Text=\"0\"\nSikaku_NDlg.Edit6.Text=\"0\"\nFigureOffsetX=0\nFigureOffsetY=0\n");
}

// Shift moves the reference point round the box; two clicks place two
// outlines, each its own undo step and shape; a right click ends; one undo
// takes the second away.
TEST_F(RectangleDialog, OutlinesArePlacedClickByClickUntilARightClick) {
    // The script addresses Sikaku_NDlg directly, so the form must be open before it plays.
    open();
    // After Shift the pointer steps to 111 and back to 110, so the screens before and after are
    // taken at the same point and differ by the reference point alone.
    const std::string out = play(
        "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n"
        "call Sikaku_NDlg.ComboBox2Change.0\n"
        "type Sikaku_NDlg.Edit1 100\ntype Sikaku_NDlg.Edit2 60\ntype Sikaku_NDlg.Edit3 4\n"
        "type Sikaku_NDlg.Edit7 10\ntype Sikaku_NDlg.Edit8 10\n"
        "call Sikaku_NDlg.OKBtnClick\n"
        "state ToolMode SikakuNChamferKind NumFigureWidth DrawingStep[1]\n"
        "move px 100 100\nmove px 110 120\ncheck screen\n"
        "key Shift\nmove px 111 120\nmove px 110 120\ncheck screen\n"
        "state ToolStepCounter\n"
        "click L px 110 120\ncheck screen\n"
        "move px 400 150\nclick L px 400 150\ncheck screen\n"
        "click R px 400 150\ncheck screen\n"
        "state ToolMode DrawingStep[1] E1.X1 E1.Y1 E17.ShapeNo E1.ShapeNo\n"
        "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    // A chamfered outline with its inset is 16 records, so E17 is the first record of the second
    // placement and has shape number 2. The step goes from 1 to 3 over two placements, and one
    // undo brings it to 2.
    EXPECT_EQ(out,
              "ToolMode=56\nSikakuNChamferKind=0\nNumFigureWidth=100\nDrawingStep[1]=1\n"
              "ToolStepCounter=1\n"
              "ToolMode=20\nDrawingStep[1]=3\nE1.X1=120\nE1.Y1=90\nE17.ShapeNo=2\nE1.ShapeNo=1\n"
              "DrawingStep[1]=2\n");
}

}  // namespace
