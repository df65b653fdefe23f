#include "dialogs/preset_file.h"
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include "calc/keisan.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/sjis.h"

bool PresetNameFits(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.find_first_of("[]=/\\") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    if (SjisToUtf8(Utf8ToSjis(name)) != name) return false;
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

void InsertPresetName(QComboBox& box, const std::string& name, bool sorted) {
    const QString text = QString::fromStdString(name);
    int at = box.count();
    if (sorted)
        for (int i = 0; i < box.count(); ++i)
            if (QString::compare(text, box.itemText(i), Qt::CaseInsensitive) < 0) {
                at = i;
                break;
            }
    box.insertItem(at, text);
}

void WritePresetNames(TIniFile& ini, const QComboBox& box) {
    ini.EraseSection(PresetNamesSection);
    for (int n = 0; n < box.count(); ++n)
        ini.WriteString(PresetNamesSection, std::to_string(n), box.itemText(n).toStdString());
}

int PresetTenths(const QLineEdit* box) {
    try {
        const long double v = StrToFloat(box->text().toStdString());
        if (!std::isfinite(v) || std::fabs(v) > 2e8) return 0;
        return int(std::nearbyint(v * 10));
    } catch (const EConvertError&) {
        return 0;
    }
}
