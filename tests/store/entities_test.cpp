#include <gtest/gtest.h>
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"

namespace {
// A drawing slot with its three lists, freed again at the end of each test.
class EntityStore : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDrawingSlotsAtStart();
        slot = TakeDrawingSlot();
        DrawingEntities[slot] = TDList::Init();
        DrawingBitmaps[slot] = TDList::Init();
        DrawingMetafiles[slot] = TDList::Init();
        DrawingStep[slot] = 1;
    }
    void TearDown() override { ResetDrawingSlotsAtStart(); }
    uint8_t slot = 0;
};
}  // namespace

TEST_F(EntityStore, InitAllocatesGivenNilAndRefillsInPlaceOtherwise) {
    EntityTemplate.Kind = 1;
    EntityTemplate.Text = " ";
    EntityTemplate.Step = 1;
    EntityTemplate.X2 = 10;
    TDrawEntity* e = AddEntityFromTemplate();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(CurEntity, e);
    EXPECT_EQ(e->Kind, 1);
    EXPECT_EQ(e->X2, 10.0f);

    // A cleared template refills the same record: same address in the list, kind 0 and dead.
    TDrawEntity cleared{};
    cleared.Step = -1;
    EXPECT_EQ(TDrawEntity::Init(e, cleared), e);
    DrawingEntities[slot]->First();
    EXPECT_EQ(DrawingEntities[slot]->Next(), e);
    EXPECT_EQ(DrawingEntities[slot]->Next(), nullptr);
    EXPECT_EQ(e->Kind, 0);
    EXPECT_EQ(e->Text, "");
    EXPECT_FALSE(EntityLive(e->Step, slot));
}

TEST_F(EntityStore, InitOfEveryOtherTypeRefillsInPlace) {
    TFigureEntity f{};
    f.Kind = 2;
    TFigureEntity* fr = TFigureEntity::Init(nullptr, f);
    f.Kind = 5;
    EXPECT_EQ(TFigureEntity::Init(fr, f), fr);
    EXPECT_EQ(fr->Kind, 5);
    delete fr;

    TBlockEntity b{};
    b.BlockName = "DOOR";
    TBlockEntity* br = TBlockEntity::Init(nullptr, b);
    b.BlockName = "WIN";
    EXPECT_EQ(TBlockEntity::Init(br, b), br);
    EXPECT_EQ(br->BlockName, "WIN");
    delete br;

    TMetafileItem m{};
    m.Metafile.Width = 7;
    TMetafileItem* mr = TMetafileItem::Init(nullptr, m);
    EXPECT_EQ(mr->Metafile.Width, 7);
    EXPECT_EQ(TMetafileItem::Init(mr, *mr), mr);  // refilled from itself: unchanged
    EXPECT_EQ(mr->Metafile.Width, 7);
    delete mr;
}

TEST_F(EntityStore, CreationSequenceResetsTheWorkMarkUnlessTheStepSetsOne) {
    EntityTemplate.Kind = 1;
    EntityTemplate.Step = 1;
    EntityTemplate.WorkMark = 333;  // left over by an edit command
    EXPECT_EQ(AddEntityFromTemplate()->WorkMark, 0);
    EXPECT_EQ(AddEntityFromTemplate(100)->WorkMark, 100);
    EXPECT_EQ(AddEntityFromTemplate()->WorkMark, 0);
}

TEST_F(EntityStore, CreationWithoutACurrentDrawingMakesNothing) {
    CurrentDrawing = 0;
    CurEntity = nullptr;
    EXPECT_EQ(AddEntityFromTemplate(), nullptr);
    EXPECT_EQ(CurEntity, nullptr);
}

TEST_F(EntityStore, EachRecordOwnsItsText) {
    EntityTemplate.Kind = 4;
    EntityTemplate.Text = AllocPChar("壁A");
    TDrawEntity* a = AddEntityFromTemplate();
    EntityTemplate.Text = AllocPChar("窓");
    TDrawEntity* b = AddEntityFromTemplate();
    TDrawEntity copy = *a;
    copy.Text += "1";
    a->Text = "変更";
    EXPECT_EQ(copy.Text, "壁A1");
    EXPECT_EQ(b->Text, "窓");
    EXPECT_EQ(EntityTemplate.Text, "窓");
    // Freeing the list frees every record and its text once (ASan checks).
    FreeEntityList(DrawingEntities[slot]);
    EXPECT_EQ(DrawingEntities[slot], nullptr);
    FreeEntityList(DrawingEntities[slot]);  // a second free of the same slot is harmless
}

TEST_F(EntityStore, PictureItemsShareAPictureSafely) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    BitmapItemTemplate = TBitmapItem{};
    BitmapItemTemplate.Bitmap = TBitmap(img);
    for (int i = 0; i < 3; ++i)
        DrawingBitmaps[slot]->Add(TBitmapItem::Init(nullptr, BitmapItemTemplate));
    BitmapItemTemplate.Bitmap = TBitmap();  // the template lets go of the picture
    const auto items = BitmapsOf(DrawingBitmaps[slot]);
    TBitmapItem& first = *items.begin();
    first.Bitmap.image.setPixel(0, 0, 0xFF00FF00);  // one item changes its own copy
    int count = 0;
    for (const TBitmapItem& it : items) {
        if (&it == &first) continue;
        ++count;
        EXPECT_EQ(it.Bitmap.Width(), 4);
        EXPECT_EQ(it.Bitmap.image.pixel(0, 0), QColor(Qt::red).rgb());
    }
    EXPECT_EQ(count, 2);
    FreeBitmapItemList(DrawingBitmaps[slot]);
}

TEST_F(EntityStore, LiveWhileStepLiesBetweenOneAndDrawingStep) {
    DrawingStep[slot] = 5;
    struct Case { int32_t step; bool live; } cases[] = {{-1, false}, {0, false}, {1, true}, {5, true}, {6, false}};
    for (const auto& c : cases) EXPECT_EQ(EntityLive(c.step, slot), c.live) << c.step;
}

// A cut spares the records it has already seen while the lists only grew at
// their ends and the generation did not go down: what was added behind them,
// put in front, or left above by a lower generation is still retired.
TEST_F(EntityStore, TheRedoCutRetiresEveryRecordAboveTheGenerationAfterTheLists) {
    auto add = [&](int32_t step, bool inFront = false) {
        auto* e = new TDrawEntity;
        e->Kind = ekLine, e->Step = step;
        if (inFront) DrawingEntities[slot]->PushNode(e);
        else DrawingEntities[slot]->Append(e);
        return e;
    };
    auto addPicture = [&](int32_t step) {
        auto* b = new TBitmapItem;
        b->Step = step;
        DrawingBitmaps[slot]->Append(b);
        return b;
    };
    const TDrawEntity* first = add(1);
    RetireRedoBranch(slot);
    ASSERT_EQ(BeginDrawingOperation(), 2);
    const TDrawEntity* behind = add(2);
    const TDrawEntity* above = add(7);
    const TBitmapItem* pictureAbove = addPicture(7);
    EXPECT_EQ(BeginDrawingOperation(), 3);
    EXPECT_EQ(first->Step, 1);
    EXPECT_EQ(behind->Step, 2);
    EXPECT_LE(above->Step, 0);
    EXPECT_LE(pictureAbove->Step, 0);

    const TDrawEntity* inFront = add(8, true);
    RetireRedoBranch(slot);
    EXPECT_LE(inFront->Step, 0);

    // A generation gone down leaves records it had already seen above it.
    DrawingStep[slot] = 1;
    RetireRedoBranch(slot);
    EXPECT_EQ(first->Step, 1);
    EXPECT_LE(behind->Step, 0);
}

// A walk over what a step added: the records after the list's last node
// before it, and every record when the list was empty, also those added
// after the range was taken.
TEST_F(EntityStore, TheRecordsAfterANodeAreThoseAddedSince) {
    TDList* list = DrawingEntities[slot];
    auto add = [](float x) {
        EntityTemplate = TDrawEntity{};
        EntityTemplate.Kind = 1, EntityTemplate.Step = 1, EntityTemplate.X1 = x;
        AddEntityFromTemplate();
    };
    auto xs = [](const ListRecords<TDrawEntity>& r) {
        std::vector<float> out;
        for (const TDrawEntity& e : r) out.push_back(e.X1);
        return out;
    };
    const ListRecords<TDrawEntity> all = EntitiesAfter(list, list->last);
    EXPECT_TRUE(all.empty());
    add(1), add(2);
    EXPECT_EQ(xs(all), (std::vector<float>{1, 2}));
    const TDListNode* before = list->last;
    add(3), add(4);
    EXPECT_EQ(xs(EntitiesAfter(list, before)), (std::vector<float>{3, 4}));
    EXPECT_TRUE(EntitiesAfter(list, list->last).empty());
}
