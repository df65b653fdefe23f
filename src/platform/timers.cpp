#include "platform/timers.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include "platform/programstate.h"

namespace {

bool ownTimer(QObject* o) {
    auto* t = qobject_cast<QTimer*>(o);
    return t && !t->objectName().isEmpty() && !t->objectName().startsWith(QLatin1String("qt_"));
}

// Sits in front of every object; lets through only the ticks we send.
bool held = false;
KEEP_START_VALUE(held);

class TimerHold : public QObject {
public:
    bool ticking = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Timer && held && !ticking && ownTimer(watched);
    }
};

TimerHold* hold = nullptr;   // installed once, on first use

std::vector<QPointer<QTimer>> runningTimers() {
    std::vector<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty()) forms.push_back(w);
    std::sort(forms.begin(), forms.end(), [](QWidget* a, QWidget* b) {
        const bool am = a->objectName() == QLatin1String("MainForm"), bm = b->objectName() == QLatin1String("MainForm");
        return am != bm ? am : a->objectName() < b->objectName();
    });
    std::vector<QPointer<QTimer>> out;
    for (QWidget* f : forms)
        for (QTimer* t : f->findChildren<QTimer*>())
            if (ownTimer(t) && t->isActive()) out.push_back(t);
    return out;
}

}  // namespace

void HoldProgramTimers(bool on) {
    if (!hold && qApp) {
        hold = new TimerHold;
        qApp->installEventFilter(hold);
    }
    held = on;
}

bool ProgramTimersHeld() { return held && hold; }

void TickHeldTimers() {
    // A tick may stop or start other timers: each is looked at as it comes.
    for (const QPointer<QTimer>& t : runningTimers()) {
        if (!t || !t->isActive()) continue;
        QTimerEvent tick(t->timerId());
        const bool was = hold && hold->ticking;
        if (hold) hold->ticking = true;
        QCoreApplication::sendEvent(t, &tick);
        if (hold) hold->ticking = was;
    }
}
