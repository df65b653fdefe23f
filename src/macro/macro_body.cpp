/*
 * Runs the DRAW blocks of a macro and turns their entity statements into drawing entities.
 * Macrodo2 first counts the mouse points the lines use; if there are some, it switches to the
 * point tool and returns, and a later call runs the blocks once MacroPointsNeeded is 0. Body gives
 * each block to a MacroRun, which hands lines back to own(): pen statements change the MacroPen
 * globals, entity statements fill the shared EntityTemplate and call the sink, which adds it.
 * Conversion and arithmetic errors travel up as exceptions to Macrodo2, which shows them.
 */
#include "macro/macro_body.h"
#include <QTimer>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <optional>
#include "calc/keisan.h"
#include "input/macro_lines.h"
#include "input/releaseparts.h"
#include "macro/macro_file.h"
#include "macro/statements.h"
#include "platform/dialogs.h"
#include "render/renderstate.h"
#include "render/repaint.h"
#include "state/drawingwindow.h"
#include "state/macro_settings.h"
#include "state/mainwindow.h"
#include "state/overlays.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/annotation/dimension_chain.h"
#include "tools/annotation/textdlg.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;

struct Named {
    const char* name;
    uint32_t value;
};
// Red stands in the lowest byte and blue in the highest, so "red" is 0x0000FF and "blue" 0xFF0000.
constexpr Named penColours[] = {
    {"red", 0x0000FF},    {"black", 0x000000}, {"silver", 0xC0C0C0}, {"gray", 0x808080},  {"yellow", 0x00FFFF},
    {"blue", 0xFF0000},   {"green", 0x008000}, {"purple", 0x800080}, {"teal", 0x808000},  {"aqua", 0xFFFF00},
    {"lime", 0x00FF00},   {"maroon", 0x000080}, {"olive", 0x008080}, {"navy", 0x800000},  {"fuchsia", 0xFF00FF},
    {"white", 0xFFFFFF},
};
// Each number is one less than the line type it gives: "dash" is 1 here and becomes line type 2 in
// common(). "clear" is 5, past the last one converted there.
constexpr Named penStyles[] = {{"solid", 0}, {"dash", 1}, {"dot", 2}, {"dashdot", 3}, {"dashdotdot", 4}, {"clear", 5}};

// The match is exact, case and blanks included. For an unknown name the caller leaves the pen as
// it was.
template <size_t N> std::optional<uint32_t> lookUp(const Named (&table)[N], const std::string& name) {
    for (const Named& n : table)
        if (name == n.name) return n.value;
    return std::nullopt;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The value after "PENCOLOR=", "PENSTYLE=" or "PENWIDTH=" is kept in the
// variable of that name whose type begins with `type`.
void keepPenValue(const std::string& name, char type, const std::string& value) {
    int32_t n = 0;
    // Variables count from 1, so 0 can mean "not found". The search runs from the newest down and
    // takes the latest of that name whose type letter fits; one of the same name but another type
    // is left alone and a new variable is added.
    for (int32_t i = std::min<int32_t>(MacroVarCount, int32_t(MacroVariables.size())); i >= 1 && n == 0; --i)
        if (MacroVar(i).Name == name && !MacroVar(i).Type.empty() && MacroVar(i).Type[0] == type) n = i;
    if (n == 0) n = AddMacroVar(std::string(1, type), name);
    MacroVar(n).Value = value;
}

bool penStatement(const std::string& l) {
    static const char* const keywords[] = {"PENCOLOR=", "PENSTYLE=", "PENWIDTH="};
    for (const char* k : keywords) {
        if (!contains(l, k) || !contains(l, ";")) continue;
        // The value stands from the tenth character: the keyword begins the line.
        const size_t semi = l.find(';');
        // In "PENCOLOR=red;" the ";" is at 12, so three characters from position 9 give "red".
        // With the ";" at 9 or before, the value is empty.
        const std::string value = semi > 9 ? l.substr(9, semi - 9) : std::string();
        const std::string name(k, 8);
        if (name == "PENCOLOR") {
            // An unknown colour name does not change the pen, yet its text is still kept in the
            // variable.
            if (const auto c = lookUp(penColours, value)) MacroPenColour = *c;
            keepPenValue(name, 'S', value);
        } else if (name == "PENSTYLE") {
            if (const auto s = lookUp(penStyles, value)) MacroPenStyle = uint8_t(*s);
            keepPenValue(name, 'S', value);
        } else {
            MacroPenWidth = MacroRound(StrToFloat(value));
            keepPenValue(name, 'R', value);
        }
        return true;
    }
    return false;
}

// An entity statement: its keyword and argument texts. The recorder writes
// its statements closed by ")" alone: stored coordinates, sizes in tenths
// and the text as written after the fifth ",".
struct EntityStatement {
    std::string keyword;
    std::vector<std::string> arguments;
    bool recorded = false;
};

std::optional<EntityStatement> entityStatement(const std::string& l) {
    const size_t colon = l.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const size_t open = l.find('(', colon);
    if (open == std::string::npos) return std::nullopt;
    EntityStatement s;
    s.keyword = l.substr(colon + 1, open - colon - 1);
    const bool bodyForm = l.size() >= 2 && l.compare(l.size() - 2, 2, ");") == 0;
    if (!bodyForm && l.back() == ')') {
        s.recorded = true;
        const std::string inner = l.substr(open + 1, l.size() - open - 2);
        size_t from = 0;
        for (;;) {
            const size_t comma = inner.find(',', from);
            // Once TEXT has five arguments, the rest is one piece, commas included:
            // "0:TEXT(10,20,0,30,30,a,b)" has "a,b" as its sixth.
            if (comma == std::string::npos || (s.keyword == "TEXT" && s.arguments.size() == 5)) {
                s.arguments.push_back(inner.substr(from));
                return s;
            }
            s.arguments.push_back(inner.substr(from, comma - from));
            from = comma + 1;
        }
    }
    std::string argument;
    for (size_t i = open + 1; i < l.size(); ++i) {
        if (l[i] == ',') {
            // Pushes the finished argument and leaves an empty one to collect the next.
            s.arguments.push_back(std::exchange(argument, {}));
        } else if (l[i] == ')' && i + 1 < l.size() && l[i + 1] == ';') {
            // Only a ")" directly before ";" closes the list, so brackets inside an expression
            // such as "(2+3)*4" stay part of the argument.
            s.arguments.push_back(argument);
            return s;
        } else {
            argument += l[i];
        }
    }
    // An argument list that the line ends before it closes makes nothing.
    return std::nullopt;
}

// An entity statement from its keyword: a line of digits or nothing, ":"
// and one of the keywords the body and the recorder write.
bool strictEntityStatement(const std::string& l) {
    const size_t colon = l.find(':');
    if (colon == std::string::npos) return false;
    for (size_t i = 0; i < colon; ++i)
        if (l[i] < '0' || l[i] > '9') return false;
    for (const char* k : {"LINE(", "ELLIPSE(", "TEXT(", "DOT(", "SUNPO("})
        if (l.compare(colon + 1, std::char_traits<char>::length(k), k) == 0) return true;
    return false;
}

// Holds references to the lines and the sink, so both must outlive it; RunMacroBlocks uses it up
// within one call.
class Body {
public:
    Body(const std::vector<std::string>& lines, const MacroEntitySink& sink) : lines_(lines), sink_(sink) {}

    MacroBodyOutcome Run() {
        // Kept outside the loop and given to the run of each block, so one count covers the whole
        // macro instead of starting again at every DRAW.
        int64_t executed = 0;
        const size_t last = MacroEndLine(lines_);
        for (size_t i = 0; i < last; ++i) {
            if (!contains(lines_[i], "DRAW(")) continue;
            size_t end = i + 1;
            while (end < last && lines_[end] != ")") ++end;
            // Each block starts from the pen chosen in the program; what a pen statement changed
            // in the block before does not carry over.
            MacroPenColour = PenColour;
            MacroPenStyle = uint8_t(LineStyle);
            MacroPenWidth = PenWidth;
            MacroRun run(lines_, [this](MacroRun& r, size_t at, MacroPlace place) { return own(r, at, place); });
            run.ShareStatementCount(executed);
            if (!run.Run(i, end)) {
                outcome_.stopped = true;
                break;
            }
            // Goes on behind the closing line: with "DRAW(" at 3 and ")" at 9, the search resumes
            // at 10 and the lines between are not looked at as new blocks.
            i = end;
        }
        return outcome_;
    }

private:
    bool own(MacroRun&, size_t at, MacroPlace place) {
        const std::string& l = lines_[at];
        switch (place) {
        case MacroPlace::First:
            // At this place only lines that plainly begin as an entity statement are taken. The
            // looser test for ":" waits for the last place, where entity() quietly drops what does
            // not parse.
            if (!strictEntityStatement(l)) return false;
            entity(l);
            return true;
        case MacroPlace::AfterLoops: return penStatement(l);
        case MacroPlace::Last:
            if (contains(l, ":")) entity(l);
            else if (contains(l, "REPEAT;")) outcome_.repeat = true;
            return true;
        }
        return false;
    }

    // The arguments' values: the first `count`, each through the calculator.
    static std::array<float, 8> values(const EntityStatement& s, size_t count) {
        // Entries from count on stay zero, and count may not exceed 8. Each value is worked out
        // before the caller touches EntityTemplate, so an expression that throws leaves the
        // template as it was.
        std::array<float, 8> v{};
        for (size_t i = 0; i < count; ++i)
            v[i] = CheckedFloat(StrToFloat(CalculateExpression(i < s.arguments.size() ? s.arguments[i] : "")));
        return v;
    }

    static void common(int32_t edge) {
        TDrawEntity& t = EntityTemplate;
        t.Text.clear();
        t.Group = CurrentGroup;
        t.Layer = CurrentLayer;
        t.Colour = MacroPenColour;
        // A clear pen keeps the line type the template last held.
        if (MacroPenStyle <= 4) t.LineType = MacroPenStyle + 1;
        t.Width = uint8_t(MacroPenWidth & 0xFF);
        t.FillColour = 0;
        t.BrushStyle = 2;
        t.WorkMark = 0;
        t.SavedColour = 0;
        t.Pattern = 0;
        t.DrawMode = 1;
        t.PolyIndex = edge;
        t.DrawState = -1;
        t.FillNo = 0;
        // Kinds that set only X1 and Y1, such as text and points, would otherwise keep the second
        // point of the entity before.
        t.X2 = t.Y2 = t.Z1 = t.Z2 = 0;
    }

    void entity(const std::string& l) {
        const std::optional<EntityStatement> s = entityStatement(l);
        if (!s) return;
        // The body measures y upward from the paper's lower edge; the recorder
        // writes stored coordinates.
        const LD h = s->recorded ? 0 : LD(PaperHeight) * ScaleDenominator;
        // With paper height 297 and scale 100, h is 29700, so a body's y of 700 is stored as
        // 29000. A recorded y passes unchanged.
        auto y = [&](LD v) { return CheckedFloat(s->recorded ? v : h - v); };
        TDrawEntity& t = EntityTemplate;
        if (s->keyword == "LINE") {
            const auto v = values(*s, 7);
            common(MacroRound(v[0]));
            t.Kind = ekLine;
            t.X1 = v[1], t.Y1 = y(v[2]), t.X2 = v[3], t.Y2 = y(v[4]), t.Z1 = v[5], t.Z2 = v[6];
        } else if (s->keyword == "ELLIPSE") {
            const auto v = values(*s, 8);
            const float cx = v[1], cy = v[2], r = v[3], ratio = v[4], start = v[5], end = v[6], turn = v[7];
            common(MacroRound(v[0]));
            const bool whole = start == 0.0f && end == 360.0f;
            if (ratio == 1.0f && whole) {
                t.Kind = ekCircle;
                // A full circle is stored by the corners of its box, not by centre and radius:
                // centre x 100 with r 10 gives X1 = 90 and X2 = 110. The other round kinds below
                // keep the centre in X1, Y1 and the radius in X2.
                t.X1 = CheckedFloat(LD(cx) - r), t.Y1 = y(LD(cy) - r);
                t.X2 = CheckedFloat(LD(cx) + r), t.Y2 = y(LD(cy) + r);
            } else {
                t.Kind = ratio == 1.0f ? ekArc : whole ? ekEllipse : ekEllipticalArc;
                t.X1 = cx, t.Y1 = y(cy), t.X2 = r;
                t.Y2 = ratio == 1.0f ? 1.0f : ratio;
                // A whole ellipse has no start and end, so Z1 holds its turn. An elliptical arc
                // needs Z1 and Z2 for its angles, so its turn goes into Pattern in thousandths: 30
                // becomes 30000.
                t.Z1 = t.Kind == ekEllipse ? turn : start;
                t.Z2 = t.Kind == ekEllipse ? 0 : end;
                if (t.Kind == ekEllipticalArc) t.Pattern = MacroRound(LD(turn) * 1000);
            }
        } else if (s->keyword == "TEXT") {
            const auto v = values(*s, 5);
            const std::string text = s->arguments.size() > 5 ? s->arguments[5] : std::string();
            common(0);
            // Sizes are stored in tenths: a body's 2.5 becomes 25, while the recorder has already
            // written 25.
            const LD tenths = s->recorded ? 1 : 10;
            t.Kind = ekText;
            t.X1 = v[0], t.Y1 = y(v[1]);
            t.Pattern = MacroRound(v[2]);
            // For text, LineType and FillColour carry the two sizes and Width the typeface, so
            // these must be set after common(), which fills them with pen values.
            t.LineType = MacroRound(v[3] * tenths);
            t.FillColour = MacroRound(v[4] * tenths);
            t.Width = ChosenTypeface();
            t.Text = s->recorded ? MacroUnquotedText(text) : JoinTextExpression(text);
        } else if (s->recorded && s->keyword == "DOT") {
            const auto v = values(*s, 2);
            common(0);
            t.Kind = ekPoint;
            t.X1 = v[0], t.Y1 = v[1];
            t.LineType = PointKind;
            t.Width = 1;
            t.FillColour = int32_t(MacroPenColour);
            t.BrushStyle = 1;
        } else if (s->recorded && s->keyword == "SUNPO") {
            const auto v = values(*s, 4);
            common(0);
            const LD dx = LD(v[2]) - v[0];
            // Equal y gives 0 and equal x gives 90, which also keeps dx = 0 out of the division.
            // Stored y grows downward, hence first minus second: from (0,10) to (10,0) is atan(10
            // / 10), 45 degrees.
            const int32_t angle = v[1] == v[3] ? 0 : dx == 0 ? 90 : MacroRound(std::atan((LD(v[1]) - v[3]) / dx) * 180 / 3.141592653589793238L);
            SetDimensionTemplate(v[0], v[1], v[2], v[3], 0, angle);
        } else {
            // An unknown keyword, or DOT and SUNPO in the body's form, returns before the sink and
            // adds nothing.
            return;
        }
        sink_();
    }

    const std::vector<std::string>& lines_;
    const MacroEntitySink& sink_;
    MacroBodyOutcome outcome_;
};

// While a body runs: the busy cursor and the window's timer stopped; on
// every way out the run's end: the default cursor, the timer at 50 ms.
class BodyRunning {
public:
    explicit BodyRunning(DrawingWindowBase& w) : w_(w) {
        SetStatusText("しばらくお待ちください");
        if (w_.Timer1) w_.Timer1->stop();
        SetScreenCursor(crHourGlass);
    }
    ~BodyRunning() {
        // Cleared even when the body throws, so the next Macrodo2 call counts the points anew
        // instead of taking them as asked for.
        MacroWaitingForPoints = 0;
        SetScreenCursor(crDefault);
        if (w_.Timer1) {
            w_.Timer1->setInterval(50);
            w_.Timer1->start();
        }
    }
    BodyRunning(const BodyRunning&) = delete;
    BodyRunning& operator=(const BodyRunning&) = delete;

private:
    DrawingWindowBase& w_;
};

void waitForPoints() {
    // The macro takes the pointer from outside the tool's gesture: a band or
    // preview under way goes from the screen with it.
    if (FirstPointTaken || ToolBusyFlag) TakeOverlaysOffScreen();
    MacroWaitingForPoints = 1;
    // Cleared only now, since the test above needs the old values to know whether a gesture was
    // under way.
    ToolBusyFlag = FirstPointTaken = 0;
    MacroPointsTaken = 0;
    SetStatusText(MacroPointsNeeded == 1 ? "マウスクリックしてください" : "第一点をマウスクリックしてください");
    ToolMode = tmMacroPoints;
    // Started from its dialog, the window may have been drawn for the tool before (the fill's look).
    SyncActiveViewWithTool();
}

}  // namespace

MacroBodyOutcome RunMacroBlocks(const std::vector<std::string>& lines, const MacroEntitySink& sink) {
    return Body(lines, sink).Run();
}

// The result is the highest point number used, not the number of uses: "mousex2+mousex" gives 2. A
// "mousex" not followed by 1 .. 9 counts as one point, and a line without any adds nothing.
int32_t CountMacroPoints(const std::vector<std::string>& lines) {
    int32_t needed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        for (size_t at = l.find("mousex"); at != std::string::npos; at = l.find("mousex", at + 6)) {
            const size_t from = at + 6;
            std::string digits;
            if (from < l.size() && l[from] >= '1' && l[from] <= '9') {
                const size_t stop = l.find_first_of(".,;=+-*/)", from);
                digits = l.substr(from, stop == std::string::npos ? std::string::npos : stop - from);
            }
            if (digits.empty()) {
                needed = std::max(needed, 1);
                continue;
            }
            const int64_t n = MacroInteger(digits);
            if (n > std::numeric_limits<int32_t>::max()) throw EConvertError(digits);
            needed = std::max(needed, int32_t(n));
        }
        // Counting ends with the line before MacroEnd or before an empty line; a "mousex" further
        // down asks for no point.
        if (i + 1 < lines.size() && (lines[i + 1] == MacroEnd || lines[i + 1].empty())) break;
    }
    return needed;
}

void Macrodo2(DrawingWindowBase& w) {
    const int32_t variablesBefore = MacroVarCount;
    const std::vector<std::string> lines = MacroMemoLines(w);
    MacroBodyOutcome outcome;
    bool restart = false;
    try {
        if (!MacroWaitingForPoints) {
            MacroPointsNeeded = CountMacroPoints(lines);
            if (MacroPointsNeeded > 0) return waitForPoints();
        }
        // While points are still outstanding, a call does nothing.
        if (MacroPointsNeeded != 0) return;
        {
            // The inner block ends the busy state before a restart or a message, so a dialog does
            // not come up under the hourglass.
            const BodyRunning running(w);
            outcome = RunMacroBlocks(lines, [&w] {
                BeginShape();
                AddEntityFromTemplate();
                w.ImageDraw2();
            });
        }
        // Without points to ask for, a repeat would never give control back.
        restart = outcome.repeat && !outcome.stopped && CountMacroPoints(lines) > 0;
    } catch (const EConvertError& e) {
        MessageDlg(e.what(), mtError, mbOK);
        return;
    } catch (const EMathError& e) {
        MessageDlg(e.what(), mtError, mbOK);
        return;
    }
    if (outcome.stopped) {
        StatusWarning = 1;
        SetStatusText("マクロを中止しました。");
        return;
    }
    if (restart) {
        // Takes the variables this run added out of the count, so repeats do not pile them up.
        MacroVarCount = variablesBefore;
        // This call goes one level deep: the waiting flag is cleared and the lines need points, so
        // it asks for them and returns.
        Macrodo2(w);
    }
}
