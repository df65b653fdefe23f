// The drawing's cached picture of its last full view.
#pragma once
#include <cstdint>
#include "store/drawings.h"

class TImage;

// Puts slot d's cached picture into the back image of a w x h paint box. The
// back image keeps the margin that the full repaint gives it (none when
// memory has priority); the caller moves it into place.
void CopyCachedPicture(TImage* back, uint8_t d, int w, int h);
