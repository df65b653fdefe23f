// The general number form of workbook values: 15 significant digits, fixed
// between 0.0001 and 10^15, else scientific with a three-digit exponent
// (1E020, 1.5E-005).
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

// The form written into out, which holds NumberTextRoom characters; returns
// the end of the text.
constexpr int NumberTextRoom = 32;
char* GeneralNumberCharsNotWhole(double value, char* out);   // the rest
// Inline, as the whole numbers most cells hold take little more than the call.
inline char* GeneralNumberChars(double value, char* out) {
    // A whole number of up to 15 digits is the "%.15g" text of itself.
    // (Below 10^15 the conversion to an integer is exact where the value is whole.)
    if (std::fabs(value) < 1e15 && double(int64_t(value)) == value && !(value == 0 && std::signbit(value)))
        return std::to_chars(out, out + NumberTextRoom, int64_t(value)).ptr;
    return GeneralNumberCharsNotWhole(value, out);
}
std::string GeneralNumberText(double value);
