/*
 * Exercises the table of drawing slots: taking and releasing them, what a release wipes, the
 * caption built from a path, and the batch slot. The slot arrays are globals shared by the whole
 * process, so the fixture resets them before and after each test. newDrawing() takes a slot and
 * fills its entries, ReleaseDrawingSlot() gives it back, and the tests read the globals directly.
 */
#include <gtest/gtest.h>
#include "store/drawings.h"
#include "store/entities.h"

namespace {
class Slots : public ::testing::Test {
protected:
    void SetUp() override { ResetDrawingSlotsAtStart(); }
    void TearDown() override { ResetDrawingSlotsAtStart(); }
    // What File > New does with the slot, in short.
    uint8_t newDrawing() {
        uint8_t d = TakeDrawingSlot();
        DrawingPath[d] = "名称未設定" + std::to_string(d);
        DrawingEntities[d] = TDList::Init();
        DrawingBitmaps[d] = TDList::Init();
        DrawingMetafiles[d] = TDList::Init();
        DrawingStep[d] = 1;
        return d;
    }
};
}  // namespace

TEST_F(Slots, FreedSlotsAreReusedLowestFirst) {
    EXPECT_EQ(newDrawing(), 1);
    EXPECT_EQ(newDrawing(), 2);
    EXPECT_EQ(newDrawing(), 3);
    EXPECT_EQ(newDrawing(), 4);
    ReleaseDrawingSlot(3);
    ReleaseDrawingSlot(1);
    EXPECT_EQ(OpenDrawingWindowCount(), 2);
    // Slots 2 and 4 are still open here. The lowest gap wins whatever the order of release: 3 was
    // freed before 1, yet 1 comes back first, then 3, and with no gap left the next is 5.
    EXPECT_EQ(newDrawing(), 1);
    EXPECT_EQ(CurrentDrawing, 1);
    EXPECT_EQ(newDrawing(), 3);
    EXPECT_EQ(newDrawing(), 5);
    EXPECT_EQ(DrawingCount, 5);
    EXPECT_EQ(OpenDrawingWindowCount(), 5);
}

TEST_F(Slots, ReleaseFreesTheSlotsRecordsAndClearsIt) {
    uint8_t d = newDrawing();
    CurrentDrawing = d;
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Text = "text";
    AddEntityFromTemplate();
    DrawingBitmaps[d]->Add(TBitmapItem::Init(nullptr, TBitmapItem{}));
    // The test keeps no pointer to this bitmap, so the release is the last point at which it can
    // be freed.
    DrawingCacheBitmap[d] = new TBitmap(QImage(8, 8, QImage::Format_RGB32));
    DrawingCacheValid[d] = 1;
    ReleaseDrawingSlot(d);
    EXPECT_EQ(DrawingSlotFree[d], 1);
    EXPECT_EQ(DrawingPath[d], "");
    EXPECT_EQ(DrawingStep[d], 0);
    EXPECT_EQ(DrawingEntities[d], nullptr);
    EXPECT_EQ(DrawingBitmaps[d], nullptr);
    EXPECT_EQ(DrawingMetafiles[d], nullptr);
    EXPECT_EQ(DrawingCacheBitmap[d], nullptr);
    EXPECT_EQ(DrawingCacheValid[d], 0);
}

TEST_F(Slots, AReusedSlotStartsUnmodified) {
    uint8_t d = newDrawing();
    newDrawing();
    DrawingModified[d] = 1;  // closed without saving
    ReleaseDrawingSlot(d);
    EXPECT_EQ(newDrawing(), d);
    EXPECT_EQ(DrawingModified[d], 0);
}

TEST_F(Slots, CaptionNamesTheFileAndItsFolder) {
    newDrawing();                       // 1: 名称未設定1
    uint8_t f = newDrawing();           // 2: a file
    DrawingPath[f] = "/work/plan.QLS";
    uint8_t g = newDrawing();           // 3
    DrawingPath[g] = "/plan.QLS";
    EXPECT_EQ(DrawingCaption(1), "名称未設定1");
    EXPECT_EQ(DrawingCaption(f), "plan.QLS(/work)");
    // For a file directly under the root the folder part reads "/", not an empty string.
    EXPECT_EQ(DrawingCaption(g), "plan.QLS(/)");
}

TEST_F(Slots, BatchSlotHasItsListsFromTheStart) {
    // No drawing is made in this test, so these lists come from the reset in SetUp().
    EXPECT_NE(DrawingEntities[BatchSlot], nullptr);
    EXPECT_NE(DrawingBitmaps[BatchSlot], nullptr);
    EXPECT_NE(DrawingMetafiles[BatchSlot], nullptr);
    EXPECT_EQ(CurrentDrawing, 0);
    EXPECT_EQ(GroupVisible[64][15], 1);
    EXPECT_EQ(LayerVisible[1][15][15], 1);
}
