// The area-weighted average of a picture at another size: each pixel of out
// the exact average of the source area it covers, half rounded up.
#pragma once
#include <QImage>

// out gives the size and is written whole; it may be a view of part of a
// larger picture. A null source leaves out alone.
void AreaAverage(const QImage& source, QImage& out);
