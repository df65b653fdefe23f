// Outlined texts filled from their fill items: a bitmap (fill mode 1), a
// metafile (2) or a parallel, circular or conical gradation (3, 4, 5) laid
// over the text's box and clipped to its glyphs. The items are found by the
// text's colour, or by the colour it keeps while selected; their layers do
// not matter, and they are always copied onto the page.
#pragma once
#include <functional>
#include "output/print/print_job.h"
#include "store/entities.h"

// Fills the glyphs of text e (fill mode 1 to 5) over s.TextBox; glyphs()
// lays the text's glyph path on the page. Leaves the pen as the last item
// that sets it: a picture's outline colour and the text's outline width, or a
// selected text's gradation outline, two units wide.
void PrintTextFill(const TDrawEntity& e, int mode, const std::function<void()>& glyphs, const PrintInput& in,
                   PrintScratch& s, TCanvas& page);
