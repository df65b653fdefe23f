/*
 * Builds a small window that stays on top, with a text field over a strip of buttons; OK and
 * cancel both just close it, and the typed text is not passed on.
 */
#include "dialogs/shukeidlg.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include "palettes/optionform.h"
#include "platform/guard.h"

using namespace optionform;

TShukeiDlg::TShukeiDlg(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("ShukeiDlg");
    setWindowTitle(QStringLiteral("集計表"));
    // Closing frees the window and its text, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    OKBtn = Button(Panel1, "OKBtn", "OK", 8, 8);
    CancelBtn = Button(Panel1, "CancelBtn", "ｷｬﾝｾﾙ", 90, 8);
    Button1 = Button(Panel1, "Button1", "クリップボードにコピー", 172, 8, 150);
    OKBtn->setDefault(true);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    resize(572, 408);
    CentreOnScreen(this);
}

// Qt also sends this before the first showing, so the constructor needs no layout of its own.
void TShukeiDlg::resizeEvent(QResizeEvent* e) {
    // The memo fills the window above the strip of buttons.
    const int w = e->size().width(), h = e->size().height();
    Panel1->setGeometry(0, h - 41, w, 41);
    Memo1->setGeometry(0, 0, w, h - 41);
}

void TShukeiDlg::OKBtnClick() { close(); }
void TShukeiDlg::CancelBtnClick() { close(); }
