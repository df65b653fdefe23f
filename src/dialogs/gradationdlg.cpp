#include "dialogs/gradationdlg.h"
#include <tuple>
#include "platform/panel.h"
#include "dialogs/opaquebuttons.h"

TGradationDlg::TGradationDlg(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("GradationDlg");
    resize(297, 191);
    Panel2 = new TPanel(this, "Panel2", QRect(8, 117, 30, 30));
    Panel4 = new TPanel(this, "Panel4", QRect(43, 117, 30, 30));
    Panel4->SetColor(0xFFFFFF);
    Panel4->hide();
    Panel3 = new TPanel(this, "Panel3", QRect(78, 117, 30, 30));
    std::tie(Button1, Button2) = OpaqueClearButtons(this, 121, 11, 1);
}
