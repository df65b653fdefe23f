// The leader line: the first click takes the arrow point, the pointer then
// bends the leader to horizontal, vertical or 60 degrees and, once it moves
// off flat, draws the shelf from the bend; the second click stores leader,
// arrow head, shelf and the text of the text dialog as one undo step and
// asks for the next arrow point with the same text.
#include "tools/architecture/leader_line.h"
#include <QComboBox>
#include <QImage>
#include <cmath>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/texts.h"
#include "state/colour_settings.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/palette_settings.h"
#include "state/pressstate.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/annotation/textbox.h"
#include "tools/annotation/textdlg.h"
#include "tools/architecture/part_figure.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"

using LD = long double;

namespace {

const LD Sqrt3 = std::sqrt(3.0L);
const LD Tan75 = std::tan(1.3089969389957472L);
// The text stands this far off the shelf's end, in drawing units at any scale.
constexpr LD ShelfGap = 5.0L;
// Fonts are measured this many pixels high and scaled to the character.
constexpr int32_t MeasuredHeight = 1000;

struct Steps {
    FigureBand band;
    DrawingPoint bend{0, 0};   // the bend where the shelf phase holds it, in drawing units
    PartFigure figure;         // what the move shows: one run, filled in place
};
Steps steps;
void reset() { steps = {}; }

long double drawingScale() { return GroupScale[CurrentGroup & 15]; }

// A whole number of tenths that a record's field holds.
int32_t checkedWhole(LD v) {
    const LD r = std::nearbyint(v);
    if (!(std::fabs(r) < 2147483648.0L)) ThrowNoFiniteValue();
    return int32_t(r);
}

void leaderPen(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = PenColour;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
}

void keepBend(ScreenPoint e) {
    NewEndX = float(e.x), NewEndY = float(e.y);
    steps.bend = {PreviewWorldX(e.x), PreviewWorldY(e.y)};
}

// A leader cancelled or given up left its band to the repaint that followed;
// the phase flags may hold what another tool left in them.
void firstClick(const ToolEvent& ev) {
    steps.band.drawn = false;
    PreviewDrawn = ToolAuxFlag = 0;
    FirstPointTaken = 1;
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    OldEndX = float(ev.x), OldEndY = float(ev.y);
    NewEndX = float(ev.x), NewEndY = float(ev.y);
    BasePointX = float(ev.x), BasePointY = float(ev.y);
    const LD s = drawingScale();
    BaseX = PixelToDrawingX(ev.x, s), BaseY = PixelToDrawingY(ev.y, s);
    SetStatusText("文字挿入位置まで引き出し線をドラッグしてください。(右クリック：作図キャンセル)");
}

void addLine(DrawingPoint a, DrawingPoint b) {
    EntityTemplate.X1 = CheckedFloat(a.x), EntityTemplate.Y1 = CheckedFloat(a.y);
    EntityTemplate.X2 = CheckedFloat(b.x), EntityTemplate.Y2 = CheckedFloat(b.y);
    AddEntityFromTemplate();
}

// The outline the text dialog confirmed last, written across: the leader's
// text is always horizontal.
int32_t horizontalFillWord() {
    if (TextOutlineCode == 0 || TextFillWord == -1) return 0;
    return int32_t(std::llabs(int64_t(TextFillWord)));
}

void addText(DrawingPoint e, LD shelfEndX) {
    const LD u = ScaleDenominator, s = drawingScale();
    const int32_t size = checkedWhole(FSize * u / s);
    EntityTemplate.Kind = ekText;
    EntityTemplate.LineType = size;
    EntityTemplate.FillColour = size;
    EntityTemplate.Width = TextFontIndex;
    EntityTemplate.Pattern = 0;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.DrawMode = TextOutlineCode;
    EntityTemplate.PolyIndex = horizontalFillWord();
    const LD halfHeight = FSize * u / s / 20;
    DrawingPoint at = e;
    if (e.x < shelfEndX) {
        at = {shelfEndX + ShelfGap, e.y + halfHeight};
    } else if (e.x > shelfEndX) {
        const LD w = LeaderTextWidth(PlaceText, TextFontIndex, std::nearbyint(size / 10.0L));
        at = {shelfEndX - ShelfGap - w, e.y + halfHeight};
    }
    EntityTemplate.Text = PlaceText;
    EntityTemplate.X1 = CheckedFloat(at.x), EntityTemplate.Y1 = CheckedFloat(at.y);
    EntityTemplate.X2 = CheckedFloat(shelfEndX), EntityTemplate.Y2 = CheckedFloat(e.y);
    if (TextOutlineCode != 0) AddTextFillItem(EntityTemplate);
    AddEntityFromTemplate();
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText("矢印位置を指示してください。");
    const ScreenPoint b = BandBaseOnScreen();
    ScreenPoint bend;
    if (!ToolAuxFlag && LeaderBend(b, {LD(ev.x), LD(ev.y)}, bend)) NewEndX = float(bend.x), NewEndY = float(bend.y);
    EraseFigureBand(*w.image1->Canvas(), steps.band, PreviewStillShown(w) ? 1 : 0);
    BeginShape();
    EntityTemplate.DrawState = -1;
    FirstPointTaken = ToolBusyFlag = PreviewDrawn = ToolAuxFlag = 0;

    SetNewLine();
    EntityTemplate.Layer = CurrentLayer;
    EntityTemplate.Colour = PenColour;
    EntityTemplate.LineType = 1;
    EntityTemplate.Width = 1;
    EntityTemplate.WorkMark = 0;
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    const LD s = drawingScale(), u = ScaleDenominator;
    const DrawingPoint t{PixelToDrawingX(BasePointX, s), PixelToDrawingY(BasePointY, s)};
    const DrawingPoint e{PixelToDrawingX(NewEndX, s), PixelToDrawingY(NewEndY, s)};
    addLine(t, e);
    const LeaderArrow head = LeaderArrowHead(t, e, LD(ArrowLength) * u / s, LD(ArrowWidth) / 2 * u / s);
    if (head.drawn) {
        addLine(t, head.left);
        addLine(t, head.right);
    }
    const LD shelfEndX = PixelToDrawingX(ev.x, s);
    addLine(e, {shelfEndX, e.y});
    addText(e, shelfEndX);
    w.ImageDraw2();
}

void cancel(DrawingWindowBase& w, const ToolEvent&) {
    EraseFigureBand(*w.image1->Canvas(), steps.band, PreviewStillShown(w) ? 1 : 0);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (ev.button != Qt::LeftButton) return;
    if (!FirstPointTaken) firstClick(ev);
    else secondClick(w, ev);
}

// What the pointer shows: the leader to its bend while it is slanted, and
// the leader with the shelf to the pointer's x once the shelf is out.
void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = BandBaseOnScreen();
    const bool shown = CountErasePasses(EraseForm::Cover) == 1;
    leaderPen(c);
    const LD x = ev.x, y = ev.y;
    if (steps.figure.empty()) steps.figure.emplace_back(std::vector<ScreenPoint>{});
    std::vector<ScreenPoint>& run = steps.figure[0].points;
    run.clear();
    ScreenPoint bend;
    if (!ToolAuxFlag && LeaderBend(b, {x, y}, bend)) {
        keepBend(bend);
        PreviewDrawn = 1;
        run.assign({b, bend});
    }
    // The shelf comes out when the pointer steps on flat, away from the bend.
    const LD lx = LastPointer.x, ly = LastPointer.y;
    if (!ToolAuxFlag && PreviewDrawn && lx != x && std::fabs((y - ly) / (x - lx)) < 1 / (4 * Sqrt3) &&
        std::fabs(lx - NewEndX) > 10) {
        ToolAuxFlag = 1;
    }
    if (ToolAuxFlag) {
        // The bend keeps its place in the drawing when the view changes.
        NewEndX = PreviewX(steps.bend.x), NewEndY = PreviewY(steps.bend.y);
        const ScreenPoint e{NewEndX, NewEndY};
        run.assign({b, e, {x, e.y}});
        // Back above or below the bend: the leader is slanted again.
        if (std::fabs(x - NewEndX) < 10 && std::fabs(y - NewEndY) > 10) {
            PreviewDrawn = ToolAuxFlag = 0;
            run.clear();
            if (LD(NewEndX) != b.x) run.assign({b, e});
        }
    }
    MoveFigureBand(c, steps.band, steps.figure, shown);
}

}  // namespace

bool LeaderBend(ScreenPoint b, ScreenPoint p, ScreenPoint& bend) {
    const LD dx = p.x - b.x, dy = p.y - b.y;
    if (dx == 0) return false;
    const LD g = std::fabs(dy / dx);
    if (g < 1 / Sqrt3) bend = {p.x, b.y};
    else if (g > Tan75) bend = {b.x, p.y};
    else if (dx * dy > 0) bend = {b.x + std::nearbyint(dy / Sqrt3), p.y};
    else bend = {b.x - std::nearbyint(dy / Sqrt3), p.y};
    return true;
}

LeaderArrow LeaderArrowHead(DrawingPoint t, DrawingPoint e, LD length, LD half) {
    const LD dx = e.x - t.x, dy = e.y - t.y;
    if (dx == 0 && dy == 0) return {};
    if (dx == 0) {
        const LD along = dy > 0 ? length : -length;
        return {true, {t.x - half, t.y + along}, {t.x + half, t.y + along}};
    }
    if (dy == 0) {
        const LD along = dx > 0 ? length : -length;
        return {true, {t.x + along, t.y - half}, {t.x + along, t.y + half}};
    }
    // Oblique: the first line ends on the side of the leader with the greater x.
    const LD len = std::hypot(dx, dy);
    const DrawingPoint q{t.x + length * dx / len, t.y + length * dy / len};
    const LD nx = half * std::fabs(dy) / len, ny = half * std::fabs(dx) / len * (dx * -dy > 0 ? 1 : -1);
    return {true, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}};
}

LD LeaderTextWidth(const std::string& text, int face, LD height) {
    TLogFont lf = TextLogFont;
    lf.lfHeight = checkedWhole(height);
    lf.lfWidth = lf.lfEscapement = lf.lfWeight = 0;
    const QComboBox* faces = TextDlg ? TextDlg->ComboBox3 : nullptr;
    lf.lfFaceName = faces && face >= 0 && face < faces->count() ? faces->itemText(face).toStdString() : DefaultTextFace;
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas c(&scratch);
    UseTextFont(c, lf);
    TLogFont measured = TextLogFont;
    measured.lfHeight = MeasuredHeight;
    c.Font.Assign(measured);
    return c.TextWidth(text) * height / MeasuredHeight;
}

extern const ToolArm LeaderLineTool = {nullptr, move, release, cancel, nullptr, reset};
