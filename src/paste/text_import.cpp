/*
 * Both importers turn a chosen file into one UTF-8 string for MakeTextPending; a cancelled dialog
 * or failed read returns before it, leaving the memo and pending state untouched.
 */
#include "paste/text_import.h"
#include "paste/clipboard.h"
#include <QTextEdit>
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/word_document.h"
#include "state/mainwindow.h"
#include "state/paste_settings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"

namespace {

std::string chooseFile(const char* pattern, const char* ext) {
    FileDialogOptions o;
    // The pattern serves as both label and mask, giving "*.TXT|*.TXT".
    o.filter = std::string(pattern) + "|" + pattern;
    o.defaultExt = ext;
    o.filterIndex = 1;
    const FileChoice choice = ChooseFilesToOpen(o);
    return choice.files.empty() ? std::string() : choice.files.front();
}

}  // namespace

void MakeTextPending(const std::string& utf8) {
    if (MainWindow* m = TheMainWindow(); m && m->RichEdit1) m->RichEdit1->setPlainText(QString::fromStdString(utf8));
    TextPending = 1;
    ArmPastePlacement();
}

void ImportTextFile() {
    const std::string path = chooseFile("*.TXT", "TXT");
    if (path.empty()) return;
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        MessageDlg(path + "\nファイルが見付かりません", mtError, mbOK);
        return;
    }
    // Converted first, since QString::fromStdString in MakeTextPending reads its input as UTF-8.
    MakeTextPending(SjisToUtf8(bytes));
}

void ImportWordDocument() {
    const std::string path = chooseFile("*.DOC", "DOC");
    if (path.empty()) return;
    std::vector<std::string> lines;
    std::string error;
    if (!ReadDocText(path, lines, error)) {
        MessageDlg(error, mtError, mbOK);
        return;
    }
    std::string text;
    // The break goes before each line but the first, so "a" and "b" give "a\nb" with no closing
    // break; no lines give an empty text, which is still made pending.
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    MakeTextPending(text);
}
