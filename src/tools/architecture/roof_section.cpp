// The roof section: a base point, an end point whose distance along x lays
// the nearest whole number of profile units from the base point (the row is
// stored at once), then a level to which a copy of the row is dragged with a
// joining line at the first four vertices of every unit. Both parts are one
// undo step; a right click before the level keeps the row alone.
#include <algorithm>
#include <cmath>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/architecture/part_figure.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"

using LD = long double;

namespace {

// A longer row comes only from a unit typed by mistake.
constexpr LD kMostUnits = 10000;

struct Profile {
    LD l1, l2, l3, l4, w, h;   // pixels
};
Profile profile() {
    const LD l1 = PreviewPixels(RoofL1), l2 = PreviewPixels(RoofL2), l3 = PreviewPixels(RoofL3);
    const LD l4 = PreviewPixels(RoofL4);
    return {l1, l2, l3, l4, l1 + l2 + l3 + l4, PreviewPixels(LD(RoofT1) - RoofT2)};
}

FigureRun unit(const Profile& u, LD a, LD b) {
    return {{{a, b}, {a + u.l2, b}, {a + u.l2 + u.l3, b - u.h}, {a + u.l2 + u.l3 + u.l4, b - u.h}, {a + u.w, b}}};
}

struct Steps {
    FigureBand band;
    bool laid = false;            // the end point laid units
    int32_t step = 0, shape = 0;  // the row's generation and shape
};
Steps steps;
void reset() { steps = {}; }

}  // namespace

RoofRow RoofRowFor(LD endX) {
    const Profile u = profile();
    const LD r = (endX - BasePointX) / u.w;
    RoofRow row;
    if (!std::isfinite(r) || u.w == 0) return row;
    const LD n = std::nearbyint(r - 1);
    if (n + 1 > kMostUnits) {
        row.tooMany = true;
        return row;
    }
    row.count = int32_t(std::max<LD>(n, -kMostUnits));
    row.laid = r > 1 && n >= 0;
    return row;
}

PartFigure RoofFigure(int32_t count, LD level, bool joined) {
    const Profile u = profile();
    const LD bx = BasePointX, by = BasePointY;
    PartFigure f;
    f.reserve(size_t(std::max(count + 1, 0)) * (joined ? 5 : 1));
    for (int32_t i = 0; i <= count; ++i) {
        const LD a = bx + i * u.w;
        f.push_back(unit(u, a, level));
        if (!joined) continue;
        f.push_back({{{a, by}, {a, level}}});
        f.push_back({{{a + u.l2, by}, {a + u.l2, level}}});
        f.push_back({{{a + u.l2 + u.l3, by - u.h}, {a + u.l2 + u.l3, level - u.h}}});
        f.push_back({{{a + u.l2 + u.l3 + u.l4, by - u.h}, {a + u.l2 + u.l3 + u.l4, level - u.h}}});
    }
    return f;
}

namespace {

void warnTooMany() {
    StatusWarning = 1;
    SetStatusText("数値入力エラー");
}

void lineLook() {
    SetNewLine();
    SetPenLook();
}

void firstClick(const ToolEvent& ev) {
    FirstPointTaken = 1;
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    BasePointX = float(ev.x), BasePointY = float(ev.y);
    PreviewDrawn = 1;
    const LD s = GroupScale[CurrentGroup & 15];
    BaseX = PixelToDrawingX(ev.x, s), BaseY = PixelToDrawingY(ev.y, s);
    steps.band.drawn = false;
    SetStatusText("屋根断面の終点をクリックしてください。(右クリック：作図キャンセル)");
}

void endClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText("ドラッグしてください。(右クリック：ドラッグ部分の作図キャンセル)");
    PreviewDrawn = 0;
    BandBaseOnScreen();
    LastPointer.y = int32_t(std::nearbyint(BasePointY));
    EraseFigureBand(*w.image1->Canvas(), steps.band, PreviewStillShown(w) ? 1 : 0);
    const RoofRow row = RoofRowFor(ev.x);
    RoofUnitCount = row.count;
    steps.laid = row.laid;
    if (row.tooMany) warnTooMany();
    BeginShape();
    steps.step = EntityTemplate.Step, steps.shape = EntityTemplate.ShapeNo;
    lineLook();
    if (steps.laid) StoreFigure(w, RoofFigure(RoofUnitCount, BasePointY, false));
    w.ImageDraw2();
}

void levelClick(DrawingWindowBase& w, const ToolEvent& ev) {
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText("基点をクリックしてください。");
    BandBaseOnScreen();
    EraseFigureBand(*w.image1->Canvas(), steps.band, PreviewStillShown(w) ? 1 : 0);
    // The drag part joins the row's own undo step, and only while that step
    // is the drawing's last: an undo in between took the row away.
    const uint8_t d = CurrentDrawing;
    if (!steps.laid || DrawingStep[d] != steps.step || DrawingShapeCounter[d] != steps.shape) return;
    lineLook();
    EntityTemplate.Step = steps.step, EntityTemplate.ShapeNo = steps.shape;
    StoreFigure(w, RoofFigure(RoofUnitCount, ev.y, true));
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) firstClick(ev);
    else if (PreviewDrawn) endClick(w, ev);
    else levelClick(w, ev);
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BandBaseOnScreen();
    const bool shown = CountErasePasses(EraseForm::Cover) == 1;
    SetPreviewPen(c, PreviewPen::Pen);
    if (PreviewDrawn) {
        const RoofRow row = RoofRowFor(ev.x);
        RoofUnitCount = row.count;
        if (row.tooMany) warnTooMany();
        if (row.laid && LD(ev.x) != LD(BasePointX))
            return MoveFigureBand(c, steps.band, RoofFigure(row.count, BasePointY, false), shown);
    } else if (steps.laid && LD(ev.y) != LD(BasePointY)) {
        return MoveFigureBand(c, steps.band, RoofFigure(RoofUnitCount, ev.y, true), shown);
    }
    EraseFigureBand(c, steps.band, shown ? 1 : 0);
}

}  // namespace

extern const ToolArm RoofSectionTool = {nullptr, move, release, nullptr, nullptr, reset};
