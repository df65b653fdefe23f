// A recorded sequence of drawing calls that plays back onto any canvas. Each
// record keeps the canvas state it was drawn with, so a test can check
// exactly what was drawn and playback needs no state of its own.
#pragma once
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include "platform/canvas.h"
#include "platform/meta_args.h"

enum class TMetaOp : uint8_t {
    MoveTo, LineTo, Polyline, Polygon, Rectangle, Ellipse, Arc, Pie, Chord,
    TextOut, SetBkMode, FillRect, FrameRect, DrawFocusRect, SetPixel,
    StretchBitmap,    // Args: dest l, t, r, b, source l, t, r, b; Picture; CopyMode
    BrushCopy,        // as StretchBitmap, Args[8] = transparent colour
    StretchMetafile,  // Args: dest l, t, r, b[, 1 = turned a quarter counter-clockwise]; Metafile
    BeginPath, EndPath, AbortPath, StrokePath, FillPath, StrokeAndFillPath, SelectClipPath,
    SelectClipRgn     // Region; Args empty = remove
};

// The brush a record draws with: colour and style. Its pattern picture, rare
// and costly even when empty, is the record's BrushPattern().
struct TMetaBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TMetaRecord {
    TMetaArgs Args;            // coordinates as the call got them; point lists as x0, y0, x1, y1, ...
    TPen Pen;
    TMetaBrush Brush;
    int BkMode = 2;
    TColor BkColor = 0xFFFFFF;
    TCopyMode CopyMode = SRCCOPY;
    TMetaOp Op = TMetaOp::MoveTo;

    TMetaRecord() = default;
    TMetaRecord(const TMetaRecord& other);
    TMetaRecord(TMetaRecord&& other) noexcept;
    TMetaRecord& operator=(const TMetaRecord& other);
    TMetaRecord& operator=(TMetaRecord&& other) noexcept;
    ~TMetaRecord() {
        if (extra_) drop();
    }

    // The brush whole, its pattern with it.
    void SetBrush(const TBrush& brush);
    TBrush WholeBrush() const;
    const TBitmap& BrushPattern() const { return rare_() ? rare_()->Pattern : noRare().Pattern; }
    // Pictures, played metafiles and clip regions are rare, and an empty one
    // still costs to build and destroy: only the records that carry one hold it.
    const TBitmap& Picture() const { return rare_() ? rare_()->Picture : noRare().Picture; }   // StretchBitmap, BrushCopy
    const QRegion& Region() const { return rare_() ? rare_()->Region : noRare().Region; }      // SelectClipRgn
    const std::shared_ptr<const TMetafile>& Metafile() const {                                  // StretchMetafile
        return rare_() ? rare_()->Metafile : noRare().Metafile;
    }
    void SetPicture(const TBitmap& picture) { rare().Picture = picture; }
    void SetRegion(const QRegion& region) { rare().Region = region; }
    void SetMetafile(std::shared_ptr<const TMetafile> metafile) { rare().Metafile = std::move(metafile); }
    // TextOut: the text and the font it was drawn with, held apart for the
    // same reason; texts of one font may share it.
    const std::string& Text() const { return extra_ ? extra_->Text : noText(); }
    const TFont& Font() const { return extra_ && extra_->Font ? *extra_->Font : noFont(); }
    void SetText(const std::string& text) { writable().Text = text; }
    void SetFont(const TFont& font) { writable().Font = std::make_shared<const TFont>(font); }
    void SetLettering(const std::string& text, std::shared_ptr<const TFont> font) {
        Extra& e = writable();
        e.Text = text;
        e.Font = std::move(font);
    }
    void SetLettering(const std::string& text, const TFont& font) {
        SetLettering(text, std::make_shared<const TFont>(font));
    }

private:
    struct Rare {
        TBitmap Pattern;
        TBitmap Picture;
        QRegion Region;
        std::shared_ptr<const TMetafile> Metafile;
    };
    // One pointer for all a plain line does not have, shared by copies of the
    // record and changed in place only while it is not shared.
    struct Extra {
        std::atomic<int> refs{1};
        std::string Text;
        std::shared_ptr<const TFont> Font;
        std::unique_ptr<Rare> rare;
    };
    Extra* extra_ = nullptr;
    const Rare* rare_() const { return extra_ ? extra_->rare.get() : nullptr; }
    Extra& writable();
    Rare& rare();
    void drop();
    static const Rare& noRare();
    static const std::string& noText();
    static const TFont& noFont();
};

// Takes each record of a recording once it is complete, in place of the
// metafile keeping it: a picture written out as it is drawn needs no room
// for its records.
class TMetaSink {
public:
    virtual ~TMetaSink() = default;
    virtual void Take(const TMetaRecord& record) = 0;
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

    // Windows metafiles: enhanced (EMF), placeable or plain WMF. The file's
    // records become recorded calls and FileBytes keeps the file. A damaged
    // file gives false and an empty metafile.
    bool LoadFromStream(const std::string& bytes);
    bool LoadFromFile(const std::string& path);
    // The recorded lines, polygons, ellipses, arcs and texts as an enhanced
    // (EMF) or a placeable Windows metafile (WMF) whose picture is widthMm x
    // heightMm; Width x Height logical units span it. SaveToFile writes
    // beside the target and renames; false leaves an existing file as it was.
    bool SaveToStream(std::string& bytes, bool enhanced, double widthMm, double heightMm) const;
    bool SaveToFile(const std::string& path, bool enhanced, double widthMm, double heightMm) const;

    const std::vector<TMetaRecord>& Records() const { return records_; }
    // Room for this many records before recording, so a long recording moves none.
    void Reserve(size_t records) { records_.reserve(records); }
    // The recorded area: the size given before recording, or the bounds of what was drawn.
    QRect Frame() const { return frame_; }
    void Clear();

private:
    friend class TCanvas;
    friend class TMetafileCanvas;
    friend class TMetaFileReader;
    std::vector<TMetaRecord> records_;
    TMetaSink* sink_ = nullptr;   // while a canvas records into a sink: the record being drawn only
    QRect frame_;
    QRect bounds_;     // union of the drawn parts while recording
};

// The mapping of a recording's frame onto dest, the picture turned a quarter
// turn counter-clockwise first when asked; none for an empty frame or dest.
QTransform MetafilePlacement(const QRect& frame, const QRectF& dest, bool quarterTurned);

// Drawing on it records into the metafile, or hands each record to the sink
// and keeps none; the recording is closed (frame and size settled, the last
// record handed on) when the canvas is destroyed.
class TMetafileCanvas : public TCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile, TMetaSink* sink = nullptr);
    ~TMetafileCanvas();

private:
    TMetafile& mf_;
};

// The device context a Windows metafile draws on while it is read (objects,
// mapping, world transform, clip); its drawing calls become records of the
// metafile in "output" units (EMF: 0.01 mm; WMF: the file's logical units).
class TMetaFileReader {
public:
    explicit TMetaFileReader(TMetafile& mf) : mf_(mf) {}
    static bool ReadEmf(TMetafile& mf, const std::string& bytes);
    static bool ReadWmf(TMetafile& mf, const std::string& bytes);

    // Little-endian fields of one record; a read past its end gives 0 and clears ok.
    struct Bytes {
        const unsigned char* p = nullptr;
        size_t n = 0;
        size_t at = 0;
        bool ok = true;
        bool Has(size_t count) const { return at <= n && count <= n - at; }
        uint32_t U(int size);
        int32_t I32() { return int32_t(U(4)); }
        int16_t I16() { return int16_t(U(2)); }
        float F() { const uint32_t v = U(4); float f; std::memcpy(&f, &v, 4); return f; }
        std::string Take(size_t count);
        void Skip(size_t count) { if (Has(count)) at += count; else ok = false; }
    };

    struct Object {
        enum Kind : uint8_t { None, Pen, Brush, Font, Other } kind = None;
        TPen pen;
        bool cosmetic = true;   // pen width in device pixels
        TBrush brush;
        TLogFont font;
    };
    struct State {
        TPen pen;
        bool cosmeticPen = true;
        TBrush brush;
        TFont font;
        int bkMode = OPAQUE;
        TColor bkColor = clWhite;
        unsigned textAlign = 0;
        int fillMode = ALTERNATE;
        int mapMode = 1;
        QPointF winOrg, winExt{1, 1}, vpOrg, vpExt{1, 1};
        QTransform world;
        bool hasClip = false;
        QRegion clip;            // output units
        QPointF pos;             // logical
    };

    static Object PenObject(uint32_t style, int width, TColor color);
    static Object BrushObject(uint32_t style, TColor color, uint32_t hatch);
    // A font object from a LOGFONT up to its face name: five numbers of
    // fieldSize bytes (2 in WMF, 4 in EMF), four flag bytes, four bytes skipped.
    static Object FontObject(Bytes& d, int fieldSize);

    State s;
    QTransform out;              // device to output units
    double pixelsPerMm = 96 / 25.4;   // reference device across, for the metric mapping modes
    bool pageMapping = true;     // WMF: only once a viewport extent is set
    QRectF limit{-1e7, -1e7, 2e7, 2e7};   // output area pictures are cut to

    QTransform ToOut() const;
    QPointF Map(QPointF p) const { return ToOut().map(p); }
    TMetaRecord& Emit(TMetaOp op, std::vector<int> args);

    void SelectObject(const Object& o);
    void SaveDC();
    void RestoreDC(int relative);
    void SetClip(const QRegion& r, int mode);   // r in output units; mode: 1 and, 2 or, 3 xor, 4 diff, 5 copy
    void ClipRect(double l, double t, double r, double b, bool exclude);
    void MoveTo(QPointF p) { s.pos = p; }
    void LineTo(QPointF p);
    void Poly(const std::vector<QPointF>& pts, bool closed, bool bezier = false);
    void PolyPoly(const std::vector<std::vector<QPointF>>& polys, bool closed);
    void Shape(TMetaOp op, double l, double t, double r, double b, double rw = 0, double rh = 0);
    void ArcLike(TMetaOp op, const double (&v)[8]);
    void Text(QPointF p, const std::string& utf8, bool opaque, const QRectF& opaqueRect);
    void Picture(const QRectF& dest, const std::string& bmi, const std::string& bits, QRectF src, TCopyMode rop,
                 bool srcFromBottom);
    void PatternRect(const QRectF& dest, TCopyMode rop);
    // Settles frame and size: the frame in output units, the size in screen pixels.
    void Finish(QRect frame, int width, int height);
    QRect Bounds() const { return bounds_; }

    std::map<uint32_t, Object> objects;

private:
    TMetafile& mf_;
    std::vector<State> saved_;
    QRect bounds_;
    int penWidth() const;
    void emitClip();
};
