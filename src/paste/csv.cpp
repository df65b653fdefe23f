#include "paste/csv.h"

std::vector<std::string> ReadCsvRecord(std::string_view text, size_t& at) {
    std::vector<std::string> fields;
    fields.reserve(16);
    std::string field;
    bool started = false;   // a piece was begun after the last comma, or it was quoted
    while (at < text.size()) {
        const char ch = text[at++];
        if (ch == '\n') break;
        if (ch == '\r') continue;
        if (ch == ',') {
            fields.push_back(std::move(field));
            field.clear();
            started = false;
            continue;
        }
        if (ch == '"' && !started && field.empty()) {
            // A quoted field runs to the quote that no second quote follows.
            while (at < text.size()) {
                const char q = text[at++];
                if (q != '"') field += q;
                else if (at < text.size() && text[at] == '"') field += '"', ++at;
                else break;
            }
            started = true;
            continue;
        }
        started = true;
        if (ch != '"') field += ch;
    }
    if (started || !field.empty()) fields.push_back(std::move(field));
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
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) line += field;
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
