// The boundary fill: the search's crossings over a table of drawings, the
// figure each fill mode stores, the hollow rings, the circle fill and the
// failure, undo, and the tool played from its starters with the screen
// checked after each gesture.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include "input/pixel_view_fixture.h"
#include "input/selectparts.h"
#include "platform/cursors.h"
#include "render/renderstate.h"
#include "state/appstate.h"
#include "state/colour_settings.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "support/play_fixture.h"
#include "tools/polygons/fill_search.h"
#include "window/mdichild.h"

namespace {

// The colour a plain fill gives the first records of its figure, which carry the fill; the records
// after them repeat the ring in the brush colour.
constexpr TColor NoPen = 0x1FFFFFFF;

// The tests reach the fill in two ways: search() calls the search directly and shows its
// crossings, while fill() clicks with the tool and gives back the records that were stored. Both
// repaint the back image first.
class Fill : public PixelViewFixture {
public:
    void SetUp() override {
        // A fatal failure in the base set-up only leaves that function; this check stops the rest
        // from running on a window or drawing that isn't there.
        ASSERT_NO_FATAL_FAILURE(PixelViewFixture::SetUp());
        ToolMode = tmBoundaryFill;   // the grid stays off
        PenColour = clBlack;
        BrushColour = 0x00FF00;
        // The brush colour and this width come back in the expected records, so changing them here
        // changes what the mode tests must expect.
        PenWidth = 2;
        // The paper's frame bounds a flood fill as any line: far out of the way.
        DrawingPaperWidth[d] = DrawingPaperHeight[d] = 10000;
        LoadDrawingView(d);
    }
    // The shared template is filled and then added to the drawing. The pointer returned is the
    // stored record, which lets a test change it afterwards or look for it among the candidates.
    static TDrawEntity* add(uint8_t kind, float x1, float y1, float x2, float y2, float z1 = 0, float z2 = 0,
                            TColor colour = clBlack, int32_t lineType = 1) {
        TDrawEntity& t = entityTemplate(kind, 1);
        t.Text = " ";
        t.Colour = colour;
        t.LineType = lineType;
        t.Width = 1;
        t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2, t.Z1 = z1, t.Z2 = z2;
        return AddEntityFromTemplate();
    }
    static TDrawEntity* line(float x1, float y1, float x2, float y2, TColor colour = clBlack, int32_t type = 1) {
        return add(ekLine, x1, y1, x2, y2, 0, 0, colour, type);
    }
    // The circle goes in by its box and the arc by centre and radius: circle(200, 175, 60) is
    // stored as (140, 115) - (260, 235), while the arc keeps 200, 175 and has 60 in X2.
    static TDrawEntity* circle(float cx, float cy, float r) { return add(ekCircle, cx - r, cy - r, cx + r, cy + r); }
    static TDrawEntity* arc(float cx, float cy, float r, float z1, float z2) { return add(ekArc, cx, cy, r, 0, z1, z2); }
    // AB, BC, CD, DA round the box.
    static void rectangle(float l, float t, float r, float b) {
        line(l, t, r, t), line(r, t, r, b), line(r, b, l, b), line(l, b, l, t);
    }
    // The same marks are passed to each search of a test, so a search also has to cope with what
    // the one before left in them.
    TFloodArea marks;
    // The offsets go along because the back image may be larger than the view and begin outside
    // it; the clicked point is given in the view's pixels.
    FillSurface surface() const {
        TBitmap& p = w->BackImage->Picture();
        return {w->BackImage->Canvas(), p.Width(), p.Height(), BackOffsetX[d], BackOffsetY[d]};
    }
    FillSearch search(int x, int y) {
        // The flood runs over painted pixels, so records just added have to be painted before the
        // search can stop at them.
        freshBack();
        return SearchFill(surface(), x, y, marks);
    }
    // A fill by the pointer; the records it made.
    std::vector<TDrawEntity*> fill(int x, int y) {
        // The list is marked before the click, so that everything returned was made by the fill,
        // in the order it was stored.
        const ListMark before = markList();
        freshBack();
        moveTo(x, y);
        click(x, y);
        return madeSince(before);
    }
    // Undone items are included, as the step isn't looked at; callers compare counts or ask
    // EntityLive themselves.
    std::vector<TBitmapItem*> bitmaps() const {
        std::vector<TBitmapItem*> out;
        for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[d])) out.push_back(&b);
        return out;
    }
    // The match is by record address, so it finds the very entity drawn and not one with equal
    // coordinates. Null means the search didn't take the entity up at all, which is different from
    // a candidate marked as having no point.
    static const FillCandidate* candidateOf(const FillSearch& s, const TDrawEntity* e) {
        for (const FillCandidate& c : s.candidates)
            if (c.entity == e) return &c;
        return nullptr;
    }
};

TEST_F(Fill, TheSearchFindsTheCrossingsOfTheCandidatesAroundTheClick) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        int x, y;
        size_t points;
        // Three where only lines bound the area, but two where a circle takes part, since an arc
        // and its chord already close a figure.
        uint8_t minPoints;
        std::function<void(const FillSearch&)> more = nullptr;
    };
    std::vector<TDrawEntity*> drawn;
    // Keeps the records that a row's own check asks about later.
    auto keep = [&](TDrawEntity* e) { drawn.push_back(e); };
    const Case cases[] = {
        {"a rectangle of four lines: each corner twice", [&] { rectangle(100, 100, 300, 250); }, 200, 180, 8, 3,
         [&](const FillSearch& s) {
             for (const FillCandidate& c : s.candidates)
                 if (c.entity) EXPECT_EQ(c.mark, fmTraceable);
         }},
        {"a circle crossed by a line", [&] { PaintCircleBounds = 1, circle(200, 175, 60), line(100, 175, 300, 175); },
         200, 140, 4, 2},
        {"the same with circles off: the line crosses nothing",
         [&] { circle(200, 175, 60), line(100, 175, 300, 175); }, 200, 140, 0, 3},
        {"two crossing circles: the second point of the second order is a repeat",
         [&] { PaintCircleBounds = 1, circle(180, 175, 50), circle(240, 175, 50); }, 210, 175, 3, 2},
        {"one circle inside another", [&] { PaintCircleBounds = 1, circle(200, 175, 80), circle(215, 175, 30); },
         135, 175, 0, 3},
        {"by the pen colour a line of another colour neither stops the fill nor crosses",
         [&] { FillByLineColour = 1, rectangle(100, 100, 300, 250), keep(line(200, 100, 200, 250, 0xFF0000)); }, 150,
         180, 8, 3,
         [&](const FillSearch& s) {
             // The line is a candidate but has no crossing on it; the dashed line of the next row
             // isn't even a candidate.
             ASSERT_NE(candidateOf(s, drawn.back()), nullptr);
             EXPECT_EQ(candidateOf(s, drawn.back())->mark, fmNoPoint);
         }},
        {"a dashed line across the rectangle neither closes the half clicked nor crosses",
         [&] { rectangle(100, 100, 300, 250), keep(line(200, 80, 200, 270, clBlack, 2)); }, 150, 180, 8, 3,
         [&](const FillSearch& s) {
             EXPECT_EQ(candidateOf(s, drawn.back()), nullptr);
             // The click is left of the dashed line at x = 200, so a box that reaches beyond 300
             // shows that the flood passed it.
             EXPECT_GT(s.boxRight, 300) << "the fill ran through the gaps";
         }},
        {"a crossing outside the box is not stored",
         [&] { rectangle(100, 100, 300, 250), line(280, 150, 450, 175), line(280, 200, 450, 175); }, 150, 180, 12, 3,
         [&](const FillSearch& s) {
             // The two slanting lines each cross the right side, which adds 2 * 2 to the corners'
             // 8 and makes 12. They also meet each other at (450, 175), beyond the box; stored,
             // that crossing would have made the count 14.
             for (const FillPoint& p : s.points) EXPECT_LE(p.x, s.worldRight);
         }},
        {"an area open to the right edge closes along the frame",
         [&] { line(300, 100, 5000, 100), line(300, 300, 5000, 300), line(300, 100, 300, 300); }, 450, 200, 8, 3},
    };
    // Each row runs with both memory settings, as the search must give the same crossings whether
    // the back image has a margin or not.
    for (uint8_t priority : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (priority ? "" : ", the back image with its margin"));
            startAfresh();
            MemoryPriority = priority;
            // These have to be cleared before c.draw(), because some rows turn them on while
            // drawing and the next row would inherit them.
            FillByLineColour = PaintCircleBounds = 0;
            // The pointers belong to the drawing that startAfresh() has just cleared.
            drawn.clear();
            c.draw();
            const FillSearch s = search(c.x, c.y);
            EXPECT_EQ(s.points.size(), c.points);
            EXPECT_EQ(s.minPoints, c.minPoints);
            for (const FillPoint& p : s.points) {
                // The box includes its edges, so a crossing exactly on one counts as inside.
                EXPECT_TRUE(s.worldLeft <= p.x && p.x <= s.worldRight && s.worldTop <= p.y && p.y <= s.worldBottom);
            }
            if (c.more) c.more(s);
        }
    }
}

// Short lines poking through every side: far more crossings than a fixed
// store of 1024 would hold, every one kept.
TEST_F(Fill, EveryCrossingIsKeptHoweverMany) {
    rectangle(100, 50, 500, 350);
    int stubs = 0;
    // Stubs on the same side are parallel, and none reaches another side's, so each adds one
    // crossing, stored twice. There are 191 pairs here and 141 below, 664 stubs in all: 8 + 2 *
    // 664 = 1336 points. Steps of 2 are exact in a float, so both loops do reach their last value.
    for (float x = 110; x <= 490; x += 2, stubs += 2) line(x, 45, x, 52), line(x, 348, x, 355);
    for (float y = 60; y <= 340; y += 2, stubs += 2) line(95, y, 102, y), line(498, y, 505, y);
    const FillSearch s = search(300, 200);
    EXPECT_EQ(s.points.size(), size_t(8 + 2 * stubs));
    EXPECT_GT(s.points.size(), 1024u);
}

// A dense drawing's crossings off the ring (copies of copies lying about the
// click): a thousand traceable lines the ring never reaches, twenty thousand
// points on them. The ring is traced as without them, and in a moment: the
// trace once went on through every slot, every candidate and every point.
TEST(FillTrace, CrossingsOffTheRingLeaveItAsItIs) {
    // Candidates made by hand stand for no record and are marked traceable at once, so the trace
    // is tested without a window, a drawing or a flood.
    auto lineOf = [](float x1, float y1, float x2, float y2) {
        FillCandidate c;
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
        c.mark = fmTraceable;
        return c;
    };
    // A new ring is built for each trace, so nothing one run may write into its candidates can
    // reach the other.
    auto ring = [&] {
        return std::vector<FillCandidate>{lineOf(100, 100, 300, 100), lineOf(300, 100, 300, 250),
                                          lineOf(300, 250, 100, 250), lineOf(100, 250, 100, 100)};
    };
    std::vector<FillPoint> corners;
    // Each corner goes in twice, as the search would store it, once for each line that ends there.
    for (const FillPoint p : {FillPoint{100, 100}, FillPoint{300, 100}, FillPoint{300, 250}, FillPoint{100, 250}})
        corners.insert(corners.end(), {p, p});
    std::vector<FillCandidate> alone = ring(), crowded = ring();
    std::vector<FillPoint> points = corners;
    // The extra lines lie at y = 1000 to 1999 with 20 points each, while the ring stays between
    // 100 and 250, so no point of theirs can belong to it.
    for (int k = 0; k < 1000; ++k) {
        crowded.push_back(lineOf(0, 1000 + k, 400, 1000 + k));
        for (int i = 0; i < 20; ++i) points.push_back({float(10 + 10 * i), float(1000 + k)});
    }
    const std::vector<FillEdge> want = TraceFillOutline(alone, corners, false);
    // Checked before the comparison, as two empty outlines would be equal as well.
    ASSERT_EQ(want.size(), 4u);
    const std::vector<FillEdge> got = TraceFillOutline(crowded, points, false);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        // The comparison is exact and by position, so the ring must also start at the same corner
        // and run the same way round.
        EXPECT_EQ(std::tie(got[k].x1, got[k].y1, got[k].x2, got[k].y2, got[k].polyIndex),
                  std::tie(want[k].x1, want[k].y1, want[k].x2, want[k].y2, want[k].polyIndex));
    }
}

// A ring whose corners all round to one pixel stands for no area.
TEST(FillTrace, ARingOfOnePixelFails) {
    std::vector<FillCandidate> lines(3);
    // The fourth row repeats the first, so that line k can run from corner k to k + 1 and the last
    // one closes the triangle. All the coordinates, from 10 to 10.3, round to 10.
    const float c[4][2] = {{10, 10}, {10.3f, 10}, {10.15f, 10.26f}, {10, 10}};
    std::vector<FillPoint> corners;
    for (size_t k = 0; k < 3; ++k) {
        lines[k].x1 = c[k][0], lines[k].y1 = c[k][1], lines[k].x2 = c[k + 1][0], lines[k].y2 = c[k + 1][1];
        lines[k].mark = fmTraceable;
        corners.push_back({c[k][0], c[k][1]});
        corners.push_back({c[k][0], c[k][1]});
    }
    // An empty outline is how the trace reports failure, and it has to do so with and without the
    // search for inner rings.
    for (bool hollow : {false, true}) EXPECT_TRUE(TraceFillOutline(lines, corners, hollow).empty());
}

// The candidate's start lies within 0 to 360 and its end above the start: 300..30 becomes
// 300..390, 400..450 becomes 40..90 and -60..-10 becomes 300..350. The change belongs to the
// candidate's copy alone; written into the record, it would alter the drawing by a mere click.
TEST_F(Fill, ArcsAreTakenNormalisedWhileTheDrawingKeepsItsAngles) {
    PaintCircleBounds = 1;
    rectangle(50, 50, 350, 300);
    const struct {
        float z1, z2, want1, want2;
    } cases[] = {{300, 30, 300, 390}, {400, 450, 40, 90}, {-60, -10, 300, 350}};
    std::vector<TDrawEntity*> arcs;
    for (size_t k = 0; k < 3; ++k) arcs.push_back(arc(120 + 80 * float(k), 150, 20, cases[k].z1, cases[k].z2));
    // Records as the search meets them, the renderer's way of drawing them aside.
    freshBack();
    // The angles are written again after the repaint, which may have changed them. For the same
    // reason SearchFill is called directly: search() would repaint once more.
    for (size_t k = 0; k < 3; ++k) arcs[k]->Z1 = cases[k].z1, arcs[k]->Z2 = cases[k].z2;
    const FillSearch s = SearchFill(surface(), 200, 260, marks);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const FillCandidate* c = candidateOf(s, arcs[k]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->z1, cases[k].want1);
        EXPECT_EQ(c->z2, cases[k].want2);
        EXPECT_EQ(arcs[k]->Z1, cases[k].z1);
        EXPECT_EQ(arcs[k]->Z2, cases[k].z2);
    }
}

// The rectangle AB, BC, CD, DA: the ring runs B, C, D, A.
struct Edge {
    float x1, y1, x2, y2;
    int32_t polyIndex;
};
// Only want.size() records from `from` on are compared, since a plain fill stores a second set
// after the ring. The size is checked first because the loop indexes by it.
void expectEdges(const std::vector<TDrawEntity*>& made, size_t from, const std::vector<Edge>& want) {
    ASSERT_GE(made.size(), from + want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        const TDrawEntity& e = *made[from + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(e.X1, want[k].x1);
        EXPECT_EQ(e.Y1, want[k].y1);
        EXPECT_EQ(e.X2, want[k].x2);
        EXPECT_EQ(e.Y2, want[k].y2);
        EXPECT_EQ(e.PolyIndex, want[k].polyIndex);
    }
}
// Each edge ends where the one before it starts, and the first ends where the last starts. The
// index counts down through the ring, and only the closing edge has it positive, so the 4 both
// ends the figure and gives its number of edges.
const std::vector<Edge> RectangleRing = {
    {300, 100, 100, 100, -1}, {300, 250, 300, 100, -2}, {100, 250, 300, 250, -3}, {100, 100, 100, 250, 4}};

// A plain fill stores the ring twice, first the records with the fill and then the outline in the
// brush colour, which makes 8; the picture and gradation fills store it once, which makes 4.
TEST_F(Fill, EachFillModeStoresTheRingOnce) {
    for (uint8_t mode : {0, 1, 3}) {
        SCOPED_TRACE(int(mode));
        startAfresh();
        FillMode = mode;
        // Each setting has a value of its own, so the checks below show which field each one lands
        // in.
        GradationColorA = 0x111111, GradationColorB = 0x222222, GradationColorC = 0x333333;
        GradationMidPosition = 40, GradationAngle = 30;
        rectangle(100, 100, 300, 250);
        // A record of shape -1 is the drawing's own, and a figure held for placement stays held.
        TDrawEntity* own = line(20, 20, 60, 20);
        own->ShapeNo = -1;
        EmptyBuffer(PlaceBuffer);
        // The fill must not use or empty this buffer, or a figure waiting to be placed would be
        // lost by the click.
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, FigureCopyOf(*own)));
        const int32_t pictures = DrawingPictureCounter[d];
        const size_t items = bitmaps().size();
        const int32_t step = DrawingStep[d];
        // Cleared just before the click, because drawing the rectangle may have set it already.
        DrawingModified[d] = 0;
        const auto made = fill(200, 180);
        ASSERT_EQ(made.size(), mode == 0 ? 8u : 4u);
        EXPECT_EQ(DrawingModified[d], 1) << "a fill changes the drawing as any figure does";
        expectEdges(made, 0, RectangleRing);
        // All the records share one new step, which is what lets a single undo take the whole fill
        // back.
        EXPECT_EQ(DrawingStep[d], step + 1);
        for (size_t k = 0; k < made.size(); ++k) {
            const TDrawEntity& e = *made[k];
            EXPECT_EQ(e.Step, step + 1);
            EXPECT_EQ(e.ShapeNo, made[0]->ShapeNo);
            // Here the fill's colour is in FillColour and the width is the pen's.
            if (mode == 0 && k < 4) {
                EXPECT_EQ(e.Kind, ekLine);
                EXPECT_EQ(e.Colour, NoPen);
                EXPECT_EQ(e.LineType, 7);
                EXPECT_EQ(e.Width, 2);
                EXPECT_EQ(e.FillColour, int32_t(BrushColour));
            } else if (mode == 0) {
                EXPECT_EQ(e.Colour, BrushColour);
                EXPECT_EQ(e.LineType, 6);
                EXPECT_EQ(e.Width, 1);
                EXPECT_EQ(e.BrushStyle, 2);
                // The second set repeats the ring's indices, so it closes at the same edge as the
                // first.
                EXPECT_EQ(e.PolyIndex, made[k - 4]->PolyIndex);
            } else if (mode == 1) {
                EXPECT_EQ(e.Kind, ekFilledEdge);
                // In a picture fill FillColour holds no colour but the number of the picture, the
                // same one the item has as its PictureId.
                EXPECT_EQ(e.FillColour, pictures + 1);
                EXPECT_EQ(e.BrushStyle, 0);
            } else {
                EXPECT_EQ(e.Kind, ekFilledEdge);
                // A gradation keeps its settings in fields that mean something else on a line:
                // colour B in Colour, C in LineType, A in FillColour, the middle position in Width
                // and the angle in Pattern.
                EXPECT_EQ(e.Colour, 0x222222);
                EXPECT_EQ(e.LineType, 0x333333);
                EXPECT_EQ(e.FillColour, 0x111111);
                EXPECT_EQ(e.Width, 40);
                EXPECT_EQ(e.BrushStyle, 2);
                EXPECT_EQ(e.Pattern, 30);
            }
        }
        EXPECT_EQ(DrawingPictureCounter[d], pictures + (mode == 1 ? 1 : 0));
        // The size has to hold before back() is used on the list.
        ASSERT_EQ(bitmaps().size(), items + (mode == 1 ? 1 : 0));
        if (mode == 1) {
            const TBitmapItem& item = *bitmaps().back();
            EXPECT_EQ(item.PictureId, pictures + 1);
            EXPECT_EQ(item.Step, step + 1);
            // Made over the painted area's box, the picture lies on the figure once shown.
            EXPECT_EQ(item.X1, 100);
            EXPECT_EQ(item.X2, 300);
            EXPECT_EQ(item.Y1, 100);
            EXPECT_EQ(item.Y2, 250);
        }
        EXPECT_TRUE(EntityLive(own->Step, d));
        EXPECT_FALSE(PlaceBuffer->IsEmpty());
        EXPECT_EQ(ToolMode, tmBoundaryFill) << "the tool stays for the next click";
        EXPECT_EQ(ScreenCursorNumber, crDefault);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

// The click at (100, 160) lies between the two rectangles. Edges 1 to 4 are the outer ring, 5 the
// bridge from (360, 40) to (260, 110), 6 to 9 the inner ring and 10 the bridge back. Edge 11
// repeats the bridge back and closes the figure with its positive index; a plain fill stores these
// 11 twice, hence 22.
TEST_F(Fill, AHollowFillJoinsTheInnerRingByBridges) {
    PaintHollow = 1;
    rectangle(60, 40, 360, 280);
    rectangle(160, 110, 260, 210);
    const auto made = fill(100, 160);
    ASSERT_EQ(made.size(), 22u);
    expectEdges(made, 0,
                {{360, 40, 60, 40, -1}, {360, 280, 360, 40, -2}, {60, 280, 360, 280, -3}, {60, 40, 60, 280, -4},
                 {360, 40, 260, 110, -5}, {260, 110, 160, 110, -6}, {260, 210, 260, 110, -7},
                 {160, 210, 260, 210, -8}, {160, 110, 160, 210, -9}, {260, 110, 360, 40, -10},
                 {260, 110, 360, 40, 11}});
    EXPECT_EQ(made[3]->SavedColour, TColor(-1)) << "the outer ring's last edge stays open";

    // In a picture fill each ring that stands has its picture; the pass that finds none makes none.
    w->UndoGo();
    FillMode = 1;
    const int32_t pictures = DrawingPictureCounter[d];
    const auto pictured = fill(100, 160);
    ASSERT_EQ(pictured.size(), 11u);
    // Two rings stand, so two pictures are made. The last edge carries the second number, which
    // shows that it got no picture of its own.
    EXPECT_EQ(DrawingPictureCounter[d], pictures + 2);
    EXPECT_EQ(pictured[0]->FillColour, pictures + 1);
    EXPECT_EQ(pictured[5]->FillColour, pictures + 2);
    EXPECT_EQ(pictured[10]->FillColour, pictures + 2);

    startAfresh();
    FillMode = 0;
    rectangle(100, 100, 300, 250);
    const auto plain = fill(200, 180);
    ASSERT_EQ(plain.size(), 8u);
    expectEdges(plain, 0, RectangleRing);
    // The same edge as made[3] above; the setting alone must not leave it open when there is
    // nothing to join.
    EXPECT_EQ(plain[3]->SavedColour, 0u) << "no inner ring: the outer one closes itself";
}

// Three figures in turn: a circle nothing crosses, which fills as one record; a circle cut by a
// line, filled on the clicked side only; and an arc closed by its chord.
TEST_F(Fill, CirclesFillWholeOrAlongTheLineThatCutsThem) {
    PaintCircleBounds = 1;
    FillMode = 1;
    TDrawEntity* round = circle(200, 175, 60);
    const int32_t pictures = DrawingPictureCounter[d];
    auto made = fill(200, 175);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Kind, ekFilledCircle);
    // A whole circle closes itself and is no part of a ring, so it has no edge number.
    EXPECT_EQ(made[0]->PolyIndex, 0);
    EXPECT_EQ(made[0]->X1, round->X1);
    EXPECT_EQ(made[0]->Y2, round->Y2);
    EXPECT_EQ(made[0]->FillColour, pictures + 1) << "a picture item of its own";
    EXPECT_EQ(DrawingPictureCounter[d], pictures + 1);

    startAfresh();
    FillMode = 0;
    circle(200, 175, 60);
    line(100, 175, 300, 175);
    // The click at y = 140 is above the line at y = 175, so the ring is the arc from 0 to 180
    // degrees and the line, stored twice as 2 * 2 records.
    made = fill(200, 140);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0]->Kind, ekArc);
    EXPECT_EQ(made[0]->PolyIndex, -1);
    EXPECT_EQ(made[0]->X1, 200);
    EXPECT_EQ(made[0]->X2, 60);
    EXPECT_EQ(made[0]->Z1, 0);
    EXPECT_EQ(made[0]->Z2, 180) << "the upper half";
    EXPECT_EQ(made[1]->Kind, ekLine);
    EXPECT_EQ(made[1]->PolyIndex, 2);

    // An arc closed by its chord, filled by a gradation: the arc piece runs within the arc.
    startAfresh();
    FillMode = 3;
    arc(200, 175, 60, 0, 180);
    line(140, 175, 260, 175);
    made = fill(200, 150);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->Kind, ekFilledArc);
    EXPECT_EQ(made[0]->Z1, 0);
    EXPECT_EQ(made[0]->Z2, 180);
    // The arc was added with 0 in Y2, yet the filled piece has to carry 1.
    EXPECT_EQ(made[0]->Y2, 1);
    EXPECT_EQ(made[1]->Kind, ekFilledEdge);
    EXPECT_EQ(made[1]->PolyIndex, 2);
}

// The circle encloses the click, but circles bound nothing until the setting for them is on, and
// the line stands apart. The failed click must leave no record, picture, step or changed mark
// behind.
TEST_F(Fill, NothingClosedAddsNothingAndSaysSo) {
    circle(200, 175, 60);
    line(400, 50, 500, 50);
    // A line drawn and undone: the click cuts it off for good, so no redo is left to climb into nothing.
    DrawingStep[d] = 2;
    // The line gets step 2 by hand to match the drawing's step, so that the undo takes away just
    // this line and leaves one redo.
    line(420, 60, 480, 60)->Step = 2;
    w->UndoGo();
    DrawingModified[d] = 0;
    const int32_t step = DrawingStep[d], redo = 0, pictures = DrawingPictureCounter[d];
    ASSERT_EQ(RedoCount, 1);
    // Less the undone line, which the first click cuts off and frees.
    const size_t records = entities().size() - 1;
    // The second round meets a drawing whose undone line is already gone, so the same counts hold
    // for both. Mode 1 is there to show that no picture is left and no picture number used up.
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        FillMode = mode;
        EXPECT_TRUE(fill(200, 175).empty());
        EXPECT_EQ(statusText(), "閉図形を検出できません。");
        EXPECT_EQ(StatusWarning, 1);
        EXPECT_EQ(entities().size(), records);
        EXPECT_EQ(DrawingStep[d], step);
        EXPECT_EQ(RedoCount, redo);
        // The line is looked for by its coordinates, as the click has freed its record and a
        // pointer to it could not be used.
        for (const TDrawEntity* e : entities()) EXPECT_FALSE(e->X1 == 420 && e->Y1 == 60) << "the undone line";
        EXPECT_EQ(DrawingPictureCounter[d], pictures);
        EXPECT_EQ(DrawingModified[d], 0);
        EXPECT_TRUE(bitmaps().empty());
        EXPECT_EQ(ScreenCursorNumber, crDefault);
        EXPECT_TRUE(screenShowsTheDrawing());
    }
}

// The picture item and the records carry the same step, so they go and come back together. If the
// item had a step of its own, an undo could leave the picture without its figure.
TEST_F(Fill, OneUndoTakesTheFigureAndItsPictureBack) {
    FillMode = 1;
    rectangle(100, 100, 300, 250);
    const auto made = fill(200, 180);
    ASSERT_EQ(made.size(), 4u);
    ASSERT_FALSE(bitmaps().empty());
    // The pointers stay good across undo and redo, because both only change which steps are live
    // and leave the records in the list.
    const TBitmapItem* item = bitmaps().back();
    w->UndoGo();
    for (const TDrawEntity* e : made) EXPECT_FALSE(EntityLive(e->Step, d));
    EXPECT_FALSE(EntityLive(item->Step, d));
    // This button is the redo.
    w->SpeedButton2Click();
    for (const TDrawEntity* e : made) EXPECT_TRUE(EntityLive(e->Step, d));
    EXPECT_TRUE(EntityLive(item->Step, d));
}

class FillPlay : public PlayFixture {};

// A square with a smaller one inside, a circle apart, and the fill tool from
// the palette and from the menu: fills in the plain, picture and gradation
// modes, hollow, a failed one, and the tool given up again.
TEST_F(FillPlay, FromThePaletteAndTheMenuEachFillLeavesTheScreenWhole) {
    const struct {
        const char* start;
        // Opens the dialog whose two check boxes turn on the hollow fill and the circles as
        // bounds.
        const char* settings;   // the fill settings opened the same way
    } ways[] = {{"call ColorDlg.SpeedButton1Click\n", "call ColorDlg.SpeedButton1MouseDown.R\n"},
                {"call TMDIChild.K36Click\n", "call TMDIChild.K37Click\n"}};
    for (const auto& way : ways) {
        const char* start = way.start;
        setPlainView(600, 400);
        // The second way plays in the same drawing as the first. A step of -1 takes the old
        // records out of play without removing them from the list.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) e.Step = -1;
        BrushPattern = 0;
        // The clicks fill the inner square, then the space around it with a picture, and then fail
        // inside the circle, which bounds nothing yet. After the dialog the space is filled hollow
        // by a gradation and the circle by the brush. The start command comes twice: the first
        // time it takes up the fill tool, the second time it gives back tool mode 1, set before
        // it.
        const std::string out = play(
            std::string("repaint\n"
                        "add Kind=1 X1=60 Y1=40 X2=360 Y2=40 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=360 Y1=40 X2=360 Y2=280 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=360 Y1=280 X2=60 Y2=280 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=60 Y1=280 X2=60 Y2=40 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=160 Y1=110 X2=260 Y2=110 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=260 Y1=110 X2=260 Y2=210 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=260 Y1=210 X2=160 Y2=210 Colour=0 LineType=1 Width=1\n"
                        "add Kind=1 X1=160 Y1=210 X2=160 Y2=110 Colour=0 LineType=1 Width=1\n"
                        "add Kind=2 X1=440 Y1=100 X2=520 Y2=180 Colour=0 LineType=1 Width=1\n"
                        "repaint\nset ToolMode 1\n") +
            start +
            "state ToolMode\nmove px 200 160\n"
            "click L px 200 160\ncheck screen\nmove px 100 160\n"
            "set FillMode 1\nclick L px 100 160\ncheck screen\nmove px 480 140\n"
            "click L px 480 140\ncheck screen\nstate Status\nmove px 110 250\n"
            + way.settings + "set PaintDlg.CheckBox1.Checked 1\nset PaintDlg.CheckBox2.Checked 1\n"
            "call PaintDlg.OKBtnClick\nstate PaintHollow\nstate PaintCircleBounds\n"
            "set FillMode 3\nclick L px 110 250\ncheck screen\nmove px 480 140\n"
            "set FillMode 0\nclick L px 480 140\ncheck screen\nstate Cursor\n"
            "call TMDIChild.UndoGo\ncheck screen\nmove px 300 300\n" +
            start + "state ToolMode\n");
        EXPECT_NE(out.find("ToolMode=5"), std::string::npos) << start << out;
        // The message can only come from the click in the circle before the dialog turned circles
        // on.
        EXPECT_NE(out.find("閉図形を検出できません。"), std::string::npos) << start << out;
        EXPECT_NE(out.find("PaintHollow=1"), std::string::npos) << out;
        EXPECT_NE(out.find("Cursor=0"), std::string::npos) << "the hourglass went: " << out;
        EXPECT_NE(out.find("ToolMode=1"), std::string::npos) << start << "the tool before comes back: " << out;
        // The settings outlast the round. With circles still on, the first click in the circle
        // would succeed the second time and the expected message would never appear.
        PaintHollow = PaintCircleBounds = 0;
        FillMode = 0;
    }
}

}  // namespace
