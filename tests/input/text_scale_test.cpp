// Text sizes in bulk: the selected texts and dimensions take the width and
// height factors of "文字一括変換" in one generation that undo and redo swap.
#include <cmath>
#include "palettes/editoptiondlgs.h"
#include "platform/dialogs.h"
#include "render/renderstate.h"
#include "state/editstate.h"
#include "store/drawings.h"
#include "store/inplace_edits.h"
#include "support/play_fixture.h"
#include "tools/edit/text_scale.h"
#include "window/mdichild.h"

namespace {

constexpr const char* View = "set DrawingScale[1] 100\nview 100 0 0\ngen\n";
// Two texts, a dimension and a line, all selected.
constexpr const char* Picked =
    "add Kind=4 X1=100 Y1=100 X2=140 Y2=100 LineType=15 FillColour=20 Text=\"ab\" Colour=8388863 SavedColour=255 ShapeNo=1\n"
    "add Kind=4 X1=100 Y1=200 X2=140 Y2=200 LineType=25 FillColour=30 Text=\"cd\" Colour=8388863 SavedColour=255 ShapeNo=2\n"
    "add Kind=8 X1=200 Y1=100 X2=300 Y2=100 LineType=40 FillColour=50 Text=\"100\" Colour=8388863 SavedColour=255 ShapeNo=3\n"
    "add Kind=1 X1=200 Y1=200 X2=300 Y2=200 LineType=1 FillColour=0 Colour=8388863 SavedColour=255 ShapeNo=4\nrepaint\n";

class TextScale : public PlayFixture {
protected:
    std::vector<TDrawEntity*> live() {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[w->Slot()]))
            if (EntityLive(e.Step, w->Slot())) out.push_back(&e);
        return out;
    }
    // "height x width" of each record, and whether it shows selected.
    std::string sizes() {
        std::string s;
        for (TDrawEntity* e : live())
            s += std::to_string(e->LineType) + "x" + std::to_string(e->FillColour) + (e->Colour == PickColour ? "* " : " ");
        return s;
    }
};

struct Factors {
    const char* x;
    const char* y;
    const char* want;
};

class TextScaleFactors : public TextScale, public testing::WithParamInterface<Factors> {};

TEST_P(TextScaleFactors, ScaleTheSelectedTextsAndDimensionsOnly) {
    const Factors& c = GetParam();
    play(std::string(View) + Picked + "call TMDIChild.K12Click\n");
    TTextchangeDlg* dlg = MenuForm(TextchangeDlg, true, w);
    dlg->Edit1->setText(c.x);
    dlg->Edit2->setText(c.y);
    dlg->OKBtnClick();
    EXPECT_EQ(sizes(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextScaleFactors,
    testing::Values(Factors{"2", "1", "15x40 25x60 40x100 1x0* "},
                    Factors{"1", "1.5", "22x20 38x30 60x50 1x0* "},   // 22.5 and 37.5 to even
                    Factors{"1/2", "-1", "-15x10 -25x15 -40x25 1x0* "},
                    Factors{"1", "1", "15x20 25x30 40x50 1x0* "}));

TEST_F(TextScale, FactorsOfOneOnlyGiveTheTextsBackWithoutAGeneration) {
    play(std::string(View) + Picked);
    const int32_t step = DrawingStep[w->Slot()];
    EXPECT_FALSE(ScaleSelectedTexts(1, 1));
    EXPECT_EQ(DrawingStep[w->Slot()], step);
    EXPECT_EQ(live()[0]->Colour, 255u);
    EXPECT_FALSE(ScaleSelectedTexts(2, 2));   // nothing selected any more
    EXPECT_EQ(DrawingStep[w->Slot()], step);
}

// An empty or zero factor is refused with the message and the dialog open.
TEST_F(TextScale, AnEmptyOrZeroFactorIsRefused) {
    play(std::string(View) + Picked + "call TMDIChild.K12Click\n");
    TTextchangeDlg* dlg = MenuForm(TextchangeDlg, true, w);
    dlg->show();
    for (const char* bad : {"", "0", "abc"}) {
        SCOPED_TRACE(bad);
        ClearShownDialogs();
        ScriptedAnswers::push(mrOk);
        dlg->Edit2->setText(bad);
        dlg->OKBtnClick();
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text, "倍率にはゼロ以外の実数を入力");
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(sizes(), "15x20* 25x30* 40x50* 1x0* ");
    }
    dlg->close();
}

// Selected with the pointer and confirmed by the right press; one
// generation with a shape each, which undo and redo swap.
TEST_F(TextScale, ARightPressOpensTheDialogAndUndoAndRedoSwapTheSizes) {
    play(std::string(View) +
         "add Kind=4 X1=100 Y1=100 X2=140 Y2=100 LineType=15 FillColour=20 Text=\"ab\" Colour=255 ShapeNo=1\n"
         "add Kind=4 X1=100 Y1=200 X2=140 Y2=200 LineType=25 FillColour=30 Text=\"cd\" Colour=255 ShapeNo=2\nrepaint\n"
         "call TMDIChild.K12Click\ndrag L 50 50 400 300\ncheck screen\nclick R 450 350\ncheck screen\n");
    ASSERT_NE(TextchangeDlg, nullptr);
    EXPECT_TRUE(TextchangeDlg->isVisible());
    const int32_t step = DrawingStep[w->Slot()];
    play("type TextchangeDlg.Edit2 1.5\ncall TextchangeDlg.OKBtnClick\ntick\ncheck screen\n");
    EXPECT_EQ(sizes(), "22x20 38x30 ");
    EXPECT_EQ(DrawingStep[w->Slot()], step + 1);
    EXPECT_EQ(live()[0]->Step, step + 1);
    EXPECT_EQ(live()[1]->Step, step + 1);
    EXPECT_NE(live()[0]->ShapeNo, live()[1]->ShapeNo);
    play("call TMDIChild.UndoGo\ncheck screen\n");
    EXPECT_EQ(sizes(), "15x20 25x30 ");
    play("call TMDIChild.SpeedButton2Click\ncheck screen\n");
    EXPECT_EQ(sizes(), "22x20 38x30 ");
}

}  // namespace
