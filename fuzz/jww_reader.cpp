// Fuzz target of the JWW reader: any bytes read as the File menu does, into
// a drawing slot.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "exchange/jww/jww_read.h"
#include "fuzz_program.h"
#include "store/drawings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    // Nested blocks multiply; the fuzzer's memory bounds the reads it tries.
    DxfRecordLimit = 200'000;
    static const FileContext context = [] {
        FileContext c;
        c.DefaultFont = 0;
        c.Read.InstalledFonts = {"ＭＳ ゴシック", "ＭＳ 明朝"};
        return c;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const uint8_t slot = 1;
    ReadJwwBytes(bytes, "fuzz.jww", slot, context);
    FreeDrawingLists(slot);
    return 0;
}
