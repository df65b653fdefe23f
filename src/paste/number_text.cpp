#include "paste/number_text.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

std::string GeneralNumberText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buf[64];
    // A whole number of up to 15 digits is the "%.15g" text of itself; most cells are.
    if (std::fabs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, int64_t(value)).ptr);
    // As "%.15g" writes it, with the exponent of three digits and no plus sign.
    char* const end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    char* const e = std::find(buf, end, 'e');
    if (e == end) return std::string(buf, end);
    *end = '\0';
    const int exponent = std::atoi(e + 1);
    const std::string digits = std::to_string(std::abs(exponent));
    return std::string(buf, e) + (exponent < 0 ? "E-" : "E") + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}
