/*
 * Steps through the "#" commands of an external transformation script and carries out its run.
 * Gaiburead moves ExtTransformLine from command to command and returns as soon as one needs the
 * user or ends the script; position and tool state stay in globals, so the next call goes on from
 * there. At "#e" the selected entities become records in the window's ExchangeLines, these go to
 * JWC_TEMP.TXT, the program of label 1 runs, and the file is read back into new entities.
 * ExternalProgramRunning keeps a second step from starting meanwhile.
 */
#include "macro/external_script.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <filesystem>
#include "macro/exchange_file.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/sjis.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/figure_settings.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text ending in a line break yields a last empty line: "a\n" gives "a" and "". No text at all
// gives no lines, not one empty line.
std::vector<std::string> scriptLines() {
    MainWindow* m = TheMainWindow();
    if (!m || !m->RichEdit1) return {};
    const std::string text = m->RichEdit1->toPlainText().toStdString();
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// With paper height 297, scale 100 and group scale 50, heightUp is 297 x 100 / 50 = 594 and
// unitsPerMm is 2. The mask keeps the group index within 0 .. 15.
ExchangeView exchangeView() {
    const long double s = GroupScale[CurrentGroup & 15], u = ScaleDenominator;
    return {PaperHeight * u / s, u / s};
}

void showLabel(DrawingWindowBase& w, const std::string& text) {
    if (!w.Label15) return;
    QPalette p = w.Label15->palette();
    p.setColor(QPalette::WindowText, BackColour == 0 ? Qt::white : Qt::black);
    w.Label15->setPalette(p);
    w.Label15->setText(QString::fromStdString(text));
    w.Label15->adjustSize();
}

void pointRequest(const std::string& command) {
    // One or two digits follow the "#": "#12 end" sets ExtTransformPicked to 12 and shows " end",
    // "#5end" sets 5. The caller has already found a digit at position 1, so stoi has a number to
    // read.
    size_t digits = isDigit(command.size() > 2 ? command[2] : 0) ? 2 : 1;
    ExtTransformPicked = uint8_t(std::stoi(command.substr(1, digits)));
    ExtTransformRanges = 0;
    PrevToolMode = tmExternalTransform;
    ToolMode = tmPoint;
    ToolBusyFlag = 0;
    SetStatusText(command.substr(1 + digits));
}

void optionInput(const std::string& command) {
    QLineEdit* box = TheMainWindow() ? TheMainWindow()->GaibuEdit : nullptr;
    if (command == "#c&&") {
        SetStatusText("起動オプションの確認、追加");
        if (box) box->setText(QString::fromStdString(ExtInputText));
    } else {
        const std::string text = command.substr(2);
        // Cleared first, so a prompt without "/_" does not inherit the separator of an earlier
        // one.
        ExtInputSeparator.clear();
        if (const size_t at = text.find("/_"); at != std::string::npos && SjisLength(text.substr(at + 2)) >= 2)
            ExtInputSeparator = SjisCut(text.substr(at + 2), 2);
        SetStatusText(text);
        if (box) box->clear();
    }
    if (box) {
        box->show();
        box->setFocus();
    }
}

// The program did not run, or left the file as written.
void notRun(DrawingWindowBase& w) {
    StatusWarning = 1;
    SetStatusText("外部変形未実行");
    w.ImageDraw2();
    PrevToolMode = tmEditCommand;
    ToolMode = tmExternalTransform;
}

void readyAgain() {
    PrevToolMode = tmEditCommand;
    ToolMode = tmExternalTransform;
    ExtTransformHeaderWritten = 0;
    ExtTransformRanges = 1;
    ExtTransformPicked = 0;
    ExtTransformLine = 0;
    // The next move over the drawing starts the script again.
    ToolBusyFlag = 1;
}

// The selected entities as records; each gets its own colour back, also one
// not written.
void exportSelection(DrawingWindowBase& w, uint8_t d) {
    if (TheMainWindow() && TheMainWindow()->GaibuEdit) TheMainWindow()->GaibuEdit->hide();
    SetStatusText("終了処理");
    std::vector<const TDrawEntity*> selected;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e)) selected.push_back(&e);
    // The records are made before DeselectAll, because the writer takes an entity's own colour
    // from the one saved by the selection.
    for (std::string& line : ExchangeEntityRecords(selected, exchangeView())) w.ExchangeLines.push_back(std::move(line));
    // Off the screen first: one without a pen would keep the selection's colour there.
    w.ImageErase();
    DeselectAll(d);
}

bool writeExchangeFile(DrawingWindowBase& w, const std::string& path) {
    std::string bytes;
    for (const std::string& line : w.ExchangeLines) {
        // The first empty line ends the file; lines after it in ExchangeLines are not written.
        if (line.empty()) break;
        bytes += Utf8ToSjis(line) + "\r\n";
    }
    if (AtomicWriteFile(path, bytes)) return true;
    MessageDlg(path + "\n" + SaveFailedMessage(), mtError, mbOK);
    return false;
}

void addReadBack(DrawingWindowBase& w, uint8_t d, const ExchangeReadResult& read) {
    if (!read.entities.empty()) {
        const TDrawEntity kept = EntityTemplate;
        // Begun once, and only when there is something to add: the entities read back share this
        // step, while each takes the next shape number of drawing d.
        const int32_t step = BeginDrawingOperation();
        for (const TDrawEntity& e : read.entities) {
            EntityTemplate = e;
            EntityTemplate.Step = step;
            EntityTemplate.ShapeNo = ++DrawingShapeCounter[d];
            AddEntityFromTemplate();
        }
        EntityTemplate = kept;
    }
    if (!read.prompt.empty()) SetStatusText(read.prompt);
    // Set last, so an error replaces the prompt; the entities read before the bad line have been
    // added by then.
    if (read.failed) SetStatusText("error=" + read.errorLine);
    (void)w;
}

void runAndReadBack(DrawingWindowBase& w) {
    const uint8_t d = w.SelectOwnDrawing();
    if (d == 0) return;
    // The selection is gone from here on, also where a later check ends in notRun.
    exportSelection(w, d);
    // No batch file chosen: nothing to run, and no file written at the root.
    if (ExtTransformFolder.empty()) return notRun(w);
    const std::string path = ExtTransformFolder + "/JWC_TEMP.TXT";
    if (!writeExchangeFile(w, path)) return;
    // Label 1 is also where CollectBatchScript puts the program of an ":EXE" line without a
    // number.
    const std::vector<std::string> words = SplitCommandLine(ExtTransformCommands[1]);
    const std::string program = words.empty() ? std::string() : FindProgram(words[0], ExtTransformFolder);
    if (program.empty()) return notRun(w);
    // begin() + 1 needs at least one word; an empty command line left program empty and has
    // returned above.
    const std::vector<std::string> args(words.begin() + 1, words.end());
    std::string text = program;
    for (const std::string& a : args) text += "\n" + a;
    if (MessageDlg(text, mtConfirmation, mbOKCancel) != mrOk) return notRun(w);
    // The window may be destroyed during the run, so this pointer is asked before w is touched
    // again; it turns null when the widget is deleted.
    QPointer<QWidget> alive(w.Widget());
    ExternalProgramRunning = 1;
    ProgramRun run;
    try {
        run = RunProgramInBox(program, args, ExtTransformFolder, "外部変形実行中");
    } catch (...) {
        // The flag must fall on this way out too, or Gaiburead would return at once from then on.
        ExternalProgramRunning = 0;
        throw;
    }
    ExternalProgramRunning = 0;
    // The window and its drawing may have gone meanwhile; nothing is read into another.
    if (!alive || w.Slot() != d || DrawingPath[d].empty()) return;
    if (w.SelectOwnDrawing() != d) return;
    if (!run.Started || run.Cancelled) return notRun(w);
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return notRun(w);
    const int font = TheMainWindow() && TheMainWindow()->ComboBox2 ? TheMainWindow()->ComboBox2->currentIndex() : 0;
    const ExchangeReadResult read = ReadExchangeRecords(bytes, exchangeView(), font);
    // Added before notRun is looked at, so entities made ahead of an "hq" still enter the drawing;
    // the status text of notRun then replaces the prompt.
    addReadBack(w, d, read);
    if (read.notRun) return notRun(w);
    w.ImageDraw2();
    readyAgain();
}

}  // namespace

void Gaiburead(DrawingWindowBase& w) {
    if (ExternalProgramRunning) return;
    ExtTransformPending = 0;
    const std::vector<std::string> lines = scriptLines();
    for (;;) {
        // Moved before reading, so the start value -1 leads to the first line and the 0 set by
        // readyAgain to the second.
        ++ExtTransformLine;
        ExtTransformRanges = 1;
        if (ExtTransformLine < 0 || size_t(ExtTransformLine) >= lines.size()) return;
        const std::string& c = lines[size_t(ExtTransformLine)];
        if (c == "#cd") {
            ExtTransformFolder = std::filesystem::path(CurrentFileName).parent_path().string();
        } else if (has(c, "#hf")) {
        } else if (c.size() == 3 && c.rfind("#h", 0) == 0 && c[2] >= '0' && c[2] <= '4') {
            ExtTransformRanges = c[2] - '0';
            if (c == "#h1") SetStatusText("変形対象要素を選択してください。");
            EditPicked = SelectionClickPending = SelectionDone = ToolBusyFlag = TypedPointPending = LineSelectMode = 0;
            // No step of the user's would go on after a range of none.
            if (ExtTransformRanges != 0) return;
        } else if (c == "#hp") {
        } else if (has(c, "#hc")) {
            showLabel(w, c.substr(3));
        } else if (has(c, "#ht")) {
        } else if (c == "#g0" || c == "#g1" || c == "#hr" || c == "#gn" || c == "#zz" || has(c, "#h/")) {
        } else if (c.size() >= 2 && c[0] == '#' && isDigit(c[1])) {
            // Tested ahead of "#c" and "#f", which match anywhere in the line, so a point prompt
            // may hold those characters.
            return pointRequest(c);
        } else if (has(c, "#c") || has(c, "#f")) {
            return optionInput(c);
        } else if (c == "#e") {
            return runAndReadBack(w);
        }
    }
}

