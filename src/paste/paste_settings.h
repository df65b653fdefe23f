// Paste buffers and the merge-import switch.
#pragma once
#include <cstdint>
#include "platform/bitmap.h"
#include "platform/metafile.h"

inline uint8_t MergeImport = 0;           // the next import reads into the active drawing
inline TBitmap* PendingBitmap = nullptr;
inline TMetafile* PendingMetafile = nullptr;
