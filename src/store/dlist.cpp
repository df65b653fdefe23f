#include "store/dlist.h"
#include <atomic>

namespace {
// Never set back, not even by a reset of the program state: no two lists share a serial.
std::atomic<unsigned long long> listsMade{0};
}

TDList::TDList() : Serial(++listsMade) {}

TDList::~TDList() {
    TDListNode* n = first;
    while (n) {
        TDListNode* next = n->next;
        delete n;
        n = next;
    }
}

TDListNode* TDList::link(void* element) {
    auto* node = new TDListNode{element, last, nullptr};
    if (!first)
        first = node;
    else
        last->next = node;
    last = node;
    return node;
}

TDListNode* TDList::Add(void* element) {
    cursor = link(element);
    return cursor;
}

TDListNode* TDList::Append(void* element) { return link(element); }

TDListNode* TDList::PushNode(void* element) {
    auto* node = new TDListNode{element, nullptr, first};
    if (first)
        first->prev = node;
    else
        last = node;
    first = node;
    return node;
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
