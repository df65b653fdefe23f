// Paste buffers and the merge-import switch.
#pragma once
#include <cstdint>
#include "platform/bitmap.h"
#include "platform/metafile.h"
#include "platform/programstate.h"

inline uint8_t MergeImport = 0;           // the next import reads into the active drawing
inline TBitmap* PendingBitmap = nullptr;
inline TMetafile* PendingMetafile = nullptr;

KEEP_START_VALUE(MergeImport, PendingBitmap, PendingMetafile);
