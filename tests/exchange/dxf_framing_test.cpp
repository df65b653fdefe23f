// Where the DXF reader puts a drawing on its paper, on small files written
// by python3-ezdxf: a header box that holds the whole drawing frames it, and
// one that does not gives way to the drawing's own, so that nothing opens
// off the sheet. Every entity's place is measured against the file's point
// under the frame the test expects.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "exchange/dxf_support_test.h"
#include "platform/files.h"

namespace {

bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

class DxfFraming : public DxfReadTest {
protected:
    void SetUp() override {
        DxfReadTest::SetUp();
        if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: run scripts/setup";
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        DxfReadTest::TearDown();
    }
    // The bytes of the file the python lines make in `doc` and save; `msp` is its model space.
    std::string made(const std::string& lines) {
        const std::string script = dir + "/make.py", file = dir + "/plan.dxf";
        std::ofstream(script) << "import ezdxf, sys\ndoc = ezdxf.new('R2000')\nmsp = doc.modelspace()\n"
                              << lines << "doc.saveas(sys.argv[1])\n";
        EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " " + file).c_str()), 0);
        std::stringstream bytes;
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
        return bytes.str();
    }
    std::string dir;
};

// The frame a test expects: the file's point (x, y) lands at (x - ox, H × s - (y - oy)).
struct Frame {
    double ox, oy, scale, width, height;
    double X(double x) const { return x - ox; }
    double Y(double y) const { return height * scale - (y - oy); }
};

void expectFrame(uint8_t d, const Frame& f) {
    EXPECT_EQ(DrawingScale[d], f.scale);
    EXPECT_EQ(DrawingPaperWidth[d], f.width);
    EXPECT_EQ(DrawingPaperHeight[d], f.height);
}

bool onPaper(const Frame& f, double x, double y) {
    return x >= -1e-3 && x <= f.width * f.scale + 1e-3 && y >= -1e-3 && y <= f.height * f.scale + 1e-3;
}

// Lines by their ends: (x1, y1, x2, y2) of the file in the order written.
void expectLines(const std::vector<TDrawEntity*>& got, const std::vector<std::array<double, 4>>& lines, const Frame& f) {
    std::vector<const TDrawEntity*> read;
    for (const TDrawEntity* e : got)
        if (e->Kind == ekLine) read.push_back(e);
    ASSERT_EQ(read.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const TDrawEntity& e = *read[i];
        const auto& l = lines[i];
        EXPECT_NEAR(e.X1, f.X(l[0]), 1e-3);
        EXPECT_NEAR(e.Y1, f.Y(l[1]), 1e-3);
        EXPECT_NEAR(e.X2, f.X(l[2]), 1e-3);
        EXPECT_NEAR(e.Y2, f.Y(l[3]), 1e-3);
        EXPECT_TRUE(onPaper(f, e.X1, e.Y1) && onPaper(f, e.X2, e.Y2));
    }
}

// Extents that hold the whole drawing frame it, A3 at 1/100 from (0, 0):
// a text turned half round in a block near the right edge runs back into
// the sheet, a backward text too, and an arc near the left edge whose whole
// circle would reach past it does not.
TEST_F(DxfFraming, HeaderExtentsThatHoldTheDrawingAreItsFrame) {
    const std::string bytes = made(
        "for a, b in [((0, 0), (42000, 0)), ((42000, 0), (42000, 29700)), ((42000, 29700), (0, 29700)),\n"
        "             ((0, 29700), (0, 0))]:\n"
        "    msp.add_line(a, b)\n"
        "block = doc.blocks.new('TITLE')\n"
        "block.add_text('A title that runs back to the left, half round', dxfattribs={'height': 500, 'rotation': 180})\n"
        "msp.add_blockref('TITLE', (41000, 20000))\n"
        "msp.add_text('Backward to the left', dxfattribs={'height': 500, 'text_generation_flag': 2, 'insert': (41000, 10000)})\n"
        "msp.add_arc((1000, 15000), 6000, -30, 30)\n"
        "msp.dxf.extmin, msp.dxf.extmax = (0, 0, 0), (42000, 29700, 0)\n");
    const auto got = read(bytes);
    const Frame f{0, 0, 100, 420, 297};
    expectFrame(d, f);
    expectLines(got, {{0, 0, 42000, 0}, {42000, 0, 42000, 29700}, {42000, 29700, 0, 29700}, {0, 29700, 0, 0}}, f);
    int texts = 0, arcs = 0;
    for (const TDrawEntity* e : got) {
        if (e->Kind == ekText) {
            SCOPED_TRACE(e->Text);
            // A text's corner lies an eighth of its size from the file's point.
            const double eighth = e->LineType / 10.0 / 8 + 1e-3;
            EXPECT_NEAR(e->X1, f.X(41000), eighth);
            EXPECT_NEAR(e->Y1, f.Y(texts == 0 ? 20000 : 10000), eighth);
            ++texts;
        } else if (e->Kind == ekArc) {
            EXPECT_NEAR(e->X1, f.X(1000), 1e-3);
            EXPECT_NEAR(e->Y1, f.Y(15000), 1e-3);
            ++arcs;
        }
    }
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(arcs, 1);
}

// Limits of an A3 sheet at 1/1 and extents no drawing has; five rows of
// multiline texts hang from their top left corners in six columns, from
// (0, 0) down: none of them on the limits' sheet, whose box gives way to
// the texts' own. Each text keeps its place among the others, and all lie
// on the paper.
TEST_F(DxfFraming, LimitsThatHoldNoneOfTheDrawingGiveWayToIt) {
    const std::string bytes = made(
        "for i in range(29):\n"
        "    msp.add_mtext('column %d row %d' % (i // 5, i % 5),\n"
        "                  dxfattribs={'char_height': 2.5, 'insert': (70 * (i // 5), -5 * (i % 5)), 'attachment_point': 1})\n"
        "msp.dxf.extmin, msp.dxf.extmax = (1e20, 1e20, 1e20), (-1e20, -1e20, -1e20)\n"
        "msp.dxf.limmin, msp.dxf.limmax = (0, 0), (420, 297)\n");
    const auto got = read(bytes);
    ASSERT_EQ(got.size(), 29u);
    const Frame f{0, 0, DrawingScale[d], DrawingPaperWidth[d], DrawingPaperHeight[d]};
    const TDrawEntity& first = *got[0];
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got[i]->Text);
        const TDrawEntity& e = *got[i];
        // Below the first by its row, right of it by its column.
        EXPECT_NEAR(e.X1 - first.X1, 70.0 * double(i / 5), 1e-3);
        EXPECT_NEAR(e.Y1 - first.Y1, 5.0 * double(i % 5), 1e-3);
        // The whole text on the paper: its baseline above the lower edge, its top below the upper one.
        EXPECT_TRUE(onPaper(f, e.X1, e.Y1) && onPaper(f, e.X1, e.Y1 - e.LineType / 10.0));
    }
}

// Extents of an A3 sheet at 1/1 and lines 1.6 below it: the drawing's own
// box, an A3 sheet from (0, -1.6), frames it.
TEST_F(DxfFraming, LinesBelowTheHeaderBoxKeepToThePaper) {
    const std::string bytes = made(
        "msp.add_line((0, -1.6), (420, -1.6))\n"
        "msp.add_line((0, 100), (420, 295.4))\n"
        "msp.dxf.extmin, msp.dxf.extmax = (0, 0, 0), (420, 297, 0)\n");
    const auto got = read(bytes);
    const Frame f{0, -1.6, 1, 420, 297};
    expectFrame(d, f);
    expectLines(got, {{0, -1.6, 420, -1.6}, {0, 100, 420, 295.4}}, f);
}

}  // namespace
