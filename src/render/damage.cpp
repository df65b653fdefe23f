// The boxes erasers paint over and the repair that draws the view again
// inside them with the full repaint's own drawing functions.
#include "render/damage.h"
#include <QRegion>
#include <algorithm>
#include <cmath>
#include "input/toolstate.h"
#include "render/kind_blocks.h"
#include "render/points.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "render/texts.h"
#include "window/windowvars.h"

namespace {

// Beyond every pen width, snap mark (3 pixels) and rounding of the blocks.
constexpr long double BaseMargin = 8;

// The extra reach of the glyphs and marks of texts, points and dimensions
// beyond their anchor points, in pixels.
long double reachOf(const TDrawEntity& e) {
    const long double unit = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    switch (e.Kind) {
    case ekText: {
        // Any angle and either writing direction: a square of the whole run.
        const long double h = std::fabs(e.LineType / TextSizeDivisor(e) * Zoom);
        const long double w = std::fabs(e.FillColour * 0.85L / unit / 10 * Zoom);
        return (long double)(e.Text.size() + 2) * std::max({h, w, 1.0L}) * 1.5L;
    }
    case ekPoint: return 8 * (long double)PointSizeUnit(Zoom);
    case ekDimension: case ekTriangleAreaMark: {
        // The value beside the line and the end marks at its ends.
        const long double h = std::fabs(e.LineType / unit * Zoom);
        return (long double)std::max<size_t>(16, e.Text.size() + 4) * std::max(h, 1.0L) + 16;
    }
    default: return 0;
    }
}

struct WorldBox {
    long double l, t, r, b;
};

WorldBox worldBoxOf(const TDrawEntity& e) {
    const long double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
    switch (e.Kind) {
    case ekArc: case ekSector: case ekFilledArc: {
        const long double r = std::fabs(x2);
        return {x1 - r, y1 - r, x1 + r, y1 + r};
    }
    case ekEllipticalArc: case ekEllipse: case ekFilledEllipse: case ekFilledEllipticalArc: {
        const long double r = std::max(std::fabs(x2), std::fabs(x2 * y2));
        return {x1 - r, y1 - r, x1 + r, y1 + r};
    }
    case ekText: case ekPoint: return {x1, y1, x1, y1};
    default: return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
}

// A run the outline block assembles over several records: the edges of a
// closed figure or the members of a chain. It is drawn whole or not at all.
bool opensOrContinuesRun(const TDrawEntity& e) {
    return e.PolyIndex < 0 || ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour < 0);
}
bool closesRun(const TDrawEntity& e) {
    return e.PolyIndex > 0 || ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour > 0);
}

// The damage on a grid of tiles of the back image: many boxes merge into a
// few bands of the clip, and whether a box meets the damage is four lookups
// of the tiles' running sums, however many boxes there were.
constexpr int Tile = 16;

struct DamageArea {
    int columns = 0, rows = 0;
    int ox = 0, oy = 0;                 // the back image's margin
    std::vector<uint8_t> marked;        // rows x columns
    std::vector<int32_t> sums;          // (rows + 1) x (columns + 1): marked tiles above and left

    DamageArea(const RenderSurface& s, const std::vector<TRect>& boxes) : ox(OffsetX()), oy(OffsetY()) {
        columns = std::max(1, (s.BackWidth + Tile - 1) / Tile);
        rows = std::max(1, (s.BackHeight + Tile - 1) / Tile);
        marked.assign(size_t(rows) * columns, 0);
        for (const TRect& b : boxes) {
            const int c0 = std::clamp(b.Left / Tile, 0, columns - 1), c1 = std::clamp((b.Right - 1) / Tile, 0, columns - 1);
            const int r0 = std::clamp(b.Top / Tile, 0, rows - 1), r1 = std::clamp((b.Bottom - 1) / Tile, 0, rows - 1);
            for (int r = r0; r <= r1; ++r) std::fill_n(marked.begin() + size_t(r) * columns + c0, c1 - c0 + 1, 1);
        }
        sums.assign(size_t(rows + 1) * (columns + 1), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                sums[size_t(r + 1) * (columns + 1) + c + 1] = marked[size_t(r) * columns + c] +
                                                              sums[size_t(r) * (columns + 1) + c + 1] +
                                                              sums[size_t(r + 1) * (columns + 1) + c] -
                                                              sums[size_t(r) * (columns + 1) + c];
    }
    // Marked tiles in rows r0..r1, columns c0..c1 (clamped).
    int32_t count(int c0, int r0, int c1, int r1) const {
        c0 = std::max(c0, 0), r0 = std::max(r0, 0), c1 = std::min(c1, columns - 1), r1 = std::min(r1, rows - 1);
        if (c0 > c1 || r0 > r1) return 0;
        const auto at = [&](int r, int c) { return sums[size_t(r) * (columns + 1) + c]; };
        return at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0);
    }
    // A box in paint-box pixels.
    bool meets(const TRect& box) const {
        const int l = box.Left + ox, t = box.Top + oy, r = box.Right - 1 + ox, b = box.Bottom - 1 + oy;
        if (r < 0 || b < 0) return false;
        return count(l < 0 ? 0 : l / Tile, t < 0 ? 0 : t / Tile, r / Tile, b / Tile) > 0;
    }
    // The share of the paint box's tiles that are marked.
    double coverOfView(int paintWidth, int paintHeight) const {
        const int c0 = ox / Tile, r0 = oy / Tile;
        const int c1 = (ox + paintWidth - 1) / Tile, r1 = (oy + paintHeight - 1) / Tile;
        const double all = double(std::max(0, std::min(c1, columns - 1) - c0 + 1)) * std::max(0, std::min(r1, rows - 1) - r0 + 1);
        return all > 0 ? count(c0, r0, c1, r1) / all : 0;
    }
    // The marked tiles as a clip: runs of a row as one rectangle each.
    QRegion region() const {
        std::vector<QRect> runs;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns;) {
                if (!marked[size_t(r) * columns + c]) {
                    ++c;
                    continue;
                }
                const int from = c;
                while (c < columns && marked[size_t(r) * columns + c]) ++c;
                runs.emplace_back(from * Tile, r * Tile, (c - from) * Tile, Tile);
            }
        }
        QRegion out;
        out.setRects(runs.data(), int(runs.size()));
        return out;
    }
};

bool meetsDamage(const DamageArea& a, const TDrawEntity& e) {
    if (e.Step < 1 || e.Step > DrawingStep[CurrentDrawing]) return false;
    const std::optional<TRect> box = EntityScreenBox(e);
    return box && a.meets(*box);
}

void redrawEntities(const RenderSurface& s, const DamageArea& a) {
    TDList* list = DrawingEntities[CurrentDrawing];
    PolyCursor = -1;
    ChainOpen = 0;
    PolyBoxStarted = 0;
    if (s.StyleLine) s.StyleLine->Canvas = s.Back;
    std::vector<TDrawEntity*> run;
    bool runMeets = false;
    auto draw = [&](TDrawEntity& e) {
        // A repair changes the screen only: what the drawing functions write
        // back (a dimension's angle and value, an arc's angles, the marks of
        // a pending draw or erase) stays as the model has it.
        const TDrawEntity kept = e;
        DrawEntityInRedraw(s, e);
        e = kept;
    };
    for (TDrawEntity& e : EntitiesOf(list)) {
        const bool inRun = !run.empty() || opensOrContinuesRun(e) || closesRun(e);
        if (!inRun) {
            if (meetsDamage(a, e)) draw(e);
            continue;
        }
        run.push_back(&e);
        runMeets = runMeets || meetsDamage(a, e);
        if (!closesRun(e)) continue;
        if (runMeets)
            for (TDrawEntity* m : run) draw(*m);
        run.clear();
        runMeets = false;
    }
    if (runMeets)
        for (TDrawEntity* m : run) draw(*m);
    if (list) list->cursor = nullptr;
    SelectionFillDrawn = 0;
}

}  // namespace

std::optional<TRect> EntityScreenBox(const TDrawEntity& e) {
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const WorldBox w = worldBoxOf(e);
    const long double margin = BaseMargin + e.Width + reachOf(e);
    const long double l = t.X(w.l) - margin, r = t.X(w.r) + margin;
    const long double top = t.Y(w.t) - margin, b = t.Y(w.b) + margin;
    if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(top) || !std::isfinite(b)) return std::nullopt;
    return Rect(RoundPixel(float(std::min(l, r))), RoundPixel(float(std::min(top, b))),
                RoundPixel(float(std::max(l, r))) + 1, RoundPixel(float(std::max(top, b))) + 1);
}

BackView CurrentBackView() {
    return {Zoom, ViewOriginX, ViewOriginY, float(ScaleDenominator), PaperWidth, PaperHeight};
}

void RecordDamage(const TRect& box) {
    if (box.Right <= box.Left || box.Bottom <= box.Top) return;
    EraseDamage.push_back(box);
}

void RecordEntityDamage(const RenderSurface& s, const TDrawEntity& e) {
    if (Is3DView) return RecordDamage(Rect(0, 0, s.BackWidth, s.BackHeight));
    const std::optional<TRect> box = EntityScreenBox(e);
    if (!box) return;
    const int ox = OffsetX(), oy = OffsetY();
    // Kept within the back image: far boxes would only widen the bounds.
    RecordDamage(Rect(std::max(box->Left + ox, 0), std::max(box->Top + oy, 0), std::min(box->Right + ox, s.BackWidth),
                      std::min(box->Bottom + oy, s.BackHeight)));
}

KeptRecords::KeptRecords(uint8_t drawing) : drawing_(drawing) {
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[drawing])) records_.push_back(e);
}

KeptRecords::~KeptRecords() {
    size_t k = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[drawing_])) {
        if (k == records_.size()) break;
        e = std::move(records_[k++]);
    }
}

void RecordEntityDamage(const TDrawEntity& e) {
    if (Is3DView) return RecordDamage(Rect(0, 0, INT32_MAX / 2, INT32_MAX / 2));
    const std::optional<TRect> box = EntityScreenBox(e);
    if (!box) return;
    const int ox = OffsetX(), oy = OffsetY();
    RecordDamage(Rect(std::max(box->Left + ox, 0), std::max(box->Top + oy, 0), std::max(box->Right + ox, 0),
                      std::max(box->Bottom + oy, 0)));
}

DrawnOverLater::DrawnOverLater(const RenderSurface& s) : s_(s), ox_(OffsetX()), oy_(OffsetY()) {
    columns_ = std::max(1, (s.BackWidth + Tile - 1) / Tile);
    rows_ = std::max(1, (s.BackHeight + Tile - 1) / Tile);
}

void DrawnOverLater::Drawn(const TDrawEntity& e) {
    if (Is3DView) return;
    const std::optional<TRect> box = EntityScreenBox(e);
    if (!box) return;
    // The grid and the paper's frame lie over every entity in a repaint.
    if (!frame_) frame_ = PaperFrameBox().value_or(Rect(0, 0, 0, 0));
    const TRect& f = *frame_;
    const bool meetsFrame = box->Left < f.Right && f.Left < box->Right && box->Top < f.Bottom && f.Top < box->Bottom &&
                            !(box->Left > f.Left && box->Right < f.Right - 1 && box->Top > f.Top && box->Bottom < f.Bottom - 1);
    if (ShowGrid || meetsFrame) RecordEntityDamage(s_, e);
    if (marked_.empty()) marked_.assign(size_t(rows_) * columns_, 0);
    const int c0 = std::clamp((box->Left + ox_) / Tile, 0, columns_ - 1);
    const int c1 = std::clamp((box->Right - 1 + ox_) / Tile, 0, columns_ - 1);
    const int r0 = std::clamp((box->Top + oy_) / Tile, 0, rows_ - 1);
    const int r1 = std::clamp((box->Bottom - 1 + oy_) / Tile, 0, rows_ - 1);
    if (box->Right + ox_ <= 0 || box->Bottom + oy_ <= 0 || box->Left + ox_ >= s_.BackWidth || box->Top + oy_ >= s_.BackHeight)
        return;
    for (int r = r0; r <= r1; ++r) std::fill_n(marked_.begin() + size_t(r) * columns_ + c0, c1 - c0 + 1, 1);
    any_ = true;
}

bool DrawnOverLater::meets(const TRect& box) const {
    const int l = box.Left + ox_, t = box.Top + oy_, r = box.Right - 1 + ox_, b = box.Bottom - 1 + oy_;
    if (r < 0 || b < 0 || l >= s_.BackWidth || t >= s_.BackHeight) return false;
    const int c0 = std::max(l, 0) / Tile, c1 = std::min(r / Tile, columns_ - 1);
    const int r0 = std::max(t, 0) / Tile, r1 = std::min(b / Tile, rows_ - 1);
    for (int row = r0; row <= r1; ++row)
        for (int c = c0; c <= c1; ++c)
            if (marked_[size_t(row) * columns_ + c]) return true;
    return false;
}

void DrawnOverLater::Passed(const TDrawEntity& e) {
    if (!any_) return;
    const std::optional<TRect> box = EntityScreenBox(e);
    if (box && meets(*box)) RecordEntityDamage(s_, e);
}

Repair RepairDamageOn(const RenderSurface& s) {
    if (EraseDamage.empty()) return Repair::Done;
    std::vector<TRect> boxes;
    boxes.swap(EraseDamage);
    if (Is3DView || !s.Back || CurrentDrawing < 1 || !(BackImageView == CurrentBackView())) return Repair::WholeView;
    const DamageArea a(s, boxes);
    // Most of the view damaged: one pass over everything costs less than
    // a clipped one that draws nearly all of it.
    if (a.coverOfView(s.PaintWidth, s.PaintHeight) > 0.6) return Repair::WholeView;

    TCanvas& back = *s.Back;
    TRegion clip;
    clip.rgn = a.region();
    back.SelectClipRgn(&clip);
    StartViewBackground(s, true);
    DrawPastedPictures(s);
    redrawEntities(s, a);
    DrawFrameOverView(s);
    back.SelectClipRgn(nullptr);
    return Repair::Done;
}
