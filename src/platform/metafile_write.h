// What the EMF and WMF writers share: little-endian fields and the walk that
// turns each record's pen, brush, font and background into object records
// only when they change.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "platform/metafile.h"

struct MetafileBytes {
    std::string out;
    void U8(uint32_t v) { out += char(v & 0xFF); }
    void U16(uint32_t v) { U8(v), U8(v >> 8); }
    void U32(uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        out.append(b, 4);
    }
    void I16(int v) { U16(uint32_t(v)); }
    void I32(int v) { U32(uint32_t(v)); }
    void PatchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    }
};

// GDI's brush style (0 solid, 1 null, 2 hatched) and hatch of a canvas brush.
inline uint32_t GdiBrushStyle(const TMetaBrush& b) { return b.Style == bsSolid ? 0 : b.Style == bsClear ? 1 : 2; }
inline uint32_t GdiHatch(const TMetaBrush& b) { return b.Style >= bsHorizontal ? uint32_t(b.Style - bsHorizontal) : 0; }

// The state a record draws with, compared with what was last selected.
struct MetafileObjects {
    bool havePen = false, haveBrush = false, haveFont = false, haveText = false, haveBk = false;
    TPen pen;
    TMetaBrush brush;
    TLogFont font;
    TColor textColour = 0;
    int bkMode = 0;
    bool PenChanged(const TPen& p) {
        const bool changed = !havePen || p.Color != pen.Color || p.Style != pen.Style || p.Width != pen.Width;
        havePen = true, pen = p;
        return changed;
    }
    bool BrushChanged(const TMetaBrush& b) {
        const bool changed = !haveBrush || b.Color != brush.Color || b.Style != brush.Style;
        haveBrush = true, brush.Color = b.Color, brush.Style = b.Style;
        return changed;
    }
    bool FontChanged(const TLogFont& f) {
        const bool changed = !haveFont || !(f == font);
        if (changed) haveFont = true, font = f;
        return changed;
    }
    bool TextColourChanged(TColor c) {
        const bool changed = !haveText || c != textColour;
        haveText = true, textColour = c;
        return changed;
    }
    bool BkModeChanged(int m) {
        const bool changed = !haveBk || m != bkMode;
        haveBk = true, bkMode = m;
        return changed;
    }
};

// Whether a record's op uses the pen, the brush or the font.
inline bool OpUsesPen(TMetaOp op) {
    return op == TMetaOp::LineTo || op == TMetaOp::Polyline || op == TMetaOp::Polygon || op == TMetaOp::Ellipse ||
           op == TMetaOp::Arc || op == TMetaOp::Pie;
}
inline bool OpUsesBrush(TMetaOp op) { return op == TMetaOp::Polygon || op == TMetaOp::Ellipse || op == TMetaOp::Pie; }

bool SaveEmfBytes(const TMetafile& mf, std::string& bytes, double widthMm, double heightMm);

// The EMF writer taking the records one at a time, as a recording makes them
// (SaveEmfBytes is it over a metafile's records): a picture of width x height
// logical units over widthMm x heightMm. Finish gives false, and no bytes,
// for a size or millimetres that are not positive.
class EmfRecordWriter : public TMetaSink {
public:
    EmfRecordWriter(int width, int height, double widthMm, double heightMm, size_t records = 0);
    ~EmfRecordWriter() override;
    void Take(const TMetaRecord& r) override;
    bool Finish(std::string& bytes);

private:
    struct Writer;
    std::unique_ptr<Writer> w_;
};
bool SaveWmfBytes(const TMetafile& mf, std::string& bytes, double widthMm, double heightMm);
