// The text of a Word document: the "WordDocument" stream of a compound file
// (or, without one, the file's own bytes), in 8-bit Shift_JIS from 0x300 or
// in UTF-16 from 0x400 by the byte at offset 4. A file that is no compound
// file is plain text. Lines come out as UTF-8.
#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* DocOpenFailed = "ﾌｧｲﾙを開くことに失敗しました";
inline constexpr const char* DocReadIncomplete = "ﾌｧｲﾙを全て読み込むことが出来ませんでした.";

// False with the message when reading failed; lines read before stay in `lines`.
bool DocTextFromBytes(std::string_view file, std::vector<std::string>& lines, std::string& error);
bool ReadDocText(const std::string& path, std::vector<std::string>& lines, std::string& error);
// Text split at CR, LF and CR LF; a last line without an end is a line too.
std::vector<std::string> SplitTextLines(std::string_view text);
