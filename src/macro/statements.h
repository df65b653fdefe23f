// The statement language of macros: declarations, assignments, if/else
// chains, for, do and while loops over the text-valued variables of
// MacroVariables. The dialog scripts and the drawing body each run it over
// their own lines and add statements of their own through a hook, which the
// run asks at three places of its order of recognition.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where the run asks the hook: before every rule of the language, after the
// loops (before the declarations), and after the assignment.
enum class MacroPlace { First, AfterLoops, Last };

class MacroRun {
public:
    // The hook takes the statement at line `at` when it is one of its own:
    // true, and the language leaves it alone.
    using OwnStatements = std::function<bool(MacroRun& run, size_t at, MacroPlace place)>;

    // Open constructs a run holds at most: a loop that leaves them open on
    // every pass is stopped as one that never ends.
    static constexpr size_t LevelLimit = 100'000;

    MacroRun(const std::vector<std::string>& lines, OwnStatements own = {});

    // Runs from line `first` while the current line lies below `end`.
    // Conversion errors of the values (EConvertError, EMathError) end it by
    // their exception; false when it was stopped after MacroStatementLimit
    // statements, or with more than LevelLimit constructs open.
    bool Run(size_t first, size_t end);

    const std::vector<std::string>& Lines() const { return lines_; }
    // The last line of the body of the statement at `at`: the next line, or
    // the "}" that closes a "{" on the next line.
    size_t BodyEnd(size_t at) const;
    // Shares the count of executed statements with other runs of one macro.
    void ShareStatementCount(int64_t& count) { executed_ = &count; }

private:
    struct IfLevel {
        bool taken = false;
    };
    struct LoopLevel {
        size_t doLine = 0, whileLine = 0, endLine = 0;
        bool isDo = false, retest = false;
    };
    struct ForLevel {
        size_t forLine = 0, endLine = 0;
        int32_t variable = 0;
        uint16_t counter = 0, limit = 0;
        int32_t step = 0;
        int comparison = 0;   // 1 "<", 2 "<=", 3 ">", 4 ">="
    };

    // The line to run after the statement that left the run at line `at`.
    size_t endOfStatement(size_t at);
    size_t statement(size_t at);
    size_t ifStatement(size_t at);
    size_t elseStatement(size_t at);
    size_t forStatement(size_t at);
    size_t whileStatement(size_t at);
    size_t doEnd(size_t at);
    bool forContinues(const ForLevel& f) const;
    bool condition(size_t at);

    const std::vector<std::string>& lines_;
    OwnStatements own_;
    std::vector<IfLevel> ifs_;
    std::vector<LoopLevel> loops_;
    std::vector<ForLevel> fors_;
    int64_t ownCount_ = 0;
    int64_t* executed_ = &ownCount_;
};

// The condition of the "if(" or "while(" statement at `at` of `lines`: true
// when it holds. "&&" and "||" join comparisons each in parentheses of their
// own. A condition left open runs on over the following lines; `spanned`
// gets the number of lines it took.
bool EvalMacroCondition(const std::vector<std::string>& lines, size_t at, size_t* spanned = nullptr);

// Declarations ("float ", "int ", "string ") and assignments: false when the
// line is neither.
bool MacroDeclaration(const std::string& line);
bool MacroAssignment(const std::string& line);

// A real value to the nearest 32-bit integer, halves to even; EMathError
// when it has none.
int32_t MacroRound(long double value);
// An integer literal of a for header; EConvertError when it is none.
int64_t MacroInteger(const std::string& text);
