// The expression evaluators of numeric fields and of the macro language.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "state/workingview.h"
#include "store/drawings.h"
#include "calc/keisan.h"
#include "state/macro_settings.h"

namespace {

constexpr const char* error = "error";
constexpr const char* mathError = "math error";

enum Evaluator { Numeric, Text };

struct Case {
    Evaluator evaluator;
    std::string expression;
    std::string expected;   // "error" when EConvertError is raised, "math error" for EMathError
    std::vector<TMacroVariable> variables = {};
};

const Case cases[] = {
    // Plain numbers and the fixed format: at most 5 decimals, trailing zeros dropped.
    {Numeric, "", "0"},
    {Numeric, "12.5", "12.5"},
    {Numeric, "3", "3"},
    {Numeric, "1/3", "0.33333"},
    {Numeric, "2.50", "2.5"},
    {Numeric, "-5", "-5"},
    {Numeric, "0.000001", "0"},
    // Ten significant digits; more than ten before the point go to exponent form.
    {Numeric, "1234567.891234", "1234567.891"},
    {Numeric, "9999999999", "9999999999"},
    {Numeric, "9999999999.7", "1E+10"},
    {Numeric, "12345678901", "1.23456789E+10"},
    {Numeric, "-2.5e20", "-2.5E+20"},
    {Numeric, "3e778", "3E+778"},
    {Numeric, "-0.0000000001", "0"},
    // Precedence: innermost group, then products, then sums; signs of operands.
    {Numeric, "1+2*3", "7"},
    {Numeric, "(1+2)*3", "9"},
    {Numeric, "2*-3", "-6"},
    {Numeric, "2+-3", "-1"},
    {Numeric, "1+2+3*4", "15"},
    {Numeric, "1+2*3-4*5", "-13"},
    {Numeric, "(1+2*3)*(4*5)", "140"},
    {Numeric, "10-2-3", "5"},
    {Numeric, "5-", "5"},
    // Intermediate results are single precision.
    {Numeric, "100000.1*1", "100000.1016"},
    {Numeric, "16777217+0", "16777216"},
    // Names.
    {Numeric, "PI", "3.142"},
    {Numeric, "PI*1000", "3142"},
    {Numeric, "YOUSIW/2", "21000"},
    {Numeric, "YOUSIH", "29700"},
    // Functions, in capitals only; an angle in radians.
    {Numeric, "SQRT(16)+SQR(3)", "13"},
    {Numeric, "ABS(-2.5)", "2.5"},
    {Numeric, "INT(2.7)", "2"},
    {Numeric, "INT(-2.7)", "-2"},
    {Numeric, "FRAC(2.75)", "0.75"},
    {Numeric, "-SQRT(16)", "-4"},
    {Numeric, "SQRT(2)", "1.41421"},
    {Numeric, "ARCTAN(1)*4", "3.14159"},
    {Numeric, "COS(0)+SIN(0)", "1"},
    {Numeric, "EXP(1)", "2.71828"},
    {Numeric, "LN(1)", "0"},
    {Numeric, "RANDOM(1)", "0"},
    {Numeric, "RANDOM(-1E30)", "0"},
    {Numeric, "RANDOM(2222E22)", error},
    {Numeric, "sin(1)", error},
    // Macro variables: numeric types only, the last of a name wins, before the names.
    {Numeric, "A*2", "5", {{"R", "A", "2.5"}}},
    {Numeric, "(A)+1", "3.5", {{"Real", "A", "2.5"}}},
    {Numeric, "B", "2", {{"I", "B", "1"}, {"I", "B", "2"}}},
    {Numeric, "PI", "10", {{"I", "PI", "10"}}},
    {Numeric, "S*2", error, {{"S", "S", "3"}}},
    // Errors: no number, empty group, division by zero, exponent-form intermediates.
    {Numeric, "abc", error},
    {Numeric, "()", error},
    {Numeric, "2*", error},
    {Numeric, "1/0", error},
    {Numeric, "0/0", error},
    {Numeric, "1/1000000", error},
    {Numeric, "1E8*1E8", error},
    // A function without a finite value is an arithmetic fault.
    {Numeric, "SQRT(-1)", mathError},
    {Numeric, "LN(0)", mathError},
    {Numeric, "EXP(100000)", mathError},
    // A "(" never closed, and a variable that names itself, end in an error, not a loop.
    {Numeric, "(1+2", error},
    {Numeric, "(1+2))(", error},
    {Numeric, "(Z)", error, {{"R", "Z", "(Z)"}}},
    // The text evaluator.
    {Text, "", ""},
    {Text, "A+\"+\"+A", "abc+abc", {{"S", "A", "abc"}}},
    {Text, "\"x\"+\"y\"", "xy"},
    {Text, "(A+A)+x", "abcabcx", {{"S", "A", "abc"}}},
    {Text, "N", "12", {{"I", "N", "12"}}},
    {Text, "(A", error},
    {Text, "A+x", error, {{"S", "A", "A+A"}}},
};

std::string evaluate(const Case& c) {
    try {
        return c.evaluator == Numeric ? CalculateExpression(c.expression) : JoinTextExpression(c.expression);
    } catch (const EConvertError&) {
        return error;
    } catch (const EMathError&) {
        return mathError;
    }
}

}  // namespace

TEST(Keisan, Cases) {
    PaperWidth = 420;
    PaperHeight = 297;
    ScaleDenominator = 100;
    for (const Case& c : cases) {
        MacroVariables = c.variables;
        MacroVarCount = int32_t(c.variables.size());
        EXPECT_EQ(evaluate(c), c.expected) << (c.evaluator == Numeric ? "Keisan " : "KeisanS ") << c.expression;
    }
}

// Only the first MacroVarCount entries of the table are in use.
TEST(Keisan, VariablesBeyondTheCountAreUnused) {
    MacroVariables = {{"R", "A", "1"}, {"R", "A", "7"}};
    MacroVarCount = 1;
    EXPECT_EQ(CalculateExpression("A"), "1");
    MacroVarCount = 5;   // more than the table holds
    EXPECT_EQ(CalculateExpression("A"), "7");
}

// Intermediate values carry 15 digits of their single-precision value; tiny
// and huge ones print in exponent form, which the next step cannot read.
TEST(Keisan, NumberToText) {
    EXPECT_EQ(FloatToStr(0.1f), "0.100000001490116");
    EXPECT_EQ(FloatToStr(-6.0f), "-6");
    EXPECT_EQ(FloatToStr(0.00001L), "0.00001");
    EXPECT_EQ(FloatToStr(1e-6L), "1E-6");
    EXPECT_EQ(FloatToStr(1e15L), "1E+15");
    EXPECT_EQ(FloatToStr(999999986991104.0L), "999999986991104");
    for (const char* bad : {"", " ", "1e", "inf", "nan", "0x10", "1,5", "--1", ".", "1E99999"})
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
    EXPECT_EQ(StrToFloat(" +1.5E2 "), 150.0L);
    EXPECT_EQ(StrToFloat("5."), 5.0L);
    EXPECT_EQ(StrToFloat(".5"), 0.5L);
}

TEST(FloatToStrF, FixedWithTwoDecimalsAndAPoint) {
    struct Row {
        long double value;
        const char* text;
    };
    for (const Row r : {Row{-90, "-90.00"}, Row{180, "180.00"}, Row{1234.567L, "1234.57"}, Row{-0.001L, "0.00"},
                        Row{0, "0.00"}, Row{27700, "27700.00"}, Row{1e15L, "1E+15"}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(FloatToStrF(r.value, ffFixed, 12, 2), r.text);
    }
}

// Beyond its whole digits the fixed form turns general with the precision's
// digits; the exponent form pads its exponent, the sign always written.
TEST(FloatToStrF, TheGeneralFormBeyondThePrecisionAndThePaddedExponentForm) {
    struct Row {
        long double value;
        TFloatFormat format;
        int precision, digits;
        const char* text;
    };
    const Row rows[] = {
        {1234567936.0L, ffFixed, 10, 2, "1234567936.00"},
        {12345678848.0L, ffFixed, 10, 2, "1.234567885E+10"},
        {-12345678848.0L, ffFixed, 10, 2, "-1.234567885E+10"},
        {1200, ffExponent, 7, 4, "1.200000E+0003"},
        {-0.00012L, ffExponent, 7, 4, "-1.200000E-0004"},
        {0, ffExponent, 7, 4, "0.000000E+0000"},
        {9.9999996L, ffExponent, 7, 4, "1.000000E+0001"},
        {1.5e-300L, ffExponent, 7, 4, "1.500000E-0300"},
    };
    for (const Row& r : rows) EXPECT_EQ(FloatToStrF(r.value, r.format, r.precision, r.digits), r.text) << r.text;
}
