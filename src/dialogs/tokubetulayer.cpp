/*
 * Edits the seven entries of SpecialLayers through one combo box each. FormShow loads them, OK
 * writes them back together with SaveSpecialLayers, and Cancel just closes. Entry 0 of a box
 * stands for -1, so a box index is the stored layer plus one. Slot 0 of the arrays is left unused.
 */
#include "dialogs/tokubetulayer.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include "platform/guard.h"
#include "state/windowvars.h"

TTokubetuLayer::TTokubetuLayer(QWidget* owner) : TMenuForm(owner, "TokubetuLayer", "レイヤ特性", nullptr) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setFixedSize(188, 246);
    // The empty first label keeps the array index equal to the number in the widget names.
    static const char* const labels[8] = {"", "文字", "寸法", "ハッチ", "図形", "ﾋﾞｯﾄﾏｯﾌﾟ", "建具", "補助線"};
    for (int k = 1; k <= 7; ++k) {
        auto* label = new QLabel(QString::fromUtf8(labels[k]), this);
        label->setObjectName(QString::fromStdString("Label" + std::to_string(k)));
        label->move(16, 16 + 24 * (k - 1));
        QComboBox* box = ComboBox[size_t(k)] = new QComboBox(this);
        box->setObjectName(QString::fromStdString("ComboBox" + std::to_string(k)));
        box->setGeometry(68, 12 + 24 * (k - 1), 99, 20);
        box->setMaxVisibleItems(16);
        // The last box words its first entry as no layer instead of the current layer, but both
        // are stored as -1.
        box->addItem(k == 7 ? QStringLiteral("レイヤーなし") : QStringLiteral("現レイヤー"));
        for (int l = 1; l <= 16; ++l) box->addItem(QString::fromStdString("Layer" + std::to_string(l)));
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Qelﾌｧｲﾙに設定を登録"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(16, 189, 145, 17);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(15, 215, 74, 24);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(102, 215, 71, 24);
    CancelBtn->setAutoDefault(false);
    ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    ConnectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TTokubetuLayer::showEvent(QShowEvent* e) {
    TMenuForm::showEvent(e);
    // A spontaneous show comes from the window system, for example after minimising; loading again
    // then would throw away choices not yet confirmed.
    if (!e->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TTokubetuLayer::FormShow() {
    for (size_t k = 1; k <= 7; ++k) ComboBox[k]->setCurrentIndex(SpecialLayers[k] + 1);
    CheckBox1->setChecked(false);
}

// Choosing "Layer5" gives index 5 and stores 4. An index of -1 is first raised to 0 and so stores
// -1, the same as the first entry.
void TTokubetuLayer::OKBtnClick() {
    // A box left without a choice names no layer.
    for (size_t k = 1; k <= 7; ++k) SpecialLayers[k] = std::max(ComboBox[k]->currentIndex(), 0) - 1;
    SaveSpecialLayers = CheckBox1->isChecked() ? 1 : 0;
    close();
}
