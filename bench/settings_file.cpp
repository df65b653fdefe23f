// An environment-settings file written and read back whole, against a bare
// loop that formats and parses the same key lines through the INI layer. The
// last line printed is the ratio.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <filesystem>
#include <string>
#include "bench_drawing.h"
#include "dialogs/settings_file.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "state/windowvars.h"
#include "state/workingview.h"

namespace {

// Times a settings round trip through WriteSettingsFile and ReadSettingsFile against a
// hand-written loop over TIniFile. Both benchmarks fill the same global page, layer and print
// tables once with fullSettings(), then write and read them back in each iteration. The values
// read land in the globals they were written from, so each iteration after the first writes what
// the one before it read. The values must therefore survive the conversion to text and back, or
// the work would drift between iterations.
const std::string& folder() {
    // The initialiser runs on the first call only, so both benchmarks and all repetitions share
    // one directory.
    static const std::string dir = [] {
        std::string d = MakePrivateTempDir();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return d;
    }();
    return dir;
}

// Every variable the file keeps, with values of every kind.
void fullSettings() {
    // Comes first, as it would otherwise reset the values filled in below.
    SetNewDrawingSettings();
    // Pages count from 0 here while the names shown count from 1. The scales 100 and 0.5 are exact
    // in hundredths, 10000 and 50, so they come back unchanged.
    for (size_t i = 0; i < 16; ++i) PageNames[i] = "ページ" + std::to_string(i + 1), PageScales[i] = i ? 0.5f : 100;
    // Layers count from 1 to 256, index 0 being left alone; line types cycle through 1 to 5, so
    // layer 256 gets 2.
    for (size_t i = 1; i <= 256; ++i)
        LayerNames[i] = "レイヤ" + std::to_string(i), LayerLineTypes[i] = uint8_t(i % 5 + 1), LayerColors[i] = TColor(i * 997);
    // Thickness peaks at 10 + 17 * 5 = 95, well inside a uint8_t. In PrtSenshu the leading 0 fills
    // the unused index 0, and the other three have at most one decimal.
    for (size_t i = 1; i <= 17; ++i) PrtColor[i] = TColor(i * 131), PrtThick[i] = uint8_t(10 + i * 5), PrtSenshu[i] = {0, 1, 1.5f, 5};
    SaveSpecialLayers = 1;
}

void BM_WriteThenReadSettingsFile(benchmark::State& state) {
    fullSettings();
    const std::string path = folder() + "/Full.QEL";
    for (auto _ : state) {
        WriteSettingsFile(path);
        ReadSettingsFile(path, SettingsScope::Whole);
    }
    benchmark::DoNotOptimize(LayerNames[256]);
}
BENCHMARK(BM_WriteThenReadSettingsFile)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same sections and keys, formatted and parsed in a plain loop.
void BM_BareIniLines(benchmark::State& state) {
    fullSettings();
    const std::string path = folder() + "/Bare.QEL";
    for (auto _ : state) {
        {
            // The writer has a scope of its own and calls UpdateFile before it ends, so the second
            // TIniFile opens a finished file.
            TIniFile ini(path);
            for (int n = 1; n <= 16; ++n) {
                const std::string sec = "Page" + std::to_string(n), ns = std::to_string(n);
                ini.WriteString(sec, "page" + ns, PageNames[size_t(n - 1)]);
                // Scales are stored as whole hundredths: 0.5 is written as 50 and divided by 100
                // again on reading.
                ini.WriteInteger(sec, "shukushaku" + ns, int(PageScales[size_t(n - 1)] * 100));
                for (int m = 1; m <= 16; ++m) {
                    // Turns page n and layer m, both counted from 1, into the flat layer index:
                    // page 2, layer 3 is 16 + 3 = 19, and page 16, layer 16 is 256.
                    const size_t i = size_t((n - 1) * 16 + m);
                    ini.WriteString(sec, "layer" + std::to_string(m), LayerNames[i]);
                    ini.WriteInteger(sec, "senshu" + std::to_string(m), LayerLineTypes[i]);
                    ini.WriteInteger(sec, "senshoku" + std::to_string(m), int(LayerColors[i]));
                }
            }
            ini.WriteString("Page", "yousi", Yousi);
            for (int i = 1; i <= 17; ++i) {
                ini.WriteInteger("Print", "prtcolor" + std::to_string(i), int(PrtColor[size_t(i)]));
                ini.WriteInteger("Print", "prtthick" + std::to_string(i), PrtThick[size_t(i)]);
            }
            ini.WriteInteger("Print", "fontcolor", PrintFontColor);
            // Stored in tenths, so 1.5 is written as 15 and read back as 15 / 10.
            for (int i = 1; i <= 17; ++i)
                for (int j = 1; j <= 3; ++j)
                    ini.WriteInteger("Print", "prtsenshu" + std::to_string(i) + "_" + std::to_string(j),
                                     int(PrtSenshu[size_t(i)][size_t(j)] * 10));
            for (const char* k : {"mojilayer", "sunpolayer", "hatchlayer", "zukeilayer", "bitlayer", "tategulayer", "hojolayer"})
                ini.WriteInteger("TokubetuLayer", k, SpecialLayers[1]);
            ini.UpdateFile();
        }
        const TIniFile ini(path);
        // Every key read from here on was written above. A spelling changed on one side only would
        // raise no error but quietly yield the default.
        for (int n = 1; n <= 16; ++n) {
            const std::string sec = "Page" + std::to_string(n), ns = std::to_string(n);
            PageNames[size_t(n - 1)] = ini.ReadString(sec, "page" + ns, "");
            PageScales[size_t(n - 1)] = float(ini.ReadInteger(sec, "shukushaku" + ns, 100)) / 100;
            for (int m = 1; m <= 16; ++m) {
                const size_t i = size_t((n - 1) * 16 + m);
                LayerNames[i] = ini.ReadString(sec, "layer" + std::to_string(m), "");
                LayerLineTypes[i] = uint8_t(ini.ReadInteger(sec, "senshu" + std::to_string(m), 1));
                LayerColors[i] = TColor(ini.ReadInteger(sec, "senshoku" + std::to_string(m), 0));
            }
        }
        Yousi = ini.ReadString("Page", "yousi", "");
        for (int i = 1; i <= 17; ++i) {
            PrtColor[size_t(i)] = TColor(ini.ReadInteger("Print", "prtcolor" + std::to_string(i), 0));
            PrtThick[size_t(i)] = uint8_t(ini.ReadInteger("Print", "prtthick" + std::to_string(i), 0));
        }
        PrintFontColor = uint8_t(ini.ReadInteger("Print", "fontcolor", 0));
        for (int i = 1; i <= 17; ++i)
            for (int j = 1; j <= 3; ++j)
                PrtSenshu[size_t(i)][size_t(j)] =
                    float(ini.ReadInteger("Print", "prtsenshu" + std::to_string(i) + "_" + std::to_string(j), 10)) / 10;
        // Fills SpecialLayers from index 1 to 7 in the order of the key list, so that order
        // matters.
        int k = 1;
        for (const char* key : {"mojilayer", "sunpolayer", "hatchlayer", "zukeilayer", "bitlayer", "tategulayer", "hojolayer"})
            SpecialLayers[size_t(k++)] = ini.ReadInteger("TokubetuLayer", key, -1);
    }
    benchmark::DoNotOptimize(LayerNames[256]);
}
BENCHMARK(BM_BareIniLines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The two names must match the benchmark functions above, the measured one first.
FastestRunRatios ratios({{"settings file written and read whole", "BM_WriteThenReadSettingsFile", "BM_BareIniLines"}});

}  // namespace

BENCH_MAIN(QCoreApplication, &ratios)
