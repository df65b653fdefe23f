// What the text dialog's files share: the size list and the attribute prompt.
#pragma once
#include <array>
#include <cstdint>

struct TextSizeRow {
    const char* item;    // as the list shows it
    int32_t size;        // FSize
    const char* boxes;   // what 高さ and 幅 then show
};
// Rows 0..11 of the size list; row 12 is ﾕｰｻﾞｰ, the sizes of the two boxes.
inline constexpr std::array<TextSizeRow, 12> TextSizeRows{{{"1.0", 10, "1.0"},
                                                            {"1.5", 15, "1.5"},
                                                            {"2.0", 20, "2.0"},
                                                            {"2.5", 25, "2.5"},
                                                            {"3", 30, "3.0"},
                                                            {"4", 40, "4.0"},
                                                            {"5", 50, "5.0"},
                                                            {"6", 60, "6.0"},
                                                            {"7", 70, "7.0"},
                                                            {"8", 80, "8.0"},
                                                            {"9", 90, "9.0"},
                                                            {"10", 100, "10.0"}}};

// The row of a size, or ﾕｰｻﾞｰ (12) when no row has it.
int TextSizeRowOf(int32_t size);

// While attributes are changed the name goes into its slot (input/attribute_changes.h).
#include "input/attribute_changes.h"
