// Fuzz target of the Jw_cad figure file reader: any bytes into a staged figure.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "figures/jwk_read.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    JwkContent content;
    ReadJwkBytes(std::string_view(reinterpret_cast<const char*>(data), size), 100, 0, content);
    return 0;
}
