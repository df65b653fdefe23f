// The text dialog: what 確定 takes (sizes, offsets, direction, outline, the
// memo), its history, the refusals with their messages, and the change-
// attributes mode, which marks only the user's changes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include "app/mainform.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "input/line_fixture.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "platform/dialogs.h"
#include "render/renderstate.h"
#include "state/text_settings.h"
#include "tools/annotation/textdlg.h"
#include "state/keystate.h"

namespace {

constexpr float Pi = 3.14159265f;

// Drives the text dialog through its widgets and handlers and then reads the global settings it
// wrote. Those globals and the dialog both outlive a table row, so state has to be put back by
// hand between cases.
class TextDialog : public LineToolFixture {
public:
    TTextDlg& dlg() { return *TextDlg; }
    // The text button's start, then the text typed as the user would.
    void open(const char* text = "AB") {
        // The text is typed after the start has run, so it is what the box holds when the dialog
        // is confirmed, whatever the start did there.
        StartTool(ToolRow(tmTextPlacement).start);
        dlg().ComboBox1->setEditText(QString::fromUtf8(text));
    }
    // The settings as the program starts with them.
    void fresh() {
        // Sizes are kept in tenths of a millimetre: 15 is the 1.5 that the size boxes show.
        FSize = 15, FWSize = 0, PlaceText.clear();
        TextBold = TextMultiLine = TextByAngle = 0;
        TextOffsetX = TextOffsetY = PlaceAngle = 0;
        TextFillWord = 0, TextOutlineCode = 0;
        FillPatternImage = 0, BrushPattern = 1, PenWidth = 1, BrushColour = clWhite;
        // An edit command of ecNone keeps the dialog out of its change-attributes mode, which
        // needs tmEditCommand together with ecChangeAttributes.
        ToolMode = tmEditCommand, EditCommand = ecNone, InputPhase = 1;
        FirstPointTaken = ToolBusyFlag = 0;
        // Comes last, so that the dialog is shown with the globals already reset.
        dlg().FormShow();
    }
    // Looks at the last dialog only. The assertion guards back() against an empty list, but it
    // leaves just this helper; the calling test runs on.
    void expectMessage(const char* text) {
        ASSERT_FALSE(ShownDialogs().empty());
        EXPECT_EQ(ShownDialogs().back().text, text);
    }
};

}  // namespace

// Each row starts from fresh settings and the text "AB", changes some boxes, confirms, and checks
// both the message and the globals. Two kinds of refusal are told apart: a size out of range keeps
// the old sizes and still arms the tool, while input that is no number or too long leaves the tool
// unarmed.
TEST_F(TextDialog, ConfirmTakesTheSettings) {
    struct Row {
        const char* title;
        std::function<void(TTextDlg&)> fill;
        const char* message;   // nullptr: none
        std::function<void()> check;
    };
    const char* sizeMessage = "ゼロ以外の正の実数値を入力してください。";
    const Row rows[] = {
        {"size 3", [](TTextDlg& d) { d.ComboBox2->setCurrentIndex(4); }, nullptr,
         [] { EXPECT_EQ(FSize, 30); EXPECT_EQ(FWSize, 30); }},
        {"user size rounds halves to even",
         [](TTextDlg& d) {
             // Entry 12 is the user size, the one that reads the two edit boxes.
             d.ComboBox2->setCurrentIndex(12);
             // 1.25 gives exactly 12.5 tenths, a true tie: to even it becomes 12, where rounding
             // away from zero would give 13.
             d.Edit1->setText("2.5"), d.Edit2->setText("1.25");
         },
         nullptr, [] { EXPECT_EQ(FSize, 25); EXPECT_EQ(FWSize, 12); }},
        {"zero height keeps the sizes, the tool is armed",
         [](TTextDlg& d) {
             d.ComboBox2->setCurrentIndex(12);
             // The width of 2 is valid by itself, yet FWSize stays 0: one bad size keeps both from
             // being stored.
             d.Edit1->setText("0"), d.Edit2->setText("2");
         },
         sizeMessage,
         [] {
             EXPECT_EQ(FSize, 15); EXPECT_EQ(FWSize, 0);
             EXPECT_EQ(ToolMode, tmTextPlacement); EXPECT_EQ(FirstPointTaken, 1);
         }},
        {"a size that rounds to no tenth is refused like zero",
         [](TTextDlg& d) {
             d.ComboBox2->setCurrentIndex(12);
             // 0.04 is 0.4 tenths and rounds to 0. Here the height is the good one, and FSize
             // still stays 15, so both sizes are judged before either is stored.
             d.Edit1->setText("2"), d.Edit2->setText("0.04");
         },
         sizeMessage, [] { EXPECT_EQ(FSize, 15); EXPECT_EQ(FWSize, 0); EXPECT_EQ(ToolMode, tmTextPlacement); }},
        {"a size beyond 16 bits of tenths is refused like zero",
         [](TTextDlg& d) {
             d.ComboBox2->setCurrentIndex(12);
             // 7000 makes 70000 tenths, above the 65535 that 16 bits can hold.
             d.Edit1->setText("7000"), d.Edit2->setText("2");
         },
         sizeMessage, [] { EXPECT_EQ(FSize, 15); EXPECT_EQ(ToolMode, tmTextPlacement); }},
        {"a size that is no number stops the confirmation",
         [](TTextDlg& d) {
             d.ComboBox2->setCurrentIndex(12);
             d.Edit1->setText("zwei"), d.Edit2->setText("2");
             d.CheckBox6->setChecked(true);
         },
         sizeMessage,
         [] {
             // Both boxes fall back to 1.5, also the second one, whose "2" was a number.
             EXPECT_EQ(TextDlg->Edit1->text(), "1.5"); EXPECT_EQ(TextDlg->Edit2->text(), "1.5");
             EXPECT_EQ(TextBold, 1);   // taken before the size
             EXPECT_NE(ToolMode, tmTextPlacement); EXPECT_EQ(FirstPointTaken, 0);
         }},
        {"ofY 5 at 1/100", [](TTextDlg& d) { d.Edit4->setText("2"), d.Edit5->setText("5"); }, nullptr,
         [] { EXPECT_FLOAT_EQ(TextOffsetX, 200); EXPECT_FLOAT_EQ(TextOffsetY, -500); }},
        {"an offset that is no number", [](TTextDlg& d) { d.Edit4->setText("x"); },
         "オフセットには実数値を入力してください。",
         [] {
             // Both offset boxes return to 0, although only the first held bad text.
             EXPECT_EQ(TextDlg->Edit4->text(), "0"); EXPECT_EQ(TextDlg->Edit5->text(), "0");
             EXPECT_NE(ToolMode, tmTextPlacement);
         }},
        {"vertical with vertical writing",
         [](TTextDlg& d) { d.RadioButton2->setChecked(true), d.CheckBox1->setChecked(true); }, nullptr,
         [] { EXPECT_FLOAT_EQ(PlaceAngle, Pi / 2); EXPECT_EQ(TextFillWord, -1); EXPECT_EQ(EntityTemplate.PolyIndex, -1); }},
        {"vertical without", [](TTextDlg& d) { d.RadioButton2->setChecked(true); }, nullptr,
         [] { EXPECT_FLOAT_EQ(PlaceAngle, -Pi / 2); EXPECT_EQ(TextFillWord, 0); }},
        {"pointed angle", [](TTextDlg& d) { d.RadioButton3->setChecked(true); }, nullptr,
         [] { EXPECT_EQ(PlaceAngle, 0); EXPECT_EQ(TextByAngle, 1); EXPECT_EQ(InputPhase, 5); }},
        {"outline with picture pattern 3, pen width 2",
         [](TTextDlg& d) {
             // Set here because fresh() resets these globals before each row; the confirmation
             // reads them afterwards.
             FillPatternImage = 3, PenWidth = 2, BrushColour = 0x0000FF;
             d.CheckBox2->setChecked(true);
         },
         nullptr, [] { EXPECT_EQ(TextOutlineCode, 210); EXPECT_EQ(TextFillWord, 0x0FF0); }},
        {"outline with brush pattern 2, vertical writing",
         [](TTextDlg& d) {
             // Vertical writing shows in the sign of TextFillWord: the 0x0FF0 of the row above
             // becomes -0x0FF0, and a text without outline, which has 0 there, gets -1.
             BrushPattern = 2, PenWidth = 2, BrushColour = 0x0000FF;
             d.CheckBox2->setChecked(true), d.CheckBox1->setChecked(true);
         },
         nullptr, [] { EXPECT_EQ(TextOutlineCode, 114); EXPECT_EQ(TextFillWord, -0x0FF0); }},
        {"memo: the lines up to the first empty one, the longest placed",
         [](TTextDlg& d) {
             d.Panel1DblClick();
             // The empty third line ends the text, so "F" is dropped, two lines count and "CDE" is
             // the longest.
             d.Memo1->setPlainText("AB\nCDE\n\nF");
             d.ComboBox5->setEditText("1.5");
         },
         nullptr,
         [] {
             EXPECT_EQ(TextMultiLine, 1); EXPECT_EQ(TextLineCount, 2); EXPECT_EQ(PlaceText, "CDE");
             EXPECT_EQ(TextLineGap, 15); EXPECT_FLOAT_EQ(TextLinePitch, 2);
         }},
        {"a text longer than the file keeps is refused",
         [](TTextDlg& d) { d.ComboBox1->setEditText(QString(128, QChar(0x6F22))); }, "文字数が多すぎます。",
         [] { EXPECT_NE(ToolMode, tmTextPlacement); EXPECT_EQ(FirstPointTaken, 0); }},
        {"a text as long as the file keeps is taken",
         [](TTextDlg& d) { d.ComboBox1->setEditText(QString(126, QChar(0x6F22)) + "ab"); }, nullptr,
         [] { EXPECT_EQ(PlaceText.size(), 126u * 3 + 2); EXPECT_EQ(ToolMode, tmTextPlacement); }},
        {"a memo line longer than the file keeps is refused",
         [](TTextDlg& d) {
             d.Panel1DblClick();
             // The limit counts CP932 bytes: 126 kanji of two bytes plus "ab" make 254 and pass
             // above, though they take 380 bytes in UTF-8; 255 is refused. One such line refuses
             // the whole memo, even with a short first line.
             d.Memo1->setPlainText("AB\n" + QString(255, 'x'));
             d.ComboBox5->setEditText("1.5");
         },
         "文字数が多すぎます。", [] { EXPECT_EQ(TextMultiLine, 0); EXPECT_NE(ToolMode, tmTextPlacement); }},
        {"memo: the longest line counts CP932 bytes",
         [](TTextDlg& d) {
             d.Panel1DblClick();
             // Counted in characters "abc" would win by 3 to 2; in CP932 bytes the kanji win by 4
             // to 3.
             d.Memo1->setPlainText("abc\n漢字");
         },
         nullptr, [] { EXPECT_EQ(PlaceText, "漢字"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        fresh();
        open();
        // Drops anything shown while opening, so that only the confirmation's own dialogs count.
        ClearShownDialogs();
        r.fill(dlg());
        // The answer must be waiting before the confirmation brings up its message. It is pushed
        // only where one is expected, so none is left over for a later row.
        if (r.message) ScriptedAnswers::push(mrOk);
        dlg().TextBtnOKClick();
        if (r.message) expectMessage(r.message);
        else EXPECT_TRUE(ShownDialogs().empty());
        r.check();
        // The double click toggles the memo, so it is sent only when the memo is open; otherwise
        // it would open it for the next row.
        if (TextMemoMode) dlg().Panel1DblClick();
        // fresh() resets the globals but not these widgets, and a ticked box would carry over into
        // the next row.
        for (QCheckBox* b : {dlg().CheckBox1, dlg().CheckBox2, dlg().CheckBox6}) b->setChecked(false);
        dlg().RadioButton1->setChecked(true);
        dlg().Edit4->setText("0"), dlg().Edit5->setText("0");
    }
}

TEST_F(TextDialog, ConfirmArmsTheToolAndKeepsTheHistory) {
    open("AB");
    dlg().TextBtnOKClick();
    EXPECT_EQ(ToolMode, tmTextPlacement);
    EXPECT_EQ(ToolBusyFlag, 1);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(PlaceText, "AB");
    EXPECT_EQ(StatusText(), "左クリック：文字の描画、Shift：基準点変更、右クリック：描画終了");
    dlg().TextBtnOKClick();
    EXPECT_EQ(dlg().ComboBox1->count(), 1) << "confirming twice adds the text once";
    dlg().ComboBox1->setEditText("AA");
    dlg().TextBtnOKClick();
    EXPECT_EQ(dlg().ComboBox1->itemText(0), "AA") << "the history is sorted";
    // Key 13 is Return. "AA" and "AB" are already listed, and two more entries make four: unlike
    // the confirmation, Return does not look for duplicates.
    dlg().ComboBox1KeyDown(13);
    dlg().ComboBox1KeyDown(13);
    EXPECT_EQ(dlg().ComboBox1->count(), 4) << "Return adds the text each time";

    // An empty text is refused: the prompt asks for one, and the text tool,
    // with nothing to place, is the tool in hand.
    fresh();
    open("");
    dlg().TextBtnOKClick();
    EXPECT_EQ(ToolMode, tmTextPlacement);
    EXPECT_EQ(PrevToolMode, tmEditCommand);
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(StatusText(), TextRequestPrompt);

    // The leader line keeps its mode and asks for the arrow.
    ToolMode = tmLeaderLine;
    open("XY");
    // Set again because open() runs the text tool's start; the confirmation has to find the leader
    // line as the current mode.
    ToolMode = tmLeaderLine;
    dlg().TextBtnOKClick();
    EXPECT_EQ(ToolMode, tmLeaderLine);
    EXPECT_EQ(StatusText(), "矢印位置を指示してください。");
    EXPECT_EQ(ClearEditOnNextMove, 1);
}

// Opens the dialog on a picked text, checks that filling the boxes counts as no change, then
// changes typeface and bold as a user would and expects just those actions to raise their flags.
TEST_F(TextDialog, ChangeAttributesMarksOnlyTheUsersChanges) {
    // Two typefaces to choose from.
    for (const char* face : {"Face A", "Face B"})
        if (mainForm()->ComboBox2->count() < 2) mainForm()->ComboBox2->addItem(face);
    // A picked text of height 2.5 and width 1.5 mm at 1/100, bold, vertical
    // (its two size fields exchanged).
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Kind = ekText;
    EntityTemplate.Colour = PickColour;
    EntityTemplate.Step = 1;
    // Sizes are stored in tenths at drawing scale: 1500 / 100 / 10 = 1.5. In vertical writing
    // LineType holds the width and FillColour the height, so the boxes must show 2.5 and 1.5 in
    // that order.
    EntityTemplate.LineType = 1500, EntityTemplate.FillColour = 2500;
    EntityTemplate.PolyIndex = -1;
    EntityTemplate.BrushStyle = 0x1;
    EntityTemplate.Text = "AB";
    // Matches the entity's Step, which makes it live in the drawing.
    DrawingStep[d] = 1;
    AddEntityFromTemplate();
    ToolMode = tmEditCommand;
    // Has to be set before FormShow, which picks its mode by it and loads the picked text.
    EditCommand = ecChangeAttributes;
    dlg().FormShow();
    EXPECT_EQ(dlg().Edit1->text(), "2.5");
    EXPECT_EQ(dlg().Edit2->text(), "1.5");
    EXPECT_EQ(dlg().ComboBox2->currentIndex(), 12);
    EXPECT_TRUE(dlg().CheckBox1->isChecked());
    EXPECT_TRUE(dlg().CheckBox6->isChecked());
    for (uint8_t flag : {TextContentChanged, TextSizeChanged, TextVerticalChanged, TextBoldChanged, TextFontChanged})
        EXPECT_EQ(flag, 0) << "opening on a picked text raises no flag";
    for (const std::string& n : ChangeAttrNames) EXPECT_EQ(n, "");

    // Chooses whichever entry is not current, since a combo box reports no change when its index
    // stays the same.
    dlg().ComboBox3->setCurrentIndex(dlg().ComboBox3->currentIndex() == 0 ? 1 : 0);
    EXPECT_EQ(TextFontChanged, 1);
    EXPECT_EQ(StatusText(), "文字種を変更します。 確定:画面右ｸﾘｯｸ");
    dlg().CheckBox6->setChecked(false);
    EXPECT_EQ(TextBoldChanged, 1);
    dlg().TextBtnOKClick();
    EXPECT_EQ(ToolMode, tmEditCommand) << "確定 arms no tool";
    EXPECT_EQ(FirstPointTaken, 0);
    EXPECT_EQ(TextBold, 0);
}
