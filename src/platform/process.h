// Running an outside program: from an argument list, never through a shell,
// so that no file name is read as a command or split at its blanks.
#pragma once
#include <string>
#include <vector>

struct ProgramRun {
    bool Started = false;     // false: the program could not be started at all
    int ExitCode = -1;        // the status it ended with; -1 when a signal ended it
    bool Cancelled = false;   // the user ended it from the box shown while it ran
};

// Starts program (a path, or a name looked up in PATH) with args as its
// arguments, stdin from /dev/null, and waits for its end while the program's
// own events go on being served, as the user may work on meanwhile.
ProgramRun RunProgramAndWait(const std::string& program, const std::vector<std::string>& args);

// The same in `folder`, while a modal box with `text` and キャンセル is shown:
// nothing else can be used meanwhile, and its cancel ends the program (and
// whatever it started). The program is reaped in every case.
ProgramRun RunProgramInBox(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder, const std::string& text);

// A command line as words: split at blanks, double quotes grouping (and
// dropped); nothing else is special, so ";", "$(", "|" and the like stay
// plain characters of a word.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The program a command's first word names: an absolute path; else the word
// as a path in `folder` when that file exists; else, for a word without "/",
// the first executable of that name in PATH. Empty when there is none.
std::string FindProgram(const std::string& word, const std::string& folder);
