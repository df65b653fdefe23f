// The layer dialog's batch conversions: what a box click does by what is
// armed, the filters, the delete pass, the batch colour, moving and copying
// by a drag with the dialog's Undo, and the special-layer dialog.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include "dialogs/c_paletdlg.h"
#include "dialogs/kankyodlg.h"
#include "dialogs/layerdlg.h"
#include "dialogs/tokubetulayer.h"
#include "palettes/colordlg.h"
#include "platform/paintbox.h"
#include "platform/panel.h"
#include "platform/speedbutton.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/undostate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/app_fixture.h"
#include "window/mdichild.h"

namespace {

// Puts entities straight into the drawing's store, runs the layer dialog's batch passes over them
// and checks the stored records, the boxes and the undo steps. A test typically adds entities,
// calls conversions() to open the dialog with its conversion set, arms a conversion, then clicks
// or drags a box. Boxes count from 1 and Group and Layer from 0, so box 3 is page or layer index
// 2, depending on PageView. An entity is live while its Step lies between 1 and DrawingStep[d]; a
// pass that changes something raises that step and Undo lowers it.
class LayerBatch : public DrawingWindowFixture {
protected:
    // A failed assertion inside a called function ends just that function, so the wrapper is what
    // stops this set-up when the base one fails and w or d cannot be relied on.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        for (int g = 0; g < 16; ++g) {
            GroupVisible[d][g] = 1;
            LayerVisible[d][g].fill(1);
        }
        DrawingCurrentGroup[d] = DrawingCurrentLayer[d] = 0;
        DrawingStep[d] = 1;
        w->FormActivate();
    }
    void TearDown() override {
        delete LayerDlg;
        delete TokubetuLayer;
        if (C_PaletDlg) C_PaletDlg->hide();
        DrawingWindowFixture::TearDown();
    }
    TLayerDlg& open() {
        w->Layer2Click();
        return *LayerDlg;
    }
    // The conversion set, as 一括変換 shows it.
    TLayerDlg& conversions() {
        TLayerDlg& dlg = open();
        dlg.SpeedButton1->click();
        return dlg;
    }
    // Returns the stored record, and tests keep such references while adding more entities and
    // running passes, so the store must not move its records. The entity is born at the drawing's
    // present step.
    TDrawEntity& add(uint8_t kind, uint8_t group, uint8_t layer, int32_t lineType = 1, TColor colour = clRed,
                     int32_t shape = 1) {
        TDrawEntity& t = entityTemplate(kind, DrawingStep[d]);
        t.Group = group, t.Layer = layer, t.LineType = lineType, t.Colour = colour, t.ShapeNo = shape;
        t.X1 = 10, t.Y1 = 10, t.X2 = 60, t.Y2 = 40;
        t.Text = kind == ekText ? "abc" : "";
        return *AddEntityFromTemplate();
    }
    size_t records() const {
        size_t n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) n += (void(e), 1);
        return n;
    }
    int liveOn(uint8_t group, uint8_t layer) const {
        int n = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            n += e.Step >= 1 && e.Step <= DrawingStep[d] && e.Group == group && e.Layer == layer;
        return n;
    }
};

// The rows give an order of precedence: an armed line type or colour wins over an armed delete,
// and a click with nothing armed makes the layer current. Box 3 is layer index 2, where each row
// places its own new line.
TEST_F(LayerBatch, WhatABoxClickDoesByWhatIsArmed) {
    const struct {
        uint8_t lineType, colour, del;
        const char* does;
    } rows[] = {{1, 0, 1, "line type"}, {0, 1, 1, "colour"}, {0, 0, 0, "current"}, {0, 0, 1, "delete"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.does);
        TDrawEntity& e = add(ekLine, 0, 2);
        TLayerDlg& dlg = conversions();
        BatchLineType = 3;
        BatchLineColor = clBlue;
        BatchLineTypeArmed = r.lineType, BatchLineColorSet = r.colour, BatchDeleteArmed = r.del;
        const int32_t step = DrawingStep[d];
        dlg.LBoxClick(3);
        const std::string does = r.does;
        EXPECT_EQ(e.Kind, does == "delete" ? ekEmpty : ekLine);
        if (does != "delete") {
            EXPECT_EQ(e.LineType, does == "line type" ? 3 : 1);
            EXPECT_EQ(e.Colour, does == "colour" ? clBlue : clRed);
        }
        EXPECT_EQ(CurrentLayer, does == "current" ? 2 : 0);
        EXPECT_EQ(DrawingStep[d], does == "current" ? step : step + 1) << "a pass is one step";
        // The third row leaves CurrentLayer at 2 and the fourth expects 0, so the current layer
        // has to be back by then, and Cancel is how each row leaves the dialog. TearDown deletes
        // LayerDlg again, so the global must not keep the address deleted below.
        dlg.CancelBtnClick();
        delete LayerDlg;
    }
}

TEST_F(LayerBatch, TheFiltersChooseWhatAPassChanges) {
    TDrawEntity& line3 = add(ekLine, 0, 0, 3);
    TDrawEntity& point3 = add(ekPoint, 0, 0, 3);
    TDrawEntity& circle3 = add(ekCircle, 0, 0, 3);
    TDrawEntity& line2 = add(ekLine, 0, 0, 2, clBlue);
    TDrawEntity& text = add(ekText, 0, 0, 35);
    TDrawEntity& dimension = add(ekDimension, 0, 0, 35);
    // A triangle-area mark's value is drawn as a dimension's, its height in LineType.
    TDrawEntity& areaMark = add(ekTriangleAreaMark, 0, 0, 35);
    TLayerDlg& dlg = conversions();
    dlg.ComboBox1->setCurrentIndex(1);   // 直線.・点
    // The list position is not the line type: position 1 is type 1, position 2 is type 3, and 0
    // lets all types through. The circle fails the kind filter and the type 2 line this one, so
    // two of the seven records change.
    dlg.ComboBox2->setCurrentIndex(2);   // the dotted type 3
    BatchLineType = 5;
    BatchLineTypeArmed = 1;
    dlg.LBoxClick(1);
    EXPECT_EQ(line3.LineType, 5);
    EXPECT_EQ(point3.LineType, 5);
    EXPECT_EQ(circle3.LineType, 3);
    EXPECT_EQ(line2.LineType, 2);
    // Every kind: texts, dimensions and area marks keep the size their line type holds.
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.ComboBox2->setCurrentIndex(0);
    dlg.LBoxClick(1);
    EXPECT_EQ(circle3.LineType, 5);
    EXPECT_EQ(text.LineType, 35);
    EXPECT_EQ(dimension.LineType, 35);
    EXPECT_EQ(areaMark.LineType, 35);
    // A chosen colour only that colour; pictures nothing.
    BatchLineTypeArmed = 0;
    BatchLineColorSet = 1;
    BatchLineColor = clLime;
    dlg.Panel20Click();
    dlg.ShapeMouseDown(24);   // blue
    EXPECT_EQ(dlg.Panel20->text().toStdString(), "");
    dlg.LBoxClick(1);
    EXPECT_EQ(line2.Colour, clLime);
    EXPECT_EQ(line3.Colour, clRed);
    dlg.Label4MouseDown();
    dlg.ComboBox1->setCurrentIndex(4);   // ﾋﾞｯﾄﾏｯﾌﾟ
    const int32_t step = DrawingStep[d];
    dlg.LBoxClick(1);
    EXPECT_EQ(line3.Colour, clRed);
    EXPECT_EQ(DrawingStep[d], step) << "nothing changed, no step";
}

TEST_F(LayerBatch, DeleteTakesTheWholeBoxAndOneUndoBringsItBack) {
    add(ekLine, 2, 0);
    add(ekCircle, 2, 9);
    add(ekLine, 5, 2);
    add(ekLine, 5, 3);
    // An entity born at step 2 while the drawing goes back to 1 is in the state Undo leaves: still
    // stored, but beyond the current step.
    DrawingStep[d] = 2;
    TDrawEntity& undone = add(ekLine, 2, 0);   // generation 2, then undone
    DrawingStep[d] = 1;
    TLayerDlg& dlg = conversions();
    dlg.SpeedButton2->click();   // page view
    EXPECT_EQ(dlg.Button[1]->text().toStdString(), "ページ削除");
    dlg.Button[1]->click();
    EXPECT_EQ(dlg.Shape[3]->BrushColor(), clRed);
    dlg.LBoxClick(3);
    // The pass raises the drawing to step 2, the very number the undone line was born with. A
    // count of 0 therefore also shows that this line's step was changed, or it would have come
    // back to life.
    EXPECT_EQ(liveOn(2, 0) + liveOn(2, 9), 0);
    EXPECT_EQ(dlg.Shape[3]->BrushColor(), clWhite);
    EXPECT_EQ(undone.Kind, ekLine) << "an undone entity is left alone";
    // Layer view, page 6 listed: layer 2 of page 5 only, the current layer too.
    dlg.SpeedButton2->click();
    dlg.ListBox1->setCurrentRow(5);
    CurrentLayer = 2;
    dlg.LBoxClick(3);
    EXPECT_EQ(liveOn(5, 2), 0);
    EXPECT_EQ(liveOn(5, 3), 1);
    dlg.CancelBtnClick();
    EXPECT_EQ(liveOn(5, 2), 0) << "Cancel keeps the delete";
    EXPECT_EQ(DrawingModified[d], 1);
    // Each pass was its own step, so the first Undo brings back the layer of page index 5 and the
    // second the two entities of page index 2.
    w->UndoGo();
    EXPECT_EQ(liveOn(5, 2), 1);
    w->UndoGo();
    EXPECT_EQ(liveOn(2, 0) + liveOn(2, 9), 2);
}

TEST_F(LayerBatch, TheBatchColourIsArmedByAPickOnly) {
    TLayerDlg& dlg = conversions();
    dlg.Button[3]->click();   // 線色変更
    ASSERT_NE(C_PaletDlg, nullptr);
    EXPECT_TRUE(C_PaletDlg->isVisible());
    EXPECT_EQ(ColorSlotEdited, 5);
    EXPECT_EQ(C_PaletDlg->width(), 162);
    EXPECT_EQ(C_PaletDlg->pos(), QPoint(dlg.x() + 392, dlg.y() + 58));
    C_PaletDlg->FormDeactivate();
    EXPECT_TRUE(C_PaletDlg->isVisible()) << "it stays open for the layer dialog";
    C_PaletDlg->close();
    EXPECT_EQ(BatchLineColorSet, 0);
    dlg.Button[3]->click();
    // Swatch numbers belong to their own dialog: blue is 9 here and 24 among the layer dialog's
    // filter colours.
    C_PaletDlg->ShapeMouseDown(9);
    EXPECT_EQ(BatchLineColor, clBlue);
    EXPECT_EQ(BatchLineColorSet, 1);
    EXPECT_FALSE(C_PaletDlg->isVisible());
}

TEST_F(LayerBatch, AMoveTakesANewGenerationAndShapesAndUndoPutsItBack) {
    TDrawEntity* moved[4];
    const int32_t shapes[4] = {7, 7, 9, 7};
    for (int i = 0; i < 4; ++i) moved[i] = &add(ekLine, 0, 1, 1, clRed, shapes[i]);
    TDrawEntity& other = add(ekLine, 0, 1, 2);   // filtered out
    DrawingShapeCounter[d] = 20;
    TLayerDlg& dlg = conversions();
    dlg.ComboBox2->setCurrentIndex(1);   // type 1
    dlg.Button[5]->click();              // レイヤ移動
    EXPECT_EQ(BatchMoveArmed, 1);
    const int32_t step = DrawingStep[d];
    dlg.LBoxStartDrag(2);
    EXPECT_EQ(moved[0]->Layer, 1) << "carried by the drag, still in its layer";
    dlg.LBoxDragDrop(5);
    // A new shape number is taken whenever the old one differs from that of the record before, not
    // once per old number. With the counter at 20, the first two 7s share 21, the 9 gets 22 and
    // the last 7 gets 23.
    const int32_t want[4] = {21, 21, 22, 23};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(moved[i]->Layer, 4) << i;
        EXPECT_EQ(moved[i]->Step, step + 1) << i;
        EXPECT_EQ(moved[i]->ShapeNo, want[i]) << i;
        EXPECT_EQ(moved[i]->WorkMark, 0) << i;
    }
    EXPECT_EQ(other.Layer, 1);
    EXPECT_TRUE(dlg.UndoBtn->isEnabled());
    // The move wrote into the same records, so Undo has to restore layer, step and shape number
    // from kept values. Lowering the drawing's step alone would hide the four lines instead of
    // putting them back.
    dlg.UndoBtn->click();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(moved[i]->Layer, 1) << i;
        EXPECT_EQ(moved[i]->Step, 1) << i;
        EXPECT_EQ(moved[i]->ShapeNo, shapes[i]) << i;
    }
    EXPECT_EQ(DrawingStep[d], step);
    EXPECT_FALSE(dlg.UndoBtn->isEnabled());
}

TEST_F(LayerBatch, CopiesAndDragsThatPlaceNothing) {
    add(ekLine, 2, 4);
    add(ekCircle, 2, 0);
    DrawingStep[d] = 2;
    TDrawEntity& undone = add(ekLine, 0, 0);
    DrawingStep[d] = 1;
    TLayerDlg& dlg = conversions();
    dlg.Button[4]->click();   // レイヤ複写
    const int32_t step = DrawingStep[d];
    const size_t before = records();
    // Onto its own box: no copy, no generation.
    dlg.ListBox1->setCurrentRow(2);
    dlg.LBoxStartDrag(5);
    dlg.LBoxDragDrop(5);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(DrawingStep[d], step);
    // Released outside the boxes: nothing.
    dlg.LBoxStartDrag(5);
    dlg.LBoxEndDrag();
    EXPECT_EQ(records(), before);
    EXPECT_EQ(DrawingStep[d], step);
    // Page view, page 3 onto page 7: duplicates on the same layers; the undone entity is retired.
    dlg.SpeedButton2->click();
    EXPECT_EQ(dlg.Shape[7]->BrushColor(), clWhite);
    dlg.LBoxStartDrag(3);
    dlg.LBoxDragDrop(7);
    EXPECT_EQ(DrawingStep[d], step + 1);
    EXPECT_EQ(liveOn(6, 4), 1);
    EXPECT_EQ(liveOn(6, 0), 1);
    EXPECT_EQ(liveOn(2, 4), 1);
    EXPECT_EQ(dlg.Shape[7]->BrushColor(), clRed);
    EXPECT_EQ(undone.Step, -1);
    // After another step of the drawing the dialog's Undo takes nothing back.
    BeginDrawingOperation();
    dlg.UndoBtnClick();
    EXPECT_EQ(liveOn(6, 4), 1);
    EXPECT_FALSE(dlg.UndoBtn->isEnabled());
}

// Drops and the dialog's Undo repaint only the boxes they change: every box
// still shows what painting it afresh shows.
TEST_F(LayerBatch, DropsAndUndoLeaveEveryBoxAsAFreshPaint) {
    add(ekLine, 0, 1);
    add(ekCircle, 0, 1);
    add(ekLine, 0, 3);
    add(ekLine, 2, 1);
    TLayerDlg& dlg = conversions();
    auto boxesFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int n = 1; n <= 16; ++n) {
            // The pixels are copied out first, since Repaint draws over the same image and the two
            // have to be compared afterwards.
            const QImage shown = dlg.LBox[size_t(n)]->Image().copy();
            dlg.LBox[size_t(n)]->Repaint();
            EXPECT_EQ(shown, dlg.LBox[size_t(n)]->Image()) << "box " << n;
        }
    };
    // A kind filter of 1 carries the lines and points only: the circle stays behind.
    const struct {
        bool pageView;
        int button, from, to;
        bool undo;
        int kind;
        const char* what;
    } rows[] = {{false, 5, 2, 5, true, 0, "layer move, undone"},
                {false, 5, 2, 2, false, 0, "layer move onto its own box"},
                {false, 5, 2, 2, true, 1, "layer move of the lines onto their own box, the circle staying"},
                {false, 5, 2, 6, true, 1, "layer move of the lines, the circle staying"},
                {false, 4, 4, 2, true, 0, "layer copy, undone"},
                {true, 5, 3, 1, true, 0, "page move, undone"},
                {true, 4, 1, 6, false, 0, "page copy"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The dialog stays open from row to row, so the view and the conversion set are compared
        // with what the row needs and clicked only when they differ.
        if ((PageView != 0) != r.pageView) dlg.SpeedButton2->click();
        if (!dlg.SpeedButton1->Down()) dlg.SpeedButton1->click();
        dlg.ComboBox1->setCurrentIndex(r.kind);
        dlg.Button[size_t(r.button)]->click();
        dlg.LBoxStartDrag(r.from);
        boxesFresh("drag begun");
        dlg.LBoxDragDrop(r.to);
        boxesFresh("dropped");
        if (!r.undo) continue;
        dlg.UndoBtnClick();
        boxesFresh("undone");
    }
}

// A record of a page or layer beyond the sixteen (a damaged file's) belongs
// to no box: a drag of the box of its lowest four bits leaves it where it is.
// A page takes every layer of its own, though.
TEST_F(LayerBatch, RecordsBeyondTheSixteenStayOutOfTheBoxes) {
    const struct {
        bool pageView;
        int from, to;
        uint8_t group, layer;   // where the box's own record goes
        uint8_t farLayerGroup;  // and the page of the one on layer 17
        const char* what;
    } rows[] = {{false, 2, 5, 0, 4, 0, "layer 1 of page 0 onto layer 4"}, {true, 1, 3, 2, 1, 2, "page 0 onto page 2"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // 16 has the low four bits of 0 and 17 those of 1, so choosing by those bits alone would
        // take both far records for members of this one's box.
        TDrawEntity& own = add(ekLine, 0, 1);
        TDrawEntity& farPage = add(ekLine, 16, 1);
        TDrawEntity& farLayer = add(ekLine, 0, 17);
        TLayerDlg& dlg = conversions();
        if ((PageView != 0) != r.pageView) dlg.SpeedButton2->click();
        if (!dlg.SpeedButton1->Down()) dlg.SpeedButton1->click();
        dlg.Button[5]->click();   // move
        dlg.LBoxStartDrag(r.from);
        dlg.LBoxDragDrop(r.to);
        EXPECT_EQ(own.Group, r.group);
        EXPECT_EQ(own.Layer, r.layer);
        EXPECT_EQ(farPage.Group, 16);
        EXPECT_EQ(farPage.Layer, 1);
        // In layer view the record on layer 17 stays on page 0. In page view it goes along to page
        // index 2, because its page is the one dragged, and it keeps its layer.
        EXPECT_EQ(farLayer.Group, r.farLayerGroup);
        EXPECT_EQ(farLayer.Layer, 17);
        // The box left shows nothing, as the sixteenth box does.
        EXPECT_EQ(dlg.LBox[size_t(r.from)]->Image(), dlg.LBox[16]->Image());
        // Retired by hand, so that the next row, working on the same drawing and dialog, does not
        // find these three in its boxes.
        own.Step = farPage.Step = farLayer.Step = -1;
    }
}

TEST_F(LayerBatch, TheSpecialLayerDialogChoosesTheLayersOfNewEntities) {
    SpecialLayers.fill(-1);
    w->K122Click();
    ASSERT_NE(kankyodlg, nullptr);
    kankyodlg->Label25MouseDown(Qt::LeftButton);
    EXPECT_EQ(TokubetuLayer, nullptr);
    kankyodlg->Label25MouseDown(Qt::RightButton);
    ASSERT_NE(TokubetuLayer, nullptr);
    TTokubetuLayer& t = *TokubetuLayer;
    EXPECT_EQ(t.windowTitle().toStdString(), "レイヤ特性");
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(t.ComboBox[size_t(k)]->currentText().toStdString(), k < 7 ? "現レイヤー" : "レイヤーなし") << k;
    // Position 0 stands for -1, so the stored layer index is the position less one: 16 gives 15.
    t.ComboBox[1]->setCurrentIndex(16);
    t.CheckBox1->setChecked(true);
    t.OKBtnClick();
    EXPECT_EQ(SpecialLayers[1], 15);
    EXPECT_EQ(SpecialLayers[2], -1);
    EXPECT_EQ(SaveSpecialLayers, 1);
    processEvents();
    kankyodlg->Label25MouseDown(Qt::RightButton);
    ASSERT_NE(TokubetuLayer, nullptr);
    EXPECT_EQ(TokubetuLayer->ComboBox[1]->currentIndex(), 16);
    EXPECT_FALSE(TokubetuLayer->CheckBox1->isChecked());
    // Position 3 would store 2, so the 15 kept below shows that Cancel throws the choice away. The
    // cleared check box likewise leaves SaveSpecialLayers at 1.
    TokubetuLayer->ComboBox[1]->setCurrentIndex(3);
    TokubetuLayer->CancelBtnClick();
    EXPECT_EQ(SpecialLayers[1], 15) << "Cancel keeps";
    EXPECT_EQ(SaveSpecialLayers, 1);
    kankyodlg->close();
}

}  // namespace
