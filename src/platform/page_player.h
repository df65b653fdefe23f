// Plays a recorded page onto a QPainter device (a printer, a PDF file) at the
// device's own resolution. Lines, shapes and texts drawn in copy mode stay
// vector and texts stay text. Print engines know no raster operations, so the
// player keeps a raster shadow of the page on which every record plays with
// its exact operation; a fill or picture drawn with another operation than
// copy reaches the device as the shadow's pixels under its shape. Mask pens
// of lines and outlines play as copy: on paper they differ only where ink
// crosses ink. A pen of width w >= 1 is w page units wide; width 0 is the
// device's thinnest line.
#pragma once
#include <vector>
#include <QPainter>
#include <QSize>
#include "platform/metafile.h"

// The painter maps page units onto the device already; pageUnits is the
// page's extent in units, which the shadow covers.
void PlayPage(const std::vector<TMetaRecord>& records, const QSize& pageUnits, QPainter& device);

// Page units per shadow pixel: 1, doubled until the shadow has at most 64 megapixels.
int PageShadowStep(const QSize& pageUnits);

// True when the record reaches the device through the shadow.
bool PlaysThroughShadow(const TMetaRecord& record);
