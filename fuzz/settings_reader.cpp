// Fuzz target of the settings file readers: the bytes as the program's .ini
// and as an environment-settings file (.QEL) in each of its scopes, also into
// a drawing's tables, every key read in every form, then one key written and
// read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "app/settings.h"
#include "dialogs/settings_file.h"
#include "fuzz_program.h"
#include "platform/files.h"
#include "platform/inifile.h"

namespace {

const std::string& settingsPath() {
    static const std::string path = [] {
        static const std::string folder = MakePrivateTempDir();
        if (folder.empty()) __builtin_trap();
        std::atexit([] { std::filesystem::remove_all(folder); });
        return folder + "/qelvra.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    const std::string& path = settingsPath();
    if (!AtomicWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    ReadProgramSettingsFile(path);
    for (SettingsScope scope : {SettingsScope::Whole, SettingsScope::KeepScalesAndPaper, SettingsScope::PrintOnly})
        ReadSettingsFile(path, scope, 1);
    TIniFile ini(path);
    std::vector<std::string> sections, keys;
    ini.ReadSections(sections);
    for (const std::string& section : sections) {
        ini.ReadSection(section, keys);
        for (const std::string& key : keys) {
            ini.ReadString(section, key, "");
            ini.ReadInteger(section, key, -1);
            ini.ReadFloat(section, key, -1);
            ini.ReadBool(section, key, false);
        }
    }
    // A key written among whatever the file holds reads back as written.
    const std::string section = sections.empty() ? "Kankyo" : sections.back();
    ini.WriteInteger(section, "fuzzwritten", 12345);
    if (!ini.UpdateFile()) __builtin_trap();
    if (TIniFile(path).ReadInteger(section, "fuzzwritten", 0) != 12345) __builtin_trap();
    return 0;
}
