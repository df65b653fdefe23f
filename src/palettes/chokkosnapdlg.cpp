/*
 * Builds the snap options dialog and carries its two values to and from shared state. Showing it
 * loads the base angle; OK parses the angle, then the step, and closes only when both texts can be
 * used as numbers. Cancel closes without storing anything.
 */
#include "palettes/chokkosnapdlg.h"
#include <cmath>
#include "calc/keisan.h"
#include "state/movestate.h"
#include "palettes/optionform.h"
#include "state/palette_settings.h"
#include "platform/dialogs.h"
#include "state/projection3d.h"
#include "state/windowvars.h"

using namespace optionform;

TChokkosnapDlg::TChokkosnapDlg(QWidget* owner)
    : TOptionForm(owner, "ChokkosnapDlg", "直交ｽﾅｯﾌﾟ", &ChokkosnapDlgOpen) {
    setWindowFlag(Qt::Tool);
    Edit1 = UnitEdit(this, "基準座標角", "Edit1", "0", "度", 8, 80, 57);
    Label(this, "ｽﾅｯﾌﾟ角度", 8, 39);
    ComboBox1 = Combo(this, "ComboBox1", "90", {"10", "15", "30", "45", "60", "90"}, 80, 36, 57);
    Label(this, "度", 140, 39);
    OKBtn = Button(this, "OKBtn", "OK", 160, 6, 65);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 234, 6, 65);
    Button1 = Button(this, "Button1", "設定を保存", 160, 36, 65);
    Button2 = Button(this, "Button2", "ﾃﾞﾌｫﾙﾄに戻す", 234, 36, 65);
    Finish(this, 308, 101, 0, OKBtn, CancelBtn);
}

void TChokkosnapDlg::FormShow() { Edit1->setText(QString::fromStdString(FloatToStr(BaseCoordAngle))); }

void TChokkosnapDlg::OKBtnClick() {
    long double angle = 0;
    try {
        angle = StrToFloat(Edit1->text().toStdString());
    } catch (const EConvertError&) {
        Edit1->setText(QStringLiteral("0"));
        ShowMessage("座標角には少数値を入力");
        return;
    }
    // Both limits are excluded: 89.9 is accepted, 90 is not.
    if (angle > -90 && angle < 90) {
        // With the crosshair on, the next pointer move turns it.
        if (Jujicursor) {
            // Parked with a pending flag instead of changing BaseCoordAngle here.
            OrthoSnapBaseAngle = float(angle);
            OrthoAnglePending = 1;
        } else {
            BaseCoordAngle = float(angle);
        }
    } else {
        ShowMessage("-90度を超え、90度未満の角度を入力してください。");
    }
    try {
        const long double step = StrToFloat(ComboBox1->currentText().toStdString());
        // Checked by hand because a floating-point division by zero gives infinity, not an
        // exception.
        if (step == 0) throw EMathError("division by zero");
        // Stored as steps per full turn: 90 degrees give 4, 15 give 24. A negative step counts
        // like its positive value.
        OrthoSnapCount = float(std::fabs(360 / step));
    } catch (const std::runtime_error& e) {
        // The step stays as it was and so does the dialog.
        ShowMessage(e.what());
        return;
    }
    close();
}

void TChokkosnapDlg::CancelBtnClick() { close(); }
