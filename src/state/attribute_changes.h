// The changes of the change-attributes command that the palettes and
// dialogs record beside those in state/editstate.h; its right click applies
// them and clears them.
#pragma once
#include <cstdint>
#include <string>
#include "platform/bitmap.h"
#include "platform/metafile.h"
#include "platform/programstate.h"
#include "platform/tcolor.h"

inline uint8_t PatternBackMode = 0;       // 1 transparent, 2 opaque hatch background
inline TColor BrushColourAlt = 0;         // the fill colour chosen for the selection
// A gradation chosen for the selection: its colours and kind (0 parallel, 1
// circular, 2 conical); angle and middle position as the gradation settings hold them.
inline uint8_t GradationChangePending = 0;
inline TColor GradStartColor = 0, GradMidColor = 0, GradEndColor = 0;
inline int32_t GradationKind = 0;
inline uint8_t GradBarPosition = 0;      // the gradation dialog's middle position, 0..10
// A picture fill chosen for the selection, and the text of its size box
// (millimetres; empty: the picture's own size).
inline uint8_t BitmapFillChangePending = 0, MetafileFillChangePending = 0;
inline TBitmap PatternDialogBitmap;
inline TMetafile PatternDialogMetafile;
inline std::string PatternSizeText;
// A picture loaded by the picture-pattern dialog since the last confirmation:
// without one the faces keep their own pictures and take the size alone.
inline uint8_t PatternDialogPictureLoaded = 0;

KEEP_START_VALUE(PatternBackMode, BrushColourAlt, GradationChangePending, GradStartColor, GradMidColor, GradEndColor,
                 GradationKind, GradBarPosition, BitmapFillChangePending, MetafileFillChangePending, PatternDialogBitmap,
                 PatternDialogMetafile, PatternSizeText, PatternDialogPictureLoaded);
