// Fuzz target of the named 3D views' side file: the bytes as a drawing's
// ".Ini", every listed name's view read and, when it is one, applied; a
// view written among whatever the file holds reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "fuzz_program.h"
#include "platform/files.h"
#include "state/workingview.h"
#include "view3d/named_views.h"

namespace {

const std::string& sidePath() {
    static const std::string path = [] {
        static const std::string folder = MakePrivateTempDir();
        if (folder.empty()) __builtin_trap();
        std::atexit([] { std::filesystem::remove_all(folder); });
        return folder + "/plan.Ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    const std::string& path = sidePath();
    if (!AtomicWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    const std::vector<std::string> names = ReadNamedViewNames(path);
    for (size_t i = 0; i < names.size(); ++i) {
        if (NamedViewName(path, int(i)) != names[i]) __builtin_trap();
        if (const std::optional<NamedView> v = ReadNamedView(path, names[i])) {
            ApplyNamedView(*v);
            if (!(Zoom > 0)) __builtin_trap();
        }
    }
    const NamedView written{30000, 100, 250, -5, 7, 0};
    std::vector<std::string> listed = names;
    listed.push_back("fuzzview");
    if (!WriteNamedViews(path, listed, "fuzzview", written)) __builtin_trap();
    const std::optional<NamedView> back = ReadNamedView(path, "fuzzview");
    if (!back || back->Hukaku != 30000 || back->Scale != 250 || back->Sitenkyori != 0) __builtin_trap();
    return 0;
}
