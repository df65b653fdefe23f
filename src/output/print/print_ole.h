// OLE frames on the printed page. The printer cannot draw the object itself:
// before the entities the run takes the object's picture once, at the aspect
// of the last live frame, in four quarters, and every frame prints those
// quarters into its own box.
#pragma once
#include "output/print/print_job.h"
#include "store/entities.h"

// Width in pixels of one captured quarter.
inline constexpr int OleCaptureWidth = 1600;

// The quarters of the OLE object of the printed drawing; none in a 3D view,
// without a live frame of some width and height, or without a picture.
void PrintCaptureOle(const PrintInput& in, PrintScratch& s);

// An OLE frame: the captured quarters into its box, turned with a turned page.
void PrintOleFrame(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
