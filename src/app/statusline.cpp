#include "app/statusline.h"
#include <QPainter>
#include "platform/guard.h"

TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName("StatusLine");
    setFixedHeight(25);
}

void TStatusLine::SetText(int panel, const std::string& text) {
    Panel& p = Panels.at(panel);
    // The timer sets the memory panel every tick; an owner-drawn panel may
    // change its look with the same text.
    if (p.Text == text && !p.OwnerDrawn) return;
    p.Text = text;
    update(PanelRect(panel));
}

QRect TStatusLine::PanelRect(int panel) const {
    int left = 0;
    for (int i = 0; i < panel; ++i) left += Panels[i].Width;
    // The last panel takes the rest of the bar.
    int width = panel + 1 == int(Panels.size()) ? std::max(Panels[panel].Width, this->width() - left) : Panels[panel].Width;
    return QRect(left, 2, width - 2, height() - 2);
}

void TStatusLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int i = 0; i < int(Panels.size()); ++i) {
        QRect r = PanelRect(i);
        if (Panels[i].OwnerDrawn && OnDrawPanel) {
            RunGuarded([&] { OnDrawPanel(p, i, r); });
        } else {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(2, 0, -2, 0), int(Panels[i].Alignment | Qt::AlignVCenter),
                       QString::fromStdString(Panels[i].Text));
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(-1, -1, 0, 0));
    }
}
