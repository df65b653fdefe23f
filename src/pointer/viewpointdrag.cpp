// The 3D viewpoint drag: the pointer turns the view (sideways the rotation,
// up and down the elevation), the viewpoint dialog follows, and the paper's
// outline and a wire frame of the drawing show the new view. Each move
// erases with the angles of the move before and draws with the new ones, so
// only the latest frame stays on the screen.
#include <array>
#include <cmath>
#include <cstdlib>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/workingview.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "platform/paintbox.h"
#include "render/ellipses.h"
#include "render/fills.h"
#include "render/kind_blocks.h"
#include "render/render_settings.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "view3d/d3datadlg.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"
#include "state/projection3d.h"

namespace {

// Used in two ways below: an entity of this colour is left out of the wire frame, and the brush
// holds it while the frame is drawn.
constexpr TColor NoColour = 0x1FFFFFFF;

// Clears the image and sets the reference values for the next move, drawing no frame yet. Copy
// mode makes the background fill replace the old pixels instead of combining with them.
void firstMove(DrawingWindowBase& w, int X, int Y) {
    ViewDragFirstMove = 0;
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Mode = pmCopy;
    c.Pen.Style = psSolid;
    c.Pen.Color = BackColour;
    c.Brush.Color = BackColour;
    SetBrushStyle(c, bsSolid);
    c.Rectangle(0, 0, w.image1->width(), w.image1->height());
    PreviewOffScreen = 1;
    LastPointer = TPoint{X, Y};
    View3DRotationStart = View3DRotation;
    View3DElevationStart = View3DElevation;
}

void turnView(int X, int Y) {
    const int dx = X - LastPointer.x, dy = Y - LastPointer.y;
    // One move changes one angle, and a tie goes to the rotation. With dx = -7 and dy = 3 the
    // rotation grows by 7 and the elevation stays as it was.
    if (std::abs(dx) >= std::abs(dy)) View3DRotation -= float(dx);
    else View3DElevation += float(dy);
    // Never straight down (450), never below the ground.
    if (View3DElevation >= 900) View3DElevation = 900;
    else if (View3DElevation <= 0) View3DElevation = 0.001f;
    else if (View3DElevation >= 449 && View3DElevation <= 451) View3DElevation = 449.9f;
    // Angles count five units to the degree, so 1800 is a full turn. Passing a limit lands on the
    // opposite one and drops the excess: 1803 becomes -1800.
    if (View3DRotation > 1800) View3DRotation = -1800;
    else if (View3DRotation < -1800) View3DRotation = 1800;
}

// Without a dialog, or without a box of that name, nothing happens, so the drag also works while
// the dialog does not exist.
void setDialogBox(const char* name, const std::string& text) {
    if (!D3DataDlg) return;
    if (auto* box = D3DataDlg->findChild<QLineEdit*>(name)) box->setText(QString::fromStdString(text));
}

void dialogFollows() {
    setDialogBox("Edit2", FloatToStr(std::nearbyint(View3DRotation / 5.0L * 1000) / 1000));
    // The box shows the complement of the elevation: 449.9 units are 89.98 degrees and appear as
    // 0.02.
    setDialogBox("Edit3", FloatToStr(std::nearbyint((90 - View3DElevation / 5.0L) * 100) / 100));
    setDialogBox("Edit1", ViewDistanceInfinite || WorkPlaneMode ? std::string("mugen") : FloatToStr(View3DFactor));
}

// The projection helpers read the angles to use from ProjectCurrentAngles,
// which stays 0 between uses.
ForwardProjection3D projectionWith(bool current) {
    // The flag must be set before the constructor runs, and it is back at 0 before the projection
    // is used for any point.
    ProjectCurrentAngles = current;
    const ForwardProjection3D p(true);
    ProjectCurrentAngles = 0;
    return p;
}

// One view's projection into paint-box pixels: the start angles (the frame
// on the screen) or the current ones (the frame to draw).
class ViewPixels {
public:
    explicit ViewPixels(bool current) : projection_(projectionWith(current)) {
        g_ = GroupScale[CurrentGroup & 15];
        // World units per paper unit. With denominator 100, group scale 2, origin 200 and zoom 2,
        // a projected 500 gives (500 - 100) / 50 * 2 = 16 pixels.
        perUnit_ = Real(ScaleDenominator) / g_;
    }
    float X(Real r) const { return float((r - ViewOriginX / g_) / perUnit_ * Zoom); }
    float Y(Real r) const { return float((r - ViewOriginY / g_) / perUnit_ * Zoom); }
    TPoint At(float x, float y) const {
        return TPoint{RoundPixel(X(projection_.X(x, y))), RoundPixel(Y(projection_.Y(x, y)))};
    }
    // Height enters the vertical pixel alone; the horizontal one is the same as in At.
    TPoint AtHeight(float x, float y, float z) const {
        return TPoint{RoundPixel(X(projection_.X(x, y))), RoundPixel(Y(projection_.YZ(x, y, z)))};
    }

private:
    ForwardProjection3D projection_;
    Real g_ = 1, perUnit_ = 1;
};

struct Views {
    ViewPixels before{false}, now{true};
};

// Draws a shape erasing the old view ErasePasses times and the new one once.
template <typename Draw> void eraseAndDraw(const Views& v, Draw draw) {
    // In not-xor mode a second drawing of the same shape restores the pixels under it, so the old
    // shape must be repeated with exactly the old angles. With 0 passes just the new shape
    // appears.
    for (int i = 0; i < ErasePasses; ++i) draw(v.before);
    draw(v.now);
}

void paperOutline(TCanvas& c, const Views& v) {
    c.Pen.Color = 0xFF0000;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // The wire frame depends on this mode too and does not set it itself, so the outline has to be
    // drawn first.
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    const float u = ScaleDenominator / GroupScale[CurrentGroup & 15];
    // Corners are measured from the 3D centre. A paper width of 420 at 100 units each, with the
    // centre at 21000, runs from -21000 to 21000.
    const float right = u * PaperWidth - D3CentreX, bottom = u * PaperHeight - D3CentreY;
    const std::array<std::array<float, 2>, 4> corners{{{-D3CentreX, -D3CentreY}, {right, -D3CentreY},
                                                       {right, bottom}, {-D3CentreX, bottom}}};
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        eraseAndDraw(v, [&](const ViewPixels& p) {
            const TPoint s = p.At(a[0], a[1]), e = p.At(b[0], b[1]);
            c.MoveTo(s.x, s.y);
            c.LineTo(e.x, e.y);
        });
    }
}

bool inWireFrame(const TDrawEntity& e, uint8_t d) {
    if (!EntityLive(e.Step, d) || e.Text == "kage" || e.Text == "hikage" || e.Colour == NoColour) return false;
    // The scale test is exact: a group at 0.5 or 2 is dropped. This matters because ViewPixels
    // applies the current group's scale to whatever entity it is given.
    if (GroupScale[e.Group & 15] != 1 || !LayerVisible[d][e.Group & 15][e.Layer & 15]) return false;
    return !(e.Text != "2d" && e.PolyIndex > 0);
}

void entityPen(TCanvas& c, const TDrawEntity& e) {
    SetLineTypeStyle(c, e.LineType);
    // Without the clear brush, Polygon would fill circles, ellipses and sectors instead of
    // outlining them.
    SetBrushStyle(c, bsClear);
}

// The wire frame's curve outline: `count` points, the rest repeating the last.
using Outline = std::array<TPoint, 360>;
// The first point must already be set, since the padding copies from it onwards. The repeats have
// no length, so the shape stays the same although all 360 points are passed on.
void fillOut(Outline& pts, int count) {
    for (int i = std::max(count, 1); i < int(pts.size()); ++i) pts[size_t(i)] = pts[size_t(i - 1)];
}

void circle(TCanvas& c, const Views& v, const TDrawEntity& e) {
    // A division angle below 1 counts as 1, which avoids dividing by zero. Step 5 gives 72 points,
    // the last at 355 degrees, and Polygon closes the gap to 0. Centre and radius come from the
    // two stored corners, the radius from their x values.
    const int step = std::max(CircleDivisionAngle, 1), n = std::min(360 / step, 360);
    const Real cx = (Real(e.X1) + e.X2) / 2, cy = (Real(e.Y1) + e.Y2) / 2, r = (Real(e.X2) - e.X1) / 2;
    eraseAndDraw(v, [&](const ViewPixels& p) {
        Outline pts;
        for (int i = 0; i < n; ++i) {
            const CosSin a = DegreeCosSin(Real(i) * step);
            pts[size_t(i)] = p.At(float(cx + r * a.cos), float(cy - r * a.sin));
        }
        fillOut(pts, n);
        c.Polygon(pts.data(), int(pts.size()));
    });
}

// Points of an arc from s to e (degrees, e raised past s) at the division
// angle; `at` gives the point of an angle. Returns the count.
template <typename At> int arcPoints(Outline& pts, Real s, Real e, At at) {
    const int step = std::max(CircleDivisionAngle, 1);
    // From 350 to 20 at step 10, the end becomes 380: points at 350, 360, 370 and 380, then the
    // exact end once more, making a count of 5.
    if (e < s) e += 360;
    // The cap of 357 limits the count to 359, which leaves one free place in the outline for a
    // sector's centre.
    const int m = std::min(int(std::trunc((e - s) / step)), 357);
    for (int i = 0; i <= m; ++i) pts[size_t(i)] = at(s + Real(i) * step);
    pts[size_t(m + 1)] = at(e);
    return m + 2;
}

TPoint at(const ViewPixels& p, WorldPoint w) { return p.At(float(w.x), float(w.y)); }

void arc(TCanvas& c, const Views& v, const TDrawEntity& e, bool sector) {
    eraseAndDraw(v, [&](const ViewPixels& p) {
        Outline pts;
        int count = arcPoints(pts, e.Z1, e.Z2, [&](Real a) { return at(p, ArcPoint(e, a)); });
        // The centre must go in before the padding, so that the repeated points lie on it and
        // Polygon closes the sector with both radii.
        if (sector) pts[size_t(count++)] = p.At(e.X1, e.Y1);
        fillOut(pts, count);
        if (sector) c.Polygon(pts.data(), int(pts.size()));
        else c.Polyline(pts.data(), int(pts.size()));
    });
}

// The point of an ellipse at parameter t (degrees), turned as `turn` says.
TPoint ellipsePoint(const ViewPixels& p, const TDrawEntity& e, Real t, const Turn& turn) {
    const CosSin a = DegreeCosSin(t);
    return at(p, EllipsePoint(e, a.cos, a.sin, turn));
}

void ellipticalArc(TCanvas& c, const Views& v, const TDrawEntity& e) {
    // Z1 and Z2 hold the parameter range here, so the turn comes from Pattern in thousandths; a
    // full ellipse takes it directly from Z1.
    const Turn turn(e.Pattern / 1000.0L);
    eraseAndDraw(v, [&](const ViewPixels& p) {
        Outline pts;
        const int count = arcPoints(pts, e.Z1, e.Z2, [&](Real t) { return ellipsePoint(p, e, t, turn); });
        fillOut(pts, count);
        c.Polyline(pts.data(), int(pts.size()));
    });
}

void ellipse(TCanvas& c, const Views& v, const TDrawEntity& e) {
    const int step = std::max(CircleDivisionAngle, 1), n = std::min(360 / step, 360);
    const Turn turn(e.Z1);
    eraseAndDraw(v, [&](const ViewPixels& p) {
        Outline pts;
        for (int i = 0; i < n; ++i) pts[size_t(i)] = ellipsePoint(p, e, Real(i) * step, turn);
        fillOut(pts, n);
        c.Polygon(pts.data(), int(pts.size()));
    });
}

// A line wholly off the window's neighbourhood is left out.
bool culled(TPoint a, TPoint b, int W, int H) {
    // Both ends must lie beyond the same side, half a window out. At width 800, x values of -500
    // and -450 are left out, while a line from -500 to 1300 crosses the window and is kept.
    return (a.x < -W / 2.0 && b.x < -W / 2.0) || (a.y < -H / 2.0 && b.y < -H / 2.0) ||
           (a.x > 1.5 * W && b.x > 1.5 * W) || (a.y > 1.5 * H && b.y > 1.5 * H);
}

void line(TCanvas& c, const Views& v, const TDrawEntity& e, int W, int H) {
    // Lines use the heights of their ends, unlike the curves, which are projected through At
    // without one.
    const TPoint a = v.before.AtHeight(e.X1, e.Y1, e.Z1), b = v.before.AtHeight(e.X2, e.Y2, e.Z2);
    if (culled(a, b, W, H)) return;
    for (int i = 0; i < ErasePasses; ++i) {
        c.MoveTo(a.x, a.y);
        c.LineTo(b.x, b.y);
    }
    const TPoint s = v.now.AtHeight(e.X1, e.Y1, e.Z1), t = v.now.AtHeight(e.X2, e.Y2, e.Z2);
    c.MoveTo(s.x, s.y);
    c.LineTo(t.x, t.y);
}

void wireFrame(DrawingWindowBase& w, TCanvas& c, const Views& v) {
    const uint8_t d = CurrentDrawing;
    c.Pen.Color = 0x808080;
    c.Brush.Color = NoColour;
    const int W = w.image1->width(), H = w.image1->height();
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!inWireFrame(e, d)) continue;
        entityPen(c, e);
        switch (e.Kind) {
        case ekLine: line(c, v, e, W, H); break;
        case ekCircle: circle(c, v, e); break;
        case ekArc: arc(c, v, e, false); break;
        case ekSector: arc(c, v, e, true); break;
        case ekEllipticalArc: ellipticalArc(c, v, e); break;
        case ekEllipse: ellipse(c, v, e); break;
        default: break;
        }
    }
}

}  // namespace

void ViewpointDrag(DrawingWindowBase& w, int X, int Y) {
    if (ViewDragFirstMove) {
        firstMove(w, X, Y);
        return;
    }
    // The pass count must be settled before the first shape, because both the outline and the wire
    // frame loop over it.
    CountErasePasses(EraseForm::Cover);
    turnView(X, Y);
    dialogFollows();
    TCanvas& c = *w.image1->Canvas();
    // Built after the turn but before the start angles are overwritten, so the two projections
    // differ by just this move.
    const Views views;
    paperOutline(c, views);
    // With Heimendraw3D set, the paper outline alone follows the pointer.
    if (!Heimendraw3D) wireFrame(w, c, views);
    LastPointer = TPoint{X, Y};
    // The view just drawn becomes the one to erase. If this move ended at rotation 90, the next
    // one erases with 90 whatever angle it turns to.
    View3DRotationStart = View3DRotation;
    View3DElevationStart = View3DElevation;
    PreviewOffScreen = 0;
}
