/*
 * Edits the program-wide 3D drawing settings: FormShow copies the globals into the controls, and
 * OKBtnClick checks the input, writes it back and closes. The two ratio boxes are the exception,
 * as FormShow does not fill them and they keep their text. DivisionAngles links the combo's rows
 * and the angles in both directions.
 */
#include "view3d/d3optiondlg.h"
#include <array>
#include <optional>
#include "calc/keisan.h"
#include "input/releaseparts.h"
#include "platform/faults.h"
#include "render/render_settings.h"
#include "state/input_settings.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"

using namespace optionform;

namespace {

// Same order as ComboBox1's rows, whose index picks the angle: row 2, "5度毎", gives 5.
constexpr std::array<int32_t, 4> DivisionAngles = {15, 10, 5, 1};

// A top ratio as the 3D tools take it: 0 would flatten the top to a point.
std::optional<float> ratioIn(const QLineEdit* box) {
    try {
        const float r = CheckedFloat(StrToFloat(box->text().toStdString()));
        return r == 0 ? 0.001f : r;
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (const EMathError&) {  // beyond a float
        return std::nullopt;
    }
}

}  // namespace

TD3optionDlg::TD3optionDlg(QWidget* owner) : TOptionForm(owner, "D3optionDlg", "3D作図オプション", nullptr) {
    RadioButton1 = Radio(this, "RadioButton1", "平面作図", 16, 12, 200);
    RadioButton2 = Radio(this, "RadioButton2", "作図後にスウィープする。", 16, 36, 200);
    CheckBox1 = Check(this, "CheckBox1", "蓋をする。", 36, 60, 160);
    Label(this, "上底比率", 36, 87);
    Edit1 = Edit(this, "Edit1", "1.0", 100, 84, 48);
    Edit2 = Edit(this, "Edit2", "1.0", 156, 84, 48);
    RadioButton3 = Radio(this, "RadioButton3", "作図後に回転体を作る。", 16, 112, 200);
    RadioButton3->setEnabled(false);
    Label(this, "円分割角", 16, 143);
    ComboBox1 = Combo(this, "ComboBox1", "15度毎", {"15度毎", "10度毎", "5度毎", "1度毎"}, 100, 140, 104);
    CheckBox2 = Check(this, "CheckBox2", "透明色", 16, 168, 160);
    OKBtn = Button(this, "OKBtn", "OK", 30, 200);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 124, 200);
    RadioButton2->setChecked(true);
    setWindowFlag(Qt::Tool);
    Finish(this, 230, 236, 0, OKBtn, CancelBtn);
}

void TD3optionDlg::FormShow() {
    for (size_t i = 0; i < DivisionAngles.size(); ++i)
        if (CircleDivisionAngle == DivisionAngles[i]) ComboBox1->setCurrentIndex(int(i));
    CheckBox1->setChecked(CapEnds3D != 0);
    CheckBox2->setChecked(D3OpaqueFaces == 0);
    // Another value checks none of the three.
    QRadioButton* const radios[3] = {RadioButton1, RadioButton2, RadioButton3};
    // Qt does not let the checked button of an exclusive group be unchecked, so the rule is lifted
    // while the three are set one by one.
    for (QRadioButton* r : radios) r->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i) radios[i]->setChecked(SweepAfterDrawing == i);
    for (QRadioButton* r : radios) r->setAutoExclusive(true);
}

void TD3optionDlg::OKBtnClick() {
    // The ratios are read only for a sweep, so bad text in them does not stop the other choices
    // from being stored.
    const bool sweep = !RadioButton1->isChecked() && RadioButton2->isChecked();
    std::optional<float> rx, ry;
    if (sweep) {
        rx = ratioIn(Edit1);
        ry = ratioIn(Edit2);
        if (!rx || !ry) {
            StatusWarning = 1;
            SetStatusText("数値入力エラー");
            return;
        }
    }
    const int choice = ComboBox1->currentIndex();
    if (choice >= 0 && choice < int(DivisionAngles.size())) CircleDivisionAngle = DivisionAngles[size_t(choice)];
    // With RadioButton3 or none checked, SweepAfterDrawing and the sweep values keep what they
    // had.
    if (RadioButton1->isChecked()) SweepAfterDrawing = 0;
    else if (sweep) {
        SweepAfterDrawing = 1;
        CapEnds3D = CheckBox1->isChecked() ? 1 : 0;
        SweepTopRatioX = *rx;
        SweepTopRatioY = *ry;
    }
    // The box says transparent, the global opaque, so the value is turned round here and in
    // FormShow.
    D3OpaqueFaces = CheckBox2->isChecked() ? 0 : 1;
    close();
}
