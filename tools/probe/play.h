// The script player of `qelvra_probe play`: reads a script a line at a time
// and drives one program (its forms, drawing windows and dialogs) with it as
// a user would, printing what the script asks to see.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QtCore/qnamespace.h>
#include "platform/canvas.h"
#include "platform/shiftstate.h"

class QDialog;
class QObject;
class QWidget;
class TMDIChild;

// A line the player cannot carry out; the player prefixes SCRIPT:LINE.
class PlayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PointerEvent { Down, Move, Up };

// Sends one pointer event to the drawing window's paint box, as its own
// mouse events are sent: every pointer event of a script goes through here.
void SendPointer(TMDIChild* window, PointerEvent event, Qt::MouseButton button, TShiftState shift, QPoint at);

// Names the script reads and writes: program-wide variables of the headers,
// fields of the drawing's entities (E3.DrawState), properties of the forms'
// controls (Label3.Caption, ToolDlg1.TantenBtn.Down) and a few of the
// window's own (Status, Cursor, Caption).
struct NamedValue {
    std::function<std::string()> get;                  // as `state` prints it
    std::function<void(const std::string&)> set;       // empty: read only
};
// The value a name stands for, controls and entities of window; throws PlayError.
NamedValue ResolveName(const std::string& name, TMDIChild* window);
// Every name the player knows, one a line (patterns for the numbered ones).
void ListKnownNames(std::ostream& out, TMDIChild* window);
// A field of an entity record by its name in the record; throws PlayError.
struct TDrawEntity;
void SetEntityField(TDrawEntity& entity, const std::string& field, const std::string& value);
// "E5" of `state` and `edit`: the record at that list position (from 1, dead ones included).
TDrawEntity& EntityAt(uint8_t slot, long position);
// "B2" and "M1": the bitmap and metafile items at that list position.
struct TBitmapItem;
struct TMetafileItem;
TBitmapItem& BitmapItemAt(uint8_t slot, long position);
TMetafileItem& MetafileItemAt(uint8_t slot, long position);
// A field of the record that `edit` names: an entity number, B<n> or M<n>.
void SetRecordField(uint8_t slot, const std::string& record, const std::string& field, const std::string& value);
// The named objects of a form, the forms inside it left out (the palettes the
// main form owns, the drawing windows in its client area).
std::vector<QObject*> NamedObjectsOf(QWidget* form);
// Every form but the drawing windows, by name.
std::vector<QWidget*> OtherForms();
// The form of that name: "TMDIChild" is window, others by their object name.
QWidget* FormNamed(const std::string& name, TMDIChild* window);
// The control of a script name: "Edit1" of window, or "Form.Control"; nullptr when none.
QObject* ControlNamed(const std::string& name, TMDIChild* window);

// `call Form.Handler[.Arg] [+ctrl ...]`: a menu item's action, a button's
// click, or a row of the handler table; the keys held go to the pointer
// handlers that read them. Throws PlayError.
void CallHandler(const std::string& name, TMDIChild* window, TShiftState held = TShiftState());
// The names `call` knows, one a line.
void ListHandlers(std::ostream& out, TMDIChild* window);
// The table window's cells, "QelGrid.StringGrid1.Cell.C.R": false for another name.
bool GridCellValue(const std::string& name, NamedValue& out);
// The table window's grid gestures, "StringGrid1MouseDown.C.R" and the like:
// false for another handler.
bool QelGridHandler(const std::string& handler, const std::string& argument);

// L, R or M; a whole number; throw PlayError when the text is none.
Qt::MouseButton ButtonNamed(const std::string& text);
long WholeNumber(const std::string& text);

// The text of a value as `state` prints it: quoted like `dump` escapes it.
std::string QuotedText(const std::string& text);
// A number as `dump` prints it.
std::string FloatText(double value);

// `check screen`: the back image equals the drawing drawn afresh by the full
// repaint, and, with no preview, crosshair, selection window or held button
// (held) over it, the paint box shows the back image. Throws PlayError with
// the first differing pixel and the entity drawn there.
void CheckScreen(TMDIChild* window, TShiftState held);
// CheckScreen whose back image may differ from the repaint inside `spared`
// (boxes in paint-box pixels) alone.
void CheckScreenSparing(TMDIChild* window, const std::vector<TRect>& spared);
// CheckScreen where nothing may lie over the back image, whatever the tool
// holds: a test's check that a gesture left no preview behind.
void CheckScreenBare(TMDIChild* window);
// The back image as `check screen` has the full repaint draw it, the
// program's state left as it was.
QImage FreshBackImage(TMDIChild* window);
// `check preview`: at most one preview (and one crosshair) is on the paint
// box. The pointer (last at `at`, no button held) moves a pixel aside and
// back, by `move`, so that the preview follows it; then the box shows the
// back image again, as after anything that refills it, and the pointer moves
// so once more: what the tool then draws afresh must be what the box showed.
// Throws PlayError with the first differing pixel. An open freehand stroke,
// which every move draws on, is not checked.
void CheckOnePreview(TMDIChild* window, QPoint at, const std::function<void(QPoint)>& move);

// `bare texts`: the window's drawing's texts drawn by QPainter alone, each
// string at its pixel size, face and angle, with fonts made once: what a
// repaint of texts is timed against.
void DrawTextsBare(TMDIChild* window);

using PointerSender = std::function<void(TMDIChild*, PointerEvent, Qt::MouseButton, TShiftState, QPoint)>;

class ScriptPlayer {
public:
    // window: the drawing window later events go to; out takes what the
    // script prints; send: where pointer events go (a test may listen instead).
    ScriptPlayer(TMDIChild* window, std::ostream& out, PointerSender send = SendPointer);
    ~ScriptPlayer();
    // Runs every line of script; false at the first failing line, whose
    // "SCRIPT:LINE: message" Error() gives.
    bool Run(std::istream& script, const std::string& scriptName);
    const std::string& Error() const { return error_; }
    // `check screen` after every gesture line (click, drag, release, key,
    // call, tick), as the play-driven tests run their scripts; setting
    // QELVRA_PLAY_CHECK=1 checks after every line instead.
    void CheckScreenAfterGestures() { gestureChecks_ = true; }

private:
    struct Line;
    // Runs one line (no ticks after it); throws PlayError.
    void RunLine(const std::string& line);
    void pointer(const Line& l, PointerEvent event);
    void click(const Line& l);
    void drag(const Line& l);
    void press(Qt::MouseButton b, TShiftState mods, QPoint at);
    void move(TShiftState mods, QPoint at);
    void release(Qt::MouseButton b, TShiftState mods, QPoint at);
    void post(const Line& l);
    // The button goes down or up in held_; a second press or a release of a
    // button not down is a script error.
    void hold(Qt::MouseButton b, bool down);
    void key(const Line& l);
    void type(const Line& l);
    void focus(const Line& l);
    void answer(const Line& l);
    void set(const Line& l);
    void state(const Line& l);
    void add(const Line& l);
    void edit(const Line& l);
    void view(const Line& l);
    void png(const Line& l);
    // d3view press|release B [MODS] X Y, d3view move [MODS] X Y, d3view key
    // KEY: the 3D view window's paint box (its pixels) and keys.
    void d3view(const Line& l);
    void clipboard(const Line& l);
    void selectWindow(const Line& l, bool activate);
    void afterLine();
    // The pointer of the drawing window's events, which is the screen pointer the program reads.
    void pointerAt(QPoint at);
    void check(const Line& l);
    // `close FORM`: the form's close box.
    void close(const Line& l);
    // `clock LABEL`: prints "clock LABEL MS", the milliseconds since the
    // previous clock line (or the script's start), for the benches.
    void clock(const Line& l);
    // One line of the script, its ticks and its screen check; false (with
    // error_) when it fails.
    bool playLine(std::string text);
    // The following lines of the script, played inside a modal dialog's own
    // loop until it closes.
    void playInside(QDialog* dialog);

    QPointer<TMDIChild> window_;   // null once it has closed (after the line that closed it)
    std::ostream& out_;
    PointerSender send_;
    TShiftState held_;            // buttons pressed and not released
    TShiftState d3Held_;          // the same over the 3D view window
    QPoint pointer_;               // where the last pointer event of the drawing window was
    bool pointerKnown_ = false;
    bool posted_ = false;          // the line queued an event: no events run after it
    std::string error_;
    std::string fault_;            // what a guarded step reported during the line
    std::set<uint8_t> staleSlots_;   // windows whose records or settings changed since their view was drawn
    bool gestureChecks_ = false;
    bool checkEveryLine_ = false;
    std::istream* script_ = nullptr;   // the script Run plays
    std::string scriptName_;
    long number_ = 0;                  // the number of the line played last
    std::chrono::steady_clock::time_point clock_;   // the last clock line's time
    int dialogs_ = 0;                  // modal dialogs the script plays inside
};

