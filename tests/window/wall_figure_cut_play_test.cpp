// A door and a plan opening cut into walls drawn as two rectangles: each
// figure is left as free lines (or valid runs), and the screen, the records,
// QLS, DXF with and without polylines (read by python3-ezdxf), JWW and SXF
// (read back by our own readers: no independent reader is installed) hold
// only the lines drawn, less the openings. Undo gives both rectangles back.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "app/filemenu.h"
#include "exchange/formats.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"

namespace {

class WallFigureCut : public PlayFixture {};

struct Segment {
    double x1, y1, x2, y2;
};

// The rectangles' edges as they stand after the door (x 12000..20000 on the
// top faces) and the opening (y 18000..24000 on the left faces).
const Segment Kept[] = {
    {5000, 5000, 12000, 5000},  {20000, 5000, 45000, 5000},  {45000, 5000, 45000, 35000},
    {5000, 35000, 45000, 35000}, {5000, 5000, 5000, 18000},  {5000, 24000, 5000, 35000},
    {6500, 6500, 12000, 6500},  {20000, 6500, 43500, 6500},  {43500, 6500, 43500, 33500},
    {6500, 33500, 43500, 33500}, {6500, 6500, 6500, 18000},  {6500, 24000, 6500, 33500},
};

bool within(double v, double a, double b) { return std::min(a, b) - 0.5 <= v && v <= std::max(a, b) + 0.5; }

bool onKeptEdge(const Segment& s) {
    for (const Segment& k : Kept) {
        const bool level = k.y1 == k.y2;
        if (level && std::fabs(s.y1 - k.y1) < 0.5 && std::fabs(s.y2 - k.y1) < 0.5 && within(s.x1, k.x1, k.x2) &&
            within(s.x2, k.x1, k.x2))
            return true;
        if (!level && std::fabs(s.x1 - k.x1) < 0.5 && std::fabs(s.x2 - k.x1) < 0.5 && within(s.y1, k.y1, k.y2) &&
            within(s.y2, k.y1, k.y2))
            return true;
    }
    return false;
}

// The wall's segments off the kept edges, and whether together they run the
// kept edges' length exactly once.
std::string wallFaults(const std::vector<Segment>& wall) {
    std::ostringstream out;
    double length = 0, want = 0;
    for (const Segment& k : Kept) want += std::hypot(k.x2 - k.x1, k.y2 - k.y1);
    for (const Segment& s : wall) {
        length += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        if (!onKeptEdge(s)) out << "off the drawn edges: " << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << "\n";
    }
    if (std::fabs(length - want) > 1) out << "wall length " << length << ", drawn " << want << "\n";
    return out.str();
}

// Every run of a drawing valid: a figure's edges -1, -2, ... and its
// closing edge +n, a chain's pieces -1, other negatives and a positive last.
std::string runFaults(uint8_t slot) {
    std::ostringstream out;
    int figure = 0;    // edges of the open figure so far
    bool chain = false;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) {
        const bool piece = e.Kind == ekLine || e.Kind == ekArc;
        if (!EntityLive(e.Step, slot) || !(piece || e.Kind == ekEllipticalArc || e.Kind == ekEllipse)) continue;
        if (e.PolyIndex != 0) {
            if (e.PolyIndex != (e.PolyIndex < 0 ? -(figure + 1) : figure + 1))
                out << "edge " << e.PolyIndex << " after " << figure << " edges\n";
            figure = e.PolyIndex < 0 ? figure + 1 : 0;
        } else if (piece && e.FillColour != 0) {
            if ((e.FillColour == -1) == chain) out << "chain piece " << e.FillColour << "\n";
            chain = e.FillColour < 0;
        }
    }
    if (figure != 0) out << "a figure without its closing edge\n";
    if (chain) out << "a chain without its last piece\n";
    return out.str();
}

// The live visible lines of group 0, layer 0 (the walls'; the door's and the
// opening's lie on layer 5), with the runs' faults.
std::string slotFaults(uint8_t slot) {
    std::vector<Segment> wall;
    std::string faults = runFaults(slot);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) {
        if (!EntityLive(e.Step, slot) || e.Group != 0 || e.Layer != 0 || e.Colour == clNone) continue;
        if (e.Kind != ekLine) faults += "a wall record of kind " + std::to_string(e.Kind) + "\n";
        else wall.push_back({e.X1, e.Y1, e.X2, e.Y2});
    }
    return faults + wallFaults(wall);
}

uint8_t readInto(FileFormat format, const std::string& path, const FileContext& context) {
    const uint8_t r = TakeDrawingSlot();
    DrawingEntities[r] = TDList::Init();
    DrawingBitmaps[r] = TDList::Init();
    DrawingMetafiles[r] = TDList::Init();
    DrawingStep[r] = 1;
    const FileResult read = FormatRow(format).Read(path, r, context);
    EXPECT_TRUE(read.Ok) << path << ": " << read.Message;
    return r;
}

// The independent reader's segments of layer "0": lines, and the sides of
// polylines (a closed one's closing side too); an arc side is a fault.
constexpr const char* Segments = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxf.layer != "0": continue
    if e.dxftype() == "LINE":
        print(e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    elif e.dxftype() == "POLYLINE":
        v = [(p.dxf.location.x, p.dxf.location.y, p.dxf.bulge) for p in e.vertices]
        if e.is_closed: v.append(v[0])
        for a, b in zip(v, v[1:]):
            if a[2]: print("arc")
            print(a[0], a[1], b[0], b[1])
    else:
        print(e.dxftype())
)";

bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

std::string dxfFaults(const std::string& dir, const std::string& file, double top) {
    std::ofstream(dir + "/segments.py") << Segments;
    const std::string out = file + ".txt";
    const std::string command = "/usr/bin/python3 " + dir + "/segments.py " + file + " >" + out + " 2>&1";
    if (std::system(command.c_str()) != 0) return "ezdxf failed";
    std::ifstream in(out);
    std::string line, faults;
    std::vector<Segment> wall;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Segment s;
        if (!(words >> s.x1 >> s.y1 >> s.x2 >> s.y2)) {
            faults += line + "\n";
            continue;
        }
        // The file's y grows upward from the paper's foot.
        wall.push_back({s.x1, top - s.y1, s.x2, top - s.y2});
    }
    return faults + wallFaults(wall);
}

std::vector<TDrawEntity> liveRecords(uint8_t slot) {
    std::vector<TDrawEntity> live;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[slot]))
        if (EntityLive(e.Step, slot)) live.push_back(e);
    return live;
}

// The live records that differ from `before`, place by place.
std::string changedRecords(const std::vector<TDrawEntity>& before, uint8_t slot) {
    const std::vector<TDrawEntity> now = liveRecords(slot);
    if (now.size() != before.size()) return std::to_string(now.size()) + " records, not " + std::to_string(before.size());
    std::string changed;
    for (size_t k = 0; k < now.size(); ++k) {
        const TDrawEntity &a = now[k], &b = before[k];
        if (!(a.Kind == b.Kind && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Z1 == b.Z1 &&
              a.Z2 == b.Z2 && a.PolyIndex == b.PolyIndex && a.FillColour == b.FillColour && a.Colour == b.Colour &&
              a.LineType == b.LineType && a.BrushStyle == b.BrushStyle && a.Pattern == b.Pattern &&
              a.Step == b.Step && a.ShapeNo == b.ShapeNo && a.Text == b.Text))
            changed += "record " + std::to_string(k) + "\n";
    }
    return changed;
}

}  // namespace

TEST_F(WallFigureCut, DoorAndOpeningLeaveOnlyTheDrawnLinesInEveryFormat) {
    // Two rectangles 1500 apart, then a door into the top walls and a plan
    // opening into the left ones, each drawn on layer 5.
    play("set DrawingScale[1] 100\nview 1 0 0\n"
         "call TMDIChild.K15Click\nclick L 5000 5000\nmove 45000 35000\nclick L 45000 35000\n"
         "move 45100 35000\nclick L 45000 35000\n"
         "call TMDIChild.K15Click\nclick L 6500 6500\nmove 43500 33500\nclick L 43500 33500\n"
         "move 43600 33500\nclick L 43500 33500\n");
    const std::vector<TDrawEntity> before = liveRecords(d);
    play("set CurrentLayer 5\nset ShowDetail 0\n"
         "call TMDIChild.K135Click\nclick L 8000 5000\nclick L 12000 5000\nclick L 20000 6500\n"
         "call TMDIChild.K134Click\nclick L 5000 20000\nclick L 5000 18000\nclick L 6500 24000\n");
    EXPECT_EQ(slotFaults(d), "");

    const std::string dir = MakePrivateTempDir();
    FileContext context = ProgramFileContext(d);
    const double top = double(context.PaperHeight) * context.Scale;
    for (const bool polylines : {false, true}) {
        SCOPED_TRACE(polylines ? "DXF polylines" : "DXF lines");
        context.DxfPolyline = polylines;
        const std::string file = dir + (polylines ? "/poly.dxf" : "/lines.dxf");
        ASSERT_TRUE(FormatRow(FileFormat::Dxf).Write(d, file, context).Ok);
        if (haveEzdxf()) EXPECT_EQ(dxfFaults(dir, file, top), "");
    }
    if (!haveEzdxf()) ADD_FAILURE() << "python3-ezdxf is not installed: run scripts/setup";
    context.DxfPolyline = false;
    const uint8_t slot = d;
    for (const auto& [format, name] : {std::pair{FileFormat::Qls, "/plan.qls"}, std::pair{FileFormat::Jww, "/plan.jww"},
                                       std::pair{FileFormat::Sfc, "/plan.sfc"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FormatRow(format).Write(slot, dir + name, context).Ok);
        EXPECT_EQ(slotFaults(readInto(format, dir + name, context)), "");
    }
    w->SelectOwnDrawing();

    // Undo takes the opening, then the door, back: the rectangles as they
    // were, each record in its place.
    play("call TMDIChild.LineClick\ncall TMDIChild.UndoGo\ncall TMDIChild.UndoGo\n");
    EXPECT_EQ(changedRecords(before, d), "");
}

// A face that is a chain's middle piece, and one that is an edge of a figure
// with an elliptical arc, which keeps its turn as a free elliptical arc.
TEST_F(WallFigureCut, ChainsAndCurvedFiguresOpenIntoFreeRecords) {
    constexpr const char* Line = "add Kind=1 LineType=1 Colour=0 BrushStyle=2 Pattern=0 ";
    const struct {
        const char* title;
        std::string run;
        size_t arcs = 0;
    } cases[] = {
        {"chain", std::string(Line) + "X1=5000 Y1=5000 X2=5000 Y2=10000 FillColour=-1 ShapeNo=1\n" + Line +
                      "X1=5000 Y1=10000 X2=30000 Y2=10000 FillColour=-2 ShapeNo=1\n" + Line +
                      "X1=30000 Y1=10000 X2=30000 Y2=5000 FillColour=3 ShapeNo=1\n"},
        {"figure with an elliptical arc",
         std::string(Line) + "X1=5000 Y1=10000 X2=30000 Y2=10000 FillColour=0 PolyIndex=-1 ShapeNo=1\n"
             "add Kind=13 LineType=-1 Colour=0 BrushStyle=2 X1=30000 Y1=15000 X2=5000 Y2=1 Z1=90 Z2=270 "
             "Text=30000 Pattern=0 FillColour=0 PolyIndex=-2 ShapeNo=1\n" +
             Line + "X1=30000 Y1=20000 X2=5000 Y2=20000 FillColour=0 PolyIndex=-3 ShapeNo=1\n" + Line +
             "X1=5000 Y1=20000 X2=5000 Y2=10000 FillColour=0 PolyIndex=4 ShapeNo=1\n",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        play("set DrawingScale[1] 100\nview 1 0 0\ngen\n" + c.run + Line +
             "X1=5000 Y1=11500 X2=30000 Y2=11500 FillColour=0 PolyIndex=0 ShapeNo=2\nrepaint\ncheck screen\n");
        const std::vector<TDrawEntity> before = liveRecords(d);
        play("set ShowDetail 0\ncall TMDIChild.K135Click\nclick L 8000 10000\nclick L 12000 10000\n"
             "click L 20000 11500\n");
        EXPECT_EQ(runFaults(d), "");
        size_t arcs = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
            if (EntityLive(e.Step, d) && e.Kind == ekEllipticalArc) {
                ++arcs;
                EXPECT_TRUE(e.PolyIndex == 0 && e.Pattern == 30000 && e.Text.empty() && e.LineType == 1);
            }
        EXPECT_EQ(arcs, c.arcs);
        play("call TMDIChild.LineClick\ncall TMDIChild.UndoGo\n");
        EXPECT_EQ(changedRecords(before, d), "");
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
    }
}
