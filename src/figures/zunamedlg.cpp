/*
 * Builds a small stay-on-top window with a prompt, a name field and two buttons; OK hands the
 * typed name to the 3D data dialog for storing, and Cancel closes without storing.
 */
#include "figures/zunamedlg.h"
#include "platform/cursors.h"
#include "render/renderstate.h"
#include "view3d/d3datadlg.h"

using namespace optionform;

TZuNameDlg::TZuNameDlg(QWidget* owner) : TOptionForm(owner, "ZuNameDlg", "ﾀﾞｲｱﾛｸﾞ", nullptr) {
    Label1 = Label(this, "登録図形に名前をつけてください。", 8, 8, 172);
    Label1->setObjectName("Label1");
    Edit1 = Edit(this, "Edit1", "", 8, 24, 217);
    OKBtn = Button(this, "OKBtn", "OK", 6, 50, 74);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 93, 50, 73);
    Finish(this, 229, 81, 0, OKBtn, CancelBtn);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setMouseTracking(true);
}

// An empty name goes to the check as well: no view can be kept under it.
void TZuNameDlg::OKBtnClick() {
    if (Label1->text() != QString::fromUtf8("登録画面に名前をつけてください。")) return;
    // Without a D3DataDlg, or when StoreView returns false, the window stays open.
    if (D3DataDlg && D3DataDlg->StoreView(Edit1->text().toStdString())) close();
}

void TZuNameDlg::mouseMoveEvent(QMouseEvent* e) {
    SetScreenCursor(crDefault);
    TOptionForm::mouseMoveEvent(e);
}

void TZuNameDlg::CancelBtnClick() { close(); }
