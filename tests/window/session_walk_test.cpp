// A user's session walked at random: tools chosen from the menus, the
// palettes, their fly-outs and the band; presses, moves and releases in the
// drawing, on the points it snaps to; right clicks and Escape at any step;
// the dialogs the menus, palettes and band open, modal or not, worked and
// closed by OK, キャンセル, Escape or the close box; the band's lists; undo and
// redo. Every step is lines of a play script, drawn from the names `play
// --list` offers and played as the probe plays them; after each the screen
// shows the drawing with at most one preview. At the end, undo back to the
// start gives the empty drawing and redo gives the drawing back exactly.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>
#include "input/preview.h"
#include "palettes/flyouts.h"
#include "platform/dialogs.h"
#include "store/place_index.h"
#include "platform/speedbutton.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "state/among.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "support/play_fixture.h"
#include "support/program_folder.h"
#include "tools/probe/play.h"
#include "tools/probe/probe.h"
#include "window/mdichild.h"

namespace {

unsigned fromEnvironment(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value ? unsigned(std::strtoul(value, nullptr, 10)) : otherwise;
}

// The lines of a script made as they are read: each read past the end asks
// for the next step, once the lines before it have been played.
class StepSource : public std::streambuf {
public:
    explicit StepSource(std::function<std::string()> next) : next_(std::move(next)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        text_ = next_();
        if (text_.empty()) return traits_type::eof();
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::string()> next_;
    std::string text_;
};

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string formOf(const std::string& name) { return name.substr(0, name.find('.')); }

// What is no press of a user's: the handlers the program runs itself.
bool programsOwn(const std::string& name) {
    const std::string handler = name.substr(name.find('.') + 1);
    for (const char* own : {"Form", "Timer", "Macrodo", "Image1Paint", "ImageDraw2", "ImageErase", "MacroTimer"})
        if (handler.rfind(own, 0) == 0) return true;
    return false;
}

// The pointer handlers' patterns as the user's presses: both buttons, and
// a hover inside a button's band.
std::vector<std::string> expanded(const std::string& name) {
    for (const char* buttons : {".<L|R|M>"})
        if (endsWith(name, buttons)) {
            const std::string stem = name.substr(0, name.size() - std::string(buttons).size());
            return {stem + ".L", stem + ".R"};
        }
    if (endsWith(name, ".<Y>")) return {name.substr(0, name.size() - 4) + ".12"};
    if (name.find('<') != std::string::npos) return {};
    return {name};
}

// The handlers `play --list` offers, as the walk presses them.
std::vector<std::string> listedPresses(TMDIChild* w) {
    std::ostringstream out;
    ListHandlers(out, w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> names;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!programsOwn(line))
            for (const std::string& n : expanded(line)) names.push_back(n);
    return names;
}

bool isFlyoutForm(const std::string& form) {
    for (int i = 0; i < FlyoutCount; ++i)
        if (form == FlyoutRow(Flyout(i)).name) return true;
    return false;
}

// The menu bar of the drawing window holds the action.
bool inMenuBar(const QAction* a, const QObject* bar) {
    for (const QObject* p = a->parent(); p; p = p->parent())
        if (p == bar) return true;
    return false;
}

constexpr int Width = 640, Height = 440;

class SessionWalk : public DrawingWindowFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        folder.Enter();
        w->resize(Width + 40, Height + 80);
        processEvents();
        for (QWidget* f : OtherForms())
            if (f->isVisible()) standing.insert(f->objectName().toStdString());
        for (const std::string& n : listedPresses(w)) {
            listed.insert(n);
            const std::string form = formOf(n);
            if (form == "TMDIChild") windowName(n);
            else if (isFlyoutForm(form) || (standing.count(form) && form != "MainForm")) tools.push_back(n);
            else if (form == "MainForm") mainMenu(n);
            else dialogNames.push_back(n);
        }
    }

    // The window's menu items choose tools; its band's controls and lists are the band's.
    void windowName(const std::string& n) {
        const std::string handler = n.substr(n.find('.') + 1);
        const std::string control = handler.substr(0, handler.find('.'));
        QObject* o = ControlNamed(control.substr(0, control.size() - 5), w);
        if (auto* menu = qobject_cast<QMenu*>(o)) o = menu->menuAction();
        auto* a = qobject_cast<QAction*>(o);
        if (a && endsWith(control, "Click")) {
            if (a->menu()) return;   // a submenu's own item only opens it
            (inMenuBar(a, w->MainMenu1) ? tools : band).push_back(n);
            return;
        }
        // Undo, redo and the band's boxes, buttons and columns.
        band.push_back(n);
    }

    // The main form's Edit, View and Help items; its files, windows and the
    // program's end are no part of a drawing session's walk.
    void mainMenu(const std::string& n) {
        const std::string handler = n.substr(n.find('.') + 1);
        if (!endsWith(handler, "Click")) return;
        QObject* o = ControlNamed("MainForm." + handler.substr(0, handler.size() - 5), w);
        auto* a = qobject_cast<QAction*>(o);
        if (!a || a->menu()) return;
        for (QObject* p = a->parent(); p; p = p->parent())
            if (auto* m = qobject_cast<QMenu*>(p)) {
                const QString top = m->menuAction()->text();
                if (!p->parent() || !qobject_cast<QMenuBar*>(p->parent())) continue;
                if (top.contains("Edit") || top.contains("View") || top.contains("Help")) mainItems.push_back(n);
                return;
            }
    }

    TestProgramFolder folder;
    std::set<std::string> standing;   // the forms shown from the start: the main form and the palettes
    std::vector<std::string> tools, band, mainItems, dialogNames;
    std::set<std::string> listed;   // every name offered

    // ---- the walk --------------------------------------------------------------

    std::mt19937 random;
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }
    template <class T> const T& oneOf(const std::vector<T>& v) { return v[size_t(pick(int(v.size())))]; }

    std::vector<std::string> trail;
    std::ofstream trailFile;   // the trail as it is played, for a walk the program aborts
    int stepsLeft = 0;
    Qt::MouseButton held = Qt::NoButton;
    QPoint last{Width / 2, Height / 2};
    enum class Phase { Walk, Finish, Undo, Redo, Done } phase = Phase::Walk;
    int finishing = 0, undos = 0, redos = 0, stuck = 0;
    int32_t stepBefore = 0;
    int32_t redoAtEnd = 0;   // the redo steps the session itself left: the redo back stops short of them
    std::string endDump;
    std::string failure;
    int dialogTries = 0;

    // The drawing as it is saved: a pick mark, which undo takes off and redo
    // does not put back, is no part of it, nor is a record that lives only
    // while its command waits (a copy's cut-out piece), which no file holds.
    std::string dump() const {
        std::vector<std::pair<TDrawEntity*, TColor>> marked;
        std::vector<std::pair<TDrawEntity*, int32_t>> waiting;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (e.Colour == PickColour || e.Colour == StretchPickColour) {
                marked.emplace_back(&e, e.Colour);
                e.Colour = TColor(e.SavedColour);
            }
            if (e.WorkMark == TemporaryRecordMark && e.Step > 0) waiting.emplace_back(&e, e.Step), e.Step = -1;
        }
        std::ostringstream s;
        DumpSlot(d, s);
        for (auto [e, mark] : marked) e->Colour = mark;
        for (auto [e, step] : waiting) e->Step = step;
        return s.str();
    }
    // The same without the 3D work plane's marker: it lives in generation 1,
    // which undo back to the start keeps, as it keeps the empty drawing.
    std::string dumpWithoutWorkPlaneMarker() const {
        std::vector<std::pair<TDrawEntity*, int32_t>> markers;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (e.Kind == ekLine && e.Text == "heimen" && e.Step == 1) markers.emplace_back(&e, e.Step);
        for (auto [e, step] : markers) e->Step = -1;
        const std::string s = dump();
        for (auto [e, step] : markers) e->Step = step;
        return s;
    }
    // The first line where two dumps differ, with the want's.
    static std::string firstDifferentLine(const std::string& got, const std::string& want) {
        std::istringstream a(got), b(want);
        std::string x, y;
        for (int line = 1;; ++line) {
            const bool more = bool(std::getline(a, x)), wanted = bool(std::getline(b, y));
            if (!more && !wanted) return "the same";
            if (!more || !wanted || x != y)
                return "dump line " + std::to_string(line) + ":\n  " + (more ? x : "(none)") + "\nwant\n  " +
                       (wanted ? y : "(none)");
        }
    }
    // The records of a dump, its heading left out.
    static std::string records(const std::string& dump) { return dump.substr(dump.find('\n') + 1); }

    void fail(const std::string& what) {
        if (failure.empty()) failure = what;
        phase = Phase::Done;
    }

    // The dialog in front that is not a palette: the modal one, else a shown form opened since the start.
    QWidget* modal() const {
        QWidget* m = QApplication::activeModalWidget();
        return m && !m->objectName().isEmpty() ? m : nullptr;
    }
    std::vector<QWidget*> openDialogs() const {
        std::vector<QWidget*> out;
        for (QWidget* f : OtherForms())
            if (f->isVisible() && !standing.count(f->objectName().toStdString()) &&
                !isFlyoutForm(f->objectName().toStdString()) && !qobject_cast<QMenu*>(f))
                out.push_back(f);
        return out;
    }

    // A point in the paint box: anywhere, on an end or middle of a record
    // (where the snaps take it), or beside the last one.
    QPoint point() {
        const int way = pick(10);
        if (way < 5) {
            std::vector<QPoint> snaps;
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
                if (!EntityLive(e.Step, d)) continue;
                try {
                    const QPoint a(int(PreviewX(e.X1)), int(PreviewY(e.Y1)));
                    snaps.push_back(a);
                    if (e.Kind == ekLine) {
                        const QPoint b(int(PreviewX(e.X2)), int(PreviewY(e.Y2)));
                        snaps.push_back(b);
                        snaps.push_back((a + b) / 2);
                    }
                } catch (...) {
                }
            }
            std::vector<QPoint> inside;
            for (const QPoint& p : snaps)
                if (p.x() >= 2 && p.y() >= 2 && p.x() < Width - 2 && p.y() < Height - 2) inside.push_back(p);
            if (!inside.empty()) return last = oneOf(inside) + QPoint(pick(3) - 1, pick(3) - 1);
        }
        if (way == 9) return last = last + QPoint(pick(41) - 20, pick(41) - 20);
        return last = QPoint(10 + pick(Width - 20), 10 + pick(Height - 20));
    }
    static std::string px(QPoint p) { return " px " + std::to_string(p.x()) + " " + std::to_string(p.y()); }
    std::string mods() {
        const int k = pick(20);
        return k == 0 ? " +shift" : k == 1 ? " +ctrl" : "";
    }

    std::string pointerStep() {
        if (held != Qt::NoButton) {
            const char* b = held == Qt::LeftButton ? "L" : "R";
            const QPoint p = point();
            if (chance(50)) return "move" + px(p) + "\n";
            // The pointer is where the button goes up: a release comes after the move that brought it.
            return "move" + px(p) + "\nrelease " + b + px(p) + "\n";
        }
        const int way = pick(10);
        if (way < 4) return "move" + px(point()) + "\n";
        const QPoint p = point();
        const std::string m = mods();
        if (way < 8) return "move" + px(p) + "\npress L" + m + px(p) + "\nrelease L" + m + px(p) + "\n";
        return "move" + px(p) + "\npress L" + m + px(p) + "\n";
    }

    std::string rightClick() {
        const QPoint p = point();
        return "move" + px(p) + "\npress R" + px(p) + "\nrelease R" + px(p) + "\n";
    }

    std::string call(const std::string& name) { return "call " + name + "\n"; }

    // A disabled item, or a button the user cannot see, takes no press: nor
    // does any control of a form that is hidden.
    bool pressable(const std::string& name) const {
        const std::string form = formOf(name);
        if (form != "TMDIChild" && !isFlyoutForm(form))
            if (const QWidget* f = FormNamed(form, w); f && !f->isVisible()) return false;
        std::string handler = name.substr(name.find('.') + 1);
        handler = handler.substr(0, handler.find('.'));
        for (const char* end : {"Click", "MouseDown", "MouseUp", "MouseMove"})
            if (endsWith(handler, end)) {
                handler.resize(handler.size() - std::string(end).size());
                break;
            }
        QObject* o = ControlNamed(formOf(name) + "." + handler, w);
        if (auto* menu = qobject_cast<QMenu*>(o)) o = menu->menuAction();
        if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled() && a->isVisible();
        if (auto* c = qobject_cast<QWidget*>(o)) return c->isEnabled() && c->isVisible();
        return true;
    }
    // A button's release comes after its press, with no other press between:
    // the release of the button still down, else its press and release (a
    // button the program reads no press of is released alone).
    std::string buttonDown;   // the release of the button pressed last, while no other press came after it
    // The same button's other handler: "D3Btn1MouseUp.R" for "D3Btn1MouseDown.R"; empty for a name without `from`.
    static std::string otherEnd(const std::string& name, const std::string& from, const std::string& to) {
        const size_t at = name.find(from);
        return at == std::string::npos ? std::string() : name.substr(0, at) + to + name.substr(at + from.size());
    }
    std::string callPressed(const std::string& name) {
        if (!pressable(name)) return {};
        const std::string down = otherEnd(name, "MouseUp", "MouseDown");
        const std::string lines = down.empty() || name == buttonDown || !listed.count(down) ? call(name) : call(down) + call(name);
        return flyoutsDeactivated(formOf(name)) + lines;
    }
    // A press on another form makes it the active one: an open fly-out, shown
    // active, loses that and closes first.
    std::string flyoutsDeactivated(const std::string& form) const {
        if (form == "TMDIChild" || isFlyoutForm(form) || modal()) return {};
        std::string lines;
        for (int i = 0; i < FlyoutCount; ++i)
            if (const TFlyout* f = FlyoutForm(Flyout(i)); f && f->isVisible())
                lines += "close " + std::string(FlyoutRow(Flyout(i)).name) + "\n";
        return lines;
    }
    // What the line played does to the button held down on a control.
    void followButton(const std::string& line) {
        if (line.rfind("call ", 0) == 0 && line.find("MouseMove") == std::string::npos) {
            const std::string name = line.substr(5, line.find_first_of(" \n", 5) - 5);
            const std::string release = otherEnd(name, "MouseDown", "MouseUp");
            buttonDown = listed.count(release) ? release : std::string();
            return;
        }
        for (const char* press : {"press ", "click ", "drag ", "close ", "set "})
            if (line.rfind(press, 0) == 0) buttonDown.clear();
    }
    std::string press(const std::vector<std::string>& names) { return callPressed(oneOf(names)); }
    // The band's controls by family, so that its sixteen column buttons and
    // its popups' items count as one control each.
    std::map<std::string, std::vector<std::string>> bandFamilies;
    std::string pressBand() {
        if (bandFamilies.empty())
            for (const std::string& n : band) {
                std::string family;
                for (char c : n) family += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
                bandFamilies[family].push_back(n);
            }
        auto it = bandFamilies.begin();
        std::advance(it, pick(int(bandFamilies.size())));
        return press(it->second);
    }

    std::string undoOrRedo() {
        static const std::vector<std::string> undo = {"TMDIChild.SpeedButton1MouseUp", "TMDIChild.undo1Click"};
        static const std::vector<std::string> redo = {"TMDIChild.SpeedButton2Click", "TMDIChild.redo1Click"};
        return call(oneOf(chance(60) ? undo : redo));
    }

    std::string key() {
        static const std::vector<std::string> keys = {"Escape", "Shift", "PgUp", "PgDown", "Home",
                                                      "Left",   "Right", "Up",   "Down",   "Return"};
        return "key " + oneOf(keys) + "\n";
    }

    std::string typedValue() {
        static const std::vector<std::string> values = {"100", "-50", "25.5", "1/2*300", "0", ""};
        const std::string box = chance(60) ? "TMDIChild.Edit1" : "TMDIChild.Edit2";
        return "type " + box + " \"" + oneOf(values) + "\"\n" + (chance(50) ? "key Return\n" : "");
    }

    // A control of a dialog worked, or the dialog closed by OK, キャンセル,
    // Escape or its close box.
    std::string dialogStep(QWidget* form, bool closing) {
        const std::string name = form->objectName().toStdString();
        std::vector<std::string> controls;
        std::string ok, cancel;
        for (QObject* o : NamedObjectsOf(form)) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || !c->isVisibleTo(form) || !c->isEnabled()) continue;
            const std::string control = name + "." + o->objectName().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(o)) {
                const QString text = b->text();
                if (text == "OK" || text == "ＯＫ") ok = control + "Click";
                else if (text.contains(QString::fromUtf8("キャンセル")) || text == "Cancel") cancel = control + "Click";
            }
            if (qobject_cast<QLineEdit*>(o) || (qobject_cast<QComboBox*>(o) && qobject_cast<QComboBox*>(o)->isEditable()) ||
                qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o)) {
                static const std::vector<std::string> values = {"1", "12", "150", "2.5", "-3", "居間", "abc", ""};
                controls.push_back("type " + control + " \"" + oneOf(values) + "\"\n");
            } else if (auto* box = qobject_cast<QComboBox*>(o); box && box->count() > 0) {
                controls.push_back("set " + control + ".ItemIndex " + std::to_string(pick(box->count())) + "\n");
            }
        }
        for (const std::string& n : dialogNames)
            if (formOf(n) == name && n != ok && n != cancel && pressable(n)) controls.push_back(callPressed(n));
        if (!closing && !controls.empty() && chance(55)) return oneOf(controls);
        const int way = pick(4);
        if (way == 0 && !ok.empty()) return call(ok);
        if (way == 1 && !cancel.empty()) return call(cancel);
        if (way == 2 && QApplication::activeModalWidget() == form) return "key Escape\n";
        return "close " + name + "\n";
    }

    // A fly-out's button is pressed once the hover over its palette button has
    // opened it: a fly-out still closed is hovered first, and its button
    // taken at the next step if it opened.
    std::string flyoutPress;
    std::string chooseTool(const std::string& name) {
        for (int i = 0; i < FlyoutCount; ++i) {
            const Flyout f = Flyout(i);
            if (formOf(name) != FlyoutRow(f).name) continue;
            const TFlyout* form = FlyoutForm(f);
            if (form && form->isVisible()) return callPressed(name);
            const QWidget* palette = FlyoutPalette(f);
            if (!palette) return {};
            flyoutPress = name;
            return call(palette->objectName().toStdString() + "." + FlyoutRow(f).parentButton + "MouseMove.12");
        }
        return callPressed(name);
    }

    // One step of the user's and the checks after it.
    std::string walkStep() {
        if (QWidget* m = modal()) {
            // A dialog that will not close goes by its close box.
            return dialogStep(m, ++dialogTries > 8);
        }
        dialogTries = 0;
        if (QApplication::activePopupWidget())
            return chance(50) ? "key Escape\n" : pressBand();
        if (const std::string press = std::exchange(flyoutPress, {}); !press.empty()) {
            const TFlyout* form = qobject_cast<TFlyout*>(FormNamed(formOf(press), w));
            if (form && form->isVisible() && chance(80) && pressable(press)) return callPressed(press);
        }
        // A button pressed on a palette or a dialog is mostly let go at once.
        if (!buttonDown.empty() && chance(40)) return callPressed(buttonDown);
        const std::vector<QWidget*> dialogs = openDialogs();
        if (!dialogs.empty() && chance(30)) return dialogStep(oneOf(dialogs), chance(30));
        // A held button keeps the hand in the drawing: it moves, lets go or types.
        if (held != Qt::NoButton) return chance(85) ? pointerStep() : chance(50) ? "key Escape\n" : key();
        const int r = pick(100);
        if (r < 16) return chooseTool(oneOf(tools));
        if (r < 24) return pressBand();
        if (r < 60) return pointerStep();
        if (r < 65) return rightClick();
        if (r < 69) return "key Escape\n";
        if (r < 73) return key();
        if (r < 77) return typedValue();
        if (r < 86) return undoOrRedo();
        if (r < 88 && !mainItems.empty()) return press(mainItems);
        return pointerStep();
    }

    // The session's end: dialogs closed, buttons up, the tool ended.
    std::string finishStep() {
        if (QWidget* m = modal()) return "close " + m->objectName().toStdString() + "\n";
        if (QApplication::activePopupWidget()) return "key Escape\n";
        if (held != Qt::NoButton) {
            const char* b = held == Qt::LeftButton ? "L" : "R";
            return std::string("release ") + b + px(last) + "\n";
        }
        std::vector<QWidget*> dialogs = openDialogs();
        // In 3D the viewpoint dialog belongs to the view: every move shows it again.
        if (Is3DView) std::erase_if(dialogs, [](QWidget* f) { return f->objectName() == "D3DataDlg"; });
        if (!dialogs.empty() && finishing++ < 20) return "close " + dialogs.front()->objectName().toStdString() + "\n";
        // The band's click leaves a cut-out pending, and an undo then takes its
        // last hole back for good: the right press on no open shape ends it (a
        // right click on an open polygon closes it, one more hole).
        if (among(EditCommand2, {ecRectangleCutOut, ecCircleCutOut, ecPolygonCutOut}) && finishing++ < 20)
            return rightClick();
        phase = Phase::Undo;
        return rightClick() + call("TMDIChild.Panel2Click");
    }

    // The step's lines wait here and go one at a time, each after the one
    // before has been played; a modal dialog that opens drops the rest of a
    // step made outside it, as the user's hand leaves the drawing for it.
    std::vector<std::string> queued;
    size_t nextQueued = 0;
    bool queuedInDialog = false;

    std::string makeStep() {
        const bool inDialog = modal() != nullptr;
        std::string lines;
        switch (phase) {
        case Phase::Walk:
            lines = walkStep();
            if (--stepsLeft <= 0 && !inDialog) phase = Phase::Finish;
            break;
        case Phase::Finish: lines = finishStep(); break;
        case Phase::Undo:
            if (endDump.empty()) endDump = dump(), redoAtEnd = RedoCount;
            if (DrawingStep[d] > 1 && stuck < 3 && undos++ < 5000) {
                stuck = DrawingStep[d] == stepBefore ? stuck + 1 : 0;
                stepBefore = DrawingStep[d];
                lines = call("TMDIChild.UndoGo");
                break;
            }
            if (!records(dumpWithoutWorkPlaneMarker()).empty()) {
                const std::string left = dumpWithoutWorkPlaneMarker();
                fail("undo back to the start leaves records:\n" + left.substr(0, left.find('\n', left.find('\n') + 1)));
                return {};
            }
            phase = Phase::Redo;
            [[fallthrough]];
        case Phase::Redo:
            if (RedoCount > redoAtEnd && redos++ < 5000) {
                lines = call("TMDIChild.SpeedButton2Click");
                break;
            }
            // The records, not the generation's number: an undo passes empty generations by at once.
            if (const std::string now = dump(); records(now) != records(endDump))
                fail("redo gives back another drawing: " + firstDifferentLine(records(now), records(endDump)));
            phase = Phase::Done;
            return {};
        case Phase::Done: return {};
        }
        if (ScriptedAnswers::pending() == 0) lines = "answer dialog\n" + lines;
        // Under a modal dialog the screen is checked once it has closed.
        if (!inDialog) lines += "check screen\ncheck preview\n";
        queuedInDialog = inDialog;
        return lines;
    }

    std::unique_ptr<std::istream> replay;   // a trail played in place of the walk's own steps, then finished as the walk ends

    std::string next() {
        while (true) {
            if (nextQueued < queued.size() && !queuedInDialog && modal()) nextQueued = queued.size();
            std::string replayed;
            const bool fromReplay = replay && std::getline(*replay, replayed);
            if (fromReplay || nextQueued < queued.size()) {
                std::string line = fromReplay ? replayed + "\n" : queued[nextQueued++];
                if (line == "check preview\n" && held != Qt::NoButton) continue;
                // A pan in progress shows the former picture shifted, without its
                // texts once it moves: the screen is checked after the release.
                if (line == "check screen\n" && PanGesture) continue;
                // So does a viewpoint drag: its wire frame turns over a blank box, and the
                // view it ends on is drawn at the release.
                if (line == "check screen\n" && ViewDrag3D) continue;
                if (line.rfind("press L", 0) == 0) held = Qt::LeftButton;
                else if (line.rfind("press R", 0) == 0) held = Qt::RightButton;
                else if (line.rfind("release", 0) == 0) held = Qt::NoButton;
                followButton(line);
                trail.push_back(line);
                if (trailFile.is_open()) trailFile << line << std::flush;
                return line;
            }
            queued.clear();
            nextQueued = 0;
            const std::string lines = makeStep();
            if (lines.empty()) return {};
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);) queued.push_back(line + "\n");
        }
    }

public:
    // Walks `steps` steps of the seed, or plays `script` and ends it as the walk
    // does; the failure with the trail, empty when none.
    std::string walk(unsigned seed, int steps, const std::string& script = {}) {
        random.seed(seed);
        stepsLeft = steps;
        if (const char* path = std::getenv("QELVRA_SESSION_WALK_TRAIL"))
            trailFile.open(std::string(path) + "_" + std::to_string(seed) + ".play");
        // A message or question shown with no answer left is dismissed, as a user would.
        ScriptedAnswers::setUnscriptedHandler([](const ShownDialog&) {});
        std::ostringstream printed;
        ScriptPlayer player(w, printed);
        StepSource source([this] { return next(); });
        std::istream walked(&source);
        // QELVRA_SESSION_WALK_REPLAY=FILE plays a trail (cut short by hand, say) in the walk's window
        // instead of its own steps, and ends it as the walk ends.
        if (!script.empty()) replay = std::make_unique<std::istringstream>(script);
        else if (const char* path = std::getenv("QELVRA_SESSION_WALK_REPLAY")) replay = std::make_unique<std::ifstream>(path);
        if (replay) phase = Phase::Finish;
        const bool played = player.Run(walked, "walk");
        std::cout << printed.str();
        ScriptedAnswers::clear();
        if (played && failure.empty()) return {};
        std::string tail;
        const size_t from = trail.size() > 80 ? trail.size() - 80 : 0;
        for (size_t i = from; i < trail.size(); ++i) tail += trail[i];
        return "seed " + std::to_string(seed) + ", line " + std::to_string(trail.size()) + ": " +
               (played ? failure : player.Error()) + "\nthe last steps:\n" + tail;
    }
};

// A few fixed seeds in CI; QELVRA_SESSION_WALK_SEEDS=n walks seeds 1 to n (from
// QELVRA_SESSION_WALK_FIRST=k on, for a run past an earlier one) and
// QELVRA_SESSION_WALK_STEPS=m that many steps each, for a longer run.
std::vector<unsigned> walkSeeds() {
    if (!std::getenv("QELVRA_SESSION_WALK_SEEDS")) return {1, 2, 5};
    std::vector<unsigned> seeds;
    for (unsigned s = fromEnvironment("QELVRA_SESSION_WALK_FIRST", 1); s <= fromEnvironment("QELVRA_SESSION_WALK_SEEDS", 0); ++s)
        seeds.push_back(s);
    return seeds;
}

}  // namespace

// What the walk found, each as the play of its few steps.
class WalkFinds : public PlayFixture {
protected:
    struct Find {
        const char* title;
        const char* script;
    };
    // Each script, then the checks after its last step.
    void playEach(std::initializer_list<Find> finds, const std::string& checks) {
        for (const Find& f : finds) {
            SCOPED_TRACE(f.title);
            play(f.script + checks);
        }
    }
};

TEST_F(WalkFinds, TheBandMovedRoundTheWindowLeavesTheScreenShowingTheDrawing) {
    play("add Kind=1 X1=10 Y1=10 X2=300 Y2=200 ShapeNo=1\nrepaint\n");
    for (int k = 0; k < 4; ++k) play("call TMDIChild.Panel2DblClick\ncheck screen\nmove px 100 100\ncheck screen\n");
}

TEST_F(WalkFinds, NoPreviewStaysBehind) {
    playEach({
        {"the horizontal dimension's base kept through the steel member's start, its dialog closed by Escape: "
         "the end click's frame, drawn before any move noted the dialog's refill (a check preview there would "
         "be that move)",
         "call ToolDlg2.SunpoBtnClick\ncheck screen\ncheck preview\nmove px 500 44\npress L px 500 44\n"
         "release L px 500 44\ncheck screen\ncheck preview\nanswer dialog\ncall TMDIChild.K136Click\nkey Escape\n"
         "check screen\nmove px 400 300\npress L px 400 300\nrelease L px 400 300\n"},
        {"the same with the aligned dimension",
         "call TMDIChild.K123Click\ncheck screen\ncheck preview\nmove px 500 44\npress L px 500 44\n"
         "release L px 500 44\ncheck screen\ncheck preview\nanswer dialog\ncall TMDIChild.K136Click\nkey Escape\n"
         "check screen\nmove px 400 300\npress L px 400 300\nrelease L px 400 300\n"},
        {"the orthogonal snap's base angle given by Enter in its dialog while the crosshair stands on the drawing",
         "call TMDIChild.K101Click\nmove px 300 200\ncheck screen\ncheck preview\n"
         "call ToolDlg1.ChokkakuBtnMouseDown.R\nmove px 415 414\ncheck screen\ncheck preview\n"
         "type ChokkosnapDlg.Edit1 \"30\"\nkey Return\ncheck screen\ncheck preview\nmove px 300 200\n"},
        {"the hatch boundary under the orthogonal snap, its next corner clicked far off, whose first move the "
         "crosshair's edge band takes",
         "call TMDIChild.K50Click\ncall ColorDlg.SpeedButton2Click\ncall TMDIChild.K101Click\ncheck screen\n"
         "check preview\nmove px 86 422\npress L px 86 422\nrelease L px 86 422\ncheck screen\ncheck preview\n"
         "move px 86 289\npress L px 86 289\nrelease L px 86 289\ncheck screen\ncheck preview\n"
         "press L px 481 154\nrelease L px 481 154\n"},
        {"the chamfer's kind changed in its dialog, opened by the palette's right button, while the three-point "
         "arc waits for its third point: the arc goes on, its crosses drawn again, and its third click makes it",
         "call TMDIChild.K310Click\nmove px 533 67\npress L px 533 67\nrelease L px 533 67\ncheck screen\n"
         "check preview\nmove px 464 76\npress L px 464 76\nrelease L px 464 76\ncheck screen\ncheck preview\n"
         "call ToolDlg3.MentoriBtnMouseDown.R\nset kakuMenDlg.ComboBox1.ItemIndex 1\ncheck screen\n"
         "check preview\nmove px 270 38\npress L px 270 38\nrelease L px 270 38\n"},
        {"the same kind changed and the dialog cancelled",
         "call TMDIChild.K310Click\nmove px 533 67\npress L px 533 67\nrelease L px 533 67\ncheck screen\n"
         "check preview\nmove px 464 76\npress L px 464 76\nrelease L px 464 76\ncheck screen\ncheck preview\n"
         "call ToolDlg3.MentoriBtnMouseDown.R\nset kakuMenDlg.ComboBox1.ItemIndex 2\n"
         "call kakuMenDlg.CancelBtnClick\ncheck screen\ncheck preview\nmove px 270 38\npress L px 270 38\n"
         "release L px 270 38\n"},
        {"the numeric rectangle's dialog from the menu while the three-point arc waits for its third point: the "
         "next click gives the arc its second end again, and its crosses are drawn",
         "call TMDIChild.K310Click\nmove px 100 100\nclick L px 100 100\ncheck screen\ncheck preview\n"
         "move px 300 300\nclick L px 300 300\ncheck screen\ncheck preview\ncall TMDIChild.K6Click\ncheck screen\n"
         "check preview\nmove px 300 200\nclick L px 300 200\ncheck screen\ncheck preview\nmove px 200 60\n"
         "click L px 200 60\n"},
        {"the envelope's window drawn down to the left, which the envelope does not take",
         "call TMDIChild.K67Click\nmove px 424 195\npress L px 424 195\nmove px 373 236\nrelease L px 373 236\n"
         "check screen\ncheck preview\nmove px 100 100\npress L px 100 100\nmove px 200 180\n"
         "release L px 200 180\n"},
        {"a drag too short across to choose a window mode, in Z軸移動 and 削除",
         "call TMDIChild.K39Click\nmove px 548 289\npress L px 548 289\nmove px 547 306\nrelease L px 547 306\n"
         "check screen\ncheck preview\ncall TMDIChild.Delete2Click\nmove px 300 100\npress L px 300 100\n"
         "move px 340 103\nrelease L px 340 103\n"},
    }, "check screen\ncheck preview\n");
}

TEST_F(WalkFinds, AToolEndedOutsideTheDrawingLeavesTheScreenShowingTheDrawing) {
    playEach({
        {"the colour palette's fill button on and off, which draws the paper without its corner mark",
         "call ColorDlg.SpeedButton1Click\ncall ColorDlg.SpeedButton1Click\n"},
        {"the band clicked while the fill is on", "call ColorDlg.SpeedButton1Click\nmove px 300 200\ncall TMDIChild.Panel2Click\n"},
        {"the band clicked while a rectangle's band follows the pointer",
         "call TMDIChild.K84Click\nmove px 281 56\npress L px 281 56\nmove px 289 72\nrelease L px 289 72\n"
         "move px 300 120\ncall TMDIChild.Panel2Click\n"},
    }, "check screen\n");
}

// What ends or swaps the tool from outside the drawing, or opens over it, while a
// tool shows its band, and the marks a tool keeps on the screen: each in a
// window of its own (a toggle or the 3D view would carry over), the screen checked after every gesture and one
// preview at most on it at the end.
struct PreviewFind {
    const char* name;
    const char* script;
};
void PrintTo(const PreviewFind& f, std::ostream* out) { *out << f.name; }
class WalkFindsPreview : public PlayFixture, public ::testing::WithParamInterface<PreviewFind> {};

TEST_P(WalkFindsPreview, LeavesNoPreviewBehind) {
    play(std::string(GetParam().script) + "check screen\ncheck preview\nmove px 250 150\ncheck screen\ncheck preview\n");
}

#define RECTANGLE_STARTED "call ToolDlg2.SikakuBtnClick\nmove px 312 113\nclick L px 312 113\nmove px 170 258\n"
#define DIMENSION_FRAMED                                                                                   \
    "call ToolDlg2.SunpoBtnClick\nmove px 163 338\nclick L px 163 338\nmove px 564 101\nclick L px 564 101\n" \
    "move px 300 200\n"
#define CHAMFER_KIND_CHOSEN "call TMDIChild.K60Click\nset kakuMenDlg.ComboBox1.ItemIndex 1\n"
#define ARC_BAND                                                                                               \
    "call ToolDlg2.EnkoBtnClick\nmove px 160 255\nclick L px 160 255\ncheck screen\ncheck preview\nmove px 565 372\n" \
    "check screen\ncheck preview\n"
#define TWO_POINTS_THEN_NUMERIC_RECTANGLE                                                                   \
    "check screen\ncheck preview\nmove px 150 100\nclick L px 150 100\ncheck screen\ncheck preview\n"       \
    "move px 300 250\nclick L px 300 250\ncheck screen\ncheck preview\ncall TMDIChild.K6Click\ncheck screen\n" \
    "check preview\nmove px 400 200\nclick L px 400 200\n"
#define STRETCH_BASE_IN_3D                                                                                  \
    "size 680x560\ncall ToolDlg2.EnBtnMouseDown.R\ncall ToolDlg2.EnBtnMouseUp.R\ncheck screen\n"                \
    "check preview\ncall TMDIChild.K3D1Click\ncheck screen\ncheck preview\nmove px 128 140\n"                 \
    "press L px 128 140\nrelease L px 128 140\ncheck screen\ncheck preview\nmove px 125 126\n"              \
    "press L +ctrl px 125 126\ncheck screen\nmove px 175 17\nrelease L px 175 17\ncheck screen\n"          \
    "check preview\nmove px 174 16\npress L px 174 16\ncheck screen\nmove px 30 207\ncheck screen\n"       \
    "move px 174 17\ncheck screen\nmove px 299 142\ncheck screen\nmove px 279 140\ncheck screen\n"        \
    "move px 143 97\nrelease L px 143 97\ncheck screen\ncheck preview\ncall ToolDlg2.D3BtnMouseMove.12\n"  \
    "check screen\ncheck preview\nclose D3Dlg\ncall ToolDlg3.StretchBtnMouseDown.L\ncheck screen\n"        \
    "check preview\nmove px 175 17\npress L px 175 17\ncheck screen\nmove px 211 241\n"                    \
    "release L px 211 241\ncheck screen\ncheck preview\nmove px 203 369\npress R px 203 369\n"            \
    "release R px 203 369\ncheck screen\ncheck preview\n"
#define CROSSHAIR_DIMENSION(tool, end)                                                                         \
    "call TMDIChild.K101Click\ncall TMDIChild." tool "Click\nmove px 26 120\nclick L px 26 120\ncheck screen\n"  \
    "check preview\nmove px " end "\nclick L px " end "\ncheck screen\ncheck preview\n"
const PreviewFind previewFinds[] = {
    {"DoubleClickEndsTheGesture",
     "call ToolDlg2.JiyuBtnClick\nmove px 309 399\nclick L px 309 399\nmove px 454 311\nclick L px 454 311\n"
     "move px 625 329\ncall TMDIChild.Image1DblClick\n"},
    {"PerpendicularSnapSwapsTheTool", RECTANGLE_STARTED "call ToolDlg1.SuisenBtnClick\n"},
    {"FlyoutOverTheDimensionFrame", DIMENSION_FRAMED "call ToolDlg3.UndoBtnMouseMove.12\n"},
    {"LayerListOverTheDimensionFrame", DIMENSION_FRAMED "call TMDIChild.Edit7MouseDown.L\n"},
    {"ColourPaletteOverTheDimensionFrame", DIMENSION_FRAMED "call ColorDlg.Panel3Click\n"},
    {"ThreePointArcCrossIn3DAfterAFlyout",
     "call TMDIChild.K310Click\nmove px 42 322\nclick L px 42 322\ncall ToolDlg2.ToggleD3Mode\ncheck preview\n"
     "call ToolDlg3.SentakuBtnMouseMove.12\n"},
    // A macro run over a band under way takes the pointer from outside the
    // gesture: the band goes with the tool it ends.
    {"MacroTakesThePointerFromABand",
     "call TMDIChild.K85Click\nmove px 460 120\nclick L px 460 120\nmove px 200 130\ncheck screen\ncheck preview\n"
     "type TMDIChild.MacroMemo \"Qelvra Macro\\nDRAW(\\n:LINE(0,mousex,mousey,mousex2,mousey2,0,0);\\n)\\nEND "
     "MACRO\"\ncall TMDIChild.Macrodo2\n"},
    {"MeasuredDistance", "call TMDIChild.K124Click\nmove px 339 385\nclick L px 339 385\nmove px 609 34\nclick L px 609 34\n"},
    // A message over the arc's band, then a move to the pixel the pointer
    // stood on: the band the message took off stays off until a move draws it.
    {"MoveToTheSamePixelAfterAMessageOverTheArcsBand",
     "call ToolDlg2.EnkoBtnMouseDown.R\ncheck screen\ncheck preview\nmove px 100 100\nclick L px 100 100\ncheck screen\n"
     "check preview\nmove px 300 200\ncheck screen\ncheck preview\ncall ToolDlg2.PolyGBtnMouseDown.R\ncheck screen\n"
     "check preview\nanswer dialog\ntype TakakukeiDlg.Edit1 \"2.5\"\ncheck screen\nmove px 300 200\n"},
    // The sun-shadow dialog's 設定完了 swaps the tool for its north pick while
    // the delete's window is dragged: the window goes with the tool.
    {"SunShadowSettingsDoneDuringTheDeleteWindow",
     "call ToolDlg3.SakujoBtnClick\ncheck screen\ncheck preview\nmove px 206 301\npress L px 206 301\ncheck screen\n"
     "move px 203 190\ncheck screen\ncall NitieiDlg.Button4Click\ncheck screen\nmove px 314 327\n"
     "release L px 314 327\ncheck screen\ncheck preview\n"},
    // スタンプ chosen from the menu with the delete fly-out open: the fly-out
    // holds the tool's reset back past the move that draws the stamp's circle.
    {"StampChosenOverTheDeleteFlyout",
     "call ToolDlg3.SakujoBtnMouseMove.12\ncheck screen\ncheck preview\ncall TMDIChild.K141Click\ncheck screen\n"
     "check preview\nmove px 444 81\n"},
    // The crosshair over a tool chosen from the delete fly-out, or with it
    // open: the move that closes the fly-out draws the crosshair, and the
    // reset on the move after it draws none.
    {"CrosshairOverTheDeleteFlyout",
     "call TMDIChild.K101Click\ncheck screen\ncheck preview\nmove px 258 217\nclick L px 258 217\ncheck screen\n"
     "check preview\nanswer dialog\ncall TMDIChild.K136Click\nclose HasiraDlg\ncheck screen\n"
     "call ToolDlg3.SakujoBtnMouseMove.12\n"},
    {"CrosshairOverACommandOfTheDeleteFlyout",
     "call ToolDlg2.JiyuBtnMouseMove.12\ncheck screen\ncheck preview\ncall TMDIChild.K101Click\ncheck screen\n"
     "check preview\nmove px 33 2\nclick L px 33 2\ncheck screen\ncheck preview\n"
     "call SakujoDlg.SakujoBtn4MouseDown.L\ncheck screen\ncheck preview\nmove px 536 152\n"},
    // A pan by the shifted drag while the arc's band follows the pointer, the
    // pointer ending near the start's direction: the move before the pan
    // decides the arc's way round where the view has taken it.
    {"ArcBandAfterAPan",
     "key PgDown\ncheck screen\ncheck preview\nkey PgUp\ncheck screen\ncheck preview\n"
     "call ToolDlg2.EnkoBtnMouseDown.R\ncheck screen\ncheck preview\ntype TMDIChild.Edit2 \"100\"\ncheck screen\n"
     "check preview\nkey PgDown\ncheck screen\ncheck preview\nmove px 365 63\npress L px 365 63\ncheck screen\n"
     "move px 509 173\nrelease L px 509 173\ncheck screen\ncheck preview\nmove px 316 389\npress L px 316 389\n"
     "check screen\nmove px 170 16\nrelease L px 170 16\ncheck screen\ncheck preview\nmove px 22 298\n"
     "press L +shift px 22 298\ncheck screen\nmove px 265 257\nrelease L px 265 257\n"},
    // ﾚｲﾔｰ取得 chosen with a trim's edge picked; its click ends it, and a drag
    // under no command drew the trim's stroke from its press.
    {"DragAfterALayerTakenAmidATrim",
     "call TMDIChild.LineClick\nmove px 100 100\nclick L px 100 100\nmove px 300 250\nclick L px 300 250\n"
     "check screen\ncheck preview\ncall ToolDlg3.TrimBtnMouseDown.L\nmove px 200 175\nclick L px 200 175\n"
     "check screen\ncheck preview\ncall TMDIChild.K102Click\nmove px 200 175\nclick L px 200 175\ncheck screen\n"
     "check preview\nmove px 400 300\npress L px 400 300\nmove px 450 320\nmove px 460 330\nrelease L px 460 330\n"},
    // A viewpoint drag under a command that picks by a window: the view drawn
    // anew at the release took the window's start away, and the pick drew it again.
    {"WindowOfTheAxisAngleTakeUnderAViewpointDrag",
     "call ToolDlg2.ToggleD3Mode\ncheck screen\ncheck preview\ncall D3Dlg.D3Btn2MouseDown.L\ncheck screen\ncheck preview\n"
     "call ZokuseiDlg.ZokuseiBtn6MouseDown.R\ncheck screen\ncheck preview\nmove px 24 277\npress L px 24 277\ncheck screen\n"
     "move px 515 145\ncheck screen\nrelease L px 515 145\n"},
    {"WindowOfTheLineCleanUpUnderAViewpointDrag",
     "call TMDIChild.K3D1Click\ncheck screen\ncheck preview\ncall TMDIChild.K92Click\ncheck screen\ncheck preview\n"
     "call TMDIChild.K150Click\ncheck screen\ncheck preview\nmove px 83 275\npress L px 83 275\ncheck screen\n"
     "move px 476 195\ncheck screen\nrelease L px 476 195\n"},
    // A display mode of the viewpoint dialog ends the chamfer chosen over the
    // triangle while its press is down: its window went with it, and the moves
    // drew none under no command that would take it away.
    {"ChamferWindowEndedByADisplayModeAmidItsPress",
     "call ToolDlg2.D3BtnMouseUp.L\ncheck screen\ncheck preview\ncall ToolDlg2.SelectTriangleTool\ncheck screen\n"
     "check preview\ncall ToolDlg3.MentoriBtnMouseDown.R\nset kakuMenDlg.ComboBox1.ItemIndex 1\ncheck screen\n"
     "check preview\nmove px 486 351\npress L px 486 351\ncheck screen\ncall D3DataDlg.D3Btn2MouseDown.L\n"
     "check screen\nmove px 573 388\nrelease L px 573 388\n"},
    // The base coordinates give the pentagon back with the stretch still
    // chosen: a press starts no stretch window that no release would take,
    // which the pentagon's typed centre would have moved off its base.
    {"NoStretchWindowUnderThePentagonTheBaseCoordinatesGiveBack",
     "call TMDIChild.K89Click\ncheck screen\ncheck preview\ncall TMDIChild.K3D1Click\ncheck screen\ncheck preview\n"
     "call ToolDlg3.StretchBtnMouseDown.L\ncheck screen\ncheck preview\ncall D3Dlg.D3Btn8MouseDown.R\ncheck screen\n"
     "check preview\ntype TMDIChild.Edit2 \"25.5\"\ncheck screen\ncheck preview\nmove px 300 300\n"
     "click L px 300 300\n"},
    // A cylinder's top edges caught by a stretch window in 3D, the base point
    // fixed: the drag erases the lines it drew, not those of plan points an
    // earlier move left, nor by a base a view key has since moved.
    {"StretchDragIn3DLeavesNoLinesBehind", STRETCH_BASE_IN_3D "move px 250 300\ncheck screen\ncheck preview\n"},
    {"StretchDragIn3DAfterAViewKey", STRETCH_BASE_IN_3D "key Up\n"},
    // A width from the menu while the square on a side holds its base side:
    // the next move draws the side in the new width, as a repaint would.
    {"PenWidthFromTheMenuOverTheBaseSideOfASquare",
     "call TMDIChild.K32Click\ncall TMDIChild.K85Click\nmove px 135 13\nclick L px 135 13\ncheck screen\ncheck preview\n"
     "move px 555 13\npress L px 555 13\ncheck screen\nmove px 571 264\nrelease L px 571 264\ncheck screen\n"
     "check preview\ncall TMDIChild.K29Click\n"},
    // A line style from the menu while the triangle on a side holds its base:
    // the next move draws the base dashed, as the sides and a repaint are.
    {"LineStyleFromTheMenuOverTheBaseOfATriangle",
     "call PolyGDlg.PolyGBtn7Click\nmove px 441 324\nclick L px 441 324\ncheck screen\ncheck preview\n"
     "move px 100 87\nclick L px 100 87\ncheck screen\ncheck preview\ncall TMDIChild.K25Click\n"},
    // The text dialog's OK puts the text tool in hand, also when the text is
    // empty: the band of the tool it puts down goes.
    {"TextConfirmedOverAnArcBand", ARC_BAND "type TextDlg.ComboBox1 \"abc\"\ncall TextDlg.TextBtnOKClick\n"},
    {"EmptyTextConfirmedOverAnArcBand", ARC_BAND "call TextDlg.TextBtnOKClick\n"},
    {"CircleButtonsRightPressAmidAMirrorMove",
     "call TMDIChild.K71Click\ncall ToolDlg2.EnBtnMouseDown.R\nclose CircleDlg\nmove px 591 70\npress L px 591 70\n"
     "move px 106 290\nrelease L px 106 290\n"},
    {"OpenFreehandStroke", "call TMDIChild.N8Click\nmove px 301 351\nclick L px 301 351\nmove px 159 419\n"},
    // An undo while the delete fly-out holds the screen: what it takes away
    // is painted out once the fly-out goes.
    {"FreehandStrokeUndoneUnderTheDeleteFlyout",
     "call TMDIChild.N8Click\nmove px 69 263\nclick L px 69 263\ncheck screen\ncheck preview\nmove px 426 228\n"
     "click L px 426 228\ncheck screen\ncheck preview\nmove px 254 103\npress L px 254 103\ncheck screen\n"
     "move px 469 325\nrelease L px 469 325\ncheck screen\ncheck preview\ncall ToolDlg3.SakujoBtnMouseMove.12\n"
     "check screen\ncheck preview\ncall TMDIChild.SpeedButton1MouseUp\n"},
    // A layer taken from a line in 3D hands the hexagon back: its drag draws
    // no selection window from the pick's press.
    {"HexagonDragAfterALayerTakenFromALineIn3D",
     "call TMDIChild.K91Click\nmove px 515 326\nclick L px 515 326\ncheck screen\ncheck preview\nmove px 508 337\n"
     "click L px 508 337\ncheck screen\ncheck preview\ncall ToolDlg2.D3BtnClick\ncheck screen\ncheck preview\n"
     "call TMDIChild.K102Click\ncheck screen\ncheck preview\nmove px 515 336\nclick L px 515 336\ncheck screen\n"
     "check preview\nmove px 85 201\npress L px 85 201\ncheck screen\nmove px 31 49\nrelease L px 31 49\n"},
    // The viewpoint fixed under a cut-out hands the square back with the
    // cut-out still the command: the window its press opens, shown once a
    // display mode clears the command amid the drag, goes with the release.
    {"WindowOfACutOutLeftBehindUnderTheSquare",
     "call ToolDlg2.ToggleD3Mode\ncheck screen\ncheck preview\ncall TMDIChild.K13Click\ncheck screen\ncheck preview\n"
     "move px 88 134\ncheck screen\ncheck preview\ncall TMDIChild.K164Click\ncheck screen\ncheck preview\n"
     "call D3Dlg.D3Btn3Click\ncheck screen\ncheck preview\nmove px 114 426\npress L px 114 426\ncheck screen\n"
     "move px 200 300\ncheck screen\ncall D3DataDlg.D3Btn2Click\ncheck screen\nmove px 360 358\ncheck screen\n"
     "release L px 360 358\n"},
    {"ComposeButtonOf3DOverARectangleBand",
     "call ToolDlg2.SikakuBtnClick\ncall TMDIChild.K3D1Click\nmove px 351 249\nclick L px 351 249\nmove px 332 257\n"
     "call D3Dlg.D3Btn6MouseDown.L\n"},
    // A square on a side in 3D, its base side fixed: what opens over it, or
    // the crosshair's comeback, leaves the 3D band to draw itself again, with
    // no base side of the plan's tool beside it.
    {"FlyoutOverASquareOnASideIn3D",
     "call TMDIChild.K3D1Click\ncheck screen\ncheck preview\ncall TMDIChild.K85Click\ncheck screen\ncheck preview\n"
     "move px 14 130\nclick L px 14 130\ncheck screen\ncheck preview\nmove px 182 271\nclick L px 182 271\n"
     "check screen\ncheck preview\ncall ToolDlg3.StretchBtnMouseMove.12\n"},
    {"CrosshairOverASquareOnASideIn3D",
     "call TMDIChild.K3D1Click\ncheck screen\ncheck preview\ncall TMDIChild.K101Click\ncheck screen\ncheck preview\n"
     "call TMDIChild.K85Click\ncheck screen\ncheck preview\nmove px 171 312\npress L px 171 312\ncheck screen\n"
     "move px 63 79\nrelease L px 63 79\ncheck screen\ncheck preview\nmove px 145 159\nclick L px 145 159\n"},
    // A diagonal square in 3D under the midpoint snap, the crosshair on: the
    // move that repaints for a changed Z box draws the crosshair too.
    {"CrosshairOverADiagonalSquareIn3DUnderTheMidpointSnap",
     "call ToolDlg2.ToggleD3Mode\ncall ToolDlg1.ChutenBtnClick\ncall TMDIChild.K101Click\ncall TMDIChild.K13Click\n"
     "move px 208 302\nclick L px 208 302\nmove px 179 340\nclick L +ctrl px 179 340\nmove px 168 368\n"
     "click L px 168 368\nmove px 178 338\npress L px 178 338\nmove px 211 317\nrelease L px 211 317\n"},
    {"NumericRectangleOverACentreRectangleBand",
     "call TMDIChild.K16Click\ncall TMDIChild.K6Click\nmove px 419 276\nclick L px 419 276\nmove px 56 175\n"
     "click L px 56 175\nmove px 60 180\ncall Sikaku_NDlg.OKBtnClick\n"},
    // The numeric rectangle's dialog ends a three-point tool after its second
    // point: the crosses go, and a refill brings them back no more.
    {"ThreePointCircleEndedByTheNumericRectangle", "call TMDIChild.K10Click\n" TWO_POINTS_THEN_NUMERIC_RECTANGLE},
    {"ThreePointArcEndedByTheNumericRectangle", "call TMDIChild.K310Click\n" TWO_POINTS_THEN_NUMERIC_RECTANGLE},
    {"ThreePointEllipseEndedByTheNumericRectangle",
     "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn10MouseDown.L\n" TWO_POINTS_THEN_NUMERIC_RECTANGLE},
    // An arc's start snapped off the pointer, which stays within the degrees
    // that decide the way round: the first move decides it from where the
    // pointer was, as every move after it does, not from the snapped start.
    {"ArcStartSnappedBesideThePointer",
     "size 640x480\ncall TMDIChild.K54Click\ncall ToolDlg2.EnkoBtnMouseDown.R\ncheck screen\ncheck preview\nmove px 355 207\n"
     "click L px 355 207\ncheck screen\ncheck preview\nmove px 387 225\nclick L px 387 225\ncheck screen\n"
     "check preview\nmove px 384 222\nclick L px 384 222\ncheck screen\ncheck preview\nmove px 312 177\n"
     "click L px 312 177\ncheck screen\ncheck preview\nmove px 359 216\nclick L px 359 216\n"},
    {"OriginPickEndedByARightClick", "call TMDIChild.K104Click\nmove px 283 249\nclick R px 283 249\n"},
    // The band clicked while a trim has its edge: the drag with no command
    // after it draws no trim stroke, which none of its steps would take off.
    {"DragAfterTheBandClickedAmidATrim",
     "call ToolDlg2.LineBtnMouseDown.L\nmove px 100 300\nclick L px 100 300\ncheck screen\ncheck preview\n"
     "move px 300 300\nclick L px 300 300\ncheck screen\ncheck preview\ncall ToolDlg3.TrimBtnClick\n"
     "move px 200 300\nclick L px 200 300\ncheck screen\ncheck preview\ncall TMDIChild.Panel2Click\n"
     "check screen\ncheck preview\nmove px 400 100\npress L px 400 100\ncheck screen\nmove px 450 200\n"
     "check screen\nrelease L px 450 200\n"},
    // A click under the crosshair while the delete fly-out holds the screen
    // over a redo, the fly-out opened with the pointer in the edge band: the
    // next move closes it, whose repaint ends on the plain cursor; that move
    // drew no crosshair, and the one after took it off where it never was.
    {"CrosshairAfterTheFlyoutsCloseRepaints",
     "call TMDIChild.K101Click\ncheck screen\ncheck preview\nmove px 3 200\ncheck screen\ncheck preview\n"
     "call ToolDlg3.SakujoBtnMouseMove.12\ncheck screen\ncheck preview\ncall TMDIChild.redo1Click\ncheck screen\n"
     "check preview\nmove px 500 200\npress L px 500 200\nrelease L px 500 200\n"},
    // A tool chosen with the crosshair's pointer at the left edge: the first
    // move spends itself on the tool's reset, the next draws the crosshair.
    {"ToolChosenWithTheCrosshairAtTheEdge",
     "call TMDIChild.K101Click\ncheck screen\ncheck preview\ncall TMDIChild.K172Click\ncheck screen\ncheck preview\n"
     "move px 5 101\nclick R px 5 101\ncheck screen\ncheck preview\ncall ToolDlg2.TextBtnMouseUp.L\n"},
    {"CopySettingsOverAStampPreview",
     "call TMDIChild.K141Click\nmove px 278 58\npress L px 278 58\nmove px 522 55\nrelease L px 522 55\ncheck screen\n"
     "check preview\ncall TMDIChild.K75Click\n"},
    // The numeric rectangle's dialog, from the palette or the menu, ends the
    // tool under it: its band goes, and the next move does not draw it again.
    {"ClosedSplineBandUnderTheNumericRectangleOfThePalette",
     "call TMDIChild.N7Click\nclick L px 461 169\nclick L px 343 264\nmove px 320 220\n"
     "call ToolDlg2.SikakuBtnMouseDown.R\nclose Sikaku_NDlg\n"},
    {"FreeCurveBandUnderTheNumericRectangleOfTheMenu",
     "call TMDIChild.K17Click\nclick L px 36 374\nmove px 55 379\ncall TMDIChild.K6Click\nclose Sikaku_NDlg\n"},
    {"AreaMeasureBandUnderTheNumericRectangle",
     "call TMDIChild.K125Click\nclick L px 133 265\nmove px 605 410\ncall TMDIChild.K6Click\nclose Sikaku_NDlg\n"},
    // The colour palette's hatch button swaps the tool from outside its gesture.
    {"FreeCurveBandWhenTheHatchButtonSwapsTheTool",
     "call ToolDlg2.JiyuBtnClick\nclick L px 52 8\nmove px 54 8\ncall ColorDlg.SpeedButton2Click\n"},
    {"DoubleLineBandWhenTheHatchButtonSwapsTheTool",
     "call TMDIChild.K7Click\nclick L px 281 338\nclick L px 412 200\nclick L px 35 341\nmove px 347 270\n"
     "call ColorDlg.SpeedButton2Click\n"},
    // A fill clicked while the fill button stands in for the open spline,
    // whose gesture goes on when the button comes up: its band follows the
    // pointer again, and no repaint draws it back where no move takes it off.
    {"OpenSplineBandAfterAFillClickedUnderTheFillButton",
     "call TMDIChild.K18Click\ncheck screen\ncheck preview\nmove px 200 175\nclick L px 200 175\ncheck screen\n"
     "check preview\nmove px 17 118\ncheck screen\ncheck preview\ncall ColorDlg.SpeedButton1Click\ncheck screen\n"
     "check preview\nmove px 264 140\nclick L px 264 140\ncheck screen\ncheck preview\n"
     "call ColorDlg.SpeedButton1Click\n"},
    // A menu's edit command repaints a hatch boundary away, and the hatch
    // button coming up gives the boundary back its corners: the next corner's
    // click takes off no band, which would draw its first side back for the
    // next move's band to take off again.
    {"HatchBandAfterAMenuCommandAndTheHatchButtonUp",
     "call ColorDlg.SpeedButton2Click\ncheck screen\ncheck preview\nmove px 556 157\nclick L px 556 157\n"
     "check screen\ncheck preview\nmove px 118 398\nclick L px 118 398\ncheck screen\ncheck preview\n"
     "call TMDIChild.K102Click\ncheck screen\ncheck preview\ncall ColorDlg.SpeedButton2Click\ncheck screen\n"
     "check preview\nmove px 239 193\nclick L px 239 193\n"},
    // The same of an undo while the perpendicular snap stands in for a free
    // curve with its first point taken: the curve goes on when it comes up.
    {"FreeCurveBandAfterAnUndoUnderThePerpendicularSnap",
     "call ToolDlg2.JiyuBtnClick\ncheck screen\ncheck preview\nmove px 457 46\nclick L px 457 46\ncheck screen\n"
     "check preview\nmove px 285 76\ncheck screen\ncheck preview\ncall ToolDlg1.SuisenBtnClick\ncheck screen\n"
     "check preview\ncall TMDIChild.SpeedButton1MouseUp\ncheck screen\ncheck preview\n"
     "call ToolDlg1.SuisenBtnClick\ncheck screen\ncheck preview\nmove px 320 140\n"},
    // So does the text dialog's OK, left open while another tool draws, with
    // a text or with none.
    {"CircleBandWhenTheTextDialogsOKTakesTheTool",
     "call TMDIChild.N17Click\ntype TextDlg.ComboBox1 \"ab\"\ncall ToolDlg2.SelectCircleTool\nmove px 30 100\n"
     "click L px 30 100\ncheck screen\ncheck preview\nmove px 280 354\ncheck screen\ncheck preview\n"
     "call TextDlg.Button2Click\n"},
    {"CircleBandWhenTheTextDialogsOKFindsNoText",
     "call TMDIChild.N17Click\ncall ToolDlg2.SelectCircleTool\nmove px 30 100\nclick L px 30 100\ncheck screen\n"
     "check preview\nmove px 280 354\ncheck screen\ncheck preview\ncall TextDlg.TextBtnOKClick\n"},
    // A stamp placed by a drag, its series ended by a double click and begun
    // again: the next move takes off no circle of the series before, which
    // would wipe the stamp placed under it.
    {"StampSeriesBegunAgainAfterADoubleClick",
     "call TMDIChild.K141Click\nclick L px 298 109\npress L px 337 166\nmove px 434 56\nrelease L px 434 56\n"
     "call TMDIChild.Image1DblClick\nmove px 72 97\nclick L px 72 97\n"},
    // The chamfer settings' kind, chosen while a dimension's frame follows
    // the pointer, ends the dimension: its frame goes and is not drawn again.
    {"ChamferKindOverTheDimensionFrame",
     "call ToolDlg2.SunpoBtnClick\nclick L px 374 58\nmove px 372 241\npress L px 372 241\nmove px 190 429\n"
     "release L px 190 429\ncall ToolDlg3.MentoriBtnMouseDown.R\nset kakuMenDlg.ComboBox1.ItemIndex 2\n"
     "close kakuMenDlg\n"},
    // So it ends a hatch boundary: the next click begins a new one and takes
    // off no band of the ended one, which would draw it back.
    {"ChamferKindOverAHatchBand",
     "call TMDIChild.K35Click\nmove px 553 216\npress L px 553 216\nmove px 178 223\nrelease L px 178 223\n"
     "check screen\ncheck preview\nmove px 575 200\ncheck screen\ncheck preview\n"
     "call ToolDlg3.MentoriBtnMouseDown.R\ncheck screen\ncheck preview\nset kakuMenDlg.ComboBox1.ItemIndex 2\n"
     "check screen\ncheck preview\nmove px 200 426\ncheck screen\ncheck preview\npress L px 200 426\n"
     "move px 492 327\nrelease L px 492 327\n"},
    // A chamfer kind chosen amid a dimension before its points leaves the
    // dimension going on, its frame moved by the moves: what opens over the frame takes
    // it off, and the next move draws it again before moving it.
    {"FlyoutOverADimensionBegunAfterAChamferKind",
     "call TMDIChild.K121Click\n" CHAMFER_KIND_CHOSEN "click L px 166 100\nclick L px 393 300\n"
     "call ToolDlg2.EnBtnMouseMove.12\n"},
    {"LayerListOverAVerticalDimensionBegunAfterAChamferKind",
     "call TMDIChild.K119Click\n" CHAMFER_KIND_CHOSEN "click L px 120 80\nclick L px 300 260\nmove px 58 71\n"
     "call TMDIChild.Edit6MouseDown.L\n"},
    // A perpendicular from an arc runs from its centre: the band the next
    // move draws is the only one, and the move after takes it away.
    {"PerpendicularFromAnArc",
     "call ToolDlg2.JiyuBtnMouseDown.L\nmove px 397 126\npress L px 397 126\nrelease L px 397 126\nmove px 515 195\n"
     "press L px 515 195\nrelease L px 515 195\nmove px 506 135\npress L px 506 135\nmove px 390 299\n"
     "release L px 390 299\ncall TMDIChild.K108Click\nmove px 485 197\npress L px 485 197\nrelease L px 485 197\n"},
    // After the double click the next click takes the arc's first end again.
    {"DoubleClickEndsAThreePointArc",
     "call TMDIChild.K310Click\nmove px 277 269\nclick L +ctrl px 277 269\ncheck screen\nmove px 543 221\n"
     "press L px 543 221\nmove px 470 362\nrelease L px 470 362\ncheck screen\ncall TMDIChild.Image1DblClick\n"
     "check screen\ncheck preview\nmove px 51 304\npress L px 51 304\nmove px 320 220\nrelease L px 320 220\n"},
    // The numeric rectangle's OK while the button pressed for a command's
    // window is still down: the held figure's moves draw no window from that press.
    {"NumericRectangleTakenAmidADeletePress",
     "call ToolDlg3.SakujoBtnClick\ncheck screen\ncheck preview\ncall TMDIChild.K6Click\ncheck screen\ncheck preview\n"
     "move px 471 354\npress L px 471 354\ncheck screen\ncall Sikaku_NDlg.OKBtnClick\ncheck screen\n"
     "move px 352 171\nrelease L px 352 171\n"},
    {"NumericRectangleOfThePaletteTakenAmidAnAddVertexPress",
     "call TMDIChild.K158Click\nmove px 402 244\ncheck screen\ncheck preview\ncall ToolDlg2.SikakuBtnMouseDown.R\ncheck screen\n"
     "check preview\nmove px 577 161\npress L px 577 161\ncheck screen\ncall Sikaku_NDlg.OKBtnClick\ncheck screen\n"
     "move px 565 193\nrelease L px 565 193\n"},
    // A sphere's band in 3D cancelled by a right click goes with the cancel,
    // and the next sphere begins afresh.
    {"SphereBandCancelledByARightClick",
     "call ToolDlg2.ToggleD3Mode\ncall TMDIChild.K160Click\ncheck screen\ncheck preview\nmove px 300 200\n"
     "click L px 300 200\ncheck screen\ncheck preview\nmove px 350 220\ncheck screen\ncheck preview\n"
     "click R px 350 220\ncheck screen\ncheck preview\nmove px 200 150\nclick L px 200 150\ncheck screen\n"
     "check preview\nmove px 240 170\nclick L px 240 170\n"},
    {"HemisphereBandCancelledByARightClick",
     "call ToolDlg2.ToggleD3Mode\ncall TMDIChild.K161Click\ncheck screen\ncheck preview\nmove px 316 262\n"
     "press L px 316 262\nmove px 46 376\nrelease L px 46 376\ncheck screen\ncheck preview\nmove px 459 80\n"
     "check screen\ncheck preview\nclick R px 459 80\n"},
    // A view key under the crosshair while a dimension's frame follows the
    // pointer: the next move draws the frame again where the view put its
    // points, and takes it off there.
    {"HorizontalDimensionFrameScrolledUnderTheCrosshair", CROSSHAIR_DIMENSION("K121", "86 393") "key Up\n"},
    {"VerticalDimensionFrameScrolledUnderTheCrosshair", CROSSHAIR_DIMENSION("K119", "86 393") "key Left\n"},
    {"AlignedDimensionFrameZoomedUnderTheCrosshair", CROSSHAIR_DIMENSION("K123", "186 300") "key PgUp\n"},
    // A rectangle's second corner under the crosshair, typed or snapped away
    // from the pointer: the next move takes the guide lines off where they
    // were drawn, not through the corner the click took.
    {"RectangleCornerTypedUnderTheCrosshair",
     "call TMDIChild.K101Click\ncall ToolDlg2.SikakuBtnMouseDown.L\nmove px 544 363\nclick L px 544 363\ncheck screen\n"
     "check preview\ntype TMDIChild.Edit1 \"-50\"\ncheck screen\ncheck preview\nmove px 385 197\nclick L px 385 197\n"},
    {"RectangleCornerSnappedUnderTheCrosshair",
     "call ToolDlg2.LineBtnMouseDown.L\nmove px 100 300\nclick L px 100 300\ncheck screen\ncheck preview\n"
     "move px 300 300\nclick L px 300 300\ncheck screen\ncheck preview\ncall TMDIChild.K101Click\n"
     "call ToolDlg1.ChutenBtnClick\ncall TMDIChild.K15Click\nmove px 420 100\nclick L px 420 100\ncheck screen\n"
     "check preview\nmove px 205 296\nclick L px 205 296\n"},
    // A pan of a pixel while a rectangle turns under the right-angle snap:
    // the next move turns it about its first corner where the pan put it.
    {"RectangleTurnedAfterAPanUnderTheRightAngleSnap",
     "call ToolDlg1.ChokkakuBtnClick\ncall TMDIChild.K15Click\nmove px 310 374\nclick L px 310 374\ncheck screen\n"
     "check preview\nmove px 384 186\nclick L px 384 186\ncheck screen\ncheck preview\nmove px 384 187\n"
     "press L +shift px 384 187\nrelease L px 385 187\n"},
};
#undef CROSSHAIR_DIMENSION
#undef TWO_POINTS_THEN_NUMERIC_RECTANGLE
#undef RECTANGLE_STARTED
#undef DIMENSION_FRAMED
#undef CHAMFER_KIND_CHOSEN
#undef ARC_BAND
INSTANTIATE_TEST_SUITE_P(Finds, WalkFindsPreview, ::testing::ValuesIn(previewFinds),
                         [](const ::testing::TestParamInfo<PreviewFind>& i) { return std::string(i.param.name); });

// Home shows the whole view's kept picture: it must be what a repaint draws.
class WalkFindsHome : public PlayFixture, public ::testing::WithParamInterface<PreviewFind> {};

TEST_P(WalkFindsHome, ShowsWhatARepaintShows) {
    w->resize(Width + 40, Height + 80);   // the walk's window
    processEvents();
    play(std::string(GetParam().script) + "key Home\ncheck screen\n");
}

#define LINE_DRAWN                                                                                      \
    "call ToolDlg2.LineBtnMouseDown.L\nmove px 100 300\nclick L px 100 300\ncheck screen\ncheck preview\n" \
    "move px 300 300\nclick L px 300 300\ncheck screen\ncheck preview\n"
const PreviewFind homeFinds[] = {
    // An ellipse drawn zoomed in: its curve is rounded at that zoom.
    {"CurveDrawnZoomedIn",
     "call TMDIChild.K51Click\npress L px 87 172\nrelease L px 355 199\npress L px 86 171\nrelease L px 86 171\n"
     "press L px 86 172\nkey PgUp\nrelease L px 155 256\n"},
    // The picked rows of the table go into the kept picture in the pick colour;
    // the lines after them are drawn over them on the screen only.
    {"LinesPickedUnderLaterLines",
     "call TMDIChild.K159Click\npress R px 315 361\nrelease R px 315 361\npress L px 304 351\nrelease L px 449 127\n"
     "press L px 521 137\nrelease L px 190 418\n"},
    // A free curve's arc drawn zoomed in, rounded at that zoom.
    {"ArcDrawnZoomedIn",
     "call ToolDlg2.JiyuBtnMouseDown.L\npress L px 36 166\nrelease L px 49 168\nkey PgDown\npress L px 370 416\n"
     "release L px 245 38\npress L px 248 198\nrelease L px 248 198\n"},
    // A closed figure and a chain drawn zoomed out: their points are pixels of that zoom.
    {"StarDrawnZoomedOut",
     "key PgDown\ncheck screen\ncheck preview\ncall TMDIChild.K90Click\nmove px 406 284\nclick L px 406 284\n"
     "check screen\ncheck preview\nmove px 138 155\nclick L px 138 155\ncheck screen\ncheck preview\n"},
    {"OpenSplineDrawnZoomedOut",
     "key PgDown\ncheck screen\ncheck preview\ncall TMDIChild.K18Click\nmove px 600 41\nclick L px 600 41\n"
     "check screen\ncheck preview\nmove px 590 240\nclick L px 590 240\ncheck screen\ncheck preview\n"
     "move px 199 399\nclick R px 199 399\ncheck screen\ncheck preview\n"},
    // A circle over the paper's edge: a repaint draws the frame over it.
    {"CircleAcrossThePaperFrame", "call TMDIChild.K8Click\nclick L px 119 85\nclick L px 390 183\n"},
    // A redo after the whole view was kept without what it brings back.
    {"LineRedoneAfterHomeKeptTheViewUndone",
     LINE_DRAWN "call TMDIChild.SpeedButton1MouseUp\ncheck screen\ncheck preview\nkey Home\ncheck screen\ncheck preview\n"
     "call TMDIChild.redo1Click\ncheck screen\ncheck preview\n"},
    // Delete all, and its undo after Home kept the empty sheet: each repaints the view alone.
    {"LineDeletedByDeleteAll",
     LINE_DRAWN "call TMDIChild.K99Click\ncheck screen\ncheck preview\n"},
    {"DeleteAllUndoneAfterHomeKeptTheEmptySheet",
     LINE_DRAWN "call TMDIChild.K99Click\ncheck screen\ncheck preview\nkey Home\ncheck screen\ncheck preview\n"
     "call TMDIChild.UndoGo\ncheck screen\ncheck preview\n"},
    // The fill tool's look, without the paper's corner mark, chosen after the
    // whole view was kept in the look before.
    {"FillButtonOn", "call ColorDlg.SpeedButton1Click\n"},
    // A polyline's segment drawn zoomed in and scrolled, its end on a half
    // pixel of the whole view: the kept picture rounds it as a repaint does.
    {"SegmentEndOnAHalfPixelOfTheWholeView",
     "call TMDIChild.N10Click\nmove px 566 387\nclick L px 566 387\ncheck screen\ncheck preview\nmove px 595 70\n"
     "press L px 595 70\nkey PgDown\nkey Right\nmove px 85 63\nrelease L px 85 63\ncheck screen\ncheck preview\n"},
    // The 3D rotation centre moved: the records are held shifted by it.
    {"FittingDrawnBeforeTheRotationCentreMoved",
     "call TMDIChild.K139Click\nmove px 567 100\npress L px 567 100\nkey Home\nmove px 344 154\n"
     "release L px 344 154\ncheck screen\ncheck preview\nmove px 627 330\npress L px 627 330\nmove px 345 385\n"
     "release L px 345 385\ncheck screen\ncheck preview\ncall TMDIChild.K172Click\ncheck screen\ncheck preview\n"},
    // An arc drawn scrolled, its radius between one pixel and one and a half, which only the repair draws.
    {"ArcOfAPixelAndAHalfDrawnScrolled",
     "call ToolDlg2.EnkoBtnClick\nclick L px 119 85\nkey Left\nclick L px 154 84\nclick L px 134 77\n"},
    // 再描画 on the whole view scrolled: its picture is not the sheet's from the origin.
    {"RedrawnScrolledAtTheWholeViewsZoom",
     "key Up\ncheck screen\ncheck preview\ncall TMDIChild.K177Click\ncheck screen\ncheck preview\n"},
    {"RedrawnScrolledSidewaysAtTheWholeViewsZoom",
     "call ToolDlg2.SikakuBtnClick\nclick L px 100 100\nclick L px 300 250\nclick L px 300 250\ncheck screen\n"
     "key Right\ncheck screen\ncheck preview\ncall TMDIChild.K177Click\ncheck screen\ncheck preview\n"},
};
#undef LINE_DRAWN
INSTANTIATE_TEST_SUITE_P(Finds, WalkFindsHome, ::testing::ValuesIn(homeFinds),
                         [](const ::testing::TestParamInfo<PreviewFind>& i) { return std::string(i.param.name); });

// The fill button pressed while no drawing window is the active one of the
// main window's area, as the walk's start leaves it (its forms listed, made
// and gone): the drawing in front still takes the fill's look, without the
// paper's corner mark, at once, and loses it again.
TEST_F(WalkFinds, TheFillButtonGivesTheDrawingInFrontItsLookWhenNoneIsActive) {
    listedPresses(w);
    processEvents();
    play("call ColorDlg.SpeedButton1Click\ncheck screen\ncall ColorDlg.SpeedButton1Click\ncheck screen\n");
}

// The overview brings an arc's angles into range in the record, which turns one
// whose end the plan's walk raised backward again: the place index must hear
// of it, or a zoomed view no longer finds the arc.
TEST_F(WalkFinds, AnArcTheOverviewDrewIsFoundByTheZoomedView) {
    const bool checking = PlaceIndexCrossCheck();
    SetPlaceIndexCrossCheck(true);
    play("call TMDIChild.K310Click\nclick L px 185 188\nclick L px 188 308\nclick L px 215 58\ncheck screen\n"
         "call TMDIChild.K106Click\nkey PgUp\ncheck screen\nkey PgDown\ncheck screen\n");
    SetPlaceIndexCrossCheck(checking);
}

// An arc through the 0 degree line keeps its end above its start in the
// record when the overview draws it, as the drawing window's pass stores it:
// the overview open, then undo and redo, give back the arc as it stood.
TEST_F(WalkFinds, AnArcTheOverviewDrewKeepsItsAnglesThroughUndoAndRedo) {
    const std::string arc = play("call TMDIChild.K310Click\nclick L px 185 188\nclick L px 188 308\nclick L px 215 58\n"
                                 "check screen\ndump\n");
    ASSERT_NE(arc.find("\n5\t"), std::string::npos) << arc;
    EXPECT_EQ(play("call TMDIChild.K106Click\ndump\n"), arc);
    EXPECT_EQ(play("close SkyDlg\ncall TMDIChild.UndoGo\ncall TMDIChild.SpeedButton2Click\ncheck screen\ndump\n"), arc);
}

// What leaves the back image other than a repaint draws it, each in a window
// of its own (the 3D view would carry over), the screen checked after every
// gesture and after a move at the end.
class WalkFindsPicture : public PlayFixture, public ::testing::WithParamInterface<PreviewFind> {};

TEST_P(WalkFindsPicture, ShowsWhatARepaintShows) {
    w->resize(Width + 40, Height + 80);   // the walk's window
    processEvents();
    play(std::string(GetParam().script) + "check screen\nmove px 300 200\ncheck screen\n");
}

// A line crossing a cut-out window of the copy command `cmd` and another
// picked by a click after a window let go of the line's inside piece.
#define CUT_OUT_PIECE_LET_GO(cmd)                                                                               \
    "call ToolDlg2.LineBtnMouseDown.L\nmove px 59 275\nclick L px 59 275\nmove px 195 0\nclick L px 195 0\n"     \
    "check screen\ncheck preview\nmove px 300 300\nclick L px 300 300\nmove px 350 320\nclick L px 350 320\n"   \
    "check screen\ncheck preview\ncall TMDIChild." cmd "Click\ncheck screen\ncheck preview\nmove px 93 208\n"   \
    "press L px 93 208\ncheck screen\nmove px 141 111\nrelease L px 141 111\ncheck screen\ncheck preview\n"     \
    "move px 88 108\npress L px 88 108\ncheck screen\nmove px 150 215\nrelease L px 150 215\ncheck screen\n"     \
    "check preview\nmove px 325 310\nclick L px 325 310\ncheck screen\ncheck preview\n"

// A ring drawn in the plan on a page of its own, the other hidden, after a
// figure drawn in 3D on that other page and the way `leave` out of 3D; then the
// hidden-line view and the cut-out's pick of the ring. The view sorted the ring's
// straight edges into the face before them, as if the ring were drawn in 3D,
// and the pick filled a chain the repaint leaves open.
#define PLAN_RING_AFTER_A_3D_FIGURE(leave)                                                                      \
    "set DrawingScale[1] 1\nview 1 0 0\ncall TMDIChild.K3D1Click\ncheck screen\ncheck preview\n"                  \
    "call ToolDlg2.SikakuBtnClick\nset SweepAfterDrawing 0\nmove px 500 300\nclick L px 500 300\ncheck screen\n"    \
    "check preview\nmove px 550 310\nclick L px 550 310\ncheck screen\ncheck preview\nmove px 530 350\n"          \
    "click L px 530 350\ncheck screen\ncheck preview\n" leave "check screen\ncheck preview\n"                      \
    "call TMDIChild.Edit6MouseDown.L\ncall TMDIChild.P_group2MouseDown.L\ncall TMDIChild.P_group2MouseUp.L\n"       \
    "check screen\ncheck preview\ncall TMDIChild.Edit6MouseDown.L\ncall TMDIChild.P_group1MouseDown.R\n"           \
    "call TMDIChild.P_group1MouseUp.R\ncheck screen\ncheck preview\nset DoubleAllFigures 1\n"                      \
    "call ToolDlg2.EnBtnMouseMove.12\ncall EnDlg.EnBtn10MouseDown.L\nmove px 460 130\nclick L px 460 130\n"         \
    "check screen\ncheck preview\nmove px 140 100\nclick L px 140 100\ncheck screen\ncheck preview\n"             \
    "move px 325 290\nclick L px 325 290\ncheck screen\ncheck preview\ncall TMDIChild.K3D1Click\n"                \
    "call D3DataDlg.D3Btn3MouseDown.L\ncall D3DataDlg.D3Btn3MouseUp.L\ntick\ncheck screen\n"                       \
    "call TMDIChild.K3D1Click\ncheck screen\ncheck preview\ncall TMDIChild.K164Click\nmove px 47 154\n"           \
    "click L px 47 154\ncheck screen\ncheck preview\n"

// A scale chosen in 3D goes into the drawing's scale at the next move, which
// shows the view anew.
const PreviewFind pictureFinds[] = {
    // 視点移動 chosen and left by a right click and the band, with no drag between.
    {"ViewpointMoveLeftWithoutADrag",
     "drag L px 555 402 596 335\ncall ToolDlg2.ToggleD3Mode\ncheck preview\ncall TMDIChild.K92Click\ncheck screen\n"
     "click R px 628 312\n"
     "call TMDIChild.Panel2Click\n"},
    {"ScaleFromTheMenuIn3D", "key Right\ncall TMDIChild.K3D1Click\ncall TMDIChild.N131Click\n"},
    {"ScaleAfterThePalettes3DSwitch", "key Down\ncall ToolDlg2.ToggleD3Mode\ncall TMDIChild.N1401Click\n"},
    // A snap in 3D that puts a height into the Z box shows its input plane at once.
    {"HeightASnapPutsInTheZBox",
     "call ToolDlg2.D3BtnClick\ncall ToolDlg2.EnBtnClick\npress L px 574 174\nrelease L px 325 382\ncheck screen\n"
     "move px 429 218\nclick L px 429 218\ncheck screen\ncall ToolDlg1.TantenBtnClick\npress L px 496 366\n"
     "move px 552 181\nrelease L px 552 181\ncheck screen\ncall TMDIChild.N10Click\npress L px 58 22\n"
     "release L px 320 220\ncheck screen\nmove px 468 251\nclick R px 468 251\ncheck screen\n"},
    // A freehand stroke across a new rotation centre, then taken back: the
    // centre moved the records and the view, and the stroke went on from a
    // line's end left where it was, its chain joining far off the screen.
    {"FreehandStrokeAcrossANewRotationCentreUndone",
     "call TMDIChild.Edit7MouseDown.R\ncheck screen\ncheck preview\nclose LayerDlg\ncheck screen\ncheck preview\n"
     "call TMDIChild.N8Click\ncheck screen\ncheck preview\nkey PgUp\ncheck screen\ncheck preview\nmove px 233 371\n"
     "click L px 233 371\ncheck screen\ncheck preview\nmove px 140 80\ncheck screen\ncheck preview\n"
     "call TMDIChild.K170Click\ncheck screen\ncheck preview\nmove px 140 82\npress L px 140 82\ncheck screen\n"
     "move px 217 331\nrelease L px 217 331\ncheck screen\ncheck preview\ncall TMDIChild.SpeedButton1MouseUp\n"},
    // A viewpoint drag ends on the view it turned to.
    {"ViewpointDragEnded",
     "call ToolDlg2.ToggleD3Mode\ncall D3Dlg.D3Btn2MouseDown.L\npress L px 440 199\nmove px 266 121\n"
     "move px 548 214\nrelease L px 548 214\ncheck screen\n"},
    // So does one in the shaded view whose light the pass refuses.
    {"ViewpointDragEndedUnderARefusedLight",
     "call ToolDlg2.ToggleD3Mode\ncall D3Dlg.D3Btn2MouseDown.L\nmove px 412 52\nclick L px 412 52\n"
     "call D3DataDlg.D3Btn3MouseDown.L\ncall D3DataDlg.D3Btn3MouseUp.L\ntype D3DataDlg.Edit6 \"-3\"\n"
     "move px 391 371\npress L px 391 371\nmove px 251 63\nrelease L px 251 63\ncheck preview\n"},
    // A freehand stroke whose pointer leapt in one move, ended by a click: the
    // cancel of the next stroke over its path repairs all the stroke draws.
    {"FreehandStrokeCancelledOverALeapOfTheOneBefore",
     "call TMDIChild.N8Click\npress L +ctrl px 154 201\nrelease L px 133 170\nmove px 38 371\npress L px 38 371\n"
     "release L px 38 371\npress L px 86 270\nrelease L px 34 386\nmove px 39 372\npress R px 39 372\n"
     "release R px 39 372\n"},
    // A polyline whose first segment the view's edge cuts after a zoom, ended
    // by a right click: the chain's path replaces the cut segment.
    {"PolylineEndedAfterAZoomCutsItsFirstSegment",
     "call TMDIChild.N10Click\npress L px 302 66\nrelease L px 302 66\npress L px 315 108\nkey PgDown\n"
     "move px 234 361\nrelease L px 320 220\nmove px 293 53\npress R px 293 53\nrelease R px 293 53\n"},
    // The window takes the parabola's last pieces; the click adds the rest of it, which must be drawn picked.
    {"StretchClickAddsTheRestOfAChainIn3D",
     "call TMDIChild.K46Click\nclick L px 214 127\nclick R px 228 402\nclick L px 49 272\n"
     "call ToolDlg3.StretchBtnMouseDown.R\ncall ToolDlg2.ToggleD3Mode\nmove px 155 383\npress L px 155 383\n"
     "move px 260 409\nrelease L px 260 409\nclick L px 127 170\n"},
    // A polyline's first segment bent into an arc, then a stretch window
    // that takes the segment after it and not the arc: the chain's step from
    // the arc's end to the moved start crosses the corner between their boxes.
    {"StretchMovesTheStartAfterABentSegment",
     "call TMDIChild.N10Click\nmove px 271 187\nclick L px 271 187\ncheck screen\nmove px 327 210\n"
     "click L px 327 210\ncheck screen\nmove px 323 254\nclick L px 323 254\ncheck screen\nmove px 262 243\n"
     "click R px 262 243\ncheck screen\ncheck preview\ncall TMDIChild.K116Click\nmove px 299 199\n"
     "click L px 299 199\ncheck screen\nmove px 370 62\nclick L px 370 62\ncheck screen\ncheck preview\n"
     "call ToolDlg3.StretchBtnMouseDown.L\nmove px 296 164\npress L px 296 164\nmove px 416 284\n"
     "release L px 416 284\ncheck screen\ncheck preview\nmove px 356 224\nclick R px 356 224\ncheck screen\n"
     "check preview\nmove px 327 239\nclick L px 327 239\ncheck screen\ncheck preview\n"},
    // A polyline whose vertex was clicked twice, ended by a right click and
    // undone: the segment before the undone one is the chain's end again.
    {"PolylineWithAVertexClickedTwiceUndone",
     "call TMDIChild.N10Click\nclick L px 292 374\nclick L px 334 198\nclick L px 334 198\nclick R px 314 287\n"
     "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.redo1Click\ncheck screen\ncall TMDIChild.UndoGo\n"},
    // 線伸縮 moves the start of a freehand stroke's middle piece: the stroke's chain draws the piece before it to there.
    {"FreehandPieceStartLengthened",
     "call TMDIChild.N8Click\nclick L px 334 243\nmove px 36 16\nmove px 30 228\nclick L px 30 228\n"
     "call TMDIChild.K128Click\nclick L px 167 121\nclick R px 33 176\n"},
    // A ring drawn in the plan after a figure drawn in 3D, left by the 3D switch or by its
    // conversion to a flat drawing.
    {"PlanRingAfterA3DFigureKeepsItsChainThroughTheHiddenLineView",
     PLAN_RING_AFTER_A_3D_FIGURE("call TMDIChild.K3D1Click\n")},
    {"PlanRingAfterAFlattened3DFigureKeepsItsChainThroughTheHiddenLineView",
     PLAN_RING_AFTER_A_3D_FIGURE("call TMDIChild.K120Click\ncall D3kakunin.RadioButton2Click\ncall D3kakunin.OKBtnClick\n")},
    // 属性変更's window cuts a freehand stroke at its sides and picks what lies inside, out of the
    // list's order; a click then gives the pieces their colours back. The chain is drawn through
    // its pieces' starts: the step from a piece to the next lies beyond every piece's box.
    {"ChainStepsLoseThePickWithTheirPieces",
     "call jiyuDlg.JiyuBtn6MouseDown.L\ncheck screen\nmove px 594 322\npress L px 594 322\n"
     "release L px 594 322\ncheck screen\nmove px 212 125\nmove px 403 224\npress L px 403 224\n"
     "move px 417 353\nrelease L px 417 353\ncheck screen\ncall ToolDlg3.ZokuseiBtnClick\ncheck screen\n"
     "move px 403 223\npress L px 403 223\nrelease L px 403 223\ncheck screen\nmove px 228 328\n"
     "press L px 228 328\nmove px 510 221\nmove px 485 233\nrelease L px 485 233\ncheck screen\n"
     "move px 403 224\npress L px 403 224\nrelease L px 403 224\ncheck screen\n"},
    // A fence across a filled rectangle and a picked one takes only the new one's crossed edges; the
    // delete of those leaves the rest of the face unfilled, and its pick hatch goes over its whole box.
    {"FaceFilledDeletedInPartByAFence",
     "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 312 158\nmove px 412 238\nclick L px 412 238\n"
     "move px 413 238\nclick L px 412 238\ncheck screen\ncheck preview\ncall TMDIChild.K15Click\n"
     "click L px 232 109\nmove px 332 189\nclick L px 332 189\nmove px 333 189\nclick L px 332 189\n"
     "check screen\ncheck preview\ncall TMDIChild.Delete2Click\nclick L px 282 109\ncheck screen\n"
     "check preview\ncall TMDIChild.LineBtnClick\ndrag L px 327 153 px 264 273\ncheck screen\ncheck preview\n"
     "click R px 419 220\ncheck screen\ncheck preview\n"},
    // The same across its first two edges only: its closing edge stays, so the erase closes no face.
    {"FaceFilledDeletedInPartByAFenceKeepingItsClosingEdge",
     "set BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 312 158\nmove px 412 238\nclick L px 412 238\n"
     "move px 413 238\nclick L px 412 238\ncheck screen\ncheck preview\ncall TMDIChild.K15Click\n"
     "click L px 380 100\nmove px 480 152\nclick L px 480 152\nmove px 481 152\nclick L px 480 152\n"
     "check screen\ncheck preview\ncall TMDIChild.Delete2Click\nclick L px 430 100\ncheck screen\n"
     "check preview\ncall TMDIChild.LineBtnClick\ndrag L px 400 150 px 420 175\ncheck screen\ncheck preview\n"
     "click R px 419 220\ncheck screen\ncheck preview\n"},
    // ポリゴン解除 frees the middle of a sine curve: the repaint's path runs on from the piece before
    // them to the one after, which a cut-out window across the rest then repairs along with it.
    {"ChainPathAcrossPiecesExplodedOutOfIt",
     "call TMDIChild.K45Click\ncheck screen\ncheck preview\npress L px 442 118\nrelease L px 90 144\ncheck screen\n"
     "check preview\nclick R px 473 43\ncheck screen\ncheck preview\nclick L px 178 278\ncheck screen\n"
     "check preview\npress L +ctrl px 74 364\nkey Down\nrelease L px 515 147\ncheck screen\ncheck preview\n"
     "call TMDIChild.K34Click\ncheck screen\ncheck preview\npress L px 422 228\nrelease L px 364 140\n"
     "check screen\ncheck preview\npress L +shift px 366 149\nrelease L px 404 140\ncheck screen\n"
     "check preview\nclick R px 54 74\ncheck screen\ncheck preview\npress L px 166 337\n"
     "release L px 478 225\ncheck screen\ncheck preview\n"},
    // The same sine curve picked whole by a click, then deleted: the path across the exploded
    // pieces is drawn in the pick colour with the rest, and goes with the rest.
    {"ChainPathAcrossExplodedPiecesPickedAndDeleted",
     "call TMDIChild.K45Click\ncheck screen\ncheck preview\npress L px 442 118\nrelease L px 90 144\n"
     "check screen\ncheck preview\npress R px 473 43\nrelease R px 473 43\ncheck screen\ncheck preview\n"
     "press L px 178 278\nrelease L px 178 278\ncheck screen\ncheck preview\n"
     "call ToolDlg2.SikakuBtnMouseDown.R\ncall Sikaku_NDlg.OKBtnClick\ncheck screen\ncheck preview\n"
     "call TMDIChild.K34Click\ncheck screen\ncheck preview\nkey Left\ncheck screen\ncheck preview\n"
     "press L px 422 228\nrelease L px 364 140\ncheck screen\ncheck preview\npress L +shift px 366 149\n"
     "release L px 404 140\ncheck screen\ncheck preview\npress R px 54 74\nrelease R px 54 74\n"
     "check screen\ncheck preview\ncall ToolDlg3.SakujoBtnMouseDown.R\ncheck screen\ncheck preview\n"
     "press L px 541 148\nrelease L px 541 148\ncheck screen\ncheck preview\n"
     "press R px 545 38\nrelease R px 545 38\ncheck screen\ncheck preview\n"},
    // 部分消し cuts a polyline's first segment back, then its last: the last
    // piece picked shows the chain in the pick colour, and the path of the
    // first runs on to the next piece's start, beyond its own box.
    {"PolylineFirstThenLastSegmentPartDeleted",
     "call TMDIChild.N10Click\ncheck screen\ncheck preview\nmove px 397 84\nclick L px 397 84\n"
     "check screen\ncheck preview\nmove px 447 108\nclick L px 447 108\ncheck screen\ncheck preview\n"
     "move px 473 148\nclick L px 473 148\ncheck screen\ncheck preview\nmove px 391 163\n"
     "click R px 391 163\ncheck screen\ncheck preview\ncall TMDIChild.K100Click\ncheck screen\n"
     "check preview\nmove px 422 96\nclick L px 422 96\ncheck screen\ncheck preview\nmove px 409 90\n"
     "click L px 409 90\ncheck screen\ncheck preview\nmove px 462 115\nclick L px 462 115\n"
     "check screen\ncheck preview\nmove px 435 158\nclick L px 435 158\ncheck screen\ncheck preview\n"
     "move px 410 158\nclick L px 410 158\ncheck screen\ncheck preview\nmove px 515 158\n"
     "click L px 515 158\ncheck screen\ncheck preview\n"},
    // 部分消し takes the start off the same piece.
    {"FreehandPieceStartPartDeleted",
     "call TMDIChild.N8Click\nclick L px 334 243\nmove px 36 16\nmove px 30 228\nclick L px 30 228\n"
     "call TMDIChild.K100Click\nclick L px 167 121\nclick L px 170 129\nclick L px 100 125\n"},
    // A dotted freehand stroke in 3D: each piece is drawn as a repaint draws it, a single line in its dots.
    {"DottedFreehandStrokeIn3D",
     "call ToolDlg2.D3BtnClick\ncheck screen\ncheck preview\ncall TMDIChild.N8Click\ncall TMDIChild.K26Click\n"
     "check screen\ncheck preview\nmove px 296 174\nclick L px 296 174\ncheck screen\ncheck preview\nmove px 296 24\n"},
    // A cut-out window makes the line's inside part a picked piece of its own,
    // which a window then lets go of; the copy takes the piece off the screen.
    {"MirrorCopyAfterACutOutPieceLetGo",
     CUT_OUT_PIECE_LET_GO("K74") "move px 70 253\nclick R px 70 253\ncheck preview\n"},
    {"CopyAfterACutOutPieceLetGo",
     CUT_OUT_PIECE_LET_GO("K72") "move px 200 300\nclick R px 200 300\ncheck screen\ncheck preview\n"
     "move px 400 350\nclick L px 400 350\ncheck preview\n"},
    // A delete window across a freehand stroke's middle makes that part a
    // picked chain of its own; Ｚ軸複写 gives it back its colour and a click
    // picks the stroke's rest, whose path runs across the gap from the piece
    // before it to the next one's start, under the part after it in the list.
    {"FreehandRestPickedAcrossTheGapAWindowCut",
     "call TMDIChild.N8Click\nmove px 39 208\npress L px 39 208\nrelease L px 39 208\ncheck screen\ncheck preview\n"
     "move px 38 71\nmove px 39 138\npress L px 39 138\nrelease L px 39 138\ncheck screen\ncheck preview\n"
     "call ToolDlg3.SakujoBtnMouseDown.R\nmove px 37 140\npress L px 37 140\nmove px 187 108\n"
     "release L px 187 108\ncheck screen\ncheck preview\ncall TMDIChild.K41Click\ncheck screen\ncheck preview\n"
     "move px 39 107\npress L px 39 107\nrelease L px 39 107\ncheck screen\ncheck preview\n"},
    // A freehand stroke copied by 他図面にコピー into its own window, each
    // piece of the copy a shape of its own: picking the copy's last piece
    // shows the whole copy in the pick colour, as a repaint draws its chain.
    {"LastPieceOfAFreehandStrokeDroppedFromACopyPicked",
     "call TMDIChild.N8Click\nmove px 530 134\npress L px 530 134\nrelease L px 530 134\ncheck screen\n"
     "check preview\nmove px 590 201\nmove px 259 175\nmove px 531 218\npress L +shift px 531 218\n"
     "move px 394 196\nrelease L px 394 196\ncheck screen\ncheck preview\ncall TMDIChild.K40Click\ncheck screen\n"
     "check preview\nkey PgUp\ncheck screen\ncheck preview\nmove px 300 210\npress L px 300 210\n"
     "release L px 300 210\ncheck screen\ncheck preview\nmove px 11 240\npress R px 11 240\n"
     "release R px 11 240\ncheck screen\ncheck preview\nmove px 331 217\npress L px 331 217\n"
     "release L px 331 217\ncheck screen\ncheck preview\nmove px 635 190\npress L px 635 190\n"
     "release L px 635 190\ncheck screen\ncheck preview\n"},
    // 配管 breaks a freehand stroke's first piece while the stroke's next live
    // piece, past one an earlier symbol broke, stays picked: the stroke's path
    // from the broken piece's start to that piece's goes with it.
    {"PipingSymbolOnAFirstPieceBeforeAPickedOne",
     "call TMDIChild.N8Click\ncheck screen\ncheck preview\nmove px 193 182\npress L +ctrl px 193 182\n"
     "release L +ctrl px 193 182\ncheck screen\ncheck preview\nclick L px 10 275\ncheck screen\ncheck preview\n"
     "move px 280 214\npress L px 280 214\ncheck screen\nmove px 102 242\nrelease L px 102 242\ncheck screen\n"
     "check preview\nmove px 192 181\npress L px 192 181\ncheck screen\nmove px 281 213\nrelease L px 281 213\n"
     "check screen\ncheck preview\ncall DensetuDlg.DensetuBtn2MouseDown.L\ncheck screen\ncheck preview\n"
     "move px 317 332\npress L px 317 332\ncheck screen\nkey PgUp\ncheck screen\nmove px 553 391\n"
     "check screen\nmove px 242 230\nrelease L px 242 230\ncheck screen\ncheck preview\nclick L px 265 227\n"
     "check screen\ncheck preview\nkey PgDown\ncheck screen\ncheck preview\nclick L px 102 241\ncheck screen\n"
     "check preview\n"},
    // 環境設定 open while the scale menu changes the drawing's scale: its OK
    // gives the drawing the scale its page boxes show, and the screen takes it.
    {"ScaleFromTheEnvironmentDialogsOKAfterTheScaleMenu",
     "key Up\ncheck screen\ncheck preview\nkey Down\ncheck screen\ncheck preview\n"
     "call ToolDlg2.SelectCircleTool\ncheck screen\ncheck preview\nmove px 62 92\npress L px 62 92\n"
     "release L px 62 92\ncheck screen\ncheck preview\nkey PgUp\ncheck screen\ncheck preview\n"
     "move px 263 130\npress L px 263 130\nrelease L px 263 130\ncheck screen\ncheck preview\n"
     "move px 146 103\npress L px 146 103\nrelease L px 146 103\ncheck screen\ncheck preview\n"
     "call TMDIChild.N1301Click\ncheck screen\ncheck preview\nmove px 424 319\npress L px 424 319\n"
     "release L px 424 319\ncheck screen\ncheck preview\nkey Home\ncheck screen\ncheck preview\n"
     "call TMDIChild.K122Click\ncheck screen\ncheck preview\ncall TMDIChild.N1101Click\ncheck screen\n"
     "check preview\nmove px 199 293\npress L px 199 293\ncheck screen\ncall kankyodlg.Button1Click\n"
     "check screen\nmove px 208 417\ncheck screen\nmove px 472 180\ncheck screen\nmove px 55 206\n"
     "check screen\nmove px 619 77\ncheck screen\nmove px 357 245\nrelease L px 357 245\ncheck screen\n"
     "check preview\nmove px 448 128\npress L px 448 128\nrelease L px 448 128\ncheck screen\n"},
    // 配管 breaks a side of a closed figure, the pieces at the list's end: the
    // figure goes on from the side before to the one after, across the
    // figure where no side's box lies, and back at the undo.
    {"PipingSymbolOnASideOfAClosedFigure",
     "set DrawingScale[1] 100\nview 100 0 0\ngen\n"
     "add Kind=1 X1=100 Y1=100 X2=300 Y2=100 PolyIndex=-1 BrushStyle=2 LineType=1 Width=1 ShapeNo=1\n"
     "add Kind=1 X1=300 Y1=100 X2=300 Y2=250 PolyIndex=-2 BrushStyle=2 LineType=1 Width=1 ShapeNo=1\n"
     "add Kind=1 X1=300 Y1=250 X2=100 Y2=250 PolyIndex=-3 BrushStyle=2 LineType=1 Width=1 ShapeNo=1\n"
     "add Kind=1 X1=100 Y1=250 X2=100 Y2=100 PolyIndex=4 BrushStyle=2 LineType=1 Width=1 ShapeNo=1\n"
     "set ToolMode 1\nrepaint\ncheck screen\ncheck preview\ncall ToolDlg2.DensetuBtnMouseMove.12\n"
     "call DensetuDlg.DensetuBtn2MouseDown.R\nset DensetuNDlg.ComboBox1.ItemIndex 0\n"
     "set DensetuNDlg.ComboBox2.ItemIndex 0\ncall DensetuNDlg.OKBtnClick\ncheck screen\ncheck preview\n"
     "move 200 250\nclick L 200 250\ncheck screen\ncheck preview\ncall TMDIChild.UndoGo\ncheck screen\n"
     "check preview\n"},
    // 配管 breaks a freehand stroke's last piece: the pieces before it go on
    // into the next stroke in the list, from the last of them to its start.
    {"PipingSymbolOnALastPiece",
     "call TMDIChild.N8Click\ncheck screen\ncheck preview\nmove px 193 182\npress L +ctrl px 193 182\n"
     "release L +ctrl px 193 182\ncheck screen\ncheck preview\nmove px 540 310\ncheck screen\ncheck preview\n"
     "click L px 10 275\ncheck screen\ncheck preview\nmove px 280 214\npress L px 280 214\ncheck screen\n"
     "move px 102 242\nrelease L px 102 242\ncheck screen\ncheck preview\nmove px 192 181\npress L px 192 181\n"
     "check screen\nmove px 281 213\nrelease L px 281 213\ncheck screen\ncheck preview\n"
     "call DensetuDlg.DensetuBtn2MouseDown.L\ncheck screen\ncheck preview\nclick L px 282 213\ncheck screen\n"
     "check preview\nclick L px 102 242\ncheck screen\ncheck preview\nclick L px 11 274\ncheck screen\n"
     "check preview\n"},
    // 配管 breaks a closed figure's middle edge: the repaint draws the figure
    // through its other edges' starts, across where the edge lay.
    {"PipingSymbolOnAFiguresEdge",
     "call TMDIChild.K90Click\nclick L px 250 200\nmove px 350 200\nclick L px 350 200\ncheck screen\n"
     "check preview\ncall ToolDlg2.DensetuBtnMouseMove.12\ncall DensetuDlg.DensetuBtn2MouseDown.L\ncheck screen\n"
     "check preview\nclick L px 260 171\ncheck screen\ncheck preview\ncall TMDIChild.UndoGo\ncheck screen\n"
     "check preview\ncall TMDIChild.redo1Click\ncheck screen\ncheck preview\n"},
    // The radius dimension of an arc a few units across, far from the
    // origin: its value leans as every redraw leans it, by its ends as stored.
    {"RadiusDimensionOfATinyArc",
     "add Kind=5 X1=19812.2773 Y1=14439.8848 X2=1.51349163 Y2=13774.2324 Z1=168.240753 Z2=345.730621 "
     "BrushStyle=2 ShapeNo=1\nview 3.23793006 10500.5361 7118.74561\ncall TMDIChild.K146Click\ncheck screen\n"
     "check preview\nmove px 302 240\nclick L px 302 240\ncheck screen\ncheck preview\n"},
    // Rectangles drawn across the paper's frame go into the whole view's kept picture, which 全画面 then shows.
    {"FullViewAfterRectanglesAcrossTheFrame",
     "call ToolDlg2.SikakuBtnClick\npress L +ctrl px 579 266\nrelease L px 323 364\nclick L px 295 65\n"
     "type TMDIChild.Edit2 \"1/2*300\"\nclick L px 12 212\ndrag L px 23 195 254 85\ndrag L px 249 79 247 98\n"
     "click L px 281 82\ncall TMDIChild.K93Click\nclick R px 125 99\ncall TMDIChild.Panel2Click\n"},
    // A wall swept in 3D from a line, its height given while the delete
    // fly-out is open: the face waits for the fly-out and is drawn when the
    // next move closes it.
    {"WallSweptUnderTheDeleteFlyout",
     "call ToolDlg2.ToggleD3Mode\npress L px 446 398\nrelease L px 518 77\ncall ToolDlg2.LineBtnMouseDown.L\n"
     "press L +ctrl px 357 243\nrelease L px 358 242\npress L px 556 293\nmove px 356 244\nrelease L px 356 244\n"
     "press L px 479 351\ncall ToolDlg3.SakujoBtnMouseMove.12\nrelease L px 320 220\ncheck screen\n"},
    // The view scrolled while the undo fly-out is open, which hides every
    // record: the move that closes the fly-out draws them again.
    {"ViewScrolledUnderTheUndoFlyout",
     "call ToolDlg2.SelectCurveTool\nmove px 447 346\nclick L px 447 346\nmove px 435 105\nclick L px 435 105\n"
     "move px 99 55\nclick L px 99 55\ncheck screen\ncall ToolDlg3.UndoBtnMouseMove.12\nkey Right\n"},
    // Dimensions picked by the window of JWC2.5D→3D, one given back by a
    // click: its own green goes over the pick colour's box cleared, not
    // masked over the purple into black.
    {"DimensionGivenBackFromTheHeightsWindow",
     "call TMDIChild.K84Click\npress L px 220 206\nrelease L px 220 206\npress L px 336 351\n"
     "release L px 336 351\npress L px 344 365\nrelease L px 344 365\ncall ToolDlg2.SunpoBtnClick\n"
     "press L px 113 302\nrelease L px 113 302\npress L px 280 296\nrelease L px 449 241\n"
     "press L px 618 210\nrelease L px 618 210\npress R px 114 256\nrelease R px 114 256\n"
     "press L px 114 211\nrelease L px 114 211\npress L px 120 227\nrelease L px 96 276\n"
     "press L px 401 417\nrelease L px 406 448\ncall TMDIChild.KJWC25D3D1Click\npress L px 617 32\n"
     "release L px 66 207\npress L px 114 210\nrelease L px 114 210\n"},
    // Sine curves, the last dashed, a window under グループ解除 across them:
    // the dashed chain, drawn anew from a piece after its first, is repaired
    // whole, its dashes as they run from its start.
    {"DashedSineCurveDrawnAnewFromItsMiddle",
     "call TMDIChild.K45Click\ncheck screen\ncheck preview\npress L px 382 45\nrelease L px 382 45\n"
     "check screen\ncheck preview\npress L px 195 318\nrelease L px 195 318\ncheck screen\ncheck preview\n"
     "press L px 396 388\nrelease L px 396 388\ncheck screen\ncheck preview\npress L px 430 99\n"
     "release L px 430 99\ncheck screen\ncheck preview\npress L px 138 303\nrelease L px 138 303\n"
     "check screen\ncheck preview\npress L px 367 98\ncheck screen\nmove px 533 290\nrelease L px 533 290\n"
     "check screen\ncheck preview\ncall TMDIChild.K25Click\ncheck screen\ncheck preview\npress R px 407 233\n"
     "release R px 407 233\ncheck screen\ncheck preview\npress R px 186 302\nrelease R px 186 302\n"
     "check screen\ncheck preview\npress L px 148 317\nrelease L px 148 317\ncheck screen\ncheck preview\n"
     "press L +shift px 138 298\nmove px 220 278\nmove px 172 353\nrelease L px 172 353\ncheck screen\n"
     "check preview\ncall TMDIChild.K59Click\ncheck screen\ncheck preview\npress L px 262 329\ncheck screen\n"
     "move px 191 387\nrelease L px 191 387\n"},
    // A line beside the paper's frame that crosses only the square on its lower
    // left corner: a repaint draws the square over it.
    {"LineAcrossTheCornerSquareBesideTheFrame",
     "key PgUp\ncheck screen\ncheck preview\ncall ToolDlg2.LineBtnMouseDown.L\nmove px 166 362\nclick L px 166 362\n"
     "check screen\ncheck preview\nmove px 166 420\nclick L px 166 420\n"},
    // A circle by two points a pixel apart, too small for a repaint to draw.
    {"CircleOfOnePixelAcross", "call TMDIChild.K8Click\nclick L px 203 253\nclick L px 203 254\n"},
    // The grid shown, its spacing or its look changed by the environment
    // dialog's OK: the view shows the new grid at once.
    {"GridSpacingChangedByTheEnvironmentDialog",
     "call TMDIChild.K96Click\ncheck screen\ncheck preview\ncall TMDIChild.K122Click\ncheck screen\ncheck preview\n"
     "type kankyodlg.Edit6 \"500\"\ncheck screen\ncheck preview\ncall kankyodlg.Button1Click\ncheck preview\n"},
    // Faces shaded in 3D, then the viewpoint fixed from the 3D fly-out, which
    // takes the faces' fills off: the view shows them so at once.
    {"ShadedFacesWhoseViewpointTheFlyoutFixes",
     "call ToolDlg2.D3BtnClick\ncheck screen\ncheck preview\n"
     "press L +shift px 190 217\ntype D3DataDlg.ComboBox2 \"150\"\nrelease L px 503 211\ncheck screen\n"
     "check preview\ncall TMDIChild.K85Click\ncheck screen\ncheck preview\ntype D3DataDlg.Edit1 \"12\"\n"
     "check screen\ncheck preview\npress L px 267 298\nrelease L px 267 298\ncheck screen\ncheck preview\n"
     "call D3DataDlg.Button1Click\ncheck screen\ncheck preview\ncall TMDIChild.A01Click\ncheck screen\n"
     "check preview\nmove px 53 224\npress L px 53 224\nrelease L px 53 224\ncheck screen\ncheck preview\n"
     "press L px 576 139\ncheck screen\nrelease L px 162 153\ncheck screen\ncheck preview\n"
     "move px 11 216\npress L px 11 216\ncheck screen\nrelease L px 274 104\ncheck screen\ncheck preview\n"
     "call D3DataDlg.D3Btn3MouseDown.L\ncheck screen\ncheck preview\ncall D3DataDlg.D3Btn3MouseUp.L\n"
     "check screen\ncheck preview\ncall D3Dlg.D3Btn3Click\ncheck preview\n"},
    {"GridShownAsDotsByTheEnvironmentDialog",
     "call TMDIChild.K96Click\ncheck screen\ncheck preview\ncall TMDIChild.K122Click\ncheck screen\ncheck preview\n"
     "set kankyodlg.RadioGroup2.ItemIndex 1\ncheck screen\ncheck preview\ncall kankyodlg.Button1Click\ncheck preview\n"},
    // A face the fill button's click lays, without a pen, its closing edge
    // and one more picked by windows of 角度測定, then every edge turned by a
    // 範外 window: a repaint draws the outline all round in the closing
    // edge's pen, so its pick colour goes from every side, not from the
    // closing edge's alone.
    {"OutlineOfAFaceLosesItsClosingEdgesPick",
     "press L px 609 230\ncheck screen\nrelease L px 525 41\ncheck screen\ncheck preview\npress L px 225 75\n"
     "check screen\nrelease L px 615 29\ncheck screen\ncheck preview\ncheck screen\ncheck preview\n"
     "call TMDIChild.K94Click\ncheck screen\ncheck preview\nkey Up\ncheck screen\ncheck preview\n"
     "call ColorDlg.SpeedButton1Click\ncheck screen\ncheck preview\npress L px 103 282\nrelease L px 103 282\n"
     "check screen\ncheck preview\ncall TMDIChild.K132Click\ncheck screen\ncheck preview\nkey PgUp\ncheck screen\n"
     "check preview\npress L px 139 122\ncheck screen\nrelease L px 341 371\ncheck screen\ncheck preview\n"
     "press L +shift px 171 370\nrelease L px 34 256\ncheck screen\ncheck preview\ncheck screen\ncheck preview\n"
     "press L px 379 153\ncheck screen\nrelease L px 330 77\ncheck screen\ncheck preview\npress L px 285 29\n"
     "check screen\nrelease L px 145 190\ncheck screen\n"},
    // A line drawn at twice Home's zoom, one end of it half a pixel out on
    // the kept picture of the whole sheet: Home shows that picture, with the
    // end on the pixel a repaint of Home's view rounds it to.
    {"LineEndOnAHalfPixelOfTheKeptPicture",
     "key Right\ncheck screen\ncheck preview\ncall ToolDlg2.KentikuBtnMouseDown.R\ncheck screen\ncheck preview\n"
     "close KaikoDlg\ncheck screen\ncheck preview\nkey PgDown\ncheck screen\ncheck preview\n"
     "press L +shift px 483 24\nrelease L px 408 289\ncheck screen\ncheck preview\npress L px 447 357\ncheck screen\n"
     "release L px 494 21\ncheck screen\ncheck preview\npress L px 328 200\ncheck screen\nrelease L px 172 49\n"
     "check screen\ncheck preview\npress L +shift px 570 177\nrelease L px 562 189\ncheck screen\ncheck preview\n"
     "check screen\ncheck preview\nkey Right\ncheck screen\ncheck preview\ncall ToolDlg2.SelectLineTool\n"
     "check screen\ncheck preview\npress L px 14 415\nrelease L px 14 415\ncheck screen\ncheck preview\n"
     "press L px 18 408\ncheck screen\nmove px 36 428\nrelease L px 36 428\ncheck screen\ncheck preview\nkey Home\n"
     "check screen\n"},
    // A freehand stroke left open when 平行複写 is chosen keeps a piece that
    // opens a chain no last piece ends, which a repaint leaves undrawn; all
    // of it copied: the copy's chain starts at its own first piece, with no
    // line on from the open one.
    {"CopiedChainAfterAnOpenChainPiece",
     "press L px 75 175\ncheck screen\nrelease L px 3 398\ncheck screen\ncheck preview\ncall TMDIChild.N8Click\n"
     "check screen\ncheck preview\npress L px 336 377\nrelease L px 336 377\ncheck screen\ncheck preview\n"
     "move px 326 396\npress L px 326 396\nrelease L px 326 396\ncheck screen\ncheck preview\npress L px 330 390\n"
     "check screen\nkey Up\ncheck screen\nrelease L px 255 185\ncheck screen\ncheck preview\nmove px 336 410\n"
     "check screen\ncheck preview\ncall TMDIChild.K72Click\ncheck screen\ncheck preview\npress L px 517 338\n"
     "check screen\nrelease L px 187 159\ncheck screen\ncheck preview\npress L px 331 420\nrelease L px 331 420\n"
     "check screen\ncheck preview\npress L px 331 420\ncheck screen\nrelease L px 336 410\ncheck screen\n"
     "check preview\npress L px 336 410\ncheck screen\nrelease L px 329 426\ncheck screen\ncheck preview\n"
     "press R px 258 252\nrelease R px 258 252\ncheck screen\ncheck preview\npress L px 275 240\ncheck screen\n"
     "release L px 320 220\n"},
    // A polygon closed after its first vertex alone runs there and back over
    // one segment: it is not drawn, as a repaint draws none, and its undo
    // takes nothing off. The area measure turns into the polygon when the 3D
    // data dialog's mode button clears its command.
    {"PolygonOfTwoVerticesFromTheAreaMeasure",
     "call TMDIChild.K125Click\ncall D3DataDlg.D3Btn3MouseDown.L\nmove px 320 220\nclick L px 320 220\ncheck screen\n"
     "move px 628 312\nclick R px 628 312\ncheck screen\ncall TMDIChild.Panel2Click\ncheck screen\n"
     "call TMDIChild.undo1Click\n"},
    // The area measure in 3D with the midpoint snap: a snapped vertex puts
    // its height into the Z box, and the input plane shows at that height at
    // once, as a repaint draws it.
    {"SnappedHeightOfA3DAreaVertex",
     "call ToolDlg1.ChutenBtnClick\ncall TMDIChild.K125Click\ncall ToolDlg2.D3BtnClick\nclick L px 73 72\ncheck screen\n"
     "move px 577 213\nclick R px 577 213\ncheck screen\nmove px 557 150\nclick L px 557 150\ncheck screen\n"
     "move px 541 150\nclick R px 541 150\ncheck screen\nmove px 578 213\nclick R px 578 213\n"},
    // Walls drawn in 3D, one picked for Z軸複写 where the later one crosses
    // it: a repaint draws the later wall over the pick colour.
    {"WallPickedIn3DUnderALaterWall",
     "call ToolDlg2.ToggleD3Mode\ncall ToolDlg2.LineBtnMouseDown.L\nmove px 348 246\npress L px 348 246\n"
     "release L px 348 246\nmove px 209 14\npress L px 209 14\nrelease L px 209 14\n"
     "call TMDIChild.A11Click\nmove px 331 77\npress L px 331 77\nrelease L px 331 77\nmove px 68 329\n"
     "press L px 68 329\nrelease L px 68 329\nmove px 348 245\npress L px 348 245\nmove px 358 242\n"
     "release L px 358 242\nmove px 479 351\npress L px 479 351\nmove px 481 351\nrelease L px 481 351\n"
     "call TMDIChild.K41Click\ncheck preview\ncall ToolDlg3.SakujoBtnMouseMove.12\ncheck preview\n"
     "key Home\nmove px 175 121\npress L px 175 121\nmove px 174 121\nrelease L px 174 121\n"},
    // An aligned dimension's end clicked on a half pixel, the macro memo
    // narrowing the box: the click draws the frame the next move takes off.
    {"AlignedDimensionEndOnAHalfPixel",
     "call TMDIChild.K176Click\ncall TMDIChild.K123Click\nmove px 11 210\npress L +shift px 11 210\nmove px 11 208\n"
     "release L px 11 208\nmove px 171 83\npress L px 171 83\nmove px 411 26\nrelease L px 411 26\n"
     "move px 562 155\npress L px 562 155\nmove px 544 159\nrelease L px 544 159\nclick R px 131 417\n"
     "click L px 345 263\ncheck preview\n"},
    // The recording's memo shown and hidden in 3D plane input, whose
    // activation draws nothing: the drawing fills the paint box the memo leaves.
    {"MacroMemoShownAndHiddenInPlaneInput",
     "call TMDIChild.K105Click\ncheck screen\ncheck preview\ncall TMDIChild.K176Click\ncheck screen\ncheck preview\n"
     "move px 300 200\ncheck screen\ncheck preview\nanswer cancel\ncall TMDIChild.K176Click\ncheck screen\n"
     "check preview\n"},
    // A dimension drawn with its value at the view's top edge, after the
    // view was moved under a held press.
    {"DimensionValueOnTheViewsTopRow",
     "key PgUp\ncheck screen\ncheck preview\npress L px 388 195\ncheck screen\nkey Down\n"
     "check screen\nkey PgDown\ncheck screen\nrelease L px 232 369\ncheck screen\ncheck preview\n"
     "call ToolDlg2.SunpoBtnMouseDown.L\ncheck screen\ncheck preview\npress L px 154 190\n"
     "release L px 154 190\ncheck screen\ncheck preview\npress L px 131 319\nrelease L px 131 319\n"
     "check screen\ncheck preview\npress L px 29 27\nrelease L px 29 27\ncheck screen\ncheck preview\n"
     "press L px 133 318\ncheck screen\nrelease L px 261 101\ncheck screen\ncheck preview\n"
     "press L +ctrl px 120 109\nrelease L +ctrl px 120 109\ncheck screen\ncheck preview\n"
     "press L px 261 190\nrelease L px 261 190\ncheck screen\n"},
    // Part of a sine curve taken by a cut-out window (the view moved under
    // its press) and mirrored in place: the pieces before and after the part
    // are drawn to its new starts, as a repaint draws the chain.
    {"ChainPartMirroredAfterACutOutWindow",
     "key Right\ncheck screen\ncheck preview\ncall TMDIChild.K45Click\ncheck screen\ncheck preview\n"
     "press L px 414 417\nrelease L px 414 417\ncheck screen\ncheck preview\npress L px 429 427\n"
     "release L px 429 427\ncheck screen\ncheck preview\npress L px 104 394\ncheck screen\n"
     "release L px 258 47\ncheck screen\ncheck preview\nkey Right\ncheck screen\ncheck preview\n"
     "press L px 135 184\nrelease L px 135 184\ncheck screen\ncheck preview\nkey Home\ncheck screen\n"
     "check preview\npress L px 168 94\ncheck screen\nrelease L px 381 340\ncheck screen\ncheck preview\n"
     "press L px 580 231\nrelease L px 580 231\ncheck screen\ncheck preview\nkey Right\ncheck screen\n"
     "check preview\ncall TMDIChild.K71Click\ncheck screen\ncheck preview\npress L px 169 306\ncheck screen\n"
     "key Left\ncheck screen\nrelease L px 402 281\ncheck screen\ncheck preview\npress R px 352 230\n"
     "release R px 352 230\ncheck screen\ncheck preview\n"},
    // A vertical dimension drawn zoomed with its line just past the band's
    // left edge: a repaint leaves it out, and its dots reach into the view.
    {"VerticalDimensionJustLeftOfTheBand",
     "key PgDown\ncheck screen\ncheck preview\ncall TMDIChild.K119Click\ncheck screen\ncheck preview\n"
     "click L px 215 196\ncheck screen\ncheck preview\nclick L +ctrl px 201 198\ncheck screen\ncheck preview\n"
     "click L px 369 284\ncheck screen\ncheck preview\nkey PgDown\ncheck screen\ncheck preview\n"
     "click R px 184 318\ncheck screen\ncheck preview\nclick L px 249 295\ncheck screen\ncheck preview\n"
     "click L px 70 232\ncheck screen\ncheck preview\nclick L px 31 259\ncheck screen\ncheck preview\n"
     "click L px 216 318\ncheck screen\ncheck preview\n"},
    // 線を消す ticked and cleared over shaded faces in 3D.
    {"HideLinesOverAShadedFace",
     "call TMDIChild.K51Click\ncall ToolDlg2.D3BtnMouseUp.L\ncheck screen\ncheck preview\n"
     "press L px 85 239\nrelease L px 85 239\ncheck screen\ncheck preview\npress L px 93 223\n"
     "move px 209 392\nrelease L px 209 392\ncheck screen\ncheck preview\npress L px 488 247\n"
     "move px 89 396\nrelease L px 89 396\ncheck screen\ncheck preview\nmove px 460 27\n"
     "press L px 460 27\nrelease L px 347 54\ncheck screen\ncheck preview\n"
     "call D3DataDlg.D3Btn3Click\ncheck screen\ncheck preview\ncall D3DataDlg.CheckBox1Click\n"
     "check screen\ncheck preview\ncall D3DataDlg.CheckBox1Click\ncheck screen\ncheck preview\n"},
    // The window resized by its frame in plane input, narrower and back.
    {"WindowResizedInPlaneInput",
     "call TMDIChild.K105Click\ncheck screen\ncheck preview\nsize 480x400\ncheck screen\ncheck preview\n"
     "size 640x480\ncheck screen\ncheck preview\n"},
    // A square picked for 削除, and a filled one for a cut-out, with the grid
    // on: the grid and the frame are not laid over the whole view again,
    // which would take their not-xor lines off.
    {"FigurePickedWithTheGridOn",
     "call TMDIChild.K14Click\nclick L px 167 37\nmove px 157 411\npress L px 157 411\nmove px 129 74\n"
     "release L px 129 74\ncall TMDIChild.K96Click\ncall TMDIChild.Delete2Click\nclick L px 204 74\n"},
    {"FilledFacePickedWithTheGridOn",
     "call TMDIChild.K96Click\nset BrushPattern 0\ncall TMDIChild.K15Click\nclick L px 390 90\nclick L px 490 170\n"
     "move px 491 170\nclick L px 490 170\ncheck screen\nset BrushPattern 1\ncall TMDIChild.K166Click\n"
     "click L px 490 130\n"},
    // A dimension's extension line bent by 曲線化 keeps its brush style, and
    // the arc it becomes, picked, is laid as the hatch without a pen: its
    // outline goes from the screen, as a repaint draws the pick.
    {"ArcBentFromADimensionLinePicked",
     "call ToolDlg2.SunpoBtnClick\nmove px 100 150\nclick L px 100 150\nmove px 400 150\nclick L px 400 150\n"
     "move px 400 300\nclick L px 400 300\ncall TMDIChild.K116Click\nmove px 400 220\nclick L px 400 220\n"
     "move px 380 225\nclick L px 380 225\ncheck screen\nclick L px 380 225\n"},
};
INSTANTIATE_TEST_SUITE_P(Finds, WalkFindsPicture, ::testing::ValuesIn(pictureFinds),
                         [](const ::testing::TestParamInfo<PreviewFind>& i) { return std::string(i.param.name); });

// A view key puts the screen pointer back where it was at the key-down; in a
// script that is the script's pointer, not wherever earlier work left the
// system's own, which would reach the window as a move and draw with it.
TEST_F(WalkFinds, AViewKeyInAScriptMovesOnlyTheScriptsPointer) {
    const std::string stroke = "call TMDIChild.N8Click\nclick L px 100 100\nmove px 200 120\nkey Left\nmove px 220 140\n"
                               "key Right\nclick L px 220 140\nclick R px 220 140\ncheck screen\ndump\n";
    // The records of a dump without the numbers of the pieces and of the stroke, which the second stroke counts on.
    auto placed = [](const std::string& dump) {
        std::vector<std::string> out;
        std::istringstream lines(dump.substr(dump.find('\n') + 1));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream f(line);
            for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
            std::string kept;
            for (size_t i = 0; i < fields.size(); ++i)
                if (i != 6 && i != 11) kept += fields[i] + "\t";
            out.push_back(kept);
        }
        return out;
    };
    QCursor::setPos(-2000, -2000);   // off every window: nothing reaches the drawing
    processEvents();
    const std::vector<std::string> alone = placed(play(stroke));
    ASSERT_FALSE(alone.empty());
    QCursor::setPos(w->image1->mapToGlobal(QPoint(300, 60)));   // over the paint box
    processEvents();
    const std::vector<std::string> both = placed(play(stroke));
    ASSERT_EQ(both.size(), 2 * alone.size());
    EXPECT_EQ(std::vector<std::string>(both.begin() + long(alone.size()), both.end()), alone);
}

// A view key amid a freehand stroke moves the drawing under the pointer: the
// stroke goes on from where its last line ended. In a paint box where the
// leap a stroke made at a zoom crossed the paper's frame.
TEST_F(WalkFinds, AFreehandStrokeGoesOnFromItsEndAfterAViewKey) {
    w->resize(800 + 40, 600 + 80);
    processEvents();
    for (const char* key : {"PgUp", "PgDown", "Left"}) {
        SCOPED_TRACE(key);
        const std::string dump = play("call TMDIChild.N8Click\nclick L px 100 100\nmove px 200 120\nkey " + std::string(key) +
                                      "\nmove px 220 140\nmove px 260 150\nclick L px 220 140\ndump\ncheck screen\n");
        // The ends of the records' lines; the stroke's four are the last.
        std::vector<std::vector<std::string>> lines;
        std::istringstream rows(dump.substr(dump.find('\n') + 1));
        for (std::string row; std::getline(rows, row);) {
            std::vector<std::string> fields;
            std::istringstream f(row);
            for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
            ASSERT_GE(fields.size(), 16u) << row;
            lines.push_back({fields.begin() + 12, fields.begin() + 16});
        }
        ASSERT_GE(lines.size(), 4u);
        for (size_t k = lines.size() - 3; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k][0], lines[k - 1][2]) << "line " << k;
            EXPECT_EQ(lines[k][1], lines[k - 1][3]) << "line " << k;
        }
    }
}

// A stroke left open when another tool is chosen ends where the pointer last
// drew it: a repaint draws no chain without its last piece, and the stroke
// would stay in the drawing unseen.
TEST_F(WalkFinds, AFreehandStrokeLeftOpenForAnotherToolStaysOnTheScreen) {
    for (const char* tool : {"call TMDIChild.LineClick", "call TMDIChild.K72Click", "call ToolDlg2.EnBtnMouseDown.L"}) {
        SCOPED_TRACE(tool);
        play("call TMDIChild.N8Click\nmove px 100 100\nclick L px 100 100\nmove px 140 120\nmove px 180 140\n"
             "move px 220 160\n" + std::string(tool) + "\nmove px 300 300\ncheck screen\ncheck preview\nrepaint\n"
             "check screen\n");
        const QImage shown = w->image1->Image();
        int inked = 0;
        for (int x = 100; x <= 200; ++x)
            for (int y = 95; y <= 155; ++y) inked += shown.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GE(inked, 60) << "the stroke's pixels on the screen";
        play("call TMDIChild.undo1Click\ncheck screen\n");
    }
}

TEST_P(SessionWalk, TheScreenShowsTheDrawingAndUndoAndRedoGiveItBack) {
    const std::string failure = walk(GetParam(), int(fromEnvironment("QELVRA_SESSION_WALK_STEPS", 200)));
    EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SessionWalk, ::testing::ValuesIn(walkSeeds()));

// Sessions after which the redo back gave another drawing, each played and
// ended as the walk ends one: a right click, the band's click, undo back to
// the start and redo.
const PreviewFind endFinds[] = {
    // A freehand stroke left open under the fill-colour pick: the band's
    // click ends it, or a repaint would leave it out and the undo that takes
    // it would end it, for the redo to bring back as another stroke.
    {"FreehandStrokeOpenUnderThePick",
     "call TMDIChild.N8Click\ncheck screen\ncheck preview\nmove px 400 80\nclick L px 400 80\ncheck screen\n"
     "check preview\nmove px 300 200\ncheck screen\ncheck preview\ncall ZokuseiDlg.ZokuseiBtn5Click\n"
     "check screen\ncheck preview\n"},
    // A dimension picked first for a chamfer: its end cut along its own line,
    // not off it, so the dimension keeps the angle a repaint works out.
    {"ChamferFromADimension",
     "call TMDIChild.K119Click\ncheck screen\ncheck preview\nmove px 22 318\npress L px 22 318\n"
     "release L px 22 318\ncheck screen\ncheck preview\nmove px 177 103\npress L px 177 103\n"
     "release L px 177 103\ncheck screen\ncheck preview\nmove px 623 29\npress L px 623 29\n"
     "release L px 623 29\ncheck screen\ncheck preview\ncall TMDIChild.SpeedButton1MouseUp\ncheck screen\n"
     "check preview\nmove px 602 151\npress L +ctrl px 602 151\nrelease L +ctrl px 602 151\ncheck screen\n"
     "check preview\ncall ToolDlg2.EnBtnMouseMove.12\ncheck screen\ncheck preview\n"
     "type TMDIChild.Edit1 \"0\"\ncheck screen\ncheck preview\nmove px 176 185\npress L px 176 185\n"
     "check screen\nmove px 165 168\nrelease L px 165 168\ncheck screen\ncheck preview\nmove px 81 71\n"
     "press L px 81 71\nrelease L px 81 71\ncheck screen\ncheck preview\nmove px 141 103\n"
     "press L +shift px 141 103\nmove px 571 77\nmove px 549 24\nrelease L px 549 24\ncheck screen\n"
     "check preview\nmove px 611 21\npress L px 611 21\ncheck screen\nkey Right\ncheck screen\n"
     "move px 388 279\nrelease L px 388 279\ncheck screen\ncheck preview\n"
     "call ToolDlg3.MentoriBtnMouseDown.L\ncheck screen\ncheck preview\nmove px 258 339\n"
     "press L px 258 339\ncheck screen\nkey Down\ncheck screen\nmove px 467 94\ncheck screen\n"
     "move px 517 368\ncheck screen\nmove px 576 366\nrelease L px 576 366\ncheck screen\ncheck preview\n"
     "move px 455 366\npress L px 455 366\ncheck screen\nmove px 454 366\nrelease L px 454 366\n"
     "check screen\ncheck preview\nmove px 454 366\npress L px 454 366\ncheck screen\nmove px 456 367\n"
     "release L px 456 367\ncheck screen\ncheck preview\ntype TMDIChild.Edit2 \"100\"\nkey Return\n"
     "check screen\ncheck preview\n"},
    // The parallel copy's cut-out piece kept through the layer pick: it waits
    // for the copy, no file holds it, and the undo drops it with the picks.
    {"CopysCutOutPieceKeptThroughTheLayerPick",
     "call TMDIChild.LineClick\ncheck screen\ncheck preview\nmove px 100 300\nclick L px 100 300\ncheck screen\n"
     "check preview\nmove px 500 300\nclick L px 500 300\ncheck screen\ncheck preview\ncall TMDIChild.K72Click\n"
     "check screen\ncheck preview\nmove px 250 350\npress L px 250 350\nmove px 400 250\nrelease L px 400 250\n"
     "check screen\ncheck preview\ncall TMDIChild.K102Click\ncheck screen\ncheck preview\nmove px 300 150\n"
     "check screen\ncheck preview\n"},
};
class SessionWalkEndFind : public SessionWalk {};

TEST_P(SessionWalkEndFind, RedoGivesBackTheDrawingTheSessionEndedWith) {
    const std::string failure = walk(1, 0, endFinds[GetParam()].script);
    EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionWalkEndFind, ::testing::Range(0u, unsigned(std::size(endFinds))),
                         [](const ::testing::TestParamInfo<unsigned>& i) { return endFinds[i.param].name; });

// A session left in the polygon cut-out with its hole's polygon open: the
// walk's end closes it, one more hole, and must end the cut-out before it
// undoes, or the undo takes that hole back for good and redo cannot return it.
class SessionWalkEnd : public SessionWalk {};

TEST_F(SessionWalkEnd, EndsACutOutItsRightClickLeftPending) {
    const std::string failure =
        walk(1, 0,
             "set BrushPattern 0\ncall TMDIChild.K15Click\nmove px 390 90\nclick L px 390 90\nmove px 490 170\n"
             "click L px 490 170\nmove px 491 170\nclick L px 490 170\ncheck screen\ncheck preview\nset BrushPattern 1\n"
             "call TMDIChild.K166Click\nmove px 490 130\nclick L px 490 130\ncheck screen\ncheck preview\n"
             "move px 420 110\nclick L px 420 110\ncheck screen\ncheck preview\nmove px 460 110\nclick L px 460 110\n"
             "check screen\ncheck preview\n");
    EXPECT_TRUE(failure.empty()) << failure;
}
