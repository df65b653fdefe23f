// State of the drawing window's keyboard handling: the view keys, and what
// the Shift key steps through while a stamp, a held figure or a text is placed.
#pragma once
#include <cstdint>
#include <QPoint>
#include <QPointF>
#include "platform/programstate.h"

class DrawingWindowBase;

inline uint8_t ScrollKeyDown = 0;         // a view key has acted; its repeats wait for the release
inline QPoint SavedCursorPos;             // screen position of the pointer at the last key-down
inline uint8_t LoadedViewDrawing = 0;     // slot whose view a key last loaded

// Open numeric-entry dialogs and the pointer's place, for the help topic of F1.
inline uint8_t SingleLineDlgOpen = 0, SikakuNDlgOpen = 0, CircleDlgOpen = 0, SunpoNDlgOpen = 0;

// Partial delete: the start cut given (a point on a line, an angle in
// PartDeleteStartX on an arc or circle) and the group of the picked element.
inline float PartDeleteStartX = 0, PartDeleteStartY = 0;
inline float PartDeleteEndX = 0, PartDeleteEndY = 0;   // the end cut, likewise
inline uint8_t PickedEntityGroup = 0;
// Where its start mark stands, in drawing units of that group, for every
// kind: what draws the mark, draws it again and erases it all use this point.
inline float PartDeleteMarkX = 0, PartDeleteMarkY = 0;

// Placement of a held figure: its reference point in the figure's own units,
// its size as built by the numeric figure dialogs, and its turn in degrees.
inline float FigureBaseX = 0, FigureBaseY = 0;
inline float NumFigureWidth = 0, NumFigureHeight = 0;
inline float FigureRotation = 0;
// Placement of a text: its measured box in screen pixels (all lines) and its
// angle in radians, clockwise on the screen.
inline float TextFrameWidth = 0, TextFrameHeight = 0;
inline float PlaceAngle = 0;
// Shows the held figure's placement preview at the pointer as the pointer move
// does, the one shown before taken away; set once by the placement tool, so
// no reset takes it back.
inline void (*DrawFigurePreview)(DrawingWindowBase* window, int x, int y) = nullptr;
KEEP_START_WITH(DrawFigurePreview, [] {});

// A held figure's reference point k (0..8) for a figure w x h in its own units.
QPointF FigureReferencePoint(int k, float w, float h);
// Stamp centre relative to the pointer for reference point k (0..4).
QPointF StampCentreOffset(int k, float diameter);

KEEP_START_VALUE(ScrollKeyDown, SavedCursorPos, LoadedViewDrawing, SingleLineDlgOpen, SikakuNDlgOpen,
                 CircleDlgOpen, SunpoNDlgOpen, PartDeleteStartX, PartDeleteStartY, PartDeleteEndX, PartDeleteEndY,
                 PickedEntityGroup, PartDeleteMarkX, PartDeleteMarkY,
                 FigureBaseX, FigureBaseY, NumFigureWidth, NumFigureHeight, FigureRotation, TextFrameWidth,
                 TextFrameHeight, PlaceAngle);
