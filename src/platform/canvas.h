// The drawing surface: pen, brush and font state and the drawing calls the
// program was written against, painted with QPainter on a QImage. GDI's pixel
// rules hold (exclusive right/bottom edges, LineTo without its last pixel,
// alternate polygon fill) and pen modes are exact raster operations. A canvas
// can also record its calls into a TMetafile instead of painting.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include "platform/meta_args.h"
#include <QTransform>
#include "platform/bitmap.h"
#include "platform/fonts.h"
#include "platform/tcolor.h"

class TMetafile;
struct TMetaRecord;
enum class TMetaOp : uint8_t;

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

// "No colour": entities store it where nothing is to be drawn.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor CLR_INVALID = 0xFFFFFFFF;

// Ordinals are part of the interface: the program stores pen styles as numbers.
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle : uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

// Raster operations of BitBlt and of the canvas copy mode.
using TCopyMode = uint32_t;
inline constexpr TCopyMode SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
    NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226,
    PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY, cmSrcPaint = SRCPAINT, cmSrcAnd = SRCAND,
    cmSrcInvert = SRCINVERT, cmMergePaint = MERGEPAINT, cmNotSrcCopy = NOTSRCCOPY,
    cmBlackness = BLACKNESS, cmWhiteness = WHITENESS;

// Background modes of text and dashed lines.
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
// Polygon fill modes of regions.
inline constexpr int ALTERNATE = 1, WINDING = 2;
// Device capability indexes.
inline constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88,
    LOGPIXELSY = 90;

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;            // pixels; 0 and 1 give the thin (cosmetic) pen
    TPenMode Mode = pmCopy;
    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    TBitmap Bitmap;           // 8 x 8 pattern; when not empty it is the brush, whatever Style says
};

// The canvas font: a LOGFONT-like record plus the text colour.
struct TFont {
    TColor Color = clBlack;
    TLogFont Log;             // lfFaceName is the face ("@" prefix: vertical writing)
    const std::string& Name() const { return Log.lfFaceName; }
    void SetName(const std::string& face) { Log.lfFaceName = face; }
    void Assign(const TLogFont& lf) { Log = lf; }   // what CreateFontIndirect + Handle did
    // A height set alone makes the font anew of its face, height and style:
    // the width and the turn of a record assigned before go, or a mark drawn
    // after a turned text would be turned and squeezed like it.
    void SetHeight(int h) {
        Log.lfHeight = h;
        Log.lfWidth = Log.lfEscapement = Log.lfOrientation = 0;
    }
};

// A clip or hit region (value type; DeleteObject only clears it).
struct TRegion {
    QRegion rgn;
    bool Empty() const { return rgn.isEmpty(); }
};
TRegion CreateRectRgn(int l, int t, int r, int b);
TRegion CreateEllipticRgn(int l, int t, int r, int b);
TRegion CreatePolygonRgn(const TPoint* pts, int count, int fillMode = ALTERNATE);
inline void DeleteObject(TRegion& r) { r.rgn = QRegion(); }
bool PtInRegion(const TRegion& r, int x, int y);

// FloodFill: fsSurface fills the area of one colour, fsBorder up to a colour.
enum TFillStyle : uint8_t { fsSurface, fsBorder };

// The pixels a flood fill paints, in device pixels: its spans and, over the
// part of the picture it may reach, one byte a pixel. One kept from fill to
// fill needs no new memory.
struct TFloodArea {
    QRect box;
    std::vector<uint8_t> painted;   // row by row over box
    std::vector<QRect> spans;
    bool Contains(int x, int y) const {
        return box.contains(x, y) &&
               painted[size_t(y - box.top()) * size_t(box.width()) + size_t(x - box.left())] != 0;
    }
};

// Words for a canvas's pixels, left as they are when made: a copy fills them.
template <class T> struct LeftUnset : std::allocator<T> {
    template <class U> struct rebind {
        using other = LeftUnset<U>;
    };
    LeftUnset() = default;
    template <class U> LeftUnset(const LeftUnset<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
};
using PixelWords = std::vector<uint32_t, LeftUnset<uint32_t>>;

class TCanvas {
public:
    // Paints on the image, which must outlive the canvas.
    explicit TCanvas(QImage* image);
    // Records every call into the metafile instead of painting (see TMetafileCanvas).
    explicit TCanvas(TMetafile* recording);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = SRCCOPY;

    // Lines: MoveTo sets the current position, LineTo draws to (x, y) without
    // that last pixel and makes it the current position.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }
    // Segments under one pen and brush: ends[2i] to ends[2i+1], each as a
    // MoveTo and LineTo pair draws it; count is the number of ends.
    void Lines(const TPoint* ends, int count);
    // Polyline/Polygon take count points; the program's "high index" is count - 1.
    void Polyline(const TPoint* pts, int count);
    void Polyline(const std::vector<TPoint>& pts) { Polyline(pts.data(), int(pts.size())); }
    void Polygon(const TPoint* pts, int count);
    void Polygon(const std::vector<TPoint>& pts) { Polygon(pts.data(), int(pts.size())); }
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int l, int t, int r, int b);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Bounding box plus the points on the start and end radials; counter-clockwise.
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    void Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);

    // Text: (x, y) is the top-left corner of the first character cell before
    // the font's escapement turns the line about it. UTF-8.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    void SetBkMode(int mode);              // TRANSPARENT or OPAQUE
    int GetBkMode() const { return bkMode_; }
    void SetBkColor(TColor c) { bkColor_ = c; }
    // The brush and the background as a new canvas has them, the brush to be
    // realised afresh: a picture drawn from here on owes nothing to what was
    // drawn on the canvas before.
    void StartAfresh();

    void FillRect(const TRect& r);         // brush only, no pen; right/bottom excluded
    // The brush over the area 4-connected to (x, y): the pixels of `colour`
    // (fsSurface) or of any colour but `colour` (fsBorder); nothing when
    // (x, y) does not belong to it.
    void FloodFill(int x, int y, TColor colour, TFillStyle style);
    // The area FloodFill would paint with a brush that paints, left unpainted.
    void FloodArea(int x, int y, TColor colour, TFillStyle style, TFloodArea& area);
    void FrameRect(const TRect& r);        // one-pixel frame in the brush colour
    void DrawFocusRect(const TRect& r);    // dotted xor frame; twice removes it
    // Copies through CopyMode, stretching the source rectangle onto dest.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);
    // Pictures at their own size or stretched onto a rectangle, through CopyMode.
    void Draw(int x, int y, const TBitmap& picture);
    void StretchDraw(const TRect& dest, const TBitmap& picture);
    void Draw(int x, int y, const TMetafile& picture);
    // quarterTurned: the picture turned a quarter turn counter-clockwise
    // first, as a page printed turned takes it.
    void StretchDraw(const TRect& dest, const TMetafile& picture, bool quarterTurned = false);
    // The picture at its own size in columns x rows tiles from (x, y). On
    // pixels it is played once and its pixels laid, so the cost follows the
    // pixels covered, not the count of tiles; a recording canvas records one
    // picture of the tiles.
    void DrawTiled(int x, int y, int columns, int rows, const TMetafile& tile);
    // The picture with its pixels of colour `transparent` replaced by the brush colour.
    void BrushCopy(const TRect& dest, const TBitmap& source, const TRect& sourceRect, TColor transparent);

    // Pixels: a read outside the image gives CLR_INVALID; a write ignores the
    // pen mode and honours the clip region.
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor c);
    // Strokes drawn in an inverting pen mode change their pixels the same
    // way whatever lies under them: the pixels before them XORed with those
    // after lay the same change again. PixelCopy puts every pixel, row after
    // row, into `into` (left empty while recording, clipped or transformed);
    // XorIntoWords XORs each word with the pixel at its place, and
    // XorPixels each pixel with the word at its place, with thenCopy
    // putting the pixel so changed in the word's place (false, changing
    // nothing, unless the words are as many as the pixels and the canvas
    // paints unclipped and untransformed).
    void PixelCopy(PixelWords& into);
    void XorIntoWords(PixelWords& words);
    bool XorPixels(PixelWords& words, bool thenCopy);

    // Paths: between BeginPath and EndPath the drawing calls build the path
    // instead of drawing; the path calls consume it.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();
    TRegion PathToRegion();
    void SelectClipPath();

    // Clip region in device pixels; nullptr removes it. The region is copied.
    void SelectClipRgn(const TRegion* rgn);
    // The clip selected now bounds every clip selected after it and stays
    // when they are removed, until ClearMetaRgn: a repair's damage holds while
    // the fills it draws select clips of their own.
    void SetMetaRgn();
    void ClearMetaRgn();
    TRect ClipRect() const;

    int GetDeviceCaps(int index) const;
    // Overrides the capabilities of this canvas (printers, exports); the
    // default is the screen's, as for a memory device context.
    void SetDeviceCaps(int logPixels, int horzRes, int vertRes, int horzSizeMm, int vertSizeMm);

    // Size of the surface in pixels (recording: the metafile frame so far).
    int Width() const;
    int Height() const;
    QImage* Image() const { return image_; }
    bool Recording() const { return rec_ != nullptr; }

    // Ends the QPainter held across calls, so that the image may be replaced
    // or handed on; the next call starts painting again.
    void Flush();
    // Called after every change of the pixels (paint boxes schedule a repaint).
    void SetOnChange(void (*fn)(void*), void* ctx) { onChange_ = fn; onChangeCtx_ = ctx; }

    // Metafile playback onto this canvas: maps the recording frame onto dest.
    void PlayRecords(const std::vector<TMetaRecord>& records, const QRect& frame, const QRectF& dest,
                     bool quarterTurned = false);
    // The same one record at a time: a player that looks at each record
    // between them (the page player's shadow). EndPlay gives the state back.
    void BeginPlay(const QRect& frame, const QRectF& dest, bool quarterTurned = false);
    void PlayOne(const TMetaRecord& record);
    void EndPlay();

    // A text line of a made font at the origin, its cell's top at y 0: drawn
    // with p, or added to into; a vertical face stands its full-width glyphs upright.
    static void TextRun(const MadeFont& f, bool vertical, const QString& s, QPainter* p, QPainterPath* into);

private:
    friend class TMetafile;
    struct BrushKey {
        bool fills;
        TBrushStyle style;
        TColor color;
        qint64 bitmap;
        int bkMode;
        TColor bkColor;
        friend bool operator==(const BrushKey&, const BrushKey&) = default;
    };
    bool begin();                      // starts/validates the painter; false when nothing to paint on
    void setComposition(QPainter::CompositionMode m);
    void applyPen(bool strokes);
    void applyBrush(bool fills);
    void realiseBrush();
    bool brushPaints() const;
    bool transparentHatch() const;
    QBrush makeBrush() const;
    template <class F> void paint(const QRectF& bounds, bool fills, bool strokes, F&& draw);
    QRect layerArea(const QRectF& bounds, QImage& layer) const;
    void thinStroke(const std::vector<std::vector<QPoint>>& lines);
    static void cutOutline(QImage& layer, const QPoint& at, const std::vector<std::vector<QPoint>>& lines);
    bool fillsNow(bool fills);
    template <class Bounds, class Fill>
    void thinShape(Bounds&& bounds, bool fills, Fill&& fill, std::vector<std::vector<QPoint>>& outline);
    void pathShape(const QPainterPath& path, bool fills, bool strokes);
    template <class Bounds> void outlineShape(Bounds&& bounds, Qt::FillRule rule, bool fills, bool strokes);
    QRegion deviceClip(const QRect& area) const;
    void combineLayer(const QImage& layer, const QPoint& at, TPenMode mode);
    void changed() { if (onChange_) onChange_(onChangeCtx_); }
    static TMetaArgs pointArgs(const TPoint* pts, int count);
    QRectF frameBox(int l, int t, int r, int b) const;
    void arcShape(TMetaOp op, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    const MadeFont& currentFont();
    void playTile(QImage& onto, const TMetafile& tile) const;
    void layTiles(const QImage& onBlack, const QImage& onWhite, const QRect& tiles, const QRect& area);
    void blit(const QRect& dest, const QImage& src, const QRect& srcRect, TCopyMode rop);
    void drawPath(TMetaOp op, bool fills, bool strokes);
    QRegion pathRegion();
    void setClip(const QRegion& device, bool on);
    void forgetPenAndBrush();
    void setTransform(const QTransform& t);
    TMetaRecord& record(TMetaOp op, TMetaArgs args = {}, const std::string& text = {});
    void playRecord(const TMetaRecord& m);

    struct PlayState {
        TPen pen;
        TBrush brush;
        TFont font;
        TCopyMode copyMode;
        int bkMode;
        TColor bkColor;
        TPoint penPos;
        bool hadClip, playClipped;
        QRegion clip, playClip;
        QTransform xform;
        bool inPath, pathValid;
        QPainterPath path;
    };
    std::unique_ptr<PlayState> saved_;   // between BeginPlay and EndPlay

    QImage* image_ = nullptr;
    TMetafile* rec_ = nullptr;
    QImage target_;                    // header over image_'s pixels that the painter owns
    const uchar* bits_ = nullptr;
    QPainter painter_;
    bool painterOpen_ = false;         // painter_.isActive(), kept here: asked before every stroke
    QPainter::CompositionMode appliedComp_ = QPainter::CompositionMode_SourceOver;
    TPen appliedPen_;
    bool penApplied_ = false;
    bool noPenApplied_ = false;
    BrushKey appliedBrush_{};
    bool brushApplied_ = false;
    bool brushRealised_ = false;
    TBrushStyle realisedStyle_ = bsSolid;
    TColor realisedColor_ = 0;
    qint64 realisedKey_ = 0;
    // The fonts met lately, for drawings whose texts take turns among a few;
    // and the width of the last text measured.
    // The made font of Font.Log as last asked, and the one the painter holds.
    std::shared_ptr<const MadeFont> font_, painterFont_;
    TextGlyphs glyphs_;   // the last text drawn from its glyphs, its room kept for the next
    QGlyphRun glyphRun_;
    TLogFont fontLog_;
    uint64_t fontGeneration_ = 0;
    std::shared_ptr<const TFont> recordedFont_;   // the font of the last text recorded
    TPoint penPos_;
    // The outlines of shapes, kept to spare allocations.
    std::vector<std::vector<QPoint>> outline_;
    int bkMode_ = OPAQUE;
    TColor bkColor_ = clWhite;
    bool hasClip_ = false;
    QRegion clip_;
    bool playClipped_ = false;         // playing a metafile inside a clip
    QRegion playClip_;
    bool inPath_ = false;
    bool pathValid_ = false;
    QPainterPath path_;
    QTransform xform_;                 // playback of metafiles
    bool xformed_ = false;
    int caps_[5] = {0, 0, 0, 0, 0};    // logPixels, horzRes, vertRes, horzSize, vertSize; 0 = screen
    void (*onChange_)(void*) = nullptr;
    void* onChangeCtx_ = nullptr;
};

// Ternary raster operation between two canvases (source may be the destination).
bool BitBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* source, int sx, int sy, TCopyMode rop);
bool StretchBlt(TCanvas* dest, int x, int y, int w, int h, TCanvas* source, int sx, int sy, int sw, int sh, TCopyMode rop);

// The colour GDI would paint for a TColor (system colours mapped, flags dropped).
TColor ColorToRGB(TColor c);
