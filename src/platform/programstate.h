// Start values of the program-wide variables. Each variable is registered in
// its own header, right after its declaration or in the header's last lines:
//
//     inline int32_t ToolMode = 20;
//     inline float ViewOriginX = 0, ViewOriginY = 0;
//     KEEP_START_VALUE(ToolMode);
//     KEEP_START_VALUE(ViewOriginX, ViewOriginY);
//
// The registration copies the value the variable has once it is initialised,
// so ResetProgramState() puts every registered variable back to that value.
// Start-up and every test call it; nothing else needs to know the variable.
// A value that cannot be copied at static initialisation is registered with
// the function that sets it back: KEEP_START_WITH(ScreenCursors, [] { ... });
#pragma once
#include <cstddef>
#include <functional>

namespace program_state {
void Register(void* address, std::function<void()> reset);
template <typename T> void KeepOne(T& v) { Register(&v, [&v, start = v] { v = start; }); }
template <typename... T> bool Keep(T&... v) {
    (KeepOne(v), ...);
    return true;
}
// Number of registered variables (a check that headers registered theirs).
size_t Count();
// True when the variable at address is registered.
bool IsKept(const void* address);
}  // namespace program_state

#define KEEP_START_VALUE(first, ...) \
    inline const bool first##_startValueKept = ::program_state::Keep(first __VA_OPT__(, ) __VA_ARGS__)
#define KEEP_START_WITH(name, ...) \
    inline const bool name##_startValueKept = (::program_state::Register(&name, __VA_ARGS__), true)

// Sets every registered program-wide variable to its start value.
void ResetProgramState();
