// Written files read back: through our own DXF reader (geometry, layers,
// colours and texts of every kind, with and without the polyline option)
// and through an independent reader, python3-ezdxf, which must find no
// error and nothing to fix.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include "exchange/dxf_read.h"
#include "exchange/dxf_write_support_test.h"
#include "platform/sjis.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

// What a record of either drawing comes to in real-world millimetres: a
// line's or an arc's two ends, a circle's centre and radius, a text's corner.
struct Item {
    char kind;   // 'L' line, 'A' arc, 'C' circle, 'T' text
    int layer;   // group × 16 + layer
    TColor colour;
    double v[4];
    std::string text = "";
    int32_t size = 0, width = 0;
    bool vertical = false;
};

std::string describe(const Item& i) {
    char b[200];
    std::snprintf(b, sizeof b, "%c layer %d colour %06X (%.3f %.3f %.3f %.3f) size %d width %d%s ", i.kind, i.layer,
                  unsigned(i.colour), i.v[0], i.v[1], i.v[2], i.v[3], i.size, i.width, i.vertical ? " vertical" : "");
    return b + i.text;
}

Item arcItem(const TDrawEntity& e, double s, int layer, TColor colour) {
    const double cx = e.X1 * s, cy = e.Y1 * s, r = e.X2 * s;
    return {'A', layer, colour, {cx + r * std::cos(e.Z1 * degree), cy - r * std::sin(e.Z1 * degree),
                                 cx + r * std::cos(e.Z2 * degree), cy - r * std::sin(e.Z2 * degree)}};
}

Item circleAt(double x, double y, double r, int layer, TColor colour) { return {'C', layer, colour, {x, y, r, 0}}; }

// A dimension's value as the screen shows it, whatever text it keeps: the
// width at 0 degrees, the height at 90, else the length, in whole units with
// one comma before the last three.
std::string shownValue(const TDrawEntity& e) {
    const double dx = double(e.X2) - e.X1, dy = double(e.Y2) - e.Y1;
    const double v = e.Pattern == 0 ? std::fabs(dx) : e.Pattern == 90 ? std::fabs(dy) : std::hypot(dx, dy);
    std::string s = std::to_string(std::llround(v));
    if (s.size() > 3) s.insert(s.size() - 3, ",");
    return s;
}

// The records of a drawing as the file should bring them back: the
// writer's conventions spelled out independently of its code.
std::vector<Item> expectedItems(uint8_t d, const GroupArray& scale, double u) {
    std::vector<Item> out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const double s = scale[e.Group];
        const int layer = e.Group * 16 + e.Layer;
        switch (e.Kind) {
        case ekLine: out.push_back({'L', layer, e.Colour, {e.X1 * s, e.Y1 * s, e.X2 * s, e.Y2 * s}}); break;
        case ekCircle:
            out.push_back(circleAt((e.X1 + e.X2) / 2 * s, (e.Y1 + e.Y2) / 2 * s, std::fabs(e.X2 - e.X1) / 2 * s, layer, e.Colour));
            break;
        // A piece run back comes back from a negative bulge between the same angles.
        case ekArc: out.push_back(arcItem(e, s, layer, e.Colour)); break;
        case ekPoint: out.push_back(circleAt(e.X1 * s, e.Y1 * s, u / 2, layer, clGray)); break;
        case ekText: {
            Item t{'T', layer, e.Colour, {e.X1 * s, e.Y1 * s, 0, 0}, e.Text, int32_t(e.LineType * s), int32_t(e.FillColour * s)};
            t.vertical = e.PolyIndex == -1;
            out.push_back(t);
            break;
        }
        case ekDimension:
            out.push_back({'L', layer, clGreen, {e.X1 * s, e.Y1 * s, e.X2 * s, e.Y2 * s}});
            out.push_back(circleAt(e.X1 * s, e.Y1 * s, u / 2, layer, clGray));
            out.push_back(circleAt(e.X2 * s, e.Y2 * s, u / 2, layer, clGray));
            // Every TEXT is read back shifted by an eighth of its size, which
            // the dimension's text was written without.
            out.push_back({'T', layer, clOlive, {e.Z1 * s - e.LineType * s / 8, e.Z2 * s + e.LineType * s / 8, 0, 0},
                           shownValue(e), int32_t(e.LineType * s * 10)});
            break;
        case ekEllipse:
        case ekEllipticalArc: {
            const double turn = e.Kind == ekEllipse ? e.Z1 : e.Pattern / 1000.0;
            const double from = e.Kind == ekEllipse ? 0 : e.Z1, to = e.Kind == ekEllipse ? 360 : e.Z2;
            auto at = [&](double t) {
                const double px = e.X2 * std::cos(t * degree), py = e.X2 * e.Y2 * std::sin(t * degree);
                return std::pair{(e.X1 + px * std::cos(turn * degree) - py * std::sin(turn * degree)) * s,
                                 (e.Y1 - (px * std::sin(turn * degree) + py * std::cos(turn * degree))) * s};
            };
            for (double t = from; t < to; t += 1) {
                const auto [x1, y1] = at(t);
                const auto [x2, y2] = at(std::min(t + 1, to));
                out.push_back({'L', layer, e.Colour, {x1, y1, x2, y2}});
            }
            break;
        }
        default: break;
        }
    }
    return out;
}

std::vector<Item> readItems(uint8_t d) {
    std::vector<Item> out;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        const int layer = e.Group * 16 + e.Layer;
        switch (e.Kind) {
        case ekLine:
            // A closed polyline repeats its first vertex, which the reader closes again: a line of no length.
            if (e.X1 == e.X2 && e.Y1 == e.Y2) break;
            out.push_back({'L', layer, e.Colour, {e.X1, e.Y1, e.X2, e.Y2}});
            break;
        case ekCircle: out.push_back(circleAt((e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2, (e.X2 - e.X1) / 2, layer, e.Colour)); break;
        case ekArc: out.push_back(arcItem(e, 1, layer, e.Colour)); break;
        case ekText: {
            Item t{'T', layer, e.Colour, {e.X1, e.Y1, 0, 0}, e.Text, e.LineType, e.FillColour};
            t.vertical = e.PolyIndex == -1;
            out.push_back(t);
            break;
        }
        default: out.push_back({'?', layer, e.Colour, {}}); break;
        }
    }
    return out;
}

double floatStep(double v) {
    const float f = std::fabs(float(v));
    return std::nextafter(f, 2 * f + 1) - f;
}

void expectSameItems(const std::vector<Item>& want, const std::vector<Item>& got) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Item &w = want[i], &g = got[i];
        SCOPED_TRACE("record " + std::to_string(i) + ": want " + describe(w) + "\n got " + describe(g));
        EXPECT_EQ(g.kind, w.kind);
        EXPECT_EQ(g.layer, w.layer);
        EXPECT_EQ(g.colour, w.colour);
        // The file's three decimals, and the float the reader keeps, which in
        // the ten thousands is coarser than a thousandth.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(g.v[k], w.v[k], 0.0005 + 2 * floatStep(w.v[k]));
        EXPECT_EQ(g.text, w.text);
        EXPECT_EQ(g.size, w.size);
        if (w.kind == 'T') EXPECT_EQ(g.vertical, w.vertical);
        if (w.width) EXPECT_EQ(g.width, w.width);
    }
}

class DxfRoundTrip : public DxfWriteTest {
protected:
    void SetUp() override {
        DxfWriteTest::SetUp();
        DrawingLayerNames[d][0][3] = "壁・柱";
        DrawingLayerNames[d][1][2] = "寸法 線";
        context.Write.GroupScales[1] = 2;
        for (uint8_t group : {0, 1}) plan(group);
    }
    // Every kind the writer knows, on a layer of the group.
    void plan(uint8_t group) {
        const uint8_t layer = group ? 2 : 3;
        auto put = [&](TDrawEntity& e, int32_t lineType, TColor colour) -> TDrawEntity& {
            e.Group = group, e.Layer = layer, e.LineType = lineType, e.Colour = colour;
            return e;
        };
        put(entity(ekLine, 1000, 2000, 5000, 2500), 2, 0x0000F7);
        put(entity(ekCircle, 1000, 1000, 3000, 3000), 3, clBlue);
        put(entity(ekArc, 4000, 4000, 700, 1, 30, 250), 4, clPurple);
        put(entity(ekPoint, 6000, 500, 6000, 500), 3, clRed);
        TDrawEntity& label = put(entity(ekText, 2500, 6000, 2500, 6000), 35, clGreen);
        label.Text = "平面図 Ａ-1";
        label.FillColour = 28;
        TDrawEntity& tall = put(entity(ekText, 3000, 6500, 3000, 6500), 50, clTeal);
        tall.Text = "縦書き";
        tall.PolyIndex = -1;
        // A size whose field reads as the auxiliary line type.
        put(entity(ekText, 2500, 7000, 2500, 7000), 13, 0).Text = "小さい文字";
        // The blank the dimension tools store: the value is the screen's.
        TDrawEntity& size = put(entity(ekDimension, 1000, 8000, 5000, 8000, 3000, 7800), 30, 0);
        size.Text = " ";
        put(entity(ekEllipse, 9000, 3000, 800, 0.4f, 20), 1, clGray);
        put(entity(ekEllipticalArc, 9000, 6000, 600, 0.5f, 10, 100.5f), 5, 0x4080FF).Pattern = -15000;
        const float c[5][2] = {{11000, 1000}, {13000, 1000}, {13000, 2000}, {11000, 2000}, {11000, 1000}};
        for (int i = 0; i < 4; ++i)
            put(entity(ekLine, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1]), 1, clOlive).PolyIndex = i < 3 ? -(i + 1) : 4;
        // A chain runs into the arc at its end angle and out at its start angle.
        put(entity(ekLine, 11000, 4500, 12500, 4500), 1, 0).FillColour = -1;
        put(entity(ekArc, 12000, 4500, 500, 2, 270, 0), 1, 0).FillColour = -2;
        put(entity(ekLine, 12000, 5000, 12000, 6000), 1, 0).FillColour = 3;
    }
    // Written, then read into a slot of its own.
    uint8_t readBack() {
        const std::string bytes = WriteDxfDrawing(d, context);
        const uint8_t r = newDrawing();
        DrawingStep[r] = 0;
        const FileResult result = ReadDxfBytes(bytes, path("plan.dxf"), r, false, FileContext{});
        EXPECT_TRUE(result.Ok) << result.Message;
        return r;
    }
};

TEST_F(DxfRoundTrip, OurReaderBringsBackEveryKindWithAndWithoutPolylines) {
    for (bool polylines : {false, true}) {
        SCOPED_TRACE(polylines ? "polylines" : "lines and arcs");
        context.DxfPolyline = polylines;
        const uint8_t r = readBack();
        EXPECT_EQ(DrawingScale[r], 100);
        EXPECT_EQ(DrawingPaperWidth[r], 420);
        EXPECT_EQ(DrawingPaperHeight[r], 297);
        EXPECT_EQ(DrawingLayerNames[r][0][0], "0");
        EXPECT_EQ(DrawingLayerNames[r][0][3], "壁・柱");
        EXPECT_EQ(DrawingLayerNames[r][1][2], "寸法 線");
        EXPECT_EQ(DrawingLayerNames[r][5][5], DrawingLayerNames[d][5][5]);
        expectSameItems(expectedItems(d, context.Write.GroupScales, 100), readItems(r));
        ReleaseDrawingSlot(r);
        FreeDrawingLists(r);
    }
}

TEST_F(DxfWriteTest, TextsOfSizes12To14ComeBackAtTheirSizes) {
    for (int32_t size : {12, 13, 14}) {
        SCOPED_TRACE(size);
        FreeEntityList(DrawingEntities[d]);
        DrawingEntities[d] = TDList::Init();
        TDrawEntity& t = entity(ekText, 1000, 2000, 1000, 2000);
        t.LineType = size;
        t.Text = "文字";
        const uint8_t r = newDrawing();
        DrawingStep[r] = 0;
        ASSERT_TRUE(ReadDxfBytes(WriteDxfDrawing(d, context), path("t.dxf"), r, false, FileContext{}).Ok);
        const auto back = entities(r);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->Kind, ekText);
        EXPECT_EQ(back[0]->LineType, size);
        EXPECT_EQ(back[0]->Text, "文字");
        ReleaseDrawingSlot(r);
        FreeDrawingLists(r);
    }
}

// The independent reader: Debian's python3-ezdxf with the system's python,
// through the checker beside the reader's.
bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

std::string runChecker(const std::string& file) {
    const std::string script = QELVRA_TEST_DATA "/../../scripts/check_dxf_writer.py";
    const std::string out = file + ".out";
    const std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 " + script + " " + file + " >" + out + " 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return (rc == 0 ? "" : "exit " + std::to_string(rc) + "\n") + text.str();
}

TEST_F(DxfRoundTrip, EzdxfReadsTheFileWithoutAnErrorOrAFixWithAndWithoutPolylines) {
    if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: run scripts/setup";
    // Per group: the line, the dimension's line, 360 + 91 chords; the rectangle's 4 and the chain's 2 lines
    // and its arc, or a closed and an open polyline; circles: the circle, the point, the dimension's 2 marks.
    const std::string texts = "text 3 STANDARD 2.625 平面図 Ａ-1\n"
                              "text 4 TATEGAKI 3.75 縦書き\n"
                              "text 7 STANDARD 0.975 小さい文字\n"
                              "text 2 Standard 22.5 4,000\n"
                              "text 3 STANDARD 5.25 平面図 Ａ-1\n"
                              "text 4 TATEGAKI 7.5 縦書き\n"
                              "text 7 STANDARD 1.95 小さい文字\n"
                              "text 2 Standard 45 4,000\n"
                              "colours 1 11 2 3 4 5 6 7 8\n";
    const struct {
        bool polylines;
        std::string want;
    } rows[] = {
        {false, "version AC1009 codepage cp932\n"
                "counts ARC=4 CIRCLE=8 LINE=918 TEXT=8\n"
                "layers 256\n" + texts},
        {true, "version AC1009 codepage cp932\n"
               "counts ARC=2 CIRCLE=8 LINE=906 POLYLINE=4 TEXT=8\n"
               "layers 256\n"
               "polyline closed 5 vertices, bulges 0 0 0 0 0\n"
               "polyline open 4 vertices, bulges 0 -0.414 0 0\n"
               "polyline closed 5 vertices, bulges 0 0 0 0 0\n"
               "polyline open 4 vertices, bulges 0 -0.414 0 0\n" + texts},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.polylines ? "polylines" : "lines and arcs");
        context.DxfPolyline = row.polylines;
        const std::string file = path("plan.dxf");
        ASSERT_TRUE(FormatRow(FileFormat::Dxf).Write(d, file, context).Ok);
        EXPECT_EQ(runChecker(file), row.want);
    }
}

}  // namespace
