// Fuzz target of the MPP reader: any bytes read as the File menu does, into a drawing slot.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "exchange/mpp/mpp_read.h"
#include "fuzz_program.h"
#include "store/drawings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    static const FileContext context = [] {
        FileContext c;
        c.Read.SelectedFont = 1;
        c.Scale = 100;
        return c;
    }();
    const uint8_t slot = 1;
    ReadMppBytes(std::string_view(reinterpret_cast<const char*>(data), size), slot, context);
    FreeDrawingLists(slot);
    return 0;
}
