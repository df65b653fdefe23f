// State of the coordinate band: typed values waiting for the value lists, the
// flags the pointer handlers read, the offset boxes and the band's drag-scroll.
#pragma once
#include <cstdint>
#include <string>
#include <QPoint>
#include "platform/programstate.h"

inline std::string TypedXText;           // typed into Edit1, not yet in its list
inline std::string TypedYText;           // typed into Edit2, not yet in its list
inline uint8_t InputBoxEdited = 0;       // a box text changed; the preview follows it
inline uint8_t TypedSizePending = 0;     // the next click uses the typed value
inline uint8_t PanelEdit3Changed = 0;    // the Z box changed
inline uint8_t InputBoxOvertype = 0;     // the box holds a proposed value; the first key empties it
inline uint8_t PointerOverInputBar = 0;
// Values of the offset boxes Edit4 and Edit5 (0 while hidden). Named apart from
// the renderers' back-image offsets OffsetX()/OffsetY().
inline float OffsetBoxX = 0, OffsetBoxY = 0;
inline uint8_t BandDragActive = 0;
inline int32_t BandScrollOffset = 0;     // pixels, never below 0
inline QPoint BandDragLastPos;
inline uint8_t basicgroup = 0;           // group 1's scale change applies to the whole drawing
inline uint8_t UserInputTarget = 0;      // TUserInput mode: 1 scale, 2 paper

inline constexpr int ValueListSize = 8;  // entries kept in the X and Y lists

KEEP_START_VALUE(TypedXText, TypedYText, InputBoxEdited, TypedSizePending, PanelEdit3Changed,
                 InputBoxOvertype, PointerOverInputBar, OffsetBoxX, OffsetBoxY, BandDragActive,
                 BandScrollOffset, BandDragLastPos, basicgroup, UserInputTarget);
