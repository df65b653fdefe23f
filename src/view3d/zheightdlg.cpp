/*
 * Builds a tool window of sixteen numbered rows and keeps their captions in step with the layer
 * dialog. FormActivate copies the captions, both when Qt reports activation and directly from
 * ShowZheightDlg.
 */
#include "view3d/zheightdlg.h"
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "dialogs/layerdlg.h"
#include "palettes/optionform.h"
#include "platform/cursors.h"
#include "platform/guard.h"

TZheightDlg::TZheightDlg(QWidget* owner) : TMenuForm(owner, "ZheightDlg", "レイヤー高さの設定", nullptr) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFixedSize(261, 469);
    // Rows count from 1 to match the layer dialog's check boxes, which is why the arrays have 17
    // elements.
    for (int n = 1; n <= 16; ++n) {
        const std::string num = std::to_string(n);
        // Row 1 starts at 8 and row 16 at 398; its box ends at 419, above the buttons at 430.
        const int top = 8 + 26 * (n - 1);
        Label[size_t(n)] = new QLabel(QString::fromStdString(num), this);
        Label[size_t(n)]->setObjectName(QString::fromStdString("Label" + num));
        Label[size_t(n)]->setGeometry(8, top + 3, 150, 16);
        Edit[size_t(n)] = new QLineEdit(QStringLiteral("0"), this);
        Edit[size_t(n)]->setObjectName(QString::fromStdString("Edit" + num));
        Edit[size_t(n)]->setGeometry(162, top, 60, 21);
        mm[size_t(n)] = new QLabel(QStringLiteral("mm"), this);
        mm[size_t(n)]->setObjectName(QString::fromStdString("mm" + num));
        mm[size_t(n)]->setGeometry(228, top + 3, 24, 16);
    }
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(40, 430, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(140, 430, 75, 25);
    // In a Qt dialog an auto-default button becomes the default while focused; switched off here,
    // Enter stays with OK.
    CancelBtn->setAutoDefault(false);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // Without tracking, Qt reports moves over the form only while a button is held, and
    // mouseMoveEvent could not restore the cursor.
    setMouseTracking(true);
    optionform::CentreOnScreen(this);
}

// Reads the captions afresh, so a layer renamed meanwhile shows at the next activation. Without a
// layer dialog row 3 reads "3:".
void TZheightDlg::FormActivate() {
    for (int n = 1; n <= 16; ++n) {
        const QString check = LayerDlg ? LayerDlg->LCheck[size_t(n)]->text() : QString();
        Label[size_t(n)]->setText(QString::number(n) + ":" + check);
    }
}

void TZheightDlg::changeEvent(QEvent* e) {
    TMenuForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RunGuarded([this] { FormActivate(); });
}

void TZheightDlg::mouseMoveEvent(QMouseEvent* e) {
    RunGuarded([] { ShowScreenCursor(crDefault); });
    TMenuForm::mouseMoveEvent(e);
}

TZheightDlg* ShowZheightDlg(QWidget* owner) {
    MenuForm(ZheightDlg, true, owner);
    ZheightDlg->show();
    ZheightDlg->raise();
    ZheightDlg->activateWindow();
    // The window system may activate the window later or not at all, so the captions are filled
    // before returning; a second run merely sets them again.
    ZheightDlg->FormActivate();
    return ZheightDlg;
}
