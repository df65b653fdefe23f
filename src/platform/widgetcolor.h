// A widget's colours as the program keeps them: its ground (Window), its
// text (WindowText), a button's caption (ButtonText).
#pragma once
#include <QPalette>
#include <QWidget>
#include "platform/tcolor.h"

inline TColor WidgetColor(const QWidget* w, QPalette::ColorRole role) { return fromQColor(w->palette().color(role)); }

inline void SetWidgetColor(QWidget* w, QPalette::ColorRole role, TColor c) {
    QPalette p = w->palette();
    p.setColor(role, toQColor(c));
    w->setPalette(p);
}
