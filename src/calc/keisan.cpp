// The expression evaluators. Both rewrite the text step by step: the innermost
// parenthesised group is computed and put back as text until nothing is left.
// Intermediate values go back into the text as single-precision numbers
// printed with 15 digits; that is what makes 0.1 carry as 0.100000001490116.
#include "calc/keisan.h"
#include "calc/keisan_faults.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <string_view>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/macro_settings.h"
#include "store/drawings.h"

namespace {

// A variable whose value names itself would rewrite forever; beyond these the
// expression is refused. Each rewrite copies the text, so the copies count too.
constexpr int maxRewrites = 10000;
constexpr size_t maxTextLength = 1 << 16;
constexpr size_t maxTextWritten = 1 << 21;

struct RewriteBudget {
    const std::string& expression;
    int rewrites = 0;
    size_t written = 0;
    void spend(const std::string& text) {
        written += text.size();
        if (++rewrites > maxRewrites || text.size() > maxTextLength || written > maxTextWritten)
            throw EConvertError(expression);
    }
};

const TMacroVariable* findVariable(const std::string& name, bool numericOnly) {
    const int count = std::min<int>(MacroVarCount, int(MacroVariables.size()));
    for (int i = count - 1; i >= 0; --i) {
        const TMacroVariable& v = MacroVariables[size_t(i)];
        if (v.Name != name) continue;
        if (!numericOnly || (!v.Type.empty() && (v.Type[0] == 'R' || v.Type[0] == 'I'))) return &v;
    }
    return nullptr;
}

float toSingle(long double value, const std::string& text) {
    const float f = float(value);
    if (!std::isfinite(f)) throw EConvertError(text);
    return f;
}

float paperWidthReal() { return PaperWidth * ScaleDenominator; }
float paperHeightReal() { return PaperHeight * ScaleDenominator; }

float resolveOperand(const std::string& operand) {
    if (const TMacroVariable* v = findVariable(operand, true)) return toSingle(StrToFloat(v->Value), operand);
    if (operand == "PI") return 3.142f;
    if (operand == "YOUSIW") return paperWidthReal();
    if (operand == "YOUSIH") return paperHeightReal();
    return toSingle(StrToFloat(operand), operand);
}

std::string singleText(float value) {
    if (!std::isfinite(value)) throw ENoFiniteResult(std::to_string(value));
    return FloatToStr(value);
}

// Text after position `from` up to the next of `stops`, or the end.
size_t operandEnd(const std::string& t, size_t from, const char* stops) {
    const size_t end = from < t.size() ? t.find_first_of(stops, from + 1) : std::string::npos;
    return end == std::string::npos ? t.size() : end;
}

bool isLoneNegative(const std::string& t) {
    return !t.empty() && t[0] == '-' && t.find_first_of("+-", 1) == std::string::npos;
}

// Products and quotients left to right; the text before the left operand stays as it is.
void evaluateProducts(std::string& t) {
    size_t op;
    while ((op = t.find_first_of("*/")) != std::string::npos) {
        size_t leftStart = 0;
        for (size_t i = 1; i < op; ++i)
            if (t[i] == '+' || t[i] == '-') leftStart = i + 1;
        const size_t rightEnd = operandEnd(t, op + 1, "*/+-");
        const float a = resolveOperand(t.substr(leftStart, op - leftStart));
        const float b = resolveOperand(t.substr(op + 1, rightEnd - op - 1));
        const float v = t[op] == '*' ? a * b : a / b;
        t = t.substr(0, leftStart) + singleText(v) + t.substr(rightEnd);
    }
}

// Sums and differences left to right; a sign in first place belongs to the number.
void evaluateSums(std::string& t) {
    while (!isLoneNegative(t) && t.find_first_of("+-") != std::string::npos) {
        const size_t op = t.find_first_of("+-", 1);
        if (op == std::string::npos) {   // a lone "+5": nothing left to add
            t = singleText(resolveOperand(t));
            return;
        }
        const size_t rightEnd = operandEnd(t, op + 1, "+-");
        const std::string right = t.substr(op + 1, rightEnd - op - 1);
        const float a = resolveOperand(t.substr(0, op));
        const float b = right.empty() ? 0.0f : resolveOperand(right);
        t = singleText(t[op] == '+' ? a + b : a - b) + t.substr(rightEnd);
    }
}

void evaluateFlat(std::string& t) {
    evaluateProducts(t);
    evaluateSums(t);
}

// The innermost group: from the last "(" before the first ")" to that ")".
struct Group {
    std::string prefix, inner, suffix;
};

Group innermostGroup(const std::string& s, const std::string& expression) {
    const size_t close = s.find(')');
    if (close == std::string::npos) throw EConvertError(expression);   // "(" never closed
    const size_t open = close == 0 ? std::string::npos : s.rfind('(', close - 1);
    const size_t innerStart = open == std::string::npos ? 0 : open + 1;
    return {open == std::string::npos ? std::string() : s.substr(0, open), s.substr(innerStart, close - innerStart),
            s.substr(close + 1)};
}

long double randomBelow(long double x) {
    const long double n = std::nearbyint(x);
    if (n < 1) return 0;
    // The old runtime took the bound as a 64-bit integer and refused the rest.
    if (n > 0x1p63L - 1) throw EConvertError(FloatToStr(x));
    std::mt19937_64 gen(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int64_t>(0, int64_t(n) - 1)(gen);
}

struct Function {
    const char* name;
    long double (*apply)(long double);
};

// Tested in this order against the end of the text before "(".
const Function functions[] = {
    {"SQR", [](long double x) { return x * x; }},
    {"SQRT", [](long double x) { return std::sqrt(x); }},
    {"SIN", [](long double x) { return std::sin(x); }},
    {"COS", [](long double x) { return std::cos(x); }},
    {"ARCTAN", [](long double x) { return std::atan(x); }},
    {"RANDOM", randomBelow},
    {"EXP", [](long double x) { return std::exp(x); }},
    {"ABS", [](long double x) { return std::fabs(x); }},
    {"LN", [](long double x) { return std::log(x); }},
    {"INT", [](long double x) { return std::trunc(x); }},
    {"FRAC", [](long double x) { return x - std::trunc(x); }},
};

void applyFunction(std::string& prefix, std::string& inner) {
    for (const Function& f : functions) {
        const std::string_view name(f.name);
        if (!std::string_view(prefix).ends_with(name)) continue;
        const long double v = f.apply(StrToFloat(inner));
        if (!std::isfinite(v)) throw EMathError(std::string(name) + "(" + inner + ")");
        inner = FloatToStr(v);
        prefix.erase(prefix.end() - std::ptrdiff_t(name.size()), prefix.end());
        return;
    }
}

std::string trimZeros(std::string t) {
    if (t.find('.') == std::string::npos) return t;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

// "1.50000e+20" as the program writes it: "1.5E+20".
std::string exponentForm(const std::string& scientific) {
    const size_t e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    return trimZeros(scientific.substr(0, e)) + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

// Fixed notation rounded to 10 significant digits, at most 5 decimals, trailing
// zeros dropped; a value with more than 10 digits before the point is written
// in exponent form ("1.5E+20") instead, as the fixed format of the old runtime did.
std::string formatResult(long double x) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 9);
    if (r.ec != std::errc()) throw EConvertError("");
    long double rounded = 0;
    std::from_chars(buf, r.ptr, rounded);
    if (std::fabs(rounded) >= 1e10L) return exponentForm(std::string(buf, r.ptr));
    r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 5);
    if (r.ec != std::errc()) throw EConvertError("");
    std::string t = trimZeros(std::string(buf, r.ptr));
    return t == "-0" ? "0" : t;
}

bool isSingleNumberText(const std::string& s) {
    return s.find_first_of("+*/") == std::string::npos && s.find('-', 1) == std::string::npos;
}

std::string variableOrName(std::string s) {
    if (const TMacroVariable* v = findVariable(s, true)) return v->Value;
    if (s == "PI") return "3.142";
    if (s == "YOUSIW") return singleText(paperWidthReal());
    if (s == "YOUSIH") return singleText(paperHeightReal());
    return s;
}

const std::string plusMarker = "#&#";

// Double quotes go; a "+" inside a quoted pair is marked so it is no operator.
std::string markQuotedPluses(const std::string& expression) {
    std::string s;
    for (size_t i = 0; i < expression.size(); ++i) {
        if (expression[i] != '"') {
            s += expression[i];
            continue;
        }
        const size_t close = expression.find('"', i + 1);
        if (close == std::string::npos) continue;   // an unpaired quote only disappears
        for (size_t j = i + 1; j < close; ++j)
            if (expression[j] == '+') s += plusMarker;
            else s += expression[j];
        i = close;
    }
    return s;
}

std::string textValue(const std::string& operand) {
    const TMacroVariable* v = findVariable(operand, false);
    return v ? v->Value : operand;
}

void joinOperands(std::string& g, RewriteBudget& budget) {
    size_t plus;
    while ((plus = g.find('+')) != std::string::npos) {
        const size_t next = g.find('+', plus + 1);
        const std::string b = g.substr(plus + 1, (next == std::string::npos ? g.size() : next) - plus - 1);
        g = textValue(g.substr(0, plus)) + textValue(b) + (next == std::string::npos ? "" : g.substr(next));
        budget.spend(g);
    }
    g = textValue(g);
}

}  // namespace

namespace {

// The general form with `precision` significant digits: fixed notation
// without trailing zeros, exponent form below 0.00001 and from 10^precision up.
std::string generalForm(long double value, int precision) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) throw EConvertError("no finite number");
    char buf[160];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    const std::string sci(buf, r.ptr);
    const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
    if (exponent < -5 || exponent >= precision) return exponentForm(sci);
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision - 1 - exponent);
    return trimZeros(std::string(buf, r.ptr));
}

// d.dddE+dddd: the mantissa's digits as given, the exponent padded.
std::string exponentText(long double value, int precision, int digits) {
    if (!std::isfinite(value)) throw EConvertError("no finite number");
    // Built in place: the exchange file writes tens of thousands of these.
    char buf[200];
    const auto r = std::to_chars(buf, buf + 160, value, std::chars_format::scientific, std::max(precision - 1, 0));
    char* e = std::find(buf, r.ptr, 'e');
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);
    const unsigned magnitude = unsigned(std::abs(exponent));
    char power[16];
    const auto p = std::to_chars(power, power + sizeof power, magnitude);
    const int width = int(p.ptr - power);
    std::string text(buf, e);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    if (width < digits) text.append(size_t(digits - width), '0');
    text.append(power, p.ptr);
    return text;
}

}  // namespace

std::string FloatToStr(long double value) { return generalForm(value, 15); }

std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits) {
    precision = std::clamp(precision, 1, 18);
    if (format == ffExponent) return exponentText(value, precision, digits);
    // More whole digits than the precision: the general form instead. Below
    // 10^(precision-1) there cannot be, and the logarithm is slow enough to
    // matter for a figure of thousands of recorded numbers.
    static constexpr long double Below[] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                            1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L};
    if (!(std::fabs(value) < Below[precision - 1]) && value != 0 && std::isfinite(value) &&
        std::floor(std::log10(std::fabs(value))) + 1 > precision)
        return generalForm(value, precision);
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::fixed, digits);
    std::string text(buf, r.ptr);
    // A value that rounds to zero shows no sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

long double StrToFloat(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) throw EConvertError(text);
    std::string_view t(text.data() + first, last - first + 1);
    // Only the plain decimal form: no "inf", "nan" or hexadecimal.
    size_t i = 0, digits = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
    if (digits > 0 && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const size_t expStart = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
        i = j > expStart ? j : t.size() + 1;
    }
    if (digits == 0 || i != t.size()) throw EConvertError(text);
    std::string_view number = t[0] == '+' ? t.substr(1) : t;
    long double value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value)) throw EConvertError(text);
    return value;
}

std::string CalculateExpression(const std::string& expression) {
    if (expression.empty()) return "0";
    RewriteBudget budget{expression};
    std::string s = expression;
    while (s.find('(') != std::string::npos) {
        Group group = innermostGroup(s, expression);
        evaluateFlat(group.inner);
        if (const TMacroVariable* v = findVariable(group.inner, true)) group.inner = v->Value;
        applyFunction(group.prefix, group.inner);
        s = group.prefix + group.inner + group.suffix;
        budget.spend(s);
    }
    evaluateFlat(s);
    s = variableOrName(s);
    return isSingleNumberText(s) ? formatResult(StrToFloat(s)) : s;
}

std::string JoinTextExpression(const std::string& expression) {
    if (expression.empty()) return "";
    RewriteBudget budget{expression};
    std::string s = markQuotedPluses(expression);
    while (s.find('(') != std::string::npos) {
        Group group = innermostGroup(s, expression);
        joinOperands(group.inner, budget);
        s = group.prefix + group.inner + group.suffix;
        budget.spend(s);
    }
    joinOperands(s, budget);
    std::string out;
    for (size_t p = 0;;) {
        const size_t q = s.find(plusMarker, p);
        if (q == std::string::npos) return out.append(s, p);
        out.append(s, p, q - p) += '+';
        p = q + plusMarker.size();
    }
}

