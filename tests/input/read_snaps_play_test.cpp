// A drawing of long crossing lines and wide circles, saved and opened again
// the way a user does, so that its index comes from the read and is merged at
// the first snap; the line tool's presses with every snap on then draw what a
// fresh repaint shows.
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class ReadSnapsPlay : public PlayFixture {};

// Enough records for a read to make its index in several parts.
std::string longRecords(int n) {
    std::string out;
    uint32_t s = 12345;
    const auto next = [&s](int range) { return int((s = s * 1103515245u + 12345u) >> 8) % range; };
    for (int i = 0; i < n; ++i) {
        const int x = next(1000), y = next(700), r = 20 + next(300);
        if (i % 5 == 0)
            out += "add Kind=2 X1=" + std::to_string(x - r) + " Y1=" + std::to_string(y - r) + " X2=" +
                   std::to_string(x + r) + " Y2=" + std::to_string(y + r);
        else
            out += "add Kind=1 X1=" + std::to_string(x) + " Y1=" + std::to_string(y) + " X2=" +
                   std::to_string(next(1000)) + " Y2=" + std::to_string(next(700));
        out += " Colour=0 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=" + std::to_string(i + 1) + "\n";
    }
    return out;
}

TEST_F(ReadSnapsPlay, PressesOnAReadDrawingDrawWhatARepaintShows) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("long.qls").toStdString();
    play("set DrawingScale[1] 100\nview 100 0 0\ngen\n" + longRecords(9000) +
         "set DrawingModified[1] 1\nanswer yes\nanswer file " + file + "\ncall MainForm.FileCloseItemClick\n");
    play("answer file " + file + "\ncall MainForm.K22Click\nwindow 1\nview 100 0 0\nrepaint\ncheck screen\n");
    const int read = int(DrawingEntities[1]->Count());
    ASSERT_EQ(read, 9000);
    std::string gestures = "window 1\ncall TMDIChild.LineClick\nset SnapEndpoint 1\nset SnapMidpoint 1\nset SnapIntersection 1\n"
                           "set SnapTangent 1\nset SnapOnLine 1\n";
    for (const auto& [x, y] : {std::pair{300, 200}, {612, 433}, {150, 610}, {905, 88}})
        gestures += "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick L " + std::to_string(x) + " " +
                    std::to_string(y) + "\nmove " + std::to_string(x + 40) + " " + std::to_string(y + 30) +
                    "\nclick L " + std::to_string(x + 40) + " " + std::to_string(y + 30) + "\ncheck screen\n";
    gestures += "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.SpeedButton2Click\ncheck screen\n";
    play(gestures);
    EXPECT_GT(int(DrawingEntities[1]->Count()), read);
}

}  // namespace
