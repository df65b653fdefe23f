/*
 * Checks preset names, lists them in a combo box, saves a new preset with its name, and turns edit
 * boxes into whole numbers. placeOf decides where a name goes for both InsertPresetName and
 * SaveNamedPreset, so the saved list and the box keep the same order. SaveNamedPreset does not
 * test the name itself; PresetNameFits has to be asked beforehand.
 */
#include "dialogs/preset_file.h"
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <cstdint>
#include "calc/keisan.h"
#include "palettes/optionform.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/sjis.h"

bool PresetNameFits(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.find_first_of("[]=/\\") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    // A character that Shift_JIS cannot hold would come back changed, so the name must survive the
    // round trip.
    if (SjisToUtf8(Utf8ToSjis(name)) != name) return false;
    // A preset of this name, in any letter case, would share the section that holds the list.
    return !SameTextIgnoringCase(name, PresetNamesSection);
}

void ListPresetNames(QComboBox& box, const std::string& file, bool sorted) {
    box.clear();
    const TIniFile ini(file);
    for (int n = 0;; ++n) {
        const std::string name = ini.ReadString(PresetNamesSection, std::to_string(n), "");
        if (name.empty()) break;
        InsertPresetName(box, name, sorted);
    }
}

namespace {
// Where a new name goes: the end, or its place in a sorted list.
int placeOf(const QComboBox& box, const QString& text, bool sorted) {
    // The first item that sorts after the text gives the place, so a name equal to a listed one
    // goes behind it.
    if (sorted)
        for (int i = 0; i < box.count(); ++i)
            if (QString::compare(text, box.itemText(i), Qt::CaseInsensitive) < 0) return i;
    return box.count();
}
}  // namespace

void InsertPresetName(QComboBox& box, const std::string& name, bool sorted) {
    const QString text = QString::fromStdString(name);
    box.insertItem(placeOf(box, text, sorted), text);
}

bool SaveNamedPreset(QComboBox& box, const std::string& file, const std::string& name, bool sorted,
                     const std::function<void(TIniFile&)>& values) {
    const QString text = QString::fromStdString(name);
    const int at = placeOf(box, text, sorted);
    {
        TIniFile ini(file);
        ini.EraseSection(PresetNamesSection);
        // One key more than the box has items, and item moves on only when a listed name is
        // written. With A and C listed and B new, at is 1 and the keys become 0=A, 1=B, 2=C.
        for (int n = 0, item = 0; n <= box.count(); ++n) {
            const QString listed = n == at ? text : box.itemText(item++);
            ini.WriteString(PresetNamesSection, std::to_string(n), listed.toStdString());
        }
        values(ini);
        if (!ini.UpdateFile()) {
            ShowMessage(file + " に書き込めません");
            ini.DiscardChanges();
            return false;
        }
    }
    box.insertItem(at, text);
    return true;
}

std::optional<int> PresetTenths(const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    try {
        const long double v = StrToFloat(text);
        // The limit keeps ten times the value, at most 2e9, inside an int. 0.25 gives 2.5 and is
        // kept as 2; 0.75 gives 7.5 and is kept as 8.
        if (std::isfinite(v) && std::fabs(v) <= 2e8) return int(std::nearbyint(v * 10));
    } catch (const EConvertError&) {
    }
    ShowMessage("'" + text + "' は浮動小数点数ではありません");
    return std::nullopt;
}

std::optional<int> PresetWhole(const QLineEdit* box) {
    try {
        const long long value = optionform::IntegerOf(box);
        // Checked while still a long long, since narrowing first could turn a large number into a
        // wrong one.
        if (value >= INT32_MIN && value <= INT32_MAX) return int(value);
    } catch (const EConvertError&) {
    }
    ShowMessage("'" + box->text().toStdString() + "' は整数ではありません");
    return std::nullopt;
}
