// Fuzz target of what becomes of the blocks a picture-import plug-in hands
// back: the header check and the bitmap built from a sane picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "fuzz_program.h"
#include "paste/spi_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    // Two bytes give the information block's length; the rest are the rows.
    if (size < 2) return 0;
    const size_t infoSize = std::min(size - 2, size_t(data[0] | data[1] << 8));
    const size_t bitsSize = size - 2 - infoSize;
    // Blocks from malloc, as a plug-in returns them.
    void* info = std::malloc(infoSize ? infoSize : 1);
    void* bits = std::malloc(bitsSize ? bitsSize : 1);
    std::memcpy(info, data + 2, infoSize);
    std::memcpy(bits, data + 2 + infoSize, bitsSize);
    DibFacts facts;
    if (SaneDecodedPicture(info, infoSize, bitsSize, facts)) {
        TBitmap picture;
        if (picture.LoadFromStream(DecodedPictureFile(info, bits, facts)) &&
            (picture.Width() != facts.Width || picture.Height() != std::abs(facts.Height)))
            __builtin_trap();
    }
    std::free(info);
    std::free(bits);
    return 0;
}
