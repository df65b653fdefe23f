/*
 * Turns the bytes of a macro file into statement lines, holds them in the window's macro memo and
 * starts a run from there. Macrodo decodes, normalises and stores the file, then reads the lines
 * back from the memo, so a fresh load and a rerun of the memo share the same path from that point.
 * A DIALOG( block goes to the global script list and the variable table before the body may start.
 * The remaining functions save the memo, show it and list the macro files.
 */
#include "macro/macro_file.h"
#include <utility>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextEdit>
#include <QWidget>
#include "input/macro_lines.h"
#include "macro/dialog_build.h"
#include "macro/macro_body.h"
#include "macro/macrodlg.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"

namespace {

// Trailing blanks and control characters.
std::string trimmedRight(std::string s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
    return s;
}

// True while the statement so far is exactly one of these words, so just the first blank after it
// survives: "float  a" becomes "float a", because "float " with its blank no longer matches.
bool keepsBlank(const std::string& statement) {
    return statement == "else" || statement == "float" || statement == "int" || statement == "string" ||
           statement == "CHANGE";
}

// The busy cursor for the load; the default one on every way out.
struct BusyCursor {
    BusyCursor() { SetScreenCursor(crHourGlass); }
    ~BusyCursor() { SetScreenCursor(crDefault); }
};

}  // namespace

// Splitting before decoding works because no second byte of a Shift_JIS character equals LF. The
// CR of a CR LF stays on the line until NormaliseMacroLines trims it. A final LF adds no empty
// line, and empty input gives no lines.
std::vector<std::string> MacroFileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        lines.push_back(SjisToUtf8(bytes.substr(0, end)));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> NormaliseMacroLines(const std::vector<std::string>& lines) {
    std::vector<std::string> statements;
    for (const std::string& raw : lines) {
        const std::string line = trimmedRight(raw);
        if (line.empty()) continue;
        // A for header keeps its two ";" on its line.
        const bool splits = line.find("for") == std::string::npos;
        std::string statement;
        bool quoted = false;
        // For "float a; b = 1; // x" this stores "float a;" and "b=1;" and stops at the slashes. A
        // ";" that ends the line does not split; the code after the loop stores that statement.
        for (size_t i = 0; i < line.size() && line.compare(i, 2, "//") != 0; ++i) {
            const char c = line[i];
            if (c == '"') quoted = !quoted;
            if (quoted || c != ' ' || keepsBlank(statement)) statement += c;
            if (c == ';' && i + 1 < line.size() && splits) {
                statements.push_back(trimmedRight(std::exchange(statement, {})));
            }
        }
        // Both marker lines contain a blank that the loop has just removed, so the whole line is
        // put back. Without this, the comparisons with MacroHeader and MacroEnd would fail.
        if (line == MacroHeader || line == MacroEnd) statement = line;
        statement = trimmedRight(statement);
        if (!statement.empty() && statement != "/") statements.push_back(statement);
    }
    return statements;
}

size_t MacroEndLine(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == MacroEnd) return i;
    // A memo still being recorded has no end yet: its last statement runs too.
    return lines.size();
}

std::vector<std::string> MacroMemoLines(const DrawingWindowBase& w) {
    std::vector<std::string> lines;
    if (!w.MacroMemo) return lines;
    CatchUpMacroMemo(*w.MacroMemo);
    const QString text = w.MacroMemo->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo returns early with none.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    return lines;
}

// The memo must exist, as it is not tested here. Lines are joined with the same "\n" that
// MacroMemoLines splits on.
void SetMacroMemoLines(DrawingWindowBase& w, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    ClearMacroMemo(*w.MacroMemo);
    w.MacroMemo->setPlainText(text.join('\n'));
}

std::string MacroFileText(const std::vector<std::string>& memoLines) {
    std::string text;
    for (size_t i = 0; i < memoLines.size(); ++i) {
        // The mark is ignored on the first line, so a memo that starts with "end of file" still
        // writes that line.
        if (i > 0 && memoLines[i] == "end of file") break;
        text += memoLines[i] + "\r\n";
    }
    return Utf8ToSjis(text);
}

void ShowMacroMemo(DrawingWindowBase& w) {
    // isHidden tells whether the memo itself was hidden, whatever the state of its window. A memo
    // already shown is left alone and causes no new layout.
    if (!w.MacroMemo || !w.MacroMemo->isHidden()) return;
    CatchUpMacroMemo(*w.MacroMemo);
    w.MacroMemo->show();
    LayOutAroundMacroMemo(w);
}

void LayOutAroundMacroMemo(DrawingWindowBase& w) {
    // Old and new size are equal, as just the layout work of the resize handler is wanted.
    // sendEvent returns after the event is handled, so it can live on the stack.
    QResizeEvent resize(w.Widget()->size(), w.Widget()->size());
    QCoreApplication::sendEvent(w.Widget(), &resize);
}

void DrawingWindowBase::Macrodo() {
    const BusyCursor busy;
    MacroVariables.clear();
    MacroVarCount = 0;
    MacroWaitingForPoints = 0;
    // The flag serves one run: it is cleared here, so the next call loads from MacroPath again
    // unless it is set anew.
    if (MacroRunFromMemo) {
        MacroRunFromMemo = 0;
    } else {
        ClearMacroMemo(*MacroMemo);
        std::string bytes;
        if (!ReadFileBytes(MacroPath, bytes)) {
            MessageDlg(MacroPath + "\nファイルが見付かりません", mtError, mbOK);
            return;
        }
        const std::vector<std::string> statements = NormaliseMacroLines(MacroFileLines(bytes));
        SetMacroMemoLines(*this, statements);
        // Blank and comment lines before the header do no harm, since normalising has dropped
        // them. A file refused here has already replaced the memo's text.
        if (statements.empty() || statements[0] != MacroHeader) {
            StatusWarning = 1;
            SetStatusText("Qelvra Macro ではありません。");
            return;
        }
        ShowMacroMemo(*this);
    }
    if (MacroMemo->isHidden()) return;

    // The lines of a dialog block wait in its script list for the dialog;
    // the block makes no row, so the body starts at once.
    const std::vector<std::string> lines = MacroMemoLines(*this);
    const size_t end = MacroEndLine(lines);
    std::vector<std::string> dialogLines;
    for (size_t i = 0; i < end; ++i) {
        // The inner loop moves the same index on, so the search resumes after the block's ")".
        // With two DIALOG( blocks the later one replaces the earlier.
        if (lines[i].find("DIALOG(") == std::string::npos) continue;
        MacroDialogScript.clear();
        MacroVarCount = 0;
        dialogLines = {lines[i]};
        for (++i; i < lines.size() && lines[i] != ")"; ++i) {
            MacroDialogScript.push_back(lines[i]);
            dialogLines.push_back(lines[i]);
        }
        MacroDialogScript.push_back("enddialog");
    }
    // One dialog at a time shares the table of variables.
    CloseMacroDlg();
    if (!dialogLines.empty()) {
        auto* dlg = new TMacroDlg(Widget());
        // Captions are measured in the dialog's own font, so the dialog has to exist before its
        // layout is computed.
        const QFontMetrics metrics(dlg->font());
        const DialogLayout layout = BuildDialogLayout(dialogLines, [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        });
        if (!dlg->Build(layout)) {
            delete dlg;
            return;
        }
        // With rows to show, the dialog stays open and the body is not started here. Without rows
        // the dialog goes, but the variables Build bound stay in the global table for Macrodo2.
        if (layout.rows > 0) {
            MacroDlg = dlg;
            dlg->ShowCentred();
            return;
        }
        delete dlg;
    }
    Macrodo2();
}

std::vector<std::string> MacroFileNames() {
    QStringList macros;
    for (const std::string& folder : {ProgramFolder(), SettingsFolder()})
        for (const QString& name : QDir(QString::fromStdString(folder), "*.mcr", QDir::Name, QDir::Files).entryList())
            if (!macros.contains(name)) macros << name;
    // Each folder's list is sorted by itself, so the merged list is sorted again.
    macros.sort();
    std::vector<std::string> names;
    for (const QString& name : macros) names.push_back(name.toStdString());
    return names;
}
