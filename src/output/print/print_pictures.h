// Pasted pictures on the printed page and the picture fills of filled
// figures. Pasted bitmaps, then pasted metafiles, go onto the page before any
// entity, so that the drawing's lines lie over them; the items that serve as
// fills print only through the figures that name them. Printing changes no
// item: its rectangle, size and selection stay as they were.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// The page is printed turned a quarter: plan views only turn.
bool PrintTurned(const PrintInput& in);

// A picture's rectangle on the page, not rounded. On a turned page left and
// right come from Y1 and Y2, top from X2 and bottom from X1, so that the
// picture turned with the page fills it the right way round.
struct PrintPictureBox {
    long double l = 0, t = 0, r = 0, b = 0;
};
PrintPictureBox PrintPictureBoxOf(const PrintInput& in, float K, float X1, float Y1, float X2, float Y2, int group);

// The pasted (unlinked) bitmaps and metafiles of the printed slot that are
// live and on shown layers and groups: plain, in their elliptic frame or
// with the colour of their bottom row's second pixel left out.
void PrintPastedPictures(const PrintInput& in, const PrintScratch& s, TCanvas& page);

// The picture fill of a filled figure's closing entity from the items it
// names (brush style 0 bitmaps, 1 metafiles), stretched or tiled, inside its outline.
void PrintPictureFill(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, TCanvas& page);
