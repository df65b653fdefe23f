#include "tools/annotation/textdlg.h"
#include <QComboBox>
#include <QVBoxLayout>
#include "app/mainform.h"

TTextDlg::TTextDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("TextDlg");
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName("ComboBox3");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ComboBox3);
}

void TTextDlg::showEvent(QShowEvent* e) {
    FormShow();
    QDialog::showEvent(e);
}

void TTextDlg::FormShow() {
    ComboBox3->clear();
    const QComboBox* fonts = MainForm ? MainForm->ComboBox2 : nullptr;
    if (!fonts) return;
    // The copy is counted in a byte: of a longer list only the first
    // ((count - 1) mod 256) + 1 fonts come across.
    const int count = fonts->count();
    const int copied = count > 0 ? (count - 1) % 256 + 1 : 0;
    for (int i = 0; i < copied; ++i) ComboBox3->addItem(fonts->itemText(i));
    ComboBox3->setCurrentIndex(fonts->currentIndex() < copied ? fonts->currentIndex() : -1);
}
