// Paste buffers and the merge-import switch.
#pragma once
#include <cstdint>
#include "platform/bitmap.h"
#include "platform/metafile.h"
#include "platform/programstate.h"

inline uint8_t MergeImport = 0;           // the next import reads into the active drawing
inline TBitmap* PendingBitmap = nullptr;
inline TMetafile* PendingMetafile = nullptr;

// How the next placed picture is framed: 0 normal, 1 elliptic, 2 transparent background.
inline uint8_t ImageFrame = 0;

KEEP_START_VALUE(MergeImport, PendingBitmap, PendingMetafile, ImageFrame);

// A paste waits for its area (pending), and the press that starts dragging
// the area sets its dragging flag.
inline uint8_t BitmapPending = 0, BitmapPlacing = 0;
inline uint8_t MetafilePastePending = 0, MetafilePasteDragging = 0;
inline uint8_t SpecialPastePending = 0, SpecialPasteDragging = 0;
inline uint8_t TextPending = 0, TextPlacing = 0;
KEEP_START_VALUE(BitmapPending, BitmapPlacing, MetafilePastePending, MetafilePasteDragging, SpecialPastePending,
                 SpecialPasteDragging, TextPending, TextPlacing);
