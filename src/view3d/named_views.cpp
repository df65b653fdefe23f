/*
 * Moves 3D views between the working-view globals and an ini file beside the drawing. Saving runs
 * from the globals through CurrentNamedView into a NamedView and on to WriteNamedViews; loading
 * runs from ReadNamedView to ApplyNamedView. Numbers are kept as integers in hundredths, and a
 * viewing distance of 0 stands for an infinite one in both directions. The readers and the writer
 * open the ini file anew from the path they are given, so no list or view is cached here between
 * calls.
 */
#include "view3d/named_views.h"
#include <cmath>
#include <filesystem>
#include <limits>
#include "dialogs/preset_file.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/workingview.h"

namespace fs = std::filesystem;

namespace {

// In the order of NamedView's fields: reading and writing pair key k with value k, so a changed
// order would swap values silently.
constexpr const char* Keys[] = {"Hukaku", "Houi", "Scale", "X", "Y", "Sitenkyori"};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A hundredth count as kept: halves to even; nullopt when it leaves the integers.
std::optional<int> hundredths(long double v) {
    const long double r = std::nearbyint(v * 100);
    // Tested before the cast, since converting NaN or an out-of-range value to int is undefined:
    // 30,000,000 becomes 3,000,000,000 and is refused.
    if (!std::isfinite(r) || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(r);
}

}  // namespace

std::string NamedViewFile(const std::string& drawingPath) {
    fs::path side(drawingPath);
    side.replace_extension(".Ini");
    std::error_code ec;
    const fs::path folder = side.parent_path().empty() ? fs::path(".") : side.parent_path();
    const std::string wanted = side.filename().string();
    // The exact ".Ini" path wins, and the folder is searched when it does not exist. A folder that
    // cannot be opened gives an empty walk, so the ".Ini" path comes back as for a new file.
    if (!fs::exists(side, ec))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // The stem must match exactly and the extension in any case: for "Plan.Ini",
            // "Plan.INI" is taken and "plan.ini" is not.
            if (name.size() == wanted.size() && name.compare(0, name.size() - 4, wanted, 0, wanted.size() - 4) == 0 &&
                sameIgnoringCase(name.substr(name.size() - 4), ".ini"))
                return (side.parent_path() / name).string();
        }
    return side.string();
}

std::vector<std::string> ReadNamedViewNames(const std::string& file) {
    std::vector<std::string> names;
    const TIniFile ini(file);
    for (int n = 0; n < MaxPresetNames; ++n) {
        std::string name = ini.ReadString(PresetNamesSection, std::to_string(n), "");
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

std::string NamedViewName(const std::string& file, int index) {
    if (index < 0) return {};
    return TIniFile(file).ReadString(PresetNamesSection, std::to_string(index), "");
}

std::optional<NamedView> ReadNamedView(const std::string& file, const std::string& name) {
    const TIniFile ini(file);
    int values[6];
    for (int k = 0; k < 6; ++k) {
        if (!ini.ValueExists(name, Keys[k])) return std::nullopt;
        // A text that is no number reads as the out-of-reach minimum, so it is refused below.
        values[k] = ini.ReadInteger(name, Keys[k], std::numeric_limits<int>::min());
        if (values[k] == std::numeric_limits<int>::min()) return std::nullopt;
    }
    const NamedView v{values[0], values[1], values[2], values[3], values[4], values[5]};
    // A view without zoom or seen from no distance shows nothing.
    if (v.Scale <= 0 || v.Sitenkyori < 0) return std::nullopt;
    return v;
}

std::optional<NamedView> CurrentNamedView() {
    const auto h = hundredths(View3DElevation), o = hundredths(View3DRotation), s = hundredths(Zoom),
               x = hundredths(ViewOriginX), y = hundredths(ViewOriginY);
    // An infinite distance is kept as 0, whatever View3DFactor holds; ApplyNamedView turns it
    // back.
    const auto f = ViewDistanceInfinite ? std::optional<int>(0) : hundredths(View3DFactor);
    if (!h || !o || !s || !x || !y || !f) return std::nullopt;
    return NamedView{*h, *o, *s, *x, *y, *f};
}

// Nothing is checked here: the view should have passed ReadNamedView, which refuses a zoom of 0 or
// less.
void ApplyNamedView(const NamedView& v) {
    View3DElevation = float(v.Hukaku / 100.0L);
    View3DRotation = float(v.Houi / 100.0L);
    Zoom = float(v.Scale / 100.0L);
    ViewOriginX = float(v.X / 100.0L);
    ViewOriginY = float(v.Y / 100.0L);
    const long double distance = v.Sitenkyori / 100.0L;
    // At 0 View3DFactor keeps its earlier value; a Sitenkyori of 1500 sets it to 15.
    if (distance == 0) {
        ViewDistanceInfinite = 1;
    } else {
        View3DFactor = float(distance);
        ViewDistanceInfinite = 0;
    }
}

// `names` must already hold `name`: this writes the section of the view but does not add its name
// to the list.
bool WriteNamedViews(const std::string& file, const std::vector<std::string>& names, const std::string& name,
                     const NamedView& v) {
    TIniFile ini(file);
    for (size_t i = 0; i < names.size(); ++i) ini.WriteString(PresetNamesSection, std::to_string(i), names[i]);
    const int values[6] = {v.Hukaku, v.Houi, v.Scale, v.X, v.Y, v.Sitenkyori};
    for (int k = 0; k < 6; ++k) ini.WriteInteger(name, Keys[k], values[k]);
    if (ini.UpdateFile()) return true;
    // Dropped after a failed write, so no pending values stay behind in the ini object.
    ini.DiscardChanges();
    return false;
}
