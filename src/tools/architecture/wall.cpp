// The wall by two clicks: the first fixes the start, a grey guide line
// follows the pointer, the second draws the plan of the wall of the kind set
// in the wall dialog (framing faces with C-studs or timber studs at the
// pitch and up to three finish layers a side, or panel faces with their
// joints) as one undo step.
#include <cmath>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/palette_settings.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;

constexpr const char* kNextStart = "始点をクリックしてください。(左)";
// More lines than this in one wall come only from a pitch typed by mistake.
constexpr LD kMostLines = 100000;

struct Steps {
    SegmentBand guide;
};
Steps steps;
void reset() { steps = {}; }

// The wall frame: a along the wall from its start, b across it, positive b
// on the right of the direction as the screen shows it.
struct Frame {
    LD x0, y0, c, s;
    ScreenPoint at(LD a, LD b) const { return {x0 + a * c - b * s, y0 + a * s + b * c}; }
};

void line(DrawingWindowBase& w, const Frame& f, TColor colour, bool freshShape, LD a1, LD b1, LD a2, LD b2) {
    if (freshShape) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    const ScreenPoint p = f.at(a1, b1), q = f.at(a2, b2);
    EntityTemplate.Colour = colour;
    EntityTemplate.X1 = CheckedFloat(p.x);
    EntityTemplate.Y1 = CheckedFloat(p.y);
    EntityTemplate.X2 = CheckedFloat(q.x);
    EntityTemplate.Y2 = CheckedFloat(q.y);
    AddTemplateEntity(w, Recorded::No);
}

// Studs at the pitch along a partition; none for a pitch of 0 or less.
LD studCount(LD length, LD pitch) { return pitch > 0 ? std::trunc(length / pitch) : 0; }

void partition(DrawingWindowBase& w, const Frame& f, LD length) {
    const LD W = WallBaseWidth, h = W / 2, q = W / 4, p = sitajip;
    line(w, f, MediumLineColour, true, 0, -h, length, -h);
    line(w, f, MediumLineColour, true, 0, h, length, h);
    const int n = int(studCount(length, p));
    for (int i = 1; i <= n; ++i) {
        const LD c = i * p;
        if (kabe == 0) {
            // A lipped C, open towards the end of the wall.
            line(w, f, ThickLineColour, false, c - q, -h, c + q, -h);
            line(w, f, ThickLineColour, false, c + q, -h, c + q, -h + 10);
            line(w, f, ThickLineColour, false, c + q, h - 10, c + q, h);
            line(w, f, ThickLineColour, false, c + q, h, c - q, h);
            line(w, f, ThickLineColour, false, c - q, h, c - q, -h);
        } else {
            line(w, f, ThickLineColour, false, c - q, -h, c + q, -h);
            line(w, f, ThickLineColour, false, c + q, -h, c + q, h);
            line(w, f, ThickLineColour, false, c + q, h, c - q, h);
            line(w, f, ThickLineColour, false, c - q, h, c - q, -h);
            line(w, f, ThinLineColour, false, c - q, -h, c + q, h);
        }
    }
    // Each finish layer's outer edge; the outer side lies at negative b.
    for (const int side : {-1, 1}) {
        const auto& s = side < 0 ? siage1 : siage2;
        const LD at[4] = {0, h + s[1] + s[2] + s[3], h + s[2] + s[3], h + s[3]};
        for (int k = 1; k <= 3; ++k)
            if (s[k] != 0)
                line(w, f, k == 1 ? ThickLineColour : MediumLineColour, true, 0, side * at[k], length, side * at[k]);
    }
}

// Joints of a panel wall: one at every panel length from the start (none
// for a pitch of 0 or less), and one at the end where the last falls short.
struct Joints {
    LD last = -1;   // the joints 0 .. last
    bool end = true;
};
Joints joints(LD length, LD pitch) {
    if (pitch == 0) return {};
    const LD n = std::trunc(length / pitch);
    return {n, n != length / pitch};
}

void panel(DrawingWindowBase& w, const Frame& f, LD length) {
    const LD h = WallBaseWidth / 2, p = sitajip;
    line(w, f, ThickLineColour, true, 0, -h, length, -h);
    line(w, f, ThickLineColour, true, 0, h, length, h);
    const Joints j = joints(length, p);
    for (LD i = 0; i <= j.last; ++i) line(w, f, MediumLineColour, true, i * p, -h, i * p, h);
    if (j.end) line(w, f, MediumLineColour, true, length, -h, length, h);
}

LD lineCount(LD length) {
    if (kabe == 2) {
        const Joints j = joints(length, sitajip);
        return 2 + std::max<LD>(j.last + 1, 0) + (j.end ? 1 : 0);
    }
    return 2 + 5 * studCount(length, sitajip) + 6;
}

void eraseGuide(DrawingWindowBase& w) {
    EraseSegmentBand(*w.image1->Canvas(), steps.guide, PreviewStillShown(w) ? 1 : 0);
}

void commit(DrawingWindowBase& w) {
    SetStatusText(kNextStart);
    const ScreenPoint b = BandBaseOnScreen();
    FirstPointTaken = ToolBusyFlag = 0;
    eraseGuide(w);
    TCanvas& c = *w.image1->Canvas();
    ScreenPoint e = RubberBandEnd();
    if (SnapHitNext) {
        e = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, e);
        SnapHitNext = 0;
    }
    TakeTypedEnd(w, {0, 0}, e);

    const LD s = GroupScale[CurrentGroup & 15], u = ScaleDenominator, z = Zoom;
    const LD dx = e.x - b.x, dy = e.y - b.y;
    const LD length = std::hypot(dx, dy) * (u / s) / z;
    if (!std::isfinite(length)) throw EMathError("no finite wall length");
    if (lineCount(length) > kMostLines) {
        StatusWarning = 1;
        SetStatusText("数値入力エラー");
        return;
    }
    const LD theta = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx);

    // The first generation stays empty: a wall takes two, as it always did.
    BeginShape();
    SetNewLine();
    SetPenLook();   // the auxiliary line type is not one of a wall's
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    EntityTemplate.Step = BeginDrawingOperation();
    const Frame f{BaseX, BaseY, std::cos(theta), std::sin(theta)};
    if (kabe <= 1) partition(w, f, length);
    else if (kabe == 2) panel(w, f, length);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (FirstPointTaken) return commit(w);
    // No guide is on the screen now: the last wall took its own away, and a
    // cancelled one went with the repaint.
    steps.guide.drawn = false;
    TakeFirstPoint(w, e);
}

// The guide from the start to the pointer, drawn over the one before.
void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = BandBaseOnScreen();
    EraseSegmentBand(c, steps.guide, CountErasePasses(EraseForm::Cover));
    SetPreviewPen(c, PreviewPen::Guide);
    DrawSegmentBand(c, steps.guide, {LD(std::nearbyint(b.x)), LD(std::nearbyint(b.y))}, {LD(e.x), LD(e.y)});
}

}  // namespace

extern const ToolArm WallTool = {nullptr, move, release, nullptr, nullptr, reset};
