// The door set into a wall drawn as two face lines: a reference wall, the
// hinge-side face and the knob-side face are picked; the third pick cuts the
// opening out of both faces and draws the door into it, as one in-place edit
// so that undo gives the faces back whole whatever tool is chosen by then.
#include <algorithm>
#include <cmath>
#include "input/releaseparts.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/lines/skeleton.h"
#include "tools/openings/door_figure.h"
#include "tools/openings/wall_picks.h"

namespace {

using LD = long double;
constexpr const char* kReferencePrompt = "基準となる壁を選択してください。";

struct Steps {
    WallFaces faces;
};
Steps steps;
void reset() { steps = {}; }

// The opening's ends on one face: A at the hinge end, B at the far end.
struct Cut {
    ScreenPoint a, b;          // widened, in view pixels
    ScreenPoint aAt, bAt;      // the points they stand for, unwidened
};

// Splits one face at the opening: the record keeps the part left of it
// (upper on a vertical wall), a new piece of the same look takes the rest.
void split(TDrawEntity& face, const Cut& c, bool vertical, bool runsRight, LD sx, int32_t generation) {
    const ViewLine l = OnView(face);
    const ScreenPoint first{face.X1, face.Y1}, second{face.X2, face.Y2};
    ScreenPoint keepFrom = first, keepTo, pieceFrom, pieceTo = second;
    if (!vertical) {
        const ScreenPoint L = runsRight ? c.a : c.b, R = runsRight ? c.b : c.a;
        if (l.x1 <= sx) {
            keepTo = StoredWithOffset(L), pieceFrom = StoredWithOffset(R);
        } else {
            keepFrom = StoredWithOffset(L), keepTo = second;
            pieceFrom = first, pieceTo = StoredWithOffset(R);
        }
    } else {
        const bool aOnTop = c.aAt.y < c.bAt.y;
        const ScreenPoint T = aOnTop ? c.a : c.b, U = aOnTop ? c.b : c.a;
        const LD t = aOnTop ? c.aAt.y : c.bAt.y;
        if (l.y1 < t) {
            keepTo = StoredWithOffset(T), pieceFrom = StoredWithOffset(U);
        } else {
            keepFrom = StoredWithOffset(T), keepTo = second;
            pieceFrom = StoredWithOffset(U), pieceTo = first;
        }
    }
    TDrawEntity piece = face;
    piece.WorkMark = 0;
    piece.Step = generation;
    piece.Z1 = piece.Z2 = 0;
    piece.DrawState = -1;
    piece.FillNo = EntityTemplate.FillNo;
    piece.X1 = CheckedFloat(pieceFrom.x), piece.Y1 = CheckedFloat(pieceFrom.y);
    piece.X2 = CheckedFloat(pieceTo.x), piece.Y2 = CheckedFloat(pieceTo.y);
    face.X1 = CheckedFloat(keepFrom.x), face.Y1 = CheckedFloat(keepFrom.y);
    face.X2 = CheckedFloat(keepTo.x), face.Y2 = CheckedFloat(keepTo.y);
    face.DrawState = -1;
    DrawingEntities[CurrentDrawing]->Append(TDrawEntity::Init(nullptr, piece));
}

// Faces still in the drawing they were taken from and still live.
std::vector<TDrawEntity*> liveFaces(const std::vector<TDrawEntity*>& faces) {
    std::vector<TDrawEntity*> live;
    if (steps.faces.list != DrawingEntities[CurrentDrawing]) return live;
    for (TDrawEntity* f : faces)
        if (EntityLive(f->Step, CurrentDrawing)) live.push_back(f);
    return live;
}

void commit(DrawingWindowBase& w, const KnobPick& k) {
    SetStatusText(kReferencePrompt);
    TypedSizePending = 0;
    CommandUndoDone = 0;
    const std::vector<TDrawEntity*> hinge = liveFaces(steps.faces.hinge), knob = liveFaces(steps.faces.knob);
    steps.faces = {};
    const ScreenPoint S{StepScreenX, StepScreenY};
    const DoorOpening o{S, k.p2, k.p4, PickOrientation, PickSlope};

    TInPlaceEdit& edit = BeginInPlaceEdit();
    std::vector<TDrawEntity*> faces = hinge;
    faces.insert(faces.end(), knob.begin(), knob.end());
    for (TDrawEntity* f : faces) KeepStateBefore(edit, *f);
    EntityTemplate.Step = edit.Generation;
    EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];

    // The faces as they were go from the screen; their parts come back with the draw.
    for (TDrawEntity* f : faces) f->DrawState = -2;
    ImageEraseRecords(w, faces);

    // With the detail the gap reaches 15 units beyond each jamb.
    ScreenPoint s = S, p2 = k.p2, p4 = k.p4, p0 = k.p0;
    if (ShowDetail) {
        const LD width = std::hypot(p2.x - s.x, p2.y - s.y), e = 15.0L / ScaleDenominator * Zoom;
        const LD r = (width + e) / width;
        auto widen = [r](ScreenPoint from, ScreenPoint to) {
            return ScreenPoint{from.x + (to.x - from.x) * r, from.y + (to.y - from.y) * r};
        };
        s = widen(k.p2, S), p2 = widen(S, k.p2), p4 = widen(k.p0, k.p4), p0 = widen(k.p4, k.p0);
    }
    const bool vertical = S.x == k.p2.x, runsRight = k.p2.x > S.x;
    for (TDrawEntity* f : hinge) split(*f, {s, p2, S, k.p2}, vertical, runsRight, S.x, edit.Generation);
    for (TDrawEntity* f : knob) split(*f, {p4, p0, k.p4, k.p0}, vertical, runsRight, S.x, edit.Generation);
    // What the erase painted over comes back once the faces are cut.
    RepairDamage(w);

    if (!ShowDetail) {
        SetDoorLineLook();
        AddDoorLine(w, S, k.p4);
        AddDoorLine(w, k.p2, k.p0);
        w.ImageDraw2();
    }
    DrawDoorFigure(w, o);
    // The "×" of the hinge pick goes with the paint box drawn again.
    w.image1->Repaint();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    const ScreenPoint q{LD(e.x), LD(e.y)};
    if (!TypedSizePending) {
        steps.faces = {};
        PickReferenceWall(q, ReferenceRule::Endless);
        return;
    }
    if (!FirstPointTaken) {
        if (PickHingeFace(q, steps.faces)) {
            const LD s = GroupScale[CurrentGroup & 15];
            ShowCrossMark(*w.image1->Canvas(), PixelToDrawingX(q.x, s), PixelToDrawingY(q.y, s));
        }
        return;
    }
    KnobPick k;
    if (PickKnobFace(q, steps.faces, ShowDetail != 0, k) == KnobResult::Taken) commit(w, k);
}

// A right click while the knob-side face is awaited forgets the hinge-side one.
void cancel(DrawingWindowBase& w, const ToolEvent&) {
    steps.faces = {};
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText("吊り元・開き勝手側の壁を選択してください。");
    w.image1->Repaint();
}

}  // namespace

extern const ToolArm DoorTool = {nullptr, nullptr, release, cancel, nullptr, reset};
