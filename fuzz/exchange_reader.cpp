// Fuzz target of the external transformation's outside bytes: read as the
// exchange file an outside program left, into entities of a drawing view,
// and as a batch file through its check and collection passes.
#include <cstddef>
#include <cstdint>
#include <string>
#include "fuzz_program.h"
#include "macro/exchange_file.h"
#include "macro/external_batch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzedProgram();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const ExchangeView view : {ExchangeView{29700, 100}, ExchangeView{0, 1e-30L}}) {
        const ExchangeReadResult read = ReadExchangeRecords(bytes, view, 255);
        for (const TDrawEntity& e : read.entities) {
            // No record may carry a coordinate that is no number.
            for (float v : {e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2})
                if (v != v) __builtin_trap();
        }
    }
    const bool batch = IsExternalTransformBatch(bytes);
    const BatchScript script = CollectBatchScript(bytes);
    (void)batch;
    (void)script;
    return 0;
}
