// Piping and electric symbols on a picked line. A symbol is drawn in a frame
// at the foot of the pick: a along the line, b across it to its left. The
// electric symbol is a small circle with slashes for the number of wires;
// the piping symbol breaks the pipe and writes its label in the gap. Each
// placement is one generation that keeps the line's state before it, so an
// undo gives the line back whatever tool is chosen by then.
#include <algorithm>
#include <cmath>
#include <QComboBox>
#include <span>
#include <tuple>
#include <vector>
#include "input/pick.h"
#include "platform/faults.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/palette_settings.h"
#include "state/text_settings.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/annotation/textdlg.h"
#include "tools/edit/pick_act.h"
#include "state/undostate.h"
#include "tools/edit/transform.h"

namespace {

using LD = long double;
constexpr LD RadiansToDegrees = 1 / DegreesToRadians;

// Slashes across the wire: c in units of h, in the order drawn; an earth
// slash leans the other way.
struct Slash {
    float c;
    bool earth = false;
};
struct WireRow {
    std::initializer_list<Slash> slashes;
};
const WireRow kWires[] = {
    {{{0.2f}, {-0.2f}}},
    {{{0}, {-0.4f}, {0.4f}}},
    {{{0.4f}, {-0.4f}, {0.8f}, {-0.8f}}},
    {{{0.4f}, {-0.4f}, {0.8f}, {-0.8f}, {-1.2f}}},
    {{{0.4f}, {-0.4f}, {0.8f}, {1.2f}, {-0.8f}, {-1.2f}}},
    {{{0.4f}, {-0.4f}, {0.8f}, {1.2f}, {2.0f}, {-0.8f}, {-1.2f}}},
    {{{0.4f}, {-0.4f}, {0.8f}, {1.2f}, {2.0f}, {2.4f}, {-0.8f}, {-1.2f}}},
};
// The earthed kinds 7 .. 13 draw the wires of kind - 7 and then this slash.
const float kEarth[] = {1.8f, 2.0f, 2.4f, 2.4f, 2.8f, 3.6f, 4.0f};

// The label in the gap of a broken pipe and half the gap, in units of h.
struct PipeRow {
    const char* label;
    LD halfGap;   // 0: the pipe stays whole and the label is written over it
};
const PipeRow kPipes[] = {
    {"", 0.5}, {"-", 0.5}, {"--", 1}, {"|", 0.5}, {"||", 1}, {"G", 0.5}, {"X", 0.5},
    {"R", 0.5}, {"D", 0.5}, {"HS", 1}, {"HR", 1}, {"PT", 1}, {"C", 0},
};

// The symbol's frame: origin, direction in degrees (counter-clockwise on the
// screen, whose y grows downward) and unit h.
struct Frame {
    LD x0, y0, theta, h;
    LD cos() const { return std::cos(theta * DegreesToRadians); }
    LD sin() const { return std::sin(theta * DegreesToRadians); }
    float X(LD a, LD b) const { return CheckedFloat(x0 + a * cos() - b * sin()); }
    float Y(LD a, LD b) const { return CheckedFloat(y0 - a * sin() - b * cos()); }
};

// The direction from (x1, y1) to (x2, y2); straight up 90, straight down -90.
LD directionOf(LD x1, LD y1, LD x2, LD y2) {
    if (x1 == x2) return y1 > y2 ? 90 : -90;
    LD theta = std::atan((y1 - y2) / (x2 - x1)) * RadiansToDegrees;
    if (x2 < x1) theta += 180;
    return theta;
}

LD symbolUnit() { return DensetuFont / 10.0L * ScaleDenominator; }

// The options: the current pen, and the current group and layer.
void takeOptions(TDrawEntity& t) {
    if (DensetuSenshu) {
        t.Colour = PenColour;
        if (LineStyle >= 0 && LineStyle <= 4) t.LineType = LineStyle + 1;
        t.Width = uint8_t(PenWidth);
    }
    if (DensetuLayer) t.Group = CurrentGroup, t.Layer = CurrentLayer;
}

void addLine(TDrawEntity t, float x1, float y1, float x2, float y2) {
    t.Kind = ekLine;
    t.X1 = x1, t.Y1 = y1, t.X2 = x2, t.Y2 = y2;
    EntityTemplate = t;
    AddEntityFromTemplate();
}

// Painted out as it is now; the draw that follows repairs what lay under it.
void eraseOnly(DrawingWindowBase& w, TDrawEntity& e) {
    e.DrawState = -2;
    TDrawEntity* records[] = {&e};
    ImageEraseRecords(w, records);
}

}  // namespace

void PlaceElectricSymbol(DrawingWindowBase& w, TDrawEntity& wire, float footX, float footY) {
    CommandUndoDone = 0;
    const bool firstLeft = wire.X1 != wire.X2 ? wire.X1 < wire.X2 : wire.Y1 >= wire.Y2;
    const Frame f{footX, footY,
                  firstLeft ? directionOf(wire.X1, wire.Y1, wire.X2, wire.Y2)
                            : directionOf(wire.X2, wire.Y2, wire.X1, wire.Y1),
                  symbolUnit()};
    const LD r = f.h / 5;
    const float left = CheckedFloat(footX - r), top = CheckedFloat(footY - r);
    const float right = CheckedFloat(footX + r), bottom = CheckedFloat(footY + r);
    const uint8_t kind = ElectricSymbolKind;
    std::vector<Slash> slashes;
    if (kind < std::size(kWires) * 2) {
        const WireRow& row = kWires[kind % std::size(kWires)];
        slashes.assign(row.slashes.begin(), row.slashes.end());
        if (kind >= std::size(kWires)) slashes.push_back({kEarth[kind - std::size(kWires)], true});
    }
    struct Ends {
        float x1, y1, x2, y2;
    };
    std::vector<Ends> lines;
    for (const Slash& s : slashes) {
        const LD c = s.c * f.h, half = f.h / 2, b = s.earth ? half : -half;
        lines.push_back({f.X(c - half, b), f.Y(c - half, b), f.X(c + half, -b), f.Y(c + half, -b)});
    }

    TInPlaceEdit& edit = BeginInPlaceEdit(ecPickEntity);
    KeepStateBefore(edit, wire);
    const bool restyled = DensetuSenshu || DensetuLayer;
    // The wire's old look goes first when the options give it another.
    if (restyled) eraseOnly(w, wire);
    TDrawEntity t = wire;
    t.Text = " ";
    t.WorkMark = 0, t.SavedColour = 0, t.PolyIndex = 0;
    // The symbol's own records are no chain's pieces: a wire's chain number
    // would make its slashes a polyline a repaint draws on to the next piece.
    t.FillColour = 0;
    t.DrawState = -1;
    t.Step = edit.Generation;
    t.FillNo = 0;
    t.Z1 = t.Z2 = 0;
    takeOptions(t);
    wire.Step = edit.Generation;
    if (restyled) {
        takeOptions(wire);
        wire.DrawState = -1;
    }
    t.Kind = ekCircle;
    t.X1 = left, t.Y1 = top, t.X2 = right, t.Y2 = bottom;
    EntityTemplate = t;
    AddEntityFromTemplate();
    for (const Ends& e : lines) addLine(t, e.x1, e.y1, e.x2, e.y2);
    w.ImageDraw2();
}

void PlacePipingSymbol(DrawingWindowBase& w, TDrawEntity& pipe, float footX, float footY) {
    const uint8_t kind = PipeSymbolKind;
    // Only the dialog's list sets the kind: another value places nothing.
    if (kind >= std::size(kPipes)) {
        pipe.DrawState = 0;
        return;
    }
    PickBeep();
    CommandUndoDone = 0;
    const PipeRow& row = kPipes[kind];
    const LD h = symbolUnit(), g = row.halfGap * h;
    const LD theta = directionOf(pipe.X1, pipe.Y1, pipe.X2, pipe.Y2);
    const int k = theta > 90 || theta <= -90 ? -1 : 1;

    // The pieces from each end towards the pick, short of the gap; an end
    // nearer the pick than half the gap keeps no piece.
    struct Piece {
        float x1, y1, x2, y2;
    };
    std::vector<Piece> pieces;
    const LD d1 = std::hypot((LD)footX - pipe.X1, (LD)footY - pipe.Y1);
    const LD d2 = std::hypot((LD)footX - pipe.X2, (LD)footY - pipe.Y2);
    if (row.halfGap == 0) {
        pieces.push_back({pipe.X1, pipe.Y1, pipe.X2, pipe.Y2});
    } else {
        for (const auto& [x, y, d] : {std::tuple{pipe.X1, pipe.Y1, d1}, std::tuple{pipe.X2, pipe.Y2, d2}}) {
            if (!(d > g)) continue;
            const LD t = (d - g) / d;
            pieces.push_back({x, y, CheckedFloat(x + (footX - (LD)x) * t), CheckedFloat(y + (footY - (LD)y) * t)});
        }
    }
    const std::string label = row.label;
    float labelX = 0, labelY = 0, labelX2 = 0, labelY2 = 0;
    int32_t angle = 0;
    if (!label.empty()) {
        const LD wHalf = label.size() == 1 ? h / 4 : h / 2;
        const Frame at{pipe.X1, pipe.Y1, theta, h};
        labelX = at.X(d1 - k * wHalf, -k * h / 2);
        labelY = at.Y(d1 - k * wHalf, -k * h / 2);
        labelX2 = CheckedFloat(labelX + h * at.cos());
        labelY2 = CheckedFloat(labelY - h * at.sin());
        const LD upright = theta > 90 ? theta - 180 : theta < -90 ? theta + 180 : theta == -90 ? 90 : theta;
        angle = CheckedRound(upright);
    }
    const int32_t size = CheckedRound(DensetuFont * (LD)ScaleDenominator / 10);

    TInPlaceEdit& edit = BeginInPlaceEdit(ecPickEntity);
    KeepStateBefore(edit, pipe);
    TDrawEntity t = pipe;
    t.DrawState = -1;
    t.Step = edit.Generation;
    t.FillNo = 0;
    takeOptions(t);
    // The pipe is retired where it lies, so undo finds it in place.
    eraseOnly(w, pipe);
    pipe.Step = -1;
    // A chain goes on across it, from the piece before to the one after.
    RecordChainStepsAt(w, pipe);
    for (const Piece& p : pieces) {
        TDrawEntity piece = t;
        piece.X1 = p.x1, piece.Y1 = p.y1, piece.X2 = p.x2, piece.Y2 = p.y2;
        EntityTemplate = piece;
        AddEntityFromTemplate();
    }
    if (!label.empty()) {
        TDrawEntity text = t;
        text.Kind = ekText;
        text.Text = label;
        text.LineType = size;
        text.FillColour = size;
        text.Width = ChosenTypeface();
        text.BrushStyle = 2;
        text.Pattern = angle;
        text.X1 = labelX, text.Y1 = labelY, text.X2 = labelX2, text.Y2 = labelY2;
        EntityTemplate = text;
        AddEntityFromTemplate();
    }
    w.ImageDraw2();
}
