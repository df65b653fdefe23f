// The general number form of workbook values: 15 significant digits, fixed
// between 0.0001 and 10^15, else scientific with a three-digit exponent
// (1E020, 1.5E-005).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// A text of up to 16 characters held in a number, the first character in the
// lowest byte: the short texts most cells hold are made in registers, with no
// loop over a buffer.
struct ShortNumberText {
    unsigned __int128 chars = 0;
    size_t size = 0;
};

namespace number_text_detail {
inline constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline uint64_t digitPair(uint32_t v) {
    uint16_t pair;
    std::memcpy(&pair, digitPairs + 2 * v, 2);
    return pair;
}

// The digits of v (below 10^8) in a word, the first in the lowest byte; n
// gets their count.
inline uint64_t digitsWord(uint32_t v, size_t& n) {
    uint64_t w = 0;
    n = 0;
    for (; v >= 100; v /= 100, n += 2) w = w << 16 | digitPair(v % 100);
    if (v >= 10) return n += 2, w << 16 | digitPair(v);
    return n += 1, w << 8 | uint64_t('0' + v);
}

// The text of m / 10^k (m below 10^9, k of 1 or 2) in the fixed form, its
// trailing zeros dropped.
inline ShortNumberText decimalText(bool negative, uint32_t m, int k) {
    // Divided by constants, which need no division instruction.
    const uint32_t whole = k == 1 ? m / 10 : m / 100;
    uint32_t fraction = k == 1 ? m % 10 : m % 100;
    ShortNumberText t;
    t.chars = digitsWord(whole, t.size);
    if (k == 2 && fraction % 10 == 0) fraction /= 10, k = 1;
    if (fraction != 0) {
        const uint64_t digits = k == 1 ? uint64_t('0' + fraction) : digitPair(fraction);
        t.chars |= static_cast<unsigned __int128>(uint64_t('.') | digits << 8) << (8 * t.size);
        t.size += 1 + size_t(k);
    }
    if (negative) [[unlikely]]
        t.chars = t.chars << 8 | '-', ++t.size;
    return t;
}
}  // namespace number_text_detail

// The text of a whole number below 10^15 in magnitude. This and the next are
// forced inline: a cell's number takes little more than the call.
[[gnu::always_inline]] inline ShortNumberText WholeNumberText(int64_t value) {
    using namespace number_text_detail;
    const uint64_t a = value < 0 ? uint64_t(-value) : uint64_t(value);
    ShortNumberText t;
    if (a < 100000000) {
        t.chars = digitsWord(uint32_t(a), t.size);
    } else {
        // The first digits, then the last eight with their zeros.
        t.chars = digitsWord(uint32_t(a / 100000000), t.size);
        uint32_t low = uint32_t(a % 100000000);
        uint64_t eight = 0;
        for (int i = 0; i < 4; ++i, low /= 100) eight = eight << 16 | digitPair(low % 100);
        t.chars |= static_cast<unsigned __int128>(eight) << (8 * t.size);
        t.size += 8;
    }
    if (value < 0) [[unlikely]]
        t.chars = t.chars << 8 | '-', ++t.size;
    return t;
}

// The general form of a whole number below 10^15, or of a value between
// 0.0001 and 10^6 with one or two decimals; false for any other value.
[[gnu::always_inline]] inline bool ShortGeneralNumber(double value, ShortNumberText& t) {
    const double magnitude = std::fabs(value);
    // Below 10^15 the conversion to an integer is exact where the value is whole.
    if (magnitude < 1e15 && double(int64_t(value)) == value && !(value == 0 && std::signbit(value)))
        return t = WholeNumberText(int64_t(value)), true;
    // The first of 10 and 100 that makes the value whole and gives it back,
    // as the general form finds its decimals.
    if (magnitude >= 1e-4 && magnitude < 1e6)
        for (const int k : {1, 2}) {
            const double m = value * (k == 1 ? 10.0 : 100.0);
            if (double(int32_t(m)) == m && m / (k == 1 ? 10.0 : 100.0) == value)
                return t = number_text_detail::decimalText(m < 0, uint32_t(std::fabs(m)), k), true;
        }
    return false;
}

// The form of any other value written into out, which holds NumberTextRoom
// characters; returns the end of the text.
constexpr int NumberTextRoom = 32;
char* GeneralNumberCharsNotShort(double value, char* out);
std::string GeneralNumberText(double value);
