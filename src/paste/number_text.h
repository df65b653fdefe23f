// The general number form of workbook values: 15 significant digits, fixed
// between 0.0001 and 10^15, else scientific with a three-digit exponent
// (1E020, 1.5E-005).
#pragma once
#include <string>

std::string GeneralNumberText(double value);
