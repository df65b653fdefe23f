// The general number form of workbook values: 15 significant digits, fixed
// between 0.0001 and 10^15, else scientific with a three-digit exponent
// (1E020, 1.5E-005).
#pragma once
#include <string>

// The form written into out, which holds NumberTextRoom characters; returns
// the end of the text.
constexpr int NumberTextRoom = 32;
char* GeneralNumberChars(double value, char* out);
std::string GeneralNumberText(double value);
