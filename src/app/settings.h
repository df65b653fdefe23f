// The program settings file: an INI file named after the program, in the
// settings folder, read when the main window shows and written when it closes.
#pragma once
#include <string>

class TMainForm;

// Settings folder + program name + ".ini".
std::string ProgramSettingsFilePath();
// Every key found replaces its variable; missing keys (and -1 for numbers)
// keep the start values. Shortcut texts are stored and marked, not applied.
void ReadProgramSettingsFile(const std::string& path);
// Writes every key; false when the file could not be written (the old one stays).
bool WriteProgramSettingsFile(const std::string& path);
// Menu m, item i, sub-command s of the main window's own menus takes its key
// from the shortcut table ("(なし)" and no text: none).
void ApplyMainShortCut(TMainForm& form, int m, int i, int s);
