// Gradations on the printed page: the screen's painter lays the bands, rings
// or wedges into a work picture the size of a box, which goes onto the page
// under the outline of what it fills. Filled figures, circles, ellipses and
// texts differ only in their box, their clip and two rules of the painter
// (a circle's bands and rings, an ellipse's ring size).
#pragma once
#include <QImage>
#include "output/print/print_job.h"
#include "output/print/print_tiles.h"
#include "render/gradations.h"
#include "store/entities.h"

// The angle, in degrees, at which a gradation of the given kind stored at
// `degrees` is painted: on a page printed turned it turns with the page, a
// quarter less for bands (their angle runs clockwise on the page), a quarter
// more for a cone (its angle runs the other way).
double PrintGradationAngle(int kind, double degrees, const PrintInput& in);

// The gradation painted over a box bw x bh printer units, one pixel a unit
// (a whole fraction of that past 64 megapixels). Null when nothing is to be
// painted: a box with no extent along the gradation. The scratch keeps the
// colours and steps it worked with.
QImage PrintGradationPicture(const GradationLook& g, float bw, float bh, PrintScratch& s);

// A gradation as stored (its angle not yet turned) painted over bw x bh and
// stretched onto the box (corners in any order, each rounded) under the clip
// with rop, which the page keeps. Nothing for a box of no width or height.
void PrintGradationOnto(GradationLook g, const PrintPictureBox& box, float bw, float bh, TCopyMode rop,
                        const PrintClip& clip, const PrintInput& in, PrintScratch& s, TCanvas& page);

// How a filled figure, circle or ellipse lays its gradation by its draw mode.
TCopyMode PrintGradationCopyMode(uint16_t drawMode);

// The gradation of a filled figure's closing entity over its box, inside its
// outline. The page's copy mode follows the draw mode and stays so.
void PrintGradationFill(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
