// The PDF page content: the two passes over the drawing's entities, the
// per-entity set-up from the print table, and lines, closed figures,
// circles and texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "exchange/no_pen.h"
#include "output/pdf.h"
#include "output/pdf_page.h"
#include "platform/sjis.h"
#include "store/drawings.h"

namespace {

// Closed figures drawn under everything else take the first pass.
bool figurePassMatches(const TDrawEntity& e, int pass) {
    // A DrawMode outside 0..7 matches neither pass, so elements of such a figure are never
    // written.
    switch (e.DrawMode) {
    case 0: case 2: case 3: case 4: return pass == 0;
    case 1: case 5: case 6: case 7: return pass == 1;
    default: return false;
    }
}

}  // namespace

// Only a reference to the context is kept, so it must outlive the writer; PdfPageContent() uses
// the writer up within one expression.
PdfPageWriter::PdfPageWriter(uint8_t d, const FileContext& context) : d_(d), c_(context) {}

std::string PdfPageWriter::Run() {
    line("1 J");
    // The range test comes before the index. An empty or out-of-range slot still yields the "1 J"
    // line (round caps), not an empty string.
    TDList* list = d_ >= 1 && d_ <= BatchSlot ? DrawingEntities[d_] : nullptr;
    if (!list) return out_;
    // A PDF page paints in the order written, so whatever pass 0 draws lies beneath pass 1. Each
    // entity is visited twice and must draw in at most one of the two visits.
    for (int pass = 0; pass < 2; ++pass)
        for (const TDrawEntity& e : RecordsOf<TDrawEntity>(list)) entity(e, pass);
    return out_;
}

bool PdfPageWriter::passesFilters(const TDrawEntity& e) const { return ExportShows(e, d_, c_); }

void PdfPageWriter::setUp(const TDrawEntity& e) {
    // The divisor depends on the entity, so this has to run before any call of page(), which
    // divides by div_.
    div_ = ExportDivisor(e, c_);
    paperHeight_ = float(double(c_.PaperHeight) * PdfUnitsPerMm);
    paperWidth_ = float(double(c_.PaperWidth) * PdfUnitsPerMm);
    const PrintPen pen = PrintPenOf(e, c_);
    stroke_ = pen.Colour;
    width_ = float(pen.Thickness * PdfUnitsPerMm);
    dashA_ = float(double(pen.Spacing) * PdfUnitsPerMm);
    dashB_ = float(double(pen.Short) * PdfUnitsPerMm);
    dashC_ = float(double(pen.Long) * PdfUnitsPerMm);
}

void PdfPageWriter::dashLine(const TDrawEntity& e) {
    // Texts and dimensions keep their text height in LineType, so it must not be read as a pattern
    // here.
    if (e.Kind == ekText || e.Kind == ekPoint || e.Kind == ekDimension) return;
    // Only a lone entity (0) or a figure's first element (-1) may set the dash: later elements
    // fall inside an open path, where PDF allows no such operator.
    if (e.PolyIndex != 0 && e.PolyIndex != -1) return;
    if (e.LineType < 1 || e.LineType > 5) return;
    if (e.LineType == 1) {
        line("[] 0 d");
        return;
    }
    // The phase is the first length, so every pattern starts at its first gap.
    const float lead = e.LineType == 3 ? dashB_ : dashC_;
    put("[");
    number(lead);
    put(" ");
    number(dashA_);
    // Types 2 and 3 skip this loop, type 4 runs it once and type 5 twice. Type 4 thus gives "[C A
    // B A ] C d" and type 3 "[B A ] B d", with A, B and C the dash lengths from setUp().
    for (int k = 0; k < e.LineType - 3; ++k) {
        put(" ");
        number(dashB_);
        put(" ");
        number(dashA_);
    }
    put(" ] ");
    number(lead);
    line(" d");
}

void PdfPageWriter::entity(const TDrawEntity& e, int pass) {
    // A face with no pen shows only by its fill.
    if (!passesFilters(e) || (DrawsNoLine(e) && !PdfFilled(e))) return;
    setUp(e);
    // Blocks end in a bare "S", "f", "B" or "ET", so this keeps the next operator apart from it.
    // The flag stays set after the first block; the extra blank lines are mere white space in a
    // PDF.
    if (lineEndPending_) put("\r\n");
    dashLine(e);
    const bool second = pass == 1;
    switch (e.Kind) {
    case ekPoint:
    case ekDimension:
        if (!second) return;
        // dashLine() passes over these kinds, so without this reset a dimension line would inherit
        // the previous entity's dashes.
        line("[] 0 d");
        return e.Kind == ekPoint ? point(e) : dimension(e);
    case ekLine:
        if (e.PolyIndex == 0) {
            if (second) standaloneLine(e);
        } else if (figurePassMatches(e, pass)) {
            figureElement(e);
        }
        return;
    case ekArc:
        if (e.PolyIndex != 0) {
            if (figurePassMatches(e, pass)) figureElement(e);
        } else if (second) {
            arc(e);
        }
        return;
    case ekCircle:
        if (e.PolyIndex == 0 && second) circle(e);
        return;
    case ekText:
        if (second) text(e);
        return;
    case ekEllipticalArc:
        if (second) ellipticalArc(e);
        return;
    case ekEllipse:
        // Filled ellipses go in pass 0, beneath the rest, and unfilled ones in pass 1.
        if (second != PdfFilled(e)) ellipse(e);
        return;
    default:
        return;
    }
}

std::string PdfPageContent(uint8_t d, const FileContext& context) { return PdfPageWriter(d, context).Run(); }

// Shared helpers ----------------------------------------------------------

PdfPoint PdfPageWriter::page(float x, float y) const {
    // v still runs down from the top here; xy() does the flip. With a divisor of 100, x = 1000 is
    // 10 mm on paper and gives u = 28.345.
    return {float(double(x) / div_ * PdfUnitsPerMm), float(double(y) / div_ * PdfUnitsPerMm)};
}

void PdfPageWriter::xy(PdfPoint p) {
    number(p.u);
    put(" ");
    number(double(paperHeight_) - p.v);
}

void PdfPageWriter::pointLine(PdfPoint p, std::string_view op) {
    xy(p);
    line(op);
}

void PdfPageWriter::colourLine(TColor colour, std::string_view op, std::string& into) const {
    char buf[80];
    // The lowest byte is red, so 0x0000FF becomes "1 0 0".
    const int n = std::snprintf(buf, sizeof buf, "%.15g %.15g %.15g", (colour & 0xFF) / 255.0,
                                ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
    into.assign(buf, size_t(n));
    into.append(op);
}

void PdfPageWriter::strokeColour() {
    colourLine(stroke_, " RG", scratch_);
    // Stroke and fill share this one cache entry. The operator is part of the compared text, so an
    // "RG" line never passes for an "rg" line of the same colour.
    if (scratch_ == lastColourOp_) return;
    lastColourOp_ = scratch_;
    line(scratch_);
}

void PdfPageWriter::fillColourCached(TColor colour) {
    colourLine(colour, " rg", scratch_);
    if (scratch_ == lastColourOp_) return;
    lastColourOp_ = scratch_;
    line(scratch_);
}

void PdfPageWriter::fillColour(TColor colour) {
    // The cache is left alone. Callers run strokeColour() first, so it holds an "RG" line and the
    // next fillColourCached() is sure to write its own colour again.
    colourLine(colour, " rg", scratch_);
    line(scratch_);
}

void PdfPageWriter::width() {
    scratch_.clear();
    AppendPdfNumber(scratch_, width_);
    scratch_.append(" w");
    // The rounded text is compared, so 0.351 and 0.354 both count as "0.35 w" and the line is
    // written once.
    if (scratch_ == lastWidthOp_) return;
    lastWidthOp_ = scratch_;
    line(scratch_);
}

// Lines, figures, circles, texts --------------------------------------------

void PdfPageWriter::standaloneLine(const TDrawEntity& e) {
    const PdfPoint a = page(e.X1, e.Y1), b = page(e.X2, e.Y2);
    // Only a line with both ends beyond the same edge is dropped; one that crosses the paper from
    // outside to outside is kept.
    if ((a.u < 0 && b.u < 0) || (a.v < 0 && b.v < 0) || (a.u > paperWidth_ && b.u > paperWidth_) ||
        (a.v > paperHeight_ && b.v > paperHeight_))
        return;
    // Ends that agree to the hundredth, such as 10.001 and 10.004, would make a line of no length.
    if (std::nearbyint(a.u * 100) == std::nearbyint(b.u * 100) && std::nearbyint(a.v * 100) == std::nearbyint(b.v * 100))
        return;
    strokeColour();
    width();
    pointLine(a, " m");
    pointLine(b, " l");
    put("S");
    ended();
}

void PdfPageWriter::figureElement(const TDrawEntity& e) {
    std::vector<PdfPoint> points;
    if (e.Kind == ekLine) {
        points = {page(e.X1, e.Y1), page(e.X2, e.Y2)};
    } else {
        // The arc as a polyline of 2-degree steps and its end.
        const ArcSweep s = ArcSweepOf(e.Z1, e.Z2);
        // A span of 45 gives n = 22: points at 0, 2 .. 44 degrees past the start, then the end at
        // 45, n + 2 in all.
        const int n = int(std::trunc(s.span / 2));
        points.reserve(size_t(n) + 2);
        auto at = [&](double a) {
            const double r = a * M_PI / 180;
            return page(float(e.X1 + e.X2 * std::cos(r)), float(e.Y1 - e.X2 * std::sin(r)));
        };
        for (int k = 0; k <= n; ++k) points.push_back(at(s.start + 2.0 * k));
        points.push_back(at(s.start + s.span));
        // A reversed arc is walked from its end to its start, so that it continues from the
        // element before it.
        if (e.Y2 == 2) std::reverse(points.begin(), points.end());
    }
    if (e.PolyIndex == -1) {
        // Colours and width come before the "m", since they may not change between a path's start
        // and its painting.
        strokeColour();
        if (PdfFilled(e)) fillColour(TColor(e.FillColour));
        width();
    }
    // A figure whose first element is missing still begins its path.
    if (e.PolyIndex == -1 || !pathOpen_) pointLine(points.front(), " m");
    pathOpen_ = true;
    // The first point is skipped because the path already stands there, which relies on the
    // elements being stored in drawing order, end to start.
    for (size_t k = 1; k < points.size(); ++k) pointLine(points[k], " l");
    // A positive PolyIndex marks the last element, the one that paints the path.
    if (e.PolyIndex > 0) {
        // Fill and outline together: a fill alone would leave no path to stroke.
        put(!PdfFilled(e) ? "S" : DrawsNoLine(e) ? "f" : "B");
        pathOpen_ = false;
        ended();
    }
}

void PdfPageWriter::circle(const TDrawEntity& e) {
    const PdfPoint a = page(e.X1, e.Y1), b = page(e.X2, e.Y2);
    const PdfPoint centre = page((e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2);
    strokeColour();
    if (PdfFilled(e)) fillColour(TColor(e.FillColour));
    width();
    // The two stored points are opposite corners of the circle's box, so the radii are half its
    // width and height: corners at 0 and 10 give centre 5 and radius 5.
    const double m[4] = {(b.u - a.u) / 2, 0, 0, (b.v - a.v) / 2};
    curve(centre, m, {0, 360});
    put(!PdfFilled(e) ? "S" : DrawsNoLine(e) ? "f" : "B");
    ended();
}

void PdfPageWriter::text(const TDrawEntity& e) {
    const double h = e.LineType;
    const float x = float(double(e.X1) / div_ * PdfUnitsPerMm);
    // The flip is done here because textMatrix() writes x and y as they are, without xy().
    const float y = float(paperHeight_ - double(e.Y1) / div_ * PdfUnitsPerMm + (h * PdfUnitsPerMm / div_) / 10 * 0.15);
    const bool vertical = e.PolyIndex < 0;
    line("BT");
    put(vertical ? "/F2 " : "/F1 ");
    // The height is in tenths, hence * 10 where dimension() has * 100: height 100 at divisor 1
    // gives 2409 / 100, a font size of 24.09.
    number(std::nearbyint(h * PdfUnitsPerMm / div_ * 10 * 0.85) / 100);
    line(" Tf");
    fillColourCached(e.Colour);
    textMatrix(e.Pattern + (vertical ? 90.0 : 0.0), x, y);
    hexText(Utf8ToSjis(e.Text));
    put("ET");
    ended();
}

void PdfPageWriter::textMatrix(double degrees, float x, float y) {
    const double angle = degrees * M_PI / 180;
    // Rounding also clears the tiny remainder of cos 90 degrees; 30 degrees gives 0.87 and 0.5.
    const double c = std::nearbyint(std::cos(angle) * 100) / 100, s = std::nearbyint(std::sin(angle) * 100) / 100;
    for (double v : {c, s, -s, c, double(x), double(y)}) {
        number(v);
        put(" ");
    }
    line("Tm");
}

void PdfPageWriter::hexText(std::string_view sjis) {
    static const char hex[] = "0123456789ABCDEF";
    put("<");
    // The bytes must be unsigned: 0x82 as a negative char would index outside the digits. Hex also
    // spares escaping brackets and backslashes.
    for (unsigned char ch : sjis) {
        out_ += hex[ch >> 4];
        out_ += hex[ch & 15];
    }
    line("> Tj");
}
