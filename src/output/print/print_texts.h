// Printed texts: the run's font record from the text's fields, the place of
// its character cell on the page, and plain or outlined glyphs.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// The font record of a text at K printer units per paper mm.
TLogFont PrintTextFont(const TDrawEntity& e, const PrintInput& in, float K);

// Writes a text (kind 4) at its place; an outlined text is its glyph path,
// stroked, and filled with the brush of its fill colour and selector. An
// empty text or one whose height rounds to 0 prints nothing.
void PrintText(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
