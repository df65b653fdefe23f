/*
 * Turns drawing entities into macro statements and delivers them to a window's memo.
 * RecordMacroStatement picks the text form by entity kind; the line then goes into the open batch
 * of that window, or straight to the memo when there is none. A finished batch moves its buffer to
 * a table of waiting lines keyed by memo. That entry is emptied by the batch itself when it is
 * small, by a zero timer, or by CatchUpMacroMemo ahead of a direct append. The quoting pair keeps
 * recorded texts intact through a saved macro.
 */
#include "input/macro_lines.h"
#include <charconv>
#include <cmath>
#include <string_view>
#include <initializer_list>
#include <unordered_map>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include "calc/keisan.h"
#include "store/entities.h"
#include "state/drawingwindow.h"
#include "state/macro_settings.h"

namespace {
MacroMemoBatch* openBatch = nullptr;   // the innermost batch, null outside any

// MacroNumberText written onto the end of a statement: a figure records
// thousands of these, so the common case makes no string of its own. Below
// 1e9 a float times 100 is exact in a double, so rounding it to the nearest
// even whole number gives the same two decimals as a correctly rounded print.
void appendMacroNumber(std::string& text, float value) {
    // Written as a negation so that NaN, for which every comparison is false, also takes this path
    // and never reaches the integer cast.
    if (!(std::fabs(value) < 1e9f)) {
        text += FloatToStrF(value, ffFixed, 10, 2);
        return;
    }
    const long long hundredths = static_cast<long long>(std::nearbyint(double(value) * 100));
    char buf[24];
    char* p = buf + sizeof buf;
    // Digits are written backwards from the end of the buffer: 0.05 gives 5 hundredths, then '5',
    // '0', '.', and the loop below still adds the leading '0'. Subtracting as unsigned gives the
    // magnitude of a negative value.
    unsigned long long u = hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths) : hundredths;
    *--p = char('0' + u % 10), u /= 10;
    *--p = char('0' + u % 10), u /= 10;
    *--p = '.';
    do *--p = char('0' + u % 10), u /= 10;
    while (u);
    // A value that rounds to zero shows no sign.
    if (hundredths < 0) *--p = '-';
    text.append(p, buf + sizeof buf);
}

void appendLineStatement(std::string& t, const TDrawEntity& e) {
    char n[16];
    // to_chars writes no terminating null, so the returned pointer marks where the number ends.
    t.append(n, std::to_chars(n, n + sizeof n, e.ShapeNo).ptr);
    t += ":LINE(";
    t.append(n, std::to_chars(n, n + sizeof n, e.PolyIndex).ptr);
    // The heights come last, after both plan points, not beside their own x and y.
    for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2}) {
        t += ',';
        appendMacroNumber(t, v);
    }
    t += ')';
}
}  // namespace

std::string MacroNumberText(float value) {
    std::string text;
    appendMacroNumber(text, value);
    return text;
}

std::string MacroLineText(const TDrawEntity& e) {
    std::string t;
    t.reserve(96);
    appendLineStatement(t, e);
    return t;
}

std::string MacroEllipseText(const TDrawEntity& e) {
    const std::string head = std::to_string(e.ShapeNo) + ":ELLIPSE(" + std::to_string(e.PolyIndex) + ",";
    auto n = [](float v) { return MacroNumberText(v); };
    switch (e.Kind) {
    case ekCircle: {
        // A circle is held as its box: corners (50,150) and (150,250) give centre (100,200) and
        // radius 50. The radius comes from the width alone.
        const long double cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
        const long double r = std::fabs((long double)e.X1 - e.X2) / 2;
        return head + n(float(cx)) + "," + n(float(cy)) + "," + n(float(r)) + ",1,0,360,0)";
    }
    case ekArc:
    case ekSector: return head + n(e.X1) + "," + n(e.Y1) + "," + n(e.X2) + ",1," + n(e.Z1) + "," + n(e.Z2) + ",0)";
    case ekEllipticalArc:
        // Pattern holds the rotation in thousandths here, so 45000 is written as 45.00.
        return head + n(e.X1) + "," + n(e.Y1) + "," + n(e.X2) + "," + n(e.Y2) + "," + n(e.Z1) + "," + n(e.Z2) + "," +
               n(float(e.Pattern) / 1000) + ")";
    // For a full ellipse Z1 is the rotation and goes last, whereas the arcs above use it as the
    // start angle.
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
// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 Japanese, would be
// negative and count as control characters.
bool controlChar(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// Read back from a file, a statement loses its blanks outside quotes, ends
// at a ";", stops at "//", and "DIALOG(" or "DRAW(" start a block: a text
// with any of these is quoted.
bool needsQuotes(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '"' || c == ';' || controlChar(c) || (c == '/' && i + 1 < text.size() && text[i + 1] == '/'))
            return true;
    }
    return text.find("DIALOG(") != std::string::npos || text.find("DRAW(") != std::string::npos;
}

void appendEscape(std::string& out, char c) {
    static const char digits[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 15];
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string MacroQuotedText(const std::string& text) {
    if (!needsQuotes(text)) return text;
    std::string out = "\"";
    for (char c : text) {
        // Escaping "/" and "(" breaks up "//", "DIALOG(" and "DRAW(", which the quotes alone would
        // not hide. The backslash is escaped so that a literal "\x41" in a quoted text is not
        // decoded on reading. Blanks stay, as the quotes protect them.
        if (c == '"' || c == ';' || c == '\\' || c == '/' || c == '(' || controlChar(c)) appendEscape(out, c);
        else out += c;
    }
    return out + '"';
}

std::string MacroUnquotedText(const std::string& text) {
    // A text without both quotes was never escaped, so its backslashes must stay untouched.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return text;
    const std::string_view inner = std::string_view(text).substr(1, text.size() - 2);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        // All four characters must be present and valid; a malformed escape is copied as it
        // stands.
        const bool escape = inner[i] == '\\' && i + 3 < inner.size() && inner[i + 1] == 'x' &&
                            hexDigit(inner[i + 2]) >= 0 && hexDigit(inner[i + 3]) >= 0;
        if (!escape) {
            out += inner[i];
            continue;
        }
        // "\x3B" gives 3 * 16 + 11 = 59, the ";". Exactly two digits are read, so a "B" following
        // it remains text.
        out += char(hexDigit(inner[i + 2]) * 16 + hexDigit(inner[i + 3]));
        i += 3;
    }
    return out;
}

std::string MacroTextText(const TDrawEntity& e) {
    return std::to_string(e.ShapeNo) + ":TEXT(" + MacroNumberText(e.X1) + "," + MacroNumberText(e.Y1) + "," +
           std::to_string(e.Pattern) + "," + std::to_string(e.LineType) + "," + std::to_string(e.FillColour) + "," +
           MacroQuotedText(e.Text) + ")";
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
    // A placed figure's lines go straight into the open batch, with no string of their own.
    if (e.Kind == ekLine && w.MacroMemo)
        if (std::string* lines = MacroMemoBatch::BeginLine(w)) {
            // BeginLine has already started a new line in the buffer, so a statement must follow
            // or a blank line would remain.
            appendLineStatement(*lines, e);
            return;
        }
    const std::string line = RecordedStatement(e);
    // Kinds without a statement give an empty string, which would otherwise add a blank line to
    // the memo.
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

std::vector<std::string> ExchangeHeaderRecords(long double baseAngle, long double k) {
    // Sizes in paper millimetres become drawing units: with k = 50 the 2.5 is written as
    // 1.250000E+0002.
    const auto scaled = [k](std::initializer_list<long double> sizes) {
        std::string text;
        for (long double v : sizes) text += " " + FloatToStrF(v * k, ffExponent, 7, 4);
        return text;
    };
    const std::string sizes = scaled({2, 2.5L, 3, 4, 5, 6, 7, 8, 9, 10});
    return {"hq", "hk " + FloatToStr(baseAngle), "hcw" + sizes, "hch" + sizes,
            "hcd" + scaled({0, 0, 0.5L, 0.5L, 0.5L, 0.5L, 1, 1, 1, 1}), "hcc 1 1 2 2 3 3 4 4 5 5"};
}

namespace {
// Up to this many lines of a batch go into the memo when it ends, so a
// gesture that records a few shows them at once.
constexpr int LinesInsertedAtOnce = 256;

// The lines a memo has still to take, each after a "\n", in order.
struct WaitingLines {
    std::string lines;
    // Kept so that takeWaiting can disconnect it; otherwise each new wait would leave one more
    // handler on the memo.
    QMetaObject::Connection gone;
};

std::unordered_map<QTextEdit*, WaitingLines>& waiting() {
    static std::unordered_map<QTextEdit*, WaitingLines> lines;
    return lines;
}

std::string takeWaiting(QTextEdit& memo) {
    auto at = waiting().find(&memo);
    if (at == waiting().end()) return {};
    QObject::disconnect(at->second.gone);
    std::string lines = std::move(at->second.lines);
    // The entry goes before the text is inserted, so a nested or later catch-up finds nothing and
    // cannot insert the lines twice.
    waiting().erase(at);
    return lines;
}

void insertAtEnd(QTextEdit& memo, const std::string& lines) {
    // Each "\n" starts a paragraph of its own, as append() would; an empty memo takes the first line in its first.
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    // Read before inserting. The buffer must start with "\n": "\nA\nB" goes into an empty memo as
    // "A\nB", without a blank first paragraph.
    const bool empty = memo.document()->isEmpty();
    end.beginEditBlock();
    end.insertText(QString::fromStdString(empty ? lines.substr(1) : lines));
    end.endEditBlock();
}

void keepWaiting(QTextEdit& memo, const std::string& lines) {
    auto [at, first] = waiting().try_emplace(&memo);
    at->second.lines += lines;
    // Later batches only extend the buffer; the handler and timer set by the first still cover
    // them.
    if (!first) return;
    QTextEdit* m = &memo;
    // Drops the entry with its memo, so a new memo at the same address cannot inherit the lines.
    at->second.gone = QObject::connect(m, &QObject::destroyed, [m] { waiting().erase(m); });
    // With the memo as context object, the timer does not fire once the memo is destroyed.
    QTimer::singleShot(0, m, [m] { CatchUpMacroMemo(*m); });
}
}  // namespace

void CatchUpMacroMemo(QTextEdit& memo) {
    const std::string lines = takeWaiting(memo);
    if (!lines.empty()) insertAtEnd(memo, lines);
}

void ClearMacroMemo(QTextEdit& memo) {
    // The result is dropped on purpose: lines left waiting would reappear in the emptied memo when
    // the timer fires.
    takeWaiting(memo);
    memo.clear();
}

void AddMacroMemoLine(DrawingWindowBase& w, const std::string& line) {
    if (!w.MacroMemo) return;
    if (std::string* lines = MacroMemoBatch::BeginLine(w)) {
        *lines += line;
        return;
    }
    // Earlier batch lines may still be waiting and must go in ahead of this one.
    CatchUpMacroMemo(*w.MacroMemo);
    w.MacroMemo->append(QString::fromStdString(line));
}

std::string* MacroMemoBatch::BeginLine(DrawingWindowBase& window) {
    // Only the innermost batch is asked. The returned pointer is valid only while that batch
    // lives.
    if (!openBatch || &openBatch->window_ != &window) return nullptr;
    openBatch->lines_ += '\n';
    ++openBatch->count_;
    return &openBatch->lines_;
}

// Batches form a stack through outer_, so they must end in reverse order of creation, as local
// variables do.
MacroMemoBatch::MacroMemoBatch(DrawingWindowBase& window) : window_(window), outer_(openBatch) { openBatch = this; }

MacroMemoBatch::~MacroMemoBatch() {
    openBatch = outer_;
    if (lines_.empty() || !window_.MacroMemo) return;
    QTextEdit& memo = *window_.MacroMemo;
    // Even a small batch passes through the waiting table, so it lands behind lines already there.
    // With 256 lines everything waiting is inserted now; with 257 it is left for the timer or the
    // next catch-up.
    keepWaiting(memo, lines_);
    if (count_ <= LinesInsertedAtOnce) CatchUpMacroMemo(memo);
}
