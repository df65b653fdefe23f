// Dimensions drawn with the tools and written for other programs carry the
// value the screen shows: in DXF as ezdxf reads the file, in SFC as the
// program's own reader takes it back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app/filemenu.h"
#include "exchange/dxf_write.h"
#include "exchange/sxf/sxf_read.h"
#include "exchange/sxf/sxf_write.h"
#include "platform/files.h"
#include "store/drawings.h"
#include "support/play_fixture.h"
#include "window/mdichild.h"

namespace {

// At 1/100 a pixel is 50 units at 2 pixels a millimetre and 200 at half a
// pixel; the clicks below fall on pixels of both, so the snaps leave them as
// given. At half a pixel a millimetre the values, 1.5 mm high, are too small
// to be drawn: the screen shows them once zoomed in.
struct View {
    const char* title;
    const char* script;
};
constexpr View views[] = {
    {"values drawn", "view 2 -5000 -5000\n"},
    {"values too small to be drawn", "view 0.5 -5000 -5000\n"},
};
constexpr const char* Settings = "set DrawingScale[1] 100\nset SunpoOff 1\nset SunpoKankaku 5\nset FSSize 15\n";

// A whole measure as the screen writes it: digits, one comma before the last three from 1000 on.
std::string shown(double measure) {
    std::string s = std::to_string(std::llround(measure));
    if (s.size() > 3) s.insert(s.size() - 3, ",");
    return s;
}

struct Drawn {
    const char* tool;
    const char* gesture;   // base, end and the drag that places the dimension line
    double x1, y1, x2, y2;  // the measured points
    char measures;          // 'h' the width, 'v' the height, 'a' the length
};

const Drawn drawn[] = {
    {"call ToolDlg2.SelectDimensionTool\n",
     "move 20000 20000\nclick L 0 0\nclick L 12400 400\nmove 12400 -200\nmove 12400 -400\nclick L 12400 -400\nclick R 0 0\n",
     0, 0, 12400, 400, 'h'},
    {"call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn2MouseDown.L\n",
     "move 40000 20000\nclick L 30000 0\nclick L 30400 8800\nmove 31000 8800\nmove 31600 8800\nclick L 31600 8800\nclick R 0 0\n",
     30000, 0, 30400, 8800, 'v'},
    {"call ToolDlg2.SunpoBtnMouseMove.12\ncall SunpoDlg.SunpoBtn3MouseDown.L\n",
     "move 20000 40000\nclick L 0 20000\nclick L 10000 25000\nmove 400 19000\nmove 400 18800\nclick L 400 18800\n"
     "click R 0 0\n",
     0, 20000, 10000, 25000, 'a'},
};

bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// The TEXT strings of a DXF file as ezdxf reads them, one a line.
std::string ezdxfTexts(const std::string& file) {
    const std::string out = file + ".txt";
    const std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c \"import ezdxf, sys\n"
                                "for t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'): print(repr(t.dxf.text))\" " +
                                file + " >" + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    return text.str();
}

class DimensionValues : public PlayFixture {
protected:
    // Draws the dimensions in the view and writes the drawing as SFC and DXF.
    void drawAndExport(const View& v);
};

void DimensionValues::drawAndExport(const View& v) {
    {
        SCOPED_TRACE(v.title);
        std::string script = std::string(Settings) + v.script;
        for (const Drawn& d : drawn) script += std::string(d.tool) + d.gesture;
        play(script);
        const uint8_t slot = w->Slot();
        std::vector<const TDrawEntity*> dimensions;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[slot]))
            if (e.Kind == ekDimension && e.Step >= 1 && e.Step <= DrawingStep[slot]) dimensions.push_back(&e);
        ASSERT_EQ(dimensions.size(), std::size(drawn));
        std::string want;
        for (size_t i = 0; i < dimensions.size(); ++i) {
            SCOPED_TRACE(i);
            const TDrawEntity& e = *dimensions[i];
            const Drawn& d = drawn[i];
            // The measured points, as clicked: what the value is computed from.
            const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
            if (d.measures == 'h') EXPECT_NEAR(std::fabs(e.X2 - e.X1), std::fabs(dx), 0.01);
            if (d.measures == 'v') EXPECT_NEAR(std::fabs(e.Y2 - e.Y1), std::fabs(dy), 0.01);
            if (d.measures == 'a') EXPECT_NEAR(std::hypot(e.X2 - e.X1, e.Y2 - e.Y1), std::hypot(dx, dy), 0.01);
            want += "'" + shown(d.measures == 'h' ? std::fabs(dx) : d.measures == 'v' ? std::fabs(dy) : std::hypot(dx, dy)) +
                    "'\n";
        }
        const FileContext context = ProgramFileContext(slot);
        {
            SCOPED_TRACE("SFC through the program's reader");
            const std::optional<std::string> bytes = WriteSxfDrawing(slot, context);
            ASSERT_TRUE(bytes);
            const FileResult r = ReadSxfBytes(*bytes, "dimensions.sfc", BatchSlot, context);
            ASSERT_TRUE(r.Ok) << r.Message;
            std::string got;
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[BatchSlot]))
                if (e.Kind == ekText) got += "'" + e.Text + "'\n";
            FreeDrawingLists(BatchSlot);
            EXPECT_EQ(got, want);
        }
        {
            SCOPED_TRACE("DXF through ezdxf");
            const std::string dir = MakePrivateTempDir(), file = dir + "/dimensions.dxf";
            std::ofstream(file, std::ios::binary) << WriteDxfDrawing(slot, context);
            EXPECT_EQ(ezdxfTexts(file), want);
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
}

TEST_F(DimensionValues, DxfAndSfcCarryTheValueTheScreenShows) {
    if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: run scripts/setup";
    drawAndExport(views[0]);
}

// A value too small to be drawn at the zoom the dimensions were made at is
// the screen's value all the same, as a zoom shows it.
TEST_F(DimensionValues, ValuesTooSmallToBeDrawnAreWrittenToo) {
    if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: run scripts/setup";
    drawAndExport(views[1]);
}

}  // namespace
