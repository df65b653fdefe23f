/*
 * Implements the dimension settings and triangle-area dialogs, and the text-size list they share
 * with other option dialogs. The dimension dialog loads the globals when shown, after keeping
 * copies of them, because a chosen size and a partly accepted OK write to the globals while it is
 * still open; Cancel puts the copies back. Sizes travel as tenths of a millimetre, and
 * TextSizeItem and ChosenTextSize convert between such a value and its item in a box.
 */
#include "palettes/dimensionoptions.h"
#include <iterator>
#include "calc/keisan.h"
#include "dialogs/tenshudlg.h"
#include "palettes/optiondlgs.h"
#include "state/palette_settings.h"
#include "platform/dialogs.h"
#include "platform/radiogroup.h"
#include "render/render_settings.h"

using namespace optionform;

namespace {

// Runs parallel to TextSizeList: item 1 is "1.5" here and 15 there. An item added to one needs its
// partner at the same place in the other.
constexpr std::initializer_list<const char*> kSizes = {"1.0", "1.5", "2.0", "2.5", "3", "4",
                                                       "5",   "6",   "7",   "8",   "9", "10"};

// Text that is no number leaves here as an EConvertError, which OKBtnClick catches to keep the
// dialog open.
float number(const QLineEdit* box) { return float(StrToFloat(box->text().toStdString())); }
QString shown(float v) { return QString::fromStdString(FloatToStr(v)); }

}  // namespace

TSunpoNDlg::TSunpoNDlg(QWidget* owner) : TOptionForm(owner, "SunpoNDlg", "寸法入力設定", &SunpoNDlgOpen) {
    Edit1 = UnitEdit(this, "X=", "Edit1", "", "mm", 8, 40, 65);
    Edit2 = UnitEdit(this, "Y=", "Edit2", "", "mm", 34, 40, 65);
    Label(this, "ﾌｫﾝﾄｻｲｽﾞ", 8, 64);
    ComboBox2 = Combo(this, "ComboBox2", "", kSizes, 80, 60, 65);
    ComboBox2->setMaxVisibleItems(13);
    Label(this, "mm", 150, 64);
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", QStringLiteral("寸法端部"),
                                  {QStringLiteral("丸"), QStringLiteral("矢印"), QStringLiteral("塗りつぶし矢印")});
    RadioGroup1->setGeometry(8, 90, 160, 85);
    Edit3 = UnitEdit(this, "矢印長さ（実寸）=", "Edit3", "", "mm", 182, 130, 65);
    Edit4 = UnitEdit(this, "矢印幅(実寸）=", "Edit4", "", "mm", 208, 130, 65);
    CheckBox1 = Check(this, "CheckBox1", "引き出し線を使う", 8, 236, 200);
    OKBtn = Button(this, "OKBtn", "OK", 40, 266);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 124, 266);
    Finish(this, 240, 302, 140, OKBtn, CancelBtn);
    // The activated signal answers the user's choice and not setCurrentIndex, so filling the box
    // in FormShow does not write FSSize back.
    ConnectGuarded(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
}

void TSunpoNDlg::FormShow() {
    // Must come before the user can touch the form, since ComboBox2Change alters FSSize without
    // waiting for OK.
    KeepForCancel(FSSize, SunpoKankaku, hikidasisen, SunpoOff, sunpoya, sya_l, sya_w);
    ComboBox2->setCurrentIndex(TextSizeItem(FSSize));
    Edit1->setText(shown(SunpoOff));
    Edit2->setText(shown(SunpoKankaku));
    Edit3->setText(shown(sya_l));
    Edit4->setText(shown(sya_w));
    if (sunpoya <= 2) RadioGroup1->SetItemIndex(sunpoya);
    // The flag is inverted: 0 means the lines are drawn and the box is ticked.
    CheckBox1->setChecked(hikidasisen == 0);
}

// A chosen size counts at once; Cancel gives back the size before.
void TSunpoNDlg::ComboBox2Change() {
    int32_t size = 0;
    if (ChosenTextSize(ComboBox2, size)) FSSize = size;
}

// Fields are stored one after another, not as a set. With "5" in Edit2 and "abc" in Edit1,
// SunpoKankaku is already 5 and hikidasisen 0 when the message appears; Cancel can still restore
// both.
void TSunpoNDlg::OKBtnClick() {
    try {
        SunpoKankaku = number(Edit2);
        if (CheckBox1->isChecked()) {
            hikidasisen = 0;
            SunpoOff = number(Edit1);
        } else {
            hikidasisen = 1;
            // Edit1 is not read in this case, so bad text in it does not hold up OK, and the next
            // opening shows 0.
            SunpoOff = 0;
        }
        int32_t size = 0;
        if (ChosenTextSize(ComboBox2, size)) FSSize = size;
        const int mark = RadioGroup1->ItemIndex();
        if (mark == 0) sunpoya = 0;
        // The arrow sizes are read for the two arrow marks alone. With the round mark, sya_l and
        // sya_w keep their values whatever the boxes contain.
        if (mark == 1 || mark == 2) {
            sunpoya = uint8_t(mark);
            sya_l = number(Edit3);
            sya_w = number(Edit4);
        }
    } catch (const EConvertError& e) {
        // What was taken before the field stays; the dialog waits for the field to be put right.
        ShowMessage(e.what());
        return;
    }
    close();
}

void TSunpoNDlg::CancelBtnClick() {
    RestoreKept();
    close();
}

TSanshaDlg::TSanshaDlg(QWidget* owner) : TOptionForm(owner, "SanshaDlg", "三斜計算オプション", nullptr) {
    Label(this, "ﾌｫﾝﾄｻｲｽﾞ", 8, 12);
    ComboBox2 = Combo(this, "ComboBox2", "1.5", kSizes, 80, 8, 65);
    // The box is to read 1.5 without an item being current. ChosenTextSize wants text and current
    // item to agree, so this starting text by itself is no choice and leaves FSSize alone.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setCurrentText(QStringLiteral("1.5"));
    Label(this, "mm", 150, 12);
    OKBtn = Button(this, "OKBtn", "OK", 8, 40);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 92, 40);
    Finish(this, 180, 76, 139, OKBtn, CancelBtn);
}

void TSanshaDlg::OKBtnClick() {
    int32_t size = 0;
    if (ChosenTextSize(ComboBox2, size)) FSSize = size;
    close();
}

void TSanshaDlg::CancelBtnClick() { close(); }

// Matches exactly, without rounding: 30 gives item 4 and 35 gives -1, which setCurrentIndex takes
// as no selection.
int TextSizeItem(int32_t size) {
    for (size_t k = 0; k < std::size(TextSizeList); ++k)
        if (TextSizeList[k] == size) return int(k);
    return -1;
}

bool ChosenTextSize(const QComboBox* box, int32_t& size) {
    // The text and the current item must name the same entry. If "2.0" is typed while "1.5" is
    // current, the text is found at 2 but the index is 1, so the result is false and size is left
    // untouched.
    const int k = box->findText(box->currentText(), Qt::MatchExactly);
    if (k < 0 || k >= int(std::size(TextSizeList)) || box->currentIndex() != k) return false;
    size = TextSizeList[k];
    return true;
}

QComboBox* TextSizeCombo(QWidget* form, const char* name, const char* text, int left, int top, int width) {
    // Filling the box from kSizes is what lets ChosenTextSize turn its index into a size.
    QComboBox* box = Combo(form, name, text, kSizes, left, top, width);
    box->setMaxVisibleItems(13);
    return box;
}

void ShowSanshaDlg() { MenuForm(SanshaDlg, true)->show(); }

void ShowTenshuDlg() { ShowMenuFormModal(TenshuDlg, true); }
