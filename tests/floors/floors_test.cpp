// The floors of src/: a file includes only headers of its own floor or the
// floors below, as src/floors.txt lists them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What parseTable makes of the table. Problems are collected beside the floors instead of stopping
// the reading, so one run reports every malformed line and the include check still works with the
// good ones.
struct Table {
    std::map<std::string, int> floorOf;  // name under src/ -> floor
    std::vector<std::string> problems;
};

// A blank string has no first character to find and gives an empty result. The carriage return
// counts as blank, so a table with Windows line ends reads the same.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Empty parts are kept: n separators give n + 1 parts, and an empty string gives one empty part.
// This is how two spaces between folders show up, as "render  window" splits into "render", "" and
// "window".
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep) out.emplace_back();
        else out.back().push_back(c);
    }
    return out;
}

// Floors must rise strictly from line to line, and a folder may be named once. A line that fails
// is recorded with its number and adds nothing to the map.
Table parseTable(const std::string& text) {
    Table t;
    std::istringstream in(text);
    std::string line;
    // Blank lines and comments are counted too, so the number matches the file. Starting last at 0
    // makes 1 the lowest floor accepted.
    int number = 0, last = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string s = trim(line);
        // CMake reads the table as a list, which a semicolon would split.
        const bool semicolon = s.find(';') != std::string::npos;
        // A comment containing a semicolon is not skipped here; it goes on to the check below and
        // is reported as malformed.
        if (s.empty() || (s[0] == '#' && !semicolon)) continue;
        const auto bad = [&] {
            t.problems.push_back("src/floors.txt:" + std::to_string(number) + ": malformed line: " + s);
        };
        const auto fields = split(s, '|');
        // Anything but three fields leaves the number empty and fails the next check. That check
        // lets through one or two digits only, so the conversion below cannot throw.
        const std::string n = fields.size() == 3 ? trim(fields[0]) : "";
        if (semicolon || n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos) {
            bad();
            continue;
        }
        const int floor = std::stoi(n);
        const std::string folders = trim(fields[1]);
        bool ok = floor > last && !folders.empty() && !trim(fields[2]).empty();
        // The highest floor moves up even when the line is then rejected. After a bad line for
        // floor 3, another line for floor 3 is out of order.
        last = std::max(last, floor);
        for (const auto& f : split(folders, ' '))
            ok = ok && !f.empty() && f.find('/') == std::string::npos && !t.floorOf.count(f);
        if (!ok) {
            bad();
            continue;
        }
        // Folders are entered only once the whole line has passed, so a half-good line leaves no
        // trace.
        for (const auto& f : split(folders, ' ')) t.floorOf[f] = floor;
    }
    return t;
}

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// The table names a path under src/ by its top folder, or by itself when it lies directly in src/.
std::string topName(const fs::path& rel) { return rel.begin()->string(); }

// A relative path that is empty or starts with ".." leads out of the folder.
bool under(const fs::path& rel) { return !rel.empty() && *rel.begin() != ".."; }

// Messages come in a fixed order: table problems, then unnamed entries of src/, then upward
// includes by file and line. The tests compare the whole list, so the order is part of the result.
std::vector<std::string> checkFloors(const fs::path& root) {
    const fs::path src = root / "src";
    std::ifstream tableFile(src / "floors.txt");
    // Without a table every entry would count as unnamed, so this one message replaces the rest.
    if (!tableFile) return {"src/floors.txt: cannot be read"};
    std::stringstream text;
    text << tableFile.rdbuf();
    const Table table = parseTable(text.str());
    std::vector<std::string> out = table.problems;

    std::vector<fs::path> top;
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_directory() || isSource(e.path())) top.push_back(e.path());
    // Directory iteration has no specified order, so both lists are sorted to keep the messages
    // stable.
    std::sort(top.begin(), top.end());
    for (const auto& p : top)
        if (!table.floorOf.count(p.filename().string()))
            out.push_back("src/" + p.filename().string() + ": not named in src/floors.txt");

    // tools/probe and bench are read like src/ but may include any floor.
    std::vector<fs::path> files;
    // Folders that do not exist are passed over, which lets a small fixture tree leave out the
    // tools and the bench.
    for (const char* dir : {"src", "tools/probe", "bench"})
        if (fs::is_directory(root / dir))
            for (const auto& e : fs::recursive_directory_iterator(root / dir))
                if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());

    // Only the quoted form matches, with blanks allowed around the hash sign; angle brackets are
    // left alone. Being static, the pattern is compiled once.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& file : files) {
        const fs::path rel = file.lexically_relative(src);
        // No floor is found for a file outside src/ or under an unnamed entry. Its includes are
        // then not judged, so an unnamed folder gives one message and not one for each include.
        const auto own = under(rel) ? table.floorOf.find(topName(rel)) : table.floorOf.end();
        std::ifstream in(file);
        std::string line;
        std::smatch m;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_search(line, m, include)) continue;
            // The name is tried from src/ first, then from the including file's folder.
            // Normalising turns src/render/../window/mdichild.h into src/window/mdichild.h;
            // otherwise its top folder would read as render.
            fs::path target = src / m[1].str();
            if (!fs::is_regular_file(target)) target = (file.parent_path() / m[1].str()).lexically_normal();
            const fs::path to = target.lexically_relative(src);
            // Names that resolve to no file, such as gtest/gtest.h, belong to libraries and are
            // skipped.
            if (own == table.floorOf.end() || !fs::is_regular_file(target) || !under(to)) continue;
            const auto theirs = table.floorOf.find(topName(to));
            // Equal floors pass, so folders sharing a floor may include one another.
            if (theirs != table.floorOf.end() && theirs->second > own->second)
                out.push_back("src/" + rel.generic_string() + ":" + std::to_string(number) + ": includes " +
                              to.generic_string() + " (floor " + std::to_string(theirs->second) + " " +
                              theirs->first + ") from floor " + std::to_string(own->second) + " " + own->first);
        }
    }
    return out;
}

// The default table for the cases. Floor 6 names a folder and a file together, and the comment and
// the blank line check that both are skipped.
const char* const kTable =
    "# Fixture floors\n"
    "1 | platform | the platform\n"
    "2 | state | the state\n"
    "3 | render | drawing\n"
    "\n"
    "4 | tools | the tool families\n"
    "5 | window | the drawing window\n"
    "6 | app main.cpp | the program\n";

struct Case {
    const char* name;
    // Paths are relative to the fixture's root. Files that are only included need no text, since
    // the check asks just whether they exist.
    std::vector<std::pair<std::string, std::string>> files;  // a src/floors.txt here replaces kTable
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then print the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Expected messages stand in sorted file order, not in the order the files are listed: platform
// comes before render in the first case.
const Case kCases[] = {
    {"UpwardIncludeIsReported",
     {{"src/window/mdichild.h", ""},
      {"src/app/mainwindow.h", ""},
      {"src/render/lines.cpp", "#include <vector>\n#include \"window/mdichild.h\"\n"},
      {"src/platform/canvas.h", "#pragma once\n  #  include \"app/mainwindow.h\" // why\n"}},
     {"src/platform/canvas.h:2: includes app/mainwindow.h (floor 6 app) from floor 1 platform",
      "src/render/lines.cpp:2: includes window/mdichild.h (floor 5 window) from floor 3 render"}},
    {"SameOrLowerFloorIsAllowed",
     {{"src/render/pen.h", ""},
      {"src/state/toolstate.h", ""},
      {"src/platform/canvas.h", ""},
      {"src/render/lines.cpp",
       "#include \"render/pen.h\"\n#include \"state/toolstate.h\"\n#include \"platform/canvas.h\"\n"
       "#include \"gtest/gtest.h\"\n"}},
     {}},
    {"ToolFamiliesIncludeOneAnother",
     {{"src/tools/lines/line.h", "#include \"tools/edit/move.h\"\n"},
      {"src/tools/edit/move.h", "#include \"tools/lines/line.h\"\n"}},
     {}},
    {"ProbeAndBenchIncludeAnyFloor",
     {{"src/app/mainwindow.h", ""},
      {"src/main.cpp", "#include \"app/mainwindow.h\"\n"},
      {"tools/probe/commands.cpp", "#include \"app/mainwindow.h\"\n#include \"main.cpp\"\n"},
      {"bench/repaint.cpp", "#include \"app/mainwindow.h\"\n"}},
     {}},
    {"UnnamedFolderIsReported",
     {{"src/extra/helper.h", "#include \"app/mainwindow.h\"\n"}, {"src/app/mainwindow.h", ""}},
     {"src/extra: not named in src/floors.txt"}},
    {"UnnamedFileIsReported", {{"src/stray.cpp", ""}}, {"src/stray.cpp: not named in src/floors.txt"}},
    {"RelativeIncludeResolvesFromItsFolder",
     {{"src/window/mdichild.h", ""},
      {"src/render/pen.h", ""},
      {"src/render/lines.cpp", "#include \"pen.h\"\n#include \"../window/mdichild.h\"\n"}},
     {"src/render/lines.cpp:2: includes window/mdichild.h (floor 5 window) from floor 3 render"}},
    {"MalformedTableLineIsReported",
     {{"src/floors.txt",
       "# a comment; CMake would split it\n"
       "1 | platform | the platform\n"
       "2 | state\n"
       "1 | render | out of order\n"
       "3 | render  window | two spaces\n"
       "4 | tools/lines | a family\n"
       "5 | app | \n"
       "6 | platform | named twice\n"}},
     {"src/floors.txt:1: malformed line: # a comment; CMake would split it",
      "src/floors.txt:3: malformed line: 2 | state",
      "src/floors.txt:4: malformed line: 1 | render | out of order",
      "src/floors.txt:5: malformed line: 3 | render  window | two spaces",
      "src/floors.txt:6: malformed line: 4 | tools/lines | a family",
      "src/floors.txt:7: malformed line: 5 | app |",
      "src/floors.txt:8: malformed line: 6 | platform | named twice"}},
};

// Each case gets a source tree of its own in a fresh temporary folder, so no files carry over
// between cases.
class FloorTree : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the name has to be a writable string.
        // The root is set only after success.
        std::string name = (fs::temp_directory_path() / "qelvra-floors-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
    }
    void TearDown() override {
        // TearDown runs even when SetUp has failed, and the root is then still empty.
        if (!root_.empty()) fs::remove_all(root_);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // check reads it.
        std::ofstream(root_ / rel) << text;
    }
    fs::path root_;
};

TEST_P(FloorTree, ReportsWhatBreaksTheFloors) {
    // The default table goes in first, so that a case bringing its own floors.txt overwrites it.
    write("src/floors.txt", kTable);
    for (const auto& [rel, text] : GetParam().files) write(rel, text);
    EXPECT_EQ(checkFloors(root_), GetParam().expected);
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, FloorTree, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the same check on the real tree, whose root is two levels above the test data folder. The
// messages are joined so that one failure shows them together.
TEST(Floors, RepositoryIncludesStayOnTheirFloorOrBelow) {
    const fs::path root = fs::path(QELVRA_TEST_DATA).parent_path().parent_path();
    const auto messages = checkFloors(root);
    std::string all;
    for (const auto& m : messages) all += "  " + m + "\n";
    EXPECT_TRUE(messages.empty()) << messages.size() << " floor problems:\n" << all;
}

}  // namespace
