// Picture data of drawing files, decoded and encoded in memory.
#include "store/qls_pictures.h"

bool QlsBitmapToBytes(const TBitmap& bitmap, std::string& bytes) { return bitmap.SaveToStream(bytes); }

bool QlsBitmapFromBytes(std::string_view bytes, TBitmap& bitmap) { return bitmap.LoadFromStream(std::string(bytes)); }

std::string QlsMetafileToBytes(const TMetafile& metafile) { return metafile.FileBytes; }

bool QlsMetafileFromBytes(std::string_view bytes, TMetafile& metafile) {
    // Kept even when the records cannot be read, so a save writes them back.
    if (!metafile.LoadFromStream(std::string(bytes))) metafile.FileBytes = std::string(bytes);
    return true;
}
