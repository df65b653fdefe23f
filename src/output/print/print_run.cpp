/*
 * Records one printed page by passing the slot's entities in list order through filters, set-up
 * and a table of drawing functions. RecordPrintPage first sets the scale, takes the OLE picture
 * and lays the pasted pictures. Then each entity goes through PrintSkips, PrintPointSlots and
 * PrintSetUpEntity before the first table row that takes it draws it. Scratch and page carry the
 * point slots, dashes, pen and brush from one step to the next, so the order of these calls
 * matters.
 */
#include "output/print/print_run.h"

#include "output/export_common.h"
#include "output/print/print_arcs.h"
#include "output/print/print_circles.h"
#include "output/print/print_curves3d.h"
#include "output/print/print_dimensions.h"
#include "output/print/print_ellipses.h"
#include "output/print/print_figures.h"
#include "output/print/print_filled.h"
#include "output/print/print_lines.h"
#include "output/print/print_mapping.h"
#include "output/print/print_ole.h"
#include "output/print/print_pens.h"
#include "output/print/print_pictures.h"
#include "output/print/print_points.h"
#include "output/print/print_texts.h"

namespace {

constexpr int32_t AuxiliaryLineType = 13;
constexpr uint8_t HiddenGroup = 17;

bool plan(const PrintInput& in) { return !in.Is3DView; }
// A 3D view with elevation 0 is neither plan nor raised, so circles, arcs and ellipses find no row
// there; lines, filled edges, OLE frames and points still do.
bool raised3D(const PrintInput& in) { return in.Is3DView && in.View3DElevation != 0; }
bool edge(const TDrawEntity& e) { return e.PolyIndex != 0; }

// PrintSetUpEntity chooses its StraightLines route by the same conditions, so a change here
// belongs there as well.
bool straightStage(const TDrawEntity& e, const PrintInput& in) {
    if (e.Kind == ekLine || e.Kind == ekFilledEdge) return true;
    return plan(in) && edge(e) &&
           (e.Kind == ekArc || e.Kind == ekFilledArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse);
}

// The straight-line stage: the line's own strokes, then the closed figure
// its edge belongs to.
void straightLines(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    PrintStraightLine(e, s, page);
    PrintFigureEdge(e, in, s, page);
}

// Filled circles and ellipses have arms of their own.
void circles(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.Kind == ekFilledCircle) return PrintFilledCircle(e, in, s, page);
    PrintCircle(e, in, s, page);
}

void ellipses(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    if (e.Kind == ekFilledEllipse) return PrintFilledEllipse(e, in, s, page);
    PrintEllipse(e, in, s, page);
}

void circle3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    PrintCircle3D(e, in, s, page);
}

// The order counts, since the first row that takes an entity wins. Elliptical arcs and ellipses
// that are edges of a figure also match their own rows further down, and only the first row's
// place keeps them with the straight lines.
const PrintKindRow kindChain[] = {
    {"lines and closed figures", straightStage, straightLines},
    {"circles", [](const TDrawEntity& e, const PrintInput& in) {
         return plan(in) && (e.Kind == ekCircle || e.Kind == ekFilledCircle); }, circles},
    {"circles in 3D", [](const TDrawEntity& e, const PrintInput& in) {
         return e.Kind == ekCircle && raised3D(in); }, circle3D},
    {"OLE frames", [](const TDrawEntity& e, const PrintInput&) { return e.Kind == ekOleFrame; }, PrintOleFrame},
    {"arcs and sectors", [](const TDrawEntity& e, const PrintInput& in) {
         return plan(in) && (e.Kind == ekArc || e.Kind == ekSector) && !edge(e); }, PrintArc},
    {"arcs and sectors in 3D", [](const TDrawEntity& e, const PrintInput& in) {
         return raised3D(in) && (e.Kind == ekArc || e.Kind == ekSector); }, PrintArc3D},
    {"dimensions", [](const TDrawEntity& e, const PrintInput& in) { return plan(in) && e.Kind == ekDimension; },
     PrintDimension},
    {"elliptical arcs", [](const TDrawEntity& e, const PrintInput& in) {
         return plan(in) && e.Kind == ekEllipticalArc; }, PrintEllipticalArc},
    {"ellipses", [](const TDrawEntity& e, const PrintInput& in) {
         return plan(in) && (e.Kind == ekEllipse || e.Kind == ekFilledEllipse); }, ellipses},
    {"curves in 3D", [](const TDrawEntity& e, const PrintInput& in) {
         return raised3D(in) && (e.Kind == ekEllipticalArc || e.Kind == ekEllipse); }, PrintEllipse3D},
    {"texts", [](const TDrawEntity& e, const PrintInput& in) { return plan(in) && e.Kind == ekText; }, PrintText},
    {"points", [](const TDrawEntity& e, const PrintInput&) { return e.Kind == ekPoint; }, PrintPoint},
};

}  // namespace

std::span<const PrintKindRow> PrintKindChain() { return kindChain; }

int PrintKindRowOf(const TDrawEntity& e, const PrintInput& in) {
    for (size_t i = 0; i < std::size(kindChain); ++i)
        if (kindChain[i].takes(e, in)) return int(i);
    // No row fits, as for a text or a dimension in a 3D view, and the caller then draws nothing.
    return -1;
}

bool PrintSkips(const TDrawEntity& e, const PrintInput& in) {
    // This has to look at the full group number. The visibility test masks it with 15, which would
    // turn 17 into 1 and print the entity with that group.
    if (e.Group == HiddenGroup) return true;
    if (e.Step <= 0 || e.Step > in.DrawingStep) return true;
    // Dimensions, texts and points print even with this line type.
    if (e.LineType == AuxiliaryLineType && e.Kind != ekDimension && e.Kind != ekText && e.Kind != ekPoint) return true;
    return ExportDegenerate(e);
}

// Works on a copy, so the stored entity stays as it is. For a point, line type 1 makes
// PrintSetUpEntity leave the dash lengths alone and draw mode 1 gives the copying pen mode; other
// kinds come back unchanged.
TDrawEntity PrintedForm(const TDrawEntity& e) {
    TDrawEntity p = e;
    if (p.Kind == ekPoint) {
        p.LineType = 1;
        p.Width = 1;
        p.BrushStyle = 1;
        p.Pattern = 0;
        p.DrawMode = 1;
        p.PolyIndex = 0;
    }
    return p;
}

void RecordPrintPage(const PrintInput& in, PrintScratch& s, TCanvas& page) {
    // A PrintScale of 2 gives K = 20. The value is needed by all the mapping that follows, so it
    // is set first.
    s.K = 10 * in.PrintScale;
    PrintEndFigure(s);
    TDList* list = in.Slot >= 1 && in.Slot <= BatchSlot ? DrawingEntities[in.Slot] : nullptr;
    if (!list) return;
    // Has to come before the loop, because PrintOleFrame has nothing to lay without these
    // quarters.
    PrintCaptureOle(in, s);
    // The pasted pictures first, so that every entity lies over them.
    PrintPastedPictures(in, s, page);
    for (const TDrawEntity& stored : RecordsOf<TDrawEntity>(list)) {
        // The stored entity is tested, not its printed form, so a point arrives here with its
        // original line type.
        if (PrintSkips(stored, in)) continue;
        // Declared outside the condition so that e can refer to it until the end of the round.
        // Entities of other kinds are used in place without a copy.
        TDrawEntity point;
        if (stored.Kind == ekPoint) point = PrintedForm(stored);
        const TDrawEntity& e = stored.Kind == ekPoint ? point : stored;
        // An entity without a place on the page is dropped before the set-up, so it leaves pen and
        // brush untouched.
        if (!PrintPointSlots(e, in, s)) continue;
        // Only Hidden matters here; for both other routes the table finds the drawing function.
        if (PrintSetUpEntity(e, in, s, page) == PrintRoute::Hidden) continue;
        const int row = PrintKindRowOf(e, in);
        if (row >= 0 && kindChain[row].draw) kindChain[row].draw(e, in, s, page);
    }
}
