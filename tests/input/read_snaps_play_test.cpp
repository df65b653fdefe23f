// A drawing of long crossing lines and wide circles, saved and opened again
// the way a user does, so that its index comes from the read and is merged at
// the first snap; the line tool's presses with every snap on then draw what a
// fresh repaint shows.
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class ReadSnapsPlay : public PlayFixture {};

// A record of a fine pen as the play adds it.
std::string record(int kind, int x1, int y1, int x2, int y2, int shape) {
    return "add Kind=" + std::to_string(kind) + " X1=" + std::to_string(x1) + " Y1=" + std::to_string(y1) +
           " X2=" + std::to_string(x2) + " Y2=" + std::to_string(y2) +
           " Colour=0 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=" + std::to_string(shape) + "\n";
}

// Enough records for a read to make its index in several parts.
std::string longRecords(int n) {
    std::string out;
    uint32_t s = 12345;
    const auto next = [&s](int range) { return int((s = s * 1103515245u + 12345u) >> 8) % range; };
    for (int i = 0; i < n; ++i) {
        const int x = next(1000), y = next(700), r = 20 + next(300);
        if (i % 5 == 0) {
            out += record(2, x - r, y - r, x + r, y + r, i + 1);
        } else {
            const int x2 = next(1000), y2 = next(700);
            out += record(1, x, y, x2, y2, i + 1);
        }
    }
    return out;
}

// The line tool's two presses, from (x, y) to dx, dy on, the pointer moved to each first.
std::string lineGesture(int x, int y, int dx, int dy) {
    const auto at = [](int px, int py) { return std::to_string(px) + " " + std::to_string(py); };
    return "move " + at(x, y) + "\nclick L " + at(x, y) + "\nmove " + at(x + dx, y + dy) + "\nclick L " +
           at(x + dx, y + dy) + "\ncheck screen\n";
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
    for (const auto& [x, y] : {std::pair{300, 200}, {612, 433}, {150, 610}, {905, 88}}) gestures += lineGesture(x, y, 40, 30);
    gestures += "call TMDIChild.UndoGo\ncheck screen\ncall TMDIChild.SpeedButton2Click\ncheck screen\n";
    play(gestures);
    EXPECT_GT(int(DrawingEntities[1]->Count()), read);
}

// The middles of short lines put among the long ones where no middle or
// centre of theirs lies within a few units, on whole units (a unit is a
// pixel of the view), far apart.
struct Middle { int x, y; };
std::vector<Middle> clearMiddles(const std::string& records) {
    std::vector<std::pair<double, double>> middles;
    std::istringstream in(records);
    for (std::string line; std::getline(in, line);) {
        const auto field = [&line](const char* name) {
            return std::stod(line.substr(line.find(std::string(" ") + name + "=") + std::strlen(name) + 2));
        };
        middles.emplace_back((field("X1") + field("X2")) / 2, (field("Y1") + field("Y2")) / 2);
    }
    std::vector<Middle> out;
    for (int y = 60; y < 650 && out.size() < 4; y += 7)
        for (int x = 60; x < 950 && out.size() < 4; x += 7) {
            bool clear = true;
            for (const auto& [mx, my] : middles) clear = clear && std::hypot(mx - x, my - y) > 4;
            for (const Middle& m : out) clear = clear && std::hypot(m.x - x, m.y - y) > 150;
            if (clear) out.push_back({x, y});
        }
    return out;
}

// The middle snap of a press among thousands of long lines and wide circles
// of a read drawing: the new line starts at the middle the test works out,
// whichever snaps are on, and a press beside it, with no other middle or
// centre as near, takes it too.
TEST_F(ReadSnapsPlay, APressAtAMiddleStartsThereAmongLongRecords) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("middles.qls").toStdString();
    const std::string records = longRecords(9000);
    const std::vector<Middle> targets = clearMiddles(records);
    ASSERT_EQ(targets.size(), 4u);
    std::string lines;
    int shape = 9001;
    for (const auto& [x, y] : targets) lines += record(1, x - 20, y - 15, x + 20, y + 15, shape++);
    play("set DrawingScale[1] 100\nview 100 0 0\ngen\n" + records + lines +
         "set DrawingModified[1] 1\nanswer yes\nanswer file " + file + "\ncall MainForm.FileCloseItemClick\n");
    play("answer file " + file + "\ncall MainForm.K22Click\nwindow 1\nview 100 0 0\nrepaint\ncheck screen\n");
    ASSERT_EQ(int(DrawingEntities[1]->Count()), 9000 + int(targets.size()));
    struct Case { const char* name; bool everySnap; int dx, dy; };
    const Case cases[] = {{"the middle snap alone, at the middle", false, 0, 0},
                          {"the middle snap alone, a pixel beside", false, 1, 0},
                          {"the middle snap alone, a pixel below and beside", false, -1, 1},
                          {"every snap, at the middle", true, 0, 0}};
    for (const Case& c : cases) {
        for (const auto& [mx, my] : targets) {
            const int x = mx + c.dx, y = my + c.dy;
            SCOPED_TRACE(std::string(c.name) + " of the line about " + std::to_string(mx) + "," + std::to_string(my));
            const std::string others = c.everySnap ? " 1\n" : " 0\n";
            play("window 1\ncall TMDIChild.LineClick\nset SnapMidpoint 1\nset SnapEndpoint" + others +
                 "set SnapIntersection" + others + "set SnapTangent" + others + "set SnapOnLine" + others +
                 lineGesture(x, y, 37, 23));
            const TDrawEntity& drawn = *static_cast<const TDrawEntity*>(DrawingEntities[1]->last->data);
            EXPECT_EQ(drawn.Kind, 1);
            EXPECT_FLOAT_EQ(drawn.X1, float(mx));
            EXPECT_FLOAT_EQ(drawn.Y1, float(my));
        }
    }
}

}  // namespace
