// Running an outside program: from an argument list, never through a shell,
// so that no file name is read as a command or split at its blanks.
#pragma once
#include <string>
#include <vector>

struct ProgramRun {
    bool Started = false;   // false: the program could not be started at all
    int ExitCode = -1;      // the status it ended with; -1 when a signal ended it
};

// Starts program (a path, or a name looked up in PATH) with args as its
// arguments, stdin from /dev/null, and waits for its end while the program's
// own events go on being served, as the user may work on meanwhile.
ProgramRun RunProgramAndWait(const std::string& program, const std::vector<std::string>& args);
