// The text dialog's handlers: 確定 takes every setting and arms the text
// tool; the controls' changes mark, while attributes are changed, what the
// right click in the drawing is to change.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include "render/repaint.h"
#include "calc/keisan.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/env_settings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/palette_settings.h"
#include "state/forms.h"
#include "platform/dialogs.h"
#include "state/drawingwindow.h"
#include "platform/sjis.h"
#include "store/entities.h"
#include "store/qls_bytes.h"
#include "state/text_settings.h"
#include "tools/annotation/textdlg.h"
#include "tools/annotation/textdlg_parts.h"
#include "state/keystate.h"
#include "state/overlays.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr int kUserRow = int(TextSizeRows.size());
constexpr const char* kSizeMessage = "ゼロ以外の正の実数値を入力してください。";

// A box's expression through the calculator; EConvertError when it is none
// or has no finite value (SQRT(-1)), so that both get the box's message.
long double evaluated(const QLineEdit* box) {
    try {
        const long double v = StrToFloat(CalculateExpression(box->text().toStdString()));
        if (!std::isfinite(v)) throw EConvertError("not a finite number");
        return v;
    } catch (const EMathError& e) {
        throw EConvertError(e.what());
    }
}

bool changingAttributes() { return EditCommand == ecChangeAttributes; }

// The fill-style code of an outline from the palette's state; -1: the outline keeps its code.
int fillStyleCode() {
    if (FillPatternImage >= 1 && FillPatternImage <= 20) return FillPatternImage + 10;
    static constexpr int byPattern[8] = {1, 2, 7, 8, 4, 3, 5, 6};
    return BrushPattern <= 7 ? byPattern[BrushPattern] : -1;
}

}  // namespace

int TextSizeRowOf(int32_t size) {
    for (size_t i = 0; i < TextSizeRows.size(); ++i)
        if (TextSizeRows[i].size == size) return int(i);
    return kUserRow;
}

// Outline code and fill word from the outline box and the palette; 縦書き
// makes the fill word negative (-1 without a fill).
void TTextDlg::takeOutline() {
    if (CheckBox2->isChecked()) {
        const int code = fillStyleCode();
        if (code >= 0) TextOutlineCode = uint16_t((PenWidth & 15) + 16 * code);
        TextFillWord = int32_t(BrushColour) * 16 + FillMode;
    } else {
        TextOutlineCode = 0;
        TextFillWord = 0;
    }
    if (CheckBox1->isChecked()) TextFillWord = TextFillWord == 0 ? -1 : -TextFillWord;
    EntityTemplate.DrawMode = TextOutlineCode;
    EntityTemplate.PolyIndex = TextFillWord;
}

bool TTextDlg::confirmSize() {
    const int row = ComboBox2->currentIndex();
    if (row >= 0 && row < kUserRow) {
        FSize = TextSizeRows[row].size;
        FWSize = FSize;
        return true;
    }
    long double h = 0, w = 0;
    try {
        h = evaluated(Edit1);
        w = evaluated(Edit2);
    } catch (const EConvertError&) {
        Edit1->setText("1.5");
        Edit2->setText("1.5");
        ShowMessage(kSizeMessage);
        return false;
    }
    const long double hTenths = std::nearbyint(h * 10), wTenths = std::nearbyint(w * 10);
    // The sizes are kept in 16 bits of whole tenths: a larger one, or one that
    // rounds to nothing and would make an invisible text, is refused like zero.
    if (!(hTenths >= 1 && wTenths >= 1) || hTenths > 65535 || wTenths > 65535) {
        ShowMessage(kSizeMessage);
        return true;
    }
    FSize = int32_t(hTenths);
    FWSize = int32_t(wTenths);
    return true;
}

bool TTextDlg::confirmOffsets() {
    try {
        const long double x = evaluated(Edit4), y = evaluated(Edit5);
        TextOffsetX = float(x * ScaleDenominator);
        TextOffsetY = float(-(y * ScaleDenominator));
        return true;
    } catch (const EConvertError&) {
        Edit4->setText("0");
        Edit5->setText("0");
        ShowMessage("オフセットには実数値を入力してください。");
        return false;
    }
}

void TTextDlg::addToHistory(const QString& text) {
    // The list stays sorted; an equal entry goes before the first greater one.
    int at = 0;
    while (at < ComboBox1->count() && ComboBox1->itemText(at) <= text) ++at;
    const QSignalBlocker quiet(ComboBox1);
    const QString shown = ComboBox1->currentText();
    ComboBox1->insertItem(at, text);
    ComboBox1->setEditText(shown);
}

// The text to place: the box's, or the memo's lines up to the first empty one.
bool TTextDlg::confirmText() {
    if (!TextMemoMode) {
        if (!FileKeepsText(ComboBox1->currentText().toStdString())) {
            ShowMessage(TextTooLongMessage);
            return false;
        }
        PlaceText = ComboBox1->currentText().toStdString();
        if (TextComboEdited) {
            if (ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly) < 0)
                addToHistory(ComboBox1->currentText());
            TextComboEdited = 0;
        }
        TextMultiLine = 0;
        return true;
    }
    long double gap = 0;
    try {
        gap = StrToFloat(ComboBox5->currentText().toStdString());
    } catch (const EConvertError&) {
        ShowMessage("数値入力エラー");
        return false;
    }
    const long double gapTenths = std::nearbyint(gap * 10);
    if (!(gapTenths >= 0 && gapTenths <= 65535)) {
        ShowMessage("数値入力エラー");
        return false;
    }
    const QStringList lines = Memo1->toPlainText().split('\n');
    // The count is a byte: a memo places at most 255 lines.
    int count = 0;
    while (count < lines.size() && count < 255 && !lines[count].isEmpty()) ++count;
    std::string longest;
    int longestBytes = -1;
    for (int i = 0; i < count; ++i) {
        const std::string line = lines[i].toStdString();
        const int bytes = SjisLength(line);
        if (bytes > longestBytes) longest = line, longestBytes = bytes;
    }
    if (!FileKeepsText(longest)) {
        ShowMessage(TextTooLongMessage);
        return false;
    }
    TextMultiLine = 1;
    TextLineCount = uint8_t(count);
    PlaceText = longest;
    TextLineGap = uint16_t(gapTenths);
    TextLinePitch = float((long double)(FSize + TextLineGap) / FSize);
    return true;
}

void TTextDlg::TextBtnOKClick() {
    const QString input = TextMemoMode ? Memo1->toPlainText().section('\n', 0, 0) : ComboBox1->currentText();
    if (input.isEmpty() && !changingAttributes()) return refuseEmptyText();
    TextFontIndex = uint8_t(std::max(ComboBox3->currentIndex(), 0));
    takeOutline();
    TextItalic = CheckBox3->isChecked();
    TextUnderline = CheckBox4->isChecked();
    TextStrikeOut = CheckBox5->isChecked();
    TextBold = CheckBox6->isChecked();
    const int sizeRow = ComboBox2->currentIndex();
    if (!confirmSize() || !confirmOffsets()) return;
    if (sizeRow >= 0 && sizeRow < kUserRow) FWSize = FSize;
    const bool vertical = CheckBox1->isChecked();
    TextByAngle = RadioButton3->isChecked();
    PlaceAngle = RadioButton2->isChecked() ? float(vertical ? Pi / 2 : -Pi / 2) : 0.0f;
    InputPhase = TextByAngle ? 5 : 1;
    TextAngleBaseSet = 0;
    if (!confirmText()) return;
    if (!changingAttributes()) {
        // The tool in hand may be amid a gesture: its band goes, and the text's own preview begins afresh.
        TakeOverlaysOffScreen();
        if (ToolMode == tmLeaderLine) {
            SetStatusText("矢印位置を指示してください。");
        } else {
            ToolMode = tmTextPlacement;
            SetStatusText("左クリック：文字の描画、Shift：基準点変更、右クリック：描画終了");
            ToolBusyFlag = FirstPointTaken = 1;
            ToolSwitched = 0;
            SyncActiveViewWithTool();
            // The drawing takes the keys again, so that Shift steps the box's base point.
            DrawingWindowBase* active = TheMainWindow() ? TheMainWindow()->ActiveDrawingWindow() : nullptr;
            if (QWidget* drawing = active ? active->Widget() : nullptr) {
                drawing->activateWindow();
                drawing->setFocus(Qt::OtherFocusReason);
            }
        }
        ToolStepCounter = 0;
        PreviewEraseSkipOnce = 1;
        PreviewDrawn = 0;
        ZoomGesture = PanGesture = 0;
        ClearEditOnNextMove = 1;
    }
    const int face = ComboBox3->currentIndex();
    if (TheMainWindow() && face >= 0 && face < TheMainWindow()->ComboBox2->count()) TheMainWindow()->ComboBox2->setCurrentIndex(face);
}

void TTextDlg::Button2Click() {
    TextBtnOKClick();
    TextBtnCancelClick();
}

// No text to place: the prompt asks for one again, and the tool chosen
// before the text tool is put down, so that a click goes on with nothing.
void TTextDlg::refuseEmptyText() {
    StatusWarning = 1;
    SetStatusText(TextRequestPrompt);
    if (ToolMode == tmLeaderLine || ToolMode == tmTextPlacement) return;
    // So when an empty text puts the text tool in hand.
    TakeOverlaysOffScreen();
    PrevToolMode = ToolMode;
    ToolMode = tmTextPlacement;
    ToolBusyFlag = FirstPointTaken = 0;
    SyncActiveViewWithTool();
}

void TTextDlg::TextBtnCancelClick() {
    close();
    if (ToolBox3 && Forms.hideDrawPalette) Forms.hideDrawPalette();
    // Still asking for a text: the tool in hand takes the prompt back, the
    // one before the text tool when an empty text put it down.
    if (changingAttributes() || StatusText() != TextRequestPrompt) return;
    if (ToolMode == tmTextPlacement && !FirstPointTaken) ToolMode = PrevToolMode, SyncActiveViewWithTool();
    const char* prompt = ToolRow(ToolMode).start.prompt;
    SetStatusText(prompt ? prompt : "");
}

void TTextDlg::ComboBox1Change() {
    PlaceText = ComboBox1->currentText().toStdString();
    TextComboEdited = 1;
    if (!changingAttributes()) return;
    TextContentChanged = 1;
    SelectionClickPending = 0;
    NameChangedAttribute(10, "文字");
}

void TTextDlg::ComboBox1KeyDown(int key) {
    constexpr int vkReturn = 13;
    if (key == vkReturn) addToHistory(QString::fromStdString(PlaceText));
}

void TTextDlg::ComboBox2Change() {
    const int row = ComboBox2->currentIndex();
    if (row >= 0 && row < kUserRow) {
        FSize = TextSizeRows[row].size;
        const QSignalBlocker h(Edit1), w(Edit2);
        sizeBoxesFromList();
        FWSize = 0;
    } else if (row == kUserRow) {
        toggleExpanded();
    }
    if (!changingAttributes()) return;
    TextSizeChanged = 1;
    NameChangedAttribute(13, "文字サイズ");
}

void TTextDlg::ComboBox3Change() {
    if (setteifont) {
        const QFont face(ComboBox3->currentText(), 12);
        ComboBox1->setFont(face);
        Memo1->setFont(face);
    }
    if (!changingAttributes()) return;
    TextFontChanged = 1;
    TextFontIndex = uint8_t(std::max(ComboBox3->currentIndex(), 0));
    NameChangedAttribute(11, "文字種");
}

namespace {
// 高さ or 幅 typed while attributes are changed: the size at once, when it is a number.
void takeTypedSize(const QLineEdit* box, int32_t& size) {
    if (!changingAttributes()) return;
    TextSizeChanged = 1;
    NameChangedAttribute(13, "文字サイズ");
    try {
        const long double tenths = std::nearbyint(evaluated(box) * 10);
        if (tenths >= 0 && tenths <= 65535) size = int32_t(tenths);
    } catch (const EConvertError&) {
    }
}
}  // namespace

void TTextDlg::Edit1Change() { takeTypedSize(Edit1, FSize); }
void TTextDlg::Edit2Change() { takeTypedSize(Edit2, FWSize); }

// A key in 高さ or 幅 chooses ﾕｰｻﾞｰ without the list's own handler.
void TTextDlg::Edit1KeyDown() {
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->setCurrentIndex(kUserRow);
    if (changingAttributes()) TextHeightKeyed = 1;
}
void TTextDlg::Edit2KeyDown() {
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->setCurrentIndex(kUserRow);
    if (changingAttributes()) TextWidthKeyed = 1;
}

void TTextDlg::RadioButtonClick() {
    if (changingAttributes()) TextDirectionChanged = 1;
}

void TTextDlg::CheckBox1Click() {
    if (!changingAttributes()) return;
    TextVerticalChanged = CheckBox1->isChecked();
    if (TextVerticalChanged) NameChangedAttribute(12, "文字縦横");
}

void TTextDlg::CheckBox2Click() {
    if (!changingAttributes()) return;
    TextOutlineChanged = 1;
    takeOutline();
    NameChangedAttribute(14, "文字外形");
}

void TTextDlg::CheckBox3Click() {
    if (changingAttributes()) TextItalicChanged = 1;
}
void TTextDlg::CheckBox4Click() {
    if (changingAttributes()) TextUnderlineChanged = 1;
}
void TTextDlg::CheckBox5Click() {
    if (changingAttributes()) TextStrikeOutChanged = 1;
}
void TTextDlg::CheckBox6Click() {
    if (changingAttributes()) TextBoldChanged = 1;
}

uint8_t ChosenTypeface() { return uint8_t(TextDlg ? std::max(TextDlg->ComboBox3->currentIndex(), 0) : TextFontIndex); }
