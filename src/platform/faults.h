// The two faults a step raises for its guard (platform/guard.h) to abandon it.
#pragma once
#include <stdexcept>
#include <string>

// A text that is no number where a number is needed. Callers that can tell the
// user which field was wrong catch it and say so in their own words.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& text) : std::runtime_error("'" + text + "' is not a valid number") {}
};

// An arithmetic fault: division by zero, an invalid operation (the square root
// of a negative number, 0/0), overflow. C++ gives inf or NaN where these
// happen; a step checks and throws this instead of storing such a value.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
