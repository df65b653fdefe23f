// Enhanced metafiles, and the device context both metafile readers draw on.
#include <cmath>
#include <QFontMetrics>
#include <QPainterPath>
#include "platform/boundedrect.h"
#include "platform/files.h"
#include "platform/metafile.h"

// Reads a little-endian number: the bytes 34 12 give 0x1234. When too few bytes are left it clears
// ok, jumps to the end and returns 0. Reads never set ok again, so a caller can read a row of
// fields and test ok once.
uint32_t TMetaFileReader::Bytes::U(int size) {
    if (!Has(size_t(size))) { ok = false; at = n; return 0; }
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= uint32_t(p[at + i]) << (8 * i);
    at += size_t(size);
    return v;
}

std::string TMetaFileReader::Bytes::Take(size_t count) {
    // The length is tested before the string is built, so a false count in a damaged file
    // allocates nothing.
    if (!Has(count)) { ok = false; return {}; }
    std::string s(reinterpret_cast<const char*>(p + at), count);
    at += count;
    return s;
}

namespace {
// The square root of the area factor is one mean scale for pens and fonts: a mapping of 2 across
// and 8 down gives 4. Rotation and mirroring don't change it.
double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }
bool axisAligned(const QTransform& t) { return t.m12() == 0 && t.m21() == 0; }
// Clamping first keeps the rounded value within int, however far a damaged mapping throws a point.
int rounded(double v) { return int(std::lround(std::clamp(v, -1e9, 1e9))); }
bool finite(const QTransform& t) {
    for (const double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        if (!std::isfinite(v)) return false;
    return true;
}
void addPoint(std::vector<int>& a, QPointF p) { a.push_back(rounded(p.x())); a.push_back(rounded(p.y())); }
QRect safeRect(const QRectF& r) { return BoundedRect(r, 1e8); }
// Font sizes too: a glyph a million pixels high is no picture but a hang.
int fontSize(double v) { return rounded(std::clamp(v, -65536.0, 65536.0)); }
// The font in output units: its sizes scaled by the mapping, the default
// height where the font gives none.
void scaleFont(TLogFont& lf, const QTransform& toOut, const QTransform& out) {
    const double scale = scaleOf(toOut);
    // The scale is never negative, so the sign of the height, which tells cell height from
    // character height, survives. The default of 12 is in device pixels and is scaled by out
    // alone.
    lf.lfHeight = fontSize(lf.lfHeight ? lf.lfHeight * scale : -12 * scaleOf(out));
    lf.lfWidth = fontSize(lf.lfWidth * scale);
}
std::vector<int> rectArgs(const QRectF& r) {
    return {rounded(r.left()), rounded(r.top()), rounded(r.right()), rounded(r.bottom())};
}
}  // namespace

// Maps logical coordinates to output units. Qt applies the left factor first: the world transform,
// then window to viewport, then out. It is computed afresh on each call, so a changed mapping
// affects the next record and leaves emitted ones alone.
QTransform TMetaFileReader::ToOut() const {
    if (!pageMapping) return s.world * out;
    double sx = 1, sy = 1;
    // An extent of zero would divide by zero below, so it counts as 1.
    const double wx = s.winExt.x() ? s.winExt.x() : 1, wy = s.winExt.y() ? s.winExt.y() : 1;
    switch (s.mapMode) {
    case 2: sx = 0.1; break;          // 0.1 mm
    case 3: sx = 0.01; break;         // 0.01 mm
    case 4: sx = 0.254; break;        // 0.01 inch
    case 5: sx = 0.0254; break;       // 0.001 inch
    case 6: sx = 25.4 / 1440; break;  // twips
    case 7:
    case 8:
        sx = s.vpExt.x() / wx;
        sy = s.vpExt.y() / wy;
        if (s.mapMode == 7) {
            // Both axes take the smaller scale and keep their own directions: factors of 2 and -3
            // become 2 and -2.
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default: break;
    }
    if (s.mapMode >= 2 && s.mapMode <= 6) {   // the metric modes count y upwards
        // sy is derived before sx is multiplied; the other way round pixelsPerMm would count
        // twice. At 4 pixels per mm, mode 2 gives 0.4 and -0.4.
        sy = -sx * pixelsPerMm;
        sx *= pixelsPerMm;
    }
    // Subtracts the window origin, scales, then adds the viewport origin: with origin 10, scale 2
    // and viewport origin 5, x = 20 lands on 25.
    const QTransform page = QTransform::fromTranslate(-s.winOrg.x(), -s.winOrg.y()) * QTransform::fromScale(sx, sy) *
                            QTransform::fromTranslate(s.vpOrg.x(), s.vpOrg.y());
    return s.world * page * out;
}

// Pens of width 0 or 1 device pixel stay thin whatever the scale.
int TMetaFileReader::penWidth() const {
    // Undoing out leaves the width in device pixels, where thinness is judged. A cosmetic pen's
    // width is in device pixels already. With 25 output units to the pixel, a geometric pen 2
    // pixels wide comes out as 50.
    const double device = s.cosmeticPen ? s.pen.Width : s.pen.Width * scaleOf(ToOut() * out.inverted());
    if (device <= 1.5) return 1;
    return std::max(1, rounded(s.cosmeticPen ? device * scaleOf(out) : s.pen.Width * scaleOf(ToOut())));
}

// Appends one record with a snapshot of the current pen, brush, font and background, so a record
// can be drawn without replaying state changes. Callers use the returned reference at once to add
// text, a region or a picture, before another record is appended.
TMetaRecord& TMetaFileReader::Emit(TMetaOp op, std::vector<int> args) {
    TMetaRecord m;
    m.Op = op;
    m.Pen = s.pen;
    m.Pen.Width = penWidth();
    m.SetBrush(s.brush);
    if (op == TMetaOp::TextOut) {
        TFont font = s.font;
        scaleFont(font.Log, ToOut(), out);
        m.SetFont(font);
    }
    m.BkMode = s.bkMode;
    m.BkColor = s.bkColor;
    size_t coords = 0;
    // Decides how many arguments are points for the bounds. The comparison relies on the order of
    // TMetaOp: an operation placed up to Chord has all its arguments taken as coordinates. For a
    // bitmap the first four are the destination; the source rectangle after them must not widen
    // the picture.
    if (op <= TMetaOp::Chord || op == TMetaOp::FillRect) coords = args.size();
    else if (op == TMetaOp::TextOut) coords = 2;
    else if (op == TMetaOp::StretchBitmap) coords = 4;
    for (size_t i = 0; i + 1 < coords && i + 1 < args.size(); i += 2)
        bounds_ |= QRect(args[i], args[i + 1], 1, 1);
    m.Args = std::move(args);
    mf_.records_.push_back(std::move(m));
    return mf_.records_.back();
}

void TMetaFileReader::SelectObject(const Object& o) {
    switch (o.kind) {
    // Objects are copied into the state, so deleting or replacing a table entry later doesn't
    // touch what is selected.
    case Object::Pen: s.pen = o.pen; s.cosmeticPen = o.cosmetic; break;
    case Object::Brush: s.brush = o.brush; break;
    case Object::Font:
        // Only the description changes; the text colour also sits in s.font and must survive a
        // change of font.
        s.font.Log = o.font;
        s.font.Log.lfEscapement %= 3600;   // a whole turn is nothing; damaged angles stay small
        s.font.Log.lfOrientation %= 3600;
        break;
    default: break;
    }
}

// A file of nothing but saves would otherwise hold memory without end.
void TMetaFileReader::SaveDC() {
    if (saved_.size() < 4096) saved_.push_back(s);
}

void TMetaFileReader::RestoreDC(int relative) {
    // Negative numbers count back from the newest save, positive ones count levels from 1: with
    // three saves, -1 gives index 2 and 1 gives index 0.
    const long long level = relative < 0 ? (long long)saved_.size() + relative : (long long)relative - 1;
    if (relative == 0 || level < 0 || level >= (long long)saved_.size()) return;
    // Compared before s is overwritten. Pens, brushes and fonts travel with each record, but the
    // clip has a record of its own, needed here only if it changed.
    const bool clipChanged = saved_[size_t(level)].hasClip != s.hasClip || saved_[size_t(level)].clip != s.clip;
    s = saved_[size_t(level)];
    // Drops the restored level together with the saves made after it.
    saved_.resize(size_t(level));
    if (clipChanged) emitClip();
}

void TMetaFileReader::emitClip() {
    // The argument tells an empty clip region, which hides everything, from no clip at all; the
    // region alone would look the same for both.
    TMetaRecord& m = Emit(TMetaOp::SelectClipRgn, s.hasClip ? std::vector<int>{1} : std::vector<int>{});
    m.SetRegion(s.clip);
}

void TMetaFileReader::SetClip(const QRegion& r, int mode) {
    // Stands for the unclipped plane, so that subtracting a rectangle before any clip is set
    // leaves all the rest visible.
    const QRegion all(QRect(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29));
    const QRegion base = s.hasClip ? s.clip : all;
    QRegion next;
    switch (mode) {
    case 1: next = base & r; break;
    case 2: next = base | r; break;
    case 3: next = base ^ r; break;
    case 4: next = base - r; break;
    case 5: next = r; break;
    // An unknown mode keeps the present clip and emits nothing.
    default: return;
    }
    s.hasClip = true;
    s.clip = next;
    emitClip();
}

void TMetaFileReader::ClipRect(double l, double t, double r, double b, bool exclude) {
    // Under a rotated world transform this is the bounding box of the turned rectangle.
    const QRectF q = ToOut().mapRect(QRectF(QPointF(l, t), QPointF(r, b)).normalized());
    SetClip(QRegion(safeRect(q)), exclude ? 4 : 1);
}

void TMetaFileReader::LineTo(QPointF p) {
    std::vector<int> a, b;
    addPoint(a, Map(s.pos));
    addPoint(b, Map(p));
    Emit(TMetaOp::MoveTo, std::move(a));
    Emit(TMetaOp::LineTo, std::move(b));
    // The position is kept in logical units, so a mapping changed later applies to the start of
    // the next line too.
    s.pos = p;
}

void TMetaFileReader::Poly(const std::vector<QPointF>& pts, bool closed, bool bezier) {
    if (pts.empty()) return;
    std::vector<QPointF> line = pts;
    if (bezier) {
        QPainterPath path(pts[0]);
        // The first point starts the curve and each further three add a segment: 4 points make
        // one, 7 make two. A leftover one or two points are ignored.
        for (size_t i = 1; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        const QPolygonF flat = path.toSubpathPolygons().value(0);
        line.assign(flat.begin(), flat.end());
    }
    // Winding fill needs the path treatment of PolyPoly. That function calls back here only with
    // closed false, so the two can't recurse without end.
    if (closed && s.fillMode == WINDING) { PolyPoly({line}, true); return; }
    std::vector<int> a;
    const QTransform t = ToOut();
    for (const QPointF& p : line) addPoint(a, t.map(p));
    Emit(closed ? TMetaOp::Polygon : TMetaOp::Polyline, std::move(a));
}

// Several outlines filled as one: a path, so that holes stay holes; the
// winding rule is turned into outlines the path's alternate fill gives alike.
void TMetaFileReader::PolyPoly(const std::vector<std::vector<QPointF>>& polys, bool closed) {
    const QTransform t = ToOut();
    if (!closed) {
        for (const auto& p : polys) Poly(p, false);
        return;
    }
    QPainterPath path;
    for (const auto& p : polys)
        if (!p.empty()) path.addPolygon(t.map(QPolygonF(QList<QPointF>(p.begin(), p.end()))));
    if (s.fillMode == WINDING) {
        path.setFillRule(Qt::WindingFill);
        // Resolves overlaps into outlines that alternate fill paints alike: the centre of a
        // five-pointed star, filled under the winding rule, stays filled.
        path = path.simplified();
    }
    Emit(TMetaOp::BeginPath, {});
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        std::vector<int> a;
        for (const QPointF& p : poly) addPoint(a, p);
        Emit(TMetaOp::Polygon, std::move(a));
    }
    Emit(TMetaOp::EndPath, {});
    Emit(TMetaOp::StrokeAndFillPath, {});
}

void TMetaFileReader::Shape(TMetaOp op, double l, double t, double r, double b, double rw, double rh) {
    const QTransform m = ToOut();
    const QRectF box = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
    // This flag hides the rounding function of the same name within the method; rectArgs and
    // addPoint still round.
    const bool rounded = rw > 0 && rh > 0;
    // An upright plain shape stays one box record. A turned or sheared one, or one with rounded
    // corners, can't be given as a box and is flattened to a polygon after mapping.
    if (axisAligned(m) && !rounded) { Emit(op, rectArgs(m.mapRect(box))); return; }
    QPainterPath path;
    if (rounded) path.addRoundedRect(box, rw / 2, rh / 2);
    else if (op == TMetaOp::Ellipse) path.addEllipse(box);
    else path.addRect(box);
    std::vector<int> a;
    for (const QPointF& p : m.map(path).toFillPolygon()) addPoint(a, p);
    Emit(TMetaOp::Polygon, std::move(a));
}

void TMetaFileReader::ArcLike(TMetaOp op, const double (&v)[8]) {
    const QTransform m = ToOut();
    // The first two pairs of v are the corners of the ellipse's box, the last two the points that
    // set where the arc starts and ends.
    std::vector<int> a = rectArgs(m.mapRect(QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized()));
    QPointF p1 = m.map(QPointF(v[4], v[5])), p2 = m.map(QPointF(v[6], v[7]));
    if (m.determinant() < 0) std::swap(p1, p2);   // a mirrored mapping turns the direction round
    addPoint(a, p1);
    addPoint(a, p2);
    Emit(op, std::move(a));
}

void TMetaFileReader::Text(QPointF p, const std::string& utf8, bool opaque, const QRectF& opaqueRect) {
    const QTransform m = ToOut();
    if (opaque && !opaqueRect.isEmpty()) {
        // Emit reads the brush from the state, so the background colour is swapped in for this one
        // record and the old brush put back.
        const TBrush keep = s.brush;
        s.brush = TBrush{};
        s.brush.Color = s.bkColor;
        Emit(TMetaOp::FillRect, rectArgs(m.mapRect(opaqueRect.normalized())));
        s.brush = keep;
    }
    const bool updateCp = s.textAlign & 1;
    // In this alignment mode the text goes to the current position and the record's own point is
    // ignored.
    if (updateCp) p = s.pos;
    TLogFont lf = s.font.Log;
    // Scaled the same way as in Emit, so the measured width belongs to the font that the record
    // will carry, in output units.
    scaleFont(lf, m, out);
    const QFontMetricsF fm(FontFromLog(lf));
    const double w = fm.horizontalAdvance(QString::fromStdString(utf8));
    const unsigned h = s.textAlign & 6, v = s.textAlign & 24;
    // Moves the reference point to the top left of the text: back by half the width for centred
    // and the full width for right-aligned text, and up by the ascent for the baseline or the
    // height for the bottom.
    const double dx = h == 6 ? -w / 2 : h == 2 ? -w : 0;
    const double dy = v == 24 ? -fm.ascent() : v == 8 ? -fm.height() : 0;
    const double angle = lf.lfEscapement / 10.0 * M_PI / 180;
    // Escapement counts tenths of a degree anticlockwise while y grows downwards: at 900, along is
    // (0, -1) and down is (1, 0).
    const QPointF along(std::cos(angle), -std::sin(angle)), down(std::sin(angle), std::cos(angle));
    const QPointF ref = m.map(p);
    std::vector<int> a;
    addPoint(a, ref + along * dx + down * dy);
    Emit(TMetaOp::TextOut, std::move(a)).SetText(utf8);
    // The position moves past the text, leftwards for right-aligned text, and goes back to logical
    // units. A mapping without an inverse leaves it unchanged.
    if (updateCp && m.isInvertible()) s.pos = m.inverted().map(ref + along * (h == 2 ? -w : w));
}

void TMetaFileReader::Picture(const QRectF& dest, const std::string& bmi, const std::string& bits, QRectF src,
                              TCopyMode rop, bool srcFromBottom) {
    // Builds a bitmap file in memory so that TBitmap can load it: a 14-byte file header, then the
    // info block and the pixels. With a 40-byte info block and no palette the pixel offset is 54.
    std::string file = "BM";
    auto put32 = [&file](uint32_t v) { for (int i = 0; i < 4; ++i) file += char(v >> (8 * i)); };
    put32(uint32_t(14 + bmi.size() + bits.size()));
    put32(0);
    put32(uint32_t(14 + bmi.size()));
    file += bmi;
    file += bits;
    TBitmap picture;
    if (!picture.LoadFromStream(file)) return;   // compressed or odd bitmaps are left out
    Bytes h{reinterpret_cast<const unsigned char*>(bmi.data()), bmi.size()};
    // The 12-byte header stores its sizes in 16 bits, the others in 32, so both the skip over the
    // width and the read of the height depend on it.
    const bool core = h.U(4) == 12;
    h.Skip(core ? 2 : 4);
    const int height = core ? h.I16() : h.I32();
    const QRectF whole(0, 0, picture.Width(), picture.Height());
    if (src.isEmpty()) src = whole;
    else if (srcFromBottom && height > 0) src.moveTop(whole.height() - src.y() - src.height());
    src &= whole;
    // A damaged size would stretch the picture over millions of pixels: only
    // the part near the frame is kept, with its share of the source.
    const QRectF to = ToOut().mapRect(dest.normalized()), seen = to & limit;
    if (src.isEmpty() || seen.isEmpty()) return;
    if (seen != to) {
        // Source pixels per output unit: 100 pixels shown over 1000 units give 0.1, so cutting 200
        // units off the left moves the source start by 20 pixels.
        const double kx = src.width() / to.width(), ky = src.height() / to.height();
        src = QRectF(src.x() + (seen.x() - to.x()) * kx, src.y() + (seen.y() - to.y()) * ky, seen.width() * kx,
                     seen.height() * ky);
    }
    std::vector<int> a = rectArgs(seen);
    for (const int v : rectArgs(src)) a.push_back(v);
    TMetaRecord& m = Emit(TMetaOp::StretchBitmap, std::move(a));
    m.SetPicture(picture);
    m.CopyMode = rop;
}

void TMetaFileReader::PatternRect(const QRectF& dest, TCopyMode rop) {
    // These three operations need no source picture; others are left out. PATCOPY paints with the
    // current brush, while the other two borrow a black or white one for a single record.
    if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) return;
    const TBrush keep = s.brush;
    if (rop != PATCOPY) s.brush = TBrush{rop == BLACKNESS ? clBlack : clWhite, bsSolid, {}};
    Emit(TMetaOp::FillRect, rectArgs(ToOut().mapRect(dest.normalized())));
    s.brush = keep;
}

void TMetaFileReader::Finish(QRect frame, int width, int height) {
    mf_.frame_ = frame;
    mf_.Width = width;
    mf_.Height = height;
}

bool TMetafile::LoadFromStream(const std::string& bytes) {
    Clear();
    auto u32at = [&bytes](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
        return v;
    };
    // Data that doesn't start with the header record and signature of an enhanced metafile is
    // tried as the older format, whose reader then decides.
    const bool ok = bytes.size() >= 44 && u32at(0) == 1 && u32at(40) == 0x464D4520
                        ? TMetaFileReader::ReadEmf(*this, bytes)
                        : TMetaFileReader::ReadWmf(*this, bytes);
    // A reader may have added records before it met the damage; clearing leaves an empty picture
    // instead of half of one.
    if (!ok) { Clear(); return false; }
    FileBytes = bytes;
    return true;
}

bool TMetafile::LoadFromFile(const std::string& path) {
    std::string bytes;
    // If the file can't be read, LoadFromStream isn't reached and the present picture stays;
    // unreadable contents, in contrast, empty it.
    return ReadFileBytes(path, bytes) && LoadFromStream(bytes);
}

namespace {

TMetaFileReader::Object stockObject(uint32_t index) {
    using O = TMetaFileReader::Object;
    O o;
    static const TColor grays[] = {clWhite, 0xC0C0C0, 0x808080, 0x404040, clBlack};
    // Indexes 0 to 4 are solid brushes from white to black, 5 the clear brush, 6 to 8 the white,
    // black and invisible pens. An index outside the ranges here gives a default object.
    if (index <= 5) {
        o.kind = O::Brush;
        if (index == 5) o.brush.Style = bsClear;
        else o.brush.Color = grays[index];
    } else if (index <= 8) {
        o.kind = O::Pen;
        o.pen.Color = index == 6 ? clWhite : clBlack;
        if (index == 8) o.pen.Style = psClear;
    } else if (index >= 10 && index <= 17) {
        o.kind = O::Font;
    }
    return o;
}

TBrush brushOf(uint32_t style, TColor color, uint32_t hatch) {
    TBrush b;
    b.Color = color & 0xFFFFFF;
    if (style == 1) b.Style = bsClear;
    else if (style == 2 && hatch <= 5) b.Style = TBrushStyle(bsHorizontal + hatch);
    return b;
}

TPen penOf(uint32_t style, int width, TColor color) {
    TPen p;
    // The low four bits hold the line style; the higher ones carry other properties and are
    // ignored here. A value past psInsideFrame becomes a solid line.
    p.Style = (style & 0xF) <= psInsideFrame ? TPenStyle(style & 0xF) : psSolid;
    p.Width = std::max(width, 0);
    p.Color = color & 0xFFFFFF;
    return p;
}

}  // namespace

TMetaFileReader::Object TMetaFileReader::PenObject(uint32_t style, int width, TColor color) {
    TMetaFileReader::Object o;
    o.kind = TMetaFileReader::Object::Pen;
    o.pen = penOf(style, width, color);
    o.cosmetic = width <= 1;
    return o;
}

TMetaFileReader::Object TMetaFileReader::FontObject(Bytes& d, int fieldSize) {
    Object o;
    o.kind = Object::Font;
    TLogFont& lf = o.font;
    // Both widths are read as signed, so a negative height stays negative in the 16-bit form as
    // well. The calls below must keep the order of the fields in the record.
    auto number = [&] { return fieldSize == 2 ? int32_t(d.I16()) : d.I32(); };
    lf.lfHeight = number();
    lf.lfWidth = number();
    lf.lfEscapement = number();
    lf.lfOrientation = number();
    lf.lfWeight = number();
    lf.lfItalic = uint8_t(d.U(1));
    lf.lfUnderline = uint8_t(d.U(1));
    lf.lfStrikeOut = uint8_t(d.U(1));
    lf.lfCharSet = uint8_t(d.U(1));
    // Passes over four one-byte settings. The face name comes next and is left to the caller.
    d.Skip(4);
    return o;
}

TMetaFileReader::Object TMetaFileReader::BrushObject(uint32_t style, TColor color, uint32_t hatch) {
    TMetaFileReader::Object o;
    o.kind = TMetaFileReader::Object::Brush;
    o.brush = brushOf(style, color, hatch);
    return o;
}

bool TMetaFileReader::ReadEmf(TMetafile& mf, const std::string& bytes) {
    Bytes f{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    f.Skip(4);
    const uint32_t headerSize = f.U(4);
    int32_t b[4], fr[4];
    for (int32_t& v : b) v = f.I32();
    for (int32_t& v : fr) v = f.I32();
    f.Skip(32);   // signature, version, sizes, handles, description, palette
    const int32_t devX = f.I32(), devY = f.I32(), mmX = f.I32(), mmY = f.I32();
    // The loop starts at headerSize, so it must lie within the data and on a four-byte boundary.
    if (!f.ok || headerSize < 88 || headerSize > bytes.size() || headerSize % 4) return false;

    TMetaFileReader r(mf);
    r.pixelsPerMm = devX > 0 && mmX > 0 ? double(devX) / mmX : 96 / 25.4;
    const double ppmmY = devY > 0 && mmY > 0 ? double(devY) / mmY : 96 / 25.4;
    // Output units are 0.01 mm: a device with 1920 pixels over 480 mm has 4 pixels per mm, so one
    // pixel is 25 units.
    r.out = QTransform::fromScale(100 / r.pixelsPerMm, 100 / ppmmY);
    QRect frame = safeRect(QRectF(QPointF(fr[0], fr[1]), QPointF(fr[2], fr[3])));
    // An empty frame is replaced by the drawing's bounds in device pixels; their right and bottom
    // pixels are inclusive, hence the added 1.
    if (frame.isEmpty()) frame = safeRect(r.out.mapRect(QRectF(QPointF(b[0], b[1]), QPointF(b[2] + 1.0, b[3] + 1.0))));
    // One frame size more on each side; Picture cuts its destination to this area.
    r.limit = QRectF(frame).adjusted(-frame.width(), -frame.height(), frame.width(), frame.height());

    bool eof = false;
    // Only the end record finishes the loop. Data that stops before it fails at the next head, so
    // a truncated file is refused.
    for (size_t at = headerSize; !eof;) {
        Bytes head{f.p, f.n, at};
        const uint32_t type = head.U(4), size = head.U(4);
        // A size below 8 could keep the loop from moving on. As each size fits in the bytes left,
        // at never passes the end and the subtraction can't wrap.
        if (!head.ok || size < 8 || size % 4 || size > bytes.size() - at) return false;
        // Limits reading to this one record, starting after its type and size; offsets inside a
        // record count from the record's start.
        Bytes d{f.p + at, size, 8};
        at += size;
        // x is read in a statement of its own because the order in which function arguments are
        // evaluated isn't fixed, and the two reads must come in file order.
        auto pt = [&d] { const double x = d.I32(); return QPointF(x, d.I32()); };
        auto points = [&d](uint32_t count, bool small) {
            std::vector<QPointF> pts;
            // Tests the room for the whole list first, so a huge false count fails before any
            // points are stored.
            if (!d.Has(size_t(count) * (small ? 4 : 8))) { d.ok = false; return pts; }
            for (uint32_t i = 0; i < count; ++i) {
                const double x = small ? d.I16() : d.I32();
                pts.emplace_back(x, small ? d.I16() : d.I32());
            }
            return pts;
        };
        auto rect = [&d](double (&v)[8], int n) { for (int i = 0; i < n; ++i) v[i] = d.I32(); };
        auto dib = [&d](uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits, std::string& bmi,
                        std::string& bits) {
            Bytes a{d.p, d.n, offBmi}, c{d.p, d.n, offBits};
            bmi = a.Take(cbBmi);
            bits = c.Take(cbBits);
            if (!a.ok || !c.ok) d.ok = false;
        };
        double v[8] = {};
        switch (type) {
        case 14: eof = true; break;
        case 2: case 3: case 4: case 5: case 6: case 85: case 86: case 87: case 88: case 89: {
            d.Skip(16);
            const bool small = type >= 85;
            // Brings 85 to 89 onto 2 to 6, so both number sizes share the code below: 86 becomes
            // 3, the closed polygon.
            const uint32_t kind = small ? type - 83 : type;   // the 16-bit forms follow the 32-bit order
            const std::vector<QPointF> pts = points(d.U(4), small);
            if (!d.ok) break;
            if (kind == 5 || kind == 6) {   // ...To: from the current position
                // The current position becomes the first point, which a Bézier needs as its start:
                // three stored points then make one full segment.
                std::vector<QPointF> from{r.s.pos};
                from.insert(from.end(), pts.begin(), pts.end());
                r.Poly(from, false, kind == 5);
                if (!pts.empty()) r.s.pos = pts.back();
            } else {
                r.Poly(pts, kind == 3, kind == 2);
            }
            break;
        }
        case 7: case 8: case 90: case 91: {
            d.Skip(16);
            const uint32_t n = d.U(4), total = d.U(4);
            if (!d.Has(size_t(n) * 4)) return false;
            std::vector<uint32_t> counts(n);
            uint64_t sum = 0;
            for (uint32_t& c : counts) sum += (c = d.U(4));
            // The sum is kept in 64 bits so that it can't wrap. It must match the total, because
            // the loop below cuts the point list by these counts.
            if (sum != total) return false;
            const std::vector<QPointF> pts = points(total, type >= 90);
            if (!d.ok) break;
            std::vector<std::vector<QPointF>> polys;
            size_t k = 0;
            for (uint32_t c : counts) { polys.emplace_back(pts.begin() + k, pts.begin() + k + c); k += c; }
            r.PolyPoly(polys, type == 8 || type == 91);
            break;
        }
        // A record that is too short stores zeros in these settings, but the check after the
        // switch then rejects the file.
        case 9: r.s.winExt = pt(); break;
        case 10: r.s.winOrg = pt(); break;
        case 11: r.s.vpExt = pt(); break;
        case 12: r.s.vpOrg = pt(); break;
        case 17: r.s.mapMode = int(d.U(4)); break;
        case 18: r.s.bkMode = int(d.U(4)); break;
        case 19: r.s.fillMode = int(d.U(4)); break;
        case 22: r.s.textAlign = d.U(4); break;
        case 24: r.s.font.Color = d.U(4) & 0xFFFFFF; break;
        case 25: r.s.bkColor = d.U(4) & 0xFFFFFF; break;
        case 27: r.MoveTo(pt()); break;
        case 54: r.LineTo(pt()); break;
        case 29: case 30: rect(v, 4); if (d.ok) r.ClipRect(v[0], v[1], v[2], v[3], type == 29); break;
        case 33: r.SaveDC(); break;
        case 34: r.RestoreDC(d.I32()); break;
        case 35: case 36: {
            float x[6];
            for (float& e : x) e = d.F();
            const uint32_t mode = type == 35 ? 4 : d.U(4);
            if (!d.ok) break;
            const QTransform t(x[0], x[1], x[2], x[3], x[4], x[5]);
            QTransform world = r.s.world;
            // Mode 1 resets the transform, 2 applies the new one before the present one, 3 applies
            // it after, and 4 replaces it, as record 35 does.
            if (mode == 1) world = QTransform();
            else if (mode == 2) world = t * world;
            else if (mode == 3) world = world * t;
            else if (mode == 4) world = t;
            if (finite(world)) r.s.world = world;   // a damaged transform is left out
            break;
        }
        case 37: {
            const uint32_t h = d.U(4);
            // The top bit marks a built-in object and the rest is its index. Other handles are
            // looked up in the table, and an unknown one leaves the selection as it is.
            if (h & 0x80000000u) r.SelectObject(stockObject(h & 0x7FFFFFFF));
            else if (auto it = r.objects.find(h); it != r.objects.end()) r.SelectObject(it->second);
            break;
        }
        case 38: {
            const uint32_t h = d.U(4), style = d.U(4);
            const int w = d.I32();
            d.Skip(4);
            const TColor c = d.U(4);
            if (d.ok) r.objects[h] = PenObject(style, w, c);
            break;
        }
        case 95: {
            const uint32_t h = d.U(4);
            d.Skip(16);
            const uint32_t style = d.U(4);
            const int w = d.I32();
            d.Skip(4);
            const TColor c = d.U(4);
            if (d.ok) {
                r.objects[h] = PenObject(style, w, c);
                // Replaces PenObject's guess from the width: without this style bit even a wide
                // pen is measured in device pixels and doesn't follow the mapping.
                r.objects[h].cosmetic = !(style & 0x10000) || w <= 1;
            }
            break;
        }
        case 39: {
            const uint32_t h = d.U(4), style = d.U(4), c = d.U(4), hatch = d.U(4);
            if (d.ok) r.objects[h] = BrushObject(style, c, hatch);
            break;
        }
        case 82: {
            const uint32_t h = d.U(4);
            Object o = FontObject(d, 4);
            TLogFont& lf = o.font;
            const std::string face = d.Take(64);
            if (!d.ok) break;
            QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), 32);
            // The name fills a fixed field of 32 UTF-16 units: it ends at the first zero, or uses
            // the whole field if there is none.
            lf.lfFaceName = name.left(name.indexOf(QChar(0)) < 0 ? 32 : name.indexOf(QChar(0))).toStdString();
            r.objects[h] = o;
            break;
        }
        case 40: r.objects.erase(d.U(4)); break;
        case 42: case 43: rect(v, 4); if (d.ok) r.Shape(type == 42 ? TMetaOp::Ellipse : TMetaOp::Rectangle, v[0], v[1], v[2], v[3]); break;
        case 44: rect(v, 6); if (d.ok) r.Shape(TMetaOp::Rectangle, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case 45: case 46: case 47:
            rect(v, 8);
            if (d.ok) r.ArcLike(type == 45 ? TMetaOp::Arc : type == 46 ? TMetaOp::Chord : TMetaOp::Pie, v);
            break;
        case 59: r.Emit(TMetaOp::BeginPath, {}); break;
        case 60: r.Emit(TMetaOp::EndPath, {}); break;
        case 62: r.Emit(TMetaOp::FillPath, {}); break;
        case 63: r.Emit(TMetaOp::StrokeAndFillPath, {}); break;
        case 64: r.Emit(TMetaOp::StrokePath, {}); break;
        case 67: r.Emit(TMetaOp::SelectClipPath, {}); break;
        case 68: r.Emit(TMetaOp::AbortPath, {}); break;
        case 75: {
            const uint32_t cb = d.U(4), mode = d.U(4);
            if (!d.ok) break;
            if (cb < 32) {
                // Without region data, mode 5 removes the clip altogether; other modes are
                // ignored.
                if (mode == 5) { r.s.hasClip = false; r.s.clip = QRegion(); r.Emit(TMetaOp::SelectClipRgn, {}); }
                break;
            }
            d.Skip(8);
            const uint32_t n = d.U(4);
            d.Skip(20);
            // The region header takes 32 bytes and each rectangle 16. They must fit both the
            // record and the size it states for its region data, so three rectangles need at least
            // 80.
            if (!d.Has(size_t(n) * 16) || size_t(n) * 16 + 32 > cb) return false;
            QRegion rgn;
            for (uint32_t i = 0; i < n; ++i) {
                rect(v, 4);
                // Region rectangles are in device units, so they go through out alone and skip the
                // world and page mapping.
                rgn |= QRegion(safeRect(r.out.mapRect(QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized())));
            }
            r.SetClip(rgn, int(mode));
            break;
        }
        case 76: case 77: {   // BitBlt, StretchBlt
            d.Skip(16);
            rect(v, 4);
            const TCopyMode rop = d.U(4);
            const double sx = d.I32(), sy = d.I32();
            d.Skip(32);   // the source's transform, background colour and colour usage
            const uint32_t offBmi = d.U(4), cbBmi = d.U(4), offBits = d.U(4), cbBits = d.U(4);
            double sw = v[2], sh = v[3];
            if (type == 77) { sw = d.I32(); sh = d.I32(); }
            if (!d.ok) break;
            const QRectF dest(v[0], v[1], v[2], v[3]);
            // Without a bitmap the record is a plain fill of the destination.
            if (cbBmi == 0) { r.PatternRect(dest, rop); break; }
            std::string bmi, bits;
            dib(offBmi, cbBmi, offBits, cbBits, bmi, bits);
            if (d.ok) r.Picture(dest, bmi, bits, QRectF(sx, sy, sw, sh), rop, false);
            break;
        }
        case 80: case 81: {   // SetDIBitsToDevice, StretchDIBits
            d.Skip(16);
            rect(v, 6);   // x, y dest; x, y, cx, cy source
            const uint32_t offBmi = d.U(4), cbBmi = d.U(4), offBits = d.U(4), cbBits = d.U(4);
            d.Skip(4);
            TCopyMode rop = SRCCOPY;
            // Type 80 copies without stretching, so its destination is as large as its source;
            // type 81 carries a size of its own at the end.
            double cx = v[4], cy = v[5];
            if (type == 81) { rop = d.U(4); cx = d.I32(); cy = d.I32(); }
            if (!d.ok) break;
            std::string bmi, bits;
            dib(offBmi, cbBmi, offBits, cbBits, bmi, bits);
            if (d.ok)
                r.Picture(QRectF(v[0], v[1], cx, cy), bmi, bits, QRectF(v[2], v[3], v[4], v[5]), rop,
                          true);
            break;
        }
        case 84: {
            d.Skip(28);
            const QPointF ref = pt();
            const uint32_t n = d.U(4), offString = d.U(4), options = d.U(4);
            rect(v, 4);
            if (!d.ok) break;
            // The offset counts from the start of the record, so the text is read through a second
            // reader over the same bytes.
            Bytes t{d.p, d.n, offString};
            const std::string text = t.Take(size_t(n) * 2);
            if (!t.ok) return false;
            const QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(text.data()), qsizetype(n));
            r.Text(ref, s.toStdString(), options & 2, QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])));
            break;
        }
        default: break;   // records that change nothing we draw
        }
        // The cases above that break on bad data rely on this test: one damaged record refuses the
        // whole file.
        if (!d.ok) return false;
    }
    // The frame is in 0.01 mm and an inch is 2540 of those, so the size is in pixels at 96 per
    // inch: a width of 21000 gives 794.
    r.Finish(frame, int(std::lround(frame.width() * 96.0 / 2540)), int(std::lround(frame.height() * 96.0 / 2540)));
    return true;
}
