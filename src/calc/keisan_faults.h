// The arithmetic evaluator's fault for an operation with no finite result (a
// division by zero): a conversion failure to every field that reports one,
// told apart by a field that leaves its value as it was instead.
#pragma once
#include "platform/faults.h"

class ENoFiniteResult : public EConvertError {
public:
    using EConvertError::EConvertError;
};
