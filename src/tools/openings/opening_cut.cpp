// The cut after the third pick of an opening: the two wall lines opened as
// one in-place edit, the jambs, the frame by the orientation of the picks and
// the symbol of the kind chosen in the opening dialogs.
#include "tools/openings/opening_cut.h"
#include <cmath>
#include <numbers>
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "state/drawingwindow.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/part_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/skeleton.h"
#include "tools/openings/door_figure.h"

namespace {

using LD = long double;

// Which way the frame lies for one orientation of the picks: the plan's
// origin at the opening's end and its signs (alike), the section's signs.
struct Orientation {
    bool planAtEnd;
    int planSign, sectionSpan, sectionDepth;
};

Orientation orientationOf(const OpeningCorners& c) {
    const ScreenPoint S = c.start, E = c.innerEnd, Ee = c.end;
    if (c.vertical) {
        if (S.x < E.x && S.y < E.y) return {true, 1, -1, 1};
        if (S.x < E.x && S.y > E.y) return {false, 1, 1, 1};
        if (S.x > E.x && S.y < E.y) return {false, -1, -1, -1};
        if (S.x > E.x && S.y > E.y) return {true, -1, 1, -1};
        return {false, 1, 1, 1};
    }
    if (Ee.x > S.x && E.y > Ee.y) return {false, 1, 1, 1};
    if (Ee.x > S.x && Ee.y > E.y) return {true, -1, 1, -1};
    if (Ee.x < S.x && Ee.y < E.y) return {true, 1, -1, 1};
    if (Ee.x < S.x && Ee.y > E.y) return {false, -1, -1, -1};
    return {false, 1, 1, 1};
}

void cut(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces, bool section) {
    if (!faces.hinge.empty()) OuterWallColour = faces.hinge.back()->Colour;
    if (!faces.knob.empty()) InnerWallColour = faces.knob.back()->Colour;
    const ScreenPoint S{StepScreenX, StepScreenY};
    WallCut wall = BeginWallCut(w, faces);
    for (TDrawEntity* f : wall.hinge) SplitFace(w, wall, *f, S, k.p2);
    for (TDrawEntity* f : wall.knob) SplitFace(w, wall, *f, k.p4, k.p0);

    SetDoorLineLook();
    // An opening's lines are plain lines, unlike the door's.
    EntityTemplate.Pattern = 0;
    EntityTemplate.DrawMode = 0;
    if (!ShowDetail) {
        AddDoorLine(w, S, k.p4);
        AddDoorLine(w, k.p2, k.p0);
    }
    const OpeningFrame f = MakeOpeningFrame({S, k.p2, k.p4, k.p0, PickOrientation == 1}, section);
    if (ShowDetail) {
        OpeningWork[0] = float(f.depthSign * DoorDims[0]);
        OpeningWork[1] = float(f.depthSign * DoorDims[3]);
        OpeningWork[2] = 2;
        OpeningWork[3] = float(f.spanSign * 40);
    }
    EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    EntityTemplate.FillColour = 0;
    EntityTemplate.DrawState = -1;
    if (section) (ShowDetail ? DrawDetailedSectionOpening : DrawSimpleSectionSymbol)(w, f, SectionOpeningType);
    else (ShowDetail ? DrawDetailedPlanOpening : DrawSimplePlanSymbol)(w, f, OpeningType);
    // One draw for the pieces, jambs and symbol, and with it one repair of
    // all the erase painted over.
    DrawWallCut(w, wall);
    // The "×" of the outer-wall pick goes with the paint box drawn again.
    w.image1->Repaint();
}

}  // namespace

LD OpeningPixels(LD mm) { return mm / (LD(ScaleDenominator) / GroupScale[CurrentGroup & 15]) * Zoom; }

ScreenPoint OpeningFrame::Stored(LD along, LD across) const {
    const LD c = std::cos(angle), s = std::sin(angle);
    return StoredWithOffset({origin.x + along * c - across * s, origin.y + along * s + across * c});
}

OpeningFrame MakeOpeningFrame(const OpeningCorners& c, bool section) {
    OpeningFrame f;
    if (c.vertical) {
        f.angle = float(-std::numbers::pi / 2);
        f.span = std::fabs(c.end.y - c.start.y);
        f.depth = std::fabs(c.innerStart.x - c.start.x);
    } else {
        f.angle = c.end.x == c.start.x ? 0 : std::atan((c.end.y - c.start.y) / (c.end.x - c.start.x));
        f.span = std::hypot(c.end.x - c.start.x, c.end.y - c.start.y);
        f.depth = std::hypot(c.innerStart.x - c.start.x, c.innerStart.y - c.start.y);
    }
    const Orientation o = orientationOf(c);
    f.origin = !section && o.planAtEnd ? c.end : c.start;
    f.spanSign = section ? o.sectionSpan : o.planSign;
    f.depthSign = section ? o.sectionDepth : o.planSign;
    f.span *= f.spanSign;
    f.depth *= f.depthSign;
    return f;
}

void AddFrameLines(DrawingWindowBase& w, const OpeningFrame& f, std::span<const FrameLine> lines, FrameLength shift) {
    // Shares of A and W are read only where a line has them: the simple
    // symbols never depend on the detailed drawings' working sizes.
    auto mm = [](FrameLength l, LD sign) {
        LD v = l.mm * sign;
        if (l.a != 0) v += l.a * LD(OpeningWork[0]);
        if (l.w != 0) v += l.w * LD(OpeningWork[1]);
        return OpeningPixels(v);
    };
    auto along = [&](FrameLength l) {
        return (l.share + shift.share) * f.span + mm({0, l.mm + shift.mm, l.a, l.w}, f.spanSign);
    };
    auto across = [&](FrameLength l) { return l.share * f.depth + mm(l, f.depthSign); };
    for (const FrameLine& l : lines) {
        const ScreenPoint a = f.Stored(along(l.a1), across(l.c1)), b = f.Stored(along(l.a2), across(l.c2));
        switch (l.colour) {
        case LineColour::Template: break;
        case LineColour::Thick: EntityTemplate.Colour = ThickLineColour; break;
        case LineColour::Medium: EntityTemplate.Colour = MediumLineColour; break;
        case LineColour::Thin: EntityTemplate.Colour = ThinLineColour; break;
        case LineColour::OuterWall: EntityTemplate.Colour = OuterWallColour; break;
        case LineColour::InnerWall: EntityTemplate.Colour = InnerWallColour; break;
        }
        if (l.shape == LineShape::New) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
        EntityTemplate.PolyIndex = 0;
        EntityTemplate.X1 = CheckedFloat(a.x), EntityTemplate.Y1 = CheckedFloat(a.y);
        EntityTemplate.X2 = CheckedFloat(b.x), EntityTemplate.Y2 = CheckedFloat(b.y);
        AddTemplateEntity(w, Recorded::No);
    }
}

void DrawDetailedPlanOpening(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    switch (kind) {
    case 0: case 2: DrawDetailedSlidingSash(w, f); break;
    case 4: DrawDetailedThreeTrackSash(w, f); break;
    case 1: case 3: DrawDetailedFixedSash(w, f, FixDivisions); break;
    case 5: case 6: return DrawDetailedFusuma(w, f, kind);
    default: return;
    }
    DrawDetailedAluminiumFrame(w, f, kind);
    DrawDetailedTrims(w, f, kind);
}

void DrawDetailedSectionOpening(DrawingWindowBase& w, const OpeningFrame& f, uint8_t kind) {
    if (kind > 1) return;
    DrawDetailedSectionSash(w, f, kind);
    DrawDetailedSectionFrame(w, f, kind);
}

LD PitchesOver(const OpeningFrame& f, LD pitch) {
    // A height of whole pitches is not lost to rounding.
    const LD n = std::floor((std::fabs(f.span) + OpeningPixels(35)) / OpeningPixels(pitch) + 1e-9L);
    // More than this come only from a height typed by mistake.
    return n > 100000 ? 0 : n;
}

void CutPlanOpening(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces) { cut(w, k, faces, false); }
void CutSectionOpening(DrawingWindowBase& w, const KnobPick& k, WallFaces& faces) { cut(w, k, faces, true); }
