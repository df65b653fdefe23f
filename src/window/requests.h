// Request flags between the drawing window, the palettes and the dialogs:
// one side raises a flag, the drawing window's next activation or repaint acts.
#pragma once
#include <cstdint>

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
inline int32_t ViewWidthPixels = 0, ViewHeightPixels = 0;
