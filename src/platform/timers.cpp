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

// Counts the objects that gained or lost a child: a timer comes or goes with one.
uint64_t childChanges = 0;

class TimerHold : public QObject {
public:
    bool ticking = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved) ++childChanges;
        return type == QEvent::Timer && held && !ticking && ownTimer(watched);
    }
};

TimerHold* hold = nullptr;   // installed once, on first use

// Every timer of the named forms, the main form's first, then by form name,
// each form's in creation order; with the forms and their names as found.
struct FormTimers {
    std::vector<std::pair<QPointer<QWidget>, QString>> forms;
    std::vector<QPointer<QTimer>> timers;
};

FormTimers formTimers() {
    std::vector<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty()) forms.push_back(w);
    std::sort(forms.begin(), forms.end(), [](QWidget* a, QWidget* b) {
        const bool am = a->objectName() == QLatin1String("MainForm"), bm = b->objectName() == QLatin1String("MainForm");
        return am != bm ? am : a->objectName() < b->objectName();
    });
    FormTimers out;
    for (QWidget* f : forms) {
        out.forms.emplace_back(f, f->objectName());
        for (QTimer* t : f->findChildren<QTimer*>()) out.timers.push_back(t);
    }
    return out;
}

// The search through every widget costs more than a step of a script: while
// the hold watches every object, it is made again only after a timer may have
// come or gone (a child added or removed anywhere) or a form gone or renamed.
const std::vector<QPointer<QTimer>>& timersOfForms() {
    static FormTimers kept;
    static uint64_t keptAt = 0;
    static bool valid = false;
    const bool stillSo = valid && hold && keptAt == childChanges &&
                         std::all_of(kept.forms.begin(), kept.forms.end(), [](const auto& f) {
                             return f.first && f.first->objectName() == f.second;
                         });
    if (!stillSo) {
        kept = formTimers();
        keptAt = childChanges;
        valid = hold != nullptr;
    }
    return kept.timers;
}

std::vector<QPointer<QTimer>> runningTimers() {
    std::vector<QPointer<QTimer>> out;
    for (const QPointer<QTimer>& t : timersOfForms())
        if (t && ownTimer(t) && t->isActive()) out.push_back(t);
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
