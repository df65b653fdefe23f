// Fuzz target of the DXF reader: any bytes read as the File menu does, into
// a new drawing slot and, as a merge, into PlaceBuffer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "exchange/dxf_read.h"
#include "fuzz_program.h"
#include "store/drawings.h"
#include "store/entities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    // Crafted arrays and nesting multiply; the fuzzer's memory bounds the reads it tries.
    DxfRecordLimit = 200'000;
    static const FileContext context = [] {
        FileContext c;
        c.TextFont = 2;
        return c;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const uint8_t slot = 1;
    ReadDxfBytes(bytes, "fuzz.dxf", slot, false, context);
    FreeDrawingLists(slot);
    ReadDxfBytes(bytes, "fuzz.dxf", slot, true, context);
    FreeFigureList(PlaceBuffer);
    return 0;
}
