// Held timers: the program's named timers wait for a tick, Qt's own and the
// program's deferred calls do not.
#include "platform/timers.h"

#include <gtest/gtest.h>
#include "support/hang_limit.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Runs events until `done`, or until a hang would be the only explanation.
template <class Done>
void runEventsUntil(Done done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done() && WithinHangLimit(start)) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(HeldTimers, FireOnlyWhenTickedOnceEachWhileRunning) {
    QWidget form;
    form.setObjectName("SomeForm");
    auto* timer = new QTimer(&form);
    timer->setObjectName("Timer1");
    timer->setInterval(1);
    auto* stopped = new QTimer(&form);
    stopped->setObjectName("Timer2");
    auto* unnamed = new QTimer(&form);   // not the program's: not held
    unnamed->setInterval(1);
    int fired = 0, firedStopped = 0, firedUnnamed = 0, deferred = 0;
    QObject::connect(timer, &QTimer::timeout, [&] { ++fired; });
    QObject::connect(stopped, &QTimer::timeout, [&] { ++firedStopped; });
    QObject::connect(unnamed, &QTimer::timeout, [&] { ++firedUnnamed; });
    timer->start();
    unnamed->start();

    HoldProgramTimers(true);
    QTimer::singleShot(0, [&] { ++deferred; });
    // Qt's own timer ticking a few times shows that the held one had its chances.
    runEventsUntil([&] { return firedUnnamed > 3 && deferred == 1; });
    EXPECT_EQ(fired, 0);
    EXPECT_GT(firedUnnamed, 0);
    EXPECT_EQ(deferred, 1);

    TickHeldTimers();
    TickHeldTimers();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(firedStopped, 0);

    HoldProgramTimers(false);
    runEventsUntil([&] { return fired > 2; });
    EXPECT_GT(fired, 2);
}

// The timers are looked for once and kept: one made or freed after a tick
// is ticked, or passed over, from the next tick on.
TEST(HeldTimers, TimersMadeOrFreedBetweenTicksAreFound) {
    QWidget first;
    first.setObjectName("FirstForm");
    auto* kept = new QTimer(&first);
    kept->setObjectName("Timer1");
    int firedKept = 0, firedLater = 0, firedFreed = 0;
    QObject::connect(kept, &QTimer::timeout, [&] { ++firedKept; });
    kept->start(1);
    HoldProgramTimers(true);
    TickHeldTimers();
    EXPECT_EQ(firedKept, 1);

    QWidget later;
    later.setObjectName("LaterForm");
    auto* made = new QTimer(&later);
    made->setObjectName("Timer1");
    QObject::connect(made, &QTimer::timeout, [&] { ++firedLater; });
    made->start(1);
    auto* freed = new QTimer(&first);
    freed->setObjectName("Timer2");
    QObject::connect(freed, &QTimer::timeout, [&] { ++firedFreed; });
    freed->start(1);
    TickHeldTimers();
    EXPECT_EQ(firedKept, 2);
    EXPECT_EQ(firedLater, 1);
    EXPECT_EQ(firedFreed, 1);

    delete freed;
    TickHeldTimers();
    EXPECT_EQ(firedKept, 3);
    EXPECT_EQ(firedLater, 2);
    HoldProgramTimers(false);
}

}  // namespace
