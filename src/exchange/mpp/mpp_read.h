// The DRA-CAD MPP reader. An MPP file is a skipped header of 1,024 bytes and
// seven columns of 16-bit words, one word per slot; column 1 ends with -1 and
// so gives the number of slots. A record takes one slot (a line), two (a
// circle or arc) or two and its character slots (a text). What a read makes
// waits in its own list and reaches the slot only when the whole file was read.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "exchange/formats.h"

inline constexpr const char* MppNotMppMessage = "このファイルは DRA-CADファイルではありません。";
inline constexpr size_t MppHeaderSize = 1024;
inline constexpr int MppLine = 2, MppCircle = 3, MppSingleByteText = 5, MppDoubleByteText = 6;

// The columns as read. Slots count from 1; slot count() is the terminator.
// Words of columns 5 to 7 that extend the record of the slot before are
// filed under that record (extension), and the slot itself reads 0 there.
struct MppSlots {
    std::array<std::vector<int16_t>, 8> column;      // 1..7
    std::array<std::vector<int16_t>, 8> extension;   // 5..7

    size_t count() const { return column[1].size(); }
    // 0 for a slot before the first or after the last.
    int16_t at(int c, int64_t slot) const { return wordOf(column[size_t(c)], slot); }
    int16_t extensionOf(int c, int64_t slot) const { return wordOf(extension[size_t(c)], slot); }
    // The record kind a slot starts, 0 for none.
    int kind(int64_t slot) const { return slot >= 1 && uint64_t(slot) <= kinds.size() ? kinds[size_t(slot - 1)] : 0; }
    std::vector<uint8_t> kinds;   // of column 1, slot by slot

private:
    static int16_t wordOf(const std::vector<int16_t>& words, int64_t slot) {
        return slot >= 1 && uint64_t(slot) <= words.size() ? words[size_t(slot - 1)] : 0;
    }
};

// Nothing when the file ends before its columns do.
std::optional<MppSlots> ReadMppSlots(std::string_view bytes);
// The CP932 bytes of the text whose record starts at slot, padding included:
// six characters a character slot.
std::string MppTextBytes(const MppSlots& file, int64_t slot);

// The format table's MPP row.
FileResult ReadMppFile(const std::string& path, uint8_t slot, const FileContext& context);
// The same on a file's bytes.
FileResult ReadMppBytes(std::string_view bytes, uint8_t slot, const FileContext& context);
