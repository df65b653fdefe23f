// JIS X 0208 codes, in which DRA-CAD files keep their double-byte texts, as
// CP932 bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

struct JisResult {
    uint8_t length = 0;
    char bytes[2] = {};
};
// The result of every 16-bit code, made once as the program starts.
extern const std::array<JisResult, 0x10000>& JisTable;

// The CP932 bytes of one code (row in the high byte, cell in the low byte):
// the character the shift coding gives, where CP932 has one; nothing for the
// three codes without a character; else the code's low byte alone, which is
// how row 3's full-width digits and letters come out as ASCII. A low byte
// that would start a double-byte character or is no character gives "?".
// The view stays valid for the whole run.
inline std::string_view JIS(int16_t code) {
    const JisResult& r = JisTable[uint16_t(code)];
    return {r.bytes, r.length};
}
