/*
 * Works out the answer for all 65,536 codes once, so that a lookup is one array read. Each code
 * goes through ofCode, which falls back to single on the low byte. JisTable is bound during
 * start-up, so another source's static initialiser must not rely on it.
 */
#include "exchange/mpp/jis.h"

#include "platform/sjis.h"

namespace {

constexpr unsigned First = 0x2121, Last = 0x7E7E;

JisResult single(uint8_t b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const bool none = b == 0x80 || b == 0xA0 || b >= 0xFD || (b > 0 && b < 0x20) || b == 0x7F;
    return {1, {lead || none ? '?' : char(b), 0}};
}

// The shift coding's two bytes where CP932 has a character there.
JisResult ofCode(unsigned code) {
    const unsigned j1 = code >> 8, j2 = code & 0xFF;
    // Row 3 stays ASCII: the files spell digits and Latin letters that way.
    if (code < First || code > Last || j2 < 0x21 || j2 > 0x7E || j1 == 0x23) return single(uint8_t(j2));
    if (code == 0x2121) return {2, {' ', ' '}};
    if (code == 0x2639 || code == 0x2659 || code == 0x2D3F) return {};
    const unsigned lead = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    // The trail skips 0x7F, hence the two offsets for odd rows. Code 0x2422 gives lead 0x12 + 0x70
    // = 0x82 and trail 0x22 + 0x7E = 0xA0.
    const unsigned trail = j1 % 2 ? j2 + (j2 <= 0x5F ? 0x1F : 0x20) : j2 + 0x7E;
    const JisResult pair{2, {char(lead), char(trail)}};
    return SjisToUtf8(std::string_view(pair.bytes, 2)) == "?" ? single(uint8_t(j2)) : pair;
}

const std::array<JisResult, 0x10000>& made() {
    static const std::array<JisResult, 0x10000> table = [] {
        std::array<JisResult, 0x10000> t;
        for (unsigned c = 0; c < t.size(); ++c) t[c] = ofCode(c);
        return t;
    }();
    return table;
}

}  // namespace

const std::array<JisResult, 0x10000>& JisTable = made();
