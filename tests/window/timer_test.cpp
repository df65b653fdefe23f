/*
 * Calls the periodic tick of a drawing window, Timer1Timer, by hand and checks how it serves
 * requests left in global flags. A test sets the flags, runs a tick, and reads back the flags, the
 * status line, the entities or the files on disk. Only the current drawing's window serves them,
 * and their order counts: the macro step comes before the stop for batch runs, and an OLE pick
 * ends the tick before the redraw. Saving a drawing leaves requests of its own, so some tests
 * spend one tick on those first.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/filemenu.h"
#include "app/mainform.h"
#include "state/env_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "store/entities.h"
#include "platform/files.h"
#include "platform/olecontainer.h"
#include "support/app_fixture.h"
#include "support/ole_side_file.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

class DrawingWindowTimer : public DrawingWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowFixture::SetUp());
        w->Timer1->stop();   // ticks run only where a test calls them
    }
    // Init makes a new entity from the template and the drawing's list receives it. The pointer
    // returned is the listed entity, so the tests can watch what the tick does to it.
    TDrawEntity* addEntity(uint8_t kind, int32_t step, TColor colour) {
        TDrawEntity f;
        f.Kind = kind;
        f.Step = step;
        f.Colour = colour;
        TDrawEntity* e = TDrawEntity::Init(nullptr, f);
        DrawingEntities[d]->Add(e);
        return e;
    }
    // Saving also leaves work for the next tick, such as the clean-up of the OLE side file and the
    // new caption, so the state after this call is not yet settled.
    std::string saveAs(const std::string& name) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(mainForm()->SaveActiveDrawingAs(path, FileFormat::Qls));
        return path;
    }
    QTemporaryDir dir;
};

// The tools whose drawing step a right-click cancels, and some that keep the
// request for later.
TEST_F(DrawingWindowTimer, DrawCancelServesOnlyTheListedTools) {
    // Tool 64 appears twice because it is served only while its second edit command is not 46. An
    // unserved request has to stay at 1 with the first point kept, ready for a later tick.
    struct Case {
        int32_t tool;
        int32_t editCommand2;
        bool served;
    };
    const Case cases[] = {{1, 0, true},   {12, 0, true},  {37, 0, true}, {51, 0, true}, {69, 0, true},
                          {64, 0, true},  {64, 46, false}, {13, 0, false}, {20, 0, false}, {2, 0, false},
                          {70, 0, false}};
    for (const Case& c : cases) {
        ToolMode = c.tool;
        EditCommand2 = c.editCommand2;
        // With this flag set, tool 51 would take the print-area cancel, which has another message
        // and another outcome.
        ToolAuxFlag = 0;
        DrawCancelPending = 1;
        FirstPointTaken = 1;
        ParabolaSineState1 = ParabolaSineState2 = 1;
        SetStatusText("");
        w->Timer1Timer();
        EXPECT_EQ(DrawCancelPending, c.served ? 0 : 1) << c.tool;
        EXPECT_EQ(FirstPointTaken, c.served ? 0 : 1) << c.tool;
        EXPECT_EQ(statusText(), c.served ? "作図キャンセル" : "") << c.tool;
        // The two parabola and sine states are reset for tool 37 alone; the other tools leave them
        // as they are.
        EXPECT_EQ(ParabolaSineState1, c.served && c.tool == 37 ? 0 : 1) << c.tool;
    }
    // The request left by the polyline tool is served once a listed tool is chosen.
    ToolMode = 3;
    w->Timer1Timer();
    // The request was not set again: it is the one the last case, tool 70, left unserved.
    EXPECT_EQ(DrawCancelPending, 0);
}

TEST_F(DrawingWindowTimer, PrintAreaCancelKeepsTheFirstPoint) {
    ToolMode = 51;
    ToolAuxFlag = 1;
    PreviewDrawn = 1;
    // Starts at 0 and ends at 1, the reverse of the ordinary cancel, which clears it.
    FirstPointTaken = 0;
    DrawCancelPending = 1;
    w->Timer1Timer();
    EXPECT_EQ(statusText(), "印刷キャンセル");
    EXPECT_EQ(StatusWarning, 1);
    EXPECT_EQ(FirstPointTaken, 1);
    EXPECT_EQ(ToolAuxFlag, 0);
    EXPECT_EQ(PreviewDrawn, 0);
    EXPECT_EQ(CrosshairOffScreen, 1);
}

TEST_F(DrawingWindowTimer, CentreLineCancelReturnsToEditMode) {
    ToolMode = 12;
    EditCommand = 42;
    CentreLineFirstPicked = CentreLineSecondPicked = 1;
    DrawCancelPending = 1;
    w->Timer1Timer();
    // With edit command 42 on, the cancel of tool 12 also goes back to tool 20, besides clearing
    // both picked lines.
    EXPECT_EQ(ToolMode, 20);
    EXPECT_EQ(CentreLineFirstPicked, 0);
    EXPECT_EQ(CentreLineSecondPicked, 0);
}

// Only the active drawing's window serves requests.
TEST_F(DrawingWindowTimer, InactiveWindowDoesNothing) {
    // Making a second drawing makes it current, so w turns into the inactive window while both
    // requests are pending.
    TMDIChild* second = makeDrawing();
    ASSERT_NE(second, nullptr);
    second->Timer1->stop();
    ASSERT_NE(CurrentDrawing, d);
    FullRedrawPending = 1;
    DrawCancelPending = 1;
    ToolMode = 1;
    w->Timer1Timer();
    EXPECT_EQ(FullRedrawPending, 1);
    EXPECT_EQ(DrawCancelPending, 1);
    second->Timer1Timer();
    EXPECT_EQ(FullRedrawPending, 0);
    EXPECT_EQ(DrawCancelPending, 0);
}

// Batch runs and the program's close stop the tick after the macro step.
TEST_F(DrawingWindowTimer, BatchStopsAfterTheMacroStep) {
    // Each flag is tried alone. The macro step is served and the redraw stays pending, which
    // places the stop between the two.
    for (uint8_t* stop : {&BatchRunning, &AppClosing}) {
        *stop = 1;
        MacroStepPending = 1;
        FullRedrawPending = 1;
        w->Timer1Timer();
        EXPECT_EQ(MacroStepPending, 0);
        EXPECT_EQ(FullRedrawPending, 1);
        *stop = 0;
    }
    // With both flags down again, the redraw that was held back is served by the next ordinary
    // tick.
    w->Timer1Timer();
    EXPECT_EQ(FullRedrawPending, 0);
}

// A picked OLE object ends the tick: the later requests wait for the next one.
TEST_F(DrawingWindowTimer, OlePickMarksLiveFramesAndEndsTheTick) {
    // The frame of step 2 is part of the drawing at step 4, the one of step 7 is not. Only
    // entities of kind 3 are frames, so the line must keep its colour although it is live.
    DrawingStep[d] = 4;
    TDrawEntity* live = addEntity(3, 2, 0x00FF00);
    TDrawEntity* undone = addEntity(3, 7, 0x0000FF);
    TDrawEntity* line = addEntity(1, 2, 0x123456);
    OleMovePressed = 1;
    FullRedrawPending = 1;
    w->Timer1Timer();
    EXPECT_EQ(OleMovePressed, 0);
    EXPECT_EQ(OleFramePickedForMove, 1);
    EXPECT_EQ(SelectionClickPending, 1);
    EXPECT_EQ(ToolBusyFlag, 1);
    EXPECT_EQ(statusText(), "移動原点を右クリックしてください。");
    EXPECT_EQ(live->Colour, 0x8000FFu);
    EXPECT_EQ(live->SavedColour, 0x00FF00u);
    // Marking also lifts the frame from step 2 to the drawing's current step.
    EXPECT_EQ(live->Step, 4);
    EXPECT_EQ(undone->Colour, 0x0000FFu);   // not part of the drawing now
    EXPECT_EQ(undone->Step, 7);
    EXPECT_EQ(line->Colour, 0x123456u);
    EXPECT_FALSE(w->OleContainer1->isVisible());
    EXPECT_EQ(FullRedrawPending, 1);
    // A second pick keeps the frame's own colour.
    OleDeletePressed = 1;
    w->Timer1Timer();
    // The frame is already in the picked colour here, and saving that would lose the green for
    // good.
    EXPECT_EQ(live->SavedColour, 0x00FF00u);
    EXPECT_EQ(statusText(), "移動原点を右クリックしてください。");
    // No pick is pending any more, so this tick gets as far as the redraw that waited through both
    // picks.
    w->Timer1Timer();
    EXPECT_EQ(FullRedrawPending, 0);
}

// The stale side file of the drawing just saved goes, and only that one.
TEST_F(DrawingWindowTimer, StaleOleSideFileOfTheSavedDrawingIsDeleted) {
    const std::string path = saveAs("plan.qls");
    ASSERT_EQ(OleSavePath, path);
    const std::string side = dir.filePath("plan.ola").toStdString();
    const std::string other = dir.filePath("other.ola").toStdString();
    std::ofstream(side) << "x";
    std::ofstream(other) << "x";
    // The drawing has no OLE frame, so a side file with its name is stale. The match is by the
    // saved path with the extension .ola, and other.ola beside it must stay.
    w->Timer1Timer();
    EXPECT_EQ(OleSavePending, 0);
    EXPECT_FALSE(std::filesystem::exists(side));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(DrawingWindowTimer, MissingOleSideFileDeletesTheFrames) {
    saveAs("plan.qls");
    // Spends a tick on what the save left pending, so the next one deals with the load alone.
    w->Timer1Timer();
    DrawingStep[d] = 1;
    TDrawEntity* frame = addEntity(3, 1, 0);
    OleLoadPending = 1;
    w->Timer1Timer();
    EXPECT_EQ(OleLoadPending, 0);
    // Step -1 marks an entity as deleted; a frame whose object cannot be loaded must not stay in
    // the drawing.
    EXPECT_EQ(frame->Step, -1);
    EXPECT_FALSE(w->OleContainer1->isVisible());
}

// Timed backup through the normal save, once per interval, never during the
// print-area pick; a wrapped tick counter starts the interval anew.
TEST_F(DrawingWindowTimer, TimedBackupByInterval) {
    const std::string path = saveAs("plan.qls");
    // Removed here and after each step, so that finding the file proves a save in that very tick.
    std::filesystem::remove(path);
    backup2 = 1;
    backupinterval = 10;
    BackupLastMinute = 0;
    struct Step {
        int minute;
        int32_t tool;
        bool saved;
        int lastMinute;
    };
    // Traced with an interval of 10: minute 9 is too early, 10 saves, 15 is only 5 later. At 25
    // the print-area tool 51 holds the backup back without moving the last minute, so it comes
    // once the tool changes. Minute 3 lies before 25, a wrapped counter, and only restarts the
    // count; 13 is 10 later and saves.
    const Step steps[] = {{9, 20, false, 0},  {10, 20, true, 10}, {15, 20, false, 10},
                          {25, 51, false, 10}, {25, 20, true, 25}, {3, 20, false, 3}, {13, 20, true, 13}};
    for (const Step& s : steps) {
        // The last millisecond of the minute: 9 x 60000 + 59999 = 599999, which still counts as
        // minute 9. Rounding up would make the backup come too soon.
        TickCountOverride = int64_t(s.minute) * 60000 + 59999;
        ToolMode = s.tool;
        SetStatusText("");
        w->Timer1Timer();
        EXPECT_EQ(std::filesystem::exists(path), s.saved) << s.minute;
        EXPECT_EQ(statusText(), s.saved ? "バックアップします。" : "") << s.minute;
        EXPECT_EQ(BackupLastMinute, s.lastMinute) << s.minute;
        std::filesystem::remove(path);
    }
}

TEST_F(DrawingWindowTimer, SnapEverywhereKeepsTheSetting) {
    Snappixel = 100;
    w->Timer1Timer();
    EXPECT_EQ(Snappixel, 100);
    // A setting of 100 means the whole image, so the working distance becomes its longer side. The
    // setting itself keeps the user's 100, and 12 is taken over as it is.
    EXPECT_EQ(SnapPixelsWorking, std::max(w->image1->width(), w->image1->height()));
    EXPECT_GT(SnapPixelsWorking, 100);
    Snappixel = 12;
    w->Timer1Timer();
    EXPECT_EQ(SnapPixelsWorking, 12);
}

TEST_F(DrawingWindowTimer, MenusFollowTheViewKind) {
    Is3DView = 1;
    w->Timer1Timer();
    EXPECT_FALSE(w->K136->isEnabled());
    EXPECT_TRUE(w->Edit3->isEnabled());
    Is3DView = 0;
    w->Timer1Timer();
    EXPECT_TRUE(w->K136->isEnabled());
    EXPECT_FALSE(w->Edit3->isEnabled());
    // The input box is needed for a 3D view or for 3D input in the plane, so either one enables
    // it.
    PlaneInput3D = 1;
    w->Timer1Timer();
    EXPECT_TRUE(w->Edit3->isEnabled());
}

TEST_F(DrawingWindowTimer, CaptionAndBandAfterSavingUnderANewName) {
    Obichange = 1;
    const std::string path = saveAs("plan.qls");
    w->Timer1Timer();
    EXPECT_EQ(CaptionRefreshPending, 0);
    EXPECT_EQ(w->Caption(), "plan.qls(" + std::filesystem::path(path).parent_path().string() + ")");
    EXPECT_EQ(TMDIChild::ColorOf(w->Panel2), ObiColor);
    // A drawing now carrying a JWW name shows grey with white text.
    DrawingPath[d] = dir.filePath("plan.jww").toStdString();
    w->SetCaption(DrawingCaption(d));
    CaptionRefreshPending = 1;
    w->Timer1Timer();
    // The JWW grey wins over the band colour chosen by Obichange, which is still on.
    EXPECT_EQ(TMDIChild::ColorOf(w->Panel2), clGray);
    EXPECT_EQ(TMDIChild::FontColorOf(w->Panel2), clWhite);
}

TEST_F(DrawingWindowTimer, RedrawRequests) {
    FullRedrawPending = 1;
    SetStatusText("x");
    w->Timer1Timer();
    EXPECT_EQ(FullRedrawPending, 0);
    EXPECT_EQ(statusText(), "");
    EXPECT_FALSE(w->BackImage->Picture().Empty());
    IncrementalDrawPending = 1;
    CacheBitmapStale = 0;
    w->Timer1Timer();
    EXPECT_EQ(IncrementalDrawPending, 0);
    // An incremental draw makes the cached bitmap out of date, so it has to be flagged here for
    // the next use.
    EXPECT_EQ(CacheBitmapStale, 1);
}

TEST_F(DrawingWindowTimer, LayerPenFollowsTheCurrentLayer) {
    const struct {
        uint8_t lineType;
        int32_t style;
    } cases[] = {{1, 0}, {3, 2}, {5, 4}, {0, 0}, {9, 0}};
    // Line types count from 1 and pen styles from 0, so type 3 gives style 2. Types outside the
    // range, here 0 and 9, fall back to style 0.
    for (const auto& c : cases) {
        DrawingLayerLineTypes[d][CurrentGroup & 15][CurrentLayer & 15] = c.lineType;
        DrawingLayerColours[d][CurrentGroup & 15][CurrentLayer & 15] = 0x00AA00;
        // A value that none of the cases expects, so a tick that did nothing cannot pass.
        LineStyle = 7;
        LayerPenSyncPending = 1;
        w->Timer1Timer();
        EXPECT_EQ(LayerPenSyncPending, 0);
        EXPECT_EQ(LineStyle, c.style) << int(c.lineType);
        EXPECT_EQ(PenColour, 0x00AA00u);
    }
}

// A changed memory-priority option refits the view to the paper and writes it
// back to the slot.
TEST_F(DrawingWindowTimer, MemoryPriorityChangeRefitsTheView) {
    MemoryPriority = 0;
    // Unequal to the option, which is what starts the refit; the tick then makes the two equal so
    // that it runs once.
    MemoryPriorityApplied = 1;
    ViewOriginX = 55;
    w->Timer1Timer();
    EXPECT_EQ(MemoryPriorityApplied, 0);
    EXPECT_EQ(ViewOriginX, 0.0f);
    EXPECT_FLOAT_EQ(Zoom, float(ViewHeight / double(PaperHeight)));
    EXPECT_LE(ViewHeight, w->image1->height());
    // The slot must get the same view, or the next load of this drawing would bring the old one
    // back.
    EXPECT_EQ(DrawingZoom[d][0], Zoom);
    EXPECT_EQ(DrawingViewX[d][0], 0.0f);
}

}  // namespace

namespace {

// A drawing with an OLE frame and a side file: the object's stored picture
// shows, and every save writes the side file back byte for byte, also under
// a new name.
TEST_F(DrawingWindowTimer, OleSideFileIsKeptAsReadAndItsPictureShows) {
    TDrawEntity* frame = addEntity(3, 1, 0);
    frame->X1 = 10, frame->Y1 = 10, frame->X2 = 50, frame->Y2 = 30;
    const std::string path = saveAs("plan.qls");
    // Serves the save while there is no side file yet, so its clean-up cannot touch the one
    // written below.
    w->Timer1Timer();
    const std::string side = OleSideFile(OlePresentation(8, OleDib(2, 2, qRgb(0, 0, 255))));
    ASSERT_TRUE(AtomicWriteFile(dir.filePath("plan.ola").toStdString(), side));
    OleLoadPending = 1;
    w->Timer1Timer();
    auto* ole = static_cast<TOleContainer*>(w->OleContainer1);
    EXPECT_TRUE(w->OleContainer1->isVisible());
    ASSERT_TRUE(ole->HasPicture());
    EXPECT_EQ(ole->Render(8, 8).pixel(4, 4), qRgb(0, 0, 255));
    // The step is unchanged, so the frame was kept, in contrast to a load whose side file is
    // missing.
    EXPECT_EQ(frame->Step, 1);
    for (const char* name : {"plan.qls", "other.qls"}) {
        SCOPED_TRACE(name);
        // With the file gone from the disk, the next save can only write it from the bytes held in
        // memory.
        std::filesystem::remove(dir.filePath("plan.ola").toStdString());
        saveAs(name);
        w->Timer1Timer();
        std::string written;
        ASSERT_TRUE(ReadFileBytes(std::filesystem::path(dir.filePath(name).toStdString()).replace_extension(".ola").string(),
                                  written));
        // Compared as whole files: the object is stored as it was read, not built again from its
        // picture.
        EXPECT_EQ(written, side);
    }
    (void)path;
}

}  // namespace
