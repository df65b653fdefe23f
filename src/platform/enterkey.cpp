/*
 * Puts an event filter on a line edit that takes Return and keypad Enter before the box sees them.
 */
#include "platform/enterkey.h"
#include <QKeyEvent>
#include <QLineEdit>
#include "platform/guard.h"

namespace {

class EnterKeyFilter : public GuardedEventFilter {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> handler)
        : GuardedEventFilter(parent), handler_(std::move(handler)) {}

protected:
    bool Filter(QObject*, QEvent* event) override {
        // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of triggering
        // a matching shortcut.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The override only claims the key; the press runs the handler.
        if (event->type() == QEvent::KeyPress) handler_();
        event->accept();
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void OnEnterKey(QLineEdit* box, std::function<void()> handler) {
    // Qt runs the newest filter first, so a second call for the same box takes the key from the
    // earlier handler.
    box->installEventFilter(new EnterKeyFilter(box, std::move(handler)));
}
