#include "tools/annotation/textdlg.h"
#include <QComboBox>
#include <QVBoxLayout>
#include "app/mainform.h"
#include "platform/guard.h"

TTextDlg::TTextDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("TextDlg");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->hide();   // only its font is read; the dialog keeps its size
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName("ComboBox3");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ComboBox3);
}

void TTextDlg::showEvent(QShowEvent* e) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TTextDlg::FormShow() {
    ComboBox3->clear();
    const QComboBox* fonts = MainForm ? MainForm->ComboBox2 : nullptr;
    if (!fonts) return;
    // Every font comes across, however long the list: texts name their face
    // by its index in this list.
    for (int i = 0; i < fonts->count(); ++i) ComboBox3->addItem(fonts->itemText(i));
    ComboBox3->setCurrentIndex(fonts->currentIndex());
}
