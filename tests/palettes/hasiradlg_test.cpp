// The steel member dialog "鉄骨部材": what its OK reads into the steel
// variables or refuses, which controls each kind shows, the presets of
// "Tekkotu.Con" chosen and registered, the openers, and sections placed
// click by click until a right click.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "dialogs/hasiradlg.h"
#include "dialogs/setteitoroku.h"
#include "figures/steel_outline.h"
#include "input/selectparts.h"
#include "palettes/flyouts.h"
#include "platform/paintbox.h"
#include "state/figure_settings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "support/program_folder.h"
#include "window/mdichild.h"

namespace {

// Each test works in a program folder of its own, where "Tekkotu.Con" is written and read, and on
// the one dialog behind the global HasiraDlg. The fixture relies on that global being null once
// the dialog is deleted, since open() tests it again after a delete.
class SteelDialog : public PlayFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayFixture::SetUp());
        folder_.Enter();
    }
    void TearDown() override {
        if (HasiraDlg) delete HasiraDlg;
        // The tests leave offsets here, among them the marker -99, and a later figure would be
        // shifted by them.
        FigureOffsetX = FigureOffsetY = 0;
        PlayFixture::TearDown();
    }
    // A dialog left from before is deleted first, so the fields start without the texts typed into
    // the old one.
    THasiraDlg& open() {
        if (HasiraDlg) delete HasiraDlg;
        auto* form = MenuForm(HasiraDlg, true);
        form->show();
        return *form;
    }
    // Setting the index and then calling both handlers stands for a pick by the user. It has to
    // come before choosing a catalogue row, because the kind decides which list is read.
    static void choose(THasiraDlg& dlg, int item) {
        dlg.ComboBox9->setCurrentIndex(item);
        dlg.ComboBox9Click();
        dlg.ComboBox9Change();
    }
    // Counts by walking through the buffer. The cast to void only keeps the unused loop variable
    // from raising a warning.
    static size_t held() {
        size_t n = 0;
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) (void)f, ++n;
        return n;
    }
    TestProgramFolder folder_;
};

// The variables are filled with this number before OK and compared with it afterwards, so it must
// not be a value that some row types or expects as a result.
constexpr double Kept = -99;   // a variable the row leaves as it was

TEST_F(SteelDialog, OKReadsTheSizesOrSaysWhatIsMissing) {
    // Fields are read one after another, and those before a bad one are already stored: with "2*5"
    // refused in R, X to T2 hold 20, 30, 2 and 2 while R and the offsets are untouched. X does
    // accept "2*5" and gives 10. An empty Y takes X, as 150 does in the second row, and a round
    // section ignores the typed 30.
    const struct {
        const char* name;
        int item;                                   // -1: none chosen
        const char *x, *y, *t1, *t2, *r, *ox, *oy;
        int row;                                    // of the kind's list; -1 none
        const char* said;                           // nullptr: no message
        std::array<double, 7> sizes;                // X, Y, T1, T2, R, r1, r2
        // The Y offset is stored with its sign turned: 50 typed gives -50 and -1 gives 1. With a
        // catalogue kind but no row chosen the offsets are already stored when the message comes;
        // with no kind at all they are not.
        float offsetX, offsetY;
        size_t records;                             // held; 0 nothing built
    } rows[] = {
        {"H", 0, "200", "400", "13", "8", "13", "0", "0", -1, nullptr, {200, 400, 13, 8, 13, Kept, Kept}, 0, 0, 16},
        {"Y empty", 0, "150", "", "9", "6", "", "", "", -1, nullptr, {150, 150, 9, 6, 0, Kept, Kept}, 0, 0, 16},
        {"X empty", 1, "", "", "", "", "", "0", "0", -1, nullptr, {0, 0, 0, 0, 0, Kept, Kept}, 0, 0, 10},
        {"expression in R", 0, "20", "30", "2", "2", "2*5", "0", "0", -1, "数値を入力してください。",
         {20, 30, 2, 2, Kept, Kept, Kept}, Kept, Kept, 0},
        {"expression in X", 2, "2*5", "(1+2)*10", "1", "", "2", "-20", "50", -1, nullptr,
         {10, 30, 1, 0, 2, Kept, Kept}, -20, -50, 16},
        {"bad offset", 2, "10", "", "", "", "", "0", "a", -1, "数値を入力してください。",
         {10, 10, 0, 0, 0, Kept, Kept}, 0, Kept, 0},
        {"round", 3, "100", "30", "3.2", "", "", "0", "0", -1, nullptr, {100, 100, 3.2, 0, 0, Kept, Kept}, 0, 0, 2},
        {"channel", 4, "", "", "", "", "", "5", "0", 0, nullptr, {100, 380, 20, 13, Kept, 24, 12}, 5, 0, 12},
        {"angle", 5, "", "", "", "", "", "0", "-1", 35, nullptr, {100, 150, 15, Kept, Kept, 12, 8.5}, 0, 1, 9},
        {"lipped", 6, "", "", "", "", "", "0", "0", 22, nullptr, {30, 60, 10, 1.6, 3.2, Kept, Kept}, 0, 0, 20},
        {"catalogue without a row", 5, "", "", "", "", "", "0", "0", -1, "部材を選択してください。",
         {Kept, Kept, Kept, Kept, Kept, Kept, Kept}, 0, 0, 0},
        {"no kind", -1, "200", "", "", "", "", "0", "0", -1, "部材を選択してください。",
         {Kept, Kept, Kept, Kept, Kept, Kept, Kept}, Kept, Kept, 0},
    };
    // The order has to match the columns of sizes, since the two are compared by index.
    double* vars[] = {&SteelMemberX,  &SteelMemberY, &SteelMemberT1, &SteelMemberT2,
                      &SteelMemberR, &SteelMemberR1, &SteelMemberR2};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        for (double* v : vars) *v = Kept;
        FigureOffsetX = FigureOffsetY = Kept;
        // The buffer is emptied so that held() counts only what this row builds, and a refused row
        // really gives 0.
        EmptyBuffer(PlaceBuffer);
        ToolMode = tmLine;
        THasiraDlg& dlg = open();
        if (r.item >= 0) choose(dlg, r.item);
        dlg.Edit1->setText(r.x), dlg.Edit2->setText(r.y), dlg.Edit6->setText(r.t1);
        dlg.Edit7->setText(r.t2), dlg.Edit8->setText(r.r), dlg.Edit3->setText(r.ox), dlg.Edit4->setText(r.oy);
        // The lists are asked for by kind, which is the combo box's index plus one. Kinds with
        // typed sizes have no list and give null.
        if (QListWidget* list = dlg.CatalogueList(r.item + 1)) list->setCurrentRow(r.row);
        ClearShownDialogs();
        // An answer is queued only where a message is expected, ready before OK brings the message
        // up.
        if (r.said) ScriptedAnswers::push(mrOk);
        dlg.OKBtnClick();
        ExpectShownOnly(r.said);
        for (size_t k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(*vars[k], r.sizes[k]) << "size " << k;
        EXPECT_EQ(FigureOffsetX, r.offsetX);
        EXPECT_EQ(FigureOffsetY, r.offsetY);
        EXPECT_EQ(held(), r.records);
        EXPECT_EQ(ToolMode, r.records ? tmPlaceFigure : tmLine);
        processEvents();
        EXPECT_FALSE(HasiraDlg) << "OK closes the dialog in every case";
    }
}

// The fields stay what was typed when the kind changes, and the hidden ones
// are still read.
TEST_F(SteelDialog, EachKindShowsItsFieldsOrItsListAndHiddenFieldsAreStillRead) {
    // One dialog goes through all the kinds, so each has to hide again what the one before it
    // showed.
    THasiraDlg& dlg = open();
    const struct {
        int item;
        bool t2, r, typed;
        QListWidget* list;
    } kinds[] = {{0, true, true, true, nullptr},          {1, true, true, true, nullptr},
                 {2, false, true, true, nullptr},         {3, false, false, true, nullptr},
                 {4, false, false, false, dlg.ListBox2},  {5, false, false, false, dlg.ListBox3},
                 {6, false, false, false, dlg.ListBox1}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.item);
        choose(dlg, k.item);
        EXPECT_EQ(SteelMemberKind, k.item + 1);
        EXPECT_EQ(!dlg.Edit1->isHidden(), k.typed);
        EXPECT_EQ(!dlg.Edit6->isHidden(), k.typed);
        EXPECT_EQ(!dlg.Edit7->isHidden(), k.t2);
        EXPECT_EQ(!dlg.Edit8->isHidden(), k.r);
        EXPECT_EQ(!dlg.ComboBox1->isHidden(), k.typed);
        EXPECT_EQ(!dlg.Button2->isHidden(), k.typed);
        EXPECT_FALSE(dlg.Edit3->isHidden());
        EXPECT_FALSE(dlg.Edit4->isHidden());
        for (QListWidget* l : {dlg.ListBox1, dlg.ListBox2, dlg.ListBox3}) EXPECT_EQ(!l->isHidden(), l == k.list);
        EXPECT_FALSE(dlg.Image1->Image().isNull());
    }
    EXPECT_EQ(dlg.ListBox2->count(), 17);
    EXPECT_EQ(dlg.ListBox3->count(), 48);
    EXPECT_EQ(dlg.ListBox1->count(), 23);
    // The row used by the angle in the test above. Its text names the longer leg first, while OK
    // stores 100 as X and 150 as Y.
    EXPECT_EQ(dlg.ListBox3->item(35)->text().toStdString(), "150×100×15");
    // A T2 that is no number, hidden by the switch to the box, still stops OK.
    choose(dlg, 0);
    // The bad text is typed while T2 is shown for kind 0; the box chosen next hides the field
    // without emptying it.
    dlg.Edit1->setText("100"), dlg.Edit7->setText("x");
    choose(dlg, 2);
    ScriptedAnswers::push(mrOk);
    dlg.OKBtnClick();
    EXPECT_EQ(ShownDialogs().back().text, "数値を入力してください。");
    EXPECT_NE(ToolMode, tmPlaceFigure);
    // A list that only took the focus has no row chosen.
    THasiraDlg& again = open();
    choose(again, 4);
    // NoUpdate moves the current row to 0 but selects nothing, so currentRow() alone would look
    // like a choice. OK has to go by the selection.
    again.ListBox2->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ScriptedAnswers::push(mrOk);
    again.OKBtnClick();
    EXPECT_EQ(ShownDialogs().back().text, "部材を選択してください。");
    EXPECT_NE(ToolMode, tmPlaceFigure);
}

TEST_F(SteelDialog, PresetsChooseTheKindAndFillItsFields) {
    // Sizes are stored in tenths: X=1000 is shown as 100, T1=45 as 4.5 and X=125 as 12.5. Buzai is
    // the index in the kind box and Item the row of that kind's list. The file is written before
    // the dialog opens, which then has the four names at once.
    folder_.Write("Tekkotu.Con",
                  "[torokumei]\n0=box\n1=H\n2=angle\n3=plain\n"
                  "[box]\nBuzai=2\nX=1000\nT1=45\nR=-1\n[H]\nBuzai=0\nX=2000\nY=4000\nT2=75\n"
                  "[angle]\nBuzai=5\nItem=3\n[plain]\nX=125\nT2=30\n");
    THasiraDlg& dlg = open();
    ASSERT_EQ(dlg.ComboBox1->count(), 4);
    auto preset = [&](int n) {
        dlg.ComboBox1->setCurrentIndex(n);
        dlg.ComboBox1Change();
    };
    // Typed beforehand so that R=-1 in the first preset can be seen to leave the field as it was.
    dlg.Edit8->setText("7");
    preset(0);
    EXPECT_EQ(dlg.ComboBox9->currentIndex(), 2);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "100");
    EXPECT_EQ(dlg.Edit6->text().toStdString(), "4.5");
    EXPECT_EQ(dlg.Edit8->text().toStdString(), "7") << "-1 is no value";
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), 0) << "the preset's own kind change keeps it";
    preset(1);
    EXPECT_EQ(dlg.ComboBox9->currentIndex(), 0);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "200");
    EXPECT_EQ(dlg.Edit2->text().toStdString(), "400");
    EXPECT_EQ(dlg.Edit7->text().toStdString(), "7.5");
    // No kind in the preset: the kind stays and its fields are filled.
    preset(3);
    EXPECT_EQ(dlg.ComboBox9->currentIndex(), 0);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "12.5");
    EXPECT_EQ(dlg.Edit7->text().toStdString(), "3");
    // The angle comes last because its kind hides the typed fields and the preset box along with
    // them.
    preset(2);
    EXPECT_EQ(dlg.ComboBox9->currentIndex(), 5);
    EXPECT_EQ(dlg.ListBox3->currentRow(), 3);
    EXPECT_FALSE(dlg.ListBox3->isHidden());
    EXPECT_TRUE(dlg.ComboBox1->isHidden());
    // A kind the user picks lets the preset go.
    choose(dlg, 0);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
}

// A preset is written in tenths, read back by an independent INI reader;
// a kind with no size chosen and no X registers nothing.
TEST_F(SteelDialog, APresetIsRegisteredOnlyWithSizes) {
    THasiraDlg& dlg = open();
    // Button2 opens the name dialog modally, so the answer that fills in the name and presses OK
    // is queued before the click.
    auto registerAs = [&](const char* name) {
        DialogAnswer answer;
        answer.inside = [name](QDialog* form) {
            auto* t = static_cast<TSetteiToroku*>(form);
            EXPECT_EQ(t->windowTitle().toStdString(), "鉄骨部材設定登録");
            t->Edit1->setText(QString::fromUtf8(name));
            t->OKBtnClick();
        };
        ScriptedAnswers::push(answer);
        dlg.Button2Click();
    };
    registerAs("nothing");   // no kind: "登録" does nothing
    // The answer still waits, which shows that no name dialog was opened. It is cleared next, or
    // it would answer the following registration with the wrong name.
    EXPECT_EQ(ScriptedAnswers::pending(), 1u);
    ScriptedAnswers::clear();
    choose(dlg, 5);
    registerAs("empty angle");
    EXPECT_EQ(dlg.ComboBox1->count(), 0);
    choose(dlg, 0);
    // Y is empty and T2 is not typed. The file below has 2000 for both X and Y and 45 for both T1
    // and T2, so each takes the size before it.
    dlg.Edit1->setText("200"), dlg.Edit2->setText(""), dlg.Edit6->setText("4.5"), dlg.Edit8->setText("0.25");
    registerAs("鉄骨H");
    choose(dlg, 4);
    // A catalogue kind stores its row as Item=7 and no X, which the last word "False" of the check
    // confirms.
    dlg.ListBox2->setCurrentRow(7);
    registerAs("溝");
    EXPECT_EQ(dlg.ComboBox1->count(), 2);

    const std::string file = folder_.Path() + "/Tekkotu.Con", out = folder_.Path() + "/out.txt";
    // The file is in CP932, so it is converted to UTF-8 before Python parses it. Reading it with
    // other code than the dialog's own would show a mistake made alike in writing and reading.
    const std::string check =
        "iconv -f CP932 -t UTF-8 '" + file + "' | /usr/bin/python3 -c \"import configparser,sys\n"
        "c=configparser.ConfigParser()\nc.read_string(sys.stdin.read())\nh=c['鉄骨H']\n"
        "print(c['torokumei']['0'], h['Buzai'], h['X'], h['Y'], h['T1'], h['T2'], h['R'], "
        "c['torokumei']['1'], c['溝']['Buzai'], c['溝']['Item'], 'X' in c['溝'])\" > '" + out + "'";
    // Where iconv or Python is not installed this part is left out, and the reopened dialog below
    // still reads the file back.
    if (std::system("command -v iconv >/dev/null && test -x /usr/bin/python3") == 0) {
        ASSERT_EQ(std::system(check.c_str()), 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        // 0.25 tenths is 2.5: halves go to the even neighbour.
        EXPECT_EQ(text.str(), "鉄骨H 0 2000 2000 45 45 2 溝 4 7 False\n");
    }
    // A new dialog has to take its presets from the file. The 0.25 typed for R comes back as 0.2,
    // because 2 tenths were stored.
    delete HasiraDlg;
    THasiraDlg& again = open();
    ASSERT_EQ(again.ComboBox1->count(), 2);
    again.ComboBox1->setCurrentIndex(0);
    again.ComboBox1Change();
    EXPECT_EQ(again.ComboBox9->currentIndex(), 0);
    EXPECT_EQ(again.Edit6->text().toStdString(), "4.5");
    EXPECT_EQ(again.Edit8->text().toStdString(), "0.2");
}

// The menu item and the fly-out's right press run the dialog modally; its
// OK holds the section.
TEST_F(SteelDialog, TheMenuAndTheFlyoutOpenIt) {
    const std::function<void()> openers[] = {
        [this] { w->K136Click(); },
        [] {
            ShowFlyout(Flyout::Architecture);
            KentikuDlg->ButtonMouseDown(KentikuDlg->KentikuBtn3, Qt::RightButton);
        },
    };
    for (const auto& opener : openers) {
        // Both openers have to build the section themselves, so nothing may be left from the first
        // when the second runs.
        EmptyBuffer(PlaceBuffer);
        ToolMode = tmLine;
        DialogAnswer answer;
        // This runs while the dialog is open, the only time HasiraDlgOpen can be seen at 1. The
        // opener returns after the dialog has ended, so the answer is queued before it.
        answer.inside = [](QDialog* form) {
            auto* dlg = static_cast<THasiraDlg*>(form);
            EXPECT_EQ(dlg->windowTitle().toStdString(), "鉄骨部材");
            EXPECT_EQ(HasiraDlgOpen, 1);
            choose(*dlg, 4);
            dlg->ListBox2->setCurrentRow(0);
            dlg->OKBtnClick();
        };
        ScriptedAnswers::push(answer);
        opener();
        processEvents();
        EXPECT_EQ(ToolMode, tmPlaceFigure);
        // The same 12 records as the channel in the table of sizes, so both ways in end in the
        // same section.
        EXPECT_EQ(held(), 12u);
        EXPECT_EQ(HasiraDlgOpen, 0);
        EXPECT_FALSE(HasiraDlg);
    }
}

// Two clicks place two sections, each its own undo step and shape; a right
// click ends; one undo takes the second away.
TEST_F(SteelDialog, SectionsArePlacedClickByClickUntilARightClick) {
    open();
    // With scale 1 and the view at 0, 0 a pixel equals a drawing unit, so the click at 110, 120
    // becomes E1.X1 and E1.Y1. An H section has 16 records, which makes E17 the first of the
    // second one.
    const std::string out = play(
        "set DrawingScale[1] 1\nview 1 0 0\nrepaint\n"
        "call HasiraDlg.ComboBox9Change.0\n"
        "type HasiraDlg.Edit1 200\ntype HasiraDlg.Edit2 300\ntype HasiraDlg.Edit6 20\ntype HasiraDlg.Edit7 12\n"
        "type HasiraDlg.Edit8 10\n"
        "call HasiraDlg.OKBtnClick\n"
        "state ToolMode SteelMemberX FigureOffsetY NumFigureHeight DrawingStep[1]\n"
        "move px 100 100\nmove px 110 120\ncheck screen\n"
        "click L px 110 120\ncheck screen\n"
        "move px 400 150\nclick L px 400 150\ncheck screen\n"
        "click R px 400 150\ncheck screen\n"
        "state ToolMode DrawingStep[1] E1.X1 E1.Y1 E17.X1 E17.Y1 E17.ShapeNo E1.ShapeNo\n"
        "call TMDIChild.UndoGo\ncheck screen\nstate DrawingStep[1]\n");
    // The step goes from 1 to 3 over the two placements and back to 2 with one undo. The shape
    // numbers 1 and 2 show that the sections are not joined.
    EXPECT_EQ(out,
              "ToolMode=56\nSteelMemberX=200\nFigureOffsetY=0\nNumFigureHeight=300\nDrawingStep[1]=1\n"
              "ToolMode=20\nDrawingStep[1]=3\nE1.X1=110\nE1.Y1=120\nE17.X1=400\nE17.Y1=150\nE17.ShapeNo=2\n"
              "E1.ShapeNo=1\nDrawingStep[1]=2\n");
}

}  // namespace
