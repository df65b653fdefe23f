// The 3D view window: its projection against the formulas, what it draws
// for each kind of entity, and its zoom, pan and rotation gestures and keys.
#include <cmath>
#include <tuple>
#include "platform/paintbox.h"
#include "render/patterns.h"
#include "render_fixture.h"
#include "view3d/d3view.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Every test here starts from the same global view state, which the window's code reads instead of
// taking parameters. Angles count 900 units to the half turn, so 150 is 30 degrees, 450 is 90 and
// 1800 is a full turn. View3DFactor is the viewing distance, the D of 1000 in the formulas below.
class D3ViewFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();   // scale 1, paper 420 x 297: H = 297
        D3ViewDrawing = 1;
        D3ViewZoom = 1;
        D3ViewOriginX = D3ViewOriginY = 0;
        View3DFactor = 1000;
        angles(0, 150);
    }
    static void angles(float rotation, float elevation) {
        View3DRotation = rotation, View3DElevation = elevation;
        // The drawing window's own view differs: the window must not follow it.
        View3DRotationStart = rotation + 100, View3DElevationStart = elevation + 50;
    }
    // The records after the paper outline's pivot square.
    std::vector<const TMetaRecord*> entityRecords() {
        // The returned pointers refer to records inside mf, so they last until mf is next
        // replaced. A test must finish with one result before it asks for another.
        mf = TMetafile();
        TMetafileCanvas c(mf);
        DrawD3View(c);
        std::vector<const TMetaRecord*> out;
        bool past = false;
        for (const TMetaRecord& r : mf.Records()) {
            if (past) out.push_back(&r);
            // The flag is set after the push, so the square itself stays out and the result starts
            // with whatever is drawn next.
            if (r.Op == TMetaOp::Rectangle) past = true;
        }
        return out;
    }
    // The single drawing record of one entity.
    const TMetaRecord* only(TMetaOp op) {
        // The checks inside the loop do not stop the test, so with several records the last one is
        // returned, and with none the result is null. That is why callers assert on the pointer
        // before they use it.
        const TMetaRecord* found = nullptr;
        for (const TMetaRecord* r : entityRecords()) {
            // A line is recorded as a MoveTo followed by a LineTo, and the move must not count as
            // a second drawing call.
            if (r->Op == TMetaOp::MoveTo) continue;
            EXPECT_EQ(found, nullptr) << "more than one drawing call";
            EXPECT_EQ(int(r->Op), int(op));
            found = r;
        }
        return found;
    }
    // Leaves drawing 1 with a fresh, empty list. Tests take a new reference from add afterwards
    // and do not go on using an earlier one.
    void clearEntities() {
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
    }
    // Uses the window's own projection, so the pixel expectations below rest on the formula test
    // that comes next. No zoom or origin is applied by hand; the fixture sets them to 1 and 0. It
    // projects a point on the ground, without a height.
    static TPoint pixelOf(double x, double y) {
        return {int(std::nearbyint(d3viewx(float(x), float(y)))), int(std::nearbyint(d3viewy(float(x), float(y))))};
    }
};

}  // namespace

TEST_F(D3ViewFixture, ProjectionFollowsTheFormulas) {
    const double H = 297, D = 1000;
    struct Case {
        const char* what;
        float rotation, elevation, x, y, z;
    } const cases[] = {
        {"level, not turned", 0, 0, 100, 197, 0},      {"level, a quarter turn", 450, 0, 100, 197, 0},
        {"tilted 30 degrees", 0, 150, 100, 197, 0},    {"tilted and turned", 300, 150, 40, 120, 0},
        {"raised 10, E' > 0", 0, 150, 100, 197, -10},  {"raised 3000, E' < 0", 0, 150, 100, 197, -3000},
        {"level, raised 10", 0, 0, 100, 197, -10},     {"below the ground", 120, 200, 60, 250, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        angles(c.rotation, c.elevation);
        // Converts the stored units to radians: 150 * Pi / 900 is Pi / 6, or 30 degrees.
        const double R = c.rotation * Pi / 900, E = c.elevation * Pi / 900;
        // X1 and d are the point turned about the paper's lower left corner, with d counted upward
        // from the lower edge. For (100, 197) and a quarter turn, H - y is 100, which gives X1 =
        // -100 and d = 100.
        const double X1 = c.x * std::cos(R) - (H - c.y) * std::sin(R);
        const double d = (H - c.y) * std::cos(R) + c.x * std::sin(R);
        double gx = X1, gy = H - d;
        // A level ground has no foreshortening, so the turned point is used as it is. Tilted by 30
        // degrees, d = 100 gives f = 1 + 100 * 0.5 / 1000 = 1.05, so x becomes 100 / 1.05 = 95.24
        // and y becomes 297 - 86.60 / 1.05 = 214.52.
        if (E != 0) {
            const double f = 1 + d * std::sin(E) / D;
            gx = X1 / f, gy = H - d * std::cos(E) / f;
        }
        EXPECT_NEAR(d3viewx(c.x, c.y), gx, 1e-3);
        EXPECT_NEAR(d3viewy(c.x, c.y), gy, 1e-3);
        double gz = gy;
        if (c.z != 0) {
            // The height changes the angle under which the point is seen, and the sign of e picks
            // the branch. At 30 degrees, z = -10 gives atan(500 / 861), which is positive. With z
            // = -3000 the divisor is 866 - 1500, so e turns negative and the other form applies.
            // On level ground z = -10 is negative too.
            const double e = E != 0 ? std::atan(D * std::sin(E) / (D * std::cos(E) + c.z * std::sin(E))) : std::atan(c.z / D);
            gz = e > 0 ? H - d * std::cos(e) / (1 + d * std::sin(e) / D) + c.z * std::sin(e)
                       : H + d * std::cos(e) / (1 - d * std::sin(e) / D) - c.z * std::sin(e);
        }
        EXPECT_NEAR(d3viewyz(c.x, c.y, c.z), gz, 1e-3);
        // Exact equality is meant here: at height zero both functions must give the identical
        // float, not merely a close one.
        if (c.z == 0) EXPECT_EQ(d3viewyz(c.x, c.y, 0), d3viewy(c.x, c.y));
        // The drawing window's perspective branch with the same angles gives the same numbers;
        // its parallel view and drag-start angles do not reach the window.
        ProjectCurrentAngles = 1, ViewDistanceInfinite = 0;
        EXPECT_EQ(d3viewx(c.x, c.y), float(Rd3changex(c.x, c.y)));
        EXPECT_EQ(d3viewyz(c.x, c.y, c.z), float(Rd3changeyz(c.x, c.y, c.z)));
        // These two flags stay set when the loop moves on, so the first checks of the following
        // case also run with the drawing window in its parallel view.
        ProjectCurrentAngles = 0, ViewDistanceInfinite = 1;
        EXPECT_NEAR(d3viewx(c.x, c.y), gx, 1e-3);
        EXPECT_NEAR(d3viewyz(c.x, c.y, c.z), gz, 1e-3);
    }
}

TEST_F(D3ViewFixture, EachKindIsDrawnWithItsPenAndBrush) {
    TDrawEntity probe;
    struct Case {
        // In this table a negative z1 means raised above the ground. Flat lines and circles come
        // out silver, and raised ones take the entity's colour unless greying or a clash with the
        // background changes it.
        const char* what;
        uint8_t kind;
        float z1;
        TColor colour, back;
        uint8_t layer, grey;
        TColor wantPen;
    } const cases[] = {
        {"a flat line is the plan", ekLine, 0, clRed, clWhite, 0, 0, clSilver},
        {"raised a millimetre: its colour", ekLine, -1, clRed, clWhite, 0, 0, clRed},
        {"black on black shows white", ekLine, -1, clBlack, clBlack, 0, 0, clWhite},
        {"another layer greyed", ekLine, -1, clRed, clWhite, 3, 1, clGray},
        {"another layer without greying", ekLine, -1, clRed, clWhite, 3, 0, clRed},
        {"an arc is always silver", ekArc, 0, clRed, clWhite, 0, 0, clSilver},
        {"a raised circle: its colour", ekCircle, -5, clRed, clWhite, 0, 0, clRed},
        {"a flat circle is silver", ekCircle, 0, clRed, clWhite, 0, 0, clSilver},
        {"a sector keeps its colour", ekSector, 0, clRed, clWhite, 0, 0, clRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearEntities();
        BackColour = c.back;
        GreyOtherLayers = c.grey;
        TDrawEntity& e = add(c.kind, 100, 100, 140, 140);
        e.Z1 = c.z1, e.Colour = c.colour, e.Layer = c.layer;
        // Arcs and sectors use the same fields differently: X2 is the radius, and Z1 and Z2 are
        // the start and end angles in degrees. This has to follow the general assignment above, as
        // it replaces Z1.
        if (c.kind == ekArc || c.kind == ekSector) e.X2 = 30, e.Z1 = 0, e.Z2 = 90;
        // Each kind must yield one call of its own sort. The closed figures, circle and sector,
        // are polygons, while an arc stays an open polyline.
        const TMetaOp op = c.kind == ekLine ? TMetaOp::LineTo : c.kind == ekArc ? TMetaOp::Polyline : TMetaOp::Polygon;
        const TMetaRecord* r = only(op);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Pen.Color, c.wantPen);
        // A greyed entity must also lose its filling, so its brush is checked as well as its pen.
        if (c.grey) EXPECT_EQ(r->Brush.Style, bsClear);
    }
    // A hidden layer sets the pens but draws nothing.
    clearEntities();
    add(ekLine, 1, 2, 3, 4).Layer = 5;
    // The last index is the layer, matching the Layer of 5 given to the line just added.
    LayerVisible[1][0][5] = 0;
    EXPECT_TRUE(entityRecords().empty());
}

TEST_F(D3ViewFixture, BrushesAndPenModesFollowTheEntity) {
    // A sector shows its brush; a hatch pattern is the pattern in the fill colour.
    TDrawEntity& s = add(ekSector, 100, 100, 30, 0);
    // Pattern chooses the hatch and FillColour the colour that replaces its black pixels. The
    // remaining pixels are expected to be white.
    s.Z2 = 90, s.Pattern = 5, s.FillColour = int32_t(clLime), s.BrushStyle = 1;
    const TMetaRecord* r = only(TMetaOp::Polygon);
    ASSERT_NE(r, nullptr);
    const QImage& pattern = FillPattern(5).image;
    const QImage& brush = r->BrushPattern().image;
    // The sizes must agree first, because the loop reads both images at the same coordinates.
    ASSERT_EQ(brush.size(), pattern.size());
    // The mask drops the alpha byte. Lime is 0x00FF00 whether red or blue comes first, so the
    // comparison needs no swap between TColor and the image's pixel format.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(brush.pixel(x, y) & 0xFFFFFF, (pattern.pixel(x, y) & 0xFFFFFF) == 0 ? 0x00FF00u : 0xFFFFFFu) << x << "," << y;
    // A picked filled figure shows the selection hatch.
    s.Pattern = 0, s.Colour = PickColour;
    // This draws afresh and replaces the records, so the brush image taken from the previous
    // record must not be read after this point.
    r = only(TMetaOp::Polygon);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->BrushPattern().image, SelectionHatch().image);

    // The blend number alone does not decide the mode; the colours count too. With 0, red is
    // masked on white but copied on silver or black. With 1, white on white uses the inverted pen
    // and so shows black, while black on black is copied. A number such as 7 falls back to a plain
    // copy.
    struct Case {
        uint16_t blend;
        TColor colour, back;
        TPenMode want;
    } const cases[] = {
        {0, clRed, clWhite, pmMask},       {0, clRed, clSilver, pmCopy},       {0, clRed, clBlack, pmCopy},
        {1, clWhite, clWhite, pmNotCopy},  {1, clBlack, clBlack, pmCopy},      {1, clRed, clWhite, pmCopy},
        {2, clRed, clWhite, pmNotXor},     {3, clRed, clWhite, pmMergePenNot}, {7, clRed, clWhite, pmCopy},
    };
    clearEntities();
    TDrawEntity& l = add(ekLine, 10, 10, 50, 50);
    // Raising the line gives it its own colour. A flat line would be drawn in silver whatever
    // colour the table asks for.
    l.Z1 = -100;
    for (const Case& c : cases) {
        l.DrawMode = c.blend, l.Colour = c.colour, BackColour = c.back;
        const TMetaRecord* line = only(TMetaOp::LineTo);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Pen.Mode, c.want) << c.blend << " " << c.colour << " on " << c.back;
    }
}

TEST_F(D3ViewFixture, CurvesAreSampledOntoTheGroundInOneBuffer) {
    // Circles and ellipses only while the ground is tilted.
    for (uint8_t kind : {ekCircle, ekEllipse}) {
        for (float elevation : {0.0f, 150.0f}) {
            SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(elevation));
            clearEntities();
            angles(0, elevation);
            // The numbers mean different things per kind. For the circle they are two corners of
            // its box, so its centre is (130, 130) once Y2 is set. For the ellipse, (100, 100) is
            // the centre and 160 the half axis along x.
            TDrawEntity& e = add(kind, 100, 100, 160, 0.5f);
            // The circle is raised, yet its points are compared with the ground projection below,
            // so its height affects the colour but not the points.
            if (kind == ekCircle) e.Y2 = 160, e.Z1 = -1;
            else e.Z1 = 0;
            const auto recs = entityRecords();
            if (elevation == 0) {
                EXPECT_TRUE(recs.empty());
                continue;
            }
            ASSERT_EQ(recs.size(), 1u);
            const std::vector<TPoint> pts = RecordPoints(*recs[0]);
            ASSERT_EQ(pts.size(), 360u);
            // Sampling begins at angle 0, the rightmost point: 130 + 30 = 160 for the circle and
            // 100 + 160 = 260 for the ellipse.
            EXPECT_EQ(pts[0], pixelOf(kind == ekCircle ? 160 : 260, kind == ekCircle ? 130 : 100));
            // There are 36 samples, one each ten degrees. The rest of the 360-point buffer repeats
            // the last one, which adds nothing visible to the outline.
            for (size_t i = 36; i < 360; ++i) ASSERT_EQ(pts[i], pts[35]) << i;
        }
    }
    // An arc from 300 to 30 degrees runs through 0; the record keeps its end.
    struct Case {
        float start, end;
        // The counts fit a step of ten degrees with the end added once more. From 300 to 390 there
        // are 10 samples plus the end, making 11; from 0 to 5 it is the start and the end, making
        // 2. A span cut to one turn gives 37 + 1 = 38.
        int points;   // computed before the padding
        float last;   // angle of the last computed point
    } const arcs[] = {{300, 30, 11, 390}, {0, 5, 2, 5}, {0, 90, 11, 90},
                      // Spans beyond one turn are one turn; nothing is written past the buffer.
                      {-1000, 0, 38, 360 - 1000}, {5000, 0, 0, 0}};
    for (const Case& c : arcs) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        clearEntities();
        angles(0, 150);
        TDrawEntity& e = add(ekArc, 100, 100, 30, 0);
        e.Z1 = c.start, e.Z2 = c.end;
        const TMetaRecord* r = only(TMetaOp::Polyline);
        ASSERT_NE(r, nullptr);
        // The end is moved on by a turn for the calculation, 30 becoming 390, but that must not be
        // written back to the entity.
        EXPECT_EQ(e.Z2, c.end);
        const std::vector<TPoint> pts = RecordPoints(*r);
        ASSERT_EQ(pts.size(), 360u);
        // Angles run counter-clockwise while y grows downward on the paper, hence the minus before
        // the sine.
        auto at = [&](double a) { return pixelOf(100 + 30 * std::cos(a * Pi / 180), 100 - 30 * std::sin(a * Pi / 180)); };
        EXPECT_EQ(pts[0], at(c.start));
        // With no computed points, the index c.points - 1 below would wrap round to a huge size_t,
        // so such a case ends after the check of its first point.
        if (c.points == 0) continue;
        EXPECT_EQ(pts[size_t(c.points - 1)], at(c.last));
        for (size_t i = size_t(c.points); i < 360; ++i) ASSERT_EQ(pts[i], pts[size_t(c.points - 1)]) << i;
    }
    // Elliptical arcs and sectors are held to one turn as well.
    for (uint8_t kind : {ekEllipticalArc, ekSector}) {
        clearEntities();
        TDrawEntity& e = add(kind, 100, 100, 30, 0.5f);
        // A span of two thousand million degrees would overrun any fixed buffer if it were sampled
        // in full.
        e.Z1 = -1e9f, e.Z2 = 1e9f;
        EXPECT_EQ(entityRecords().size(), 1u) << int(kind);
    }
}

TEST_F(D3ViewFixture, TextsPointsDimensionsAndFilledKindsAreLeftOut) {
    // The excluded kinds go into one list and are raised, so their kind is what keeps them out,
    // and a single empty result covers them together.
    for (uint8_t kind : {ekText, ekPoint, ekDimension, ekFilledEdge, ekFilledCircle, ekFilledEllipticalArc,
                         ekFilledEllipse, ekFilledArc})
        add(kind, 10, 10, 60, 60).Z1 = -5;
    TDrawEntity& undone = add(ekLine, 10, 10, 60, 60);
    undone.Z1 = -5, undone.Step = 2;   // beyond the drawing's generation
    EXPECT_TRUE(entityRecords().empty());
}

TEST_F(D3ViewFixture, PaperOutlineIsBlueFromAboveAndRedFromBelow) {
    // The loop below collects each LineTo of the drawing, so nothing but the outline may produce
    // one.
    ShowGrid = 0;
    // The view passes from above to below at 450, which is 90 degrees. The value 450.5 lies just
    // beyond it.
    for (float elevation : {150.0f, 450.5f, 600.0f}) {
        SCOPED_TRACE(elevation);
        angles(200, elevation);
        mf = TMetafile();
        TMetafileCanvas c(mf);
        DrawD3View(c);
        std::vector<TPoint> ends;
        const TMetaRecord* square = nullptr;
        for (const TMetaRecord& r : mf.Records()) {
            if (r.Op == TMetaOp::LineTo) {
                ends.push_back({r.Args[0], r.Args[1]});
                EXPECT_EQ(r.Pen.Color, elevation > 450 ? clRed : clBlue);
            }
            if (r.Op == TMetaOp::Rectangle) square = &r;
        }
        // The outline starts at (0, 0) and runs round the paper. Four strokes close it, so the
        // last end is the starting corner again.
        const std::vector<TPoint> want = {pixelOf(420, 0), pixelOf(420, 297), pixelOf(0, 297), pixelOf(0, 0)};
        EXPECT_EQ(ends, want);
        ASSERT_NE(square, nullptr);
        // The lower left corner is the fixed point of the projection: x and H - y are both 0
        // there, so X1 and d vanish at any angle. It stays at (0, 297), and the square runs from
        // (-3, 294) to (3, 300).
        const TPoint p = pixelOf(0, 297);
        EXPECT_EQ(std::vector<int>(square->Args.begin(), square->Args.end()), (std::vector<int>{p.x - 3, p.y - 3, p.x + 3, p.y + 3}));
        EXPECT_EQ(square->Brush.Style, bsSolid);
    }
    // No drawing shown, or its slot given back: nothing at all.
    for (uint8_t slotFree : {0, 1}) {
        D3ViewDrawing = slotFree ? 1 : 0;
        DrawingSlotFree[1] = slotFree;
        mf = TMetafile();
        TMetafileCanvas c(mf);
        DrawD3View(c);
        EXPECT_TRUE(mf.Records().empty());
    }
    // The slot flag is global, so it is put back for the tests that run later.
    DrawingSlotFree[1] = 0;
}

namespace {

// The window with a 300 x 200 paint box, one pixel a hundred drawing units.
class D3ViewGestures : public D3ViewFixture {
protected:
    void SetUp() override {
        D3ViewFixture::SetUp();
        ScaleDenominator = 100;
        view = new TD3VIEW();
        view->D3IMAGE->setGeometry(0, 0, 300, 200);
        D3ViewZoom = 1, D3ViewOriginX = 1000, D3ViewOriginY = 2000;
        // The saved view differs from the current one in each value, so a test can tell whether a
        // gesture stored, swapped or left it.
        D3ViewSavedZoom = 2, D3ViewSavedOriginX = 10, D3ViewSavedOriginY = 20;
        D3ViewDirty = 0;
    }
    void TearDown() override {
        delete view;
        D3ViewFixture::TearDown();
    }
    // The left press comes first and starts a rotation drag; the right press with left still held
    // then starts the zoom gesture. Both flags are therefore set during a zoom.
    void bothPress(int x, int y) {
        view->D3IMAGEMouseDown(Qt::LeftButton, ssLeft, x, y);
        view->D3IMAGEMouseDown(Qt::RightButton, ssLeft | ssRight, x, y);
    }
    void bothMove(int x, int y) { view->D3IMAGEMouseMove(ssLeft | ssRight, x, y); }
    // Letting go of the left button is enough to finish the gesture, though the right one is still
    // reported as held.
    void release(int x, int y) { view->D3IMAGEMouseUp(Qt::LeftButton, ssRight, x, y); }
    struct Shown {
        float zoom, ox, oy;
    };
    static Shown current() { return {D3ViewZoom, D3ViewOriginX, D3ViewOriginY}; }
    static Shown saved() { return {D3ViewSavedZoom, D3ViewSavedOriginX, D3ViewSavedOriginY}; }
    static void expectShown(Shown got, Shown want) {
        EXPECT_FLOAT_EQ(got.zoom, want.zoom);
        EXPECT_FLOAT_EQ(got.ox, want.ox);
        EXPECT_FLOAT_EQ(got.oy, want.oy);
    }
    TD3VIEW* view = nullptr;
};

}  // namespace

TEST_F(D3ViewGestures, ZoomIntoAWideRectangleFillsTheWidthCentredVertically) {
    // The rectangle is 90 by 30 pixels, wider in shape than the 300 by 200 window, so the width
    // decides: the zoom is 300 / 90 = 3.33. Its height then takes 100 pixels, leaving 50 above and
    // 50 below.
    bothPress(30, 40);
    bothMove(120, 70);
    EXPECT_EQ(D3ViewRotateDrag, 1) << "the first button began a rotation drag";
    release(120, 70);
    EXPECT_EQ(D3ViewZoomGesture, 0);
    EXPECT_EQ(D3ViewRotateDrag, 0);
    EXPECT_EQ(D3ViewDirty, 0) << "the redraw ran";
    // The rectangle's left and right edges reach the window's, its middle the window's middle.
    auto pixelX = [](double world) { return (world - D3ViewOriginX) / 100 * D3ViewZoom; };
    auto pixelY = [](double world) { return (world - D3ViewOriginY) / 100 * D3ViewZoom; };
    EXPECT_NEAR(pixelX(1000 + 30 * 100), 0, 1e-3);
    EXPECT_NEAR(pixelX(1000 + 120 * 100), 300, 1e-3);
    EXPECT_NEAR(pixelY(2000 + 55 * 100), 100, 1e-3);
    // After a zoom the saved view equals the new one; it is not the view from before the gesture.
    expectShown(saved(), current());
}

TEST_F(D3ViewGestures, ZoomInIsCappedAndRefusedAtFourTimesTheScale) {
    // A small rectangle would pass the cap: the zoom stops at it, the corner kept.
    D3ViewZoom = 3;
    bothPress(30, 40);
    release(31, 41);
    const Shown capped{400, 1000 + 3000 / 3.0f, 2000 + 4000 / 3.0f};
    expectShown(current(), capped);
    // At the cap the view stays; only a redraw, and the rotation drag goes on.
    D3ViewDirty = 0;
    bothPress(50, 50);
    release(150, 100);
    expectShown(current(), capped);
    EXPECT_EQ(D3ViewZoomGesture, 0);
    EXPECT_EQ(D3ViewRotateDrag, 1);
}

TEST_F(D3ViewGestures, ZoomOutPreviousAndFullView) {
    // Up-left: the view shrinks into the rectangle.
    bothPress(200, 150);
    release(50, 100);
    const double dx = 150, dy = 50, W = 300, Hc = 200;
    // The ratio nearer to filling the window decides. Here 50 / 150 is less than 200 / 300, so the
    // zoom is 150 / 300 = 0.5.
    const double z2 = dy / dx > Hc / W ? dy / Hc : dx / W;
    expectShown(current(), {float(z2), float(1000 - 50 * 100 / z2 - ((W - dx * Hc / dy) / 2) * 100 / z2),
                            float(2000 - 100 * 100 / z2 - ((Hc - dy * W / dx) / 2) * 100 / z2)});
    expectShown(saved(), current());
    // Down-left: the view before comes back, and this one is kept for the next.
    const Shown out = current();
    // Zooming out made both views equal, so a distinct saved view is set by hand; otherwise the
    // swap could not be seen.
    D3ViewSavedZoom = 2, D3ViewSavedOriginX = 10, D3ViewSavedOriginY = 20;
    bothPress(200, 50);
    release(100, 150);
    expectShown(current(), {2, 10, 20});
    expectShown(saved(), out);
    // Up-right: the whole paper.
    bothPress(50, 150);
    release(200, 50);
    // The zoom expected here is 175 / 297, about 0.589, not the 200 / 297 that showing the form
    // gives at this height.
    expectShown(current(), {float(175.0 / 297), 0, 0});
    expectShown(saved(), current());
    // Level with the start in x or y: the gesture goes on, the view stays.
    bothPress(50, 50);
    // One press serves the three releases that follow. Sharing just one coordinate with the start
    // gives no direction, so the gesture stays open until a release that settles it.
    release(50, 120);
    EXPECT_EQ(D3ViewZoomGesture, 1);
    release(90, 50);
    EXPECT_EQ(D3ViewZoomGesture, 1);
    expectShown(current(), {float(175.0 / 297), 0, 0});
    // Where it began: it just ends.
    release(50, 50);
    EXPECT_EQ(D3ViewZoomGesture, 0);
    expectShown(current(), {float(175.0 / 297), 0, 0});
}

TEST_F(D3ViewGestures, ShowingFitsThePaperAndGoingBackKeepsIt) {
    // Wider than the paper's shape: the height fits; else the width.
    for (auto [w, h, want] : {std::tuple{400, 200, 200 / 297.0f}, std::tuple{250, 200, 250 / 420.0f}}) {
        // The paper's shape is 420 / 297 = 1.41. A 400 by 200 window has 2.0, so the height limits
        // the zoom; 250 by 200 has 1.25, so the width does.
        view->D3IMAGE->setGeometry(0, 0, w, h);
        // A saved zoom of zero shows whether FormShow fills in the saved view too, since the swap
        // below would bring the zero back.
        D3ViewSavedZoom = 0;
        CurrentDrawing = 1;
        view->FormShow();
        expectShown(current(), {want, 0, 0});
        EXPECT_EQ(D3ViewDrawing, 1);
        // Showing the form marks the view for redrawing but leaves the mark standing, unlike the
        // gestures, which redraw at once.
        EXPECT_EQ(D3ViewDirty, 1);
        // The previous view at once: the same view, never a zero zoom.
        bothPress(200, 50);
        release(100, 150);
        expectShown(current(), {want, 0, 0});
    }
}

TEST_F(D3ViewGestures, ShiftDragPansOnRelease) {
    ScreenCursorHook = nullptr;
    view->D3IMAGEMouseDown(Qt::LeftButton, ssShift | ssLeft, 100, 100);
    view->D3IMAGEMouseMove(ssShift | ssLeft, 130, 90);
    EXPECT_EQ(ScreenCursorNumber, 5);
    // While the mouse moves, only the cursor changes; the origin is untouched until the release.
    expectShown(current(), {1, 1000, 2000});
    view->D3IMAGEMouseUp(Qt::LeftButton, ssShift, 130, 90);
    EXPECT_EQ(D3ViewPanGesture, 0);
    // The paper follows the mouse, so the origin moves the opposite way: 30 pixels right takes off
    // 3000 units, and 10 pixels up adds 1000.
    expectShown(current(), {1, 1000 - 30 * 100, 2000 + 10 * 100});
    expectShown(saved(), current());
}

TEST_F(D3ViewGestures, RotationDragTurnsTheSharedAnglesWithinTheirLimits) {
    // One pixel is one unit, and moving right lowers the rotation. The larger movement picks the
    // axis and a tie turns: (5, 5) changes the rotation alone, (3, 5) the elevation alone. A
    // rotation of 1801 wraps to 1. Elevation stops at 900, skips the band round 450, and stops at
    // 0.001, so it never becomes exactly 0, where circles are not drawn.
    struct Case {
        const char* what;
        float rotation, elevation;
        int dx, dy;
        float wantRotation, wantElevation;
    } const cases[] = {
        {"into 449..451", 0, 440, 0, 10, 0, 449.9f},     {"beyond 900", 0, 890, 0, 20, 0, 900},
        {"down to 0", 0, 5, 0, -10, 0, 0.001f},          {"past 1800", 1790, 300, -11, 0, 1, 300},
        {"past -1800", -1790, 300, 11, 0, -1, 300},     {"diagonal turns", 100, 300, 5, 5, 95, 300},
        {"mostly down tilts", 100, 300, 3, 5, 100, 305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View3DRotation = c.rotation, View3DElevation = c.elevation;
        // The press takes the angles just set as the start of the drag, so it must come after
        // them.
        view->D3IMAGEMouseDown(Qt::LeftButton, ssLeft, 100, 100);
        D3ViewDirty = 0;
        view->D3IMAGEMouseMove(ssLeft, 100 + c.dx, 100 + c.dy);
        EXPECT_FLOAT_EQ(View3DRotation, c.wantRotation);
        EXPECT_FLOAT_EQ(View3DElevation, c.wantElevation);
        EXPECT_EQ(D3ViewDirty, 0) << "redrawn at once";
        view->D3IMAGEMouseUp(Qt::LeftButton, {}, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(D3ViewRotateDrag, 0);
    }
    // Moves without a press turn nothing.
    view->D3IMAGEMouseMove({}, 10, 10);
    // The last case left the rotation at 100, as it only tilted, and a move without a button must
    // keep that value.
    EXPECT_FLOAT_EQ(View3DRotation, 100);
}

TEST_F(D3ViewGestures, ArrowKeysMoveByATenthOfTheWidth) {
    struct Case {
        int key;
        // A tenth of the 300-pixel width is 30 pixels, or 3000 units at zoom 1. Up and down use
        // the width as well; the height would give 2000.
        float dx, dy;
    } const cases[] = {{Qt::Key_Right, 3000, 0}, {Qt::Key_Left, -3000, 0}, {Qt::Key_Up, 0, -3000},
                       {Qt::Key_Down, 0, 3000},  {Qt::Key_A, 0, 0}};
    for (const Case& c : cases) {
        D3ViewOriginX = 1000, D3ViewOriginY = 2000, D3ViewDirty = 0;
        D3ViewDrawing = 1;
        const int before = view->D3IMAGE->RepaintCount;
        view->FormKeyDown(c.key);
        EXPECT_FLOAT_EQ(D3ViewOriginX, 1000 + c.dx) << c.key;
        EXPECT_FLOAT_EQ(D3ViewOriginY, 2000 + c.dy) << c.key;
        EXPECT_EQ(view->D3IMAGE->RepaintCount, before + 1) << "every key redraws";
    }
}
