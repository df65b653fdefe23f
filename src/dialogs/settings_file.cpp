/*
 * Carries the environment settings between INI text and the shared settings variables, and makes
 * the values and the default file a new drawing starts from. ReadSettingsFile opens a Reader,
 * which looks up each key, checks its text and stores only what fits, so a bad or absent value
 * leaves the old one standing. With a drawing slot other than 0 the page and layer values are
 * stored a second time in that drawing's own arrays. WriteSettingsFile takes everything from the
 * same variables, so SeedDefaultSettingsFile has to swap the new-drawing values in, write, and put
 * the old ones back.
 */
#include "dialogs/settings_file.h"
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include "platform/files.h"
#include "platform/inifile.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"

namespace {

// Key k belongs to SpecialLayers[k + 1], both when reading and when writing, so changing this
// order would attach the keys to other entries.
const char* const SpecialLayerKeys[7] = {"mojilayer",   "sunpolayer",  "hatchlayer", "zukeilayer",
                                         "bitlayer",    "tategulayer", "hojolayer"};

std::string pageSection(int n) { return "Page" + std::to_string(n); }
// Row 3, length 2 gives "prtsenshu3_2".
std::string dashKey(int row, int j) { return "prtsenshu" + std::to_string(row) + "_" + std::to_string(j); }

// A decimal integer and nothing else; hexadecimal or a number too large for
// the file's 32 bits counts as absent.
std::optional<int32_t> decimalOf(const std::string& text) {
    // Parsed in 64 bits so that a number such as 3000000000 is seen to be out of range below
    // instead of being cut down to some other value.
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The parse has to end at the last character: "12mm", "0x1F" and a number with a space or a
    // plus sign before it are all refused.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return int32_t(v);
}

std::optional<double> decimalNumberOf(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent, so "1e3" stops at the "e" and is refused; "inf" and
    // "nan" do parse and are caught by the isfinite test.
    auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A page factor times 100: whole when it is, else with the decimals it needs
// (1/300 beside 1/100 must come back as 1/300, not 1/303).
std::string scaleText(float factor) {
    // A third, held as a float, comes out as "33.333334". The buffer has room for the largest
    // float times 100, which is 41 digits, a point and six decimals.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, double(factor) * 100, std::chars_format::fixed, 6);
    std::string s(buf, r.ptr);
    while (s.back() == '0') s.pop_back();
    // The point ends the stripping of zeros, so "100.000000" becomes "100." and then "100", with
    // the zeros of the whole part kept.
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Reads one file into the settings variables; slot 0 means that no drawing's own arrays are
// touched.
class Reader {
public:
    Reader(const std::string& path, uint8_t slot) : ini_(path), slot_(slot) {}

    void Pages(bool scales) {
        for (int n = 1; n <= 16; ++n) {
            const std::string sec = pageSection(n);
            const size_t p = size_t(n - 1);
            text(sec, "page" + std::to_string(n), [&](const std::string& v) {
                PageNames[p] = v;
                if (slot_) DrawingGroupNames[slot_][p] = v;
            });
            if (scales) scale(sec, n);
            for (int m = 1; m <= 16; ++m) {
                // The shared layer arrays are flat and count from 1, the drawing's arrays are
                // nested and count from 0: layer 3 of page 2 is entry 19 here and [1][2] there.
                const size_t i = p * 16 + size_t(m);
                const size_t l = size_t(m - 1);
                const std::string ms = std::to_string(m);
                text(sec, "layer" + ms, [&](const std::string& v) {
                    LayerNames[i] = v;
                    if (slot_) DrawingLayerNames[slot_][p][l] = v;
                });
                integer(sec, "senshu" + ms, [&](int32_t v) {
                    LayerLineTypes[i] = uint8_t(v);
                    if (slot_) DrawingLayerLineTypes[slot_][p][l] = uint8_t(v);
                });
                integer(sec, "senshoku" + ms, [&](int32_t v) {
                    // The writer stores a colour as a signed 32-bit number, so one with its top
                    // bit set stands negative in the file; going through uint32_t brings the same
                    // bits back.
                    LayerColors[i] = TColor(uint32_t(v));
                    if (slot_) DrawingLayerColours[slot_][p][l] = TColor(uint32_t(v));
                });
            }
        }
    }

    void Paper() {
        text("Page", "yousi", [](const std::string& v) { Yousi = v; });
    }

    void Print() {
        for (int i = 1; i <= 17; ++i) {
            const std::string is = std::to_string(i);
            integer("Print", "prtcolor" + is, [&](int32_t v) { PrtColor[size_t(i)] = TColor(uint32_t(v)); });
            integer("Print", "prtthick" + is, [&](int32_t v) { PrtThick[size_t(i)] = uint8_t(v); });
        }
        integer("Print", "fontcolor", [](int32_t v) { PrintFontColor = uint8_t(v); });
        // Lengths are kept in tenths: 25 in the file is 2.5 here.
        for (int i = 1; i <= 17; ++i)
            for (int j = 1; j <= 3; ++j)
                integer("Print", dashKey(i, j), [&](int32_t v) {
                    // A length of none or below draws nothing: the start length stands in.
                    PrtSenshu[size_t(i)][size_t(j)] = v <= 0 ? (j == 3 ? 5.0f : 1.0f) : float(v) / 10;
                });
    }

    void SpecialLayerKeysRead() {
        for (int k = 0; k < 7; ++k)
            integer("TokubetuLayer", SpecialLayerKeys[k], [&](int32_t v) {
                // It picks one of the page's sixteen layers; anything else is none.
                SpecialLayers[size_t(k + 1)] = v >= -1 && v <= 15 ? v : -1;
            });
    }

private:
    bool has(const std::string& sec, const std::string& key) const { return ini_.ValueExists(sec, key); }

    // The presence of the key decides, not its content, so a text that is read as empty still
    // replaces the old one.
    template <class Store> void text(const std::string& sec, const std::string& key, Store&& store) {
        if (has(sec, key)) store(ini_.ReadString(sec, key, ""));
    }
    template <class Store> void integer(const std::string& sec, const std::string& key, Store&& store) {
        if (!has(sec, key)) return;
        if (auto v = decimalOf(ini_.ReadString(sec, key, ""))) store(*v);
    }

    void scale(const std::string& sec, int n) {
        const std::string key = "shukushaku" + std::to_string(n);
        if (!has(sec, key)) return;
        // The file holds the factor times 100, so "50" becomes 0.5. The tests are made on the
        // value as a float, because a positive double can still turn into 0 or infinity when
        // narrowed.
        auto v = decimalNumberOf(ini_.ReadString(sec, key, ""));
        // Every scale is divided by: none that is not above 0.
        if (!v || !(*v > 0) || !std::isfinite(float(*v / 100)) || !(float(*v / 100) > 0)) return;
        const size_t p = size_t(n - 1);
        PageScales[p] = float(*v / 100);
        if (!slot_) return;
        // A drawing keeps the scale of its first page apart from those of the other fifteen.
        if (p == 0) DrawingScale[slot_] = PageScales[0];
        else DrawingGroupScales[slot_][p] = PageScales[p];
    }

    const TIniFile ini_;
    uint8_t slot_;
};

}  // namespace

std::string SettingsFilePath(const std::string& name) { return FindFileIgnoringCase(SettingsFolder(), name); }

std::string TemplateFilePath() {
    if (!TemplateIniName.empty()) {
        const std::string path = SettingsFilePath(TemplateIniName);
        // With an error code a path that can't be examined counts as absent instead of throwing,
        // and the default file is taken.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return SettingsFilePath("Default.QEL");
}

void ReadSettingsFile(const std::string& path, SettingsScope scope, uint8_t slot) {
    // The slot indexes the drawing arrays, so one past BatchSlot falls back to the shared
    // variables alone.
    if (slot > BatchSlot) slot = 0;
    Reader r(path, slot);
    if (scope != SettingsScope::PrintOnly) {
        r.Pages(scope == SettingsScope::Whole);
        if (scope == SettingsScope::Whole) r.Paper();
    }
    r.Print();
    r.SpecialLayerKeysRead();
}

bool WriteSettingsFile(const std::string& path) {
    TIniFile ini(path);
    for (int n = 1; n <= 16; ++n) {
        const std::string sec = pageSection(n), ns = std::to_string(n);
        const size_t p = size_t(n - 1);
        ini.WriteString(sec, "page" + ns, ValueReadBackWhole(PageNames[p]));
        ini.WriteString(sec, "shukushaku" + ns, scaleText(PageScales[p]));
        for (int m = 1; m <= 16; ++m) {
            const size_t i = p * 16 + size_t(m);
            const std::string ms = std::to_string(m);
            ini.WriteString(sec, "layer" + ms, ValueReadBackWhole(LayerNames[i]));
            ini.WriteInteger(sec, "senshu" + ms, LayerLineTypes[i]);
            ini.WriteInteger(sec, "senshoku" + ms, int32_t(LayerColors[i]));
        }
    }
    ini.WriteString("Page", "yousi", ValueReadBackWhole(Yousi));
    for (int i = 1; i <= 17; ++i) {
        const std::string is = std::to_string(i);
        ini.WriteInteger("Print", "prtcolor" + is, int32_t(PrtColor[size_t(i)]));
        ini.WriteInteger("Print", "prtthick" + is, PrtThick[size_t(i)]);
    }
    ini.WriteInteger("Print", "fontcolor", PrintFontColor);
    // Rounded, not cut: 2.3 as a float times 10 is just under 23 and would otherwise be written as
    // 22.
    for (int i = 1; i <= 17; ++i)
        for (int j = 1; j <= 3; ++j)
            ini.WriteInteger("Print", dashKey(i, j), int(std::nearbyint(double(PrtSenshu[size_t(i)][size_t(j)]) * 10)));
    // With SaveSpecialLayers off these keys are not written at all.
    if (SaveSpecialLayers)
        for (int k = 0; k < 7; ++k) ini.WriteInteger("TokubetuLayer", SpecialLayerKeys[k], SpecialLayers[size_t(k + 1)]);
    return ini.UpdateFile();
}

void SetNewDrawingSettings() {
    // File > New's drawing: scale 1/100, every page at the drawing's scale, A3 landscape.
    PageScales.fill(1.0f);
    // Page 1 holds the drawing's scale itself and the others a factor against it, so a file
    // written from these values has 10000 for page 1 and 100 for the rest.
    PageScales[0] = 100;
    PageNames = {};
    LayerNames = {};
    LayerLineTypes = {};
    LayerColors = {};
    Yousi = "A3横";
}

void SeedDefaultSettingsFile() {
    const std::string path = SettingsFilePath("Default.QEL");
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    // These copies must cover every variable SetNewDrawingSettings changes; one added there and
    // not here would lose the user's value. The print settings are not reset, so the new file
    // takes them as they stand.
    const auto names = PageNames;
    const auto scales = PageScales;
    const auto layers = LayerNames;
    const auto types = LayerLineTypes;
    const auto colours = LayerColors;
    const std::string paper = Yousi;
    SetNewDrawingSettings();
    WriteSettingsFile(path);
    PageNames = names, PageScales = scales, LayerNames = layers, LayerLineTypes = types, LayerColors = colours;
    Yousi = paper;
}
