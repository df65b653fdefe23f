/*
 * Fills the group box with radio buttons whose button-group ids are their list positions, so
 * reading and setting the choice by index goes straight through the group.
 */
#include "platform/radiogroup.h"
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    setObjectName(QString::fromUtf8(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        // The explicit id matters: without one the group would assign negative ids of its own.
        group_->addButton(item, i);
        layout->addWidget(item);
    }
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

// An index without a button, such as -1 or 5 among three items, clears the choice.
void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* item = group_->button(index)) {
        item->setChecked(true);
        return;
    }
    // Exclusive buttons only let go all together.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

int TRadioGroup::Count() const { return int(group_->buttons().size()); }
