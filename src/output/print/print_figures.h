// Closed figures on the printed page: the edges of a figure gather its
// outline, and its closing edge prints it by kind, pattern and brush style
// (the brush polygon, the pattern fill, the picture and gradation fills).
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// An edge of the straight-line stage: a negative edge number adds its points
// (-1 starts a new figure), a positive one adds its points and prints the
// figure, 0 does nothing.
void PrintFigureEdge(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);

// Forgets the figure being gathered.
void PrintEndFigure(PrintScratch& s);

// What a closed figure prints as, by its closing entity.
enum class PrintFill : uint8_t { Nothing, BrushPolygon, Pattern, BitmapPicture, MetafilePicture, Gradation };
PrintFill PrintFillOf(const TDrawEntity& closing, const PrintInput& in);
