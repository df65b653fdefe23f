#include "platform/speedbutton.h"
#include <QPixmap>
#include <QSignalBlocker>
#include "platform/guard.h"

TSpeedButton::TSpeedButton(QWidget* parent, const char* name, int left, int top, int size)
    : QToolButton(parent) {
    setObjectName(QString::fromUtf8(name));
    setCheckable(true);
    setAutoRaise(false);
    setGeometry(left, top, size, size);
    ConnectGuarded(this, &QToolButton::clicked, this, [this] {
        // A grouped button stays down when pressed again, and releases its siblings.
        if (GroupIndex != 0) {
            if (!AllowAllUp) SetDown(true);
            if (isChecked() && parentWidget())
                for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
                    if (other != this && other->GroupIndex == GroupIndex) other->SetDown(false);
        }
        emit Click();
    });
}

void TSpeedButton::SetDown(bool down) {
    const QSignalBlocker block(this);
    setChecked(down);
}

void TSpeedButton::SetGlyph(const QImage& glyph) {
    glyph_ = glyph;
    setIcon(glyph.isNull() ? QIcon() : QIcon(QPixmap::fromImage(glyph)));
}
