// The table window's paste button: the table as a held figure of lines and
// texts for the figure placement, or the survey points straight into the
// active drawing.
#include <QComboBox>
#include <cmath>
#include "calc/keisan.h"
#include "paste/qelgrid.h"
#include "platform/dialogs.h"
#include "platform/speedbutton.h"
#include "state/drawingwindow.h"
#include "state/figure_settings.h"
#include "state/mainwindow.h"
#include "state/palette_settings.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/figures/figure_place.h"

namespace {

using LD = long double;

// Appends the template as one record of the table with the fields every
// record of it shares; the pen width, brush and draw mode are the caller's.
void addRecord(TFigureEntity& t, uint8_t kind, TColor colour, int32_t lineType, TColor saved, LD x1, LD y1, LD x2,
               LD y2) {
    t.Kind = kind;
    t.Colour = colour;
    t.LineType = lineType;
    t.SavedColour = saved;
    t.FillColour = 0;
    t.WorkMark = 1;
    t.Pattern = 0;
    t.PolyIndex = 0;
    t.Step = 1;
    t.ShapeNo = 0;
    t.Group = t.Layer = 0;
    t.X1 = float(x1), t.Y1 = float(y1), t.X2 = float(x2), t.Y2 = float(y2), t.Z1 = t.Z2 = 0;
    CurFigureEntity = TFigureEntity::Init(nullptr, t);
    PlaceBuffer->Add(CurFigureEntity);
}

void referencePoint(TFigureEntity& t, TColor colour, LD x, LD y) { addRecord(t, ekReferencePoint, colour, 1, 1, x, y, 0, 0); }

void line(TFigureEntity& t, LD x1, LD y1, LD x2, LD y2) {
    t.Text.clear();
    t.Width = 1;
    t.BrushStyle = 1;
    t.DrawMode = 1;
    addRecord(t, ekLine, 0, 1, 1, x1, y1, x2, y2);
}

// The font of texts: the item chosen in the main window's font list.
uint8_t fontIndex() {
    MainWindow* m = TheMainWindow();
    const int i = m && m->ComboBox2 ? m->ComboBox2->currentIndex() : 0;
    return uint8_t(std::clamp(i, 0, 255));
}

// Round half to even, as every rounding of the program.
int32_t rounded(LD v) { return int32_t(std::nearbyint(v)); }

}  // namespace

void TQelGrid::Button1Click() {
    if (GridSimMode == 1) placeSurveyPoints();
    else placeTable();
}

void TQelGrid::placeTable() {
    GridSelMarksValid = 0;
    if (GridWorkbookMode != 1) GridCulc();
    const TGridCells& g = Cells();
    const LD k = LD(ScaleDenominator) / GroupScale[CurrentGroup & 15];
    const int rows = g.RowCount, cols = g.ColCount;
    LD widthPx = 0, heightPx = 0;
    for (int c = 1; c < cols; ++c) widthPx += g.ColWidth(c);
    for (int r = 1; r < rows; ++r) heightPx += g.RowHeight(r);
    const LD W = widthPx / 2 * k, H = heightPx / 2 * k;

    TFigureEntity& t = FigureEntityTemplate;
    t = TFigureEntity{};
    t.Step = -1;
    FreeFigureList(PlaceBuffer);
    PlaceBuffer = TDList::Init();
    referencePoint(t, 0x0000FF, 0, 0);
    referencePoint(t, 0xFF0000, W, 0);
    LD sum = 0;
    for (int r = 1; r < rows; ++r) {
        sum += g.RowHeight(r);
        if (r == 1) line(t, 0, 0, W, 0);
        line(t, 0, sum / 2 * k, W, sum / 2 * k);
    }
    referencePoint(t, 0x008000, W, H);
    sum = 0;
    for (int c = 1; c < cols; ++c) {
        sum += g.ColWidth(c);
        if (c == 1) line(t, 0, 0, 0, H);
        line(t, sum / 2 * k, 0, sum / 2 * k, H);
    }
    const uint8_t font = fontIndex();
    LD bottom = 0;
    for (int r = 1; r < rows; ++r) {
        const LD h = g.RowHeight(r);
        bottom += h;
        LD left = 0;
        for (int c = 1; c < cols; ++c) {
            t.Text = AllocPChar(g.Cell(c, r));
            t.Width = font;
            t.BrushStyle = 0;
            t.DrawMode = 0;
            addRecord(t, ekText, 0, rounded(h * 0.8L / 2 * k * 10), 0, (left / 2 + 1) * k, (bottom / 2 - h * 0.1L / 2) * k,
                      W, H);
            left += g.ColWidth(c);
        }
    }
    // The preview's frame is the table's outline.
    FigureXLow = FigureYLow = 0;
    FigureXHigh = float(W), FigureYHigh = float(H);
    FigureHandOver h;
    h.table = true;
    HoldFigure(h);
}

void TQelGrid::placeSurveyPoints() {
    MainWindow* m = TheMainWindow();
    DrawingWindowBase* w = m ? m->ActiveDrawingWindow() : nullptr;
    if (!w) return;
    const uint8_t d = w->SelectOwnDrawing();
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    const TGridCells& g = Cells();
    // Paper height in drawing units: the points stand where the file says at every zoom.
    const LD top = LD(ScaleDenominator) / GroupScale[CurrentGroup & 15] * PaperHeight;
    struct Point {
        float x, y, z;
    };
    std::vector<Point> points;
    // Every row is read before any point is added.
    for (int r = 1; r < g.RowCount; ++r) {
        LD v[3];
        for (int c = 2; c <= 4; ++c) {
            bool ok = true;
            try {
                v[c - 2] = StrToFloat(g.Cell(c, r));
            } catch (const EConvertError&) {
                ok = false;
            }
            const LD limit = 3.0e38L;
            if (!ok || !(std::fabs(v[c - 2]) < limit) || (c == 3 && !(std::fabs(top - v[1]) < limit))) {
                MessageDlg(std::to_string(r) + "行目の座標は数値ではありません。", mtError, mbOK);
                return;
            }
        }
        points.push_back({float(v[0]), float(top - v[1]), float(-v[2])});
    }
    if (points.empty()) return;
    TDrawEntity& t = EntityTemplate;
    for (const Point& p : points) {
        // Each point is its own undo step and shape.
        t.Step = BeginDrawingOperation();
        t.ShapeNo = ++DrawingShapeCounter[d];
        t.Text.clear();
        t.Kind = ekPoint;
        t.Group = CurrentGroup;
        t.Layer = CurrentLayer;
        t.Colour = PenColour;
        t.FillColour = int32_t(PenColour);
        t.LineType = PointKind;
        t.Width = 1;
        t.BrushStyle = 1;
        t.Pattern = 0;
        t.DrawMode = 1;
        t.PolyIndex = 0;
        t.DrawState = -1;
        t.X1 = p.x, t.Y1 = p.y, t.X2 = t.Y2 = 0, t.Z1 = p.z, t.Z2 = 0;
        AddEntityFromTemplate();
    }
    DrawingModified[d] = 1;
    w->ImageDraw2();
    CacheBitmapStale = 1;
}
