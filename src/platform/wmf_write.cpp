// The placeable Windows metafile writer. Its coordinates are 16-bit: a
// picture wider than that is written in units a whole number times larger,
// with the units per inch divided alike, so the picture keeps its size.
#include <algorithm>
#include <climits>
#include <cmath>
#include "platform/metafile_write.h"
#include "platform/sjis.h"

namespace {

constexpr uint16_t metaSetBkMode = 0x0102, metaSetTextColor = 0x0209, metaSetWindowOrg = 0x020B,
                   metaSetWindowExt = 0x020C, metaLineTo = 0x0213, metaMoveTo = 0x0214, metaSelectObject = 0x012D,
                   metaDeleteObject = 0x01F0, metaCreatePen = 0x02FA, metaCreateFont = 0x02FB,
                   metaCreateBrush = 0x02FC, metaPolygon = 0x0324, metaPolyline = 0x0325, metaEllipse = 0x0418,
                   metaArc = 0x0817, metaPie = 0x081A, metaTextOut = 0x0521;

// The smallest whole number that brings every coordinate of the frame and of the records into 16 bits.
int divisorOf(const TMetafile& mf) {
    // Rounds up: a largest value of 40000 gives (40000 + 32766) / 32767 = 2, and one that already
    // fits gives 1.
    long long most = std::max(mf.Width, mf.Height);
    for (const TMetaRecord& r : mf.Records())
        for (int v : r.Args) most = std::max(most, std::llabs(v));
    return int(std::max<long long>(1, (most + 32766) / 32767));
}

// Builds the records in memory. Each is opened by begin, filled through b and closed by end, which
// fills in its size, so one record must be closed before the next is opened. pen, brush and font
// hold the slot now selected, or -1 before the first.
struct WmfWriter {
    MetafileBytes b;
    int k = 1;
    MetafileObjects state;
    std::vector<bool> table;   // the object table: a new object takes the lowest free slot
    int pen = -1, brush = -1, font = -1;
    size_t largest = 0;

    // Lengths and positions pass through here; angles, weights and colours do not, since a change
    // of unit leaves them as they are.
    int16_t c(int v) const { return int16_t(std::clamp<long long>(std::llround(double(v) / k), -32768, 32767)); }
    size_t begin(uint16_t fn) {
        const size_t at = b.out.size();
        b.U32(0), b.U16(fn);
        return at;
    }
    void end(size_t at) {
        // Sizes are counted in words, so an odd body gets a filler byte first: 15 bytes become 16
        // and the size 8.
        if (b.out.size() % 2) b.U8(0);
        const size_t words = (b.out.size() - at) / 2;
        largest = std::max(largest, words);
        b.PatchU32(at, uint32_t(words));
    }
    void words(uint16_t fn, std::initializer_list<int> values) {
        const size_t at = begin(fn);
        for (int v : values) b.I16(v);
        end(at);
    }
    // The slot is not written in the creating record: a reader works it out by the same
    // lowest-free rule, so the two must agree.
    int allocate() {
        for (size_t i = 0; i < table.size(); ++i)
            if (!table[i]) { table[i] = true; return int(i); }
        table.push_back(true);
        return int(table.size() - 1);
    }
    void swapIn(int& current, int fresh) {
        // The new object is selected before the old is deleted, since GDI does not delete an
        // object in use. Both hold slots for a moment: with pen 0 and brush 1, the next pen takes
        // 2 and frees 0 for what follows.
        words(metaSelectObject, {fresh});
        if (current >= 0) {
            words(metaDeleteObject, {current});
            table[size_t(current)] = false;
        }
        current = fresh;
    }
    void createPen(const TPen& p) {
        const int slot = allocate();
        const size_t at = begin(metaCreatePen);
        b.U16(p.Style), b.I16(c(p.Width)), b.I16(0), b.U32(p.Color & 0xFFFFFF);
        end(at);
        swapIn(pen, slot);
    }
    void createBrush(const TMetaBrush& br) {
        const int slot = allocate();
        const size_t at = begin(metaCreateBrush);
        b.U16(GdiBrushStyle(br)), b.U32(br.Color & 0xFFFFFF), b.U16(GdiHatch(br));
        end(at);
        swapIn(brush, slot);
    }
    void createFont(const TLogFont& f) {
        const int slot = allocate();
        const size_t at = begin(metaCreateFont);
        b.I16(c(f.lfHeight)), b.I16(c(f.lfWidth)), b.I16(f.lfEscapement), b.I16(f.lfOrientation), b.I16(f.lfWeight);
        b.U8(f.lfItalic), b.U8(f.lfUnderline), b.U8(f.lfStrikeOut), b.U8(f.lfCharSet);
        b.U8(f.lfOutPrecision), b.U8(f.lfClipPrecision), b.U8(f.lfQuality), b.U8(f.lfPitchAndFamily);
        // Cut at 31 bytes so that the field of 32 always ends in a NUL.
        std::string face = Utf8ToSjis(f.lfFaceName).substr(0, 31);
        face.resize(32, '\0');
        b.out += face;
        end(at);
        swapIn(font, slot);
    }
    void point(uint16_t fn, const TMetaArgs& a) { words(fn, {c(a[1]), c(a[0])}); }
    void poly(uint16_t fn, const TMetaArgs& xy) {
        const size_t n = std::min<size_t>(xy.size() / 2, 32767);
        const size_t at = begin(fn);
        b.I16(int(n));
        for (size_t i = 0; i < 2 * n; ++i) b.I16(c(xy[i]));
        end(at);
    }
    // Parameters in the file's order: the last argument first.
    void reversed(uint16_t fn, const TMetaArgs& a, size_t count) {
        const size_t at = begin(fn);
        // Ellipse arguments left, top, right, bottom go out as bottom, right, top, left; missing
        // ones are written as zero.
        for (size_t i = count; i-- > 0;) b.I16(c(i < a.size() ? a[i] : 0));
        end(at);
    }
    void text(const TMetaArgs& a, const std::string& utf8) {
        const std::string s = Utf8ToSjis(utf8).substr(0, 32767);
        const size_t at = begin(metaTextOut);
        b.I16(int(s.size()));
        b.out += s;
        // The filler must stand between text and point; the one that end adds would come after the
        // point.
        if (s.size() % 2) b.U8(0);
        b.I16(c(a[1])), b.I16(c(a[0]));
        end(at);
    }
};

}  // namespace

bool SaveWmfBytes(const TMetafile& mf, std::string& bytes, double widthMm, double heightMm) {
    if (mf.Width <= 0 || mf.Height <= 0 || !(widthMm > 0) || !(heightMm > 0)) return false;
    WmfWriter w;
    w.k = divisorOf(mf);
    MetafileBytes& b = w.b;
    const int width = w.c(mf.Width), height = w.c(mf.Height);
    // 2000 units across 50.8 mm are 1000 to the inch, or 500 when k is 2. The header holds one
    // figure for both axes, taken from the width.
    const double perInch = mf.Width / widthMm * 25.4 / w.k;
    if (perInch < 1 || perInch > 65535) return false;
    b.U32(0x9AC6CDD7), b.U16(0);
    b.I16(0), b.I16(0), b.I16(width), b.I16(height);
    b.U16(uint32_t(std::lround(perInch))), b.U32(0);
    uint16_t sum = 0;
    // XOR of the ten words before it, low byte first, so those 20 bytes must be complete by now.
    for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(b.out[i]) | uint8_t(b.out[i + 1]) << 8);
    b.U16(sum);
    const size_t header = b.out.size();
    // The zeros for total size, object count and largest record are filled in after the last
    // record is written.
    b.U16(1), b.U16(9), b.U16(0x0300), b.U32(0), b.U16(0), b.U32(0), b.U16(0);
    w.words(metaSetWindowOrg, {0, 0});
    w.words(metaSetWindowExt, {height, width});

    for (const TMetaRecord& r : mf.Records()) {
        // Objects are written only when the state reports a change, and before the record that
        // draws with them.
        if (OpUsesPen(r.Op) && w.state.PenChanged(r.Pen)) w.createPen(r.Pen);
        if (OpUsesBrush(r.Op) && w.state.BrushChanged(r.Brush)) w.createBrush(r.Brush);
        if (r.Op == TMetaOp::TextOut) {
            if (w.state.FontChanged(r.Font().Log)) w.createFont(r.Font().Log);
            if (w.state.TextColourChanged(r.Font().Color)) {
                const size_t at = w.begin(metaSetTextColor);
                b.U32(r.Font().Color & 0xFFFFFF);
                w.end(at);
            }
            if (w.state.BkModeChanged(r.BkMode)) w.words(metaSetBkMode, {r.BkMode});
        }
        // point and text read two arguments unchecked, so shorter records are skipped.
        const bool two = r.Args.size() >= 2;
        switch (r.Op) {
        case TMetaOp::SetBkMode:
            if (!r.Args.empty() && w.state.BkModeChanged(r.Args[0])) w.words(metaSetBkMode, {r.Args[0]});
            break;
        case TMetaOp::MoveTo: if (two) w.point(metaMoveTo, r.Args); break;
        case TMetaOp::LineTo: if (two) w.point(metaLineTo, r.Args); break;
        case TMetaOp::Polyline: w.poly(metaPolyline, r.Args); break;
        case TMetaOp::Polygon: w.poly(metaPolygon, r.Args); break;
        case TMetaOp::Ellipse: w.reversed(metaEllipse, r.Args, 4); break;
        case TMetaOp::Arc: w.reversed(metaArc, r.Args, 8); break;
        case TMetaOp::Pie: w.reversed(metaPie, r.Args, 8); break;
        case TMetaOp::TextOut: if (two) w.text(r.Args, r.Text()); break;
        default: break;   // pictures, paths and clips: the exports record none
        }
    }
    w.words(0x0000, {});
    const size_t total = (b.out.size() - header) / 2;
    b.PatchU32(header + 6, uint32_t(total));
    // Slots are never removed, so the table's size is the most ever needed at once: at most four,
    // three selected and one being made.
    b.out[header + 10] = char(w.table.size() & 0xFF), b.out[header + 11] = char(w.table.size() >> 8);
    b.PatchU32(header + 12, uint32_t(w.largest));
    bytes = std::move(b.out);
    return true;
}
