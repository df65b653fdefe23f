// Fuzz target of the BMP decoder; a picture it takes is written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include "fuzz_program.h"
#include "platform/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    TBitmap picture;
    if (!picture.LoadFromStream(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    std::string written;
    TBitmap again;
    if (!picture.SaveToStream(written) || !again.LoadFromStream(written) || again.Width() != picture.Width() ||
        again.Height() != picture.Height())
        __builtin_trap();
    return 0;
}
