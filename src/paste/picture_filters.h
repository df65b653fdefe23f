// The colour filters of 合成ｲﾝﾎﾟｰﾄ > BMP,JPEG. A picture with a colour table
// (or fewer than 24 bits) keeps its format: each result snaps to the nearest
// colour it can hold.
#pragma once
#include <cstdint>
#include "platform/bitmap.h"
#include "platform/tcolor.h"

// One colour through a filter; colour values are R + 256 G + 65536 B.
TColor MonochromeColour(TColor c);
TColor LightenColour(TColor c);
TColor DarkenColour(TColor c);
TColor ColouriseColour(TColor c);

void MonochromePicture(TBitmap& picture);
void LightenPicture(TBitmap& picture);
void DarkenPicture(TBitmap& picture);
void ColourisePicture(TBitmap& picture);

// The dark colour of black and white: the fill colour when it is plain and
// neither black nor white, black otherwise.
TColor BlackWhiteDarkColour(TColor brushColour, uint8_t brushPattern);
// Pixels darker than the picture's rounded mean brightness take `dark`, the
// rest white.
void BlackWhitePicture(TBitmap& picture, TColor dark);

// A quarter turn counter-clockwise, same format and colour table.
TBitmap RotatedLeft(const TBitmap& picture);
// Every channel c drawn as 255 - c onto a new picture of the screen's format.
TBitmap InvertedColours(const TBitmap& picture);
