// The modal seam: every message box, question, file, print and colour dialog
// and every modal form goes through one entry here. The program shows the
// real dialog; tests queue scripted answers and read back what was shown;
// the probe writes messages to stderr and answers questions with a default.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include "platform/tcolor.h"

class QDialog;

enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8
};
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
    mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64, mbAll = 128, mbHelp = 256
};
using TMsgDlgButtons = unsigned;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// The application's title: the caption of plain message boxes and the main
// window's first caption. Kept apart from Qt's display name, which X11 would
// append to every window's caption.
void SetApplicationTitle(const std::string& title);
std::string ApplicationTitle();

void ShowMessage(const std::string& text);
// The modal result of the button pressed.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// True and the typed value in value when OK was pressed; value unchanged otherwise.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

struct FileDialogOptions {
    std::string title;
    std::string filter;        // "DXF (*.dxf)|*.dxf|All (*.*)|*.*" or Qt's ";;" form
    std::string initialDir;    // empty: the start folder of StartFolderFor
    std::string fileName;      // proposed name
    std::string defaultExt;    // appended when the chosen name has none
    int filterIndex = 1;       // entry of the filter list chosen at first, from 1
    bool multiSelect = false;  // the open dialog lets several files be chosen
};
// Where a file dialog starts: its initialDir, else the folder the hook names
// (the active drawing's), else the folder of the file last chosen in a file
// dialog, else the user's home; never the program's folder by chance.
std::string StartFolderFor(const FileDialogOptions& options);
// Set once by the floor that knows the drawings; returns empty for none.
void SetStartFolderHook(std::string (*hook)());
// The chosen path, or empty when cancelled.
std::string OpenFileDialog(const FileDialogOptions& options);
std::string SaveFileDialog(const FileDialogOptions& options);
// The chosen files (none when cancelled) and the filter entry the user left
// chosen. A saved name without extension takes the chosen entry's extension
// ("*.DXF" gives ".DXF"), or defaultExt when the entry has none of its own;
// a file of the completed name is replaced only when the user says so, else
// the save dialog comes back.
struct FileChoice {
    std::vector<std::string> files;
    int filterIndex = 1;
};
FileChoice ChooseFilesToOpen(const FileDialogOptions& options);
FileChoice ChooseFileToSave(const FileDialogOptions& options);

struct PrintDialogOptions {
    int copies = 1;
    int fromPage = 1, toPage = 1;
};
bool PrintDialog(PrintDialogOptions& options);   // false when cancelled
bool PrinterSetupDialog();
bool ColorDialog(TColor& colour);                // false when cancelled, colour unchanged
// Runs one of our own forms modally; its modal result. The caller owns the
// form: one that frees itself on close is refused, as exec() would free it
// under the caller.
int ShowModal(QDialog* form);
// Runs a box that closes itself when its work ends (by done()), which the
// user may cancel: its real exec() in every mode, as no user is needed to
// end it. A test reaches inside it with ScriptedAnswers::pushWhileWorking.
int ShowWhileWorking(QDialog* form);

// What a test or the probe sees of each dialog.
enum class DialogKind { Message, MessageDlg, InputQuery, OpenFile, SaveFile, Print, PrinterSetup, Colour, Modal, Working };
struct ShownDialog {
    DialogKind kind;
    std::string caption;
    std::string text;          // message, prompt, filter or the form's name
    TMsgDlgButtons buttons = 0;
    std::string folder;        // a file dialog's start folder
};

struct DialogAnswer {
    int result = mrOk;         // the button; for the other kinds mrOk accepts and anything else cancels
    std::string text;          // InputQuery's value, the chosen file
    std::vector<std::string> files;   // several chosen files (ChooseFilesToOpen); text when empty
    int filterIndex = 0;       // the filter entry chosen; 0 keeps the dialog's first choice
    TColor colour = 0;
    PrintDialogOptions print;
    std::function<void(QDialog*)> fill;   // ShowModal: fills the form's fields as the user would
    // ShowModal: the form's real exec() runs and this is called from inside
    // it (a zero-time timer), to press a button as the user would; a form it
    // leaves open is cancelled then, so no test waits for a user.
    std::function<void(QDialog*)> inside;
};

enum class DialogMode { Interactive, Scripted, Console };
void SetDialogMode(DialogMode mode);
DialogMode CurrentDialogMode();

namespace ScriptedAnswers {
void push(DialogAnswer answer);
void push(int modalResult);
void pushText(const std::string& text);     // accept with this text (input or file path)
size_t pending();
void clear();
// Called from inside the next ShowWhileWorking box, as the user would act while it shows.
void pushWhileWorking(std::function<void(QDialog*)> inside);
// Called when a dialog comes with no answer queued (tests report a failure);
// without a handler the call throws std::logic_error.
void setUnscriptedHandler(std::function<void(const ShownDialog&)> handler);
}  // namespace ScriptedAnswers

// Every dialog shown since the last clear, oldest first (all modes).
const std::vector<ShownDialog>& ShownDialogs();
void ClearShownDialogs();
