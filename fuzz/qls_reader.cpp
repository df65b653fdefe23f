// Fuzz target of the own drawing format reader: any bytes into a scratch slot.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "fuzz_program.h"
#include "store/drawings.h"
#include "store/qls_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    static const QlsReadOptions options = [] {
        QlsReadOptions o;
        o.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝"};
        return o;
    }();
    const uint8_t slot = 1;
    ReadQlsDrawing(std::string_view(reinterpret_cast<const char*>(data), size), slot, options);
    FreeDrawingLists(slot);
    return 0;
}
