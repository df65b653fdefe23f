// ｺﾋﾟｰ: the whole active drawing, black on white, recorded on a metafile
// canvas at 25 units per paper millimetre and handed to other programs as
// EMF bytes (under the program's own type) and as a PNG of the same size.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageWriter>
#include "paste/clipboard.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/metafile.h"
#include "platform/metafile_write.h"
#include "render/kind_blocks.h"
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

// Halves to even, as the rounding mode has it.
int even(double v) { return int(std::clamp(std::nearbyint(v), -2e9, 2e9)); }
constexpr double Rad = std::numbers::pi / 180;

// The style of the absolute line type; other values keep the last one.
void setPenStyle(TCanvas& c, int32_t lineType) {
    const long long type = std::abs((long long)lineType);
    if ((type >= 1 && type <= 7) || type == 13) SetLineTypeStyle(c, int32_t(type));
}

// Angles come into 0..360 once, on the copy only.
float normalised(float a) { return a > 360 ? a - 360 : a < 0 ? a + 360 : a; }

struct Copy {
    TCanvas& c;
    double k = 1;   // canvas units per world millimetre of the entity's group
    double kScale = 0, kUnit = 0;   // the group scale and denominator k was taken for
    std::vector<std::string> faces;   // the font list's names, converted once

    const std::string& face(int index) {
        static const std::string none;
        const QComboBox* list = TheMainWindow() ? TheMainWindow()->ComboBox2 : nullptr;
        if (!list || index < 0 || index >= list->count()) return none;
        if (faces.empty())
            for (int i = 0; i < list->count(); ++i) faces.push_back(list->itemText(i).toStdString());
        return faces[size_t(index)];
    }

    TPoint ray(const TDrawEntity& e, double theta, int L, int T, int R, int B) const {
        const double cx = e.X1 * k, cy = e.Y1 * k, r = e.X2, t = theta * Rad;
        if (theta == 0) return {R, even(cy)};
        if (theta == 90) return {even(cx), T};
        if (theta == 180) return {L, even(cy)};
        if (theta == 270) return {even(cx), B};
        if (theta < 45 || theta >= 315) return {R, even(cy - r * std::tan(t) * k)};
        if (theta >= 135 && theta < 225) return {L, even(cy + r * std::tan(t) * k)};
        // One call for both, giving what sin and cos give.
        double sine, cosine;
        sincos(t, &sine, &cosine);
        if (theta < 135) return {even(cx + r * cosine / sine * k), T};
        return {even(cx - r * cosine / sine * k), B};
    }

    void arc(const TDrawEntity& e) {
        const double r = e.X2;
        const int L = even((e.X1 - r) * k), T = even((e.Y1 - r) * k), R = even((e.X1 + r) * k),
                  B = even((e.Y1 + r) * k);
        const TPoint s = ray(e, normalised(e.Z1), L, T, R, B), f = ray(e, normalised(e.Z2), L, T, R, B);
        if (s.x == f.x && s.y == f.y) return;
        if (e.Kind == ekSector) {
            c.Brush.Style = bsClear;
            c.Pie(L, T, R, B, s.x, s.y, f.x, f.y);
        } else {
            c.Arc(L, T, R, B, s.x, s.y, f.x, f.y);
        }
    }

    TPoint ellipsePoint(const TDrawEntity& e, double theta, double rho) const {
        double st, ct, sr, cr;
        sincos(theta * Rad, &st, &ct);
        sincos(rho * Rad, &sr, &cr);
        const double a = e.X2, px = a * ct, py = a * e.Y2 * st;
        const double dx = px * cr - py * sr;
        const double dy = px * sr + py * cr;
        return {even((e.X1 + dx) * k), even((e.Y1 - dy) * k)};
    }

    // 360 points: the whole degrees from the start, the end, the end again;
    // a sweep that needs more gets them all.
    void ellipticalArc(const TDrawEntity& e) {
        const double rho = e.Pattern / 1000.0, z1 = e.Z1;
        double z2 = e.Z2;
        if (z1 > z2) z2 += 360;
        const long long n = std::clamp<long long>((long long)std::trunc(z2 - z1), 0, 720);
        std::vector<TPoint> pts;
        pts.reserve(size_t(std::max<long long>(360, n + 2)));
        for (long long i = 0; i <= n; ++i) pts.push_back(ellipsePoint(e, z1 + i, rho));
        pts.push_back(ellipsePoint(e, z2, rho));
        while (pts.size() < 360) pts.push_back(pts.back());
        c.Brush.Style = bsClear;
        c.Polyline(pts);
    }

    void ellipse(const TDrawEntity& e) {
        std::vector<TPoint> pts(360);
        for (int i = 0; i < 360; ++i) pts[size_t(i)] = ellipsePoint(e, i, e.Z1);
        c.Brush.Style = bsClear;
        c.Polygon(pts);
    }

    void text(const TDrawEntity& e, double u, double s) {
        c.Brush.Style = bsClear;
        const double h = (e.LineType / 10.0) / (u / s) * 25;
        // Set in place: the face keeps its room from text to text.
        static const TLogFont blank;
        TLogFont& lf = c.Font.Log;
        lf = blank;
        lf.lfHeight = even(h);
        lf.lfWidth = even(h / 2);
        lf.lfEscapement = e.Pattern * 10;
        lf.lfWeight = 400;
        lf.lfCharSet = 1;
        lf.lfOutPrecision = 4;
        if (e.PolyIndex == -1) lf.lfFaceName += '@';
        lf.lfFaceName += face(e.Width);
        c.Font.Color = 0;
        const double a = e.Pattern * Rad;
        c.TextOut(even(e.X1 * k - std::sin(a) * h), even(e.Y1 * k - std::cos(a) * h), e.Text);
    }

    void entity(const TDrawEntity& e, double u, double s) {
        // Groups' scales change seldom along a drawing.
        if (s != kScale || u != kUnit) k = 25 / (u / s), kScale = s, kUnit = u;
        if (e.Kind != ekText && e.Kind != ekPoint) setPenStyle(c, e.LineType);
        switch (e.Kind) {
        case ekLine: {
            const TPoint ends[2] = {{even(e.X1 * k), even(e.Y1 * k)}, {even(e.X2 * k), even(e.Y2 * k)}};
            c.Polyline(ends, 2);
            break;
        }
        case ekCircle:
            c.Brush.Style = bsClear;
            c.Ellipse(even(e.X1 * k), even(e.Y1 * k), even(e.X2 * k), even(e.Y2 * k));
            break;
        case ekArc: case ekSector: arc(e); break;
        case ekPoint:
            c.Pen.Style = psSolid;
            c.Brush.Style = bsSolid;
            c.Brush.Color = 0;
            c.Ellipse(even(e.X1 * k - 1), even(e.Y1 * k - 1), even(e.X1 * k + 1), even(e.Y1 * k + 1));
            break;
        case ekText: text(e, u, s); break;
        case ekEllipticalArc: ellipticalArc(e); break;
        case ekEllipse: ellipse(e); break;
        default: break;
        }
    }
};

// Drawing d drawn on a recording of the copy's size: kept in picture, or
// handed record by record to the sink.
void drawCopy(uint8_t d, TMetafile& picture, TMetaSink* sink) {
    picture.Clear();
    picture.Width = even(PaperWidth * 25.0);
    picture.Height = even(PaperHeight * 25.0);
    TMetafileCanvas canvas(picture, sink);
    canvas.Pen.Color = 0;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = 0xFFFFFF;
    if (d == 0 || !DrawingEntities[d]) return;
    // About a record an entity.
    if (!sink) picture.Reserve(DrawingEntities[d]->Count() + 16);
    Copy copy{canvas};
    const double u = ScaleDenominator;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step < 1 || e.Step > DrawingStep[d] || e.Colour == 0xFFFFFF || e.LineType == 13) continue;
        if (!LayerVisible[d][e.Group & 15][e.Layer & 15]) continue;
        const double s = GroupScale[e.Group & 15];
        if (!(s > 0) || !(u > 0)) continue;
        copy.entity(e, u, s);
    }
}

}  // namespace

void RecordDrawingCopy(uint8_t d, TMetafile& picture) { drawCopy(d, picture, nullptr); }

// Written as it is drawn: the records of a large drawing are never all held.
bool CopyDrawingAsEmf(uint8_t d, std::string& emf) {
    const int w = even(PaperWidth * 25.0), h = even(PaperHeight * 25.0);
    if (w <= 0 || h <= 0) {
        // No size given: the frame is what was drawn, known only at the end.
        TMetafile picture;
        RecordDrawingCopy(d, picture);
        return SaveEmfBytes(picture, emf, picture.Width / 25.0, picture.Height / 25.0);
    }
    EmfRecordWriter writer(w, h, w / 25.0, h / 25.0, (d && DrawingEntities[d] ? DrawingEntities[d]->Count() : 0) + 16);
    TMetafile picture;
    drawCopy(d, picture, &writer);
    return writer.Finish(emf);
}

// Played in bands, so the full picture is held only at one bit per pixel.
bool CopyAsPng(const TMetafile& picture, std::string& png) {
    const int w = picture.Width, h = picture.Height;
    if (w <= 0 || h <= 0 || (long long)w * h > 400'000'000LL) return false;
    QImage mono(w, h, QImage::Format_Mono);
    if (mono.isNull()) return false;
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    const int band = std::max(1, std::min(h, int(16'000'000 / w)));
    for (int top = 0; top < h; top += band) {
        const int rows = std::min(band, h - top);
        QImage strip(w, rows, QImage::Format_RGB32);
        strip.fill(Qt::white);
        {
            TCanvas c(&strip);
            c.StretchDraw(TRect{0, -top, w, h - top}, picture);
        }
        for (int y = 0; y < rows; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
            uchar* to = mono.scanLine(top + y);
            for (int x = 0; x < w; ++x)
                if (qGray(from[x]) < 128) to[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(mono)) return false;
    png.assign(out.constData(), size_t(out.size()));
    return true;
}

void CopyMetafile() {
    std::string emf, png;
    if (!CopyDrawingAsEmf(CurrentDrawing, emf)) return;
    TMetafile picture;
    RecordDrawingCopy(CurrentDrawing, picture);
    std::vector<std::pair<std::string, std::string>> formats{{OwnMetafileMime, emf}};
    if (CopyAsPng(picture, png)) formats.emplace_back("image/png", png);
    ClipboardPut(formats);
}
