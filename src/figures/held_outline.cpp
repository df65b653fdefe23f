#include "figures/held_outline.h"
#include "input/selectparts.h"
#include "state/figure_settings.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/keystate.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/figures/figure_place.h"

namespace {

bool drawingOpen() {
    const uint8_t d = CurrentDrawing;
    return d >= 1 && d <= MaxDrawings && !DrawingSlotFree[d] && DrawingEntities[d];
}

// Points carry the offset; radii, marks and angles do not.
bool pointsInSecond(uint8_t kind) { return kind != ekArc; }

}  // namespace

bool BeginHeldOutline() {
    if (!drawingOpen()) return false;
    EmptyBuffer(PlaceBuffer);
    const uint8_t d = CurrentDrawing;
    TFigureEntity& t = FigureEntityTemplate;
    t = TFigureEntity{};
    t.Group = CurrentGroup, t.Layer = CurrentLayer;
    t.Colour = PenColour;
    // Styles 0 .. 4 are line types 1 .. 5; the others none.
    t.LineType = LineStyle >= 0 && LineStyle <= 4 ? int32_t(LineStyle) + 1 : 0;
    t.Width = uint8_t(PenWidth);
    t.BrushStyle = 2;
    // The generation and shape the first placing click books: the OK alone
    // leaves no step of its own.
    t.Step = DrawingStep[d] + 1;
    t.ShapeNo = DrawingShapeCounter[d] + 1;
    return true;
}

void AddHeldRecord(uint8_t kind, double x1, double y1, double x2, double y2, double z1, double z2) {
    const double ox = FigureOffsetX, oy = FigureOffsetY;
    TFigureEntity& t = FigureEntityTemplate;
    t.Kind = kind;
    t.X1 = float(x1 + ox), t.Y1 = float(y1 + oy);
    if (pointsInSecond(kind)) t.X2 = float(x2 + ox), t.Y2 = float(y2 + oy);
    else t.X2 = float(x2), t.Y2 = float(y2);
    t.Z1 = float(z1), t.Z2 = float(z2);
    CurFigureEntity = TFigureEntity::Init(nullptr, t);
    PlaceBuffer->Add(CurFigureEntity);
}

void HoldOutline(double width, double height) {
    FigureXLow = FigureYLow = 0;
    // The preview's frame: the box the Shift key steps round.
    FigureXHigh = float(width), FigureYHigh = float(height);
    PlaceAngle = 0;
    FigureHandOver h;
    h.toolStepCounter = 0;
    h.numericBox = true;
    h.boxWidth = float(width);
    h.boxHeight = float(height);
    HoldFigure(h);
    CrosshairOffScreen = 1;
}

void HoldRecords(const std::vector<OutlineRecord>& records, bool chain, double width, double height) {
    if (!BeginHeldOutline()) return;
    for (const OutlineRecord& r : records) AddHeldRecord(r.kind, r.x1, r.y1, r.x2, r.y2, r.z1, r.z2);
    // A 3D placement takes one new point per record of a chain, two otherwise.
    PolyVerticesJoined = chain ? 1 : 0;
    HoldOutline(width, height);
    SetStatusText("左クリック：図形の貼付け、右クリック：終了");
}
