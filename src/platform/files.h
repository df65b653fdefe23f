// Where the program's files live and how they are written: the program and
// settings folders, case-blind lookup of data files, atomic saves and private
// temporary folders. Paths use '/'.
#pragma once
#include <string>
#include <string_view>

// The folder of the executable, without a trailing '/'.
std::string ProgramFolder();
// Overrides the program folder (tests, the probe); an empty path restores the real one.
void SetProgramFolder(const std::string& path);

// The program folder when it can be written; otherwise UserSettingsFolder().
std::string SettingsFolder();
// $XDG_CONFIG_HOME/qelvra (~/.config/qelvra), created when missing and given
// copies of the program folder's *.ini, *.QEL and *.Con files that it lacks.
std::string UserSettingsFolder();

// A path as the program stores it: relative to the current folder made
// absolute, "." and ".." steps resolved; an empty path stays empty. Paths are
// made so where they enter (command line, file dialogs), so that a recent file
// or a caption's folder names the same file from any folder.
std::string AbsolutePath(const std::string& path);

// folder/name, spelled as the file that exists there when one matches name
// without regard to ASCII case.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

// Equality of two names without regard to ASCII case (the case rule of file
// names, INI sections and keys).
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// Reads a whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Writes a temporary file beside path, puts it on the disk and renames it over
// path. A link is followed: the file it names is replaced and the link kept. A
// file the user may not write is refused before anything is written. On
// failure the previous file stays as it was and false is returned.
bool AtomicWriteFile(const std::string& path, std::string_view bytes);
// "保存できません。" and, on a line of its own, why this thread's last
// AtomicWriteFile failed; each failure's reason is told once.
std::string SaveFailedMessage();

// A new folder only this user can enter, under the system temporary folder;
// empty when it cannot be made.
std::string MakePrivateTempDir();
