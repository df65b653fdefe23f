#include "input/macro_lines.h"
#include <cmath>
#include <initializer_list>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include "calc/keisan.h"
#include "store/entities.h"
#include "state/drawingwindow.h"
#include "state/macro_settings.h"

std::string MacroNumberText(float value) { return FloatToStrF(value, ffFixed, 10, 2); }

std::string MacroLineText(const TDrawEntity& e) {
    std::string t = std::to_string(e.ShapeNo) + ":LINE(" + std::to_string(e.PolyIndex);
    for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}) t += "," + MacroNumberText(v);
    return t + ")";
}

std::string MacroEllipseText(const TDrawEntity& e) {
    const std::string head = std::to_string(e.ShapeNo) + ":ELLIPSE(" + std::to_string(e.PolyIndex) + ",";
    auto n = [](float v) { return MacroNumberText(v); };
    switch (e.Kind) {
    case ekCircle: {
        const long double cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
        const long double r = std::fabs((long double)e.X1 - e.X2) / 2;
        return head + n(float(cx)) + "," + n(float(cy)) + "," + n(float(r)) + ",1,0,360,0)";
    }
    case ekArc:
    case ekSector: return head + n(e.X1) + "," + n(e.Y1) + "," + n(e.X2) + ",1," + n(e.Z1) + "," + n(e.Z2) + ",0)";
    case ekEllipticalArc:
        return head + n(e.X1) + "," + n(e.Y1) + "," + n(e.X2) + "," + n(e.Y2) + "," + n(e.Z1) + "," + n(e.Z2) + "," +
               n(float(e.Pattern) / 1000) + ")";
    default: return head + n(e.X1) + "," + n(e.Y1) + "," + n(e.X2) + "," + n(e.Y2) + ",0,360," + n(e.Z1) + ")";
    }
}

std::string MacroSunpoText(const TDrawEntity& e) {
    return std::to_string(e.ShapeNo) + ":SUNPO(" + MacroNumberText(e.X1) + "," + MacroNumberText(e.Y1) + "," +
           MacroNumberText(e.X2) + "," + MacroNumberText(e.Y2) + ")";
}

std::string MacroDotText(const TDrawEntity& e) {
    return std::to_string(e.ShapeNo) + ":DOT(" + MacroNumberText(e.X1) + "," + MacroNumberText(e.Y1) + ")";
}

namespace {
// A line break or tab in a text would split its statement over two lines.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}
}  // namespace

std::string MacroTextText(const TDrawEntity& e) {
    return std::to_string(e.ShapeNo) + ":TEXT(" + MacroNumberText(e.X1) + "," + MacroNumberText(e.Y1) + "," +
           std::to_string(e.Pattern) + "," + std::to_string(e.LineType) + "," + std::to_string(e.FillColour) + "," +
           oneLine(e.Text) + ")";
}

std::string RecordedStatement(const TDrawEntity& e) {
    switch (e.Kind) {
    case ekLine: return MacroLineText(e);
    case ekPoint: return MacroDotText(e);
    case ekDimension: return MacroSunpoText(e);
    case ekCircle:
    case ekArc:
    case ekSector:
    case ekEllipticalArc:
    case ekEllipse: return MacroEllipseText(e);
    case ekText: return MacroTextText(e);
    default: return {};
    }
}

void RecordMacroStatement(DrawingWindowBase& w, const TDrawEntity& e) {
    if (!MacroRecording) return;
    const std::string line = RecordedStatement(e);
    if (!line.empty()) AddMacroMemoLine(w, line);
}

namespace {
std::string pickedNumbers(std::initializer_list<long double> values) {
    std::string text;
    for (long double v : values) text += " " + FloatToStrF(v, ffExponent, 7, 4);
    return text;
}
}  // namespace

std::string PickedPointText(int n, long double x, long double y) { return "hp" + std::to_string(n) + pickedNumbers({x, y}); }

std::string PickedRangeText(long double a, long double b, long double c, long double e) {
    return "hn" + pickedNumbers({a, b, c, e});
}

namespace {
MacroMemoBatch* openBatch = nullptr;   // the innermost batch, null outside any
}  // namespace

void AddMacroMemoLine(DrawingWindowBase& w, const std::string& line) {
    if (!w.MacroMemo) return;
    if (openBatch && &openBatch->window_ == &w) {
        openBatch->lines_ += '\n';
        openBatch->lines_ += line;
        return;
    }
    w.MacroMemo->append(QString::fromStdString(line));
}

MacroMemoBatch::MacroMemoBatch(DrawingWindowBase& window) : window_(window), outer_(openBatch) { openBatch = this; }

MacroMemoBatch::~MacroMemoBatch() {
    openBatch = outer_;
    if (lines_.empty() || !window_.MacroMemo) return;
    // Each "\n" starts a paragraph of its own, as append() would; an empty memo takes the first line in its first.
    QTextCursor end(window_.MacroMemo->document());
    end.movePosition(QTextCursor::End);
    const bool empty = window_.MacroMemo->document()->isEmpty();
    end.insertText(QString::fromStdString(empty ? lines_.substr(1) : lines_));
}
