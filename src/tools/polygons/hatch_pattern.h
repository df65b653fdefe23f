// The lines of the built-in hatch patterns, laid over the whole paper in the
// pixels of the current view and handed one by one to the clipping, which
// keeps what falls inside the boundary. Lines that cannot reach the
// boundary's box are counted but not handed over, so a fine pitch over a
// small boundary stays quick and gives the same entities.
#pragma once
#include <cstdint>

// The lines of spacing q (pixels) over a paper W pixels wide: round(√2 W / q);
// none for a spacing that is no positive finite number.
long long HatchLineCount(long double W, long double q);

// The pattern HatchKind (0 three lines, 1 two lines, 2 one line, 3 stack
// bond, 4 running bond) with the hatch settings; nothing for another kind.
void GenerateHatchPattern();
