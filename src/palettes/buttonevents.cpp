/*
 * Passes a button's mouse events on to optional callbacks through an event filter, without taking
 * them from the button, and keeps grouped buttons exclusive by raising the siblings.
 */
#include "palettes/buttonevents.h"
#include <QMouseEvent>
#include <QWidget>
#include "platform/guard.h"
#include "platform/speedbutton.h"

namespace {

class ButtonWatch : public GuardedEventFilter {
public:
    ButtonWatch(TSpeedButton* button, ButtonHandlers handlers)
        : GuardedEventFilter(button), handlers_(std::move(handlers)) {}

protected:
    // Qt runs filters before the target's own handling. Returning false lets the button process
    // the event afterwards.
    bool Filter(QObject*, QEvent* event) override {
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        if (!mouse) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (handlers_.down) handlers_.down(mouse->button());
                break;
            case QEvent::MouseButtonRelease:
                if (handlers_.up) handlers_.up(mouse->button());
                break;
            case QEvent::MouseMove:
                if (handlers_.move) handlers_.move(int(mouse->position().y()));
                break;
            default: break;
        }
        return false;
    }

private:
    ButtonHandlers handlers_;
};

}  // namespace

void WatchButton(TSpeedButton* button, ButtonHandlers handlers) {
    // Without tracking, Qt reports moves only while a mouse button is held. Tested before the
    // handlers are moved away.
    if (handlers.move) button->setMouseTracking(true);
    button->installEventFilter(new ButtonWatch(button, std::move(handlers)));
}

void PressInGroup(TSpeedButton* button) {
    button->SetDown(true);
    // Group 0 means ungrouped: such a button goes down alone.
    if (button->GroupIndex == 0 || !button->parentWidget()) return;
    for (auto* other : button->parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
        if (other != button && other->GroupIndex == button->GroupIndex) other->SetDown(false);
}
