// Request flags between the drawing window, the palettes and the dialogs:
// one side raises a flag, the drawing window's next activation or repaint acts.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/programstate.h"

inline uint8_t CaptionRefreshPending = 0;
inline uint8_t OleSavePending = 0;
inline uint8_t OleLoadPending = 0;
inline uint8_t ViewRebuild = 1;             // next repaint rebuilds the back image
inline uint8_t FitToPaper = 0;              // next repaint fits the paper to the window
inline uint8_t CacheBitmapStale = 0;        // the slot's cache bitmap must be redrawn
inline uint8_t CacheRebuildPending = 0;
inline uint8_t FullRedrawPending = 0;
inline uint8_t IncrementalDrawPending = 0;
inline uint8_t CrosshairOffScreen = 0;
inline uint8_t PreviewOffScreen = 0;        // the rubber band is off the screen: the next move draws without erasing
inline uint8_t WindowResized = 0;           // next activation refits the view
inline uint8_t LayerDlgApplied = 0;         // layer dialog's OK: next activation redraws all
inline uint8_t SettingsChanged = 0;         // environment dialog: the same
inline uint8_t UndoRequest = 0;             // palette undo / redo, run by the next activation
inline uint8_t RedoRequest = 0;
inline uint8_t LastActiveDrawing = 0;       // a change of active drawing repaints and re-applies the pen
inline uint8_t LayerPenApplied = 0;         // 0: next activation puts the layer's line type and colour into the palette
inline uint8_t OverviewDrawing = 0;         // drawing the overview window follows
inline uint8_t D3ViewDrawing = 0;           // drawing the 3D view window follows
inline uint8_t D3ViewDirty = 0;
inline uint8_t SkyDlgOpen = 0;              // the overview window is open
inline int32_t MovesSinceActivate = 0;
inline std::string SavedStatusText;         // the prompt the layer and group panels cover
inline int32_t ViewWidthPixels = 0, ViewHeightPixels = 0;

// Served by the drawing window's timer, in its fixed order.
inline uint8_t ExtTransformPending = 0;     // the external program's results wait to be read back
inline uint8_t MacroStepPending = 0;        // the next macro step waits
inline uint8_t RestoreBoxesPending = 0;     // a view key ended: the X and Y boxes get their texts back
inline std::array<std::string, 65> SavedEdit1Text, SavedEdit2Text;   // per slot, index slot - 1
inline uint8_t DrawCancelPending = 0;       // right-click cancel of a drawing step
inline uint8_t LayerPenSyncPending = 0;     // the current layer's line type and colour go to the palette
// OLE object: the container's press under move, stretch or delete, the frame
// the timer then marks, and the side file of a save.
inline uint8_t OleMovePressed = 0, OleStretchPressed = 0, OleDeletePressed = 0;
inline uint8_t OleFramePickedForMove = 0, OleFramePickedForStretch = 0, OleFramePickedForDelete = 0;
inline std::array<float, 5> OleRect{};      // [1..4] left, top, right, bottom in drawing units
inline std::string OleSavePath;             // the drawing file just saved; its ".ola" is the side file
// Snap radius in pixels the pointer handlers use: Snappixel, or the window's
// larger side when Snappixel is 100 (snap everywhere).
inline int32_t SnapPixelsWorking = 10;
// Milliseconds since start for the timed backup; tests set it, -1 reads the clock.
inline int64_t TickCountOverride = -1;

KEEP_START_VALUE(CaptionRefreshPending, OleSavePending, OleLoadPending, ViewRebuild, FitToPaper,
                 CacheBitmapStale, CacheRebuildPending, FullRedrawPending, IncrementalDrawPending,
                 CrosshairOffScreen, PreviewOffScreen, WindowResized, LayerDlgApplied, SettingsChanged,
                 UndoRequest, RedoRequest, LastActiveDrawing, LayerPenApplied, OverviewDrawing, D3ViewDrawing,
                 D3ViewDirty, SkyDlgOpen, MovesSinceActivate, SavedStatusText, ViewWidthPixels, ViewHeightPixels,
                 ExtTransformPending, MacroStepPending, RestoreBoxesPending, SavedEdit1Text, SavedEdit2Text,
                 DrawCancelPending, LayerPenSyncPending, OleMovePressed, OleStretchPressed, OleDeletePressed,
                 OleFramePickedForMove, OleFramePickedForStretch, OleFramePickedForDelete, OleRect,
                 OleSavePath, SnapPixelsWorking, TickCountOverride);
