// The guard every entry point runs through: menu items, pointer and key
// events, timers, dialog controls and the files of the command line. A step
// that raises EMathError or EConvertError is abandoned silently; any other
// exception abandons it with one line on standard error. Either way what the
// step had begun in a drawing is taken back, and no exception reaches Qt.
//
// Handlers are connected with ConnectGuarded instead of QObject::connect, and
// deferred calls take a GuardedSlot; event filters derive from
// GuardedEventFilter; event overrides run the handler they call with RunGuarded.
#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <QObject>
#include "platform/faults.h"

// Takes the program back to where a step started; made as the step starts.
using StepRetire = std::function<void()>;
// The layers that hold drawings register how to mark the start of a step (once,
// during static initialisation). The guard calls the marks' retire functions,
// newest first, only when it abandons the step.
void AddStepMarker(std::function<StepRetire()> mark);
// What runs after each outermost step, abandoned or not, inside the guard's
// catch but unmarked: the screen catching up with what the step left
// (registered once, during static initialisation, like the marks).
void AddStepEnd(std::function<void()> after);
// True while a guarded step runs (nested or not).
bool InGuardedStep();
// Where the one line about an abandoned step goes instead of standard error
// (the script player fails its line with it); an empty function: stderr again.
void SetStepFaultReporter(std::function<void(const std::string&)> reporter);

namespace guard_detail {
bool run(void (*call)(void*), void* step);
}

// Runs one step; false when it was abandoned.
template <typename F> bool RunGuarded(F&& step) {
    auto* s = std::addressof(step);
    return guard_detail::run([](void* p) { (*static_cast<decltype(s)>(p))(); },
                             const_cast<void*>(static_cast<const void*>(s)));
}

// A step that answers (an event filter's "handled"): its answer, or
// `whenAbandoned` when it was abandoned.
template <typename R, typename F> R RunGuarded(R whenAbandoned, F&& step) {
    R answer = whenAbandoned;
    RunGuarded([&] { answer = step(); });
    return answer;
}

// A slot that runs `f` as a guarded step with the signal's arguments it takes.
template <typename F> class GuardedSlot {
public:
    explicit GuardedSlot(F f) : f_(std::move(f)) {}
    template <typename... A>
        requires std::invocable<const F&, A&&...>
    void operator()(A&&... args) const {
        RunGuarded([&] { std::invoke(f_, std::forward<A>(args)...); });
    }

private:
    F f_;
};

// QObject::connect through the guard, to a function or lambda ...
template <typename Sender, typename Signal, typename Slot>
    requires(!std::is_member_function_pointer_v<std::remove_cvref_t<Slot>>)
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, const QObject* context, Slot&& slot) {
    return QObject::connect(sender, signal, context, GuardedSlot<std::decay_t<Slot>>(std::forward<Slot>(slot)));
}

// ... with the sender as the context ...
template <typename Sender, typename Signal, typename Slot>
    requires(!std::is_member_function_pointer_v<std::remove_cvref_t<Slot>>)
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Slot&& slot) {
    return QObject::connect(sender, signal, GuardedSlot<std::decay_t<Slot>>(std::forward<Slot>(slot)));
}

// ... or to a member function of the receiver.
template <typename Sender, typename Signal, typename Receiver, typename C, typename R, typename... A>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Receiver* receiver, R (C::*member)(A...)) {
    C* object = receiver;
    return ConnectGuarded(sender, signal, receiver, [object, member](A... args) { (object->*member)(std::forward<A>(args)...); });
}

// An event filter whose work runs as a guarded step; an event whose step was
// abandoned goes on to its target.
class GuardedEventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // True keeps the event from its target.
    virtual bool Filter(QObject* watched, QEvent* event) = 0;

private:
    bool eventFilter(QObject* watched, QEvent* event) final {
        return RunGuarded(false, [&] { return Filter(watched, event); });
    }
};
