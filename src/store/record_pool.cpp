#include "store/record_pool.h"
#include <algorithm>
#include <malloc.h>
#include "store/large_blocks.h"

// A chunk is one large page: a drawing's records then sit on a few dozen pages.
void* RecordPool::carve() {
    if (left_ == 0) {
        const std::size_t blocks = chunkBytes_ / size_;
        // Room in the free list for every block carved, grown by half at least.
        if (freeRoom_ < carved_ + blocks) {
            const std::size_t room = std::max(carved_ + blocks, freeRoom_ + freeRoom_ / 2);
            void** list = static_cast<void**>(TakeLargeBlock(room * sizeof(void*)));
            std::copy(free_, free_ + freeCount_, list);
            if (free_) GiveLargeBlock(free_, freeRoom_ * sizeof(void*));
            free_ = list, freeRoom_ = room;
        }
        next_ = static_cast<std::byte*>(TakeLargeBlock(chunkBytes_));
        left_ = blocks;
        carved_ += blocks;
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
