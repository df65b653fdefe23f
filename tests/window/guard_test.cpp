// The guard of every entry point: a step that fails is abandoned, the drawing
// is left as it was before the step, and the program goes on with the next event.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "state/appstate.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "state/env_settings.h"
#include "dialogs/userinput.h"
#include "state/macro_settings.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"
#include "window/undo.h"

namespace {

enum class Fault { None, Math, Convert, Other };

// The records of a drawing that are not retired for good, with their
// generations; whether each picture item still has its picture; the
// generation and the redo steps.
struct DrawingState {
    std::vector<std::pair<const void*, int32_t>> records;
    std::vector<bool> pictures;
    int32_t step = 0;
    int32_t redo = 0;
    bool operator==(const DrawingState&) const = default;
    friend void PrintTo(const DrawingState& s, std::ostream* os) {
        *os << "generation " << s.step << ", redo " << s.redo << ", records";
        for (const auto& [r, step] : s.records) *os << " " << r << "@" << step;
        *os << ", pictures";
        for (bool p : s.pictures) *os << (p ? " kept" : " dropped");
    }
};

template <typename T, typename F> void walk(TDList* list, F&& f) {
    for (T& r : RecordsOf<T>(list)) f(r);
}

DrawingState stateOf(uint8_t d) {
    DrawingState s;
    auto add = [&](const void* r, int32_t step) {
        if (step != -1) s.records.emplace_back(r, step);
    };
    walk<TDrawEntity>(DrawingEntities[d], [&](const TDrawEntity& e) { add(&e, e.Step); });
    walk<TBitmapItem>(DrawingBitmaps[d], [&](const TBitmapItem& b) {
        add(&b, b.Step);
        s.pictures.push_back(!b.Bitmap.Empty());
    });
    walk<TMetafileItem>(DrawingMetafiles[d], [&](const TMetafileItem& m) { add(&m, m.Step); });
    s.step = DrawingStep[d];
    s.redo = RedoCount;
    return s;
}

void tick(QTimer* timer) {
    if (!timer->isActive()) timer->start();
    QTimerEvent e(timer->timerId());
    QCoreApplication::sendEvent(timer, &e);
}

class Guard : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        processEvents();
        ASSERT_EQ(DrawingStep[d], 1);
        // One live line, and an undone picture that redo would bring back.
        entityTemplate(1, 1).X2 = 100;
        AddEntityFromTemplate();
        BitmapItemTemplate = TBitmapItem{};
        BitmapItemTemplate.Step = 2;
        BitmapItemTemplate.Bitmap = TBitmap(QImage(2, 2, QImage::Format_RGB32));
        DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, BitmapItemTemplate));
        RedoCount = 1;
        ScriptedAnswers::setUnscriptedHandler([this](const ShownDialog&) { step(); });
    }
    void TearDown() override {
        if (UserInput) UserInput->close();
        CommandLineFiles.clear();
        std::tie(backup2, backupinterval, BackupLastMinute, MacroRecording, RedoCount) = kept;
        DrawingWindowFixture::TearDown();
    }

    // The handler's own work: it begins a generation (retiring the undone
    // picture for good) and another with a line, forgets the redo step, and fails.
    void step() {
        ++reached;
        if (fault == Fault::None) return;
        BeginDrawingOperation();
        entityTemplate(1, BeginDrawingOperation()).X2 = 50;
        AddEntityFromTemplate();
        RedoCount = 0;
        if (fault == Fault::Math) throw EMathError("division by zero");
        if (fault == Fault::Convert) throw EConvertError("abc");
        throw std::runtime_error("no such record");
    }

    Fault fault = Fault::None;
    int reached = 0;
    // What the entries change that the next test must not find changed.
    const std::tuple<uint8_t, int32_t, int32_t, uint8_t, int32_t> kept{backup2, backupinterval, BackupLastMinute,
                                                                       MacroRecording, 0};
};

// The entry kinds: what makes the next event reach a failing handler, and
// the event. The handlers of menus, timers, dialog controls and the command
// line are the program's own, failing inside the dialog they show; pointer
// and key events reach a handler the test adds the way the windows add theirs.
struct Entry {
    const char* kind;
    std::function<void()> arm;
    std::function<void()> fire;
};

}  // namespace

TEST_F(Guard, AFailedStepOfEveryEntryKindLeavesTheDrawingAsItWas) {
    // A right press: the window's own press leaves the drawing alone with it
    // (a left or middle one cuts off the undone picture).
    ConnectGuarded(w->image1, &TPaintBox::mouseDown, w, [this](Qt::MouseButton b) {
        if (b == Qt::RightButton) step();
    });
    struct KeyStep : GuardedEventFilter {
        using GuardedEventFilter::GuardedEventFilter;
        std::function<void()> onF12;
        bool Filter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12) onF12();
            return false;
        }
    };
    auto* keys = new KeyStep(w);
    keys->onF12 = [this] { step(); };
    w->installEventFilter(keys);

    const Entry entries[] = {
        {"drawing-window menu item", [] { MacroRecording = 1; }, [this] { w->MenuItem("K176")->trigger(); }},
        {"main-window menu item", [] {}, [this] { menuAction("&File", "ｲｸｽﾎﾟｰﾄ", "PDF")->trigger(); }},
        {"pointer", [] {},
         [this] {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::RightButton,
                               Qt::RightButton, Qt::NoModifier);
             QApplication::sendEvent(w->image1, &press);
         }},
        {"key", [] {},
         [this] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
             QApplication::sendEvent(w, &key);
         }},
        {"drawing-window timer (timed backup of an untitled drawing)",
         [] {
             backup2 = 1;
             backupinterval = 1;
             BackupLastMinute = -100;
         },
         [this] { tick(w->Timer1); }},
        {"dialog control",
         [this] {
             if (!UserInput) w->N21Click();
             UserInput->Edit1->setText("abc");
         },
         [] { UserInput->OKBtn->click(); }},
        {"command line",
         [] {
             CommandLineFiles = {"/tmp/plan.dxf"};
             CommandLineDone = 0;
         },
         [this] { tick(mainForm()->Timer1); }},
    };
    const std::pair<Fault, const char*> faults[] = {
        {Fault::Math, ""}, {Fault::Convert, ""}, {Fault::Other, "qelvra: step abandoned: no such record\n"}};

    for (const Entry& entry : entries)
        for (const auto& [kind, stderrText] : faults) {
            SCOPED_TRACE(std::string(entry.kind) + ", fault " + std::to_string(int(kind)));
            const DrawingState before = stateOf(d);
            reached = 0;
            fault = kind;
            entry.arm();
            testing::internal::CaptureStderr();
            entry.fire();
            const std::string written = testing::internal::GetCapturedStderr();
            EXPECT_EQ(reached, 1) << "the handler ran";
            EXPECT_EQ(stateOf(d), before);
            EXPECT_EQ(written, stderrText);
            processEvents();

            fault = Fault::None;
            entry.arm();
            entry.fire();
            EXPECT_EQ(reached, 2) << "the next event is handled";
        }
}

// The abandoned step retired the undone picture when it began its generation:
// it comes back with its picture, and redo still shows it.
TEST_F(Guard, RedoStillReachesWhatTheAbandonedStepRetired) {
    fault = Fault::Math;
    EXPECT_FALSE(RunGuarded([this] { step(); }));
    EXPECT_EQ(RedoCount, 1);
    w->SpeedButton2Click();
    EXPECT_EQ(DrawingStep[d], 2);
    const auto* picture = &*BitmapsOf(DrawingBitmaps[d]).begin();
    EXPECT_TRUE(EntityLive(picture->Step, d));
    EXPECT_FALSE(picture->Bitmap.Empty());
}

// A press cuts the redo branch and then fails: the undone picture comes back
// with the abandoned step, and the next operation cuts it off again, though
// neither the generation nor the lists changed since that cut.
TEST_F(Guard, WhatAnAbandonedCutRetiredIsCutAgainByTheNextOperation) {
    const TBitmapItem& picture = *BitmapsOf(DrawingBitmaps[d]).begin();
    EXPECT_FALSE(RunGuarded([this] {
        RetireRedoBranch(d);
        throw EMathError("after the cut");
    }));
    EXPECT_EQ(picture.Step, 2);
    EXPECT_FALSE(picture.Bitmap.Empty());
    BeginDrawingOperation();
    EXPECT_EQ(picture.Step, -1);
    EXPECT_EQ(DrawingStep[d], 2);
}

// Delete all changes records in place: abandoned, they are live again; an
// undone delete all that the abandoned step forgot can still be redone.
TEST_F(Guard, InPlaceEditsOfAnAbandonedStepAreTakenBack) {
    const DrawingState start = stateOf(d);
    EXPECT_FALSE(RunGuarded([this] {
        w->K99Click();
        throw EMathError("after the delete");
    }));
    EXPECT_EQ(stateOf(d), start);
    EXPECT_EQ(InPlaceEditAt(d, 2), nullptr);

    w->K99Click();
    w->UndoGo();
    const DrawingState undone = stateOf(d);
    fault = Fault::Math;
    EXPECT_FALSE(RunGuarded([this] { step(); }));
    EXPECT_EQ(stateOf(d), undone);
    w->SpeedButton2Click();
    EXPECT_EQ(DrawingStep[d], 2);
    walk<TDrawEntity>(DrawingEntities[d], [&](const TDrawEntity& e) { EXPECT_FALSE(EntityLive(e.Step, d)); });
}

// A guarded handler called from a guarded handler takes back only its own
// part; the outer step, failing later, takes back the rest, once.
TEST_F(Guard, NestedGuardsTakeBackOnlyTheirOwnPart) {
    TDrawEntity* outer = nullptr;
    auto outerStep = [&](bool failAfterInner) {
        entityTemplate(1, BeginDrawingOperation());
        outer = AddEntityFromTemplate();
        fault = Fault::Math;
        EXPECT_FALSE(RunGuarded([this] { step(); }));
        if (failAfterInner) throw EMathError("outer");
    };
    EXPECT_TRUE(RunGuarded([&] { outerStep(false); }));
    EXPECT_EQ(DrawingStep[d], 2);
    EXPECT_TRUE(EntityLive(outer->Step, d));
    EXPECT_EQ(EntitiesOf(DrawingEntities[d]).back().Step, -1) << "the inner step's line";

    // The next step begins by freeing what the first cut off: the drawing as it finds it.
    EXPECT_TRUE(RunGuarded([] {}));
    const DrawingState after = stateOf(d);
    EXPECT_FALSE(RunGuarded([&] { outerStep(true); }));
    EXPECT_EQ(stateOf(d), after);
}

// Each file of the command line is a step of its own.
TEST_F(Guard, AFailingCommandLineFileDoesNotStopTheOthers) {
    fault = Fault::Convert;
    ClearShownDialogs();
    CommandLineFiles = {"/tmp/plan.dxf", "/tmp/PLAN.JWW"};
    CommandLineDone = 0;
    mainForm()->Timer1Timer();
    EXPECT_EQ(reached, 2);
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_NE(ShownDialogs()[1].text.find("/tmp/PLAN.JWW"), std::string::npos);
}

namespace {

// Records moved to the end of the list by an abandoned step (the hidden-line
// pass orders faces so) go back to their places, and none is taken for a
// record the step added.
TEST_F(Guard, RecordsAnAbandonedStepMovedGoBackToTheirPlaces) {
    for (float x : {200.f, 300.f}) entityTemplate(1, 1).X2 = x, AddEntityFromTemplate();
    auto order = [this] {
        std::vector<float> xs;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) xs.push_back(EntityLive(e.Step, d) ? e.X2 : -e.X2);
        return xs;
    };
    const std::vector<float> start = order();
    EXPECT_FALSE(RunGuarded([this] {
        const ListRecords<TDrawEntity> records = EntitiesOf(DrawingEntities[d]);
        const TDListNode* first = records.begin().node();
        const TDListNode* second = first->next;
        MoveEntityToEnd(d, first);
        MoveEntityToEnd(d, second);
        throw EMathError("after the moves");
    }));
    EXPECT_EQ(order(), start);

    // Kept, the moves stand.
    const ListRecords<TDrawEntity> records = EntitiesOf(DrawingEntities[d]);
    MoveEntityToEnd(d, records.begin().node());
    EXPECT_EQ(order(), (std::vector<float>{200, 300, 100}));
}

}  // namespace

namespace {
// Counts the ends of steps while armed; one armed to fail throws.
int endsSeen = 0;
bool endsArmed = false, endFails = false;
const bool endCounted = (AddStepEnd([] {
                             if (!endsArmed) return;
                             ++endsSeen;
                             if (endFails) throw std::runtime_error("the end failed");
                         }),
                         true);
}  // namespace

// What follows a step (the view catching up with the tool) follows the
// outermost step only, abandoned or not, and its own fault stays inside.
TEST_F(Guard, TheEndOfAStepFollowsTheOutermostStepAndKeepsItsFaultInside) {
    std::vector<std::string> reports;
    SetStepFaultReporter([&](const std::string& line) { reports.push_back(line); });
    endsArmed = true;
    endsSeen = 0;
    int seenInside = -1;
    EXPECT_TRUE(RunGuarded([&] {
        RunGuarded([] {});
        seenInside = endsSeen;
    }));
    EXPECT_EQ(seenInside, 0) << "a nested step ends nothing";
    EXPECT_EQ(endsSeen, 1);
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("the step failed"); }));
    EXPECT_EQ(endsSeen, 2) << "an abandoned step ends too";
    endFails = true;
    EXPECT_TRUE(RunGuarded([] {})) << "the step itself was carried out";
    endFails = endsArmed = false;
    SetStepFaultReporter({});
    EXPECT_EQ(endsSeen, 3);
    EXPECT_EQ(reports, (std::vector<std::string>{"the step failed", "the end failed"}));
}
