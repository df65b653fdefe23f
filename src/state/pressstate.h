// What a press leaves for the move and release handlers: the points of the
// gesture it started (selection, stretch, zoom, pan, 3D viewpoint drag, paste
// area, frame resize) and the flags that say which one runs.
#pragma once
#include <cstdint>
#include "platform/canvas.h"
#include "platform/programstate.h"

inline TPoint LastPointer{};                  // the last pointer event; previews erase from it
inline float BasePointX = 0, BasePointY = 0;  // the press in client pixels: base of the rubber bands
inline float BaseX = 0, BaseY = 0;            // the press in drawing units of the current group
inline TPoint GestureStart{}, GestureLast{};  // zoom gesture and pan drag
inline uint8_t ZoomGestureMoved = 0;          // the zoom gesture went beyond a click
inline uint8_t ZoomGestureClass = 0, PaletteGesture = 0;
inline float PanOffsetX = 0, PanOffsetY = 0;  // the view origin when the pan started
inline uint8_t ViewDrag3D = 0;                // the pointer turns the 3D viewpoint
inline uint8_t ViewDragFirstMove = 0;
inline uint8_t StretchWindowFresh = 0;        // the stretch window has not moved since its press
inline uint8_t OleFrameResizing = 0;
inline uint8_t SelectionStepTaken = 0;           // the selecting command has picks to finish with
inline uint8_t PolygonClosed = 0;             // the cutting shape of a cut-out is closed
inline uint8_t TriangleTablePlacing = 0;      // the triangle-area table follows the pointer

KEEP_START_VALUE(LastPointer, BasePointX, BasePointY, BaseX, BaseY, GestureStart, GestureLast, ZoomGestureMoved,
                 ZoomGestureClass, PaletteGesture, PanOffsetX, PanOffsetY, ViewDrag3D, ViewDragFirstMove,
                 StretchWindowFresh, OleFrameResizing, SelectionStepTaken, PolygonClosed, TriangleTablePlacing);
