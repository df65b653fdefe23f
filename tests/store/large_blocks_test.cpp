#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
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

// Blocks on both sides of a large page's size are whole, aligned and apart,
// fresh or taken again from those given back (split where a smaller one is
// asked), and go back to the system entirely when the kept ones are given
// back: a cut of a mapping, a run or a kept block done wrong shows as a crash
// on the last byte, as one block's bytes in another or as mappings left behind.
TEST(LargeBlocks, AreWholeAlignedApartAndGivenBackEntirely) {
    const size_t sizes[] = {64, LargePageBytes - 1, LargePageBytes, LargePageBytes + 1, 5 * LargePageBytes + 17,
                            20 * LargePageBytes};
    constexpr size_t kinds = std::size(sizes);
    GiveBackKeptLargeBlocks();
    for (int round = 0; round < 2; ++round) {
        const size_t before = mappings();
        for (size_t pass = 0; pass < 20; ++pass) {
            std::vector<std::pair<unsigned char*, size_t>> taken;
            // Another order each pass, so that larger kept blocks serve smaller asks.
            for (size_t k = 0; k < kinds; ++k) {
                const size_t bytes = sizes[(k * (pass % 5 + 1) + pass) % kinds];
                auto* p = static_cast<unsigned char*>(TakeLargeBlock(bytes));
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << bytes;
                std::memset(p, int(k + 1), bytes);
                taken.emplace_back(p, bytes);
            }
            for (size_t k = 0; k < taken.size(); ++k) {
                const auto [p, bytes] = taken[k];
                EXPECT_EQ(p[0], k + 1) << bytes;
                EXPECT_EQ(p[bytes / 2], k + 1) << bytes;
                EXPECT_EQ(p[bytes - 1], k + 1) << bytes;
            }
            // Given back in another order than taken.
            for (size_t k = 0; k < taken.size(); ++k) {
                const auto [p, bytes] = taken[(k + pass) % taken.size()];
                GiveLargeBlock(p, bytes);
            }
        }
        GiveBackKeptLargeBlocks();
        // The first round may leave the heap's own mappings made for it; the
        // sanitizers' heap, which serves the blocks there, holds freed ones back.
        if (round == 1 && !QELVRA_PLAIN_HEAP) EXPECT_LE(mappings(), before);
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
