// What the floors below the main window see of it: its hidden work controls,
// the status line, the active drawing window and the few services they ask
// of it. The main window fills in MainWindowHook when it is made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/programstate.h"

class QComboBox;
class QEvent;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QWidget;
class DrawingWindowBase;

class MainWindow {
public:
    virtual ~MainWindow() = default;

    // The main window as a widget: the owner of forms, its place on the screen, its title.
    virtual QWidget* Widget() = 0;
    // The drawing window in front; nullptr when none is open.
    virtual DrawingWindowBase* ActiveDrawingWindow() const = 0;
    // Every open drawing window, in the order they were made.
    virtual std::vector<DrawingWindowBase*> DrawingWindows() const = 0;
    // One of the four palettes at a screen position, the other three hidden
    // (nullptr hides all four).
    virtual void ShowOnlyPalette(QWidget* palette, int left, int top) = 0;
    // The user toolbox pops up without a border at a screen position.
    virtual void PopUpUserToolbox(int left, int top) = 0;
    virtual void FileSaveItemClick() = 0;
    // Saves drawing d (CurrentDrawing) before its window closes: by its
    // extension, or through the Save As dialog. True only when it was written.
    virtual bool SaveDrawingBeforeClose(uint8_t d) = 0;
    // Saves drawing d (CurrentDrawing) before it is laid flat: under its own
    // path when that is a ".qls" or ".QLS" file, otherwise through Save As.
    // The path written, empty when nothing was.
    virtual std::string SaveBeforeFlattening(uint8_t d) = 0;
    // A panel of the status line; a panel the line does not have stays unwritten.
    virtual void SetStatusPanel(int panel, const std::string& text) = 0;
    virtual std::string StatusPanel(int panel) const = 0;
    // The panel shown at once, inside a handler that runs long without the event loop.
    virtual void RepaintStatusPanel(int) {}
    // File > Import and Export > "DWG", shown while a DWG converter is set.
    virtual void ShowDwgItems(bool) {}

    QComboBox* ComboBox1 = nullptr;        // all screen fonts
    QComboBox* ComboBox2 = nullptr;        // fonts with a vertical-writing variant
    QListWidget* FileListBox1 = nullptr;   // "*.mcr" files of the program folder
    QTextEdit* RichEdit1 = nullptr;
    QLineEdit* GaibuEdit = nullptr;
};

// Set once by the main window's floor; gives the main window, nullptr while there is none.
inline MainWindow* (*MainWindowHook)() = nullptr;
inline MainWindow* TheMainWindow() { return MainWindowHook ? MainWindowHook() : nullptr; }

// The screen size in pixels the program places forms by; the tests' overrides
// (state/appstate.h) stand in for the real screen.
int ScreenWidthInUse();
int ScreenHeightInUse();

// A form outside the main window passes the hint under the pointer (a status
// tip event) to status panel 0, as the main window does its own; true when e was one.
bool HintToStatusPanel(QEvent* e);

// Status panel 1: every subsystem's prompts and messages.
void SetStatusText(const std::string& text);
// The same, shown at once: a long command's count moves while it runs.
void SetStatusTextNow(const std::string& text);
std::string StatusText();
// The text just written stays until the next text is written: the prompt a
// repaint shows by itself does not replace it.
void HoldStatusText();
void SetStatusPrompt(const std::string& text);
inline uint8_t StatusTextHeld = 0;
KEEP_START_VALUE(MainWindowHook, StatusTextHeld);
