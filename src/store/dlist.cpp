#include "store/dlist.h"
#include <algorithm>
#include <atomic>
#include <new>
#include "store/large_blocks.h"

namespace {
// Never set back, not even by a reset of the program state: no two lists share a serial.
std::atomic<unsigned long long> listsMade{0};
}

TDList::TDList() : Serial(++listsMade) {}

TDList::~TDList() {
    for (const Block& b : blocks_) GiveLargeBlock(b.nodes, b.size * sizeof(TDListNode));
}

void TDList::Reserve(size_t n) {
    if (n <= blockSize_ - blockUsed_) return;
    blocks_.reserve(blocks_.size() + 1);
    // Left unset: each node is written whole when it is made.
    nodes_ = static_cast<TDListNode*>(TakeLargeBlock(n * sizeof(TDListNode)));
    blocks_.push_back({nodes_, n});
    blockUsed_ = 0;
    blockSize_ = n;
}

// Blocks grow with the list up to a large page, so a short one stays small.
void TDList::grow() { Reserve(std::clamp<size_t>(blockSize_ * 2, 8, LargePageBytes / sizeof(TDListNode))); }

TDListNode* TDList::PushNode(void* element) {
    auto* node = newNode({element, nullptr, first});
    if (first)
        first->prev = node;
    else
        last = node;
    first = node;
    return node;
}

void TDList::MoveAfter(TDListNode* node, TDListNode* after) {
    if (!node || node == after || node->prev == after) return;
    (node->prev ? node->prev->next : first) = node->next;
    (node->next ? node->next->prev : last) = node->prev;
    node->prev = after;
    node->next = after ? after->next : first;
    (node->next ? node->next->prev : last) = node;
    (after ? after->next : first) = node;
}

void TDList::Unlink(TDListNode* node) {
    (node->prev ? node->prev->next : first) = node->next;
    (node->next ? node->next->prev : last) = node->prev;
    if (cursor == node) cursor = node->next;
    --count_;
}

void* TDList::Next() {
    if (!cursor)
        return nullptr;
    void* d = cursor->data;
    cursor = cursor->next;
    return d;
}

void* TDList::Prev() {
    if (!cursor)
        return nullptr;
    void* d = cursor->data;
    cursor = cursor->prev;
    return d;
}
