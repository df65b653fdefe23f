// Fuzz target of the JPEG decoder; a picture it takes has the size it says
// and survives a BMP round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include "fuzz_program.h"
#include "platform/bitmap.h"
#include "platform/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    TBitmap picture;
    int error = 0;
    if (!LoadJpegFromStream(std::string(reinterpret_cast<const char*>(data), size), picture, error)) return 0;
    std::string written;
    TBitmap again;
    if (picture.Width() < 1 || picture.Height() < 1 || !picture.SaveToStream(written) ||
        !again.LoadFromStream(written) || again.Width() != picture.Width() || again.Height() != picture.Height())
        __builtin_trap();
    return 0;
}
