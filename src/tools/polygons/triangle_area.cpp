/*
 * Measures triangles from a picked base and a snapped apex, marks them in the drawing and draws a
 * table of their areas. A release outside table placing takes the apex: it adds the height mark,
 * the base mark and a numbered circle, records the triangle, then hands back to entity picking for
 * the next base. StartTriangleTablePlacing switches to the table, whose outline follows the
 * pointer until a left click draws it. The recorded list is filtered by whether each sign still
 * stands, so undo needs no call into this code. FirstPointTaken and TriangleTablePlacing choose
 * the branch, so both paths must leave them cleared.
 */
#include "tools/polygons/triangle_area.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>
#include "calc/keisan.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/beep.h"
#include "platform/paintbox.h"
#include "render/dimensions.h"
#include "render/renderstate.h"
#include "render/repaint.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/pressstate.h"
#include "state/requests.h"
#include "state/text_settings.h"
#include "state/toolcodes.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"

namespace {

using LD = long double;
constexpr TColor NoColour = 0x1FFFFFFF;
// The count goes into ToolStepCounter as a uint8_t, and 255 is the largest that fits; one more
// would wrap to 0. At the limit apexStep beeps and records nothing.
constexpr size_t MostTriangles = 255;
constexpr const char* BasePrompt = "三角形の底辺を指示してください。";

// A measured triangle: base and height in metres, and the generation of its
// sign, which says whether it still stands in the drawing.
struct Triangle {
    float base, height;
    int32_t signStep;
};
// Kept in the order of making: a sign's number is the list size plus one at that moment, and the
// table numbers its rows by position.
std::vector<Triangle> triangles;

// The table's outline on the screen, as drawn.
struct Steps {
    bool shown = false;
    TRect box{};
};
Steps steps;
void reset() {
    steps = {};
    triangles.clear();
}

std::vector<Triangle> liveTriangles() {
    // A filtered copy: the list itself is left alone, so a triangle whose sign is redone counts
    // again until apexStep prunes.
    std::vector<Triangle> out;
    const uint8_t d = CurrentDrawing;
    for (const Triangle& t : triangles)
        if (EntityLive(t.signStep, d)) out.push_back(t);
    return out;
}

// Drawing units for one millimetre on paper: at a denominator of 100 and a group scale of 1 it
// gives 100, and textHeight gives 250. The mask keeps the group index within 0 to 15.
LD perMillimetre() { return LD(ScaleDenominator) / GroupScale[CurrentGroup & 15]; }
int32_t textHeight() { return int32_t(std::nearbyint(2.5L * perMillimetre())); }

void common(uint8_t kind, TColor colour) {
    TDrawEntity& t = EntityTemplate;
    t.Kind = kind;
    t.Group = CurrentGroup;
    t.Layer = CurrentLayer;
    t.Colour = colour;
    t.PolyIndex = 0;
    t.DrawState = -1;
    t.Z1 = t.Z2 = 0;
}

void segment(uint8_t kind, TColor colour, int32_t lineType, int32_t pattern, LD x1, LD y1, LD x2, LD y2) {
    common(kind, colour);
    // EntityTemplate is shared and keeps what the last shape left in it, so the fields that matter
    // here are set again for each entity.
    TDrawEntity& t = EntityTemplate;
    t.Text = " ";
    t.LineType = lineType;
    t.Width = 1;
    t.FillColour = kind == ekCircle ? NoColour : 0;
    t.BrushStyle = 2;
    t.Pattern = pattern;
    t.DrawMode = 1;
    t.X1 = CheckedFloat(x1), t.Y1 = CheckedFloat(y1), t.X2 = CheckedFloat(x2), t.Y2 = CheckedFloat(y2);
    // A mark keeps the angle and the ends its draw gives it.
    if (kind == ekTriangleAreaMark) {
        // For a mark this replaces the pattern passed in, and the ends may be changed next;
        // callers that read the template afterwards see the result.
        t.Pattern = DimensionAngle(t);
        TurnDimensionUpward(t);
    }
    AddEntityFromTemplate();
}

void text(const std::string& s, LD x1, LD y1, LD x2, LD y2) {
    common(ekText, PenColour);
    TDrawEntity& t = EntityTemplate;
    t.Text = s;
    // For a text the line fields serve otherwise: LineType takes ten times the height and Width
    // the font index.
    t.LineType = 10 * textHeight();
    t.Width = TextFontIndex;
    t.FillColour = 0;
    t.WorkMark = 0;
    t.BrushStyle = 0;
    t.Pattern = 0;
    t.DrawMode = 0;
    t.X1 = CheckedFloat(x1), t.Y1 = CheckedFloat(y1), t.X2 = CheckedFloat(x2), t.Y2 = CheckedFloat(y2);
    AddEntityFromTemplate();
}

// The foot of the perpendicular from a onto the line through b1, b2.
DrawingPoint foot(DrawingPoint a, DrawingPoint b1, DrawingPoint b2) {
    // Upright and level bases go first, since the slopes below would divide by zero. Otherwise the
    // base line meets its perpendicular through a: for a (0, 2) and base (0, 0) to (2, 2), m = 1,
    // c = 0, k = -1, which gives (1, 1).
    if (b1.x == b2.x) return {b1.x, a.y};
    if (b1.y == b2.y) return {a.x, b1.y};
    const LD m = (b1.y - b2.y) / (b1.x - b2.x), c = (b1.x * b2.y - b2.x * b1.y) / (b1.x - b2.x);
    const LD k = (b2.x - b1.x) / (b1.y - b2.y);
    const LD fx = (a.y - k * a.x - c) / (m - k);
    return {fx, m * fx + c};
}

// The centroid, where the medians from b1 and from a meet; on the base line
// (parallel medians) the foot.
DrawingPoint signPlace(DrawingPoint a, DrawingPoint b1, DrawingPoint b2, DrawingPoint f) {
    const DrawingPoint m1{(a.x + b2.x) / 2, (a.y + b2.y) / 2}, m2{(b1.x + b2.x) / 2, (b1.y + b2.y) / 2};
    // Median b1 -> m1 and median a -> m2 as p + t d.
    const LD d1x = m1.x - b1.x, d1y = m1.y - b1.y, d2x = m2.x - a.x, d2y = m2.y - a.y;
    const LD den = d1x * d2y - d1y * d2x;
    if (den == 0) return f;
    // With a (0, 3), b1 (0, 0) and b2 (3, 0), den is -6.75 and t is 2/3, giving the centroid (1,
    // 1).
    const LD t = ((a.x - b1.x) * d2y - (a.y - b1.y) * d2x) / den;
    return {b1.x + t * d1x, b1.y + t * d1y};
}

void apexStep(DrawingWindowBase& w, const ToolEvent&) {
    // Without a snapped point nothing is recorded, and as the mode stays, another release can try
    // again.
    if (!SnapHitFirst) {
        StatusWarning = 1;
        SetStatusText("頂点が見つかりません。");
        ToolBusyFlag = FirstPointTaken = 0;
        return;
    }
    const uint8_t d = CurrentDrawing;
    // An undone triangle is gone for good once a new one is made.
    triangles = liveTriangles();
    if (triangles.size() >= MostTriangles) {
        SnapHitFirst = 0;
        ToolBusyFlag = 0;
        MessageBeep(MB_OK);
        return;
    }
    const ScreenPoint apex{SnapFirstX, SnapFirstY};
    ShowSnapMarker(*w.image1->Canvas(), apex);
    // The snap is used up, so the next apex needs a fresh one.
    SnapHitFirst = 0;
    SetStatusText("左クリック：三角形の底辺の指示、右クリック：表の作成");
    const LD s = GroupScale[CurrentGroup & 15];
    const DrawingPoint a{PixelToDrawingX(apex.x, s), PixelToDrawingY(apex.y, s)};
    // The base's ends must already be in PickLine, in drawing units, before this step runs.
    const DrawingPoint b1{PickLine[0], PickLine[1]}, b2{PickLine[2], PickLine[3]};
    DrawingPoint f = foot(a, b1, b2);
    f = {CheckedFloat(f.x), CheckedFloat(f.y)};
    const LD u = perMillimetre();
    const int32_t figure = int32_t(std::nearbyint(u * FSSize / 10));

    BeginShape();
    segment(ekTriangleAreaMark, PenColour, figure, 0, a.x, a.y, f.x, f.y);
    // Measured from the ends as stored in the template, so the table agrees with the mark; swapped
    // ends would give the same length. Dividing by 1000 turns units into metres.
    const float height = float(std::hypot(LD(EntityTemplate.X2) - EntityTemplate.X1, LD(EntityTemplate.Y2) - EntityTemplate.Y1) / 1000);
    BeginShape();
    segment(ekTriangleAreaMark, NoColour, figure, 0, b1.x, b1.y, b2.x, b2.y);
    const float base = float(std::hypot(LD(EntityTemplate.X2) - EntityTemplate.X1, LD(EntityTemplate.Y2) - EntityTemplate.Y1) / 1000);
    const DrawingPoint c = signPlace(a, b1, b2, f);
    // The circle and its number share this last shape. The generation recorded below is read after
    // it, so the triangle counts as long as its sign lives, whatever becomes of the two marks.
    BeginShape();
    segment(ekCircle, PenColour, 1, 0, c.x - 2.5L * u, c.y - 2.5L * u, c.x + 2.5L * u, c.y + 2.5L * u);
    const LD h = textHeight();
    text(std::to_string(triangles.size() + 1), c.x - h / 2, c.y + h / 2, c.x + h / 2, c.y - h / 2);
    triangles.push_back({base, height, DrawingStep[d]});
    ToolStepCounter = uint8_t(triangles.size());
    w.ImageDraw2();
    ToolBusyFlag = 0;
    ToolMode = tmEditCommand;
    EditCommand = ecPickEntity;
    TriangleAreaPick = 1;
    // The texts the view showed in the tool's face take their own again.
    SyncViewWithTool(w);
}

TRect tableBox(int x, int y) {
    const LD n = LD(ToolStepCounter);
    // The same size as tableStep draws: 175 wide and 6 for each row, with two rows more for header
    // and total. Three triangles at Zoom 2 give 350 by 60 pixels.
    return {x, y, int(std::nearbyint(x + 175 * LD(Zoom))), int(std::nearbyint(y + 6 * (n + 2) * LD(Zoom)))};
}

void outlinePen(TCanvas& c) {
    c.Pen.Color = 0x808080;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    // Drawing the same rectangle twice in this mode restores the pixels, so erasing needs the same
    // pen and the exact box last drawn.
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
}

void eraseOutline(DrawingWindowBase& w) {
    // If the overlay was already wiped, a second drawing would put the outline back instead of
    // removing it.
    if (steps.shown && !PreviewOffScreen && !w.image1->OverlayWiped()) {
        TCanvas& c = *w.image1->Canvas();
        outlinePen(c);
        c.Rectangle(steps.box);
    }
    steps.shown = false;
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) return;
    eraseOutline(w);
    TCanvas& c = *w.image1->Canvas();
    outlinePen(c);
    steps.box = tableBox(e.x, e.y);
    c.Rectangle(steps.box);
    steps.shown = true;
}

// Three decimals (two for the total) after rounding to twelve significant digits.
std::string fixed(LD v, int decimals) { return FloatToStrF(v, ffFixed, 12, decimals); }

void tableStep(DrawingWindowBase& w, const ToolEvent& e) {
    eraseOutline(w);
    SetStatusText(BasePrompt);
    FirstPointTaken = ToolBusyFlag = TriangleTablePlacing = 0;
    ToolMode = tmEditCommand;
    EditCommand = ecPickEntity;
    TriangleAreaPick = 1;
    const std::vector<Triangle> rows = liveTriangles();
    const int n = int(rows.size());
    BeginShape();
    const LD s = GroupScale[CurrentGroup & 15], u = perMillimetre(), h = textHeight();
    const LD px = PixelToDrawingX(e.x, s), py = PixelToDrawingY(e.y, s);
    auto line = [&](LD x1, LD y1, LD x2, LD y2) { segment(ekLine, PenColour, 1, 0, px + x1 * u, py + y1 * u, px + x2 * u, py + y2 * u); };
    // The n + 2 rows need n + 3 lines: two triangles give lines at 0, 6, 12, 18 and 24. Only the
    // inner column dividers follow; the sides stay open.
    for (int i = 0; i <= n + 2; ++i) line(0, 6 * i, 175, 6 * i);
    for (int x : {15, 45, 75, 125}) line(x, 0, x, 6 * (n + 2));
    auto cell = [&](int row, int left, int right, const std::string& s) {
        const LD bottom = py + 6 * (row + 1) * u;
        text(s, px + left * u, bottom - h / 2, px + right * u, bottom);
    };
    const int rights[5] = {15, 45, 75, 125, 175};
    const int headerLeft[5] = {5, 25, 55, 90, 140}, rowLeft[5] = {5, 20, 50, 80, 130};
    const char* headers[5] = {"符号", "底辺", "高さ", "倍積", "面積"};
    for (int k = 0; k < 5; ++k) cell(0, headerLeft[k], rights[k], headers[k]);
    float total = 0;
    for (int k = 1; k <= n; ++k) {
        const Triangle& t = rows[size_t(k - 1)];
        const LD twice = LD(t.base) * t.height;
        const std::string area = fixed(twice / 2, 3);
        const std::string texts[5] = {std::to_string(k), fixed(t.base, 3) + "m", fixed(t.height, 3) + "m",
                                      fixed(twice, 3) + "㎡", area + "㎡"};
        for (int c = 0; c < 5; ++c) cell(k, rowLeft[c], rights[c], texts[c]);
        // Adds the area as printed, not the exact one, so the total matches the column: 1.234 by
        // 2.345 gives 1.446865, shown and added as 1.447.
        total = float(total + float(StrToFloat(area)));
    }
    cell(n + 1, rowLeft[0], rights[0], "面積計");
    cell(n + 1, rowLeft[4], rights[4], fixed(total, 2) + "㎡");
    w.ImageDraw2();
    SyncViewWithTool(w);
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken && !TriangleTablePlacing) return apexStep(w, e);
    // Other buttons are ignored here, and the outline goes on following the pointer.
    if (TriangleTablePlacing && e.button == Qt::LeftButton) tableStep(w, e);
}

}  // namespace

int32_t LiveTriangleCount() { return int32_t(liveTriangles().size()); }

void ForgetTriangles() { triangles.clear(); }

void StartTriangleTablePlacing(DrawingWindowBase& w) {
    StatusWarning = 0;
    SetStatusText("表の位置を指示してください。");
    TriangleAreaPick = 0;
    EditCommand = ecNone;
    ToolMode = tmTriangleAreaTable;
    ToolBusyFlag = FirstPointTaken = TriangleTablePlacing = PreviewEraseSkipOnce = 1;
    // tableBox takes its row count from here, so this must be set before the first move.
    ToolStepCounter = uint8_t(LiveTriangleCount());
    // Nothing is drawn yet; a stale box would otherwise be inverted onto the canvas by the first
    // move.
    steps.shown = false;
    // While the table is placed the view shows every text in the tool's face.
    SyncViewWithTool(w);
}

extern const ToolArm TriangleAreaTool = {nullptr, move, release, nullptr, nullptr, reset};
