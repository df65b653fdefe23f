// The plan-opening dialog on a real X server, where no window manager
// activates it: opened from the palette, it shows the preview of the kind
// chosen before at once, and the box shows every kind's name whole.
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include "dialogs/kaikodlg.h"
#include "platform/bitmap.h"
#include "support/x_server.h"

namespace {

QImage expectedPreview(int kind) {
    QImage white(350, 150, QImage::Format_RGB32);
    white.fill(Qt::white);
    TBitmap picture(white);
    DrawPlanOpeningPreview(*picture.Canvas(), kind, false);
    return picture.image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(OpeningDialogX11, ThePreviewShowsTheChosenKindAtOnce) {
    if (!HaveTool("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing: run scripts/setup";
    QTemporaryDir dir;
    for (const int kind : {0, 4, 6}) {
        SCOPED_TRACE(kind);
        std::ofstream(dir.filePath("open.play").toStdString())
            << "set OpeningType " << kind << "\ncall ToolDlg2.KentikuBtnMouseDown.R\ntick\ncheck screen\n"
            << "png KaikoDlg kaiko.png\n";
        ASSERT_EQ(OnXServer(dir, "\"$PROBE\" play new open.play - >play.out 2>play.err; echo rc=$?\n"), "rc=0\n")
            << ReadWholeFile(dir.filePath("play.err").toStdString());
        const QImage shown = QImage(dir.filePath("kaiko.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shown.copy(8, 8, 350, 150) == expectedPreview(kind)) << "the preview is not the chosen kind's";
    }
}
