// The column of the floating palettes: the snap (1), drawing (2), modify (3)
// and property (4) palette by their index in PaletteHeights and PaletteWidths.
// What the three tool palettes share: their default place, folding to the
// title band by a right press on the title, dragging by the title with the
// palettes that follow, and the frame that tells a drag is in progress.
#pragma once
#include <cstdint>
#include <QWidget>
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/shiftstate.h"

// The palettes use it only to know that a drag is in progress; they move the
// window itself and draw no outline.
class TMyShape {
public:
    TRect FrameRect;            // the dragged window's outline in its own coordinates
    int32_t DrawCount = 0;      // outlines drawn since the drag began
    uint8_t Dragging = 0;

    void SetFrameRect(const TRect& r) { FrameRect = r; }
    void BeginFrameDrag() {
        Dragging = 1;
        DrawCount = 0;
    }
    void EndFrameDrag() { Dragging = 0; }
    // The outline at screen point p: counted, never drawn on the screen.
    void DrawFrameAt(TPoint p);
    // The focus rectangle one pixel outside the frame moved to p; a second
    // call at the same place removes it.
    void DrawFocusFrame(TCanvas& canvas, TPoint p) const;
};

// What a palette of the column keeps besides its controls.
struct PaletteDrag {
    TMyShape FrameShape;
    TPoint DragStart;   // the pointer in the title when the drag began
    TPoint DragPos;     // the palette's new left and top
};

inline constexpr int PaletteWidth = 53;
inline constexpr int PaletteTitleHeight = 17;   // what folding leaves

// The palette of an index (nullptr while it does not exist).
QWidget* ColumnPalette(int index);
// Height when shown and when unfolded by the title, and the help context.
int PaletteShownHeight(int index);
int PaletteUnfoldedHeight(int index);
int PaletteHelpContext(int index);

// The default column beside the main window: its left, and the top of the
// palette of that index below the ones above it.
int DefaultColumnLeft();
int DefaultColumnTop(int index);

// Creation and showing: size and default place, the size entries, the
// frame. The palette is passed: while it is made its variable is still empty.
void PlacePaletteByDefault(QWidget* palette, int index, PaletteDrag& drag);
// Showing: the same, unless the palettes are automatic or on the strip.
void PaletteShown(QWidget* palette, int index, PaletteDrag& drag);
// Closing: the size entries go to 0.
void PaletteClosed(int index);
// Activation: the help file and the palette's help context.
void PaletteActivated(int index);

// The title panel's pointer handlers.
void PaletteTitleDown(int index, PaletteDrag& drag, Qt::MouseButton button, int x, int y);
void PaletteTitleMove(int index, PaletteDrag& drag, int x, int y);
void PaletteTitleUp(int index, PaletteDrag& drag, Qt::MouseButton button);

// The palettes that follow one dragged to `at`: the launcher strip, then
// the joined palettes.
void MoveFollowers(int dragged, TPoint at);
// The palettes after the one at `at` (index `dragged`): below it, the
// property palette beside them on a low screen, while joined vertically;
// to its right while joined horizontally.
void MoveJoinedPalettes(int dragged, TPoint at);
// The text dialog beside the drawing palette, as its text button places it.
void PlaceTextDialogBeside(const QWidget* palette);

// The title band of a palette: caption in white bold on its colour.
TPanel* MakePaletteTitle(QWidget* palette, const char* caption, TColor colour);
