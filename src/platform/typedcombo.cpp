/*
 * Sets up combo boxes for typed values and measures how wide they must be.
 */
#include "platform/typedcombo.h"
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

void MakeTypedCombo(QComboBox* box) {
    box->setEditable(true);
    // Only after setEditable is there a line edit, with a completer of its own to remove.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
}

int WidthShowingItems(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QFontMetrics metrics = box->lineEdit() ? box->lineEdit()->fontMetrics() : box->fontMetrics();
    int longest = 0;
    for (int i = 0; i < box->count(); ++i) longest = std::max(longest, metrics.horizontalAdvance(box->itemText(i)));
    // A line edit keeps two pixels each side of its text, and one for the cursor.
    constexpr int textMargins = 5;
    // Width less field is the frame and arrow: 100 wide with a 75 field and a longest item of 90
    // gives 25 + 90 + 5 = 120.
    return std::max(box->width(), box->width() - field.width() + longest + textMargins);
}
