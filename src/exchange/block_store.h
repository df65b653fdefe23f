// The block store of one read of a foreign drawing: every member of every
// block definition in file order, and the members of each definition in the
// same order, so that a reference reaches its members without a walk of the
// whole list. DXF names its definitions, JWW numbers them. The store and
// the record limit belong to the read and end with it.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/programstate.h"
#include "store/entities.h"

// A read that would make more records than this (drawing entities and block
// members together) fails: crafted arrays and nesting multiply.
inline int64_t DxfRecordLimit = 10'000'000;
KEEP_START_VALUE(DxfRecordLimit);

// Whether `more` records still fit beside the `made` ones.
inline bool WithinRecordLimit(int64_t made, int64_t more) { return more >= 0 && made + more <= DxfRecordLimit; }

template <typename Key> struct BlockStore {
    TDList* BlockEntityList = TDList::Init();
    std::unordered_map<Key, std::vector<TBlockEntity*>> byKey;

    BlockStore() = default;
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;
    ~BlockStore() { FreeBlockList(BlockEntityList); }

    void add(const Key& key, TBlockEntity* m) {
        BlockEntityList->Add(m);
        byKey[key].push_back(m);
    }
    // The members of a definition; null when it has none. The vector grows
    // when the definition takes copies of itself.
    const std::vector<TBlockEntity*>* find(const Key& key) const {
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : &found->second;
    }
};

using DxfBlockStore = BlockStore<std::string>;
