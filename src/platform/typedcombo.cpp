#include "platform/typedcombo.h"
#include <QComboBox>

void MakeTypedCombo(QComboBox* box) {
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
}
