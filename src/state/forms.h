// Forms of the floors above that the floors below open or bring in line.
// The header of each form fills in its entries when the program starts; an
// entry left empty does nothing, as when the form does not exist.
#pragma once
#include <cstdint>
#include <string>
#include "platform/bitmap.h"
#include "platform/programstate.h"

class QWidget;

struct FormRequests {
    void (*showDivideDialog)() = nullptr;                        // after the second divide line
    void (*openAlongZDialog)(int32_t editCommand) = nullptr;     // made anew for the move or copy along Z
    void (*openFigureLibraryToRegister)(QWidget* owner) = nullptr;
    // The property palette's work image; nullptr without the palette.
    TBitmap* (*paletteBrushBitmap)() = nullptr;
    // The property palette shows the pen colour and line style again; false without the palette.
    bool (*showPenInPalette)() = nullptr;
    void (*raiseAttributeButton)() = nullptr;                    // the modify palette's 属性 button
    void (*hideDrawPalette)() = nullptr;
    // The sky-factor dialog shown (if hidden) with the study's picture and result.
    void (*showSkyFactor)() = nullptr;
    // The OLE object kept in a drawing's side file, as a picture of width x
    // height pixels; an empty picture when there is none.
    TBitmap (*captureOlePicture)(const std::string& sidePath, int width, int height) = nullptr;
};

inline FormRequests Forms;
// The entries stand for the whole run: they are set once, as the program starts.
KEEP_START_WITH(Forms, [] {});

// The picture of the OLE object in sidePath scaled to width x height; empty
// without an OLE host or an object.
inline TBitmap CaptureOlePicture(const std::string& sidePath, int width, int height) {
    if (!Forms.captureOlePicture || width <= 0 || height <= 0) return TBitmap();
    return Forms.captureOlePicture(sidePath, width, height);
}
