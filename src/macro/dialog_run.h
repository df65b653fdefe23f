// The macro dialog's scripts: the block of a button or select box looked up
// in the dialog's script list, run in the statement language with the
// dialog's CHANGE statement, and the OUTPUT= and CLOSE; lines of a button.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Lines first .. end - 1 of the script list; found is false for a name that
// names no block (an empty name names none), and then nothing runs.
struct DialogBlock {
    size_t first = 0, end = 0;
    bool found = false;
};
DialogBlock FindDialogBlock(const std::vector<std::string>& script, const std::string& name);

// What a button's block says as text, whatever branches its run took: the
// variable names of its OUTPUT= lines in order, and whether a line "CLOSE;"
// closes the dialog.
struct DialogButtonLines {
    std::vector<std::string> outputs;
    bool close = false;
};
DialogButtonLines ScanButtonBlock(const std::vector<std::string>& script, const DialogBlock& block);

// "CHANGE SELECT="...",NAME,0,a,b;": the variable and the new entries. The
// statement ends at its ";" or at the last line of its continuation, never
// past `end`; `last` gets its last line.
struct DialogChange {
    std::string variable;
    std::vector<std::string> items;
    bool select = false;   // false: a CHANGE without SELECT=, which does nothing
};
DialogChange ParseDialogChange(const std::vector<std::string>& script, size_t at, size_t end, size_t* last = nullptr);

// Runs the block with the statement language; a CHANGE statement goes to
// `change`. Conversion errors end the run by their exception.
void RunDialogBlock(const std::vector<std::string>& script, const DialogBlock& block,
                    const std::function<void(const DialogChange&)>& change);
