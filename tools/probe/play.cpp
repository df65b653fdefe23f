// qelvra_probe play FILE SCRIPT OUT [--size WxH]: opens FILE (or a new
// drawing) in a window of that paint-box size, plays SCRIPT against it with
// scripted dialog answers and held timers, and saves OUT as `convert` does.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QTextEdit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iostream>
#include "app/mainform.h"
#include "state/workingview.h"
#include "state/toolstate.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/paintbox.h"
#include "platform/timers.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/probe/play.h"
#include "tools/probe/probe.h"
#include "window/mdichild.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "view3d/d3view.h"
#include "view3d/tenkudlg.h"

namespace {

// Quoted and bare parts that touch form one token: ab"c d"e gives `abc de`. A pair of quotes with
// nothing between still gives an empty token, which is how `type` is handed an empty text.
std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> tokens;
    std::string token;
    bool inToken = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        // A # starts a comment only where a token could start; in a#b it is an ordinary character.
        if (!inToken && c == '#') break;
        if (blank) {
            if (inToken) tokens.push_back(std::exchange(token, {}));
            inToken = false;
            continue;
        }
        inToken = true;
        if (c != '"') {
            token += c;
            continue;
        }
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // A backslash escapes only a quote or another backslash. Before any other character it
            // stays in the token, so the \n that `type` turns into a line break gets through.
            if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
            token += line[i];
        }
        if (i >= line.size()) throw PlayError("unterminated quote");
    }
    if (inToken) tokens.push_back(token);
    return tokens;
}

}  // namespace

// std::stol stops quietly at the first character it cannot use, so the used length is compared
// with the whole: 12px uses 2 of 4 characters and is refused. A number out of range throws, which
// sets the length to 0 and ends in the same error.
long WholeNumber(const std::string& t) {
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(t, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The empty text needs its own test, as its used length and its size are both 0 and would
    // agree.
    if (t.empty() || used != t.size()) throw PlayError("not a whole number: " + t);
    return v;
}

Qt::MouseButton ButtonNamed(const std::string& b) {
    if (b == "L") return Qt::LeftButton;
    if (b == "R") return Qt::RightButton;
    if (b == "M") return Qt::MiddleButton;
    throw PlayError("not a button (L, R or M): " + b);
}

namespace {

double numberOf(const std::string& t) {
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // Anything left after the number is refused, and so are inf, nan and a value too large for a
    // double, which strtod accepts but no coordinate can use.
    if (t.empty() || *end || !std::isfinite(v)) throw PlayError("not a number: " + t);
    return v;
}


// Taking a button out of the set changes the set only if the button was in it.
bool holds(TShiftState held, Qt::MouseButton b) { return held.Without(ButtonShift(b)) != held; }
const char* buttonName(Qt::MouseButton b) { return b == Qt::LeftButton ? "L" : b == Qt::RightButton ? "R" : "M"; }

// A point in drawing units of the window's current group, on the nearest
// pixel of the view its next press works with (the drawing's own).
QPoint pixelOf(TMDIChild* w, float x, float y) {
    // Units run through the scale, then the zoom: at scale 100, zoom 2.6, group scale 1 and origin
    // 0, x = 100 lands on pixel 2.6, rounded by RoundPixel. With group scale 2 the divisor is 50
    // and the same x lands on 5.2.
    const uint8_t d = w->Slot();
    const long double u = DrawingScale[d], z = DrawingZoom[d][0];
    const long double vx = DrawingViewX[d][0], vy = DrawingViewY[d][0];
    // In the 3D view the point is projected first, and the origin and scale are applied to the
    // projected place without the group scale.
    if (Is3DView) {
        const long double px = Rd3changex(x, y), py = Rd3changey(x, y);
        return {RoundPixel(float((px - vx) / u * z)), RoundPixel(float((py - vy) / u * z))};
    }
    // The mask keeps the group index within 0 to 15.
    const long double s = DrawingGroupScales[d][DrawingCurrentGroup[d] & 15];
    return {RoundPixel(float(((x - vx / s) / (u / s)) * z)), RoundPixel(float(((y - vy / s) / (u / s)) * z))};
}

// Throws rather than returning null, so callers can use the result unchecked.
TMDIChild* windowOfSlot(long slot) {
    for (int i = 0; i < MainForm->MDIChildCount(); ++i)
        if (TMDIChild* w = MainForm->MDIChildren(i); w && w->Slot() == slot) return w;
    throw PlayError("no drawing window " + std::to_string(slot));
}

// Events are processed before returning, so whatever the activation sets off has run by the time
// the caller sends its own event. A window that is active already causes no such round.
void activate(TMDIChild* w) {
    if (MainForm->ActiveMDIChild() == w) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) MainForm->MdiArea->setActiveSubWindow(sub);
    QApplication::processEvents();
}

// The line edit a user types into for a control.
QLineEdit* lineEditOf(QObject* o) {
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e;
    // A combo box that is not editable has no line edit and gives null here, which `type` reports
    // as a control it cannot type into.
    if (auto* c = qobject_cast<QComboBox*>(o)) return c->lineEdit();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(o)) return s->findChild<QLineEdit*>();
    return nullptr;
}

// Restores the guard's own reporting when the player is done.
struct FaultCapture {
    // Keeps only the first message until playLine clears the string for its next line, since later
    // faults often follow from the first. The string is held by reference and must outlive this
    // object.
    explicit FaultCapture(std::string& fault) {
        SetStepFaultReporter([&fault](const std::string& m) {
            if (fault.empty()) fault = m;
        });
    }
    ~FaultCapture() { SetStepFaultReporter({}); }
};

}  // namespace

void SendPointer(TMDIChild* window, PointerEvent event, Qt::MouseButton button, TShiftState shift, QPoint at) {
    // As the paint box sends a real double click: the left button's comes
    // first, and only a press carries the double mark.
    TPaintBox* box = window->image1;
    switch (event) {
    case PointerEvent::Down:
        if (shift.Has(ssDouble) && button == Qt::LeftButton) emit box->dblClick();
        emit box->mouseDown(button, shift, at.x(), at.y());
        break;
    case PointerEvent::Move: emit box->mouseMove(shift.Without(ssDouble), at.x(), at.y()); break;
    case PointerEvent::Up: emit box->mouseUp(button, shift.Without(ssDouble), at.x(), at.y()); break;
    }
    QApplication::processEvents();
}

// A cursor over one line's tokens. Handlers receive the line const and advance a copy of it, so
// the caller's position stays just after the command.
struct ScriptPlayer::Line {
    std::vector<std::string> tokens;
    size_t at = 1;   // after the command
    bool more() const { return at < tokens.size(); }
    const std::string& peek() const { return tokens[at]; }
    const std::string& next(const char* what) {
        if (!more()) throw PlayError(std::string("missing ") + what);
        return tokens[at++];
    }
    // Called once a handler has read all it knows, so a surplus word stops the script instead of
    // being ignored.
    void end() const {
        if (more()) throw PlayError("unexpected: " + tokens[at]);
    }
};

ScriptPlayer::ScriptPlayer(TMDIChild* window, std::ostream& out, PointerSender send)
    : window_(window), out_(out), send_(std::move(send)) {}
ScriptPlayer::~ScriptPlayer() = default;

namespace {

// Moves the caller's position past the modifiers and stops at the first token without a leading
// plus. A first coordinate must therefore be written without one: +5 would be refused as an
// unknown modifier.
TShiftState modifiers(const std::vector<std::string>& tokens, size_t& at) {
    TShiftState mods;
    for (; at < tokens.size() && !tokens[at].empty() && tokens[at][0] == '+'; ++at) {
        const std::string& t = tokens[at];
        if (t == "+shift") mods |= ssShift;
        else if (t == "+ctrl") mods |= ssCtrl;
        else if (t == "+alt") mods |= ssAlt;
        else if (t == "+double") mods |= ssDouble;
        else throw PlayError("not a modifier: " + t);
    }
    return mods;
}

// The rest of a pointer line: [B] [MODS] POINT... [N].
struct PointerArgs {
    // A move line has no button and keeps NoButton; the count matters to `drag` alone, which makes
    // 4 moves unless the line gives another number.
    Qt::MouseButton button = Qt::NoButton;
    TShiftState mods;
    std::vector<QPoint> points;
    long count = 4;
};

// Reads the whole rest of a line and refuses leftovers, so callers need no end() of their own. The
// window must not be null, because points in drawing units are converted through it.
PointerArgs pointerArgs(const std::vector<std::string>& tokens, size_t at, TMDIChild* w, bool withButton, int points,
                        bool withCount) {
    PointerArgs a;
    auto need = [&](const char* what) -> const std::string& {
        if (at >= tokens.size()) throw PlayError(std::string("missing ") + what);
        return tokens[at++];
    };
    if (withButton) a.button = ButtonNamed(need("button"));
    a.mods = modifiers(tokens, at);
    // Each point chooses its own units, so a drag may start at a pixel and end at a drawing
    // coordinate. All points are converted here, before any event is sent: a view that moves
    // during the gesture does not shift its end.
    for (int k = 0; k < points; ++k) {
        if (at < tokens.size() && tokens[at] == "px") {
            ++at;
            const long x = WholeNumber(need("x")), y = WholeNumber(need("y"));
            a.points.emplace_back(int(x), int(y));
        } else {
            const float x = float(numberOf(need("x"))), y = float(numberOf(need("y")));
            a.points.push_back(pixelOf(w, x, y));
        }
    }
    if (withCount && at < tokens.size()) {
        a.count = WholeNumber(tokens[at++]);
        if (a.count < 1) throw PlayError("a drag takes at least one move");
    }
    if (at < tokens.size()) throw PlayError("unexpected: " + tokens[at]);
    return a;
}

}  // namespace

// Tracks the buttons as a real mouse would have them. A press of a held button and a release of a
// free one are both script errors, caught by the same comparison before the set changes.
void ScriptPlayer::hold(Qt::MouseButton b, bool down) {
    if (holds(held_, b) == down)
        throw PlayError(std::string("button ") + buttonName(b) + (down ? " is already pressed" : " is not pressed"));
    held_ = down ? held_ | ButtonShift(b) : held_.Without(ButtonShift(b));
}

// Remembers the place for `check preview` and gives it in screen coordinates as the faked system
// pointer. The window is tested because an earlier event of the same gesture may have closed it.
void ScriptPlayer::pointerAt(QPoint at) {
    pointer_ = at, pointerKnown_ = true;
    if (window_) FakePointer = window_->image1->mapToGlobal(at);
}

// The button joins held_ before the event goes out, so the handler sees it as down in the shift
// state. Activating comes before the pointer moves, as the press is meant for a window already in
// front.
void ScriptPlayer::press(Qt::MouseButton b, TShiftState mods, QPoint at) {
    hold(b, true);
    activate(window_);
    pointerAt(at);
    send_(window_, PointerEvent::Down, b, held_ | mods, at);
}

void ScriptPlayer::move(TShiftState mods, QPoint at) {
    pointerAt(at);
    send_(window_, PointerEvent::Move, Qt::NoButton, held_ | mods, at);
}

void ScriptPlayer::release(Qt::MouseButton b, TShiftState mods, QPoint at) {
    // The button leaves held_ first, so the release event's shift state no longer contains it;
    // other buttons still down remain.
    hold(b, false);
    pointerAt(at);
    send_(window_, PointerEvent::Up, b, held_ | mods, at);
}

void ScriptPlayer::pointer(const Line& l, PointerEvent event) {
    const PointerArgs a = pointerArgs(l.tokens, l.at, window_, event != PointerEvent::Move, 1, false);
    if (event == PointerEvent::Down) press(a.button, a.mods, a.points[0]);
    else if (event == PointerEvent::Move) move(a.mods, a.points[0]);
    else release(a.button, a.mods, a.points[0]);
}

// `post press|move|release ...`: the pointer event goes into the event queue
// as the system delivers it, to the paint box's own handlers; nothing runs
// until a line that is no `post` ends, so the queued events run as one batch.
void ScriptPlayer::post(const Line& l) {
    // The held buttons change as soon as the line is read, although the event runs later. Several
    // `post` lines in a row thus each carry the state that belongs to their place in the batch.
    Line args = l;
    const std::string kind = args.next("press, move or release");
    const QEvent::Type type = kind == "press"     ? QEvent::MouseButtonPress
                              : kind == "move"    ? QEvent::MouseMove
                              : kind == "release" ? QEvent::MouseButtonRelease
                                                  : throw PlayError("not a pointer event: " + kind);
    const PointerArgs a = pointerArgs(args.tokens, args.at, window_, type != QEvent::MouseMove, 1, false);
    if (type == QEvent::MouseButtonPress) {
        hold(a.button, true);
        activate(window_);
    } else if (type == QEvent::MouseButtonRelease) {
        hold(a.button, false);
    }
    // Built after the change above: a press includes its own button in this set and a release
    // leaves it out, which is how Qt reports mouse buttons.
    Qt::MouseButtons buttons;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (holds(held_, b)) buttons |= b;
    Qt::KeyboardModifiers keys;
    if (a.mods.Has(ssShift)) keys |= Qt::ShiftModifier;
    if (a.mods.Has(ssCtrl)) keys |= Qt::ControlModifier;
    if (a.mods.Has(ssAlt)) keys |= Qt::AltModifier;
    TPaintBox* box = window_->image1;
    const QPointF at(a.points[0]);
    FakePointer = box->mapToGlobal(a.points[0]);
    // The queue takes ownership of the event and deletes it once delivered, so it must be
    // allocated with new and not touched again here.
    QApplication::postEvent(box, new QMouseEvent(type, at, box->mapTo(box->window(), at), box->mapToGlobal(at),
                                                 a.button, buttons, keys));
    // Tells playLine to skip its afterLine, whose event processing would deliver this event before
    // the next `post` line could join it.
    posted_ = true;
}

void ScriptPlayer::click(const Line& l) {
    const PointerArgs a = pointerArgs(l.tokens, l.at, window_, true, 1, false);
    // The pointer arrives before it presses, so handlers that follow moves have seen the place by
    // the time the button goes down.
    move(a.mods, a.points[0]);
    press(a.button, a.mods, a.points[0]);
    release(a.button, a.mods, a.points[0]);
}

void ScriptPlayer::drag(const Line& l) {
    const PointerArgs a = pointerArgs(l.tokens, l.at, window_, true, 2, true);
    const QPoint from = a.points[0], to = a.points[1];
    move(a.mods, from);
    press(a.button, a.mods, from);
    // The steps divide the way evenly, and the last has f = 1 and ends exactly on the target. From
    // x 0 to 10 in 4 moves the stops are 2, 5, 8 and 10: by default nearbyint takes the halves 2.5
    // and 7.5 to the even neighbour.
    for (long k = 1; k <= a.count; ++k) {
        const double f = double(k) / double(a.count);
        move(a.mods, QPoint(int(std::nearbyint(from.x() + (to.x() - from.x()) * f)),
                            int(std::nearbyint(from.y() + (to.y() - from.y()) * f))));
    }
    release(a.button, a.mods, to);
}

void ScriptPlayer::key(const Line& l) {
    Line args = l;
    std::string name = args.next("key");
    args.end();
    Qt::KeyboardModifiers mods;
    // Prefixes come off in any order, by repeated passes until one finds nothing. For shift+ctrl+a
    // the first pass removes shift+, the second ctrl+, and the third ends the loop. The size test
    // leaves a bare prefix in place, to be refused below.
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, mod] : {std::pair{"ctrl+", Qt::ControlModifier}, std::pair{"shift+", Qt::ShiftModifier},
                                   std::pair{"alt+", Qt::AltModifier}})
            if (name.rfind(prefix, 0) == 0 && name.size() > std::strlen(prefix)) {
                name.erase(0, std::strlen(prefix));
                mods |= mod;
                more = true;
            }
    }
    // What remains must be one key with no modifier of its own. The prefixes above match in lower
    // case only, so Ctrl+A reaches this point whole and is refused.
    const QKeySequence seq = QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    if (seq.count() != 1 || seq[0].keyboardModifiers() != Qt::NoModifier || seq[0].key() == Qt::Key_unknown)
        throw PlayError("unknown key: " + name);
    const Qt::Key k = seq[0].key();
    QString text;
    // Shift alone decides the case of the typed letter, not the way the script spells it: both a
    // and A type a, and shift+a types A. With ctrl held the key carries no text.
    if (name.size() == 1) text = (mods & Qt::ShiftModifier) ? QString::fromStdString(name).toUpper()
                                                            : QString::fromStdString(name).toLower();
    else if (k == Qt::Key_Space) text = QStringLiteral(" ");
    if (mods & Qt::ControlModifier) text.clear();
    // The key goes where the system sends it: an open popup menu takes it,
    // a modal dialog keeps it to itself, else the control with the focus.
    QWidget* target = QApplication::focusWidget();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !(target && modal->isAncestorOf(target)))
        target = modal->focusWidget() ? modal->focusWidget() : modal;
    if (QWidget* popup = QApplication::activePopupWidget()) target = popup;
    // The last resort, for when the application reports no focus at all: the drawing window's own
    // focus control, or the window itself.
    if (!target && window_) target = window_->focusWidget() ? window_->focusWidget() : window_.data();
    if (!target) throw PlayError("no control has the focus");
    // The press may close and delete its own target, a dialog for instance. The guarded pointer
    // then turns null and the release is not sent.
    QPointer<QWidget> focus = target;
    QKeyEvent down(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(focus, &down);
    if (!focus) return;
    QKeyEvent up(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(focus, &up);
}

void ScriptPlayer::type(const Line& l) {
    Line args = l;
    const std::string name = args.next("control"), text = args.next("text");
    args.end();
    QObject* o = ControlNamed(name, window_);
    if (!o) throw PlayError("unknown control: " + name);
    // Focus moves first, so a control that acts on gaining or losing the focus does so before the
    // text changes.
    if (auto* w = qobject_cast<QWidget*>(o)) w->setFocus(Qt::OtherFocusReason);
    const QString t = QString::fromStdString(text);
    if (QLineEdit* e = lineEditOf(o)) {
        // As typed over the whole text: the change handlers run.
        e->selectAll();
        if (t.isEmpty()) e->del();
        else e->insert(t);
    } else if (auto* te = qobject_cast<QTextEdit*>(o)) {
        // A memo takes its lines from one script line: \n breaks them.
        te->setPlainText(QString(t).replace("\\n", "\n"));
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(o)) {
        pe->setPlainText(QString(t).replace("\\n", "\n"));
    } else {
        throw PlayError("cannot type into " + name);
    }
}

// The keyboard focus to a control, as a click into it gives it.
void ScriptPlayer::focus(const Line& l) {
    Line args = l;
    const std::string name = args.next("control");
    args.end();
    // The cast of a null object is null too, so an unknown name and a control that is no widget
    // end in the same error.
    auto* w = qobject_cast<QWidget*>(ControlNamed(name, window_));
    if (!w) throw PlayError("unknown control: " + name);
    // Activation comes first, because a subwindow becoming active may set the focus itself and
    // would undo a focus given before it.
    activate(window_);
    w->setFocus(Qt::OtherFocusReason);
}

// Queues what a later dialog will be told, so the line must stand before the one that opens the
// dialog.
void ScriptPlayer::answer(const Line& l) {
    Line args = l;
    const std::string kind = args.next("answer");
    if (kind == "yes") ScriptedAnswers::push(mrYes);
    else if (kind == "no") ScriptedAnswers::push(mrNo);
    else if (kind == "cancel") ScriptedAnswers::push(mrCancel);
    else if (kind == "ok") ScriptedAnswers::push(mrOk);
    else if (kind == "text") ScriptedAnswers::pushText(args.next("text"));
    else if (kind == "file") {
        // An optional filter index follows the path: the entry the user left chosen.
        DialogAnswer a;
        // Made absolute when the line is read, so a relative path counts from the probe's working
        // directory. Normalising is purely textual, and the file need not exist yet.
        a.text = std::filesystem::absolute(args.next("path")).lexically_normal().string();
        if (args.more()) a.filterIndex = int(WholeNumber(args.next("filter index")));
        ScriptedAnswers::push(a);
    }
    else if (kind == "files") {
        DialogAnswer a;
        // The do loop asks for one path before testing for more, so `answer files` with nothing
        // after it is an error rather than an empty choice.
        do a.files.push_back(std::filesystem::absolute(args.next("path")).lexically_normal().string());
        while (args.more());
        ScriptedAnswers::push(a);
    }
    else if (kind == "dialog") {
        DialogAnswer a;
        // The callback keeps a pointer to this player, which must therefore still exist when the
        // dialog opens.
        a.inside = [this](QDialog* dialog) { playInside(dialog); };
        ScriptedAnswers::push(a);
    }
    else if (kind == "colour") {
        DialogAnswer a;
        a.colour = TColor(WholeNumber(args.next("colour")));
        ScriptedAnswers::push(a);
    }
    else throw PlayError("not an answer: " + kind);
    args.end();
}

void ScriptPlayer::set(const Line& l) {
    Line args = l;
    const std::string name = args.next("name"), value = args.next("value");
    args.end();
    const NamedValue v = ResolveName(name, window_);
    // A name may be readable only; it then has no setter, and calling the empty function would
    // throw a less helpful error.
    if (!v.set) throw PlayError(name + " cannot be set");
    v.set(value);
}

void ScriptPlayer::state(const Line& l) {
    Line args = l;
    // Read only to insist on at least one name. The loop starts from l.at, not args.at, so this
    // first name is printed as well.
    args.next("name");
    for (size_t k = l.at; k < l.tokens.size(); ++k)
        out_ << l.tokens[k] << "=" << ResolveName(l.tokens[k], window_).get() << "\n";
}

namespace {
// FIELD=VALUE into an entity record.
void setFields(TDrawEntity& e, const std::vector<std::string>& tokens, size_t from) {
    // Splits at the first equals sign, so a value may itself contain more of them. Fields set
    // before a bad token stay set in the record passed in, which is why `add` works on a copy.
    for (size_t k = from; k < tokens.size(); ++k) {
        const size_t eq = tokens[k].find('=');
        if (eq == std::string::npos) throw PlayError("not FIELD=VALUE: " + tokens[k]);
        SetEntityField(e, tokens[k].substr(0, eq), tokens[k].substr(eq + 1));
    }
}
}  // namespace

void ScriptPlayer::add(const Line& l) {
    const uint8_t d = window_->SelectOwnDrawing();
    TDrawEntity fields = EntityTemplate;
    // The step and draw state are filled in before the script's fields, so a line that names
    // either of them overrides these defaults.
    fields.Step = DrawingStep[d];
    fields.DrawState = -1;
    setFields(fields, l.tokens, l.at);
    // The template is the constructor's input; it keeps what it held.
    const TDrawEntity kept = EntityTemplate;
    EntityTemplate = fields;
    const bool added = AddEntityFromTemplate(fields.WorkMark) != nullptr;
    // Put back before the result is tested, so a failed `add` leaves the template as it was too.
    EntityTemplate = kept;
    if (!added) throw PlayError("no current drawing");
}

void ScriptPlayer::edit(const Line& l) {
    Line args = l;
    const std::string record = args.next("entity number");
    // Fields go into the stored record one at a time, from left to right: those ahead of a bad
    // token are already written when the line fails.
    for (size_t k = args.at; k < l.tokens.size(); ++k) {
        const size_t eq = l.tokens[k].find('=');
        if (eq == std::string::npos) throw PlayError("not FIELD=VALUE: " + l.tokens[k]);
        SetRecordField(window_->Slot(), record, l.tokens[k].substr(0, eq), l.tokens[k].substr(eq + 1));
    }
}

void ScriptPlayer::view(const Line& l) {
    if (!l.more()) {
        out_ << "view " << FloatText(Zoom) << " " << FloatText(ViewOriginX) << " " << FloatText(ViewOriginY) << "\n";
        return;
    }
    Line args = l;
    const double zoom = numberOf(args.next("zoom")), ox = numberOf(args.next("origin x")),
                 oy = numberOf(args.next("origin y"));
    args.end();
    // Written as a negated comparison; pixelOf and the view multiply by this zoom, and 0 would put
    // every point on one pixel.
    if (!(zoom > 0)) throw PlayError("the zoom must be above 0");
    // The window's own drawing is selected before the view is loaded, since the zoom and origin of
    // the slot are kept apart from the current ones printed above.
    const uint8_t d = window_->SelectOwnDrawing();
    DrawingZoom[d][0] = float(zoom);
    DrawingViewX[d][0] = float(ox);
    DrawingViewY[d][0] = float(oy);
    // With the drawing's scale as a `set` left it: the first click would
    // take it up and draw in it what the repaint drew in the scale before.
    LoadDrawingView(d);
    // Painting runs under the guard. A fault it reports reaches the string that playLine examines
    // after the line, and fails the line there.
    RunGuarded([&] {
        ViewRebuild = 1;
        window_->Image1Paint();
    });
}

// clipboard put TYPE FILE, clipboard get TYPE FILE, clipboard clear.
void ScriptPlayer::clipboard(const Line& l) {
    Line args = l;
    const std::string what = args.next("put, get or clear");
    if (what == "clear") {
        args.end();
        ClipboardClear();
        return;
    }
    const std::string mime = args.next("type"), path = args.next("path");
    args.end();
    std::string bytes;
    if (what == "put") {
        if (!ReadFileBytes(path, bytes)) throw PlayError("cannot read " + path);
        ClipboardPut({{mime, bytes}});
    } else if (what == "get") {
        if (!ClipboardGet(mime, bytes)) throw PlayError("the clipboard holds no " + mime);
        if (!AtomicWriteFile(std::filesystem::absolute(path).string(), bytes)) throw PlayError("cannot write " + path);
    } else {
        throw PlayError("not put, get or clear: " + what);
    }
}

void ScriptPlayer::png(const Line& l) {
    Line args = l;
    // The fixed words are tested before form names, so a form with one of those names cannot be
    // reached. TMDIChild is refused as a form name; the drawing window's picture is asked for as
    // `window`.
    const std::string what = args.next("view, back, fresh, cache, tenku, d3view, window or a form's name"),
                      path = args.next("path");
    args.end();
    QImage image;
    if (what == "view") image = window_->image1->Image();
    else if (what == "back") image = window_->BackImage->Image();
    else if (what == "fresh") {
        // What `check screen` compares the back image with.
        image = FreshBackImage(window_);
        if (image.isNull()) throw PlayError("no drawing in the window");
    } else if (what == "cache") {
        const TBitmap* cache = DrawingCacheBitmap[window_->Slot()];
        // Both a missing bitmap and an empty one are errors, so the script does not end up with a
        // blank picture that looks like a result.
        if (!cache || cache->Empty()) throw PlayError("the drawing has no cache bitmap");
        image = cache->image;
    } else if (what == "tenku") {
        // The sky-factor dialog's picture, as the dialog shows it.
        if (!TenkuDlg || TenkuDlg->Image1->pixmap().isNull()) throw PlayError("the sky-factor dialog shows no picture");
        image = TenkuDlg->Image1->pixmap().toImage();
    } else if (what == "d3view") {
        // The 3D view window's paint box, as the window shows it.
        if (!D3VIEW) throw PlayError("there is no 3D view window");
        image = D3VIEW->D3IMAGE->Image();
    } else if (what == "window") {
        // The whole window with its band and dropped-down columns, as the user sees it.
        image = window_->grab().toImage();
    } else if (QWidget* form = what == "TMDIChild" ? nullptr : FormNamed(what, window_)) {
        // A dialog as the user sees it.
        image = form->grab().toImage();
    } else
        throw PlayError("not view, back, fresh, cache, tenku, d3view, window or a form's name: " + what);
    const std::string out = std::filesystem::absolute(path).string();
    if (!image.save(QString::fromStdString(out), "PNG")) throw PlayError("cannot write " + out);
}

// Works apart from the drawing window's pointer: it has its own set of held buttons, takes pixels
// only, and leaves the faked pointer and the remembered place alone.
void ScriptPlayer::d3view(const Line& l) {
    Line args = l;
    const std::string what = args.next("press, move, release or key");
    if (!D3VIEW || !D3VIEW->isVisible()) throw PlayError("the 3D view window is not shown");
    if (what == "key") {
        const std::string name = args.next("key");
        args.end();
        // Here the modifiers may be part of the key's name, as Qt writes them, and only the key
        // press is sent.
        const QKeySequence seq = QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
        if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown) throw PlayError("unknown key: " + name);
        QKeyEvent down(QEvent::KeyPress, seq[0].key(), seq[0].keyboardModifiers());
        QApplication::sendEvent(D3VIEW, &down);
        return;
    }
    if (what != "press" && what != "move" && what != "release") throw PlayError("not press, move, release or key: " + what);
    const Qt::MouseButton button = what == "move" ? Qt::NoButton : ButtonNamed(args.next("button"));
    const TShiftState mods = modifiers(args.tokens, args.at);
    const int x = int(WholeNumber(args.next("x"))), y = int(WholeNumber(args.next("y")));
    args.end();
    TPaintBox* box = D3VIEW->D3IMAGE;
    if (what == "press") {
        if (holds(d3Held_, button)) throw PlayError("the button is down already");
        // As in the drawing window, the set changes before the event: a press reports its button
        // as down, a release reports it as up already.
        d3Held_ |= ButtonShift(button);
        RunGuarded([&] { emit box->mouseDown(button, mods | d3Held_, x, y); });
    } else if (what == "move") {
        RunGuarded([&] { emit box->mouseMove(mods | d3Held_, x, y); });
    } else {
        if (!holds(d3Held_, button)) throw PlayError("the button is not down");
        d3Held_ = d3Held_.Without(ButtonShift(button));
        RunGuarded([&] { emit box->mouseUp(button, mods | d3Held_, x, y); });
    }
}

// Both forms direct the following lines to another window. `window` leaves the active one as it
// is, though a later press will activate its target; `activate` brings it forward at once.
void ScriptPlayer::selectWindow(const Line& l, bool activateIt) {
    Line args = l;
    TMDIChild* w = windowOfSlot(WholeNumber(args.next("window number")));
    args.end();
    window_ = w;
    if (activateIt) activate(w);
}

void ScriptPlayer::check(const Line& l) {
    Line args = l;
    const std::string what = args.next("what to check");
    args.end();
    if (what == "screen") return CheckScreen(window_, held_);
    if (what != "preview") throw PlayError("not a check: " + what);
    if (!window_) throw PlayError("the drawing window is closed");
    // A held button would make the moves of the check continue a drag instead of showing a
    // preview.
    if (held_ != TShiftState()) throw PlayError("check preview: a button is held");
    // Before the pointer has been over the drawing no preview follows it.
    if (!pointerKnown_) return;
    // An open freehand stroke is drawn by every move, the check's own too: no preview follows the pointer.
    if (ToolMode == tmFreehand && FirstPointTaken) return;
    // The check moves the pointer through this player's own move(), so the remembered place and
    // the faked pointer follow it.
    CheckOnePreview(window_, pointer_, [this](QPoint at) { move(TShiftState(), at); });
}

void ScriptPlayer::close(const Line& l) {
    Line args = l;
    const std::string name = args.next("form");
    args.end();
    QWidget* form = FormNamed(name, window_);
    if (!form) throw PlayError("unknown form: " + name);
    if (!form->isVisible()) throw PlayError(name + " is not shown");
    form->close();
}

void ScriptPlayer::clock(const Line& l) {
    Line args = l;
    const std::string label = args.next("label");
    args.end();
    // Measures from the previous `clock` line, or from the start of Run for the first. The clock
    // restarts only after the flush, so the time spent writing is not charged to the next stretch.
    const auto now = std::chrono::steady_clock::now();
    out_ << "clock " << label << " " << std::chrono::duration<double, std::milli>(now - clock_).count() << "\n";
    out_.flush();
    clock_ = std::chrono::steady_clock::now();
}

// Events are processed on both sides of the tick: first so the timers meet finished work, then to
// run what the ticks queued. Blank and comment lines come through here as well, so a blank line is
// enough to run a posted batch.
void ScriptPlayer::afterLine() {
    QApplication::processEvents();
    TickHeldTimers();
    QApplication::processEvents();
    // A closed window gives its slot back at once, though Qt deletes it later.
    if (window_ && window_->Slot() == 0) window_ = nullptr;
}

void ScriptPlayer::RunLine(const std::string& text) {
    Line l{splitLine(text)};
    if (l.tokens.empty()) return;
    const std::string& c = l.tokens[0];
    // These commands can do their work with no drawing window, for instance while a script closes
    // one and goes on with `window` or `activate`. For all others, unknown ones included, a closed
    // window is the error reported.
    const bool needsWindow = c != "answer" && c != "set" && c != "state" && c != "tick" && c != "window" &&
                             c != "activate" && c != "call" && c != "key" && c != "clipboard" && c != "clock" &&
                             c != "close";
    if (needsWindow && !window_) throw PlayError("the drawing window is closed");
    if (c == "post") post(l);
    else if (c == "press") pointer(l, PointerEvent::Down);
    else if (c == "move") pointer(l, PointerEvent::Move);
    else if (c == "release") pointer(l, PointerEvent::Up);
    else if (c == "click") click(l);
    else if (c == "drag") drag(l);
    else if (c == "key") key(l);
    else if (c == "type") type(l);
    else if (c == "focus") focus(l);
    else if (c == "call") {
        Line args = l;
        const std::string name = args.next("handler");
        // The handler gets the modifiers written on this line, not the buttons a script is holding
        // down.
        const TShiftState held = modifiers(args.tokens, args.at);
        args.end();
        CallHandler(name, window_, held);
    } else if (c == "answer") answer(l);
    else if (c == "set") set(l);
    else if (c == "gen") {
        l.end();
        // The window's drawing is made the current one first, because BeginDrawingOperation is
        // given no slot of its own.
        window_->SelectOwnDrawing();
        BeginDrawingOperation();
    } else if (c == "add") add(l);
    else if (c == "edit") edit(l);
    else if (c == "view") view(l);
    else if (c == "repaint") {
        l.end();
        RunGuarded([&] {
            ViewRebuild = 1;
            window_->Image1Paint();
        });
    } else if (c == "window") selectWindow(l, false);
    else if (c == "activate") selectWindow(l, true);
    else if (c == "dump") {
        l.end();
        DumpSlot(window_->Slot(), out_);
    } else if (c == "state") state(l);
    else if (c == "png") png(l);
    else if (c == "d3view") d3view(l);
    else if (c == "clipboard") clipboard(l);
    else if (c == "check") check(l);
    else if (c == "close") close(l);
    else if (c == "clock") clock(l);
    else if (c == "bare") {
        Line args = l;
        if (args.next("texts") != "texts") throw PlayError("bare draws texts only");
        args.end();
        DrawTextsBare(window_);
    } else if (c == "tick") {
        Line args = l;
        const long n = l.more() ? WholeNumber(args.next("count")) : 1;
        args.end();
        if (n < 0) throw PlayError("not a count: " + std::to_string(n));
        // These rounds come on top of the one playLine makes after a line: `tick 3` ticks the held
        // timers four times, and `tick 0` still once.
        for (long k = 0; k < n; ++k) afterLine();
    } else if (c == "size") {
        Line args = l;
        int w = 0, h = 0;
        if (!ParsePaintBoxSize(args.next("size"), w, h)) throw PlayError("not a size WxH: " + l.tokens.back());
        args.end();
        if (!SizePaintBox(window_, w, h)) throw PlayError("the paint box cannot take that size");
    } else
        throw PlayError("unknown command: " + c);
}

// Plays one line, for Run and for lines inside a dialog alike, and returns false once the script
// must stop. Exceptions end here as error_ with the script's name and line number, so none passes
// through a dialog's event loop.
bool ScriptPlayer::playLine(std::string text) {
    ++number_;
    if (number_ == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);   // a byte-order mark
    try {
        // Both marks belong to a single line: a fault or a posted event of the line before must
        // not decide what happens after this one.
        fault_.clear();
        posted_ = false;
        RunLine(text);
        // A line a dialog's own lines failed in ends with them.
        if (!error_.empty()) return false;
        if (fault_.empty() && !posted_) afterLine();
        // Checked after afterLine, so a fault in a timer or a queued event is charged to the line
        // that set it off.
        if (!fault_.empty()) throw PlayError(fault_);
        // Every line leaves the screen showing the drawing.
        // Lines that change records or settings behind the program's
        // back leave no screen to check until the script repaints.
        const std::string command = splitLine(text).empty() ? "" : splitLine(text)[0];
        // Read after the line has run, so a line that switches windows counts for the window it
        // switched to. With no window the slot is 0.
        const uint8_t slot = window_ ? window_->Slot() : 0;
        // After `add`, a `click` in the same slot goes unchecked; a `repaint` takes the slot off
        // the list, and the next `click` is checked again. Other slots keep their own marks.
        if (command == "add" || command == "edit" || command == "set" || command == "gen") staleSlots_.insert(slot);
        if (command == "repaint" || command == "view") staleSlots_.erase(slot);
        const bool gesture = command == "click" || command == "drag" || command == "release" ||
                             command == "key" || command == "call" || command == "tick" || command == "d3view" ||
                             command == "close";
        // Gestures are those lines that finish something. A press or a move alone is checked only
        // when every line is, and a blank line in neither case.
        const bool checked = checkEveryLine_ ? !command.empty() : gestureChecks_ && gesture;
        // While a modal dialog runs, the screen under it is checked once it has closed.
        if (checked && dialogs_ == 0 && window_ && !staleSlots_.count(window_->Slot())) CheckScreen(window_, held_);
    } catch (const std::exception& e) {
        error_ = scriptName_ + ":" + std::to_string(number_) + ": " + e.what();
        return false;
    }
    return true;
}

// `answer dialog`: the next modal dialog runs its own loop, and the script's
// following lines are played inside it until it closes (a dialog they leave
// open is cancelled at the script's end).
void ScriptPlayer::playInside(QDialog* dialog) {
    // The dialog may be deleted while its lines play; the guarded pointer then ends the loop.
    // Lines come from the same stream Run reads, so each is played once, and Run goes on after the
    // last one taken here.
    const QPointer<QDialog> open(dialog);
    ++dialogs_;
    std::string text;
    while (open && open->isVisible() && error_.empty() && script_ && std::getline(*script_, text)) playLine(text);
    --dialogs_;
}

// Holds the program's timers and fakes the pointer for the length of the script, then restores
// both as found. The stream is borrowed: script_ is cleared at the end, so a dialog opened later
// finds no lines to play.
bool ScriptPlayer::Run(std::istream& script, const std::string& scriptName) {
    FaultCapture capture(fault_);
    const bool wasHeld = ProgramTimersHeld();
    HoldProgramTimers(true);
    // The screen pointer is the script's: where the system's own pointer was
    // left by earlier work must not reach the window.
    const bool wasFaked = std::exchange(PointerFaked, true);
    std::string text;
    number_ = 0;
    clock_ = std::chrono::steady_clock::now();
    script_ = &script;
    scriptName_ = scriptName;
    error_.clear();
    const char* checkSetting = std::getenv("QELVRA_PLAY_CHECK");
    // Only the exact value 1 turns on a check after every line; unset or anything else leaves the
    // gesture checks in charge.
    checkEveryLine_ = checkSetting && std::string(checkSetting) == "1";
    while (std::getline(script, text))
        if (!playLine(text)) break;
    script_ = nullptr;
    HoldProgramTimers(wasHeld);
    PointerFaked = wasFaked;
    return error_.empty();
}

int ProbePlay(int argc, char** argv) {
    // argv starts at the first argument after the subcommand, not at a program name. The listing
    // needs a drawing window, since names and handlers are looked up through it.
    if (argc == 1 && std::string(argv[0]) == "--list") {
        if (!ProbeNewDrawing()) return 1;
        ListKnownNames(std::cout, MainForm->ActiveMDIChild());
        ListHandlers(std::cout, MainForm->ActiveMDIChild());
        return 0;
    }
    std::vector<std::string> args;
    int w = 1200, h = 800;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size") {
            // The size is the next argument, so the index advances here; a missing or malformed
            // one is a usage error.
            if (++i >= argc || !ParsePaintBoxSize(argv[i], w, h)) return ProbeUsageError();
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 3) return ProbeUsageError();
    const std::string &file = args[0], &scriptPath = args[1], &out = args[2];

    std::ifstream scriptFile;
    // A dash reads the script from standard input. A script that cannot be opened is reported
    // before any drawing is.
    if (scriptPath != "-") {
        scriptFile.open(scriptPath, std::ios::binary);
        if (!scriptFile) {
            std::cerr << scriptPath << ": cannot be read\n";
            return 1;
        }
    }
    // Held before the drawing opens, so no timer fires between opening and the first line. Run
    // finds them held and leaves them so.
    HoldProgramTimers(true);
    uint8_t slot = 0;
    if (file == "new" ? !ProbeNewDrawing() : !ProbeOpenDrawing(file, slot)) return 1;
    // The window gets its size before the script starts, because pixel coordinates in the script
    // count on it.
    if (!ShowFitted(MainForm->ActiveMDIChild(), w, h)) return 1;

    // Scripted answers apply to the script alone: opening is already done, and the mode goes back
    // before saving, so an answer left over cannot be taken by a dialog of the save.
    SetDialogMode(DialogMode::Scripted);
    ScriptPlayer player(MainForm->ActiveMDIChild(), std::cout);
    const bool played = player.Run(scriptPath == "-" ? std::cin : scriptFile, scriptPath);
    std::cout.flush();
    SetDialogMode(DialogMode::Console);
    if (!played) {
        std::cerr << player.Error() << "\n";
        return 1;
    }
    // A dash as OUT plays the script without saving. After a failed script nothing is saved
    // either, as the return above comes first.
    return out == "-" ? 0 : ProbeSaveActiveAs(out);
}
