#include "paste/number_text.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string GeneralNumberText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text(buf);
    const size_t e = text.find('e');
    if (e == std::string::npos) return text;
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::snprintf(buf, sizeof buf, "E%s%03d", exponent < 0 ? "-" : "", std::abs(exponent));
    return text.substr(0, e) + buf;
}
