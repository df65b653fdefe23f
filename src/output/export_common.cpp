/*
 * Gives the vector exports common answers about an entity: whether it is shown and has any extent,
 * which measures a copy of it needs filled in, and what scale, pen and angles it has under the
 * file context. The stored entity is left unchanged throughout. The remaining functions turn
 * results into output text: the number forms append to the caller's string, while deflate replaces
 * its contents.
 */
#include "output/export_common.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <zlib.h>
#include "output/print/print_colour.h"
#include "render/dimensions.h"
#include "render/texts.h"
#include "store/drawings.h"

ArcSweep ArcSweepOf(double a, double b) {
    double span = b - a;
    // 350 to 10 gives -340, then 20.
    if (a > b) span += 360;
    // A full turn stays one; more turns draw it once.
    if (span != 0) {
        span = std::fmod(span, 360.0);
        // A full turn leaves a remainder of 0, which goes back to 360: 0 to 720 gives 360.
        if (span <= 0) span += 360;
    }
    double start = std::fmod(a, 360.0);
    // fmod keeps the sign: -30 becomes 330.
    if (start < 0) start += 360;
    return {start, span};
}

// A drawing scale of 100 and a group scale of 2 give 50; a group scale of 0 gives no finite value,
// which ExportShows turns away.
float ExportDivisor(const TDrawEntity& e, const FileContext& c) {
    return c.Scale / c.Write.GroupScales[size_t(e.Group & 15)];
}

bool ExportShows(const TDrawEntity& e, uint8_t d, const FileContext& c) {
    constexpr int32_t auxiliaryLineType = 13;
    // Tested before the mask below, which would turn 17 into group 1.
    if (e.Group == 17) return false;
    if (!EntityLive(e.Step, d)) return false;
    // A text or dimension keeps its letter height in LineType, where 13 is a height and no line
    // type.
    if (e.LineType == auxiliaryLineType && e.Kind != ekDimension && e.Kind != ekText && e.Kind != ekPoint)
        return false;
    const int g = e.Group & 15;
    if (LayerVisible[d][size_t(g)][size_t(e.Layer & 15)] == 0 || GroupVisible[d][size_t(g)] == 0) return false;
    // A group scale of 0 would put the entity at no finite place.
    const float div = ExportDivisor(e, c);
    return std::isfinite(div) && div != 0;
}

bool ExportDegenerate(const TDrawEntity& e) {
    if (e.X1 == 0 && e.Y1 == 0 && e.X2 == 0 && e.Y2 == 0 && e.Z1 == 0 && e.Z2 == 0) return true;
    if (e.Kind == ekCircle) return e.X1 == e.X2 || e.Y1 == e.Y2;
    if (e.Kind == ekArc || e.Kind == ekEllipticalArc || e.Kind == ekEllipse) return e.X2 == 0;
    return false;
}

TDrawEntity ExportMeasured(const TDrawEntity& e) {
    TDrawEntity m = e;
    if (m.Kind == ekText && m.Z1 == 0 && !m.Text.empty()) {
        const long double length = MeasureTextLength(m);
        // A length beyond the range of a float would become infinite, so Z1 then stays 0.
        if (std::isfinite(float(length))) m.Z1 = float(length);
    }
    if (m.Kind == ekDimension) PlaceUndrawnDimensionValue(m);
    return m;
}

PrintPen PrintPenOf(const TDrawEntity& e, const FileContext& c) {
    const size_t i = size_t(PrintColourIndex(e.Colour));
    const TColor own = c.Values.PrtColor[i];
    PrintPen pen;
    pen.Colour = i == 17 && own == TColor(-1) ? TColor(e.Colour) : own;
    pen.Thickness = c.Values.PrtThick[i] / 100.0;
    pen.Spacing = c.PrtSenshu[i][1];
    pen.Short = c.PrtSenshu[i][2];
    pen.Long = c.PrtSenshu[i][3];
    return pen;
}

void AppendFixed2(std::string& out, double v) {
    if (!std::isfinite(v)) v = 0;
    // Room for the largest double, which has 309 digits before the point.
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "%.2f", v);
    if (n <= 0 || size_t(n) >= sizeof buf) n = std::snprintf(buf, sizeof buf, "0.00");
    const std::string_view s(buf, size_t(n));
    out.append(s == "-0.00" ? std::string_view("0.00") : s);
}

void AppendFloatG15(std::string& out, float v) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.15g", double(v));
    out.append(buf, size_t(n > 0 ? n : 0));
}

void AppendHundredths(std::string& out, double v) {
    // Adding 0 turns a rounded negative zero into 0.
    AppendFloatG15(out, float(std::nearbyint(v * 100) / 100 + 0.0));
}

bool DeflateBytes(std::string_view in, std::string& out, std::string& error, DeflateWrap wrap) {
    constexpr size_t piece = 32768;
    z_stream z{};
    // 16 more window bits ask for the gzip wrapper, whose header zlib leaves at time 0.
    const int bits = wrap == DeflateWrap::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        error = z.msg ? z.msg : "deflateInit2";
        return false;
    }
    out.clear();
    std::array<unsigned char, piece> buffer;
    size_t pos = 0;
    int rc = Z_OK;
    // Runs at least once, so empty input still gets Z_FINISH and ends as a complete stream.
    do {
        const size_t take = std::min(piece, in.size() - pos);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + pos));
        z.avail_in = uInt(take);
        pos += take;
        const int flush = pos == in.size() ? Z_FINISH : Z_NO_FLUSH;
        // A buffer filled to the end may mean more output is waiting, so deflate is called until
        // it leaves room.
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            rc = deflate(&z, flush);
            // Z_BUF_ERROR is not treated as fatal: in zlib it just reports a call that could make
            // no progress.
            if (rc == Z_STREAM_ERROR) {
                error = z.msg ? z.msg : "deflate";
                deflateEnd(&z);
                return false;
            }
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (pos < in.size());
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        error = "deflate";
        return false;
    }
    return true;
}
