// Pasted pictures on the printed page and the picture fills of filled
// figures. Pasted bitmaps, then pasted metafiles, go onto the page before any
// entity, so that the drawing's lines lie over them; the items that serve as
// fills print only through the figures that name them. Printing changes no
// item: its rectangle, size and selection stay as they were.
#pragma once
#include <vector>
#include "output/print/print_job.h"
#include "output/print/print_tiles.h"
#include "store/entities.h"

// The page is printed turned a quarter: plan views only turn.
bool PrintTurned(const PrintInput& in);

// A picture's rectangle on the page, not rounded. On a turned page left and
// right come from Y1 and Y2, top from X2 and bottom from X1, so that the
// picture turned with the page fills it the right way round.
PrintPictureBox PrintPictureBoxOf(const PrintInput& in, float K, float X1, float Y1, float X2, float Y2, int group);

// The pasted (unlinked) bitmaps and metafiles of the printed slot that are
// live and on shown layers and groups: plain, in their elliptic frame or
// with the colour of their bottom row's second pixel left out.
void PrintPastedPictures(const PrintInput& in, const PrintScratch& s, TCanvas& page);

// The picture fill of a filled figure's closing entity from the items it
// names (brush style 0 bitmaps, 1 metafiles), stretched or tiled, inside its outline.
void PrintPictureFill(const TDrawEntity& e, const PrintInput& in, const PrintScratch& s, TCanvas& page);

// The fill items that a figure, circle, ellipse or text names by picture id:
// the live items of the printed slot with a fill link, in list order; a
// metafile item's id is above 0. Figures, circles and ellipses ask the item's
// layer, texts do not; a text's gradation items need no fill link.
struct PrintFillNames {
    int32_t id = 0;
    bool askLayer = true;
    bool anyLink = false;
};
std::vector<const TBitmapItem*> PrintFillBitmaps(const PrintInput& in, const PrintFillNames& names);
std::vector<const TMetafileItem*> PrintFillMetafiles(const PrintInput& in, const PrintFillNames& names);

// Where and how a fill item's picture goes onto the page.
struct PrintFillPlace {
    PrintPictureBox box;        // stretched over it, or tiled from its top-left corner
    PrintClip clip;
    bool tilesPastBox = true;   // tiles counted over the box widened by a cell right and down
    TCopyMode rop = SRCCOPY;    // of bitmaps; the page keeps it
    float limit = 0;            // a bitmap reaching this many units is not drawn (0: any)
};

// A bitmap item's picture (fill link 1 stretched, 2 tiled), turned with the
// page. False, with nothing drawn, when it would reach the limit.
bool PrintBitmapItem(const TBitmapItem& it, const PrintFillPlace& at, const PrintInput& in, float K, TCanvas& page);

// A metafile item's picture (turned with the page): stretched over the box,
// or tiles of its own size from the box's top-left corner, a cell past the
// box; with tilesStretched that sheet is stretched onto the box widened by a
// cell instead. Tiles are laid with the page's copy mode of the moment.
void PrintMetafileItem(const TMetafileItem& it, const PrintFillPlace& at, bool tilesStretched, const PrintInput& in,
                       float K, TCanvas& page);
