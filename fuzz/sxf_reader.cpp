// Fuzz target of the SXF reader: any bytes read as the File menu does, into
// a drawing slot.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "exchange/sxf/sxf_read.h"
#include "fuzz_program.h"
#include "store/drawings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    static const FileContext context = [] {
        FileContext c;
        c.Read.SelectedFont = 1;
        return c;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const uint8_t slot = 1;
    ReadSxfBytes(bytes, "fuzz.sfc", slot, context);
    FreeDrawingLists(slot);
    return 0;
}
