#include "macro/external_batch.h"

#include <filesystem>
#include <QTextEdit>
#include "platform/dialogs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "state/figure_settings.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "tools/edit/picked_edit.h"

namespace {

bool isRem(const std::string& line) { return line.rfind("REM", 0) == 0 || line.rfind("rem", 0) == 0; }

// From the first "#" on, blanks removed; a later "#" ends it once more than
// ten other characters of the line lie before it, so a long command's
// trailing comment goes while a short command may hold a second "#".
std::string commandText(const std::string& line) {
    std::string text;
    int others = 0;
    bool started = false;
    for (char c : line) {
        if (c == '#') {
            if (started && others > 10) break;
            started = true;
        } else {
            ++others;
        }
        if (started && c != ' ') text += c;
    }
    return text;
}

}  // namespace

bool IsExternalTransformBatch(const std::string& bytes) {
    // "#jw" finds "#jww" too.
    return bytes.find("#jw") != std::string::npos || bytes.find("#be") != std::string::npos;
}

BatchScript CollectBatchScript(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(SjisToUtf8(line));
        at = end + 1;
    }
    BatchScript script;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (isRem(line) && line.size() > 5 && line[4] == '#') {
            script.commands.push_back(commandText(line));
        } else if (line.rfind(":EXE", 0) == 0 || line.rfind(":exe", 0) == 0) {
            size_t label = 1;
            if (line.size() >= 6) {
                if (line[5] < '0' || line[5] > '9') {
                    script.badLabel = line;
                    return script;
                }
                label = size_t(line[5] - '0');
            }
            if (i + 1 < lines.size() && (lines[i + 1].empty() || isRem(lines[i + 1]))) ++i;
            if (i + 1 < lines.size()) {
                ++i;
                if (lines[i].size() >= 3 && !isRem(lines[i])) script.programs[label] = lines[i];
            }
        }
    }
    return script;
}

void StartExternalTransform(const std::string& path) {
    CurrentFileName = path;
    ExtTransformFolder = std::filesystem::path(path).parent_path().string();
    ExtTransformLine = -1;
    ToolMode = tmExternalTransform;
    // Its ranges are picked as a plain selection: the edit command chosen
    // before (a cut line's fence, a stretch's window) has no say in them.
    EditCommand = ecNone;
    // Nor does a window the press of a paste left open for that command: the
    // busy move would draw it from that press, and the script's range prompt
    // drops it unerased.
    EndPickedSelection();
    ToolBusyFlag = 1;
    ExtTransformRanges = 0;
    ExtTransformPicked = 0;
    ExtTransformHeaderWritten = 0;
    QTextEdit* box = TheMainWindow() ? TheMainWindow()->RichEdit1 : nullptr;
    if (box) {
        box->clear();
        box->setLineWrapMode(QTextEdit::NoWrap);
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        StatusWarning = 1;
        SetStatusText(path + " を読めません。");
        return;
    }
    if (!IsExternalTransformBatch(bytes)) {
        StatusWarning = 1;
        SetStatusText("jwc,jww用外部変形ファイルではありません。");
        return;
    }
    const BatchScript script = CollectBatchScript(bytes);
    if (box) {
        std::string text;
        for (const std::string& c : script.commands) text += (text.empty() ? "" : "\n") + c;
        box->setPlainText(QString::fromStdString(text));
    }
    ExtTransformCommands = script.programs;
    if (!script.badLabel.empty()) ShowMessage(EConvertError(script.badLabel.substr(5)).what());
}
