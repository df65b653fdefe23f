#include "figures/zunamedlg.h"
#include "view3d/d3datadlg.h"

using namespace optionform;

TZuNameDlg::TZuNameDlg(QWidget* owner) : TOptionForm(owner, "ZuNameDlg", "名前", nullptr) {
    Label1 = Label(this, "", 8, 8, 240);
    Label1->setObjectName("Label1");
    Edit1 = Edit(this, "Edit1", "", 8, 36, 200);
    OKBtn = Button(this, "OKBtn", "OK", 8, 68);
    CancelBtn = Button(this, "CancelBtn", "ｷｬﾝｾﾙ", 96, 68);
    Finish(this, 256, 102, 0, OKBtn, CancelBtn);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
}

void TZuNameDlg::OKBtnClick() {
    if (Label1->text() != QString::fromUtf8("登録画面に名前をつけてください。")) return;
    const std::string name = Edit1->text().toStdString();
    if (name.empty() || !D3DataDlg) return;
    if (D3DataDlg->StoreView(name)) close();
}

void TZuNameDlg::CancelBtnClick() { close(); }
