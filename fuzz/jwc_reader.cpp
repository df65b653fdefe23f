// Fuzz target of the JWC reader: any bytes read as the File menu does, into
// a drawing slot and, as a merge, into PlaceBuffer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "exchange/jwc/jwc_read.h"
#include "fuzz_program.h"
#include "store/drawings.h"
#include "store/entities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    static const FileContext context = [] {
        FileContext c;
        c.AuxiliaryLayer = 7;
        c.Read.SelectedFont = 1;
        return c;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const uint8_t slot = 1;
    ReadJwcBytes(bytes, slot, false, context);
    FreeDrawingLists(slot);
    ReadJwcBytes(bytes, slot, true, context);
    FreeFigureList(PlaceBuffer);
    PlaceBuffer = TDList::Init();
    return 0;
}
