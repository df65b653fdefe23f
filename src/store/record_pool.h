// Drawings make and free their records by the hundred thousand (a read, an
// undo, a closed window); a free list of one record size makes each of those
// a couple of pointer moves instead of a trip through the general heap. The
// sanitizer builds use the plain heap, so every record stays under their eye.
#pragma once
#include <cstddef>
#include "store/large_blocks.h"

#define QELVRA_RECORD_POOL (!QELVRA_PLAIN_HEAP)

// Blocks of one size, taken and given back on the program's one thread
// (the store is never touched from another). Memory goes back to the system
// only at exit; a freed block is the next one handed out.
class RecordPool {
public:
    explicit RecordPool(std::size_t size);
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    void* Take() {
        if (free_) {
            Free* f = free_;
            free_ = f->next;
            // The next taker reads its block's link and fills the block:
            // asked for now, it is there by then (a read takes a hundred
            // thousand in a row).
            if (free_) __builtin_prefetch(free_, 1), __builtin_prefetch(reinterpret_cast<std::byte*>(free_) + size_ - 1, 1);
            return f;
        }
        return carve();
    }
    void Give(void* p) {
        Free* f = static_cast<Free*>(p);
        f->next = free_;
        free_ = f;
    }

private:
    struct Free {
        Free* next;
    };
    void* carve();
    std::size_t size_;
    Free* free_ = nullptr;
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
