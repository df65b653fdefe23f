// CSV lines of the table window. A field in double quotes is taken whole
// (commas, line breaks and doubled quotes inside); in any other field quotes
// are dropped. Texts here are UTF-8; files are CP932 and are converted where
// they are read and written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The fields of the record starting at at (advanced past it and its line end).
// A line ends at LF or CR LF; a lone CR is dropped. An empty line or a comma
// at the end adds no empty field after the last comma.
std::vector<std::string> ReadCsvRecord(std::string_view text, size_t& at);
// The same into fields, whose room is kept from record to record.
void ReadCsvRecord(std::string_view text, size_t& at, std::vector<std::string>& fields);
// The text in double quotes, its quotes doubled.
std::string QuotedField(const std::string& text);
// The field appended to line, quoted as JoinCsvFields quotes it.
void AppendCsvField(std::string& line, std::string_view field);
// The fields joined with commas; a field holding a comma, a double quote or a
// line break is quoted with its quotes doubled. No line end.
std::string JoinCsvFields(const std::vector<std::string>& fields);
