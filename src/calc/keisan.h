// The expression evaluators behind every numeric field and the macro
// language: arithmetic on typed text, and joining of text values.
#pragma once
#include <string>
#include "platform/faults.h"

// Both evaluators throw EConvertError (platform/faults.h) on a text that is no
// number where a number is needed; callers catch it and report the field in
// their own words ("数値入力エラー", "数値を入力してください。").

// The arithmetic evaluator: numbers, + - * /, parentheses, the names "PI",
// "YOUSIW", "YOUSIH", numeric macro variables and the functions SQR .. FRAC.
// Returns the result as text ("0" for an empty expression); throws EConvertError,
// and EMathError when a function has no finite value (SQRT(-1), LN(0)).
std::string CalculateExpression(const std::string& expression);

// The text evaluator of the macro language: operands joined by "+", macro
// variables by their values, "+" inside double quotes kept.
std::string JoinTextExpression(const std::string& expression);

// General number-to-text conversion: up to 15 significant digits, exponent
// form below 0.00001 and from 1E15 up ("1E-6", "1E+15").
std::string FloatToStr(long double value);
// ffFixed: fixed-point text with `digits` decimals and "." always
// ("-90.00"); a value with more whole digits than `precision` takes the
// general form with `precision` significant digits ("1.2345678901E+10" for
// precision 10). ffExponent: `precision` significant digits and an exponent
// of at least `digits` digits with its sign ("1.234568E+0003").
enum TFloatFormat { ffFixed, ffExponent };
std::string FloatToStrF(long double value, TFloatFormat format, int precision, int digits);
// Text to number as numeric fields take it: blanks around, optional sign,
// digits with "." and an optional exponent. Throws EConvertError.
long double StrToFloat(const std::string& text);
