/*
 * Keeps two option forms, one for the end marks and arrow size of single lines and one for the
 * offsets and flags of double lines. Each OK copies its fields into settings shared with the
 * drawing tools, while Cancel only closes. The double-line form fills its offsets again at each
 * showing and is opened through ShowWLineDlgModal, which the line fly-out holds for its right
 * click. The two treat bad numbers differently: the single-line form stays open, the double-line
 * form closes.
 */
#include "palettes/lineoptiondlgs.h"
#include "calc/keisan.h"
#include "state/movestate.h"
#include "state/toolstate.h"
#include "palettes/flyouts.h"
#include "palettes/optionform.h"
#include "state/palette_settings.h"
#include "platform/dialogs.h"
#include "platform/radiogroup.h"

using namespace optionform;

namespace {
// The position is the value stored in LineStartMark and LineEndMark, 0 for none, 1 for a point and
// 2 for an arrow, so the order must not change.
const QStringList kMarks = {QStringLiteral("無印"), QStringLiteral("点"), QStringLiteral("矢印")};

// A checked box as the flag's 1.
uint8_t flagOf(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }
}  // namespace

TSingleLineDlg::TSingleLineDlg(QWidget* owner) : TOptionForm(owner, "SingleLineDlg", "1線設定", &SingleLineDlgOpen) {
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", QStringLiteral("始点"), kMarks);
    RadioGroup1->setGeometry(8, 8, 105, 85);
    // Gives OK an index to store from the start; a -1 for no choice would become 255 in the byte.
    RadioGroup1->SetItemIndex(0);
    RadioGroup2 = new TRadioGroup(this, "RadioGroup2", QStringLiteral("終点"), kMarks);
    RadioGroup2->setGeometry(121, 8, 105, 85);
    RadioGroup2->SetItemIndex(0);
    Edit1 = UnitEdit(this, "矢印長さ（実寸）=", "Edit1", "2", "mm", 101, 130, 65);
    Edit2 = UnitEdit(this, "矢印幅(実寸）=", "Edit2", "1", "mm", 127, 130, 65);
    OKBtn = Button(this, "OKBtn", "OK", 40, 160);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 124, 160);
    Finish(this, 236, 196, 117, OKBtn, CancelBtn);
}

void TSingleLineDlg::OKBtnClick() {
    LineStartMark = uint8_t(RadioGroup1->ItemIndex());
    LineEndMark = uint8_t(RadioGroup2->ItemIndex());
    // The marks are already stored and the length goes before the width: with "3" and "x" the
    // length becomes 3 and the width keeps its old value.
    try {
        ArrowLength = float(StrToFloat(Edit1->text().toStdString()));
        ArrowWidth = float(StrToFloat(Edit2->text().toStdString()));
    } catch (const EConvertError& e) {
        // What was taken stays; the dialog stays open for the box to be put right.
        ShowMessage(e.what());
        return;
    }
    close();
}

void TSingleLineDlg::CancelBtnClick() { close(); }

TWLineDlg::TWLineDlg(QWidget* owner) : TOptionForm(owner, "WLineDlg", "２重線", &WLineDlgOpen) {
    Edit1 = UnitEdit(this, "左（外）線ｵﾌｾｯﾄ値", "Edit1", "", "mm", 8, 136, 81);
    Edit2 = UnitEdit(this, "右（内）線ｵﾌｾｯﾄ値", "Edit2", "", "mm", 34, 136, 81);
    CheckBox1 = Check(this, "CheckBox1", "基準線表示", 8, 62, 120);
    CheckBox2 = Check(this, "CheckBox2", "包絡処理", 136, 62, 120);
    CheckBox3 = Check(this, "CheckBox3", "全ての図形を２重線化する。", 8, 84, 300);
    CheckBox4 = Check(this, "CheckBox4", "２重線、２重線ポリラインの端部を閉じる。", 8, 106, 300);
    OKBtn = Button(this, "OKBtn", "OK", 70, 136);
    CancelBtn = Button(this, "CancelBtn", "Cancel", 160, 136);
    Finish(this, 316, 172, 118, OKBtn, CancelBtn);
}

// The offsets as they are; the boxes always start clear.
void TWLineDlg::FormShow() {
    Edit1->setText(QString::fromStdString(FloatToStr(DoubleLineLeftOffset)));
    Edit2->setText(QString::fromStdString(FloatToStr(DoubleLineRightOffset)));
    // OK stores the boxes as they stand, so an OK with none ticked sets the flags back to 0.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) box->setChecked(false);
}

void TWLineDlg::FormMouseMove() {
    TOptionForm::FormMouseMove();
    CloseFlyout(Flyout::Rectangle);
}

void TWLineDlg::OKBtnClick() {
    WLineShowBaseLine = flagOf(CheckBox1);
    DoubleAllFigures = flagOf(CheckBox3);
    WLineCloseEnds = flagOf(CheckBox4);
    const std::string left = Edit1->text().toStdString(), right = Edit2->text().toStdString();
    try {
        // Each offset is taken by itself: with "5" and "0" the left becomes 5, the right stays as
        // it was and the message follows.
        if (!left.empty() && StrToFloat(left) > 0) DoubleLineLeftOffset = float(StrToFloat(left));
        if (!right.empty() && StrToFloat(right) > 0) DoubleLineRightOffset = float(StrToFloat(right));
        // An empty box was passed over above, but here its text fails to convert and ends in the
        // same message from the catch.
        if (!(StrToFloat(left) > 0) || !(StrToFloat(right) > 0)) ShowMessage("正の数値を入力してください");
    } catch (const EConvertError&) {
        ShowMessage("正の数値を入力してください");
    }
    close();
}

void TWLineDlg::CancelBtnClick() { close(); }

// The second argument is true only while the form is not open yet.
void ShowWLineDlgModal() { ShowMenuFormModal(WLineDlg, WLineDlgOpen == 0); }
