// Environment-settings files (".QEL"): the defaults a new drawing takes (pages,
// their scales, layers, paper) and the print settings, as INI text. One reader
// and one writer serve the environment dialog and new drawings alike.
#pragma once
#include <cstdint>
#include <string>

enum class SettingsScope {
    Whole,              // every key
    KeepScalesAndPaper, // every key but the page scales and the paper
    PrintOnly,          // the sections Print and TokubetuLayer
};

// The settings file of that name in the settings folder, found ignoring case.
std::string SettingsFilePath(const std::string& name);
// The file a new untitled drawing takes: TemplateIniName when it exists, else "Default.QEL".
std::string TemplateFilePath();

// Reads the keys of the scope into the settings variables; an absent key, or
// one whose value does not fit, leaves its variable as it was. A missing or
// foreign file changes nothing. With a drawing slot the page and layer values
// taken go into that drawing too (a new drawing's template).
void ReadSettingsFile(const std::string& path, SettingsScope scope, uint8_t slot = 0);
// Writes every settings variable, replacing each key where it stands; false
// when the file could not be written (the file is then as it was).
bool WriteSettingsFile(const std::string& path);

// The values a new drawing has without a template, in the settings variables.
void SetNewDrawingSettings();
// Writes "Default.QEL" into the settings folder from those values when the
// folder has none; the variables stay as they were.
void SeedDefaultSettingsFile();
