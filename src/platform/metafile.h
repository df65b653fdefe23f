// A recorded sequence of drawing calls that plays back onto any canvas. Each
// record keeps the canvas state it was drawn with, so a test can check
// exactly what was drawn and playback needs no state of its own.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <QRect>
#include <QRegion>
#include "platform/canvas.h"

enum class TMetaOp : uint8_t {
    MoveTo, LineTo, Polyline, Polygon, Rectangle, Ellipse, Arc, Pie, Chord,
    TextOut, SetBkMode, FillRect, FrameRect, DrawFocusRect, SetPixel,
    StretchBitmap,    // Args: dest l, t, r, b, source l, t, r, b; Picture; CopyMode
    BrushCopy,        // as StretchBitmap, Args[8] = transparent colour
    StretchMetafile,  // Args: dest l, t, r, b; Metafile
    BeginPath, EndPath, AbortPath, StrokePath, FillPath, StrokeAndFillPath, SelectClipPath,
    SelectClipRgn     // Region; Args empty = remove
};

struct TMetaRecord {
    TMetaOp Op;
    std::vector<int> Args;     // coordinates as the call got them; point lists as x0, y0, x1, y1, ...
    std::string Text;          // TextOut
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int BkMode = 2;
    TColor BkColor = 0xFFFFFF;
    TCopyMode CopyMode = SRCCOPY;
    TBitmap Picture;                        // StretchBitmap, BrushCopy
    std::shared_ptr<const TMetafile> Metafile;   // StretchMetafile
    QRegion Region;                         // SelectClipRgn
};

class TMetafile {
public:
    TMetafile() = default;
    int Width = 0;   // in device units of the recording; playback scales the frame to it
    int Height = 0;
    bool Empty() const { return Width == 0 && Height == 0; }

    // The picture as a file held it, kept whole so that a drawing saved again
    // writes back exactly what it read; a new recording drops it.
    std::string FileBytes;

    const std::vector<TMetaRecord>& Records() const { return records_; }
    // The recorded area: the size given before recording, or the bounds of what was drawn.
    QRect Frame() const { return frame_; }
    void Clear();

private:
    friend class TCanvas;
    friend class TMetafileCanvas;
    std::vector<TMetaRecord> records_;
    QRect frame_;
    QRect bounds_;     // union of the drawn parts while recording
};

// Drawing on it records into the metafile; the recording is closed (frame and
// size settled) when the canvas is destroyed.
class TMetafileCanvas : public TCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile);
    ~TMetafileCanvas();

private:
    TMetafile& mf_;
};
