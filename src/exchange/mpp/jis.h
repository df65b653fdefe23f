// JIS X 0208 codes, in which DRA-CAD files keep their double-byte texts, as
// CP932 bytes.
#pragma once
#include <cstdint>
#include <string_view>

// The CP932 bytes of one code (row in the high byte, cell in the low byte):
// the character the shift coding gives, where CP932 has one; nothing for the
// three codes without a character; else the code's low byte alone, which is
// how row 3's full-width digits and letters come out as ASCII. A low byte
// that would start a double-byte character or is no character gives "?".
// The view stays valid for the whole run.
std::string_view JIS(int16_t code);
