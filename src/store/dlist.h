// The one container of the program: a doubly linked list of untyped element
// pointers with the walk cursor inside the list. It owns its nodes, never
// its elements. A node unlinked keeps its memory and its own links while the
// list lives, so a walk standing on it goes on to what followed it.
#pragma once
#include <cstddef>
#include <new>
#include <vector>

struct TDListNode {
    void* data = nullptr;
    TDListNode* prev = nullptr;
    TDListNode* next = nullptr;
};

class TDList {
public:
    TDList();
    ~TDList();
    TDList(const TDList&) = delete;
    TDList& operator=(const TDList&) = delete;

    static TDList* Init() { return new TDList(); }

    TDListNode* Add(void* element);      // append and make it the cursor
    TDListNode* Append(void* element);   // append, cursor stays
    TDListNode* PushNode(void* element); // insert in front, cursor stays
    // The node, unlinked from its place, follows `after` (the front when
    // null); the same node, so the cursor and walks holding it keep it.
    void MoveAfter(TDListNode* node, TDListNode* after);
    // The node leaves the list for good; the cursor on it moves to the next.
    void Unlink(TDListNode* node);
    // Room for n more elements made at once, for a list whose length is known.
    void Reserve(size_t n);
    void First() { cursor = first; }
    void Last() { cursor = last; }
    void* Next();
    void* Prev();
    bool IsEmpty() const { return first == nullptr; }
    // The nodes in the list.
    size_t Count() const { return count_; }

    TDListNode* first = nullptr;
    TDListNode* cursor = nullptr;
    TDListNode* last = nullptr;
    // Tells this list from an earlier one that had the same address.
    const unsigned long long Serial;

private:
    TDListNode* link(void* element);
    TDListNode* newNode(const TDListNode& fields);
    void grow();
    // Nodes live in blocks that go with the list, unlinked ones too: a
    // drawing's list of a hundred thousand costs a handful of allocations.
    struct Block {
        TDListNode* nodes;
        size_t size;
    };
    std::vector<Block> blocks_;
    TDListNode* nodes_ = nullptr;   // the last block's
    size_t blockUsed_ = 0, blockSize_ = 0;
    size_t count_ = 0;
};

// Inline: a read adds a hundred thousand records in a row.
inline TDListNode* TDList::newNode(const TDListNode& fields) {
    if (blockUsed_ == blockSize_) grow();
    // A long list's block lies beyond the cache by the time it is filled
    // (a read fills it between its records): the node a few lines on is
    // asked for now.
    if (blockUsed_ + 16 < blockSize_) __builtin_prefetch(nodes_ + blockUsed_ + 16, 1);
    TDListNode* node = ::new (&nodes_[blockUsed_++]) TDListNode(fields);
    ++count_;
    return node;
}

inline TDListNode* TDList::link(void* element) {
    auto* node = newNode({element, last, nullptr});
    if (!first)
        first = node;
    else
        last->next = node;
    last = node;
    return node;
}

inline TDListNode* TDList::Add(void* element) {
    cursor = link(element);
    return cursor;
}

inline TDListNode* TDList::Append(void* element) { return link(element); }
