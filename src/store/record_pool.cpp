#include "store/record_pool.h"
#include <malloc.h>

namespace {
constexpr std::size_t BlocksPerChunk = 4096;
constexpr std::size_t Alignment = alignof(std::max_align_t);
}  // namespace

RecordPool::RecordPool(std::size_t size)
    : size_((std::max(size, sizeof(Free)) + Alignment - 1) / Alignment * Alignment) {}

void* RecordPool::carve() {
    if (left_ == 0) {
        // new[] of bytes is aligned for any object of the chunk's size.
        chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size_ * BlocksPerChunk));
        next_ = chunks_.back().get();
        left_ = BlocksPerChunk;
    }
    void* p = next_;
    next_ += size_;
    --left_;
    return p;
}

void KeepFreedMemory() {
#ifdef __GLIBC__
    // Set explicitly, the thresholds no longer move with the blocks freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
