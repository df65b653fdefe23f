// The owner-drawn status panel: text colours and the one-shot warning.
#include <QImage>
#include "app/mainform.h"
#include "app/statusline.h"
#include "state/mainwindow.h"
#include "state/toolstate.h"
#include "state/macro_settings.h"
#include "support/app_fixture.h"

namespace {

struct PanelPixels {
    int background = 0;   // pixels of the pure fill colour
    int red = 0, yellow = 0, aqua = 0;
    QRgb fill = 0;
};

// Paints the status bar as the screen would and sorts panel 1's pixels.
PanelPixels paintPanel() {
    TStatusLine* bar = MainForm->StatusLine;
    QImage img = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect r = bar->PanelRect(1).intersected(img.rect());
    PanelPixels out;
    out.fill = img.pixel(r.right() - 2, r.bottom() - 1);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = img.pixelColor(x, y);
            if (c.rgb() == out.fill) ++out.background;
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++out.red;
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80) ++out.yellow;
            if (c.red() < 80 && c.green() > 200 && c.blue() > 200) ++out.aqua;
        }
    return out;
}

}  // namespace

using StatusPanel = AppFixture;

TEST_F(StatusPanel, AWarningIsRedOnceThenTheNextMessageIsYellow) {
    StatusWarning = 1;
    SetStatusText("保存できません。");
    PanelPixels warned = paintPanel();
    EXPECT_EQ(warned.fill, qRgb(0, 0, 0));
    EXPECT_GT(warned.red, 0);
    EXPECT_EQ(warned.yellow, 0);
    EXPECT_EQ(StatusWarning, 0);

    SetStatusText("始点を指示してください。(左クリック)");
    PanelPixels next = paintPanel();
    EXPECT_GT(next.yellow, 0);
    EXPECT_EQ(next.red, 0);
}

TEST_F(StatusPanel, ExternalTransformationIsAquaAndAnEmptyPanelWhite) {
    ToolMode = 71;
    SetStatusText("外部変形");
    PanelPixels ext = paintPanel();
    EXPECT_GT(ext.aqua, 0);
    EXPECT_EQ(ext.yellow, 0);
    ToolMode = 20;
    ExtTransformLine = 1;
    SetStatusText("外部変形");
    EXPECT_GT(paintPanel().aqua, 0);
    ExtTransformLine = 0;

    StatusWarning = 1;
    SetStatusText("");
    PanelPixels empty = paintPanel();
    EXPECT_EQ(empty.fill, qRgb(255, 255, 255));
    EXPECT_EQ(StatusWarning, 0) << "an empty panel clears the warning too";
}

// A long command's count is on the screen while the command still runs: the
// panel is painted at once, an ordinary text waits for the next paint pass.
TEST_F(StatusPanel, ACountIsShownAtOnce) {
    TStatusLine* bar = MainForm->StatusLine;
    const auto drawn = bar->OnDrawPanel;
    int painted = 0;
    bar->OnDrawPanel = [&](QPainter& p, int panel, const QRect& r) {
        painted += panel == 1;
        if (drawn) drawn(p, panel, r);
    };
    SetStatusText("対象線数:2");
    EXPECT_EQ(painted, 0);
    SetStatusTextNow("対象線数:2 残り:1 1本の線を整理しました。");
    EXPECT_EQ(painted, 1);
    bar->OnDrawPanel = drawn;
}
