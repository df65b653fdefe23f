// Pictures inside drawing files: a bitmap as a complete BMP file image and a
// metafile as its stream form, both converted in memory.
#pragma once
#include <string>
#include <string_view>
#include "platform/bitmap.h"
#include "platform/metafile.h"

bool QlsBitmapToBytes(const TBitmap& bitmap, std::string& bytes);
bool QlsBitmapFromBytes(std::string_view bytes, TBitmap& bitmap);   // false when undecodable
std::string QlsMetafileToBytes(const TMetafile& metafile);
bool QlsMetafileFromBytes(std::string_view bytes, TMetafile& metafile);
