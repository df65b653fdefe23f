// Fills inside a boundary: every release fills the area clicked into, and
// the tool stays for the next. The search and the trace work on lists of
// their own; only a figure that stands begins a generation, so a fill that
// finds nothing leaves the drawing and its undo as they were. The search
// marks the area in a buffer of its own, so the view needs no repair and
// only the new figure is drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include "platform/canvas.h"
#include "platform/paintbox.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "state/colour_settings.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "platform/cursors.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/polygons/fill_search.h"

namespace {

constexpr const char* NothingClosed = "閉図形を検出できません。";

bool filledKinds() { return FillMode >= 1 && FillMode <= 5; }
bool pictureFill() { return FillMode == 1 || FillMode == 2; }

// The hourglass while the fill works.
struct BusyCursor {
    BusyCursor() { SetScreenCursor(crHourGlass); }
    ~BusyCursor() { SetScreenCursor(crDefault); }
};

// What every record of a fill shares: the current group and layer and the
// fill, without a pen but for a gradation's colours.
void setFillLook(int32_t pictureId, uint16_t plainBrush) {
    EntityTemplate.Text = " ";
    EntityTemplate.Group = CurrentGroup;
    EntityTemplate.Layer = CurrentLayer;
    EntityTemplate.BrushStyle = plainBrush;
    SetFaceFill(pictureId, FaceKind::Figure);
    if (FillMode < 3 || FillMode > 5) {
        EntityTemplate.LineType = 7;
        EntityTemplate.Width = uint8_t(PenWidth);
    }
    EntityTemplate.WorkMark = 0;
    EntityTemplate.SavedColour = 0;
    // New records, whatever a pending copy left in the template.
    EntityTemplate.DrawState = -1;
}

int32_t pictureOver(float x1, float y1, float x2, float y2) {
    const DrawingPoint box[2] = {{x1, y1}, {x2, y2}};
    return AddFillPicture(box);
}

void addRecord(DrawingWindowBase& w, const FillEdge& e) {
    EntityTemplate.Kind = e.arc ? (filledKinds() ? ekFilledArc : ekArc) : (filledKinds() ? ekFilledEdge : ekLine);
    EntityTemplate.SavedColour = e.savedColour;
    AddEdge(w, {e.x1, e.y1}, {e.x2, e.y2}, e.polyIndex, e.z1, e.z2, false);
}

// The rings as one figure: in the picture fills a picture item for each
// ring (a closing bridge after the last takes the last one), the filled
// edges, and without a fill kind the same edges once more in the brush colour.
void addFigure(DrawingWindowBase& w, const FillSearch& s, const std::vector<FillEdge>& edges) {
    BeginShape();
    std::vector<int32_t> pictures(size_t(edges.back().pass) + 1, 0);
    if (pictureFill()) {
        std::vector<bool> ring(pictures.size(), false);
        for (const FillEdge& e : edges) ring[size_t(e.pass)] = ring[size_t(e.pass)] || !e.bridge;
        // The picture lies over the rings' box, as the draw lays it; an arc's
        // reach is not in its ends, so a ring with arcs keeps the searched area's.
        float x1 = s.worldLeft, y1 = s.worldTop, x2 = s.worldRight, y2 = s.worldBottom;
        if (std::none_of(edges.begin(), edges.end(), [](const FillEdge& e) { return e.arc; })) {
            x1 = y1 = std::numeric_limits<float>::max(), x2 = y2 = std::numeric_limits<float>::lowest();
            for (const FillEdge& e : edges)
                if (!e.bridge)
                    x1 = std::min({x1, e.x1, e.x2}), y1 = std::min({y1, e.y1, e.y2}),
                    x2 = std::max({x2, e.x1, e.x2}), y2 = std::max({y2, e.y1, e.y2});
        }
        int32_t id = 0;
        for (size_t pass = 0; pass < pictures.size(); ++pass) {
            if (ring[pass]) id = pictureOver(x1, y1, x2, y2);
            pictures[pass] = id;
        }
    }
    for (const FillEdge& e : edges) {
        setFillLook(pictures[size_t(e.pass)], 0);
        addRecord(w, e);
    }
    if (filledKinds()) return;
    for (const FillEdge& e : edges) {
        setFillLook(0, 0);
        EntityTemplate.Colour = BrushColour;
        EntityTemplate.LineType = 6;
        EntityTemplate.Width = 1;
        EntityTemplate.BrushStyle = 2;
        EntityTemplate.Pattern = 0;
        EntityTemplate.DrawMode = 1;
        addRecord(w, e);
    }
}

// Too few crossings: the first circle around the click that nothing
// crossed, filled. False when there is none.
bool fillCircle(DrawingWindowBase& w, const FillSearch& s, int x, int y) {
    if (!PaintCircleBounds) return false;
    const long double scale = GroupScale[CurrentGroup & 15];
    const float px = float(ViewOriginX / scale + x * (ScaleDenominator / scale) / Zoom);
    const float py = float(ViewOriginY / scale + y * (ScaleDenominator / scale) / Zoom);
    for (const FillCandidate& c : s.candidates) {
        if (!c.entity || c.kind != ekCircle || c.mark != fmNoPoint) continue;
        const FillCircle k = CircleOf(*c.entity);
        if (std::hypot(k.cx - px, k.cy - py) >= k.r) continue;
        const TDrawEntity& circle = *c.entity;
        BeginShape();
        const int32_t id = pictureFill() ? pictureOver(circle.X1, circle.Y1, circle.X2, circle.Y2) : 0;
        setFillLook(id, 2);
        EntityTemplate.Kind = filledKinds() ? ekFilledCircle : ekCircle;
        AddEdge(w, {circle.X1, circle.Y1}, {circle.X2, circle.Y2}, 0, 0, 0, false);
        return true;
    }
    return false;
}

// The marks of the last fill: the next one reuses their memory.
TFloodArea& marksBuffer() {
    static TFloodArea marks;
    return marks;
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !w.BackImage) return;
    const BusyCursor busy;
    TBitmap& picture = w.BackImage->Picture();
    const FillSurface surface{w.BackImage->Canvas(), picture.Width(), picture.Height(), BackOffsetX[d],
                              BackOffsetY[d]};
    TFloodArea& marks = marksBuffer();
    FillSearch s = SearchFill(surface, e.x, e.y, marks);
    const TDList* list = DrawingEntities[d];
    const TDListNode* before = list ? list->last : nullptr;
    bool filled = false, added = false;
    if (s.minPoints > s.points.size()) {
        filled = added = fillCircle(w, s, e.x, e.y);
    } else {
        const std::vector<FillEdge> edges =
            TraceFillOutline(s.candidates, ProbeEdgePoints(surface, marks, s.points), PaintHollow != 0);
        added = !edges.empty();
        if (added) addFigure(w, s, edges);
        filled = true;   // a ring that does not close goes without a word
    }
    // The gesture of the tool the fill button stands in for goes on when
    // the button comes up: its busy flag is not the click's.
    if (!FirstPointTaken) ToolBusyFlag = 0;
    // The figure drawn over the view as any new figure is, with what the
    // search's walk met that the draw would clean up or draw.
    if (added) {
        for (TDrawEntity& made : EntitiesAfter(list, before)) s.drawnNext.push_back(&made);
        ImageDrawRecords(w, s.drawnNext);
    }
    if (!filled) {
        StatusWarning = 1;
        SetStatusText(NothingClosed);
    }
}

}  // namespace

extern const ToolArm FillTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
