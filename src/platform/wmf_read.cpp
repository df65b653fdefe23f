// Windows metafiles of 16-bit records, plain or with the placeable header.
// Coordinates stay the file's logical units unless the file sets a viewport.
#include <cmath>
#include "platform/metafile.h"
#include "platform/sjis.h"

namespace {

// The size of a DIB's header and colour table, so the pixels after it can be found.
size_t dibInfoSize(TMetaFileReader::Bytes b) {
    // Works on its own copy of the cursor, so the caller still stands at the header afterwards.
    // Zero means a header that is cut short or not understood.
    const uint32_t header = b.U(4);
    if (header == 12) {
        b.Skip(6);
        const uint32_t bits = b.U(2);
        // The short header is followed by three-byte colours: 4 bits per pixel give 12 + 16 * 3 =
        // 60. Above 8 bits there is no table.
        return b.ok ? 12 + (bits <= 8 ? (size_t(1) << bits) * 3 : 0) : 0;
    }
    b.Skip(10);
    const uint32_t bits = b.U(2), compression = b.U(4);
    b.Skip(12);
    const uint32_t used = b.U(4);
    if (!b.ok || header < 40 || used > 256) return 0;
    // A count of zero means the full table for the depth: 8 bits give 256 colours of four bytes,
    // so 40 + 1024 = 1064.
    const size_t colours = used ? used : bits <= 8 ? size_t(1) << bits : 0;
    return header + colours * 4 + (compression == 3 && header == 40 ? 12 : 0);
}

}  // namespace

// Walks the records in file order: they change the reader's drawing state, edit the object table
// or draw through r, and only a file read through to its end record is finished into a picture.
// False means a broken header or record, or an empty frame.
bool TMetaFileReader::ReadWmf(TMetafile& mf, const std::string& bytes) {
    Bytes f{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    TMetaFileReader r(mf);
    r.pageMapping = false;
    bool placeable = false;
    QRect frame;
    int inch = 0;
    if (f.U(4) == 0x9AC6CDD7u) {
        placeable = true;
        f.Skip(2);
        const int l = f.I16(), t = f.I16(), rt = f.I16(), b = f.I16();
        inch = f.U(2);
        f.Skip(6);
        // QRect includes its far corner, hence the minus one: 0 to 100 makes a width of 100.
        frame = QRect(QPoint(l, t), QPoint(rt - 1, b - 1)).normalized();
        r.limit = QRectF(frame).adjusted(-frame.width(), -frame.height(), frame.width(), frame.height());
    } else {
        // No placeable header: the same four bytes are read again as the start of the plain
        // header.
        f.at = 0;
    }
    const uint32_t type = f.U(2), headerWords = f.U(2);
    f.Skip(14);
    if (!f.ok || (type != 1 && type != 2) || headerWords != 9) return false;

    bool eof = false, windowSet = false;
    std::vector<Object> table;
    while (!eof) {
        const size_t at = f.at;
        const uint32_t words = f.U(4), fn = f.U(2);
        // A record counts its size in words, with three for the size and function themselves. A
        // count of zero would stop the loop from advancing, and one larger than the rest of the
        // file would read past it. A file without an end record also fails here, when the next
        // size cannot be read.
        if (!f.ok || words < 3 || words > (bytes.size() - at) / 2) return false;
        // d sees this record alone and starts after its first six bytes, while f moves on by the
        // stated size however much of the record is read.
        Bytes d{f.p + at, size_t(words) * 2, 6};
        f.at = at + size_t(words) * 2;
        auto yx = [&d] { const double y = d.I16(); return QPointF(d.I16(), y); };
        // Stored last parameter first; parameters past the eighth are read and
        // left, none of them is drawn.
        auto box = [&d](double (&v)[8], int n) {
            for (int i = n - 1; i >= 0; --i) {
                const double x = d.I16();
                if (i < 8) v[i] = x;
            }
        };
        auto points = [&d](size_t count) {
            std::vector<QPointF> pts;
            if (!d.Has(count * 4)) { d.ok = false; return pts; }
            for (size_t i = 0; i < count; ++i) {
                const double x = d.I16();
                pts.emplace_back(x, d.I16());
            }
            return pts;
        };
        // Records name objects by slot number, so a new one must take the lowest free slot: with
        // 0, 1 and 2 filled and 1 deleted, the next is 1.
        auto create = [&table](const Object& o) {
            for (Object& s : table)
                if (s.kind == Object::None) { s = o; return; }
            table.push_back(o);
        };
        auto picture = [&](const QRectF& dest, QRect src, TCopyMode rop, bool fromBottom) {
            Bytes rest{d.p, d.n, d.at};
            const size_t info = dibInfoSize(rest);
            if (info == 0 || !d.Has(info)) { d.ok = false; return; }
            const std::string bmi = d.Take(info);
            r.Picture(dest, bmi, d.Take(d.n - d.at), src, rop, fromBottom);
        };
        double v[8] = {};
        switch (fn) {
        case 0x0000: eof = true; break;
        case 0x001E: r.SaveDC(); break;
        case 0x0127: r.RestoreDC(d.I16()); break;
        case 0x0102: r.s.bkMode = d.I16(); break;
        case 0x0103: r.s.mapMode = d.I16(); break;
        case 0x0106: r.s.fillMode = d.I16(); break;
        case 0x012E: r.s.textAlign = d.U(2); break;
        case 0x0201: r.s.bkColor = d.U(4) & 0xFFFFFF; break;
        case 0x0209: r.s.font.Color = d.U(4) & 0xFFFFFF; break;
        case 0x020B: r.s.winOrg = yx(); windowSet = true; break;
        case 0x020C: r.s.winExt = yx(); windowSet = true; break;
        case 0x020D: r.s.vpOrg = yx(); break;
        case 0x020E: r.s.vpExt = yx(); r.pageMapping = true; break;
        case 0x0213: r.LineTo(yx()); break;
        case 0x0214: r.MoveTo(yx()); break;
        case 0x0415: case 0x0416:
            box(v, 4);
            if (d.ok) r.ClipRect(v[0], v[1], v[2], v[3], fn == 0x0415);
            break;
        case 0x0418: case 0x041B:
            box(v, 4);
            if (d.ok) r.Shape(fn == 0x0418 ? TMetaOp::Ellipse : TMetaOp::Rectangle, v[0], v[1], v[2], v[3]);
            break;
        case 0x061C: box(v, 6); if (d.ok) r.Shape(TMetaOp::Rectangle, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case 0x0817: case 0x081A: case 0x0830:
            box(v, 8);   // l, t, r, b, start, end
            if (d.ok) r.ArcLike(fn == 0x0817 ? TMetaOp::Arc : fn == 0x081A ? TMetaOp::Pie : TMetaOp::Chord, v);
            break;
        case 0x0324: case 0x0325: {
            const std::vector<QPointF> pts = points(d.U(2));
            if (d.ok) r.Poly(pts, fn == 0x0324);
            break;
        }
        case 0x0538: {
            const size_t n = d.U(2);
            if (!d.Has(n * 2)) return false;
            std::vector<size_t> counts(n);
            for (size_t& c : counts) c = d.U(2);
            std::vector<std::vector<QPointF>> polys;
            for (size_t c : counts) polys.push_back(points(c));
            if (d.ok) r.PolyPoly(polys, true);
            break;
        }
        case 0x0521: {
            const size_t len = d.U(2);
            const std::string text = d.Take(len);
            // Text of odd length has a filler byte, without which the point after it would be read
            // one byte off.
            d.Skip(len & 1);
            const QPointF p = yx();
            if (d.ok) r.Text(p, SjisToUtf8(text), false, {});
            break;
        }
        case 0x0A32: {
            const QPointF p = yx();
            const size_t len = d.U(2);
            const uint32_t options = d.U(2);
            QRectF rect;
            // The rectangle is present only with one of these flags; reading it otherwise would
            // eat the first eight bytes of text. It runs left, top, right, bottom, unlike the
            // reversed parameters that box reads.
            if (options & 6) {
                const double l = d.I16(), t = d.I16(), rt = d.I16(), b = d.I16();
                rect = QRectF(QPointF(l, t), QPointF(rt, b));
            }
            const std::string text = d.Take(len);
            if (d.ok) r.Text(p, SjisToUtf8(text), options & 2, rect);
            break;
        }
        case 0x012D: {
            const size_t i = d.U(2);
            if (d.ok && i < table.size()) r.SelectObject(table[i]);
            break;
        }
        case 0x01F0: {
            const size_t i = d.U(2);
            if (d.ok && i < table.size()) table[i] = Object{};
            break;
        }
        case 0x02FA: {
            const uint32_t style = d.U(2);
            const int w = d.I16();
            // The width is stored as a point, whose y is unused.
            d.Skip(2);
            const TColor c = d.U(4);
            if (d.ok) create(PenObject(style, w, c));
            break;
        }
        case 0x02FC: {
            const uint32_t style = d.U(2), c = d.U(4), hatch = d.U(2);
            if (d.ok) create(BrushObject(style, c, hatch));
            break;
        }
        case 0x02FB: {
            Object o = FontObject(d, 2);
            TLogFont& lf = o.font;
            if (!d.ok) break;
            std::string face = d.Take(std::min<size_t>(32, d.n - d.at));
            face = face.substr(0, face.find('\0'));
            lf.lfFaceName = SjisToUtf8(face);
            create(o);
            break;
        }
        case 0x01F9: case 0x0142: create(BrushObject(0, 0x808080, 0)); break;   // patterns: drawn grey
        case 0x00F7: case 0x06FF: {
            Object o;
            // These objects still fill a slot; otherwise the numbers of later ones would shift.
            o.kind = Object::Other;
            create(o);
            break;
        }
        case 0x0F43: {
            const TCopyMode rop = d.U(4);
            d.Skip(2);
            box(v, 8);   // dest x, y, w, h; source x, y, w, h
            if (d.ok) picture(QRectF(v[0], v[1], v[2], v[3]), QRect(int(v[4]), int(v[5]), int(v[6]), int(v[7])), rop, true);
            break;
        }
        case 0x0B41: case 0x0940: {
            const bool stretch = fn == 0x0B41;
            const TCopyMode rop = d.U(4);
            // Without a bitmap the record is four bytes of operation and seven or nine words: 4 +
            // 14 = 18 or 4 + 18 = 22 after the six-byte head.
            if (d.n - 6 == (stretch ? 22u : 18u)) {   // no source: the brush fills
                box(v, stretch ? 9 : 7);
                if (d.ok) r.PatternRect(QRectF(v[0], v[1], v[2], v[3]), rop);
                break;
            }
            box(v, stretch ? 8 : 6);
            if (!d.ok) break;
            // The plain copy has no source size of its own, so it borrows the destination's.
            if (stretch) picture(QRectF(v[0], v[1], v[2], v[3]), QRect(int(v[4]), int(v[5]), int(v[6]), int(v[7])), rop, false);
            else picture(QRectF(v[0], v[1], v[2], v[3]), QRect(int(v[4]), int(v[5]), int(v[2]), int(v[3])), rop, false);
            break;
        }
        case 0x0D33: {
            d.Skip(6);
            box(v, 6);   // dest x, y; w, h; source x, y
            if (d.ok) picture(QRectF(v[0], v[1], v[2], v[3]), QRect(int(v[4]), int(v[5]), int(v[2]), int(v[3])), SRCCOPY, true);
            break;
        }
        default: break;   // records that change nothing we draw
        }
        // A read past the record's end rejects the whole file.
        if (!d.ok) return false;
    }
    if (!placeable) {
        // A plain file states no frame, so the window in force at the end serves, or else the
        // bounds of what was drawn; at 96 units an inch one unit is one pixel.
        frame = windowSet ? QRectF(r.s.winOrg, QSizeF(r.s.winExt.x(), r.s.winExt.y())).normalized().toRect() : r.Bounds();
        inch = 96;
    }
    if (frame.isEmpty()) return false;
    if (inch <= 0) inch = 1440;
    // A frame 2880 wide at 1440 units per inch becomes 2880 * 96 / 1440 = 192 pixels.
    r.Finish(frame, int(std::lround(frame.width() * 96.0 / inch)), int(std::lround(frame.height() * 96.0 / inch)));
    return true;
}
