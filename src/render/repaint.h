// The full repaint of a drawing window: sizes and clears the back image,
// fits the zoom when asked, shows a quick preview, and draws grid, paper
// frame and every entity. Works on an explicit target so that it runs
// without a window; the window applies the results to its controls.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "render/renderstate.h"

struct RepaintTarget {
    // Inputs.
    TBitmap* BackPicture = nullptr;    // BackImage's picture; resized and redrawn
    TCanvas* Screen = nullptr;         // image1's canvas for the quick preview; nullptr: none
    // Shows what was drawn on Screen at once; empty: what is drawn there waits for the next paint.
    std::function<void()> ShowScreen;
    TStyleLine* StyleLine = nullptr;   // the window's painter
    int PaintWidth = 0, PaintHeight = 0;   // image1
    int PaintLeft = 0, PaintTop = 0;       // image1's place on the window
    int FormHeight = 0;                    // the window's Height
    std::string ZBoxText;                  // Edit3

    // Results.
    bool Rebuilt = false;              // the back image was redrawn
    int BackLeft = 0, BackTop = 0;     // BackImage's new position
    bool OleFound = false;             // an OLE frame entity places OleContainer1 at OleBounds
    bool OleShow = false;              // ... and shows it when hidden
    TRect OleBounds;                   // left, top, right, bottom on the window
    bool Label1Set = false, Label2Set = false;
    std::string Label1, Label2;        // paper and scale buttons
    std::string StatusText;            // main window's panel 1 when not empty
};

// TMDIChild::Image1Paint without the window: every step on the target.
void FullRepaint(RepaintTarget& t);

// What of the view's look the chosen tool decides (0 nothing): the boundary
// fill leaves out the grid and the paper's corner mark, the stretch draws
// unfilled figures edge by edge, the triangle-area table's second phase sets
// every text in the default face. A repaint keeps it in BackDrawnForTool.
uint8_t ToolLook();

class DrawingWindowBase;
// The grid and the paper's corner mark are left out while the boundary fill
// is chosen, for it reads the picture's pixels, and the stretch draws
// unfilled figures edge by edge: a switch into or out of either repaints
// the view.
void SyncViewWithTool(DrawingWindowBase& w);
// The same for the drawing window in front, if any.
void SyncActiveViewWithTool();

// The full repaint's first and last layers of a 2D view: the pen it starts
// with and the background colour (white too when asked: a new picture is
// white already); the grid and paper frame over the entities.
void StartViewBackground(const RenderSurface& s, bool whiteToo);
void DrawFrameOverView(const RenderSurface& s);

// The back image's size the full repaint gives a paint box of this size:
// the view and its margins.
std::pair<int, int> BackImageSize(int paintWidth, int paintHeight);

// The Z box text as a height: an empty text, "0" and any text that is not a
// number give no input plane.
void ReadZBox(const std::string& text);
