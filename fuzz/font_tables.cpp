// Fuzz target of the reader of a font's substitution and positioning
// tables: the first byte says which of the two the rest is read as.
#include <cstddef>
#include <cstdint>
#include <vector>
#include <QByteArray>
#include "platform/font_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray table(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    std::vector<bool> glyphs(65536, false);
    AddShapingTriggers(table, (data[0] & 1) != 0, glyphs);
    if (glyphs.size() != 65536) __builtin_trap();
    return 0;
}
