#include "platform/programstate.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

struct Kept {
    std::vector<std::function<void()>> resets;
    std::unordered_map<const void*, size_t> index;
    std::vector<program_state::Named> named;
};

// Made on first use: registrations run during static initialisation, in any order.
Kept& kept() {
    static Kept k;
    return k;
}

// Reading the generated file's flag links that file, and with it the
// registrations of the headers' variables, into every program.
void requireHeaderRegistrations() {
    if (!HeaderStartValuesKept) std::abort();
}

}  // namespace

namespace program_state {

void Register(void* address, std::function<void()> reset) {
    Kept& k = kept();
    if (k.index.count(address)) return;
    k.index.emplace(address, k.resets.size());
    k.resets.push_back(std::move(reset));
}

void AddNamed(Named named) {
    if (named.name.empty()) return;
    for (const Named& n : kept().named)
        if (n.address == named.address) return;
    kept().named.push_back(std::move(named));
}

const std::vector<Named>& NamedVariables() {
    requireHeaderRegistrations();
    return kept().named;
}

std::vector<std::string> SplitNames(const char* names) {
    std::vector<std::string> out;
    std::string name;
    for (const char* c = names;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!name.empty()) out.push_back(name);
            name.clear();
            if (*c == '\0') return out;
        } else if (!std::isspace(static_cast<unsigned char>(*c))) {
            name += *c;
        }
    }
}

size_t Count() {
    requireHeaderRegistrations();
    return kept().resets.size();
}

bool IsKept(const void* address) { return kept().index.count(address) != 0; }

}  // namespace program_state

void ResetProgramState() {
    requireHeaderRegistrations();
    for (auto& reset : kept().resets) reset();
}
