// INI files kept as their lines, so comments, blank lines and the order of
// sections and keys survive a rewrite; only changed keys are re-spelled.
#include "platform/inifile.h"

#include "platform/files.h"
#include "platform/sjis.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

namespace {

struct Line {
    std::string text;    // the line as it stands in the file
    std::string key;     // empty for comments, blank and other lines
    std::string value;
};

struct Section {
    std::string name;
    std::string header;
    std::vector<Line> lines;
};

// A carriage return is a blank here: in a file of bare line feeds it ends a
// line for Windows, and a rewrite with the file's own line ends drops it.
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A value enclosed in a matching pair of quotes is read without them.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::string ValueReadBackWhole(const std::string& value) {
    return unquote(trim(value)) == value ? value : '"' + value + '"';
}

namespace {

// A line break inside a name or value would split the line and could forge
// other keys or sections when the file is read back.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

Line parseLine(std::string text) {
    Line line{std::move(text), {}, {}};
    std::string_view t = trim(line.text);
    size_t eq = t.find('=');
    if (t.empty() || t.front() == ';' || eq == std::string_view::npos) return line;
    line.key = std::string(trim(t.substr(0, eq)));
    line.value = std::string(unquote(trim(t.substr(eq + 1))));
    return line;
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x"; hexadecimal
// takes the full 32 bits ("$FFFFFFFF" is -1), decimal must fit an int.
bool parseInteger(std::string_view s, int& out) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu) return false;
        uint32_t bits = static_cast<uint32_t>(magnitude);
        out = static_cast<int>(negative ? 0u - bits : bits);
        return true;
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u)) return false;
    out = static_cast<int>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
    return true;
}

// Decimal point always "."; the parse never looks at the locale.
bool parseFloat(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The general float-to-text form: 15 significant digits without trailing
// zeros, exponent form below 1E-4 and from 1E15 up, written "1E-5", "1.5E20".
std::string formatFloat(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string text(buf, ec == std::errc() ? end : buf);
    size_t e = text.find('e');
    if (e == std::string::npos) return text;
    int exponent = std::stoi(text.substr(e + 1));
    return text.substr(0, e) + "E" + std::to_string(exponent);
}

// The file's lines, parsed.
struct Contents {
    std::vector<Line> preamble;       // lines before the first section
    std::vector<Section> sections;
    std::string eol = "\r\n";

    void parse(const std::string& text) {
        size_t firstBreak = text.find('\n');
        if (firstBreak != std::string::npos && (firstBreak == 0 || text[firstBreak - 1] != '\r')) eol = "\n";
        size_t pos = 0;
        while (pos < text.size()) {
            size_t next = text.find('\n', pos);
            if (next == std::string::npos) next = text.size();
            std::string line = text.substr(pos, next - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pos = next + 1;
            std::string_view t = trim(line);
            if (!t.empty() && t.front() == '[') {
                size_t close = t.find(']');
                sections.push_back({std::string(trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1))), line, {}});
            } else if (sections.empty()) {
                preamble.push_back({line, {}, {}});
            } else {
                sections.back().lines.push_back(parseLine(line));
            }
        }
    }

    std::string text() const {
        std::string out;
        for (const Line& l : preamble) out += l.text + eol;
        for (const Section& s : sections) {
            out += s.header + eol;
            for (const Line& l : s.lines) out += l.text + eol;
        }
        return out;
    }

    const Section* find(const std::string& section) const {
        for (const Section& s : sections)
            if (SameTextIgnoringCase(s.name, trim(section))) return &s;
        return nullptr;
    }
    Section* find(const std::string& section) { return const_cast<Section*>(std::as_const(*this).find(section)); }

    static bool isKey(const Line& l, const std::string& key) { return !l.key.empty() && SameTextIgnoringCase(l.key, trim(key)); }

    const Line* find(const std::string& section, const std::string& key) const {
        if (const Section* s = find(section))
            for (const Line& l : s->lines)
                if (isKey(l, key)) return &l;
        return nullptr;
    }

    // Each change below returns whether it changed anything.
    bool write(const std::string& sectionName, const std::string& keyName, const std::string& value) {
        std::string key(trim(oneLine(keyName)));
        if (key.empty()) return false;
        const std::string text = oneLine(value);
        Line line = parseLine(key + "=" + text);
        if (Line* l = const_cast<Line*>(find(sectionName, key))) {
            if (l->value == line.value) return false;
            *l = parseLine(l->key + "=" + text);
            return true;
        }
        Section* s = find(sectionName);
        if (!s) {
            std::string name(trim(oneLine(sectionName)));
            s = &sections.emplace_back(Section{name, "[" + name + "]", {}});
        }
        // After the section's last non-blank line, so the blank lines that
        // separate it from the next section stay where they are.
        auto at = s->lines.end();
        while (at != s->lines.begin() && trim(std::prev(at)->text).empty()) --at;
        s->lines.insert(at, line);
        return true;
    }

    bool eraseSection(const std::string& section) {
        return std::erase_if(sections, [&](const Section& s) { return SameTextIgnoringCase(s.name, trim(section)); }) > 0;
    }

    bool deleteKey(const std::string& section, const std::string& key) {
        Section* s = find(section);
        return s && std::erase_if(s->lines, [&](const Line& l) { return isKey(l, key); }) > 0;
    }
};

struct Change {
    enum Kind { Write, EraseSection, DeleteKey } kind;
    std::string section, key, value;

    bool applyTo(Contents& c) const {
        switch (kind) {
        case Write: return c.write(section, key, value);
        case EraseSection: return c.eraseSection(section);
        case DeleteKey: return c.deleteKey(section, key);
        }
        return false;
    }
};

bool readContents(const std::string& path, Contents& c) {
    std::string bytes;
    if (ReadFileBytes(path, bytes)) {
        c.parse(SjisToUtf8(bytes));
        return true;
    }
    std::error_code ec;
    return !fs::exists(path, ec) && !ec;   // a missing file is an empty one
}

}  // namespace

// Changes are kept as a list and replayed on the file as it is on disk when
// they are written, so two objects open on one file never undo each other's
// changes (the Windows functions work on the file itself at every call).
struct TIniFile::Impl {
    Contents contents;
    std::vector<Change> pending;

    void change(Change c) {
        c.applyTo(contents);
        pending.push_back(std::move(c));
    }
};

TIniFile::TIniFile(const std::string& path) : impl_(new Impl), path_(path) { readContents(path, impl_->contents); }

TIniFile::~TIniFile() {
    UpdateFile();
    delete impl_;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    const Line* l = impl_->contents.find(section, key);
    return l ? l->value : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const Line* l = impl_->contents.find(section, key);
    int v = def;
    return l && parseInteger(l->value, v) ? v : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
    const Line* l = impl_->contents.find(section, key);
    double v = def;
    return l && parseFloat(l->value, v) ? v : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    impl_->change({Change::Write, section, key, value});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    WriteString(section, key, formatFloat(value));
}

bool TIniFile::SectionExists(const std::string& section) const { return impl_->contents.find(section) != nullptr; }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    return impl_->contents.find(section, key) != nullptr;
}

void TIniFile::ReadSection(const std::string& section, std::vector<std::string>& keys) const {
    keys.clear();
    if (const Section* s = impl_->contents.find(section))
        for (const Line& l : s->lines)
            if (!l.key.empty()) keys.push_back(l.key);
}

void TIniFile::ReadSections(std::vector<std::string>& sections) const {
    sections.clear();
    for (const Section& s : impl_->contents.sections)
        if (impl_->contents.find(s.name) == &s) sections.push_back(s.name);
}

void TIniFile::EraseSection(const std::string& section) { impl_->change({Change::EraseSection, section, {}, {}}); }

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    impl_->change({Change::DeleteKey, section, key, {}});
}

void TIniFile::DiscardChanges() { impl_->pending.clear(); }

bool TIniFile::UpdateFile() {
    if (impl_->pending.empty()) return true;
    // A file that exists but cannot be read is never replaced by our few keys.
    Contents current;
    if (!readContents(path_, current)) return false;
    bool changed = false;
    for (const Change& c : impl_->pending) changed = c.applyTo(current) || changed;
    if (changed && !AtomicWriteFile(path_, Utf8ToSjis(current.text()))) return false;
    impl_->contents = std::move(current);
    impl_->pending.clear();
    return true;
}
