// The stamp. A right click ends the series and a click over the drawing
// starts it again at the pointer; while it runs, each left click places the
// circle where the preview shows it, with the number one up (Ctrl: one down,
// not below 0; Alt: the same again).
#include "tools/architecture/stamp.h"
#include <QComboBox>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/canvas.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "render/texts.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/keystate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/annotation/textdlg.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"

using LD = long double;

namespace {

constexpr const char* kPlacing = "左クリック：スタンプの描画、Shiftキー：基準点の変更";

// The circle on the screen, as it was drawn: the erase draws this very one,
// while the paint box holds the picture it was drawn on.
struct Shown {
    bool drawn = false;
    ScreenPoint c;
    LD d = 0;
    TColor colour = 0;
    uint64_t serial = 0;
};
Shown shown;

// The numbers each stamp's generation took, in the drawing whose entity list
// it was made in.
struct StampNumber {
    const TDList* list = nullptr;
    int32_t generation = 0, shape = 0;
    uint8_t before = 0, used = 0;
};
std::vector<StampNumber> numbers;
KEEP_START_VALUE(shown, numbers);

void reset() { shown = {}; }

// Halves to even, as every pixel of the circle is rounded.
int32_t pixel(LD v) { return int32_t(std::nearbyint(v)); }

void circle(TCanvas& c, const Shown& s) {
    c.Pen.Color = s.colour;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    const LD r = s.d / 2;
    c.Ellipse(pixel(s.c.x - r), pixel(s.c.y - r), pixel(s.c.x + r), pixel(s.c.y + r));
}

// The next number for the release's keys: exactly Ctrl steps back (0 stays),
// exactly Alt repeats, anything else steps on (255 is followed by 0).
uint8_t nextNumber(uint8_t n, TShiftState keys) {
    if (keys == TShiftState(ssCtrl)) return n == 0 ? 0 : uint8_t(n - 1);
    if (keys == TShiftState(ssAlt)) return n;
    return uint8_t(n + 1);
}

void keepNumbers(int32_t generation, int32_t shape, uint8_t before, uint8_t used) {
    const TDList* list = DrawingEntities[CurrentDrawing];
    // Lists of drawings since closed, and generations this one overwrites, are gone.
    std::erase_if(numbers, [&](const StampNumber& n) {
        if (n.list == list) return n.generation >= generation;
        for (int s = 1; s <= BatchSlot; ++s)
            if (DrawingEntities[s] == n.list) return false;
        return true;
    });
    numbers.push_back({list, generation, shape, before, used});
}

// The stamp of the generations low < g <= high whose records the drawing
// still holds: the oldest or the newest; nullptr when none.
const StampNumber* stampBetween(uint8_t d, int32_t low, int32_t high, bool oldest) {
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return nullptr;
    const TDList* list = DrawingEntities[d];
    std::vector<const StampNumber*> found;
    for (const StampNumber& n : numbers)
        if (n.list == list && n.generation > low && n.generation <= high) found.push_back(&n);
    if (found.empty()) return nullptr;
    // A generation given again to another operation after an undo holds no stamp of ours.
    std::vector<const StampNumber*> held;
    for (const TDrawEntity& e : EntitiesOf(list)) {
        if (e.Step <= low || e.Step > high) continue;
        for (const StampNumber* n : found)
            if (n->generation == e.Step && n->shape == e.ShapeNo) held.push_back(n);
        if (held.size() == found.size()) break;
    }
    if (held.empty()) return nullptr;
    auto byGeneration = [](const StampNumber* a, const StampNumber* b) { return a->generation < b->generation; };
    return oldest ? *std::min_element(held.begin(), held.end(), byGeneration)
                  : *std::max_element(held.begin(), held.end(), byGeneration);
}

// The face of the text dialog's list at the current font index.
std::string stampFace() {
    const QComboBox* list = TextDlg ? TextDlg->ComboBox3 : nullptr;
    if (list && TextFontIndex < list->count()) return list->itemText(TextFontIndex).toStdString();
    return DefaultTextFace;
}

TDrawEntity stampLook(uint8_t kind) {
    TDrawEntity e;
    e.Kind = kind;
    e.Group = CurrentGroup;
    e.Layer = CurrentLayer;
    e.BrushStyle = 2;
    e.Text = " ";
    e.Step = EntityTemplate.Step;
    e.ShapeNo = EntityTemplate.ShapeNo;
    e.DrawState = -1;
    return e;
}

void add(DrawingWindowBase& w, const TDrawEntity& e) {
    EntityTemplate = e;
    AddTemplateEntity(w, Recorded::No);
}

void addText(DrawingWindowBase& w, const std::string& text, LD ax, LD ay, int32_t size, const TDrawEntity& corner) {
    TDrawEntity t = stampLook(ekText);
    t.Text = text;
    t.Colour = 0;
    t.LineType = size;
    t.Width = TextFontIndex;
    t.X1 = PreviewWorldX(ax), t.Y1 = PreviewWorldY(ay);
    t.X2 = corner.X2, t.Y2 = corner.Y2;
    add(w, t);
}

void place(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint c = StampCentre(SnapOrClick(w, ev));
    const LD d = StampDiameterPixels(), r = d / 2;
    NewEndX = float(c.x), NewEndY = float(c.y);
    BeginShape();
    SetStatusText("左クリック：スタンプの描画、Shiftキー：基準点の変更、右クリック：終了");
    PreviewDrawn = 0;

    TDrawEntity ring = stampLook(ekCircle);
    ring.Colour = PenColour;
    ring.LineType = 1;
    ring.Width = 1;
    ring.X1 = PreviewWorldX(c.x - r), ring.Y1 = PreviewWorldY(c.y - r);
    ring.X2 = PreviewWorldX(c.x + r), ring.Y2 = PreviewWorldY(c.y + r);
    add(w, ring);
    TDrawEntity corner = ring;
    if (StampKind == 1) {
        TDrawEntity line = stampLook(ekLine);
        line.Colour = PenColour;
        line.LineType = 1;
        line.Width = 1;
        line.X1 = PreviewWorldX(c.x - r), line.Y1 = PreviewWorldY(c.y);
        line.X2 = PreviewWorldX(c.x + r), line.Y2 = PreviewWorldY(c.y);
        add(w, line);
        corner = line;
    }

    const uint8_t before = StampCounter;
    StampCounter = nextNumber(StampCounter, ev.shift);
    keepNumbers(EntityTemplate.Step, EntityTemplate.ShapeNo, before, StampCounter);
    const std::string number = std::to_string(StampCounter);

    // The characters are 4/9 of the diameter high.
    const LD h = LD(StampDiameter) / 2.25L;
    const int32_t size = int32_t(std::nearbyint(10 * h));
    const LD height = std::nearbyint(size * PreviewPixels(1) / 10.0L);
    if (StampKind == 0) {
        const std::string text = StampConstantOnTop ? StampText + number : number + StampText;
        const QSizeF e = StampTextExtent(text, height);
        addText(w, text, c.x - e.width() / 2, c.y + e.height() / 2, size, corner);
    } else {
        const LD below = c.y + PreviewPixels(h);
        const LD numberY = StampConstantOnTop ? below : c.y, constantY = StampConstantOnTop ? c.y : below;
        addText(w, number, c.x - StampTextExtent(number, height).width() / 2, numberY, size, corner);
        addText(w, StampText, c.x - StampTextExtent(StampText, height).width() / 2, constantY, size, corner);
    }
    w.ImageDraw2();
}

// A right click ends the series: the circle goes and the next one starts at 1.
void end(DrawingWindowBase& w) {
    EraseStampCircle(w);
    PreviewDrawn = ToolBusyFlag = FirstPointTaken = 0;
    StampCounter = 0;
    SetStatusText("画面のクリックでスタンプを再開します。");
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) {
        FirstPointTaken = 1;
        LastPointer = TPoint{ev.x, ev.y};
        NewEndX = float(ev.x), NewEndY = float(ev.y);
        SetStatusText(kPlacing);
        return;
    }
    if (ev.button == Qt::LeftButton) place(w, ev);
    else if (ev.button == Qt::RightButton) end(w);
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    const ScreenPoint p{LD(ev.x), LD(ev.y)};
    const ScreenPoint c = StampCentre(p);
    OldEndX = NewEndX, OldEndY = NewEndY;
    NewEndX = float(c.x), NewEndY = float(c.y);
    EraseStampCircle(w);
    DrawStampCircle(w, c);
    PreviewDrawn = 1;
    PreviewPointX = ev.x, PreviewPointY = ev.y;
    WorkSegment[0] = float(c.x - p.x), WorkSegment[1] = float(c.y - p.y);
}

}  // namespace

LD StampDiameterPixels() { return PreviewPixels(StampDiameter); }

ScreenPoint StampCentre(ScreenPoint p) {
    const DrawingPoint r = TurnedOffset(StampOffsetX, StampOffsetY);
    RotatedOffsetX = PreviewPixels(r.x), RotatedOffsetY = PreviewPixels(r.y);
    const QPointF shift = StampCentreOffset(ToolStepCounter <= 4 ? ToolStepCounter : 0, float(StampDiameterPixels()));
    return {p.x + RotatedOffsetX + shift.x(), p.y + RotatedOffsetY + shift.y()};
}

void DrawStampCircle(DrawingWindowBase& w, ScreenPoint c) {
    shown = {true, c, StampDiameterPixels(), PenColour, w.image1->RefillSerial()};
    circle(*w.image1->Canvas(), shown);
}

void EraseStampCircle(DrawingWindowBase& w) {
    if (shown.drawn && shown.serial == w.image1->RefillSerial() && PreviewStillShown(w))
        circle(*w.image1->Canvas(), shown);
    shown.drawn = false;
}

void StampShiftKeyUp(DrawingWindowBase& w) {
    ToolStepCounter = uint8_t((ToolStepCounter + 1) % 5);
    if (!FirstPointTaken || !(StampDiameterPixels() > 0)) return;
    EraseStampCircle(w);
    const ScreenPoint c = StampCentre({LD(PreviewPointX), LD(PreviewPointY)});
    NewEndX = float(c.x), NewEndY = float(c.y);
    DrawStampCircle(w, c);
    PreviewDrawn = 1;
}

QSizeF StampTextExtent(const std::string& text, LD height) {
    // Outlines scale with their size: a face thousands of pixels high is
    // measured at a size the font engine handles well.
    constexpr LD reference = 1000;
    const LD scale = height > reference ? height / reference : 1;
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas c(&scratch);
    TLogFont lf = TextLogFont;
    lf.lfHeight = int32_t(std::nearbyint(height / scale));
    lf.lfWidth = lf.lfEscapement = lf.lfWeight = 0;
    lf.lfFaceName = stampFace();
    UseTextFont(c, lf);
    return {double(c.TextWidth(text) * scale), double(c.TextHeight(text) * scale)};
}

void FollowStampsUndone(uint8_t slot, int32_t stepBefore) {
    if (const StampNumber* n = stampBetween(slot, DrawingStep[slot], stepBefore, true)) StampCounter = n->before;
}

void FollowStampsRedone(uint8_t slot, int32_t stepBefore) {
    if (const StampNumber* n = stampBetween(slot, stepBefore, DrawingStep[slot], false)) StampCounter = n->used;
}

extern const ToolArm StampTool = {nullptr, move, release, nullptr, nullptr, reset};
