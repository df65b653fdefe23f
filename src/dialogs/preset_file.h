// The preset files every named-settings kind shares: the list of names in
// section "torokumei" (keys "0", "1", ... read up to the first missing or
// empty one), a section per name, sizes kept in tenths.
#pragma once
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class TIniFile;

inline constexpr const char* PresetNamesSection = "torokumei";
// Readers stop at key "255": no more names than that can come back.
inline constexpr int MaxPresetNames = 256;

// A name the file can keep as a section of its own, and that can name a
// file in the settings folder and nothing beside it.
bool PresetNameFits(const std::string& name);
// The names of `file` into the emptied box, up to the first missing key; a
// sorted box places each in order.
void ListPresetNames(QComboBox& box, const std::string& file, bool sorted);
void InsertPresetName(QComboBox& box, const std::string& name, bool sorted);
// A registration as one step: the list of names with the new one at its
// place and the preset's values (written by `values`) go into the file in one
// atomic write, and only then does the box list the name. A file that cannot
// be written is said ("%s に書き込めません") and leaves the box as it was.
bool SaveNamedPreset(QComboBox& box, const std::string& file, const std::string& name, bool sorted,
                     const std::function<void(TIniFile&)>& values);
// A size box as it is kept: times ten, whole, halves to even. A box that
// holds no number (an empty one too) is said ("'%s' は浮動小数点数ではありません").
std::optional<int> PresetTenths(const QLineEdit* box);
// A box kept as a whole number; anything else (an empty box too) is said ("'%s' は整数ではありません").
std::optional<int> PresetWhole(const QLineEdit* box);
