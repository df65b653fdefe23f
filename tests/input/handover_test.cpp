// The carry-outs that end a selection by acting at once or by handing it on:
// delete and its undo, figure registration, the Z dialog, the macro and
// sky-factor hand-overs and the external transformation's range.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>
#include "app/mainform.h"
#include "state/figure_settings.h"
#include "figures/zukeidlg.h"
#include "input/edit_drag_fixture.h"
#include "input/snapcascade.h"
#include "state/macro_settings.h"
#include "store/place_index.h"
#include "platform/paintbox.h"
#include "view3d/d3view.h"
#include "view3d/zjikudlg.h"
#include "window/undo.h"

namespace {

// Confirms commands on a selection and checks what they leave in the drawing, the copy buffer, the
// dialogs and the status line. Most tests add entities, let confirm select them and release the
// right button, and then read the result from the global state. Delete and the macro finish at
// once, registration and the Z commands open a dialog, and the sky factor goes on to ask for a
// point. The external range test sets its state by hand and calls HandOverCarryOuts itself. Table
// rows retire the entities of the row before by setting Step to -1, so that live() returns just
// their own.
class HandOver : public EditDragFixture {
protected:
    // The command confirmed on `picked` and right-released at (x, y).
    void confirm(int32_t command, const std::vector<TDrawEntity*>& picked, int x = 100, int y = 100) {
        // The selection has to stand before the release, because the right release is what carries
        // the command out. Its position matters too: registration takes it as the origin of the
        // figure.
        selectFor(command, picked);
        release(Qt::RightButton, x, y);
    }
    // The pointer returned is the one in the drawing's list, so a test can still pick the picture
    // afterwards by writing to it.
    TBitmapItem* picture(float x1, uint8_t picked) {
        TBitmapItem b;
        b.Step = 1;
        b.Picked = picked;
        b.X1 = x1, b.Y1 = 200, b.X2 = x1 + 40, b.Y2 = 240;
        b.Bitmap.SetSize(40, 40);
        TBitmapItem* item = TBitmapItem::Init(nullptr, b);
        DrawingBitmaps[d]->Add(item);
        return item;
    }
    // Returns the records by value, so the result stays valid when a later command refills
    // CopyBuffer.
    std::vector<TFigureEntity> held() const {
        std::vector<TFigureEntity> out;
        for (const TFigureEntity& f : RecordsOf<TFigureEntity>(CopyBuffer)) out.push_back(f);
        return out;
    }
    std::vector<TBitmapItem*> livePictures() const {
        std::vector<TBitmapItem*> out;
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d]))
            if (EntityLive(b.Step, d)) out.push_back(&b);
        return out;
    }
};

TEST_F(HandOver, DeleteLeavesDeadRecordsAndOneUndoBringsEntitiesAndPicturesBack) {
    const auto made = add({{ekLine, 110, 120, 150, 90}, {ekCircle, 300, 100, 340, 140}, {ekLine, 20, 20, 60, 20}});
    TBitmapItem* kept = picture(400, 0);
    TBitmapItem* gone = picture(450, 0);
    const QImage before = freshRepaint();
    // Set after the first snapshot, so that the snapshot shows the picture unpicked and can be
    // compared with the screen after the undo.
    gone->Picked = 1;
    confirm(ecDelete, {made[0], made[1]});
    const QImage afterDelete = shown();   // before Qt's events run

    EXPECT_EQ(DrawingStep[d], 2);
    // A deleted entity keeps its place in the list as an emptied record. The undo fills the same
    // records again, which is why the pointers in `made` can be compared with the live ones at the
    // end.
    for (TDrawEntity* e : {made[0], made[1]}) {
        EXPECT_EQ(e->Kind, ekEmpty);
        EXPECT_EQ(e->Step, 0);
        EXPECT_TRUE(e->Text.empty());
    }
    const auto copies = held();
    ASSERT_EQ(copies.size(), 2u);
    for (const TFigureEntity& c : copies) EXPECT_EQ(c.Step, 2) << "the undo copy carries the delete's generation";
    EXPECT_EQ(livePictures(), std::vector<TBitmapItem*>{kept});
    // The deleted picture has moved to the list of BatchSlot, while the deleted entities went to
    // CopyBuffer; the undo has to collect from both.
    EXPECT_EQ(RecordsOf<TBitmapItem>(DrawingBitmaps[BatchSlot]).begin()->X1, 450) << "held for undo";
    EXPECT_EQ(SelectionDone + ToolBusyFlag, 0);
    EXPECT_EQ(EditCommand, ecDelete) << "ready for the next selection";
    // Neither drawn nor saved: the drawing shows and writes only the line left.
    EXPECT_EQ(live(), std::vector<TDrawEntity*>{made[2]});
    const QImage left = freshRepaint();
    EXPECT_NE(left, before);
    // The left part holds the deleted line and the kept one, away from the circle's marks.
    const QRect lines(0, 0, 250, left.height());
    EXPECT_EQ(afterDelete.copy(lines), left.copy(lines)) << "the deleted line is erased without a trail";

    w->UndoGo();
    const auto back = live();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back, made) << "back in place, in list order";
    EXPECT_FLOAT_EQ(back[0]->X1, 110);
    EXPECT_EQ(back[0]->Kind, ekLine);
    EXPECT_EQ(back[1]->Kind, ekCircle);
    for (TDrawEntity* e : back) EXPECT_EQ(e->Colour, 0x0000FFu) << "back in its own colour";
    ASSERT_EQ(livePictures().size(), 2u);
    // Either index will do: unlike the entities, the pictures need not come back in their old
    // order.
    EXPECT_TRUE(livePictures()[0]->X1 == 450 || livePictures()[1]->X1 == 450);
    EXPECT_EQ(freshRepaint(), before);
}

TEST_F(HandOver, RegistrationMovesTheFigureToItsOriginAndOpensTheLibrary) {
    struct Row {
        const char* title;
        EditDragFixture::Piece piece;
        float groupScale;   // of the piece's group 1; the current group 0 is 1
        std::vector<TFigureEntity> records;   // before the marker
        float extent[4];    // x low, x high, y low, y high
    };
    // Builds an expected record; the Z values default to 0 and are compared for the sector alone.
    auto rec = [](uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0) {
        TFigureEntity f;
        f.Kind = kind;
        f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2, f.Z1 = z1, f.Z2 = z2;
        return f;
    };
    // Origin at the base point (10, 0) unless the group scale moves it.
    const Row rows[] = {
        {"a line", {ekLine, 10, 0, 20, 5}, 1, {rec(ekLine, 0, 0, 10, 5)}, {0, 10, 0, 5}},
        {"a circle becomes an ellipse of ratio 1", {ekCircle, 10, 0, 30, 20}, 1,
         {rec(ekEllipse, 10, 10, 10, 1)}, {0, 20, 0, 20}},
        {"a dimension: its line, its two points and its text at the text position",
         {ekDimension, 10, 0, 40, 0, 20, -8, 0, 0, "30"}, 1,
         {rec(ekLine, 0, 0, 30, 0), rec(ekPoint, 0, 0, 0, 0), rec(ekPoint, 30, 0, 30, 0),
          rec(ekText, 10, -8, 15, -3)},
         {0, 30, -8, 0}},
        {"coordinates and lengths scale from the group, ratio and angles do not",
         {ekSector, 10, 0, 4, 1, 30, 60}, 2, {rec(ekSector, 10, 0, 8, 1, 30, 60)}, {0, 10, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        // Sets the scale both in the drawing's own table and in the working one, so the two agree
        // whichever is read.
        DrawingGroupScales[d][1] = GroupScale[1] = r.groupScale;
        const auto made = add({r.piece});
        // Has to come before the group is written, while the record still holds the values it was
        // indexed with.
        PlaceIndexBeforeChange(d, *made[0]);
        made[0]->Group = 1;
        // The tool that must be active again once registration is done, as checked below.
        PrevToolMode = tmLine;
        // The circle's box runs from (10, 0) to (30, 20), so its centre (20, 10) becomes (10, 10)
        // from the origin, with radius 10. In the sector row the group scale 2 comes first: 10 * 2
        // - 10 = 10 for X1 and 4 * 2 = 8 for the radius, while the ratio 1 and the angles 30 and
        // 60 stay.
        confirm(ecRegisterFigure, made, 10, 0);

        const auto records = held();
        // One more than the expected records, for the marker at the end. A wrong count stops the
        // test here, before the loop indexes past the end.
        ASSERT_EQ(records.size(), r.records.size() + 1);
        for (size_t i = 0; i < r.records.size(); ++i) {
            SCOPED_TRACE(i);
            const TFigureEntity& got = records[i];
            const TFigureEntity& want = r.records[i];
            EXPECT_EQ(got.Kind, want.Kind);
            const float gotXY[] = {got.X1, got.Y1, got.X2, got.Y2}, wantXY[] = {want.X1, want.Y1, want.X2, want.Y2};
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(gotXY[k], wantXY[k], 1e-3) << k;
            // In a sector Z1 and Z2 hold the angles, so they must come through exactly, without
            // scaling.
            if (want.Kind == ekSector) {
                EXPECT_EQ(std::pair(got.Z1, got.Z2), std::pair(want.Z1, want.Z2));
            }
            EXPECT_NE(got.Colour, PickColour) << "back in its shown colour";
        }
        // The marker closes the figure and sits at (0, 0), since the records are already relative
        // to the origin.
        const TFigureEntity& marker = records.back();
        EXPECT_EQ(marker.Kind, 11);
        EXPECT_EQ(marker.Colour, 0x0000FFu);
        EXPECT_EQ(std::pair(marker.X1, marker.Y1), std::pair(0.0f, 0.0f));
        const float extent[4] = {FigureXLow, FigureXHigh, FigureYLow, FigureYHigh};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(extent[i], r.extent[i], 1e-3) << i;
        ASSERT_NE(ZukeiDlg, nullptr);
        EXPECT_EQ(ZukeiDlg->windowTitle(), QStringLiteral("図形登録"));
        EXPECT_TRUE(ZukeiDlg->isVisible());
        EXPECT_TRUE(ZukeiDlg->SpeedButton4->isVisible());
        EXPECT_FALSE(ZukeiDlg->Panel4->isVisible());
        EXPECT_EQ(ZukeiDlg->width(), 502);
        EXPECT_EQ(made[0]->Colour, 0x0000FFu);
        EXPECT_EQ(EditCommand, ecNone);
        EXPECT_EQ(ToolMode, tmLine);
        EXPECT_EQ(SelectionDone + EditPicked + ToolBusyFlag, 0);
        // Destroys the window so that the next row has to open its own.
        delete ZukeiDlg;
    }
    EXPECT_EQ(statusText(), "図形登録");
}

// With nothing selected the command ends in a message; neither the library window nor its dialog
// object may appear.
TEST_F(HandOver, RegistrationOfNothingOpensNoWindow) {
    selectFor(ecRegisterFigure, {});
    release(Qt::RightButton, 10, 10);
    EXPECT_EQ(ZukeiDlg, nullptr);
    EXPECT_EQ(statusText(), "選択図形がありません");
}

TEST_F(HandOver, TheZDialogMovesAndCopiesAlongZ) {
    struct Row {
        int32_t command;
        const char* caption;
        bool countShown;
    };
    for (const Row& r : {Row{ecMoveAlongZ, "Z軸移動", false}, Row{ecCopyAlongZ, "Z軸複写", true}}) {
        SCOPED_TRACE(r.caption);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        // Back to generation 1, so that the copy row does not build on the generation the move row
        // and its undo left.
        DrawingStep[d] = 1;
        const auto made = add({{ekLine, 10, 10, 50, 10, -5, -5}, {ekText, 70, 70, 90, 80, 0, 0, 0, 0, "a"}});
        confirm(r.command, made);
        ASSERT_NE(Z_jikuDlg, nullptr);
        EXPECT_EQ(Z_jikuDlg->windowTitle(), QString::fromUtf8(r.caption));
        EXPECT_EQ(Z_jikuDlg->Edit2->isEnabled(), r.countShown);
        EXPECT_EQ(Z_jikuDlg->Label3->isEnabled(), r.countShown);
        EXPECT_EQ(Z_jikuDlg->Label4->isEnabled(), r.countShown);
        EXPECT_EQ(Z_jikuDlg->CheckBox1->isVisibleTo(Z_jikuDlg), r.countShown);
        // The field takes an expression, here worth 20. Stored Z runs against the user's Z, so
        // raising a line by 20 takes it from -5 to -25.
        Z_jikuDlg->Edit1->setText("2*10");
        // The count and the check box are filled in for the move as well, where they are disabled
        // or hidden; the single line in its result shows that they have no effect there.
        Z_jikuDlg->Edit2->setText("2");
        Z_jikuDlg->CheckBox1->setChecked(true);
        // Switched on just around the click, because the 3D view is expected to repaint while this
        // is set.
        PlaneInput3D = 1;
        ASSERT_NE(D3VIEW, nullptr);
        const int repaints = D3VIEW->D3IMAGE->RepaintCount;
        Z_jikuDlg->OKBtn->click();
        // Delivers the events the click queued before the repaints are counted.
        processEvents();
        EXPECT_EQ(D3VIEW->D3IMAGE->RepaintCount, repaints + 1) << "the 3D view follows";
        PlaneInput3D = 0;
        EXPECT_EQ(EditCommand, ecNone);
        EXPECT_EQ(SelectionDone, 0);
        // Collects the Z of lines alone, so the text adds nothing. Two copies by 20 put the line
        // at -25 and -45, and each copy has an upright edge at both ends back to the level before
        // it: -25 to -5 twice, then -45 to -25 twice.
        std::vector<std::pair<float, float>> zs;
        for (TDrawEntity* e : live())
            if (e->Kind == ekLine) zs.emplace_back(e->Z1, e->Z2);
        if (r.command == ecMoveAlongZ) {
            EXPECT_EQ(zs, (std::vector<std::pair<float, float>>{{-25, -25}})) << "the user Z rises by 20";
            w->UndoGo();
            // The list is appended to, so the values from before the undo must go first.
            zs.clear();
            for (TDrawEntity* e : live())
                if (e->Kind == ekLine) zs.emplace_back(e->Z1, e->Z2);
            EXPECT_EQ(zs, (std::vector<std::pair<float, float>>{{-5, -5}})) << "one undo";
        } else {
            // The line, two copies, and two upright edges per copy.
            EXPECT_EQ(zs, (std::vector<std::pair<float, float>>{
                              {-5, -5}, {-25, -25}, {-25, -5}, {-25, -5}, {-45, -45}, {-45, -25}, {-45, -25}}));
        }
        for (TDrawEntity* e : live()) EXPECT_NE(e->Colour, PickColour);
    }
}

TEST_F(HandOver, TheSkyFactorNeedsThreeDimensionalLines) {
    const auto flat = add({{ekLine, 10, 10, 50, 10}, {ekLine, 10, 10, 10, 50}});
    confirm(ecSkyFactor, flat);
    EXPECT_EQ(statusText(), "3Dデータが含まれていません。選択しなおしてください。");
    EXPECT_EQ(StatusWarning, 1);
    // The refusal stays in the edit command, so a new selection can follow straight away, and the
    // flat lines lose their pick colour.
    EXPECT_EQ(ToolMode, tmEditCommand);
    for (TDrawEntity* e : flat) EXPECT_EQ(e->Colour, 0x0000FFu);

    // Z from 0 to -30 is enough to make the selection three-dimensional; both earlier lines lie at
    // Z 0.
    const auto solid = add({{ekLine, 10, 10, 50, 10, 0, -30}});
    confirm(ecSkyFactor, solid);
    EXPECT_EQ(ToolMode, tmSkyFactorPoint);
    EXPECT_EQ(statusText(), "測定点をクリックしてください。");
    EXPECT_EQ(solid[0]->Colour, PickColour) << "kept for the study";
}

TEST_F(HandOver, AMacroOnASelectionRunsTheMemo) {
    w->MacroMemo->setPlainText("Qelvra Macro\nDRAW(\n:LINE(0,0,0,100,100,0,0);\n)\nEND MACRO");
    const auto lines = add({{ekLine, 10, 10, 50, 10}});
    // Counted after the selected line is added, so the difference is what the macro drew.
    const size_t before = live().size();
    confirm(ecMacroOnSelection, lines);
    EXPECT_EQ(EditCommand, ecNone);
    EXPECT_EQ(SelectionDone + ToolBusyFlag, 0);
    EXPECT_EQ(live().size(), before + 1) << "the memo's line";
}

TEST_F(HandOver, TheExternalRangeWritesFourNumbersEvenWhenDegenerate) {
    ToolMode = tmExternalTransform;
    ExtTransformRanges = 1;
    ToolBusyFlag = 1;
    DrawingPaperHeight[d] = PaperHeight = 297;
    Zoom = 2;
    ViewOriginX = 100;   // paper millimetres at the scale 1
    BasePointX = 50, BasePointY = 40;
    // The pointer stands on the base point, so the range has no size and both its corners come out
    // the same.
    LastPointer = {50, 40};
    w->MacroMemo->setPlainText("kept");
    // At zoom 2 the 50 pixels are 25 mm, so x is 100 + 25 = 125. The 40 pixels are 20 mm down from
    // the top of a 297 mm sheet, and y counts up from the bottom: 297 - 20 = 277.
    EXPECT_EQ(HandOverCarryOuts(*w, {Qt::LeftButton, {}, 50, 40}), ReleaseFlow::End);
    EXPECT_EQ(w->ExchangeLines,
              std::vector<std::string>{"hn 1.250000E+0002 2.770000E+0002 1.250000E+0002 2.770000E+0002"});
    EXPECT_EQ(w->MacroMemo->toPlainText().toStdString(), "kept") << "a recording in the memo stays";
    EXPECT_EQ(ToolBusyFlag + SelectionDone, 0);
}

}  // namespace
