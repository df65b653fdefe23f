/*
 * Runs macro text line by line: Run hands the current line to statement(), which acts on it and
 * returns the line the run left from, and endOfStatement() turns that into the next line, back at
 * a loop's head if need be. Open if chains, while and do loops, and for loops stand on three
 * stacks with the innermost at the back. Variables hold their values as text, so conditions and
 * assignments work through expression evaluation. A run keeps a reference to its lines, which must
 * outlive it.
 */
#include "macro/statements.h"
#include <charconv>
#include <cmath>
#include <limits>
#include "calc/keisan.h"
#include "platform/faults.h"
#include "state/macro_settings.h"

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool joins(char c) { return c == '&' || c == '|'; }

// The text from after the "(" of "if(" or "while(" to the ")" that balances
// it, over the following lines when a line ends first; a while's ";" ends it
// too. `spanned` is the number of lines it took.
std::string conditionText(const std::vector<std::string>& lines, size_t at, size_t& spanned) {
    const std::string& first = lines[at];
    const size_t w = first.find("while(");
    const bool isWhile = w != std::string::npos;
    const size_t start = isWhile ? w + 6 : first.find("if(") + 3;
    std::string text;
    // The bracket of the keyword is already passed, hence 1: "if((a==1)&&(b==2))" yields
    // "(a==1)&&(b==2)".
    int depth = 1;
    for (size_t n = at; n < lines.size(); ++n) {
        spanned = n - at + 1;
        const std::string& s = lines[n];
        for (size_t i = n == at ? std::min(start, s.size()) : 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == ')' && --depth == 0) return text;
            if (c == ';' && isWhile) return text;
            if (c == '(') ++depth;
            text += c;
        }
    }
    return text;
}

long double number(const std::string& expression) { return StrToFloat(CalculateExpression(expression)); }

// One comparison as "1" or "0"; "" for an operator that compares nothing.
std::string compare(const std::string& left, const std::string& op, const std::string& right) {
    if (op == "==" || op == "!=") {
        bool equal;
        try {
            equal = number(left) == number(right);
        } catch (const EConvertError&) {
            equal = JoinTextExpression(left) == JoinTextExpression(right);
        }
        return equal == (op == "==") ? "1" : "0";
    }
    if (op != "<" && op != "<=" && op != ">" && op != ">=") return "";
    const long double a = number(left), b = number(right);
    const bool holds = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
    return holds ? "1" : "0";
}

// The condition as arithmetic: each comparison becomes 1 or 0, "&&" a
// product and "||" a sum.
std::string arithmeticOf(const std::string& c) {
    // Brackets are copied as grouping just in a joined condition. With a=1 and b=3,
    // "(a==1)&&(b==2)" becomes "(1)*(0)"; with "||" it becomes "(1)+(0)".
    const bool joined = contains(c, "&&") || contains(c, "||");
    std::string out;
    size_t i = 0;
    while (i < c.size()) {
        if (c.compare(i, 2, "&&") == 0 || c.compare(i, 2, "||") == 0) {
            out += c[i] == '&' ? '*' : '+';
            i += 2;
            continue;
        }
        if (joined && c[i] == '(' && (i == 0 || joins(c[i - 1]))) {
            out += c[i++];
            continue;
        }
        if (joined && c[i] == ')' && (i + 1 == c.size() || joins(c[i + 1]))) {
            out += c[i++];
            continue;
        }
        const size_t op = c.find_first_of("=><!", i);
        if (op == std::string::npos) break;
        std::string oper(1, c[op]);
        if (op + 1 < c.size() && c[op + 1] == '=') oper += '=';
        size_t stop = c.size();
        // In a joined condition the right operand keeps its own brackets: in "(a==f(2))&&(b==1)"
        // the first ")" is followed by another and is passed over, giving "f(2)".
        for (size_t k = op + 1; k < c.size(); ++k)
            if (c[k] == ')' && (k + 1 == c.size() || joins(c[k + 1]))) {
                stop = k;
                break;
            }
        std::string right;
        // The range still holds the second character of "==" or "<="; leaving out each "=" drops
        // it.
        for (size_t k = op + 1; k < stop; ++k)
            if (c[k] != '=') right += c[k];
        out += compare(c.substr(i, op - i), oper, right);
        i = stop;
    }
    return out;
}

// The text between `from` and the first ";" after it.
std::string upToSemicolon(const std::string& s, size_t from) {
    if (from > s.size()) return {};
    const size_t semi = s.find(';', from);
    return s.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
}

std::string twice(const std::string& expression) { return CalculateExpression(CalculateExpression(expression)); }
std::string rounded(const std::string& expression) { return std::to_string(MacroRound(StrToFloat(twice(expression)))); }

}  // namespace

int32_t MacroRound(long double value) {
    if (!std::isfinite(value)) throw EMathError("Invalid floating point operation");
    const long double r = std::nearbyint(value);
    // The range is tested after rounding and before the cast: 2147483647.4 becomes 2147483647 and
    // passes, 2147483647.5 goes to 2147483648 and throws.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw EMathError("Floating point overflow");
    return int32_t(r);
}

int64_t MacroInteger(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    // Trailing text counts as a failure, so "10.5" and "3x" throw, as does a literal too large for
    // 64 bits.
    if (ec != std::errc() || end != last || first == last) throw EConvertError(text);
    return v;
}

bool EvalMacroCondition(const std::vector<std::string>& lines, size_t at, size_t* spanned) {
    size_t span = 1;
    const std::string text = conditionText(lines, at, span);
    if (spanned) *spanned = span;
    // "||" adds its terms, so two that hold give 2; anything from 1 up counts as true.
    return number(arithmeticOf(text)) >= 1.0L;
}

bool MacroRun::condition(size_t at) {
    // A condition over several lines costs the run a statement a line.
    size_t spanned = 1;
    const bool holds = EvalMacroCondition(lines_, at, &spanned);
    *executed_ += int64_t(spanned) - 1;
    return holds;
}

bool MacroDeclaration(const std::string& line) {
    static const struct {
        const char* keyword;
        const char* type;
    } kinds[] = {{"float ", "R"}, {"int ", "I"}, {"string ", "S"}};
    for (const auto& k : kinds) {
        const size_t at = line.find(k.keyword);
        if (at == std::string::npos) continue;
        const std::string rest = line.substr(at + std::char_traits<char>::length(k.keyword));
        const size_t nameEnd = rest.find_first_of("=;");
        const std::string name = rest.substr(0, nameEnd);
        // Declaring a name again reuses its variable: the type it has stays, while this line's
        // keyword decides how the new value is worked out.
        int32_t n = FindMacroVar(name);
        if (n == 0) n = AddMacroVar(k.type, name);
        if (nameEnd == std::string::npos || rest[nameEnd] != '=') return true;
        std::string expression = upToSemicolon(rest, nameEnd + 1);
        // An initial value that is just a variable's name is replaced by that variable's text
        // before it is evaluated.
        if (const int32_t named = FindMacroVar(expression)) expression = MacroVar(named).Value;
        const std::string value = k.type[0] == 'R' ? twice(expression)
                                  : k.type[0] == 'I' ? rounded(expression)
                                                     : JoinTextExpression(expression);
        MacroVar(n).Value = value;
        return true;
    }
    return false;
}

bool MacroAssignment(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !contains(line, ";")) return false;
    const int32_t n = FindMacroVar(line.substr(0, eq));
    // An assignment to an unknown name is taken and dropped; true keeps the hook from being asked
    // at MacroPlace::Last.
    if (n == 0) return true;
    const std::string expression = upToSemicolon(line, eq + 1);
    const char type = MacroVar(n).Type.empty() ? ' ' : MacroVar(n).Type[0];
    if (type == 'S') MacroVar(n).Value = JoinTextExpression(expression);
    else if (type == 'R') MacroVar(n).Value = twice(expression);
    else if (type == 'I') MacroVar(n).Value = rounded(expression);
    return true;
}

MacroRun::MacroRun(const std::vector<std::string>& lines, OwnStatements own) : lines_(lines), own_(std::move(own)) {}

// Braces are matched as whole lines, apart from "do{" and "}while". For "if(a==1)", "{", "do{",
// "n=1;", "}while(n<1);", "}" the depth goes to 1 at "do{", back to 0 at "}while", and the last
// line is returned.
size_t MacroRun::BodyEnd(size_t at) const {
    if (at + 1 >= lines_.size()) return at + 1;
    if (lines_[at + 1] != "{") return at + 1;
    int depth = 0;
    for (size_t j = at + 2; j < lines_.size(); ++j) {
        const std::string& s = lines_[j];
        if (s == "}" && depth == 0) return j;
        if (s == "{" || s == "do{") ++depth;
        else if (s == "}" || contains(s, "}while")) --depth;
    }
    // An unclosed block runs to the last line.
    return lines_.size() - 1;
}

bool MacroRun::Run(size_t first, size_t end) {
    end = std::min(end, lines_.size());
    for (size_t at = first; at < end;) {
        // The counter may be shared with other runs, so the limit then holds for them together;
        // the extra lines of a long condition are counted in as well.
        if (++*executed_ > MacroStatementLimit) return false;
        if (ifs_.size() + loops_.size() + fors_.size() > LevelLimit) return false;
        at = endOfStatement(statement(at));
    }
    return true;
}

// Returning `at` lets the run go on into the next line; returning the last line of a body skips
// it. "else if(" is not equal to "else" and so reaches ifStatement.
size_t MacroRun::statement(size_t at) {
    const std::string& l = lines_[at];
    if (own_ && own_(*this, at, MacroPlace::First)) return at;
    if (l == "do" || l == "do{") {
        LoopLevel d;
        d.doLine = at;
        d.isDo = true;
        loops_.push_back(d);
        return at;
    }
    if (contains(l, "while(")) return contains(l, ";") ? doEnd(at) : whileStatement(at);
    if (l == "else") return elseStatement(at);
    if (contains(l, "if(")) return ifStatement(at);
    if (contains(l, "for(")) return forStatement(at);
    if (own_ && own_(*this, at, MacroPlace::AfterLoops)) return at;
    if (MacroDeclaration(l) || MacroAssignment(l)) return at;
    if (own_) own_(*this, at, MacroPlace::Last);
    return at;
}

size_t MacroRun::endOfStatement(size_t at) {
    if (!loops_.empty() && !loops_.back().isDo && loops_.back().endLine == at) {
        // The while line itself runs again to test its condition; the mark makes whileStatement
        // use this level instead of opening another.
        loops_.back().retest = true;
        return loops_.back().whileLine;
    }
    if (!fors_.empty() && fors_.back().endLine == at) {
        ForLevel& f = fors_.back();
        if (!forContinues(f)) {
            fors_.pop_back();
            return at + 1;
        }
        // The counter lives in the level, so a change the body made to the variable is
        // overwritten. With "for(i=0;i<3;i++)" the body sees 0, 1 and 2, and i is left at 2, since
        // forContinues tests the next value before it is stored.
        f.counter = uint16_t(int64_t(f.counter) + f.step);
        MacroVar(f.variable).Value = std::to_string(f.counter);
        return f.forLine + 1;
    }
    return at + 1;
}

size_t MacroRun::ifStatement(size_t at) {
    // A plain "if(" opens a chain of its own; an "else if(" carries on the level left open by the
    // branch before.
    if (!contains(lines_[at], "else") || ifs_.empty()) ifs_.push_back({});
    const size_t end = BodyEnd(at);
    const bool last = end + 1 >= lines_.size() || !contains(lines_[end + 1], "else");
    bool runs = false;
    if (!ifs_.back().taken && condition(at)) runs = ifs_.back().taken = true;
    // The level stays open just while an else line follows the body, which needs to know whether a
    // branch ran.
    if (last) ifs_.pop_back();
    return runs ? at : end;
}

size_t MacroRun::elseStatement(size_t at) {
    const bool runs = ifs_.empty() || !ifs_.back().taken;
    if (!ifs_.empty()) ifs_.pop_back();
    return runs ? at : BodyEnd(at);
}

size_t MacroRun::forStatement(size_t at) {
    const std::string& l = lines_[at];
    const std::string header = l.substr(l.find("for(") + 4);
    const size_t eq = header.find('=');
    const size_t semi1 = header.find(';', eq == std::string::npos ? 0 : eq);
    const size_t semi2 = semi1 == std::string::npos ? std::string::npos : header.find(';', semi1 + 1);
    if (eq == std::string::npos || semi1 == std::string::npos || semi2 == std::string::npos) throw EConvertError(l);
    const std::string name = header.substr(0, eq);
    ForLevel f;
    f.forLine = at;
    f.variable = FindMacroVar(name);
    if (f.variable == 0) f.variable = AddMacroVar("R", name);
    // Start and limit have to be integer literals, not expressions, and are kept modulo 65536.
    f.counter = uint16_t(MacroInteger(header.substr(eq + 1, semi1 - eq - 1)));
    MacroVar(f.variable).Value = std::to_string(f.counter);

    const std::string test = header.substr(semi1 + 1, semi2 - semi1 - 1);
    const size_t op = test.find_first_of("<>");
    if (op != std::string::npos) {
        const bool orEqual = op + 1 < test.size() && test[op + 1] == '=';
        f.comparison = (test[op] == '<' ? 1 : 3) + (orEqual ? 1 : 0);
        f.limit = uint16_t(MacroInteger(test.substr(op + (orEqual ? 2 : 1))));
    }
    const size_t close = header.find(')', semi2 + 1);
    const std::string step = header.substr(semi2 + 1, close == std::string::npos ? std::string::npos : close - semi2 - 1);
    // The doubled signs are tested first, since "i++" also holds a "+", after which no number
    // stands. "i=i+2" gives 2 and "i=i-3" gives -3.
    if (contains(step, "++")) f.step = 1;
    else if (contains(step, "--")) f.step = -1;
    else if (const size_t plus = step.find('+'); plus != std::string::npos)
        f.step = int32_t(MacroInteger(step.substr(plus + 1)));
    else if (const size_t minus = step.find('-'); minus != std::string::npos)
        f.step = -int32_t(MacroInteger(step.substr(minus + 1)));
    f.endLine = BodyEnd(at);
    // The test is not made before the first pass; endOfStatement asks for it once the body is
    // done.
    fors_.push_back(f);
    return at;
}

bool MacroRun::forContinues(const ForLevel& f) const {
    // Computed in 64 bits, so a value below 0 is seen: "i>=0" with "i--" stops at -1, where a
    // 16-bit value would wrap to 65535 and go on.
    const int64_t next = int64_t(f.counter) + f.step;
    switch (f.comparison) {
    case 1: return next < f.limit;
    case 2: return next <= f.limit;
    case 3: return next > f.limit;
    case 4: return next >= f.limit;
    default: return false;
    }
}

size_t MacroRun::whileStatement(size_t at) {
    // The innermost loop, once it has gone round or when it is a do loop,
    // takes a while line as its own re-test.
    if (!loops_.empty() && (loops_.back().retest || loops_.back().isDo)) {
        if (condition(at)) return at;
        const size_t end = loops_.back().isDo ? BodyEnd(at) : loops_.back().endLine;
        // Removed before endOfStatement sees the end line, which would otherwise send the run back
        // to the while line.
        loops_.pop_back();
        return end;
    }
    LoopLevel w;
    w.whileLine = at;
    w.endLine = BodyEnd(at);
    if (!condition(at)) return w.endLine;
    loops_.push_back(w);
    return at;
}

size_t MacroRun::doEnd(size_t at) {
    if (loops_.empty() || !loops_.back().isDo) return at;
    // Leaving from the do line instead of running it again keeps this jump from opening a second
    // level.
    if (condition(at)) return loops_.back().doLine;
    loops_.pop_back();
    return at;
}
