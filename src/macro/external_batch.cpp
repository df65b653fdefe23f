#include "macro/external_batch.h"

bool IsExternalTransformBatch(const std::string& bytes) {
    // "#jw" finds "#jww" too.
    return bytes.find("#jw") != std::string::npos || bytes.find("#be") != std::string::npos;
}
