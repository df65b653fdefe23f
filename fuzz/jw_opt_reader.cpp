// Fuzz target of the Jw_cad fittings and line-symbol data reader: the first
// byte picks the kind (fittings in plan, section, elevation or line symbols),
// the rest is a data file's bytes. A field that is no number ends it as the
// conversion ends.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "figures/jw_opt_records.h"
#include "fuzz_program.h"
#include "platform/faults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    if (size == 0) return 0;
    const int kind = 1 + data[0] % 4;
    JwOptState state;
    JwOptFileRead read;
    try {
        ReadJwOptBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), kind, 1 + data[0] / 4 % 26,
                       state, read);
    } catch (const EConvertError&) {
    }
    return 0;
}
