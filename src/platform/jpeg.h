// JPEG pictures, decoded with libjpeg into a bitmap: a colour picture becomes
// 24 bits per pixel, a grey one 8 bits per pixel with a grey palette.
#pragma once
#include <string>
#include "platform/bitmap.h"

// True with the picture in `out`. Otherwise false, `out` unchanged, and in
// `errorCode` libjpeg's number of the fault (0 when the file could not be
// read at all); the message the user sees is "JPEG エラー #" and that number.
bool LoadJpegFromStream(const std::string& bytes, TBitmap& out, int& errorCode);
