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
//
// The registration also keeps each variable's name, the file that declares it
// and its shape, so that tools (the probe's script player) read and write
// program-wide variables by name.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace program_state {
void Register(void* address, std::function<void()> reset);

// A registered variable as a whole of equal elements: arrays (std::array or
// built-in, nested) give their extents, outermost first, around the element.
struct Named {
    std::string name;
    std::string file;                // where KEEP_START_VALUE stands
    void* address;
    std::type_index element;
    std::vector<size_t> extents;     // empty for a single value
};
const std::vector<Named>& NamedVariables();
void AddNamed(Named named);

template <typename T> struct Shape {
    using Element = T;
    static void Extents(std::vector<size_t>&) {}
};
template <typename T, size_t N> struct Shape<std::array<T, N>> {
    static_assert(sizeof(std::array<T, N>) == N * sizeof(T), "elements lie one after another");
    using Element = typename Shape<T>::Element;
    static void Extents(std::vector<size_t>& e) {
        e.push_back(N);
        Shape<T>::Extents(e);
    }
};
template <typename T, size_t N> struct Shape<T[N]> : Shape<std::array<T, N>> {};

template <typename T> void KeepOne(T& v, std::string name, const char* file) {
    Register(&v, [&v, start = v] { v = start; });
    std::vector<size_t> extents;
    Shape<T>::Extents(extents);
    AddNamed({std::move(name), file, &v, typeid(typename Shape<T>::Element), std::move(extents)});
}
// names: the variables' names as written, separated by commas.
std::vector<std::string> SplitNames(const char* names);

// Registering costs a sizeable piece of code per variable, so it is compiled
// once: in the source file that names a variable, and for the headers' own
// variables in the one generated source file that includes them all. Every
// other file that includes a header gets the empty form.
template <bool Here> struct Keeper {
    template <typename... T> static constexpr bool Keep(const char*, const char*, T&...) { return false; }
    template <typename T, typename R> static constexpr bool With(T&, R&&) { return false; }
};
template <> struct Keeper<true> {
    template <typename... T> static bool Keep(const char* names, const char* file, T&... v) {
        std::vector<std::string> each = SplitNames(names);
        size_t i = 0;
        (KeepOne(v, i < each.size() ? each[i++] : std::string(), file), ...);
        return true;
    }
    template <typename T, typename R> static bool With(T& v, R&& reset) {
        Register(&v, std::forward<R>(reset));
        return true;
    }
};
constexpr bool SameFile(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
// Number of registered variables (a check that headers registered theirs).
size_t Count();
// True when the variable at address is registered.
bool IsKept(const void* address);
}  // namespace program_state

#ifdef QELVRA_REGISTER_START_VALUES
#define QELVRA_KEEP_HERE true
#else
#define QELVRA_KEEP_HERE ::program_state::SameFile(__FILE__, __BASE_FILE__)
#endif
#define KEEP_START_VALUE(first, ...)                                                   \
    [[maybe_unused]] static const bool first##_startValueKept =                      \
        ::program_state::Keeper<QELVRA_KEEP_HERE>::Keep(#first "," #__VA_ARGS__, __FILE__, \
                                                        first __VA_OPT__(, ) __VA_ARGS__)
#define KEEP_START_WITH(name, ...)                             \
    [[maybe_unused]] static const bool name##_startValueKept = \
        ::program_state::Keeper<QELVRA_KEEP_HERE>::With(name, __VA_ARGS__)

// Defined in the generated source file that registers the headers' variables;
// referring to it links that file into every program.
extern const bool HeaderStartValuesKept;

// Sets every registered program-wide variable to its start value.
void ResetProgramState();
