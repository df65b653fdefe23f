/*
 * Creates the program's real forms for each test and drives them through the menu bar, the child
 * windows and the event queue. Dialogs are switched to scripted answers before the forms exist,
 * and leftover answers are counted after the forms are gone. A menu press finds its action by
 * caption, triggers it and lets events run before it returns. The drawing-window fixture builds on
 * this with one new drawing, whose window and slot its view and screen helpers use together with
 * the program's globals.
 */
#include "support/app_fixture.h"
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include "state/appstate.h"
#include "state/workingview.h"
#include "platform/paintbox.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "app/startup.h"
#include "app/statusline.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/probe/play.h"
#include "window/mdichild.h"

namespace {

std::string describe(const ShownDialog& d) { return "caption \"" + d.caption + "\", text \"" + d.text + "\""; }

// The caption must match exactly, including the "&" of a mnemonic: "File" does not find "&File".
// The first match wins.
QAction* findAction(const QList<QAction*>& actions, const std::string& caption) {
    const QString want = QString::fromStdString(caption);
    for (QAction* a : actions)
        if (!a->isSeparator() && a->text() == want) return a;
    return nullptr;
}

}  // namespace

void AppFixture::SetUp() {
    SetDialogMode(DialogMode::Scripted);
    ScriptedAnswers::clear();
    ClearShownDialogs();
    ScriptedAnswers::setUnscriptedHandler(
        [](const ShownDialog& d) { ADD_FAILURE() << "dialog shown without a scripted answer: " << describe(d); });
    // QApplication outlives the forms of a single test; closing the last window must not ask it to
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);
    UseSettingsFile = false;
    CreateProgramForms(nullptr);
    processEvents();
}

void AppFixture::TearDown() {
    // Nothing is to be saved: the windows close without asking.
    for (int s = 1; s <= MaxDrawings; ++s) DrawingModified[s] = 0;
    if (MainForm) {
        MainForm->close();
        processEvents();
    }
    DestroyProgramForms();
    processEvents();
    // Checked after the forms are destroyed, so an answer used by a dialog during closing still
    // counts as used.
    EXPECT_EQ(ScriptedAnswers::pending(), 0u) << "scripted answers left unused";
    ScriptedAnswers::clear();
    ScriptedAnswers::setUnscriptedHandler(nullptr);
}

TMainForm* AppFixture::mainForm() const { return MainForm; }

QAction* AppFixture::menuAction(const std::string& menu, const std::string& item, const std::string& sub) const {
    QAction* top = findAction(MainForm->menuBar()->actions(), menu);
    // A missing menu, or one without a submenu, turns into nullptr here and falls through to the
    // one failure message below.
    QAction* a = top && top->menu() ? findAction(top->menu()->actions(), item) : nullptr;
    if (a && !sub.empty()) a = a->menu() ? findAction(a->menu()->actions(), sub) : nullptr;
    if (!a) ADD_FAILURE() << "no menu item " << menu << " > " << item << (sub.empty() ? "" : " > " + sub);
    return a;
}

void AppFixture::pressMenu(const std::string& menu, const std::string& item, const std::string& sub) {
    QAction* a = menuAction(menu, item, sub);
    if (!a) return;
    // A user could not click a disabled item, so this fails the test instead of triggering the
    // action from code.
    if (!a->isEnabled()) {
        ADD_FAILURE() << "menu item is disabled: " << menu << " > " << item;
        return;
    }
    a->trigger();
    processEvents();
}

TMDIChild* AppFixture::makeDrawing() {
    // The menu command returns nothing, so success is read from the window count rising by exactly
    // one.
    const int before = MainForm->MDIChildCount();
    pressMenu("&File", "新規作成");
    if (MainForm->MDIChildCount() != before + 1) {
        ADD_FAILURE() << "File > 新規作成 made no drawing window";
        return nullptr;
    }
    return MainForm->ActiveMDIChild();
}

std::string AppFixture::statusText() const { return MainForm->StatusLine->Text(1); }

std::vector<TMDIChild*> AppFixture::drawingWindows() const {
    std::vector<TMDIChild*> out;
    for (int i = 0; i < MainForm->MDIChildCount(); ++i) out.push_back(MainForm->MDIChildren(i));
    return out;
}

void AppFixture::closeDrawing(TMDIChild* child) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        sub->close();
    else
        child->close();
    processEvents();
}

void AppFixture::processEvents() {
    for (int i = 0; i < 3; ++i) {
        // Outside a running event loop, processEvents() does not deliver deferred deletes, so they
        // are sent explicitly. Three rounds give handlers that post further events a chance to
        // have those run too.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void DrawingWindowFixture::SetUp() {
    AppFixture::SetUp();
    w = makeDrawing();
    ASSERT_NE(w, nullptr);
    // Read after the new window is known to exist; when makeDrawing() fails, the assertion leaves
    // SetUp() and d stays 0.
    d = CurrentDrawing;
}

::testing::AssertionResult DrawingWindowFixture::screenShowsTheDrawing() const {
    try {
        CheckScreenBare(w);
    } catch (const PlayError& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    return ::testing::AssertionSuccess();
}

bool DrawingWindowFixture::paintBoxShowsTheBackImage() const {
    // The paint box shows a section of the back image, so the same-sized section at the slot's
    // offset is cut out. It is converted first because QImage comparison also requires equal
    // formats.
    const QImage shown = w->image1->Image().copy();
    return shown == w->BackImage->Image()
                        .copy(BackOffsetX[CurrentDrawing], BackOffsetY[CurrentDrawing], shown.width(), shown.height())
                        .convertToFormat(shown.format());
}

TDrawEntity& DrawingWindowFixture::entityTemplate(uint8_t kind, int32_t step) {
    // The returned reference is the global template itself, so a second call wipes what a test
    // filled in after the first.
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Kind = kind;
    EntityTemplate.Step = step;
    return EntityTemplate;
}

void DrawingWindowFixture::setPlainView(int width, int height) {
    w->resize(800, 600);
    w->image1->resize(width, height);
    // Resize events run before the view values are set, so whatever a handler changes in them is
    // overwritten below.
    processEvents();
    DrawingScale[d] = 1;
    DrawingZoom[d] = {1, 0};
    DrawingViewX[d] = {0, 0};
    DrawingViewY[d] = {0, 0};
    DrawingGroupScales[d].fill(1);
    DrawingCurrentGroup[d] = 0;
    LoadWorkingView(d);
    DrawingStep[d] = 1;
    for (auto& group : LayerVisible[d]) group.fill(1);
    for (auto& group : LayerReadOnly[d]) group.fill(0);
    GroupVisible[d].fill(1);
    GroupReadOnly[d].fill(0);
    Jujicursor = JujicursorActive = 0;
}
