#include "platform/programstate.h"

#include <unordered_map>
#include <vector>

namespace {

struct Kept {
    std::vector<std::function<void()>> resets;
    std::unordered_map<const void*, size_t> index;
};

// Made on first use: registrations run during static initialisation, in any order.
Kept& kept() {
    static Kept k;
    return k;
}

}  // namespace

namespace program_state {

void Register(void* address, std::function<void()> reset) {
    Kept& k = kept();
    if (k.index.count(address)) return;
    k.index.emplace(address, k.resets.size());
    k.resets.push_back(std::move(reset));
}

size_t Count() { return kept().resets.size(); }

bool IsKept(const void* address) { return kept().index.count(address) != 0; }

}  // namespace program_state

void ResetProgramState() {
    for (auto& reset : kept().resets) reset();
}
