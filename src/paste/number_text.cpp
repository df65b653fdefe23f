#include "paste/number_text.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr double powersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The decimal m / 10^k (m of at most 15 digits) in fixed form, no trailing
// zeros. The digits are written one place on and moved by hand: a copy of
// a few bytes through the library costs more than the digits themselves.
char* fixedChars(int64_t m, int k, char* p) {
    if (m < 0) *p++ = '-', m = -m;
    char* end = std::to_chars(p + 1, p + 24, m).ptr;
    const int n = int(end - (p + 1));
    if (n > k) {
        for (int i = 0; i < n - k; ++i) p[i] = p[i + 1];
        p[n - k] = '.';
    } else {
        // "0.", then k - n zeros, then the digits.
        const int shift = k - n + 1;
        for (int i = n; i >= 1; --i) p[i + shift] = p[i];
        p[0] = '0', p[1] = '.';
        for (int i = 2; i < 2 + k - n; ++i) p[i] = '0';
        end = p + 2 + k;
    }
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    return end;
}

}  // namespace

char* GeneralNumberCharsNotShort(double value, char* out) {
    if (std::isnan(value)) return std::copy_n("NAN", 3, out);
    if (std::isinf(value)) return value < 0 ? std::copy_n("-INF", 4, out) : std::copy_n("INF", 3, out);
    // A value that is the nearest double to m / 10^k with m of at most 15
    // digits: that decimal is the nearest one of 15 digits too, since a double
    // is finer than 15 digits, so it is the "%.15g" text. Fixed form only.
    if (std::fabs(value) >= 1e-4 && std::fabs(value) < 1e14)
        for (int k = 1; k < 10; ++k) {
            const double m = value * powersOfTen[k];
            if (std::fabs(m) >= 1e15) break;
            if (double(int64_t(m)) == m && m / powersOfTen[k] == value) return fixedChars(int64_t(m), k, out);
        }
    // As "%.15g" writes it, with the exponent of three digits and no plus sign.
    char buf[64];
    char* const end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    char* const e = std::find(buf, end, 'e');
    char* p = std::copy(buf, e, out);
    if (e == end) return p;
    // The exponent is written with its sign and at least two digits.
    int x = 0;
    for (const char* d = e + 2; d < end; ++d) x = x * 10 + (*d - '0');
    *p++ = 'E';
    if (e[1] == '-') *p++ = '-';
    *p++ = char('0' + x / 100 % 10), *p++ = char('0' + x / 10 % 10), *p++ = char('0' + x % 10);
    return p;
}

std::string GeneralNumberText(double value) {
    ShortNumberText t;
    char buf[NumberTextRoom];
    if (!ShortGeneralNumber(value, t)) return std::string(buf, GeneralNumberCharsNotShort(value, buf));
    std::memcpy(buf, &t.chars, sizeof t.chars);
    return std::string(buf, t.size);
}
