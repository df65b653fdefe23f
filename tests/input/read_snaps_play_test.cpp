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

// Short lines put among the long ones where no middle or centre of theirs
// lies within a few units, each with its middle on whole units (a unit is a
// pixel of the view), far apart.
struct Target { int x1, y1, x2, y2; };
std::vector<Target> clearTargets(const std::string& records) {
    std::vector<std::pair<double, double>> middles;
    std::istringstream in(records);
    for (std::string line; std::getline(in, line);) {
        const auto field = [&line](const char* name) {
            return std::stod(line.substr(line.find(std::string(" ") + name + "=") + std::strlen(name) + 2));
        };
        middles.emplace_back((field("X1") + field("X2")) / 2, (field("Y1") + field("Y2")) / 2);
    }
    std::vector<Target> out;
    for (int y = 60; y < 650 && out.size() < 4; y += 7)
        for (int x = 60; x < 950 && out.size() < 4; x += 7) {
            bool clear = true;
            for (const auto& [mx, my] : middles) clear = clear && std::hypot(mx - x, my - y) > 4;
            for (const Target& t : out) clear = clear && std::hypot(t.x1 + 20 - x, t.y1 + 15 - y) > 150;
            if (clear) out.push_back({x - 20, y - 15, x + 20, y + 15});
        }
    return out;
}

std::string targetRecords(const std::vector<Target>& targets, int shapeFrom) {
    std::string out;
    for (const Target& t : targets)
        out += "add Kind=1 X1=" + std::to_string(t.x1) + " Y1=" + std::to_string(t.y1) + " X2=" + std::to_string(t.x2) +
               " Y2=" + std::to_string(t.y2) + " Colour=0 LineType=1 Width=1 BrushStyle=2 PolyIndex=0 ShapeNo=" +
               std::to_string(shapeFrom++) + "\n";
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
    const std::vector<Target> targets = clearTargets(records);
    ASSERT_EQ(targets.size(), 4u);
    play("set DrawingScale[1] 100\nview 100 0 0\ngen\n" + records + targetRecords(targets, 9001) +
         "set DrawingModified[1] 1\nanswer yes\nanswer file " + file + "\ncall MainForm.FileCloseItemClick\n");
    play("answer file " + file + "\ncall MainForm.K22Click\nwindow 1\nview 100 0 0\nrepaint\ncheck screen\n");
    ASSERT_EQ(int(DrawingEntities[1]->Count()), 9000 + int(targets.size()));
    struct Case { const char* name; bool everySnap; int dx, dy; };
    const Case cases[] = {{"the middle snap alone, at the middle", false, 0, 0},
                          {"the middle snap alone, a pixel beside", false, 1, 0},
                          {"the middle snap alone, a pixel below and beside", false, -1, 1},
                          {"every snap, at the middle", true, 0, 0}};
    for (const Case& c : cases) {
        for (const Target& t : targets) {
            const int mx = (t.x1 + t.x2) / 2, my = (t.y1 + t.y2) / 2, x = mx + c.dx, y = my + c.dy;
            SCOPED_TRACE(std::string(c.name) + " of the line to " + std::to_string(t.x2) + "," + std::to_string(t.y2));
            play(std::string("window 1\ncall TMDIChild.LineClick\n") +
                 (c.everySnap ? "set SnapEndpoint 1\nset SnapMidpoint 1\nset SnapIntersection 1\nset SnapTangent 1\nset SnapOnLine 1\n"
                              : "set SnapEndpoint 0\nset SnapMidpoint 1\nset SnapIntersection 0\nset SnapTangent 0\nset SnapOnLine 0\n") +
                 "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick L " + std::to_string(x) + " " +
                 std::to_string(y) + "\nmove " + std::to_string(x + 37) + " " + std::to_string(y + 23) + "\nclick L " +
                 std::to_string(x + 37) + " " + std::to_string(y + 23) + "\ncheck screen\n");
            const TDrawEntity& drawn = *static_cast<const TDrawEntity*>(DrawingEntities[1]->last->data);
            EXPECT_EQ(drawn.Kind, 1);
            EXPECT_FLOAT_EQ(drawn.X1, float(mx));
            EXPECT_FLOAT_EQ(drawn.Y1, float(my));
        }
    }
}

}  // namespace
