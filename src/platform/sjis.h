// The one CP932 (Shift_JIS) codec: UTF-8 in memory, CP932 in files. Lengths
// and cuts count CP932 bytes, and a cut never splits a character.
#pragma once
#include <string>
#include <string_view>

std::string Utf8ToSjis(std::string_view utf8);   // unconvertible characters become "?"
std::string SjisToUtf8(std::string_view sjis);   // invalid bytes become "?"
int SjisLength(std::string_view utf8);           // CP932 byte count of a UTF-8 text
// The longest prefix of the text whose CP932 form has at most maxBytes bytes.
std::string SjisCut(std::string_view utf8, int maxBytes);
// Cut a CP932 byte string to at most maxBytes without splitting a double-byte character.
std::string SjisCutBytes(std::string_view sjis, int maxBytes);
