/*
 * Switches off a widget's input method, keeping the hints already set.
 */
#include "platform/inputmethod.h"
#include <QWidget>

void TurnOffInputMethod(QWidget* box) {
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setInputMethodHints(box->inputMethodHints() | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
}
