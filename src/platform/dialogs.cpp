/*
 * Puts the program's modal dialogs behind one decision: show the real Qt dialog, or take an answer
 * without a user. A typical entry point describes itself to answerWithoutUser, which logs the
 * dialog and, depending on the mode, fills in an answer or returns false so that the Qt code below
 * runs. ShowWhileWorking differs: it logs itself and always executes its form. The mode, the
 * queues, the log and the last chosen folder are shared by the whole file, so scripted answers
 * must be queued in the order in which the dialogs will ask.
 */
#include "platform/dialogs.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/printer.h"
#include "platform/windowopening.h"
#include "platform/programstate.h"

namespace {

DialogMode mode = DialogMode::Interactive;
// Used from the front, one per dialog; an overwrite question inside a save takes an answer of its
// own.
std::deque<DialogAnswer> answers;
std::deque<std::function<void(QDialog*)>> whileWorking;
std::vector<ShownDialog> shown;
std::function<void(const ShownDialog&)> unscripted;
std::string (*startFolderHook)() = nullptr;
void (*windowOpeningHook)() = nullptr;

void windowOpening() {
    if (windowOpeningHook) windowOpeningHook();
}

std::string lastChosenFolder;   // of the file last chosen in any file dialog
KEEP_START_VALUE(lastChosenFolder);

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

const char* typeCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return "警告";
    case mtError: return "エラー";
    case mtInformation: return "情報";
    case mtConfirmation: return "確認";
    default: return "";
    }
}

// A fixed answer for the probe: never save, never overwrite, never go on.
int consoleDefault(TMsgDlgButtons buttons) {
    // The order decides: yes, no and cancel together give mrNo, OK and cancel give mrCancel, and
    // OK alone gives mrOk.
    if (buttons & mbNo) return mrNo;
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbAbort) return mrAbort;
    return mrOk;
}

// Records the dialog and, outside the program, gives the answer that stands
// for the user's. Returns false when the real dialog must be shown.
bool answerWithoutUser(const ShownDialog& d, DialogAnswer& answer) {
    // The hook runs and the dialog is logged before the mode is looked at, so both happen for
    // scripted and console dialogs too, and even when the call then throws.
    windowOpening();
    shown.push_back(d);
    if (mode == DialogMode::Interactive) return false;
    if (mode == DialogMode::Console) {
        std::cerr << (d.caption.empty() ? "" : d.caption + ": ") << d.text << "\n";
        // A plain message counts as acknowledged and a question gets consoleDefault; the remaining
        // kinds are cancelled, so a file dialog yields no file here.
        answer.result = d.kind == DialogKind::Message ? mrOk
                        : d.kind == DialogKind::MessageDlg ? consoleDefault(d.buttons) : mrCancel;
        return true;
    }
    if (answers.empty()) {
        if (!unscripted)
            throw std::logic_error("dialog without a scripted answer: " + d.caption + " / " + d.text);
        // The handler is told first and the dialog is then cancelled, so the program can carry on.
        // This also ends the loop in ChooseFileToSave, as a cancelled name dialog leaves it.
        unscripted(d);
        answer.result = mrCancel;
        return true;
    }
    answer = std::move(answers.front());
    answers.pop_front();
    return true;
}

QString appTitle() { return qApp ? qApp->property("Title").toString() : QString(); }

// "Desc|*.a;*.b|..." becomes Qt's "Desc (*.a *.b);;..."; a Qt filter passes.
QString qtFilter(const std::string& filter) {
    if (filter.find('|') == std::string::npos) return q(filter);
    QStringList parts = q(filter).split('|');
    QStringList out;
    // Entries are read in pairs, so a trailing description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // A description that already shows its patterns is kept: "DXF (*.dxf)|*.dxf" gives "DXF
        // (*.dxf)", while "DXF|*.dxf" gets the bracket added and ends up the same.
        out << (parts[i].contains(patterns) ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return out.join(";;");
}

std::string withDefaultExt(std::string path, const std::string& ext) {
    // The extension may be given with or without its dot: "plan" with "dxf" or ".dxf" becomes
    // "plan.dxf". A name such as "plan.v2" already has an extension in this sense and stays as it
    // is.
    if (!path.empty() && !ext.empty() && std::filesystem::path(path).extension().empty())
        path += (ext.front() == '.' ? "" : ".") + ext;
    return path;
}

// MessageDlg walks this table to add its buttons, so the row order is the order in which they are
// added.
const std::pair<TMsgDlgBtn, QMessageBox::StandardButton> buttonMap[] = {
    {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No}, {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel}, {mbAbort, QMessageBox::Abort}, {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore}, {mbAll, QMessageBox::YesToAll}, {mbHelp, QMessageBox::Help}};

int modalResultOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::YesToAll: return mrAll;
    // Cancel lands here along with any button not listed.
    default: return mrCancel;
    }
}

const char* buttonText(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes: return "はい(&Y)";
    case QMessageBox::No: return "いいえ(&N)";
    case QMessageBox::Cancel: return "キャンセル";
    case QMessageBox::Abort: return "中止(&A)";
    case QMessageBox::Retry: return "再試行(&R)";
    case QMessageBox::Ignore: return "無視(&I)";
    case QMessageBox::YesToAll: return "すべて(&A)";
    case QMessageBox::Help: return "ヘルプ(&H)";
    default: return "OK";
    }
}

// The OK and Cancel row that closes the form.
void addOkCancel(QDialog& dlg, QFormLayout* form) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    box->button(QDialogButtonBox::Ok)->setText("OK");
    box->button(QDialogButtonBox::Cancel)->setText("キャンセル");
    // The row ends the form through accept or reject, so the caller's exec() returns Accepted for
    // OK.
    ConnectGuarded(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    ConnectGuarded(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(box);
}

// Where a file dialog starts: the proposed name in the start folder.
QString startPath(const FileDialogOptions& o) {
    const std::string folder = StartFolderFor(o);
    // Without a proposed name the dialog gets the bare folder. An absolute fileName replaces the
    // folder, since that is how the path operator joins the two.
    return q(o.fileName.empty() ? folder : (std::filesystem::path(folder) / o.fileName).string());
}

bool isFolder(const std::string& dir) {
    // With the error code a path that can't be examined counts as no folder instead of throwing.
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

// A file chosen: its folder is where the next dialog without one starts.
const std::string& noteChosen(const std::string& path) {
    // An empty path means cancelled and leaves the remembered folder alone. The argument is handed
    // back so that a return statement can wrap the call.
    if (!path.empty()) lastChosenFolder = std::filesystem::path(path).parent_path().string();
    return path;
}
void noteChosen(const std::vector<std::string>& files) {
    // Of several files the first one's folder is remembered.
    if (!files.empty()) noteChosen(files.front());
}

std::string openTitle(const FileDialogOptions& o) { return o.title.empty() ? "開く" : o.title; }
std::string saveTitle(const FileDialogOptions& o) { return o.title.empty() ? "名前を付けて保存" : o.title; }

}  // namespace

void SetApplicationTitle(const std::string& title) {
    if (qApp) qApp->setProperty("Title", q(title));
}
std::string ApplicationTitle() { return s(appTitle()); }

std::string StartFolderFor(const FileDialogOptions& o) {
    // A given initialDir is returned unchecked; the hook's folder and the remembered one must
    // still exist, or the search goes on to the next choice.
    if (!o.initialDir.empty()) return o.initialDir;
    if (startFolderHook)
        if (std::string drawing = startFolderHook(); isFolder(drawing)) return drawing;
    if (isFolder(lastChosenFolder)) return lastChosenFolder;
    return s(QDir::homePath());
}

void SetStartFolderHook(std::string (*hook)()) { startFolderHook = hook; }

void SetWindowOpeningHook(void (*hook)()) { windowOpeningHook = hook; }

void SetDialogMode(DialogMode m) { mode = m; }
DialogMode CurrentDialogMode() { return mode; }

namespace ScriptedAnswers {
void push(DialogAnswer answer) { answers.push_back(std::move(answer)); }
void push(int modalResult) {
    DialogAnswer a;
    a.result = modalResult;
    push(std::move(a));
}
void pushText(const std::string& text) {
    DialogAnswer a;
    a.text = text;
    push(std::move(a));
}
size_t pending() { return answers.size(); }
void clear() {
    // Queued answers and callbacks go; the handler for unscripted dialogs and the log of shown
    // ones stay.
    answers.clear();
    whileWorking.clear();
}
void pushWhileWorking(std::function<void(QDialog*)> inside) { whileWorking.push_back(std::move(inside)); }
void setUnscriptedHandler(std::function<void(const ShownDialog&)> handler) { unscripted = std::move(handler); }
}  // namespace ScriptedAnswers

// This is the live log: the next dialog appends to it, which can move its entries, so copy an
// entry that must outlast another dialog.
const std::vector<ShownDialog>& ShownDialogs() { return shown; }
void ClearShownDialogs() { shown.clear(); }

void ShowMessage(const std::string& text) {
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::Message, s(appTitle()), text, mbOK}, a)) return;
    QMessageBox box(QMessageBox::NoIcon, appTitle(), q(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/) {
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::MessageDlg, typeCaption(type), text, buttons}, a)) return a.result;
    // Indexed by TMsgDlgType, so the icons must keep the order of that enum.
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information,
                                              QMessageBox::Question, QMessageBox::NoIcon};
    // A custom message has no caption of its own and shows the application's title, although the
    // log records an empty caption for it.
    QMessageBox box(icons[type], type == mtCustom ? appTitle() : QString::fromUtf8(typeCaption(type)), q(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    for (auto [ours, theirs] : buttonMap)
        if (buttons & ours) box.addButton(theirs)->setText(QString::fromUtf8(buttonText(theirs)));
    box.exec();
    auto* clicked = box.clickedButton();
    // No clicked button means the box ended without a choice, which counts as cancelled.
    return clicked ? modalResultOf(box.standardButton(clicked)) : mrCancel;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::InputQuery, caption, prompt, mbOKCancel}, a)) {
        // The value is written only after acceptance, here and in the real dialog below. An
        // accepted empty text is a valid answer and empties it.
        if (a.result != mrOk) return false;
        value = a.text;
        return true;
    }
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(q(caption));
    dlg.setLabelText(q(prompt));
    dlg.setTextValue(q(value));
    dlg.setOkButtonText("OK");
    dlg.setCancelButtonText("キャンセル");
    if (dlg.exec() != QDialog::Accepted) return false;
    value = s(dlg.textValue());
    return true;
}

std::string OpenFileDialog(const FileDialogOptions& o) {
    DialogAnswer a;
    // noteChosen returns a reference, but the other arm of the conditional is a string value, so
    // the path is copied into the result before any temporary goes away.
    if (answerWithoutUser({DialogKind::OpenFile, openTitle(o), o.filter, 0, StartFolderFor(o)}, a))
        return a.result == mrOk ? noteChosen(AbsolutePath(a.text)) : std::string();
    const QString chosen =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), q(openTitle(o)), startPath(o), qtFilter(o.filter));
    return chosen.isEmpty() ? std::string() : noteChosen(AbsolutePath(s(chosen)));
}

std::string SaveFileDialog(const FileDialogOptions& o) {
    const FileChoice choice = ChooseFileToSave(o);
    return choice.files.empty() ? std::string() : choice.files.front();
}

namespace {

// Patterns of the entries of a "Desc|*.a|Desc|*.b" filter, in order.
std::vector<std::string> filterPatterns(const std::string& filter) {
    std::vector<std::string> out;
    // A filter already in Qt's form gives no patterns, so withFilterExt falls back to defaultExt
    // for it.
    if (filter.find('|') == std::string::npos) return out;
    QStringList parts = q(filter).split('|');
    for (int i = 1; i < parts.size(); i += 2) out.push_back(s(parts[i]));
    return out;
}

// ".DXF" of the single pattern "*.DXF"; empty for wildcards and lists.
std::string extensionOfPattern(const std::string& pattern) {
    // A bare "*." is too short to name an extension. The search below starts after the "*.", so
    // "*.*" and "*.a;*.b" are turned away as well, while "*.DXF" passes and keeps its dot.
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return {};
    if (pattern.find_first_of("*?;, ", 2) != std::string::npos) return {};
    return pattern.substr(1);
}

std::string withFilterExt(const std::string& path, const FileDialogOptions& o, int filterIndex) {
    auto patterns = filterPatterns(o.filter);
    // The index counts from 1 and comes from callers or scripts, so it is checked before it picks
    // a pattern; outside the list, defaultExt applies.
    std::string ext = filterIndex >= 1 && filterIndex <= int(patterns.size())
                          ? extensionOfPattern(patterns[filterIndex - 1]) : std::string();
    return withDefaultExt(path, ext.empty() ? o.defaultExt : ext);
}

// The Qt filter entry of a 1-based index and back.
QString selectedQtFilter(const FileDialogOptions& o) {
    // Entries are split from the same converted string that the dialog receives, so the text here
    // matches what the dialog reports back to indexOfQtFilter.
    QStringList entries = qtFilter(o.filter).split(";;");
    return o.filterIndex >= 1 && o.filterIndex <= entries.size() ? entries[o.filterIndex - 1] : QString();
}
int indexOfQtFilter(const FileDialogOptions& o, const QString& chosen) {
    int i = int(qtFilter(o.filter).split(";;").indexOf(chosen));
    // An entry that isn't found keeps the caller's index. Of two identical entries the first one's
    // index is returned.
    return i < 0 ? o.filterIndex : i + 1;
}

}  // namespace

FileChoice ChooseFilesToOpen(const FileDialogOptions& o) {
    const std::string title = openTitle(o);
    FileChoice choice;
    // Set before the dialog runs, so that a cancelled choice still reports the entry the caller
    // asked for.
    choice.filterIndex = o.filterIndex;
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::OpenFile, title, o.filter, 0, StartFolderFor(o)}, a)) {
        if (a.result != mrOk) return choice;
        // A script that fills only the text stands for one chosen file, so the list has at least
        // one entry and the cut to a single file below has something to keep.
        for (const std::string& f : a.files.empty() ? std::vector<std::string>{a.text} : a.files)
            choice.files.push_back(AbsolutePath(f));
        if (!o.multiSelect) choice.files.resize(1);
        if (a.filterIndex > 0) choice.filterIndex = a.filterIndex;
        noteChosen(choice.files);
        return choice;
    }
    // Goes into the dialog as the entry selected at first and comes back as the one left chosen.
    QString selected = selectedQtFilter(o);
    QStringList files;
    if (o.multiSelect)
        files = QFileDialog::getOpenFileNames(QApplication::activeWindow(), q(title), startPath(o), qtFilter(o.filter),
                                              &selected);
    else if (QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), q(title), startPath(o),
                                                      qtFilter(o.filter), &selected);
             !f.isEmpty())
        files << f;
    for (const QString& f : files) choice.files.push_back(AbsolutePath(s(f)));
    choice.filterIndex = indexOfQtFilter(o, selected);
    noteChosen(choice.files);
    return choice;
}

namespace {

// The name typed in the save dialog and the entry left chosen; empty when cancelled.
FileChoice typedSaveName(const FileDialogOptions& o) {
    const std::string title = saveTitle(o);
    FileChoice choice;
    choice.filterIndex = o.filterIndex;
    DialogAnswer a;
    std::string path;
    if (answerWithoutUser({DialogKind::SaveFile, title, o.filter, 0, StartFolderFor(o)}, a)) {
        if (a.result != mrOk) return choice;
        path = a.text;
        if (a.filterIndex > 0) choice.filterIndex = a.filterIndex;
    } else {
        QFileDialog dlg(QApplication::activeWindow(), q(title), startPath(o), qtFilter(o.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog would ask about the name before its extension is added; the question comes after.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        // An index outside the filter list gives an empty string; the dialog then keeps its own
        // first choice.
        if (QString selected = selectedQtFilter(o); !selected.isEmpty()) dlg.selectNameFilter(selected);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return choice;
        path = s(dlg.selectedFiles().front());
        choice.filterIndex = indexOfQtFilter(o, dlg.selectedNameFilter());
    }
    // An accepted but empty name adds no file, which the callers treat like a cancel.
    if (!path.empty()) choice.files.push_back(path);
    return choice;
}

bool mayReplace(const std::string& path) {
    std::error_code ec;
    // Asked through MessageDlg, so a scripted save onto an existing file uses two answers: the
    // name, then mrYes or a refusal.
    return !std::filesystem::exists(path, ec) ||
           MessageDlg(path + " は既に存在します。\n上書きしますか?", mtWarning, mbYes | mbNo) == mrYes;
}

}  // namespace

// A name typed without extension takes the chosen entry's before the question
// about an existing file, so the question is about the file that would be written.
FileChoice ChooseFileToSave(const FileDialogOptions& options) {
    // A copy, because a refused overwrite changes where the next round starts.
    FileDialogOptions o = options;
    for (;;) {
        FileChoice choice = typedSaveName(o);
        if (choice.files.empty()) return choice;
        std::string& path = choice.files.front();
        // The extension must be in place before mayReplace looks: "plan" under the entry "*.DXF"
        // is checked, and returned, as "plan.DXF".
        path = AbsolutePath(withFilterExt(path, o, choice.filterIndex));
        if (mayReplace(path)) {
            noteChosen(choice.files);
            return choice;
        }
        // Not replaced: the dialog comes back with the name and entry chosen.
        const std::filesystem::path typed(path);
        o.initialDir = typed.parent_path().string();
        o.fileName = typed.filename().string();
        o.filterIndex = choice.filterIndex;
    }
}

bool PrintDialog(PrintDialogOptions& options) {
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::Print, "印刷", ""}, a)) {
        if (a.result != mrOk) return false;
        // A script replaces the whole structure, page range included, whereas the real dialog
        // below changes only the number of copies.
        options = a.print;
        return true;
    }
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle("印刷");
    auto* form = new QFormLayout(&dlg);
    auto* copies = new QSpinBox(&dlg);
    // The range comes before the value, because a spin box clamps to the range it has at that
    // moment: 500 copies would shrink to 99 under the default one. A count of 0 shows as 1.
    copies->setRange(1, 999);
    copies->setValue(options.copies);
    form->addRow("部数", copies);
    addOkCancel(dlg, form);
    if (dlg.exec() != QDialog::Accepted) return false;
    options.copies = copies->value();
    return true;
}

bool PrinterSetupDialog() {
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::PrinterSetup, "プリンタの設定", ""}, a)) return a.result == mrOk;
    // The system's print dialog on the program's printer: what is chosen there
    // (a CUPS queue or a PDF file, paper, orientation) holds for the next job.
    QPrintDialog dlg(&Printer().Device(), QApplication::activeWindow());
    dlg.setWindowTitle("プリンタの設定");
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dlg.exec() == QDialog::Accepted;
}

bool ColorDialog(TColor& colour) {
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::Colour, "色の設定", ""}, a)) {
        if (a.result != mrOk) return false;
        colour = a.colour;
        return true;
    }
    QColor c = QColorDialog::getColor(toQColor(colour), QApplication::activeWindow(), "色の設定");
    // Qt reports a cancelled choice as an invalid colour.
    if (!c.isValid()) return false;
    colour = fromQColor(c);
    return true;
}

namespace {
int runModal(QDialog* form) {
    const int result = form->exec();
    // Rejected is 0, the same as mrNone, so a form ended with either result reports mrCancel;
    // other results pass through, and Accepted equals mrOk.
    return result == QDialog::Rejected ? mrCancel : result;   // closed by its frame: cancelled
}
}  // namespace

int ShowWhileWorking(QDialog* form) {
    windowOpening();
    // Logged by hand, as answerWithoutUser would take an answer from the queue or cancel the box
    // before its work ran.
    shown.push_back({DialogKind::Working, s(form->windowTitle()), s(form->objectName())});
    if (mode == DialogMode::Scripted && !whileWorking.empty()) {
        // The zero-time timer fires once exec() runs its event loop, so the callback finds the
        // form showing. With the form as context the timer is dropped if the form dies first. The
        // callback is moved out before its empty shell is popped.
        QTimer::singleShot(0, form, [form, inside = std::move(whileWorking.front())] { inside(form); });
        whileWorking.pop_front();
    }
    return runModal(form);
}

int ShowModal(QDialog* form) {
    // Checked before anything is logged or answered, so the mistake shows in each mode.
    if (form->testAttribute(Qt::WA_DeleteOnClose))
        throw std::logic_error("a modal form that frees itself on close: " + s(form->objectName()));
    DialogAnswer a;
    if (answerWithoutUser({DialogKind::Modal, s(form->windowTitle()), s(form->objectName())}, a)) {
        if (a.inside) {
            QTimer::singleShot(0, form, [form, inside = std::move(a.inside)] {
                inside(form);
                if (form->isVisible()) form->reject();
            });
            return runModal(form);
        }
        // On this path the form is never executed: its fields are filled and the scripted result
        // is returned just as it was given, without runModal's conversion.
        if (a.fill) a.fill(form);
        return a.result;
    }
    return runModal(form);
}
