// Whether a tool mode or command is one of a few: the rules of the pointer's
// steps that hold for some commands only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>

inline bool among(int32_t value, std::span<const int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}
inline bool among(int32_t value, std::initializer_list<int32_t> values) {
    return among(value, std::span<const int32_t>(values.begin(), values.size()));
}
