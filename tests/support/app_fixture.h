// The application fixture: the main window and every program form on the
// offscreen platform, fresh program state per test, scripted dialog answers.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/dialogs.h"

class TMainForm;
class TMDIChild;
struct TDrawEntity;

class AppFixture : public ::testing::Test {
protected:
    // Creates the forms in program order (no splash) with the start values of
    // the main window's creation; dialogs answer only from ScriptedAnswers.
    void SetUp() override;
    // Closes every drawing window, deletes the forms, fails the test when
    // scripted answers were left unused.
    void TearDown() override;

    TMainForm* mainForm() const;
    // File > 新規作成 through the real menu item; the new drawing window.
    TMDIChild* makeDrawing();
    // Triggers the real menu action: pressMenu("&File", "新規作成").
    // Sub-items: pressMenu("&File", "ｲﾝﾎﾟｰﾄ", "DXF"). Fails the test if absent.
    void pressMenu(const std::string& menu, const std::string& item, const std::string& sub = "");
    // The menu action itself (nullptr and a test failure when absent).
    class QAction* menuAction(const std::string& menu, const std::string& item, const std::string& sub = "") const;
    // Text of status panel 1.
    std::string statusText() const;
    // Open drawing windows in creation order.
    std::vector<TMDIChild*> drawingWindows() const;
    // Closes one drawing window as its frame's close would.
    void closeDrawing(TMDIChild* child);
    // Lets queued events run (activation, layout, deferred deletes).
    static void processEvents();
};

// A fresh drawing window, active, with its slot; the tool state goes back to
// the edit-command mode at the end.
class DrawingWindowFixture : public AppFixture {
protected:
    void SetUp() override;
    // The entity template emptied, with the kind and generation step set; the
    // test fills in the rest and calls AddEntityFromTemplate().
    static TDrawEntity& entityTemplate(uint8_t kind, int32_t step);
    // One drawing unit a pixel from the paint box's corner, the paint box
    // width x height, every group and layer shown and writable, generation 1,
    // no crosshair.
    void setPlainView(int width, int height);

    // The screen shows the drawing and nothing over it, read before any
    // event runs: the back image is a fresh repaint, and the paint box shows
    // the back image (no preview, box or band left behind).
    ::testing::AssertionResult screenShowsTheDrawing() const;
    // The paint box shows the back image and nothing over it, read before
    // any event runs.
    bool paintBoxShowsTheBackImage() const;

public:
    TMDIChild* w = nullptr;
    uint8_t d = 0;   // the window's slot
};

// The one message box a step showed, or none when said is null.
inline void ExpectShownOnly(const char* said) {
    if (said) {
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs().back().text, said);
    } else {
        EXPECT_TRUE(ShownDialogs().empty());
    }
}
