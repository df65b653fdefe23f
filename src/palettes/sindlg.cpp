#include "palettes/sindlg.h"
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "state/toolstate.h"

using namespace optionform;

TSinDlg::TSinDlg(QWidget* owner) : TOptionForm(owner, "SinDlg", "ｻｲﾝｶｰﾌﾞ振動数", nullptr) {
    setWindowFlag(Qt::Tool);
    Label(this, "振動数", 16, 19);
    Edit1 = Edit(this, "Edit1", "1", 64, 16, 57);
    Label(this, "回", 128, 19);
    OKBtn = Button(this, "OKBtn", "OK", 8, 52);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 92, 52);
    Finish(this, 176, 88, 224, OKBtn, CancelBtn);
}

// The dialog is gone before the count is read; a count that is no whole
// number of 0 to 65535 is reported and the waves stay as they were.
void TSinDlg::OKBtnClick() {
    close();
    try {
        const long long n = IntegerOf(Edit1);
        if (n < 0 || n > 65535) throw EConvertError(Edit1->text().toStdString());
        SineWaves = int32_t(n);
    } catch (const EConvertError& e) {
        ShowMessage(e.what());
    }
}

void TSinDlg::CancelBtnClick() { close(); }

void ShowSinDlgModal() { ShowMenuFormModal(SinDlg, true); }
