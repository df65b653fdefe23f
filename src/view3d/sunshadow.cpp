// The right press that draws the sun-shadow diagram: the selection read into
// a study, the stages run on the study, and what survives appended to the
// drawing in one generation, so that one undo takes the diagram back.
#include "view3d/sunshadow.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include "calc/keisan.h"
#include "platform/cursors.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/pickstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/shadow_study.h"

namespace {

constexpr const char* ShadowTag = "nitiei";
constexpr const char* FillTag = "hikage";

void say(const std::string& text) {
    StatusWarning = 0;
    SetStatusTextNow(text);
}

// The selected lines, as the study's sources: every live selected line.
ShadowStudy studyOf(uint8_t d) {
    ShadowStudy s;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (IsSelected(e) && e.Kind == ekLine && EntityLive(e.Step, d))
            s.Sources.push_back({e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2, e.PolyIndex, e.ShapeNo});
    const int32_t last = std::clamp(SunShadowLast, 0, SunTableSize - 1);
    for (int32_t i = 0; i <= last; ++i) {
        s.Ratio.push_back(SunShadowRatio[size_t(i)]);
        s.Azimuth.push_back(SunShadowAzimuth[size_t(i)]);
    }
    s.Plane = SunMeasureHeight;
    s.North = ShadowAzimuth;
    s.WorkX = WorkPointX, s.WorkY = WorkPointY;
    s.StartHour = ShadowStartHour, s.EndHour = ShadowEndHour;
    s.Interval = ShadowInterval > 0 ? ShadowInterval : 10;
    s.Steps = EqualTimeSteps;
    s.Progress = say;
    return s;
}

bool fitsFloat(double v) { return std::fabs(v) <= FLT_MAX; }

// A diagram that cannot be stored fails whole, before anything is added.
template <typename T> void checkStorable(const std::vector<T>& lines) {
    for (const T& l : lines)
        if (!fitsFloat(l.X1) || !fitsFloat(l.Y1) || !fitsFloat(l.X2) || !fitsFloat(l.Y2))
            throw EMathError("sun-shadow diagram beyond the drawing's range");
}

TDrawEntity resultTemplate(uint8_t d, int32_t step) {
    TDrawEntity t;
    t.Kind = ekLine;
    t.Group = CurrentGroup, t.Layer = CurrentLayer;
    t.BrushStyle = 2, t.LineType = 1, t.Width = 1, t.DrawMode = 1;
    t.DrawState = -1;
    t.Step = step;
    t.ShapeNo = DrawingShapeCounter[d];
    t.Z1 = t.Z2 = -SunMeasureHeight;
    return t;
}

void append(uint8_t d, const TDrawEntity& fields) { DrawingEntities[d]->Add(TDrawEntity::Init(nullptr, fields)); }

void appendFills(uint8_t d, const ShadowStudy& s) {
    checkStorable(s.Fills);
    // Nothing cast books no undo step.
    if (s.Fills.empty()) return;
    const int32_t step = BeginDrawingOperation();
    ++DrawingShapeCounter[d];
    TDrawEntity t = resultTemplate(d, step);
    t.Colour = BackColour;
    t.Text = FillTag;
    t.DrawMode = 0;
    for (const ShadowFill& f : s.Fills) {
        t.X1 = float(f.X1), t.Y1 = float(f.Y1), t.X2 = float(f.X2), t.Y2 = float(f.Y2);
        t.PolyIndex = f.PolyIndex;
        t.FillColour = f.FillColour;
        t.Pattern = f.Pattern;
        t.BrushStyle = f.BrushStyle;
        append(d, t);
    }
}

// The survivors of the line diagram, base lines left out.
void appendLines(uint8_t d, const ShadowStudy& s, uint8_t width) {
    std::vector<ShadowLine> kept;
    for (const ShadowLine& l : s.Lines)
        if (!l.Gone && l.Class != ShadowBaseLine) kept.push_back(l);
    checkStorable(kept);
    if (kept.empty()) return;
    const int32_t step = BeginDrawingOperation();
    DrawingShapeCounter[d] += 2;
    TDrawEntity t = resultTemplate(d, step);
    t.Text = ShadowTag;
    t.Colour = PenColour;
    if (LineStyle >= 0 && LineStyle <= 4) t.LineType = LineStyle + 1;
    t.Width = width;
    for (const ShadowLine& l : kept) {
        t.X1 = float(l.X1), t.Y1 = float(l.Y1), t.X2 = float(l.X2), t.Y2 = float(l.Y2);
        append(d, t);
    }
}

void deselectAll(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (IsSelected(e) && e.Step >= 1) DeselectEntity(e);
}

// Lines of an earlier diagram picked with the building take no part.
// True when the selection holds a line above the measuring plane.
bool scanSelection(DrawingWindowBase& w, uint8_t d) {
    int found = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!IsSelected(e) || e.Step < 1) continue;
        if (e.Text != ShadowTag) {
            if (e.Kind == ekLine && (e.Z1 + SunMeasureHeight < 0 || e.Z2 + SunMeasureHeight < 0)) found = 1;
        } else if (found != 0) {
            DeselectEntity(e);
            found = 2;
        }
    }
    if (found == 2) w.ImageDraw2();
    return found != 0;
}

}  // namespace

void RunLineDiagramStages(ShadowStudy& s, bool equalTime) {
    if (BuildShadowFromFaces(s, equalTime)) return;
    s.Say("日影計算中");
    BuildShadowSegments(s);
    for (int32_t mode = 0; mode <= 1; ++mode) {
        SplitAtCrossings(s, mode);
        RemoveHiddenShadowLines(s, mode);
    }
    RemoveOpenShadowEnds(s);
    if (!equalTime) return;
    TraceEqualTimeCurves(s);
    AssembleEqualTimeDiagram(s);
}

void RunSunShadowCommand(DrawingWindowBase& w) {
    ShadowDataReady = ShadowPending = 0;
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    if (!scanSelection(w, d)) {
        StatusWarning = 1;
        SetStatusText("3D線データがありません。");
        deselectAll(d);
        w.ImageDraw2();
        ShadowDataReady = ShadowPending = 1;
        return;
    }
    ShadowStudy s = studyOf(d);
    if (ShadowDisplay <= 2) {
        SetScreenCursor(crHourGlass);
        // The cursor comes back whatever a stage does.
        struct Cursor {
            ~Cursor() { SetScreenCursor(crDefault); }
        } cursor;
        if (ShadowDisplay < 2) {
            BuildFillShadows(s, ShadowDisplay);
            appendFills(d, s);
        } else {
            RunLineDiagramStages(s, ShadowEqualTime != 0);
            say("作図中");
            appendLines(d, s, ShadowEqualTime ? 1 : uint8_t(PenWidth));
        }
    }
    deselectAll(d);
    StatusWarning = 0;
    SetStatusTextNow("作図中");
    w.ImageDraw2();
    // The last-but-one time's azimuth; with one time, the only one.
    const int32_t last = std::clamp(SunShadowLast - 1, 0, SunTableSize - 1);
    SetStatusText(FloatToStr(ShadowAzimuth) + ":" + FloatToStr(SunShadowAzimuth[0]) + ":" +
                  FloatToStr(SunShadowAzimuth[size_t(last)]));
}
