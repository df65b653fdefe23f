// The print benchmarks' drawing: slot 1 on A3 at 1/100 with the print table
// of the program's start, and its page recorded by the print run.
#pragma once
#include <memory>
#include "bench_drawing.h"
#include "output/print/print_run.h"
#include "output/printdrawing.h"
#include "platform/metafile.h"

// Empties slot 1 and sets its scale and paper; the entities come after.
inline void EmptyBenchPrintDrawing() {
    EmptyBenchDrawing();
    DrawingScale[1] = 100;
    DrawingPaperWidth[1] = 420, DrawingPaperHeight[1] = 297;
    DrawingGroupScales[1].fill(1);
}

// The print run's input for slot 1: black pens 0.13 mm, dashes 1, 1 and 5 mm.
inline PrintInput BenchPrintInput() {
    PrintInput in = PrintInputOf(1);
    for (size_t r = 1; r <= 17; ++r) in.PrtThick[r] = 13, in.PrtSenshu[r] = {0, 1, 1, 5};
    in.PrtColor[17] = TColor(-1);
    return in;
}

inline TMetafile RecordBenchPage(const PrintInput& in) {
    TMetafile page;
    auto scratch = std::make_unique<PrintScratch>();
    {
        TMetafileCanvas c(page);
        RecordPrintPage(in, *scratch, c);
    }
    return page;
}
