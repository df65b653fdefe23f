// The print run: one page of a drawing recorded on a canvas. Pasted pictures
// first, then every live, shown entity in list order, each set up from the
// print table and handed to the drawing of its kind by one chain of rows.
// The drawing printed is read only: nothing is added, deleted or changed,
// its pictures included.
#pragma once
#include <span>
#include "output/print/print_job.h"
#include "store/entities.h"

// An entity the run leaves out before its set-up: layer group 17, not live,
// an auxiliary line (line type 13 but for dimensions, texts and points), or
// one with nothing to draw (all six coordinates 0, a circle of no width or
// height, an arc or ellipse of radius 0).
bool PrintSkips(const TDrawEntity& e, const PrintInput& in);

// A point prints with line type 1, width 1, brush style 1, pattern 0, draw
// mode 1 and no edge number; the drawing's own point keeps its attributes.
TDrawEntity PrintedForm(const TDrawEntity& e);

// One row of the kind chain: the entities it takes and how it draws them
// (nullptr: not printed yet).
using PrintKindArm = void (*)(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
struct PrintKindRow {
    const char* name;
    bool (*takes)(const TDrawEntity& e, const PrintInput& in);
    PrintKindArm draw;
};
std::span<const PrintKindRow> PrintKindChain();
// The first row that takes the entity, or -1 (not printed).
int PrintKindRowOf(const TDrawEntity& e, const PrintInput& in);

// Records the page of in.Slot on the canvas.
void RecordPrintPage(const PrintInput& in, PrintScratch& s, TCanvas& page);
