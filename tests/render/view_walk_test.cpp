// A repaint of part of a drawing reads its records from the place index:
// the picture it draws and the records it leaves are the full walk's.
#include <bit>
#include <QComboBox>
#include "app/mainform.h"
#include "render/damage.h"
#include "render/view_walk.h"
#include "store/place_index.h"
#include "render_fixture.h"

namespace {

// The fields a repaint reads or writes; floats by their bits.
auto fieldsOf(const TDrawEntity& e) {
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    return std::tuple(e.Text, e.Kind, e.Group, e.Layer, TColor(e.Colour), e.LineType, e.Width, e.FillColour,
                      e.BrushStyle, int32_t(e.WorkMark), TColor(e.SavedColour), e.Pattern, e.DrawMode, e.PolyIndex,
                      int32_t(e.DrawState), int32_t(e.Step), bits(e.X1), bits(e.Y1), bits(e.X2), bits(e.Y2), bits(e.Z1),
                      bits(e.Z2));
}

class ViewWalk : public RepaintFixture {
protected:
    void SetUp() override {
        MakeMainForm()->ComboBox2->clear();
        MainForm->ComboBox2->addItem("ＭＳ ゴシック");
        RepaintFixture::SetUp();
        // The walk the program takes; the place check would draw the full one beside it.
        checking = PlaceIndexCrossCheck();
        SetPlaceIndexCrossCheck(false);
        SnapEndpoint = ShowEndpoints = 1;
    }
    void TearDown() override {
        SetPlaceIndexCrossCheck(checking);
        RepaintFixture::TearDown();
    }

    // Many short lines over 4000 x 3000 units, far from most views, and
    // about the view of (1000, 1000) at zoom 4 the records whose drawing
    // reaches into it from beyond its box, or that the walk writes into
    // wherever they lie.
    void plan() {
        for (int i = 0; i < 400; ++i) {
            const float x = float(i % 20) * 200 + 13, y = float(i / 20) * 150 + 7;
            add(ekLine, x, y, x + 40, y + 25);
            add(ekCircle, x + 60, y + 60, x + 90, y + 90);
        }
        // Around the view's box: a fill whose edges lie beyond it.
        addPolygon({{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}}, 1);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (e.PolyIndex != 0) e.FillColour = 0xC0E0C0;
        // A chain crossing the view by its middle piece alone.
        const float chain[][4] = {{700, 1080, 900, 1080}, {900, 1080, 1300, 1090}, {1300, 1090, 1500, 1200}};
        for (int i = 0; i < 3; ++i) add(ekLine, chain[i][0], chain[i][1], chain[i][2], chain[i][3]).FillColour = i < 2 ? -1 : 1;
        // Pens whose strokes and marks reach in from beyond the back image's
        // right edge (1250 with the margin, 1200 without; a unit is 4 pixels),
        // where the walk still draws.
        add(ekLine, 1262, 1020, 1262, 1140).Width = 100;
        add(ekLine, 1251.5f, 1020, 1251.5f, 1140).Width = 16;
        add(ekLine, 1250.75f, 1020, 1250.75f, 1140).Width = 2;
        add(ekLine, 1201.5f, 1020, 1201.5f, 1140).Width = 16;
        add(ekLine, 1200.75f, 1020, 1200.75f, 1140).Width = 2;
        // Glyphs from an anchor to the left, a dimension's value from below.
        TDrawEntity& t = add(ekText, 930, 1060, 930, 1060);
        t.Text = "長い文字列が見える";
        t.LineType = 300;
        t.BrushStyle = 0;
        t.DrawMode = 0;
        TDrawEntity& d = add(ekDimension, 1040, 1240, 1160, 1240);
        d.LineType = 60;
        d.Text = "";
        add(ekPoint, 3000, 2500, 3000, 2500);
        // Written by the walk wherever they lie: an arc's end below its start,
        // a shape of zero size, a stale mark.
        TDrawEntity& arc = add(ekArc, 1300, 1050, 20, 1);
        arc.Z1 = 300, arc.Z2 = 30;
        TDrawEntity& far = add(ekArc, 3500, 2800, 40, 1);
        far.Z1 = 200, far.Z2 = 100;
        add(ekLine, 3900, 200, 3900, 200);
        add(ekLine, 200, 2900, 240, 2920).DrawState = 5;
        // In the view: a pick, an undone line, a hidden layer's line.
        add(ekCircle, 1050, 1050, 1090, 1090).Colour = PickColour;
        add(ekLine, 1010, 1010, 1190, 1140).Step = 2;
        add(ekLine, 1010, 1140, 1190, 1010).Layer = 3;
        LayerVisible[1][0][3] = 0;
        // The last record lies far off.
        add(ekLine, 3950, 2950, 3990, 2990);
    }

    struct Walked {
        QImage picture;
        std::vector<decltype(fieldsOf(TDrawEntity{}))> records;
        std::string face;
    };
    Walked walked() {
        Walked w{TBitmap(back).image, {}, back.Canvas()->Font.Name()};
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) w.records.push_back(fieldsOf(e));
        return w;
    }
    // The full walk of the view, on a picture of its own of the back image's size.
    Walked fullWalk() {
        const auto [width, height] = BackImageSize(target.PaintWidth, target.PaintHeight);
        TBitmap picture;
        picture.SetSize(width, height);
        TCanvas& c = *picture.Canvas();
        c.Font = back.Canvas()->Font;
        const RenderSurface s{&c, &painter, target.PaintWidth, target.PaintHeight, width, height};
        StartViewBackground(s, false);
        ImageDraw(s);
        const std::string face = c.Font.Name();
        DrawFrameOverView(s);
        Walked w{TBitmap(picture).image, {}, face};
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) w.records.push_back(fieldsOf(e));
        return w;
    }
    bool checking = false;
};

}  // namespace

TEST_F(ViewWalk, AZoomedRepaintDrawsAndLeavesWhatTheFullWalkDoes) {
    struct Case {
        const char* what;
        float zoom, x, y;
        uint8_t memoryPriority;
        float group1Scale;
    };
    const Case cases[] = {
        {"zoomed in, with margins", 4, 1000, 1000, 0, 1},
        {"zoomed in, no margins", 4, 1000, 1000, 1, 1},
        {"panned", 4, 1100, 1040, 0, 1},
        {"zoomed further", 16, 1040, 1040, 1, 1},
        {"the records on a page of another scale", 4, 1000, 1000, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plan afresh in the case's view; the back image as the repaint sizes it.
        const auto begin = [&] {
            TearDown();
            ResetProgramState();
            SetUp();
            plan();
            if (c.group1Scale != 1)
                for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.Group = 1;
            GroupScale[1] = c.group1Scale;
            MemoryPriority = c.memoryPriority;
            Zoom = c.zoom, ViewOriginX = c.x, ViewOriginY = c.y;
            BackOffsetX[1] = MemoryPriority ? 0 : 200;
            BackOffsetY[1] = MemoryPriority ? 0 : 150;
        };
        begin();
        ViewRebuild = 1;
        FullRepaint(target);
        ASSERT_TRUE(target.Rebuilt);
        const Walked sparse = walked();
        const RenderSurface view{back.Canvas(), &painter, target.PaintWidth, target.PaintHeight, back.Width(),
                                 back.Height()};
        std::vector<TDrawEntity*> records;
        ASSERT_TRUE(RecordsOfView(view, records)) << "the index serves the view";
        EXPECT_LT(records.size(), DrawingEntities[1]->Count() / 4);

        begin();
        const Walked full = fullWalk();
        EXPECT_TRUE(sparse.picture == full.picture);
        EXPECT_EQ(sparse.face, full.face);
        EXPECT_TRUE(sparse.records == full.records);
    }
}
