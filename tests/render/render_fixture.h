// A drawing in slot 1 whose view maps drawing units 1:1 onto pixels, drawn
// onto a recording canvas so that a test sees every call of the redraw.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <QComboBox>
#include <vector>
#include "state/appstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "app/mainform.h"
#include "render/render_settings.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/metafile.h"
#include "platform/programstate.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/renderstate.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "store/entities.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

// The points of a recorded polyline or polygon.
inline std::vector<TPoint> RecordPoints(const TMetaRecord& r) {
    std::vector<TPoint> out;
    for (size_t i = 0; i + 1 < r.Args.size(); i += 2) out.push_back(TPoint{r.Args[i], r.Args[i + 1]});
    return out;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentDrawing = 1;
        DrawingEntities[1] = TDList::Init();
        DrawingBitmaps[1] = TDList::Init();
        DrawingMetafiles[1] = TDList::Init();
        DrawingStep[1] = 1;
        for (auto& g : LayerVisible[1]) g.fill(1);
        GroupVisible[1].fill(1);
        ScaleDenominator = 1;
        Zoom = 1;
        ViewOriginX = ViewOriginY = 0;
        PaperWidth = 420;
        PaperHeight = 297;
        GroupScale.fill(1);
        CurrentGroup = CurrentLayer = 0;
        surface = RenderSurface{&canvas, &painter, 400, 300, 400, 300};
        canvas.SetDeviceCaps(96, 1920, 1080, 508, 286);
        painter.Canvas = &canvas;
    }
    void TearDown() override {
        FreeEntityList(DrawingEntities[1]);
        FreeBitmapItemList(DrawingBitmaps[1]);
        FreeMetafileItemList(DrawingMetafiles[1]);
        CurrentDrawing = 0;
        if (MainForm) {
            MainForm->FormClose();   // frees the work lists its creation made
            delete MainForm;
        }
    }

    // A main window for the steps that read its font list or status line,
    // made before SetUp (its creation empties the drawing slots); it goes
    // with the test and writes no settings.
    static TMainForm* MakeMainForm() {
        UseSettingsFile = false;
        return MainForm = new TMainForm();
    }

    // A live, visible, solid black line entity of the given kind; the caller adjusts fields.
    TDrawEntity& add(uint8_t kind, float x1, float y1, float x2, float y2) {
        TDrawEntity f;
        f.Text = " ";
        f.Kind = kind;
        f.Colour = clBlack;
        f.LineType = 1;
        f.Width = 1;
        f.FillColour = 0;
        f.BrushStyle = 2;
        f.DrawMode = 1;
        f.Step = 1;
        f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2;
        auto* e = TDrawEntity::Init(nullptr, f);
        DrawingEntities[1]->Add(e);
        return *e;
    }
    // A closed figure of kind-1 edges through the points.
    void addPolygon(std::initializer_list<TPoint> pts, uint16_t brushStyle = 2) {
        std::vector<TPoint> v(pts);
        const int n = int(v.size());
        for (int i = 0; i < n; ++i) {
            const TPoint a = v[i], b = v[(i + 1) % n];
            TDrawEntity& e = add(1, float(a.x), float(a.y), float(b.x), float(b.y));
            e.PolyIndex = i + 1 < n ? -(i + 1) : n;
            e.BrushStyle = brushStyle;
        }
    }

    // A parallel 3D view without turn, tilted by the elevation (0.2-degree units).
    void parallelView3D(float elevation) {
        Is3DView = 1;
        ViewDistanceInfinite = 1;
        View3DRotation = View3DRotationStart = 0;
        View3DElevation = View3DElevationStart = elevation;
        ProjectCurrentAngles = 1;
    }

    // The last entity added leaves the drawing as an undone one does.
    void undoLast() { EntitiesOf(DrawingEntities[1]).back().Step = DrawingStep[1] + 1; }

    void draw() { ImageDraw(surface); }
    const std::vector<TMetaRecord>& records() const { return mf.Records(); }
    // Width of a recorded text with the font it was recorded with.
    static int widthOf(const TMetaRecord& r) {
        QImage img(1, 1, QImage::Format_RGB32);
        TCanvas c(&img);
        c.Font = r.Font();
        return c.TextWidth(r.Text());
    }
    std::vector<const TMetaRecord*> ofOp(TMetaOp op) const {
        std::vector<const TMetaRecord*> out;
        for (const auto& r : mf.Records())
            if (r.Op == op) out.push_back(&r);
        return out;
    }
    // Drawing calls only (the moves of the painter left out).
    std::vector<const TMetaRecord*> drawn() const {
        std::vector<const TMetaRecord*> out;
        for (const auto& r : mf.Records())
            if (r.Op != TMetaOp::MoveTo) out.push_back(&r);
        return out;
    }

    TMetafile mf;
    TMetafileCanvas canvas{mf};
    TStyleLine painter;
    RenderSurface surface;
};

// The screen records into the fixture's metafile, the cache into its own; the
// cache picture is drawn at half the screen's zoom.
class IncrementalFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        DrawingCacheValid[1] = 1;
        DrawingCacheZoom[1] = 0.5f;
        cacheCanvas.SetDeviceCaps(96, 1920, 1080, 508, 286);
        incremental.Screen = surface;
        incremental.Cache = &cacheCanvas;
    }
    // A new line as a tool leaves it: marked for the incremental draw.
    TDrawEntity& addNew(uint8_t kind, float x1, float y1, float x2, float y2) {
        TDrawEntity& e = add(kind, x1, y1, x2, y2);
        e.DrawState = -1;
        return e;
    }
    void drawNew() { IncrementalDraw(incremental); }
    // A new start inside a table of cases.
    void fresh() {
        TearDown();
        ResetProgramState();
        mf = TMetafile();
        cacheFile = TMetafile();
        SetUp();
    }
    std::vector<const TMetaRecord*> cacheOf(TMetaOp op) const {
        std::vector<const TMetaRecord*> out;
        for (const auto& r : cacheFile.Records())
            if (r.Op == op) out.push_back(&r);
        return out;
    }
    // Screen position of the entity, as the incremental draw computes it.
    std::array<float, 4> screenOf(TDrawEntity& e) {
        CurEntity = &e;
        EXPECT_TRUE(IncrementalEntityScreen());
        return EntScreen;
    }

    TMetafile cacheFile;
    TMetafileCanvas cacheCanvas{cacheFile};
    IncrementalSurface incremental;
};

// Texts take their face from the main window's list of fonts with vertical
// variants; the suite makes a main window whose list holds the given faces.
class TextFixture : public RenderFixture {
protected:
    static void MakeFontList(std::initializer_list<const char*> faces) {
        MakeMainForm()->ComboBox2->clear();
        for (const char* face : faces) MainForm->ComboBox2->addItem(face);
    }
};

// The full repaint on a plain picture of an 800 x 600 paint box with a
// quarter margin on each side, all drawn at once.
class RepaintFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MemoryPriority = 0;
        BackMargin = 0.25f;
        Ikkatubyouga = 1;
        LabelsInitialised = 1;
        target.BackPicture = &back;
        target.StyleLine = &painter;
        target.PaintWidth = 800, target.PaintHeight = 600;
        target.FormHeight = 700;
    }
    void TearDown() override {
        delete DrawingCacheBitmap[1];
        DrawingCacheBitmap[1] = nullptr;
        DrawingCacheValid[1] = 0;
        RenderFixture::TearDown();
    }
    TColor pixel(int x, int y) const { return fromQColor(back.image.pixelColor(x, y)); }
    TBitmap back;
    RepaintTarget target;
};
