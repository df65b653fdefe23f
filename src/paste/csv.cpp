#include "paste/csv.h"
#include <algorithm>

void ReadCsvRecord(std::string_view text, size_t& at, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool started = false;   // a piece was begun after the last comma, or it was quoted
    while (at < text.size()) {
        // A run of plain characters is taken at once.
        size_t end = at;
        while (end < text.size() && text[end] != ',' && text[end] != '"' && text[end] != '\r' && text[end] != '\n') ++end;
        if (end > at) {
            field.append(text.data() + at, end - at);
            started = true;
            at = end;
            if (at == text.size()) break;
        }
        const char ch = text[at++];
        if (ch == '\n') break;
        if (ch == '\r') continue;
        if (ch == ',') {
            fields.push_back(std::move(field));
            field.clear();
            started = false;
            continue;
        }
        // A double quote.
        if (!started && field.empty()) {
            // A quoted field runs to the quote that no second quote follows.
            while (at < text.size()) {
                const size_t quote = std::min(text.find('"', at), text.size());
                field.append(text.data() + at, quote - at);
                at = quote;
                if (at == text.size()) break;
                ++at;
                if (at < text.size() && text[at] == '"') field += '"', ++at;
                else break;
            }
        }
        started = true;
    }
    if (started || !field.empty()) fields.push_back(std::move(field));
}

std::vector<std::string> ReadCsvRecord(std::string_view text, size_t& at) {
    std::vector<std::string> fields;
    ReadCsvRecord(text, at, fields);
    return fields;
}

namespace {
void appendQuoted(std::string& line, std::string_view text) {
    line += '"';
    for (const char ch : text) {
        if (ch == '"') line += '"';
        line += ch;
    }
    line += '"';
}
}  // namespace

std::string QuotedField(const std::string& text) {
    std::string q;
    appendQuoted(q, text);
    return q;
}

void AppendCsvField(std::string& line, std::string_view field) {
    // Fields are short: one pass over the characters beats a search per quoting character.
    const bool plain = std::none_of(field.begin(), field.end(), [](char ch) {
        return ch == ',' || ch == '"' || ch == '\r' || ch == '\n';
    });
    if (plain) line += field;
    else appendQuoted(line, field);
}

std::string JoinCsvFields(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        AppendCsvField(line, fields[i]);
    }
    return line;
}
