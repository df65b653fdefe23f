// Gradations on the printed page: the screen's painter lays the bands, rings
// or wedges into a work picture the size of a box, which goes onto the page
// under the figure's outline. Filled circles, ellipses and texts paint theirs
// with their own box and angle.
#pragma once
#include <QImage>
#include "output/print/print_job.h"
#include "render/gradations.h"
#include "store/entities.h"

// The angle, in degrees, of a gradation kept in hundredths of a degree: a
// quarter turn less on a page printed turned.
double PrintGradationAngle(int32_t pattern, const PrintInput& in);

// The gradation painted over a box bw x bh printer units, one pixel a unit
// (a whole fraction of that past 64 megapixels). Null when nothing is to be
// painted: a box with no extent along the gradation. The scratch keeps the
// colours and steps it worked with.
QImage PrintGradationPicture(const GradationLook& g, float bw, float bh, PrintScratch& s);

// The gradation of a filled figure's closing entity over its box, inside its
// outline. The page's copy mode follows the draw mode and stays so.
void PrintGradationFill(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page);
