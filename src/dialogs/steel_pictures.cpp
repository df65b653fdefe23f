// The section pictures of the steel member dialog, drawn from the same
// outlines the dialog builds, at sizes that show each part clearly.
#include <cmath>
#include <string>
#include <vector>
#include "dialogs/hasiradlg.h"
#include "dialogs/partframe.h"
#include "figures/steel_outline.h"
#include "platform/canvas.h"
#include "store/entities.h"

namespace {

// Width and height of the square picture in pixels; the sizes and offsets in pictureOf are chosen
// to fit within it.
constexpr int Side = 118;
constexpr double Pi = 3.14159265358979323846;

struct Letter {
    const char* text;
    int x, y;
};
struct Dimension {
    int x1, y1, x2, y2;
};
// The dimension lines are fixed numbers, not computed from sizes, so a change to one needs the
// matching change to the other.
struct Picture {
    SteelSizes sizes;
    int left, top;                   // where the member's (0, 0) lies
    std::vector<Dimension> dims;     // red, relative to (left, top)
    std::vector<Letter> letters;     // blue, relative to (left, top)
};

// Sizes in pixels; each picture's dimension lines and letters beside its parts.
Picture pictureOf(int kind) {
    switch (kind) {
    // The T2 line runs from 28 to 36, the 8 pixel web centred in a width of 64; the T1 line runs
    // from 0 to 10, the flange thickness.
    case 1: return {{64, 84, 10, 8, 6}, 24, 20, {{0, -8, 64, -8}, {72, 0, 72, 84}, {-6, 0, -6, 10}, {28, 42, 36, 42}},
                    {{"X", 28, -19}, {"Y", 76, 36}, {"T1", -22, 0}, {"T2", 38, 36}, {"R", 42, 14}}};
    case 2: return {{70, 70, 10, 10, 6}, 20, 26, {{0, -8, 70, -8}, {78, 0, 78, 70}, {-6, 0, -6, 10}, {30, 46, 40, 46}},
                    {{"X", 31, -19}, {"Y", 82, 30}, {"T1", -18, 0}, {"T2", 42, 40}, {"R", 45, 14}}};
    case 3: return {{70, 80, 9, 0, 14}, 20, 20, {{0, -8, 70, -8}, {78, 0, 78, 80}, {35, 71, 35, 80}},
                    {{"X", 31, -19}, {"Y", 82, 34}, {"T1", 38, 60}, {"R", 8, 8}}};
    case 4: return {{80, 80, 9}, 19, 24, {{0, -8, 80, -8}, {40, 40, 80, 40}, {40, 71, 40, 80}},
                    {{"X", 36, -19}, {"T1", 43, 58}}};
    // The web lies at the left edge here, so its T2 line starts at 0 and ends at 8.
    case 5: return {{44, 84, 10, 8, 0, 8, 4}, 34, 18, {{0, -8, 44, -8}, {52, 0, 52, 84}, {-6, 0, -6, 10}, {0, 42, 8, 42}},
                    {{"X", 18, -19}, {"Y", 56, 36}, {"T1", -22, 0}, {"T2", 11, 36}, {"R1", 18, 13}, {"R2", 32, 13}}};
    case 6: return {{76, 76, 10, 0, 0, 8, 4}, 24, 18, {{0, -8, 76, -8}, {84, 0, 84, 76}, {-6, 66, -6, 76}, {0, 38, 10, 38}},
                    {{"X", 34, -19}, {"Y", 88, 30}, {"T1", 13, 32}, {"T2", -22, 62}, {"R1", 20, 48}, {"R2", 12, 0}}};
    case 7: return {{46, 84, 18, 5, 10}, 34, 20, {{0, -8, 46, -8}, {54, 0, 54, 84}, {38, 0, 38, 18}},
                    {{"X", 19, -19}, {"Y", 58, 36}, {"T1", 20, 20}}};
    default: return {};
    }
}

// The points of a loop of records, each arc by its mark.
std::vector<TPoint> loop(const std::vector<OutlineRecord>& records, int left, int top) {
    // A line record adds only its start, as the next record supplies its end; an arc adds nine
    // points, both ends included.
    std::vector<TPoint> out;
    auto add = [&](double x, double y) { out.push_back({int(std::lround(left + x)), int(std::lround(top + y))}); };
    for (const OutlineRecord& r : records) {
        if (r.kind == ekLine) {
            add(r.x1, r.y1);
            continue;
        }
        // An arc from 270 to 0 passes through zero, so its end becomes 360 and the steps run
        // forward over 90 degrees.
        double from = r.z1, to = r.z2 < r.z1 ? r.z2 + 360 : r.z2;
        // A mark of 2 walks the arc from its end to its start, so that its points follow on from
        // the record before.
        if (r.y2 == 2) std::swap(from, to);
        for (int k = 0; k <= 8; ++k) {
            const double t = (from + (to - from) * k / 8) * Pi / 180;
            // The sine is subtracted because y grows downwards: 90 degrees is the top of the
            // circle.
            add(r.x1 + r.x2 * std::cos(t), r.y1 - r.x2 * std::sin(t));
        }
    }
    return out;
}

// A rounded rectangle as one loop.
std::vector<OutlineRecord> roundedBox(double x0, double y0, double x1, double y1, double r) {
    // The corners go clockwise on screen from the top right, and the straight sides arise from
    // joining one arc's end to the next one's start. For a 70 by 80 box with radius 14 the first
    // arc runs from (56, 0) to (70, 14).
    return {{ekArc, x1 - r, y0 + r, r, 2, 0, 90},  {ekArc, x1 - r, y1 - r, r, 2, 270, 0},
            {ekArc, x0 + r, y1 - r, r, 2, 180, 270}, {ekArc, x0 + r, y0 + r, r, 2, 90, 180}};
}

void section(TCanvas& c, int kind, const Picture& p) {
    c.Pen.Color = clBlack;
    c.Brush.Color = clSilver;
    c.Brush.Style = bsSolid;
    const SteelSizes& s = p.sizes;
    // Hollow sections are a silver shape with a white one laid over it, so the outer shape must
    // come first. For the pipe the outer circle spans x 19 to 99 and the inner one 28 to 90.
    if (kind == 4) {
        c.Ellipse(p.left, p.top, p.left + int(s.x), p.top + int(s.x));
        c.Brush.Color = clWhite;
        c.Ellipse(p.left + int(s.t1), p.top + int(s.t1), p.left + int(s.x - s.t1), p.top + int(s.x - s.t1));
        return;
    }
    if (kind == 3) {
        c.Polygon(loop(roundedBox(0, 0, s.x, s.y, s.r), p.left, p.top));
        c.Brush.Color = clWhite;
        // The inner radius is the outer less the wall, 14 - 9 = 5, which keeps the wall equally
        // thick round the corners.
        c.Polygon(loop(roundedBox(s.t1, s.t1, s.x - s.t1, s.y - s.t1, s.r - s.t1), p.left, p.top));
        return;
    }
    c.Polygon(loop(SteelSectionOutline(kind, s).records, p.left, p.top));
}

}  // namespace

int SteelPictureImage(int kind) {
    // Indexed by kind; slot 0 only fills the place before kind 1, and kinds outside 1 to 7 give 0.
    static const int images[] = {0, 1, 2, 4, 5, 9, 10, 3};
    return kind >= 1 && kind <= 7 ? images[kind] : 0;
}

TBitmap SteelSectionPicture(int kind) {
    TBitmap b = WhitePicture(Side, Side);
    TCanvas& c = *b.Canvas();
    const Picture p = pictureOf(kind);
    section(c, kind, p);
    c.Pen.Color = clRed;
    for (const Dimension& d : p.dims) {
        c.MoveTo(p.left + d.x1, p.top + d.y1);
        c.LineTo(p.left + d.x2, p.top + d.y2);
    }
    // The section leaves a solid brush behind; a clear one keeps the letters from painting a box
    // over the drawing.
    c.Brush.Style = bsClear;
    c.Font.Color = clBlue;
    // A negative height sets the character height itself, without the internal leading.
    c.Font.Log.lfHeight = -11;
    c.Font.Log.lfWeight = 700;
    for (const Letter& l : p.letters) c.TextOut(p.left + l.x, p.top + l.y, l.text);
    return b;
}
