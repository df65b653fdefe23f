#include "store/large_blocks.h"
#include <new>
#include <sys/mman.h>

namespace {

bool large(std::size_t bytes) { return !QELVRA_PLAIN_HEAP && bytes >= LargePageBytes; }

std::size_t roundedUp(std::size_t bytes) { return (bytes + LargePageBytes - 1) / LargePageBytes * LargePageBytes; }

}  // namespace

void* TakeLargeBlock(std::size_t bytes) {
    if (!large(bytes)) return ::operator new(bytes);
    // Mapped one large page more, so that a start on a large page's bound
    // can be cut out of it; the rest goes back at once.
    const std::size_t size = roundedUp(bytes);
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

void GiveLargeBlock(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!large(bytes)) return ::operator delete(p);
    munmap(p, roundedUp(bytes));
}
