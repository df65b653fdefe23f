// Figure registration from a selection (command 32): the right release runs
// the commit, converts the held records into the current group, takes the
// base point as the figure's origin, measures the figure and opens the
// figure library in its registration mode with the records in CopyBuffer.
#include <algorithm>
#include <cmath>
#include <vector>
#include "state/appstate.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/figure_settings.h"
#include "state/forms.h"
#include "state/pressstate.h"
#include "platform/faults.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/handover.h"
#include "tools/edit/movedrag.h"
#include "tools/edit/transform.h"
#include "state/drawingwindow.h"

namespace {

constexpr TColor MarkerColour = 0x0000FF;
constexpr int SampleDegrees = 6;

long double scaleFactor(uint8_t group) {
    const long double to = GroupScale[CurrentGroup & 15];
    if (!(to != 0)) throw EMathError("group scale 0");
    return GroupScale[group & 15] / to;
}

// Coordinates and lengths follow the group's scale; a curve's ratio and
// angles, and the turns, never do.
void convertToCurrentGroup(TFigureEntity& r) {
    const long double k = scaleFactor(r.Group);
    const bool curve = CurveKind(r.Kind);
    r.X1 = CheckedFloat(r.X1 * k);
    r.Y1 = CheckedFloat(r.Y1 * k);
    r.X2 = CheckedFloat(r.X2 * k);
    if (!curve) {
        r.Y2 = CheckedFloat(r.Y2 * k);
        r.Z1 = CheckedFloat(r.Z1 * k);
        r.Z2 = CheckedFloat(r.Z2 * k);
    }
    if (r.Kind == ekText) {
        r.LineType = CheckedRound(r.LineType * k);
        r.FillColour = CheckedRound(r.FillColour * k);
    }
    r.Group = CurrentGroup;
}

// A dimension is registered as its line, its two end points and its text.
void explodeDimension(const TFigureEntity& dim, long double k, std::vector<TFigureEntity>& out) {
    TFigureEntity line = dim;
    line.Kind = ekLine;
    line.Text = " ";
    line.SavedColour = 0x008000;
    line.LineType = 1;
    line.Width = 1;
    line.Z1 = line.Z2 = 0;
    out.push_back(line);
    for (int end = 0; end < 2; ++end) {
        TFigureEntity point = line;
        point.Kind = ekPoint;
        point.SavedColour = 0x808080;
        point.FillColour = 0x808080;
        point.X1 = point.X2 = end == 0 ? dim.X1 : dim.X2;
        point.Y1 = point.Y2 = end == 0 ? dim.Y1 : dim.Y2;
        out.push_back(point);
    }
    TFigureEntity text = dim;
    text.Kind = ekText;
    text.SavedColour = 0x008080;
    text.LineType = text.FillColour = CheckedRound(dim.LineType * k);
    text.Width = uint8_t(DefaultFontIndex);
    text.BrushStyle = 2;
    text.WorkMark = 0;
    text.X1 = dim.Z1;
    text.Y1 = dim.Z2;
    text.X2 = CheckedFloat(dim.Z1 + 5.0L * ScaleDenominator);
    text.Y2 = CheckedFloat(dim.Z2 + 5.0L * ScaleDenominator);
    text.Z1 = text.Z2 = 0;
    out.push_back(text);
}

void convertHeld() {
    std::vector<TFigureEntity> records;
    for (const TFigureEntity& held : RecordsOf<TFigureEntity>(CopyBuffer)) {
        TFigureEntity r = held;
        const long double k = scaleFactor(r.Group);
        convertToCurrentGroup(r);
        if (r.Kind == ekDimension) explodeDimension(r, k, records);
        else records.push_back(std::move(r));
    }
    EmptyBuffer(CopyBuffer);
    for (const TFigureEntity& r : records) CopyBuffer->Add(TFigureEntity::Init(nullptr, r));
}

// Circles and arcs are registered as ellipses and elliptical arcs.
void toEllipses(TFigureEntity& r) {
    if (r.Kind == ekCircle) {
        const float cx = CheckedFloat((r.X1 + (long double)r.X2) / 2), cy = CheckedFloat((r.Y1 + (long double)r.Y2) / 2);
        r.Kind = ekEllipse;
        r.X2 = std::fabs(r.X2 - r.X1) / 2;
        r.X1 = cx, r.Y1 = cy;
        r.Y2 = 1;
        r.Z1 = 0;
    } else if (r.Kind == ekArc) {
        r.Kind = ekEllipticalArc;
        if (r.PolyIndex != 0) {
            if (r.Y2 == 2) r.LineType = -r.LineType;
            r.Text = "0";
        } else {
            r.Pattern = 0;
        }
        r.Y2 = 1;
    }
}

long double turnOf(const TFigureEntity& r) {
    if (r.Kind == ekEllipse || r.Kind == ekFilledEllipse) return r.Z1;
    return (r.PolyIndex != 0 ? TurnFromText(r.Text) : r.Pattern) / 1000.0L;
}

struct Extent {
    void widen(long double x, long double y) {
        raise(x, y);
        lower(x, y);
    }
    void raise(long double x, long double y) {
        FigureXHigh = std::max(FigureXHigh, float(x)), FigureYHigh = std::max(FigureYHigh, float(y));
    }
    void lower(long double x, long double y) {
        FigureXLow = std::min(FigureXLow, float(x)), FigureYLow = std::min(FigureYLow, float(y));
    }
};

// An elliptical curve widens the extent by points along it.
void widenByCurve(const TFigureEntity& r, Extent& extent) {
    const bool arc = r.Kind == ekEllipticalArc || r.Kind == ekFilledEllipticalArc;
    const long double from = arc ? r.Z1 : 0;
    const int n = arc ? int(std::nearbyint((r.Z2 - (long double)r.Z1) / SampleDegrees)) : 36;
    const CosSin turn = DegreeCosSin(turnOf(r));
    for (int i = 0; i < n; ++i) {
        const CosSin t = DegreeCosSin(from + (arc ? SampleDegrees : 10) * i);
        const long double x = r.X2 * t.cos, y = (long double)r.X2 * r.Y2 * t.sin;
        extent.widen(r.X1 + x * turn.cos - y * turn.sin, r.Y1 - (x * turn.sin + y * turn.cos));
    }
}

// Every record relative to the origin, the extent around them, and their own colours.
void normalise(long double ox, long double oy) {
    Extent extent;
    for (TFigureEntity& r : RecordsOf<TFigureEntity>(CopyBuffer)) {
        if (r.Colour != PickColour || r.Step <= 0) continue;
        toEllipses(r);
        r.X1 = CheckedFloat(r.X1 - ox);
        r.Y1 = CheckedFloat(r.Y1 - oy);
        if (!CurveKind(r.Kind)) {
            r.X2 = CheckedFloat(r.X2 - ox);
            r.Y2 = CheckedFloat(r.Y2 - oy);
            extent.widen(r.X2, r.Y2);
            extent.widen(r.X1, r.Y1);
        } else if (r.Kind == ekSector || r.Kind == ekFilledArc) {
            extent.widen(r.X1, r.Y1);
        } else {
            // Points along the curve widen it; the centre only lowers it.
            widenByCurve(r, extent);
            extent.lower(r.X1, r.Y1);
        }
        r.Colour = r.SavedColour;
        r.SavedColour = 0;
    }
}

void addMarker() {
    TFigureEntity m;
    m.Kind = ekReferencePoint;
    m.Colour = MarkerColour;
    m.FillColour = int32_t(MarkerColour);
    m.LineType = 1;
    m.Width = 1;
    m.BrushStyle = 1;
    CopyBuffer->Add(TFigureEntity::Init(nullptr, m));
}

// A new library window, owned by the drawing window, in the registration role.
void openLibraryToRegister(DrawingWindowBase& w) {
    if (Forms.openFigureLibraryToRegister) Forms.openFigureLibraryToRegister(w.Widget());
}

}  // namespace

ReleaseFlow RegisterFigureCarryOut(DrawingWindowBase& w, const ToolEvent& e) {
    if (ToolMode != tmEditCommand || EditCommand != ecRegisterFigure || !SelectionDone || EditPicked ||
        e.button != Qt::RightButton)
        return ReleaseFlow::Continue;
    CommitEditSelection(w, e);
    if (!EditPicked) return ReleaseFlow::End;   // nothing was selected
    convertHeld();
    // The base point the commit took, snapped or not, in the current group.
    SetStatusText("図形登録");
    const long double ox = BaseX, oy = BaseY;
    FigureXLow = FigureXHigh = FigureYLow = FigureYHigh = 0;
    const uint8_t d = CurrentDrawing;
    RecordPickedDamage(w, d);
    DeselectAll(d);
    w.ImageDraw2();
    normalise(ox, oy);
    addMarker();
    openLibraryToRegister(w);
    SelectionClickPending = SelectionDone = EditPicked = ToolBusyFlag = 0;
    EditCommand = ecNone;
    ToolMode = PrevToolMode;
    return ReleaseFlow::End;
}
