// Program-wide variables: every one a header declares is registered for the
// reset, and the reset brings registered variables of every kind back.
#include "platform/programstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "state/appstate.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace fs = std::filesystem;

namespace {

// The text with comments, literals and preprocessor lines blanked out, so
// that only declarations and code remain.
std::string codeOnly(std::string s) {
    // Text is overwritten in place with spaces and newlines are kept, because the second pass
    // below still works line by line.
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') s[i++] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            // For a comment that never closes, find gives npos and the minimum turns that into the
            // end of the text, so everything left is blanked.
            const size_t end = std::min(s.find("*/", i), s.size() - 2) + 2;
            for (; i < end; ++i)
                if (s[i] != '\n') s[i] = ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            // The quotes stay and only the content goes. A literal such as "a;b{" would otherwise
            // end a statement early and upset the brace count.
            const char quote = s[i++];
            for (; i < s.size() && s[i] != quote; ++i) {
                // A backslash is blanked together with the character after it, so an escaped quote
                // does not end the literal.
                if (s[i] == '\\') s[i++] = ' ';
                if (i < s.size()) s[i] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    // Directives are blanked after comments and literals, so a '#' that began a line inside a
    // block comment is no longer there to be taken for one. A directive ending in a backslash
    // carries over: in "#define M(a) \" followed by "inline int Hidden = a;" both lines go.
    bool continued = false;
    for (size_t start = 0; start < s.size();) {
        const size_t end = std::min(s.find('\n', start), s.size());
        const size_t first = s.find_first_not_of(" \t", start);
        const bool directive = continued || (first < end && s[first] == '#');
        // Trailing blanks and a carriage return are skipped, so the backslash is found in files
        // with either line ending. The check against start keeps the result within this line.
        const size_t last = s.find_last_not_of(" \t\r", end - 1);
        continued = directive && last != std::string::npos && last >= start && s[last] == '\\';
        if (directive) std::fill(s.begin() + long(start), s.begin() + long(end), ' ');
        start = end + 1;
    }
    return s;
}

using Tokens = std::vector<std::string>;

// Words (names, numbers) and single punctuation characters.
Tokens tokenize(const std::string& s) {
    Tokens out;
    for (size_t i = 0; i < s.size();) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        const auto word = [&](size_t k) { return k < s.size() && (std::isalnum((unsigned char)s[k]) || s[k] == '_'); };
        if (std::isspace((unsigned char)s[i])) {
            ++i;
        } else if (word(i)) {
            size_t end = i;
            while (word(end)) ++end;
            out.push_back(s.substr(i, end - i));
            i = end;
        } else {
            // Longer operators fall apart: "::" becomes two ":" tokens, and 12.5f becomes "12",
            // "." and "5f". The callers look only at names, brackets, commas, "=", "*" and ";".
            out.push_back(s.substr(i++, 1));
        }
    }
    return out;
}

// Angle brackets count as brackets so that the comma in std::array<float, 4> does not separate two
// declarators.
bool opens(const std::string& t) { return t == "(" || t == "[" || t == "{" || t == "<"; }
bool closes(const std::string& t) { return t == ")" || t == "]" || t == "}" || t == ">"; }

// The statements at namespace scope as tokens. A function body or brace
// initialiser stays in its statement; a class body ends at its ';'.
std::vector<Tokens> topLevelStatements(const std::string& code) {
    std::vector<Tokens> out;
    Tokens current;
    int depth = 0;   // of braces inside the current statement
    for (const std::string& t : tokenize(code)) {
        depth += t == "{" ? 1 : t == "}" ? -1 : 0;
        // The opening brace of a namespace is dropped below with depth set back to 0, so its
        // closing brace is the one that takes depth to -1. It belongs to no statement.
        if (depth < 0) {   // the end of a namespace
            current.clear();
            depth = 0;
            continue;
        }
        current.push_back(t);
        // Handles "namespace n {", "extern "C" {" and "inline namespace n {". Forgetting the
        // opening makes the declarations inside count as top level.
        if (t == "{" && depth == 1 && (current[0] == "namespace" || current[0] == "extern" ||
                                       (current.size() > 1 && current[1] == "namespace"))) {
            current.clear();
            depth = 0;
        } else if (t == "}" && depth == 0) {
            // A closed brace ends the statement only for a function body, which has no ';' after
            // it. The walk back from the first '{' passes trailing words such as const; a ')'
            // before them marks a function. In "P{};" the token before the brace is "P", and for a
            // class it is its name, so both wait for the ';'. Without this a function would
            // swallow the variable declared after it.
            auto head = std::find(current.begin(), current.end(), "{");
            while (head != current.begin() && (head[-1] == "const" || head[-1] == "override" ||
                                               head[-1] == "noexcept" || head[-1] == "final"))
                --head;
            if (head != current.begin() && head[-1] == ")") out.push_back(std::exchange(current, {}));   // a function
        } else if (t == ";" && depth == 0) {
            // The exchange hands over the tokens and leaves current empty for the next statement.
            // Each stored statement holds at least one token, so scanHeader may read s[0]
            // unchecked.
            out.push_back(std::exchange(current, {}));
        }
    }
    return out;
}

// The parts of a token list separated by commas outside brackets.
std::vector<Tokens> splitTopLevel(Tokens::const_iterator begin, Tokens::const_iterator end) {
    // Starts with one part, so an empty range yields a single empty part rather than none.
    std::vector<Tokens> parts(1);
    int depth = 0;
    for (auto t = begin; t != end; ++t) {
        depth += opens(*t) ? 1 : closes(*t) ? -1 : 0;
        if (*t == "," && depth == 0)
            parts.emplace_back();
        else
            parts.back().push_back(*t);
    }
    return parts;
}

// The names an `inline` variable statement declares; none for a constant or
// a function.
std::vector<std::string> declaredVariables(const Tokens& s) {
    // Only statements that begin with "inline" pass. Members declared inline in a class are not
    // seen, because the whole class is one statement that starts with another word.
    if (s.size() < 3 || s[0] != "inline" || s[1] == "const" || (s[1] == "static" && s[2] == "const") ||
        std::find(s.begin(), s.end(), "constexpr") != s.end())
        return {};
    std::vector<std::string> names;
    // The last token, the ';', is left out. For "inline float A = 0, B{1}, C;" the parts are
    // "inline float A = 0", "B{1}" and "C", so only the first carries the type.
    for (const Tokens& part : splitTopLevel(s.begin(), s.end() - 1)) {
        // The declarator ends where its initialiser starts.
        Tokens head;
        for (int depth = 0; const std::string& t : part) {
            // The depth test lets an "=" inside parentheses pass, such as a default argument, so
            // the parenthesis that marks a function still ends up in head.
            if (depth == 0 && (t == "=" || t == "{")) break;
            depth += t == "(" || t == "[" || t == "<" ? 1 : t == ")" || t == "]" || t == ">" ? -1 : 0;
            head.push_back(t);
        }
        // A parenthesis left in head means a function, unless the tokens read "( * Hook )", which
        // is a function pointer named by the third. With no parenthesis the name is the token
        // before the first "[", or the last one when there is no array bound.
        const auto paren = std::find(head.begin(), head.end(), "(");
        if (paren != head.end() && paren + 3 < head.end() && paren[1] == "*" && paren[3] == ")")
            names.push_back(paren[2]);   // a function pointer
        else if (paren != head.end())
            return {};   // a function
        else if (const auto name = std::find(head.begin(), head.end(), "["); name != head.begin())
            names.push_back(name[-1]);
    }
    return names;
}

// Both lists keep source order, and HeaderScan compares them in that order.
struct HeaderVariables {
    std::vector<std::string> declared, kept;
};

HeaderVariables scanHeader(const std::string& text) {
    HeaderVariables found;
    for (const Tokens& s : topLevelStatements(codeOnly(text))) {
        if (s[0] == "KEEP_START_VALUE" || s[0] == "KEEP_START_WITH") {
            // Skips the macro name and "(" in front and ")" and ";" behind, leaving the arguments.
            // In KEEP_START_WITH(C, [] { C = {}; }); the statement survives whole: its inner ';'
            // lies at depth 1, and the token before the first brace is "]", not ")".
            auto names = splitTopLevel(s.begin() + 2, s.end() - 2);
            if (s[0] == "KEEP_START_WITH") names.resize(1);   // the rest is the reset
            // at(0) throws on an empty argument instead of reading past the end of its token list.
            for (const Tokens& name : names) found.kept.push_back(name.at(0));
        } else {
            for (const std::string& name : declaredVariables(s)) found.declared.push_back(name);
        }
    }
    return found;
}

// Checks the scanner itself on small texts, since a declaration it overlooked would make the
// registration test below pass without notice.
TEST(HeaderScan, FindsTheVariablesOfADeclaration) {
    struct Case { const char* text; std::vector<std::string> declared, kept; };
    const Case cases[] = {
        {"inline int32_t ToolMode = 20;   // comment = x;", {"ToolMode"}, {}},
        {"inline float A = 0, B{1}, C;", {"A", "B", "C"}, {}},
        {"inline std::array<std::array<float, 4>, 17> P{};\ninline std::array<float, 4> Q{0, 12.5f,\n 9.5f};",
         {"P", "Q"}, {}},
        {"inline std::string S = \"a;b{\";\ninline char T = ';';", {"S", "T"}, {}},
        {"inline void (*Hook)(TMDIChild* w, int x) = nullptr;", {"Hook"}, {}},
        {"inline int f(int a) { return a; }\ninline TFoo::~TFoo() { x = 1; }\ninline int G = 1;", {"G"}, {}},
        {"inline constexpr int N = 3;\ninline const std::string U = \"u\";\nconstexpr int M = 1;", {}, {}},
        {"class X {\n  inline static int notHere = 0;\n  inline int method() { return 1; }\n};\ninline X* XForm = nullptr;",
         {"XForm"}, {}},
        {"#define M(a) \\\n  inline int Hidden = a;\nnamespace n {\ninline int InNamespace = 0;\n}\n/* inline int Old = 0; */",
         {"InNamespace"}, {}},
        {"inline int A = 0, B = 1;\nKEEP_START_VALUE(A,\n                 B);", {"A", "B"}, {"A", "B"}},
        {"inline std::array<QCursor, 2> C;\nKEEP_START_WITH(C, [] { C = {}; });", {"C"}, {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HeaderVariables found = scanHeader(c.text);
        EXPECT_EQ(found.declared, c.declared);
        EXPECT_EQ(found.kept, c.kept);
    }
}

// A header's variables are registered in that header.
TEST(ProgramState, EveryVariableInAHeaderIsRegisteredThere) {
    const fs::path sources = fs::path(QELVRA_TEST_DATA).parent_path().parent_path() / "src";
    // Gathers every unregistered name, so a single run reports them all.
    std::string missing;
    size_t declared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path relative = entry.path().lexically_relative(sources);
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const HeaderVariables found = scanHeader(std::string(std::istreambuf_iterator<char>(in), {}));
        declared += found.declared.size();
        // The search covers this header's own registrations only; a variable registered from
        // another header still counts as missing.
        for (const std::string& name : found.declared)
            if (std::find(found.kept.begin(), found.kept.end(), name) == found.kept.end())
                missing += "\n  " + relative.string() + ": " + name;
    }
    // If no variable were found, missing would be empty too and the next check would prove
    // nothing.
    EXPECT_GT(declared, 0u) << "no header variable found under " << sources;
    EXPECT_TRUE(missing.empty()) << "program-wide variables without KEEP_START_VALUE:" << missing;
}

TEST(ProgramState, ResetBringsRegisteredVariablesOfEveryKindBack) {
    // The values set here differ from the start values checked after the reset. They cover an
    // integer, a float, a string, an array changed in one element, an array of strings and a
    // pointer. The reset also clears SelectionBuffer before the local list it points to is
    // destroyed.
    TDList list;
    ToolMode = 3;
    BackMargin = 0.25f;
    UserToolTitle = "changed";
    UserToolCommands[5] = 7;
    RecentFiles[2] = "/a/b.qls";
    SelectionBuffer = &list;
    ResetProgramState();
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(BackMargin, 0.5f);
    EXPECT_EQ(UserToolTitle, "User");
    EXPECT_EQ(UserToolCommands, (std::array<int32_t, 25>{}));
    EXPECT_EQ(RecentFiles[2], "");
    EXPECT_EQ(SelectionBuffer, nullptr);
}

// Each variable of a registration keeps its own name, its header and its
// shape, so that tools find it by name.
TEST(ProgramState, RegisteredVariablesAreKnownByNameHeaderAndShape) {
    // Gives null for an unknown name, which the ASSERT_NE below turns into a readable failure
    // before n is used.
    auto find = [](const std::string& name) -> const program_state::Named* {
        for (const auto& n : program_state::NamedVariables())
            if (n.name == name) return &n;
        return nullptr;
    };
    // The element is the innermost type and the extents run from the outer array inwards, empty
    // for a single value: LayerVisible is uint8_t with {66, 16, 16}. Equal addresses show that the
    // entry refers to the variable itself.
    const struct {
        const char* name;
        const void* address;
        std::type_index element;
        std::vector<size_t> extents;
        const char* header;
    } cases[] = {
        {"ToolMode", &ToolMode, typeid(int32_t), {}, "state/toolstate.h"},
        {"UserToolTitle", &UserToolTitle, typeid(std::string), {}, "state/palette_settings.h"},
        {"UserToolCommands", &UserToolCommands, typeid(int32_t), {25}, "state/palette_settings.h"},
        {"LayerVisible", &LayerVisible, typeid(uint8_t), {66, 16, 16}, "store/drawings.h"},
        {"EntityTemplate", &EntityTemplate, typeid(TDrawEntity), {}, "store/entities.h"},
        {"CurEntity", &CurEntity, typeid(TDrawEntity*), {}, "store/entities.h"},   // not first in its line
    };
    for (const auto& c : cases) {
        const program_state::Named* n = find(c.name);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->address, c.address) << c.name;
        EXPECT_EQ(n->element, c.element) << c.name;
        EXPECT_EQ(n->extents, c.extents) << c.name;
        // Only the end of the path is compared, so the folder in front of it does not matter.
        EXPECT_TRUE(n->file.ends_with(c.header)) << c.name << ": " << n->file;
    }
}

// State kept inside a source file, registered there: the program folder a
// test moved goes back to the executable's.
TEST(ProgramState, ResetAlsoReachesStateInsideSourceFiles) {
    // The folder is read before it is moved, so the test needs no fixed path for the executable.
    const std::string own = ProgramFolder();
    SetProgramFolder("/tmp/elsewhere");
    ResetProgramState();
    EXPECT_EQ(ProgramFolder(), own);
}

}  // namespace
