/*
 * Turns a file extension and a program path into key and value entries, and puts such entries into
 * the desktop's per-user files. AssociationEntries builds them in the form that Write takes apart
 * again, so the ", 1" suffix and the quoted command must stay matched on both sides. Write sorts
 * the entries, plans the full new text of each file in memory and only then writes, so a refused
 * entry changes nothing on disk. TheAssociationStore hands out the store to use, a replacement
 * while one is set.
 */
#include "platform/association.h"
#include <unistd.h>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include "platform/files.h"
#include "platform/process.h"

namespace fs = std::filesystem;

bool AssociationExtensionOk(const std::string& extension) {
    // The size includes the dot, so ".dwg" passes and "." alone fails.
    if (extension.size() < 2 || extension.size() > 9 || extension[0] != '.') return false;
    return std::all_of(extension.begin() + 1, extension.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool AssociationProgramOk(const std::string& program) {
    if (program.empty()) return false;
    // Without the cast a UTF-8 byte, negative where char is signed, would count as a control
    // character.
    if (std::any_of(program.begin(), program.end(),
                    [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
        return false;
    std::error_code ec;
    // The error_code form turns a failed lookup into false instead of an exception.
    return fs::is_regular_file(program, ec) && access(program.c_str(), X_OK) == 0;
}

std::vector<AssociationEntry> AssociationEntries(const std::string& extension, const std::string& program) {
    const std::string root = AssociationClass;
    return {{extension, root},
            {root + "\\DefaultIcon", program + ", 1"},
            {root + "\\shell\\open\\command", "\"" + program + "\" \"%1\""}};
}

namespace {

std::string folderOf(const char* variable, const char* underHome) {
    const char* v = std::getenv(variable);
    // The variable counts only when it holds an absolute path; an empty or relative one falls back
    // to the folder under HOME.
    if (v && *v == '/') return v;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + underHome;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A path inside a desktop file's Exec, quoted as its rules ask: within
// double quotes '"', '`', '$' and '\' take a backslash, a literal '%' is
// "%%" (a bare one starts a field code), and the string value then doubles
// every backslash.
std::string execQuoted(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        // Example: a$b becomes a\$b here and a\\$b after the second pass. One backslash ends as
        // four, while 50% ends as 50%% because the second pass leaves percent signs alone.
        if (c == '"' || c == '`' || c == '$' || c == '\\' || c == '%') quoted += c == '%' ? '%' : '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) value += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return value;
}

// The program named by a command "\"path\" \"%1\"", a quote inside the path included.
std::optional<std::string> commandProgram(const std::string& command) {
    const std::string tail = "\" \"%1\"";
    // Cuts by length at both ends and never searches for a closing quote, which is how a quote
    // inside the path survives. The tail has 6 characters, so the shortest match has 7.
    if (command.size() < 1 + tail.size() || command[0] != '"' || !command.ends_with(tail)) return std::nullopt;
    return command.substr(1, command.size() - 1 - tail.size());
}

// The globs our type holds already, one "*.ext" a line of the package file.
std::vector<std::string> knownGlobs(const std::string& package) {
    std::string text;
    std::vector<std::string> globs;
    if (!ReadFileBytes(package, text)) return globs;
    const std::string mark = "<glob pattern=\"";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const size_t from = at + mark.size(), to = text.find('"', from);
        if (to != std::string::npos) globs.push_back(text.substr(from, to - from));
    }
    return globs;
}

// mimeapps.list with our type's default set; every other line kept.
std::string withDefault(const std::string& old) {
    const std::string line = std::string(AssociationMimeType) + "=" + AssociationDesktopFile;
    const std::string head = "[Default Applications]";
    std::string out;
    bool inSection = false, placed = false;
    size_t at = 0;
    while (at < old.size()) {
        size_t end = old.find('\n', at);
        if (end == std::string::npos) end = old.size();
        const std::string l = old.substr(at, end - at);
        at = end + 1;
        if (!l.empty() && l[0] == '[') {
            if (inSection && !placed) out += line + "\n", placed = true;
            inSection = l == head;
        }
        // Drops the type's old default from this section only; the same key under another heading
        // stays. The header line also gets here with inSection just set, and passes because it
        // starts with '['.
        if (inSection && l.rfind(std::string(AssociationMimeType) + "=", 0) == 0) continue;
        out += l + "\n";
        // The new default goes right under the first such header; placed keeps a repeated header
        // from getting another.
        if (l == head && !placed) out += line + "\n", placed = true;
    }
    // A missing or empty list ends here too and gets the whole section.
    if (!placed) out += head + "\n" + line + "\n";
    return out;
}

// One file of the plan: path and bytes are set while planning, old and existed just before the
// write, for undoing it.
struct PlannedFile {
    std::string path, bytes, old;
    bool existed = false;
};

}  // namespace

bool XdgAssociationStore::Write(const std::vector<AssociationEntry>& entries) {
    std::vector<std::string> extensions;
    std::optional<std::string> icon, program;
    for (const AssociationEntry& e : entries) {
        if (e.Key == std::string(AssociationClass) + "\\DefaultIcon") {
            // Searches from the end because the path itself may hold a comma and a space: "/opt/a,
            // b/cad, 1" gives "/opt/a, b/cad".
            const size_t comma = e.Value.rfind(", ");
            icon = comma == std::string::npos ? e.Value : e.Value.substr(0, comma);
        } else if (e.Key == std::string(AssociationClass) + "\\shell\\open\\command") {
            program = commandProgram(e.Value);
            if (!program) return false;
        } else if (AssociationExtensionOk(e.Key) && e.Value == AssociationClass) {
            // Lower case makes .DWG and .dwg the same glob, so the duplicate check below catches
            // them.
            extensions.push_back("*" + lower(e.Key));
        } else {
            return false;   // no other key or class is ours to write
        }
    }
    const std::string data = folderOf("XDG_DATA_HOME", "/.local/share");
    const std::string config = folderOf("XDG_CONFIG_HOME", "/.config");
    const std::string mimeFolder = data + "/mime";
    std::vector<PlannedFile> plan;
    if (!extensions.empty()) {
        const std::string package = mimeFolder + "/packages/qelvra.xml";
        // The package file is rewritten whole, so the globs it holds are merged in first;
        // otherwise associating a second extension would drop the first.
        std::vector<std::string> globs = knownGlobs(package);
        for (const std::string& g : extensions)
            if (std::find(globs.begin(), globs.end(), g) == globs.end()) globs.push_back(g);
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"" + std::string(AssociationMimeType) + "\">\n"
                          "    <comment>" + AssociationClass + "</comment>\n";
        for (const std::string& g : globs) xml += "    <glob pattern=\"" + g + "\"/>\n";
        xml += "  </mime-type>\n</mime-info>\n";
        plan.push_back({package, xml});
    }
    if (icon || program) {
        const std::string desktop = data + "/applications/" + AssociationDesktopFile;
        std::string old;
        ReadFileBytes(desktop, old);
        // Finds a key only at the start of a line after the first. The 2 added to the key's length
        // skips the newline and the '='. A missing key gives an empty string.
        auto valueOf = [&](const std::string& key) {
            const size_t at = old.find("\n" + key + "=");
            if (at == std::string::npos) return std::string();
            const size_t from = at + key.size() + 2, to = old.find('\n', from);
            return old.substr(from, to == std::string::npos ? std::string::npos : to - from);
        };
        // A value taken over from the old file is already escaped, so it must not go through
        // execQuoted again.
        const std::string exec = program ? execQuoted(*program) + " %f" : valueOf("Exec");
        const std::string iconValue = icon ? *icon : valueOf("Icon");
        std::string text = "[Desktop Entry]\nType=Application\nName=" + std::string(AssociationClass) +
                           "\nExec=" + exec + "\nMimeType=" + AssociationMimeType + ";\nNoDisplay=true\n";
        if (!iconValue.empty()) text += "Icon=" + iconValue + "\n";
        plan.push_back({desktop, text});
        std::string list;
        ReadFileBytes(config + "/mimeapps.list", list);
        plan.push_back({config + "/mimeapps.list", withDefault(list)});
    }
    // All or none: what a failed write leaves is put back as it was.
    std::vector<PlannedFile*> done;
    bool ok = true;
    for (PlannedFile& f : plan) {
        std::error_code ec;
        // The old bytes must be read before the write replaces them.
        f.existed = ReadFileBytes(f.path, f.old);
        fs::create_directories(fs::path(f.path).parent_path(), ec);
        if (!AtomicWriteFile(f.path, f.bytes)) {
            ok = false;
            break;
        }
        done.push_back(&f);
    }
    // Only files whose own write succeeded are undone; folders created on the way stay.
    if (!ok) {
        for (PlannedFile* f : done) {
            std::error_code ec;
            if (f->existed) AtomicWriteFile(f->path, f->old);
            else fs::remove(f->path, ec);
        }
        return false;
    }
    // The database depends on the package file alone, so it is refreshed only when globs were
    // written. A missing tool or a failed run does not change the result.
    if (!extensions.empty()) {
        const QString tool = QStandardPaths::findExecutable("update-mime-database");
        if (!tool.isEmpty()) RunProgramAndWait(tool.toStdString(), {mimeFolder});
    }
    return true;
}

namespace {
// Not owned: whoever sets it must keep it alive until it is replaced or reset.
AssociationStore* current = nullptr;
}

AssociationStore& TheAssociationStore() {
    static XdgAssociationStore xdg;
    return current ? *current : xdg;
}

void SetAssociationStore(AssociationStore* store) { current = store; }
