// The preset files every named-settings kind shares: the list of names in
// section "torokumei" (keys "0", "1", ... read up to the first missing or
// empty one), a section per name, sizes kept in tenths.
#pragma once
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
// The list of names written afresh in the box's order.
void WritePresetNames(TIniFile& ini, const QComboBox& box);
// A size box as it is kept: times ten, whole, halves to even; a box that is
// no number keeps 0.
int PresetTenths(const QLineEdit* box);
