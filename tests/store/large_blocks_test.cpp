#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "store/dlist.h"
#include "store/large_blocks.h"

namespace {

size_t mappings() {
    std::ifstream maps("/proc/self/maps");
    size_t n = 0;
    for (std::string line; std::getline(maps, line);) ++n;
    return n;
}

}  // namespace

// Blocks on both sides of a large page's size are whole, aligned, and given
// back entirely: a cut of the mapping's ends done wrong shows as a crash on
// the last byte or as mappings left behind.
TEST(LargeBlocks, AreWholeAlignedAndGivenBackEntirely) {
    const size_t sizes[] = {64, LargePageBytes - 1, LargePageBytes, LargePageBytes + 1, 5 * LargePageBytes + 17};
    for (int round = 0; round < 2; ++round) {
        const size_t before = mappings();
        for (int pass = 0; pass < 20; ++pass) {
            std::vector<std::pair<void*, size_t>> taken;
            for (const size_t bytes : sizes) {
                void* p = TakeLargeBlock(bytes);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << bytes;
                std::memset(p, 0xA5, bytes);
                EXPECT_EQ(static_cast<unsigned char*>(p)[bytes - 1], 0xA5);
                taken.emplace_back(p, bytes);
            }
            for (const auto& [p, bytes] : taken) GiveLargeBlock(p, bytes);
        }
        // The first round may leave the heap's own mappings made for it.
        if (round == 1) EXPECT_LE(mappings(), before);
    }
    GiveLargeBlock(nullptr, LargePageBytes);
}

// A list past several blocks of the largest size keeps its order both ways,
// and a reserve for a known length puts every node into one block.
TEST(LargeBlocks, AListOfManyBlocksWalksInOrder) {
    for (const bool reserved : {false, true}) {
        constexpr int n = 300000;
        std::vector<int> values(n);
        TDList l;
        if (reserved) l.Reserve(n);
        for (int i = 0; i < n; ++i) l.Add(&(values[size_t(i)] = i));
        ASSERT_EQ(l.Count(), size_t(n));
        l.First();
        int expect = 0;
        while (void* p = l.Next()) ASSERT_EQ(*static_cast<int*>(p), expect++);
        EXPECT_EQ(expect, n);
        l.Last();
        while (void* p = l.Prev()) ASSERT_EQ(*static_cast<int*>(p), --expect);
        EXPECT_EQ(expect, 0);
    }
}
