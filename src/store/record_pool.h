// Drawings make and free their records by the hundred thousand (a read, an
// undo, a closed window); a free list of one record size makes each of those
// a couple of pointer moves instead of a trip through the general heap. The
// sanitizer builds use the plain heap, so every record stays under their eye.
#pragma once
#include <algorithm>
#include <cstddef>
#include "store/large_blocks.h"

#define QELVRA_RECORD_POOL (!QELVRA_PLAIN_HEAP)

// Blocks of one size, taken and given back on the program's one thread
// (the store is never touched from another). Memory goes back to the system
// only at exit; a freed block is the next one handed out.
class RecordPool {
public:
    // Nothing taken yet: a pool made before main is ready before any record.
    constexpr explicit RecordPool(std::size_t size)
        : size_((std::max<std::size_t>(size, 1) + Alignment - 1) / Alignment * Alignment),
          chunkBytes_(std::max(LargePageBytes, size_)) {}
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    void* Take() {
        if (freeCount_ > 0) {
            void* p = free_[--freeCount_];
            // The block handed out some takes from now is asked for, both
            // its lines: a read fills a hundred thousand in a row, each
            // beyond the cache by then.
            if (freeCount_ >= Ahead) {
                const auto* next = static_cast<const std::byte*>(free_[freeCount_ - Ahead]);
                __builtin_prefetch(next, 1), __builtin_prefetch(next + size_ - 1, 1);
            }
            return p;
        }
        return carve();
    }
    // The free blocks are kept apart from themselves: a freed record is only
    // read (whether its text has a heap of its own), not written, and the
    // next taker needs no link out of it to find the one after.
    void Give(void* p) { free_[freeCount_++] = p; }

private:
    static constexpr std::size_t Ahead = 12;
    static constexpr std::size_t Alignment = alignof(std::max_align_t);
    void* carve();
    std::size_t size_;
    // Room for every block carved, so that a give never asks for memory.
    void** free_ = nullptr;
    std::size_t freeCount_ = 0, freeRoom_ = 0, carved_ = 0;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t chunkBytes_;
};

// Memory the program frees stays with it for what comes next instead of
// going back to the system at each free: otherwise a read that frees its
// working records, or a closed drawing, leaves the next read to fault in
// every page afresh, which costs more than the read itself. Called once at
// start; the heap still hands back a free top larger than a few hundred MB.
void KeepFreedMemory();
