#include "store/large_blocks.h"
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool large(std::size_t bytes) { return !QELVRA_PLAIN_HEAP && bytes >= LargePageBytes; }

std::size_t roundedUp(std::size_t bytes) { return (bytes + LargePageBytes - 1) / LargePageBytes * LargePageBytes; }

// Blocks are cut from runs of this much, mapped at once: one call to the
// system and one cut to a large page's bound serve a drawing's records.
constexpr std::size_t RunBytes = 16 * LargePageBytes;
// Given-back blocks wait for the next taker up to this much, as the heap
// keeps what is freed: a read after a closed drawing finds its pages made.
constexpr std::size_t KeptMost = std::size_t(256) << 20;

std::mutex guard;
std::multimap<std::size_t, std::byte*> kept;   // by size
std::size_t keptBytes = 0;
std::byte* runNext = nullptr;
std::size_t runLeft = 0;

// `size` (a multiple of a large page) starting on a large page's bound.
std::byte* mapAligned(std::size_t size) {
    // Mapped one large page more, so that a start on a large page's bound
    // can be cut out of it; the rest goes back at once.
    void* mapped = mmap(nullptr, size + LargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* at = static_cast<std::byte*>(mapped);
    auto* start = reinterpret_cast<std::byte*>(roundedUp(reinterpret_cast<std::size_t>(at)));
    if (start > at) munmap(at, std::size_t(start - at));
    if (std::byte* end = start + size; end < at + size + LargePageBytes)
        munmap(end, std::size_t(at + size + LargePageBytes - end));
    // Only advice: a system without large pages gives small ones.
    madvise(start, size, MADV_HUGEPAGE);
    return start;
}

void keep(std::byte* p, std::size_t size) {
    kept.emplace(size, p);
    keptBytes += size;
}

}  // namespace

void* TakeLargeBlock(std::size_t bytes) {
    if (!large(bytes)) return ::operator new(bytes);
    const std::size_t size = roundedUp(bytes);
    std::lock_guard<std::mutex> held(guard);
    // The least kept block that holds it; what it has beyond stays kept.
    if (auto k = kept.lower_bound(size); k != kept.end()) {
        const auto [have, p] = *k;
        kept.erase(k);
        keptBytes -= have;
        if (have > size) keep(p + size, have - size);
        return p;
    }
    if (size > runLeft) {
        if (size >= RunBytes) return mapAligned(size);
        if (runLeft > 0) keep(runNext, runLeft);
        runNext = mapAligned(RunBytes);
        runLeft = RunBytes;
    }
    std::byte* p = runNext;
    runNext += size;
    runLeft -= size;
    return p;
}

void GiveLargeBlock(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!large(bytes)) return ::operator delete(p);
    const std::size_t size = roundedUp(bytes);
    {
        std::lock_guard<std::mutex> held(guard);
        if (keptBytes + size <= KeptMost) return keep(static_cast<std::byte*>(p), size);
    }
    munmap(p, size);
}

void GiveBackKeptLargeBlocks() {
    std::multimap<std::size_t, std::byte*> blocks;
    {
        std::lock_guard<std::mutex> held(guard);
        blocks.swap(kept);
        keptBytes = 0;
        // The run's rest too: the next block starts a run afresh.
        if (runLeft > 0) blocks.emplace(runLeft, runNext);
        runNext = nullptr, runLeft = 0;
    }
    for (const auto& [size, p] : blocks) munmap(p, size);
}

void FillPagesAhead(void* p, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // The whole pages within the range; a few are not worth the call.
    const std::size_t from = (reinterpret_cast<std::size_t>(p) + page - 1) / page * page;
    const std::size_t to = (reinterpret_cast<std::size_t>(p) + bytes) / page * page;
    if (to > from + 8 * page) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)p, (void)bytes;
#endif
}
