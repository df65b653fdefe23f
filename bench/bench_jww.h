// The bytes of JWW drawings for benchmarks: little-endian values, and the
// header of a version-600 A3 drawing at 1/100 up to its record area.
#pragma once
#include <cstdint>
#include <string>

template <typename T> void JwwPut(std::string& s, T v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); }

inline std::string JwwBenchHeader() {
    std::string s = "JwwData.";
    JwwPut<int32_t>(s, 600);
    s += '\0';
    JwwPut<int32_t>(s, 3), JwwPut<int32_t>(s, 0);
    for (int g = 0; g < 16; ++g) {
        JwwPut<int32_t>(s, 1), JwwPut<int32_t>(s, 0), JwwPut<double>(s, 100), JwwPut<int32_t>(s, 0);
        for (int l = 0; l < 16; ++l) JwwPut<int32_t>(s, 1), JwwPut<int32_t>(s, 0);
    }
    s.append(21 * 4 + 3 * 8 + 2 * 4 + 5 * 8 + 272 + 1522, '\0');
    return s;
}
