// The box of the both-button zoom gesture. Its direction from the start says
// what the release will do (actual size, enlarge, shrink, previous or whole
// view), shown by the box's colour and the paint box's hint; with the
// automatic palettes a later change of direction chooses a palette instead.
#include <cstdlib>
#include <QString>
#include "pointer/moveparts.h"
#include "state/pressstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/windowvars.h"

namespace {

struct BoxClass {
    TColor colour;
    const char* hint;
    uint8_t gestureClass;   // 0: the actual-size row, which has none
};

// The rows of the box from s to corner c, first match wins; false when the
// box lies in none of them (straight up, down or left of the start).
bool classify(TPoint s, TPoint c, BoxClass& out) {
    if (s.x < c.x && std::abs(s.y - c.y) < 5) out = {0x808080, "原寸", 0};
    else if (s.y > c.y && s.x < c.x) out = {0x808000, "全画面", 4};
    else if (s.y < c.y && s.x < c.x) out = {BackColour == 0x808000 ? TColor(0x800000) : TColor(0x0000FF), "拡大", 1};
    else if (s.y < c.y && s.x > c.x) out = {0x008080, "前画面", 3};
    else if (s.y > c.y && s.x > c.x) out = {0x800080, "縮小", 2};
    else return false;
    return true;
}

// Sets the pen and the hint of the box's class; the class row when it has one.
bool penOfBox(DrawingWindowBase& w, TPoint s, TPoint c, BoxClass& row) {
    if (!classify(s, c, row)) return false;
    TCanvas& canvas = *w.image1->Canvas();
    canvas.Pen.Width = 2;
    canvas.Pen.Color = row.colour;
    w.image1->setToolTip(QString::fromUtf8(row.hint));
    return true;
}

// The box is drawn in not-xor mode, so drawing it again takes it away.
void boxPen(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
}

// A box not yet pulled open was never drawn, so it is never erased either.
void drawBox(DrawingWindowBase& w, TPoint s, TPoint c) {
    if (s.x == c.x && s.y == c.y) return;
    w.image1->Canvas()->Rectangle(s.x, s.y, c.x, c.y);
}

void pickPalette(const BoxClass& row) {
    if (!ToolBox3 || row.gestureClass == 0) return;
    if (ZoomGestureClass == 0) ZoomGestureClass = row.gestureClass;
    else if (ZoomGestureClass != row.gestureClass) PaletteGesture = row.gestureClass;
}

const char* paletteHint(uint8_t palette) {
    switch (palette) {
    case 1: return "Draw";
    case 2: return "Snap";
    case 3: return "Property";
    case 4: return "Modify";
    }
    return nullptr;
}

}  // namespace

void DrawZoomBox(DrawingWindowBase& w, int X, int Y) {
    boxPen(w);
    if (std::abs(GestureLast.x - GestureStart.x) > 2 || std::abs(GestureLast.y - GestureStart.y) > 2)
        ZoomGestureMoved = 1;
    // The palette follows the box of the previous move, which is the one erased now.
    BoxClass row;
    if (penOfBox(w, GestureStart, GestureLast, row)) pickPalette(row);
    drawBox(w, GestureStart, GestureLast);
    const TPoint now{X, Y};
    penOfBox(w, GestureStart, now, row);
    drawBox(w, GestureStart, now);
    GestureLast = now;
    if (ToolBox3 && PaletteGesture != 0)
        if (const char* hint = paletteHint(PaletteGesture)) w.image1->setToolTip(QString::fromUtf8(hint));
}

void EraseZoomBox(DrawingWindowBase& w) {
    boxPen(w);
    BoxClass row;
    penOfBox(w, GestureStart, GestureLast, row);
    drawBox(w, GestureStart, GestureLast);
}
