/*
 * Exercises a linked list of untyped pointers through its own cursor: Next hands out the item
 * under the cursor and steps on, Prev does so towards the front, and both give null once past the
 * end. The two helpers reset that one shared cursor and walk the whole list, so calling them ends
 * a walk in progress. Comparing both directions catches a wrong back link, which the forward walk
 * alone would miss. The items are locals of the tests, so the list must not free them.
 */
#include <gtest/gtest.h>
#include <vector>
#include "store/dlist.h"

namespace {
std::vector<int> walkForward(TDList& l) {
    std::vector<int> out;
    l.First();
    while (void* p = l.Next()) out.push_back(*static_cast<int*>(p));
    return out;
}
std::vector<int> walkBackward(TDList& l) {
    std::vector<int> out;
    l.Last();
    while (void* p = l.Prev()) out.push_back(*static_cast<int*>(p));
    return out;
}
}  // namespace

TEST(TDList, EmptyListWalksReturnNil) {
    TDList l;
    EXPECT_EQ(l.Next(), nullptr);
    l.First();
    EXPECT_EQ(l.Next(), nullptr);
    l.Last();
    EXPECT_EQ(l.Prev(), nullptr);
}

TEST(TDList, AddMakesTheNewNodeTheCursor) {
    TDList l;
    int a = 1, b = 2;
    l.Add(&a);
    l.Add(&b);
    // Add left the cursor on b itself, so Next gives b first and then runs off the end; a is not
    // seen again until First.
    EXPECT_EQ(l.Next(), &b);
    EXPECT_EQ(l.Next(), nullptr);
    EXPECT_EQ(walkForward(l), (std::vector<int>{1, 2}));
    EXPECT_EQ(walkBackward(l), (std::vector<int>{2, 1}));
}

TEST(TDList, AppendDuringAWalkKeepsTheWalkAndReachesTheNewNodes) {
    TDList l;
    int v[5] = {1, 2, 3, 10, 11};
    for (int i = 0; i < 3; ++i) l.Append(&v[i]);
    std::vector<int> seen;
    l.First();
    while (void* p = l.Next()) {
        int x = *static_cast<int*>(p);
        seen.push_back(x);
        // By the time 1 is handed out the cursor already stands on 2, so nodes appended behind 3
        // still lie ahead of it.
        if (x == 1) { l.Append(&v[3]); l.Append(&v[4]); }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 10, 11}));
    EXPECT_EQ(l.Count(), 5u);
}

TEST(TDList, PushNodeInsertsInFrontWithoutMovingTheCursor) {
    TDList l;
    int a = 1, b = 2, c = 3;
    l.PushNode(&a);  // empty list: first and last
    EXPECT_EQ(walkBackward(l), (std::vector<int>{1}));
    l.Append(&b);
    l.First();
    EXPECT_EQ(l.Next(), &a);
    l.PushNode(&c);
    EXPECT_EQ(l.Next(), &b);
    EXPECT_EQ(walkForward(l), (std::vector<int>{3, 1, 2}));
}

// A node moved after another (or to the front) keeps both walks whole.
TEST(TDList, MoveAfterRelinksTheNodeWhereverItStood) {
    struct Case {
        int node, after;   // -1: the front
        std::vector<int> want;
    };
    // Positions count from 0: {0, 3} puts 1 behind 4, giving 2, 3, 4, 1. A node moved after itself
    // {3, 3} or after its present predecessor {2, 1} changes nothing.
    for (const Case& c : {Case{0, 3, {2, 3, 4, 1}}, Case{1, 3, {1, 3, 4, 2}}, Case{3, -1, {4, 1, 2, 3}},
                          Case{3, 3, {1, 2, 3, 4}}, Case{2, 1, {1, 2, 3, 4}}, Case{1, 2, {1, 3, 2, 4}}}) {
        TDList l;
        int v[4] = {1, 2, 3, 4};
        std::vector<TDListNode*> nodes;
        for (int& x : v) nodes.push_back(l.Append(&x));
        l.MoveAfter(nodes[size_t(c.node)], c.after < 0 ? nullptr : nodes[size_t(c.after)]);
        EXPECT_EQ(walkForward(l), c.want) << c.node << " after " << c.after;
        std::vector<int> back(c.want.rbegin(), c.want.rend());
        EXPECT_EQ(walkBackward(l), back) << c.node << " after " << c.after;
        EXPECT_EQ(l.Count(), 4u) << c.node << " after " << c.after;
    }
}

TEST(TDList, UnlinkTakesTheNodeOutAndAWalkStandingOnItGoesOn) {
    struct Case {
        std::vector<int> unlinked;   // by position, in this order
        std::vector<int> want;
    };
    for (const Case& c : {Case{{0}, {2, 3, 4}}, Case{{3}, {1, 2, 3}}, Case{{1, 2}, {1, 4}}, Case{{2, 1}, {1, 4}},
                          Case{{0, 1, 2, 3}, {}}}) {
        TDList l;
        int v[4] = {1, 2, 3, 4};
        std::vector<TDListNode*> nodes;
        for (int& x : v) nodes.push_back(l.Append(&x));
        l.First();
        l.Next();   // the cursor on the second node
        // With {1, 2} the cursor is pushed from 2 to 3, then from 3 to 4, so the walk resumes at
        // 4.
        for (int i : c.unlinked) l.Unlink(nodes[size_t(i)]);
        EXPECT_EQ(l.Count(), c.want.size());
        // The cursor moved on with its node: the walk from there sees only what is left.
        std::vector<int> rest;
        while (void* p = l.Next()) rest.push_back(*static_cast<int*>(p));
        std::vector<int> left(c.want.begin(), c.want.end());
        // The walk handed out 1 before the unlinking, so it cannot come again even where it stays
        // in the list.
        std::erase(left, 1);
        EXPECT_EQ(rest, left);
        EXPECT_EQ(walkForward(l), c.want);
        std::vector<int> back(c.want.rbegin(), c.want.rend());
        EXPECT_EQ(walkBackward(l), back);
        // A walk that stood on the first node taken out goes on to the last.
        const TDListNode* n = nodes[size_t(c.unlinked[0])];
        while (n->next) n = n->next;
        // This needs Unlink to keep the removed node readable and its next pointer set: with {1,
        // 2}, node 2 leads to 3, itself taken out, and on to 4.
        EXPECT_EQ(n, nodes[3]);
    }
}
