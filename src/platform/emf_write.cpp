// The enhanced metafile writer: a header framing the given millimetres, a
// reference device whose pixels are the logical units (so they span the
// frame exactly), then the recorded calls.
#include <algorithm>
#include <climits>
#include <cmath>
#include <QString>
#include "platform/files.h"
#include "platform/metafile_write.h"

namespace {

constexpr uint32_t emrHeader = 1, emrPolygon = 3, emrPolyline = 4, emrSetBkMode = 18, emrSetTextColor = 24,
                   emrMoveToEx = 27, emrSelectObject = 37, emrCreatePen = 38, emrCreateBrushIndirect = 39,
                   emrDeleteObject = 40, emrEllipse = 42, emrArc = 45, emrPie = 47, emrLineTo = 54, emrExtCreateFontIndirectW = 82,
                   emrExtTextOutW = 84, emrPolygon16 = 86, emrPolyline16 = 87, emrEof = 14;

// The UTF-16 units of well-formed UTF-8, written little-endian at out: their
// count, or -1 for a text Qt's conversion must take (malformed sequences,
// and the byte-order mark and noncharacters, whose handling is Qt's to say).
long long Utf16Into(const std::string& utf8, char* out) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    long long n = 0;
    auto unit = [&](uint32_t u) {
        out[0] = char(u & 0xFF), out[1] = char(u >> 8);
        out += 2, ++n;
    };
    auto tail = [&](size_t i) { return i < size && (s[i] & 0xC0) == 0x80; };
    for (size_t i = 0; i < size;) {
        const uint32_t c = s[i];
        if (c < 0x80) {
            unit(c), ++i;
        } else if (c >= 0xC2 && c <= 0xDF && tail(i + 1)) {
            unit((c & 0x1F) << 6 | (s[i + 1] & 0x3F)), i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && tail(i + 1) && tail(i + 2)) {
            const uint32_t u = (c & 0x0F) << 12 | uint32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFEFF || u >= 0xFFFE)
                return -1;
            unit(u), i += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && tail(i + 1) && tail(i + 2) && tail(i + 3)) {
            const uint32_t u = (c & 0x07) << 18 | uint32_t(s[i + 1] & 0x3F) << 12 | uint32_t(s[i + 2] & 0x3F) << 6 |
                               (s[i + 3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF || (u & 0xFFFE) == 0xFFFE) return -1;
            unit(0xD800 + ((u - 0x10000) >> 10)), unit(0xDC00 + ((u - 0x10000) & 0x3FF)), i += 4;
        } else {
            return -1;
        }
    }
    return n;
}

struct EmfWriter {
    MetafileBytes b;
    uint32_t records = 0;
    MetafileObjects state;
    // Two handles per object kind: the new one is selected before the old is deleted.
    uint32_t penHandle = 0, brushHandle = 0, fontHandle = 0;

    size_t begin(uint32_t type) {
        const size_t at = b.out.size();
        b.U32(type), b.U32(0);
        ++records;
        return at;
    }
    void end(size_t at) {
        while (b.out.size() % 4) b.U8(0);
        b.PatchU32(at + 4, uint32_t(b.out.size() - at));
    }
    uint32_t next(uint32_t current, uint32_t first) const { return current == first ? first + 1 : first; }
    void select(uint32_t& current, uint32_t fresh) {
        size_t at = begin(emrSelectObject);
        b.U32(fresh);
        end(at);
        if (current) {
            at = begin(emrDeleteObject);
            b.U32(current);
            end(at);
        }
        current = fresh;
    }
    void pen(const TPen& p) {
        const uint32_t h = next(penHandle, 1);
        const size_t at = begin(emrCreatePen);
        // Wider pens are geometric: their width is in logical units.
        b.U32(h), b.U32(p.Style | (p.Width > 1 ? 0x10000u : 0)), b.I32(p.Width), b.I32(0), b.U32(p.Color & 0xFFFFFF);
        end(at);
        select(penHandle, h);
    }
    void brush(const TMetaBrush& br) {
        const uint32_t h = next(brushHandle, 3);
        const size_t at = begin(emrCreateBrushIndirect);
        b.U32(h), b.U32(GdiBrushStyle(br)), b.U32(br.Color & 0xFFFFFF), b.U32(GdiHatch(br));
        end(at);
        select(brushHandle, h);
    }
    void font(const TLogFont& f) {
        const uint32_t h = next(fontHandle, 5);
        const size_t at = begin(emrExtCreateFontIndirectW);
        b.U32(h);
        b.I32(f.lfHeight), b.I32(f.lfWidth), b.I32(f.lfEscapement), b.I32(f.lfOrientation), b.I32(f.lfWeight);
        b.U8(f.lfItalic), b.U8(f.lfUnderline), b.U8(f.lfStrikeOut), b.U8(f.lfCharSet);
        b.U8(f.lfOutPrecision), b.U8(f.lfClipPrecision), b.U8(f.lfQuality), b.U8(f.lfPitchAndFamily);
        const std::u16string face = QString::fromStdString(f.lfFaceName).left(31).toStdU16String();
        for (int i = 0; i < 32; ++i) b.U16(i < int(face.size()) ? face[size_t(i)] : 0);
        // The rest of the extended record (full name, style, version, match,
        // vendor, culture, panose): zero, as readers expect its fixed size.
        b.out.append(128 + 64 + 4 * 6 + 10 + 2, '\0');
        end(at);
        select(fontHandle, h);
    }
    void u32Record(uint32_t type, uint32_t v) {
        const size_t at = begin(type);
        b.U32(v);
        end(at);
    }
    // A record of known size, its type and size already in place: the
    // fields are stored straight into the output.
    char* room(uint32_t type, size_t size) {
        const size_t at = b.out.size();
        b.out.resize(at + size);
        ++records;
        char* p = b.out.data() + at;
        put32(p, type), put32(p + 4, uint32_t(size));
        return p + 8;
    }
    static char* put32(char* p, uint32_t v) {
        p[0] = char(v & 0xFF), p[1] = char((v >> 8) & 0xFF), p[2] = char((v >> 16) & 0xFF), p[3] = char(v >> 24);
        return p + 4;
    }
    static char* put16(char* p, uint32_t v) {
        p[0] = char(v & 0xFF), p[1] = char((v >> 8) & 0xFF);
        return p + 2;
    }
    void ints(uint32_t type, const TMetaArgs& args, size_t count) {
        char* p = room(type, 8 + 4 * count);
        for (size_t i = 0; i < count; ++i) p = put32(p, uint32_t(i < args.size() ? args[i] : 0));
    }
    void poly(bool closed, const TMetaArgs& xy) {
        const uint32_t n = uint32_t(xy.size() / 2);
        int l = INT_MAX, t = INT_MAX, r = INT_MIN, bt = INT_MIN;
        bool small = true;
        for (uint32_t i = 0; i < n; ++i) {
            const int x = xy[2 * i], y = xy[2 * i + 1];
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), bt = std::max(bt, y);
            small = small && x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767;
        }
        if (n == 0) l = t = r = bt = 0;
        // Two 16-bit numbers a point keep the record a multiple of four bytes.
        const uint32_t type = small ? (closed ? emrPolygon16 : emrPolyline16) : (closed ? emrPolygon : emrPolyline);
        char* p = room(type, 28 + size_t(n) * (small ? 4 : 8));
        p = put32(p, uint32_t(l)), p = put32(p, uint32_t(t)), p = put32(p, uint32_t(r)), p = put32(p, uint32_t(bt));
        p = put32(p, n);
        if (small)
            for (uint32_t i = 0; i < 2 * n; ++i) p = put16(p, uint32_t(xy[i]));
        else
            for (uint32_t i = 0; i < 2 * n; ++i) p = put32(p, uint32_t(xy[i]));
    }
    void text(const TMetaArgs& xy, const std::string& utf8) {
        // At most one UTF-16 unit a UTF-8 byte: the text is decoded in place
        // and the record cut to what it took.
        const size_t at = b.out.size();
        room(emrExtTextOutW, 76 + utf8.size() * 2);
        long long n = Utf16Into(utf8, b.out.data() + at + 76);
        if (n < 0) {
            const std::u16string s = QString::fromStdString(utf8).toStdU16String();
            n = (long long)s.size();
            b.out.resize(at + 76 + s.size() * 2);
            char* u = b.out.data() + at + 76;
            for (char16_t ch : s) u = put16(u, ch);
        }
        const size_t size = 76 + (size_t(n) * 2 + 3) / 4 * 4;
        b.out.resize(at + 76 + size_t(n) * 2);
        b.out.resize(at + size);   // the padding zero
        char* p = put32(b.out.data() + at + 4, uint32_t(size));
        const uint32_t fixed[17] = {
            0, 0, ~0u, ~0u,                                   // bounds not computed
            1,                                                // GM_COMPATIBLE
            0, 0,                                             // scales (unused in that mode)
            uint32_t(xy[0]), uint32_t(xy[1]), uint32_t(n),
            76, 0,                                            // the string follows the fixed part; no options
            0, 0, ~0u, ~0u, 0};                               // no clip rectangle, no spacing array
        for (uint32_t v : fixed) p = put32(p, v);
    }
};

}  // namespace

struct EmfRecordWriter::Writer : EmfWriter {
    size_t head = 0;
    bool ok = false;
};

EmfRecordWriter::EmfRecordWriter(int width, int height, double widthMm, double heightMm, size_t records)
    : w_(std::make_unique<Writer>()) {
    Writer& w = *w_;
    w.ok = width > 0 && height > 0 && widthMm > 0 && heightMm > 0;
    if (!w.ok) return;
    MetafileBytes& b = w.b;
    const int frameW = int(std::lround(widthMm * 100)), frameH = int(std::lround(heightMm * 100));
    const int mmW = std::max(1, int(std::lround(widthMm))), mmH = std::max(1, int(std::lround(heightMm)));
    // Device pixels per millimetre equal to logical units per millimetre.
    const int devW = int(std::lround(width * mmW / widthMm)), devH = int(std::lround(height * mmH / heightMm));
    b.out.reserve(256 + records * 64);   // a record and its share of object records: the string is not regrown
    w.head = w.begin(emrHeader);
    b.I32(0), b.I32(0), b.I32(width - 1), b.I32(height - 1);   // bounds, inclusive
    b.I32(0), b.I32(0), b.I32(frameW), b.I32(frameH);          // frame in 0.01 mm
    b.U32(0x464D4520), b.U32(0x10000);
    b.U32(0), b.U32(0);        // bytes and records, patched at the end
    b.U16(7), b.U16(0);        // handles: six objects and the zero slot
    b.U32(0), b.U32(0), b.U32(0);   // no description, no palette
    b.I32(devW), b.I32(devH), b.I32(mmW), b.I32(mmH);
    b.U32(0), b.U32(0), b.U32(0);   // no pixel format, no OpenGL
    b.I32(mmW * 1000), b.I32(mmH * 1000);
    w.end(w.head);
}

EmfRecordWriter::~EmfRecordWriter() = default;

void EmfRecordWriter::Take(const TMetaRecord& r) {
    Writer& w = *w_;
    if (!w.ok) return;
    if (OpUsesPen(r.Op) && w.state.PenChanged(r.Pen)) w.pen(r.Pen);
    if (OpUsesBrush(r.Op) && w.state.BrushChanged(r.Brush)) w.brush(r.Brush);
    if (r.Op == TMetaOp::TextOut) {
        if (w.state.FontChanged(r.Font().Log)) w.font(r.Font().Log);
        if (w.state.TextColourChanged(r.Font().Color)) w.u32Record(emrSetTextColor, r.Font().Color & 0xFFFFFF);
        if (w.state.BkModeChanged(r.BkMode)) w.u32Record(emrSetBkMode, uint32_t(r.BkMode));
    }
    switch (r.Op) {
    case TMetaOp::SetBkMode:
        if (!r.Args.empty() && w.state.BkModeChanged(r.Args[0])) w.u32Record(emrSetBkMode, uint32_t(r.Args[0]));
        break;
    case TMetaOp::MoveTo: w.ints(emrMoveToEx, r.Args, 2); break;
    case TMetaOp::LineTo: w.ints(emrLineTo, r.Args, 2); break;
    case TMetaOp::Polyline: w.poly(false, r.Args); break;
    case TMetaOp::Polygon: w.poly(true, r.Args); break;
    case TMetaOp::Ellipse: w.ints(emrEllipse, r.Args, 4); break;
    case TMetaOp::Arc: w.ints(emrArc, r.Args, 8); break;
    case TMetaOp::Pie: w.ints(emrPie, r.Args, 8); break;
    case TMetaOp::TextOut: if (r.Args.size() >= 2) w.text(r.Args, r.Text()); break;
    default: break;   // pictures, paths and clips: the exports record none
    }
}

bool EmfRecordWriter::Finish(std::string& bytes) {
    Writer& w = *w_;
    if (!w.ok) return false;
    MetafileBytes& b = w.b;
    const size_t eof = w.begin(emrEof);
    b.U32(0), b.U32(16), b.U32(20);
    w.end(eof);
    b.PatchU32(w.head + 48, uint32_t(b.out.size()));
    b.PatchU32(w.head + 52, w.records);
    bytes = std::move(b.out);
    w.ok = false;
    return true;
}

bool SaveEmfBytes(const TMetafile& mf, std::string& bytes, double widthMm, double heightMm) {
    EmfRecordWriter w(mf.Width, mf.Height, widthMm, heightMm, mf.Records().size());
    for (const TMetaRecord& r : mf.Records()) w.Take(r);
    return w.Finish(bytes);
}

bool TMetafile::SaveToStream(std::string& bytes, bool enhanced, double widthMm, double heightMm) const {
    return enhanced ? SaveEmfBytes(*this, bytes, widthMm, heightMm) : SaveWmfBytes(*this, bytes, widthMm, heightMm);
}

bool TMetafile::SaveToFile(const std::string& path, bool enhanced, double widthMm, double heightMm) const {
    std::string bytes;
    return SaveToStream(bytes, enhanced, widthMm, heightMm) && AtomicWriteFile(path, bytes);
}
