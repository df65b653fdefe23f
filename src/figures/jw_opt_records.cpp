/*
 * Reads the text of a JW_OPT data file into figure records. ReadJwOptBytes cuts the bytes into
 * lines, skips to the data and passes the lines through ReadJwOptLine to symbolLine for kind 4 or
 * fittingsLine for the others. Those two handle titles, scales and level counts by changing
 * JwOptState, and hand drawing lines to symbolRecord or fittingsRecord, which use whatever state
 * is then in force; the order of the lines therefore matters, and startFile has to come before the
 * first. A field that is no number throws EConvertError, which ends the reading of the file.
 */
#include "figures/jw_opt_records.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "calc/keisan.h"
#include "exchange/jwc/jwc_format.h"
#include "platform/faults.h"
#include "platform/sjis.h"
#include "store/qls_bytes.h"
#include "tools/figures/figure_stretch.h"

namespace {

constexpr double Pi = 3.14159265358979323846, Degree = Pi / 180;
constexpr TColor Black = 0x000000, Red = 0x0000FF;
constexpr const char* Times = "\x81\x7e";   // "×" in CP932

// Two-byte characters are walked whole because a second byte may equal an ASCII sign: "表" is 95
// 5C, and 5C alone is a backslash.
bool leadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character starting at i; a lead byte at the end stands alone.
size_t charBytes(std::string_view s, size_t i) { return leadByte(uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1; }

// Fields are numbered from 1. n goes on counting past the twelve that are kept, so a caller can
// tell an overlong line.
struct Fields {
    std::array<std::string, 12> f;
    int n = 0;
    const std::string& operator[](int k) const { return f[size_t(k - 1)]; }   // f1 .. f12
    bool has(int k) const { return n >= k && k <= 12; }
};

// Blanks and TABs part the fields (and the full-width space in line
// symbols); ten separators in a row end the line.
Fields split(std::string_view line, bool symbols) {
    Fields out;
    std::string pending;
    int run = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t w = charBytes(line, i);
        const std::string_view ch = line.substr(i, w);
        const bool sep = ch == " " || ch == "\t" || (symbols && ch == "\x81\x40");
        i += w;
        // The last character closes a field without a separator, except in a line symbol's line of
        // a single byte, which thus yields no field.
        const bool last = i >= line.size() && (!symbols || line.size() > 1);
        if (!sep) pending += ch, run = 0;
        if (!sep && !last) continue;
        if (++run >= 10) break;
        if (pending.empty()) continue;
        if (out.n < 12) out.f[size_t(out.n)] = pending;
        ++out.n;
        pending.clear();
    }
    return out;
}

[[noreturn]] void noNumber(const std::string& field) { throw EConvertError(field); }

// A record short of a field it needs fails as that field being no number.
[[noreturn]] void missing(const Fields& f) { noNumber(f.n >= 1 ? f[std::min(f.n, 12)] : std::string()); }

int32_t integer(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Ten digits at most keep strtoll within range; 2147483648 passes here and fails at the int32
    // bounds below.
    if (i == s.size() || s.size() - i > 10) noNumber(s);
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') noNumber(s);
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < INT32_MIN || v > INT32_MAX) noNumber(s);
    return int32_t(v);
}

double real(const std::string& s) {
    const long double v = StrToFloat(s);
    if (!std::isfinite(double(v))) noNumber(s);
    return double(v);
}

// A value the figure can hold; one beyond a float is no number either.
float held(double v, const std::string& field) {
    const float f = float(v);
    if (!std::isfinite(f)) noNumber(field);
    return f;
}

bool isDigit(char c, char from = '0') { return c >= from && c <= '9'; }

bool resetCode(const std::string& f) { return f.size() == 3 && f[0] == '9' && f[1] == '9' && isDigit(f[2]); }

TColor colourCode(const Fields& f) {
    TColor colour = Black;
    if (f.has(7) && f[7].size() == 1 && isDigit(f[7][0])) JwcColourOfCode(f[7][0] - '0', colour);
    return colour;
}

int32_t lineTypeCode(const Fields& f) {
    int32_t type = 1;
    if (f.has(8) && f[8].size() == 1 && isDigit(f[8][0])) JwLineTypeOfCode(f[8][0] - '0', type);
    return type;
}

// The title from the byte `from` on, without the characters a file name
// cannot hold; "*" becomes "×". Empty: the figure's number in brackets.
std::string title(std::string_view line, size_t from, bool dropTabs, int t) {
    std::string s;
    for (size_t i = 0; i < line.size();) {
        const size_t w = charBytes(line, i);
        const std::string_view ch = line.substr(i, w);
        const size_t at = i;
        i += w;
        // Bytes before `from` are walked, not jumped over, so the cut cannot fall inside a
        // two-byte character.
        if (at < from) continue;
        if (w == 1) {
            const char c = ch[0];
            if (c == ' ' || (dropTabs && c == '\t') || std::string_view("/\\:?\"<>|").find(c) != std::string_view::npos) continue;
            // Control bytes would end or break the file name.
            if (uint8_t(c) < 0x20 || c == 0x7F) continue;
            if (c == '*') {
                s += Times;
                continue;
            }
        }
        s += ch;
    }
    return s.empty() ? "[" + std::to_string(t) + "]" : SjisToUtf8(s);
}

// The caller has checked that there is room. The divisions and levels in force are kept with the
// title, as later lines may change them.
void addTitle(JwOptState& st, std::string name) {
    ++st.titles;
    st.titleNames[size_t(st.titles - 1)] = std::move(name);
    st.titleDivisions[size_t(st.titles - 1)] = st.divisions;
    st.titleLevels[size_t(st.titles - 1)] = st.levels;
}

// The stretch code of an x position: 1 for the first, 2 for the last, else p * 1000 plus the
// divisions passed. With p = 3, positions 1, 2, 3 and 4 give 1, 3001, 3002 and 2.
int32_t xCode(int32_t pos, int32_t p) {
    if (pos == 1) return 1;
    if (pos == int64_t(p) + 1) return 2;
    return QlsRoundToInt32(double(p) * 1000 + (double(pos) - 1));
}

// The whole width is 1000, so with p = 4 position 3 lies at 500.
double xOffset(int32_t pos, int32_t p) { return p != 0 ? 1000.0 / p * (double(pos) - 1) : 0; }

// The level of a data y: its stored y and its code.
struct Level {
    double y;
    int32_t code;
    int32_t k = -1;
};
Level level(double y, const JwOptState& st) {
    // Data heights count levels in thousands, with a remainder of up to 500 either side. With 10
    // levels and scale 1, y = 3050 is level 3 with 50 over: stored at -(50 + 300) = -350, code
    // 10003. The bottom level has code 2 and the top one 3. A height off the levels is negated
    // unscaled, with code 2 and k = -1. The division needs levels above 0, which fittingsLine sees
    // to.
    const double k = std::floor((y + 500) / 1000);
    if (k >= 0 && k <= st.levels) {
        const double rest = y - 1000 * k;
        if (rest >= -500 && rest < 500) {
            const int32_t code = k == 0 ? 2 : k == st.levels ? 3 : QlsRoundToInt32(double(st.levels) * 1000 + k);
            return {-(rest * st.scale + 1000 * k / st.levels), code, int32_t(k)};
        }
    }
    return {-y, 2};
}

// Positive degrees turn clockwise on the screen because y grows downward, so callers pass a
// counterclockwise angle negated.
void turnAbout(double x0, double y0, double degrees, float& x, float& y) {
    const double phi = degrees * Degree, dx = x - x0, dy = y - y0;
    x = float(x0 + dx * std::cos(phi) - dy * std::sin(phi));
    y = float(y0 + dx * std::sin(phi) + dy * std::cos(phi));
}

// The two points become corners of the circle's box: centre 100 with radius 20 gives 80 and 120.
// Callers use it where an arc's two angles are equal.
void asCircle(TFigureEntity& e, double cx, double cy, double r) {
    e.Kind = ekCircle;
    e.X1 = float(cx - r), e.Y1 = float(cy - r), e.X2 = float(cx - r + 2 * r), e.Y2 = float(cy - r + 2 * r);
    e.Z1 = e.Z2 = 0;
}

// Places a text of L bytes by its alignment code a: its size and its
// insertion point moved from the code's corner to the lower left.
void alignText(TFigureEntity& e, double width, int64_t a, size_t L) {
    // L must be above 0. The code's remainder by 3 is the column and its quotient the row, counted
    // from the bottom. With a = 4, width 60 and 6 bytes, h is 20 and the text moves 30 left and 10
    // down. A code outside 0 to 8 leaves the record as it is.
    double h = width / double(L);
    switch (a) {
    case 0: case 3: case 6: break;
    case 1: case 4: case 7:
        e.X1 = float(e.X1 - width / 2);
        h = 2 * width / double(L);
        break;
    case 2: case 5: case 8: e.X1 = float(e.X1 - width); break;
    default: return;
    }
    e.LineType = QlsRoundToInt32(h);
    if (a >= 3 && a <= 5) e.Y1 = float(e.Y1 + h / 2);
    if (a >= 6) e.Y1 = float(e.Y1 + h);
}

// Cut from the whole line, as split would have parted the text at its blanks. An opening quote
// must be present; without a closing one the text runs to the line's end.
std::string quoted(std::string_view line) {
    const size_t open = line.find('"');
    const size_t close = line.find('"', open + 1);
    return std::string(line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

// FillColour and Group carry the title's number and the file's tag, by which writeFigure picks the
// records. Callers see to it that a title exists.
TFigureEntity common(const Fields& f, const JwOptState& st) {
    TFigureEntity e;
    e.Colour = colourCode(f);
    e.LineType = lineTypeCode(f);
    e.Width = 1;
    e.FillColour = std::min(st.titles, JwOptMaxFigures);
    e.BrushStyle = 2;
    e.DrawMode = 1;
    e.Group = st.tag;
    e.Step = 2;
    e.ShapeNo = 2;
    return e;
}

void fittingsRecord(std::string_view line, const Fields& f, JwOptState& st, std::vector<TFigureEntity>& out) {
    const int32_t p = st.divisions;
    const int32_t pos1 = ReducedPosition(integer(f[1])), pos2 = ReducedPosition(integer(f[2]));
    const double x1off = xOffset(pos1, p), x2off = xOffset(pos2, p);
    const double scale = st.scale;
    TFigureEntity e = common(f, st);
    // The stretch codes sit in borrowed members: WorkMark and SavedColour for the x of the two
    // ends, Step and ShapeNo for their levels.
    e.WorkMark = xCode(pos1, p);
    e.SavedColour = TColor(xCode(pos2, p));
    // An "S" line may come after the title, so the count is renewed with the records.
    st.titleLevels[size_t(e.FillColour - 1)] = st.levels;
    auto x = [&](int k, double off) { return held(real(f[k]) * scale + off, f[k]); };
    const bool arcMark = f.has(10) && (f[10] == "E" || f[10] == "e");
    if (f.has(7) && f[7] == "30000") {
        e.Kind = ekPoint;
        e.Colour = Black;
        e.X1 = x(3, x1off);
        const Level l = level(real(f[4]), st);
        e.Y1 = held(l.y, f[4]), e.Step = l.code;
        e.X2 = e.Y2 = 1;
        out.push_back(e);
    } else if (f.has(10) && f[7] == "10000" && f[10][0] == '"') {
        const std::string text = quoted(line);
        const size_t L = text.size();
        e.Kind = ekText;
        e.Colour = Black;
        e.Text = SjisToUtf8(text);
        const int64_t a = integer(f[8]) / 100;
        e.Width = st.fontIndex, e.BrushStyle = 0, e.SavedColour = 0, e.Pattern = 0, e.PolyIndex = 0;
        const double y1 = real(f[4]), y2 = real(f[6]);
        e.X1 = x(3, x1off), e.X2 = x(5, x2off);
        e.Y2 = held(y2, f[6]);
        double width = std::fabs(double(e.X2) - e.X1);
        // The data heights go in before they are negated, so the angle is counterclockwise; -90
        // and -270 then become 270 and 90.
        e.Pattern = JwTextAngle(e.X1, y1, e.X2, y2);
        if (e.Pattern < 0) e.Pattern += 360;
        const Level l = level(y1, st);
        e.Y1 = held(l.y, f[4]), e.Step = l.code;
        const double x0 = e.X1, y0 = e.Y1;
        if (L > 0) {
            // Texts narrower than a quarter of the scale per byte are widened to it.
            if (width / double(L) < st.drawingScale / 4.0) width = double(L) * st.drawingScale / 4;
            alignText(e, width, a, L);
        }
        // The corner was moved as if the text lay level, so the move is now turned about the
        // data's own point by the text's angle.
        turnAbout(x0, y0, -e.Pattern, e.X1, e.Y1);
        out.push_back(e);
    } else if (arcMark && st.kind != 3) {
        if (!f.has(12)) missing(f);
        // The last digit picks what is drawn: 1 and 5 the line as given, 2 and 6 the turned one, 3
        // and 7 both, 8 a line between earlier swung ends. The digits 5 to 8 end without the arc.
        const int32_t m = integer(f[12]) % 10;
        if (m != 8) ++st.swings;
        TFigureEntity d = e;
        d.Kind = ekTriangleAreaMark;   // the swing's data, rebuilt by the stretch placement
        d.WorkMark = integer(f[1]);
        d.SavedColour = TColor(integer(f[2]));
        // Kept without the division offsets and with y not negated, unlike the lines and arc drawn
        // below.
        d.X1 = x(3, 0), d.Y1 = x(4, 0), d.X2 = x(5, 0), d.Y2 = x(6, 0);
        d.Layer = uint8_t(integer(f[7]));
        d.Width = uint8_t(integer(f[8]));
        d.BrushStyle = uint16_t(integer(f[9]));
        d.Z1 = held(real(f[11]), f[11]);
        d.Step = integer(f[12]);
        d.ShapeNo = QlsRoundToInt32(double(st.swings) * 10000 + p);
        out.push_back(d);
        TFigureEntity s = d;
        s.Layer = uint8_t(std::min<int>(d.Layer, 15));
        s.Step = 5, s.Width = 1, s.BrushStyle = 2, s.Pattern = 0, s.DrawMode = 1, s.PolyIndex = 0;
        const double hx = x(3, x1off), hy = -d.Y1, ex = x(5, x2off), ey = -d.Y2;
        const double alpha = d.Z1;
        float ox = float(ex), oy = float(ey);
        turnAbout(hx, hy, -alpha, ox, oy);
        if (m != 8) {
            // The last two swung ends are kept, the newer in bx and by: a third swing moves the
            // second into ax and ay. Digit 8 joins the two, so it reads them without counting as a
            // swing.
            if (st.swings == 1) st.ax = ox, st.ay = oy;
            else if (st.swings == 2) st.bx = ox, st.by = oy;
            else st.ax = st.bx, st.ay = st.by, st.bx = ox, st.by = oy;
        }
        auto line = [&](double xa, double ya, double xb, double yb) {
            TFigureEntity l = s;
            l.Kind = ekLine;
            l.X1 = held(xa, f[3]), l.Y1 = held(ya, f[4]), l.X2 = held(xb, f[5]), l.Y2 = held(yb, f[6]);
            l.Z1 = l.Z2 = 0;
            out.push_back(l);
        };
        if (m == 1 || m == 5 || m == 3 || m == 7) line(hx, hy, ex, ey);
        if (m == 2 || m == 6 || m == 3 || m == 7) line(hx, hy, ox, oy);
        if (m == 8) line(double(d.X1) + st.ax, -double(d.Y1) + st.ay, double(d.X2) + st.bx, -double(d.Y2) + st.by);
        if (m >= 5 && m <= 8) return;
        TFigureEntity a = s;
        a.Kind = ekArc;
        const double r = std::hypot(hx - ex, hy - ey), dx = hx - ex, dy = ey - hy;
        double z1 = dx > 0 ? 180 - std::atan(dy / dx) / Degree : dx < 0 ? -std::atan(dy / dx) / Degree : (hy < ey ? 90 : -90);
        double z2 = z1 + alpha;
        // A negative swing is turned round so that the arc runs upward in angle: from 0 by -90
        // gives -90 to 0.
        if (alpha < 0) std::swap(z1, z2);
        a.X1 = float(hx), a.Y1 = float(hy), a.X2 = held(r, f[5]), a.Y2 = 1, a.Z1 = float(z1), a.Z2 = held(z2, f[11]);
        if (z1 == z2) asCircle(a, hx, hy, r);
        out.push_back(a);
    } else if (arcMark) {
        if (!f.has(11)) missing(f);
        e.Kind = ekArc;
        e.X1 = x(3, x1off);
        const double f4 = real(f[4]);
        // The height is scaled before its level is sought, whereas level() seeks it in the raw
        // height and scales the remainder, so the two give different results.
        double y1 = f4 * scale, r = real(f[11]) * scale;
        e.Y2 = 1;
        e.Z1 = held(real(f[5]), f[5]), e.Z2 = held(real(f[6]), f[6]);
        const double k = std::floor((y1 + 500) / 1000);
        Level l{-y1, 2};
        if (k >= 0 && k <= st.levels && y1 - 1000 * k >= -500 && y1 - 1000 * k < 500) {
            l.y = -(y1 - 1000 * k + 1000 * k / st.levels);
            l.k = int32_t(k);
            l.code = k == 0 ? 2 : k == st.levels ? 3 : QlsRoundToInt32(double(st.levels) * 1000 + k);
        }
        e.Y1 = held(l.y, f[4]), e.Step = l.code;
        e.Pattern = 0;
        // A negative radius is a slope's arc; with its factor of no value the radius stays as drawn.
        if (r < 0) {
            // With f4 = 2000 at level 2 and scale 1, a radius of -3 grows to 3 * 1000 * 2 / 2 =
            // 3000.
            const double grown = std::fabs(r * 1000 * std::max(l.k, 0) / (f4 / 1000));
            r = std::isfinite(grown) ? grown : std::fabs(r);
            e.Pattern = QlsRoundToInt32(f4 * 1000);
        }
        e.SavedColour = 0, e.ShapeNo = 0;
        // The drawn radius is the sum, while its two parts are kept in thousandths: 200 with 50
        // more gives SavedColour -200000, ShapeNo 50000 and X2 250.
        if (f.has(12)) {
            const double extra = real(f[12]);
            e.SavedColour = TColor(-QlsRoundToInt32(r * 1000));
            e.ShapeNo = QlsRoundToInt32(extra * 1000);
            r += extra;
        }
        e.X2 = held(r, f[11]);
        if (e.Z1 == e.Z2) asCircle(e, e.X1, e.Y1, e.X2);
        out.push_back(e);
    } else {
        e.Kind = ekLine;
        e.X1 = x(3, x1off), e.X2 = x(5, x2off);
        const Level a = level(real(f[4]), st), b = level(real(f[6]), st);
        e.Y1 = held(a.y, f[4]), e.Step = a.code;
        e.Y2 = held(b.y, f[6]), e.ShapeNo = b.code;
        out.push_back(e);
    }
}

bool oneOf(const std::string& s, std::initializer_list<const char*> set) {
    for (const char* m : set)
        if (s == m) return true;
    return false;
}

// "300" is listed as plain and is also an anchor code: arcs and lines add anchor 0 for it, points
// and texts do not.
bool plainCode(const std::string& s) {
    return oneOf(s, {"#0", "00", "01", "02", "03", "04", "08", "09", "10", "20", "300"});
}
bool secondEndCode(const std::string& s) {
    return oneOf(s, {"00", "01", "02", "03", "04", "08", "09", "0", "1", "2", "3", "4", "8", "9", "10", "12", "20", "300"});
}
bool threeByte(const std::string& s, const char* firsts) {
    return s.size() == 3 && std::string_view(firsts).find(s[0]) != std::string_view::npos;
}
bool fiveByte(const std::string& s) { return s.size() == 5 && (s[0] == '2' && s[1] >= '0' && s[1] <= '2'); }

// The text anchor a code beginning "3" names; false for the digit 9, which names none.
bool anchor(const std::string& code, const JwOptState& st, float& x, float& y) {
    // The third byte picks one of the nine anchors left by the last text, and the record's
    // coordinates count from it.
    const char d = code[2];
    if (d == '9') return false;
    if (!isDigit(d)) noNumber(code);
    x += st.anchors[size_t(d - '0')][0];
    y += st.anchors[size_t(d - '0')][1];
    return true;
}

void symbolRecord(std::string_view line, const Fields& f, JwOptState& st, std::vector<TFigureEntity>& out) {
    const double scale = st.scale;
    TFigureEntity e = common(f, st);
    auto x = [&](int k) { return held(real(f[k]) * scale, f[k]); };
    auto y = [&](int k) { return held(-real(f[k]) * scale, f[k]); };
    const std::string &f1 = f[1], &f2 = f[2];
    if (f.has(7) && f[7] == "30000" && plainCode(f1)) {
        e.Kind = ekPoint;
        e.X1 = x(3), e.Y1 = y(4), e.X2 = e.Y2 = 1;
        out.push_back(e);
    } else if (f.has(10) && f[7] == "10000" && f[10][0] == '"' && (plainCode(f1) || fiveByte(f1))) {
        const std::string text = quoted(line);
        const size_t L = text.size();
        e.Kind = ekText;
        e.Text = SjisToUtf8(text);
        const int64_t a = integer(f[8]) / 100;
        e.Width = st.fontIndex, e.BrushStyle = 0, e.SavedColour = 0, e.Pattern = 0, e.PolyIndex = 0;
        e.X1 = x(3), e.Y1 = y(4), e.X2 = x(5), e.Y2 = y(6);
        // The size comes from the byte count, not from the distance between the points: 5 bytes at
        // scale 100 make 700.
        const double width = L * 1.4 * scale;
        e.Pattern = JwTextAngle(real(f[3]), real(f[4]), real(f[5]), real(f[6]));
        if (e.Pattern < 0) e.Pattern += 360;
        e.Step = 1;
        const double x0 = e.X1, y0 = e.Y1;
        if (L > 0) alignText(e, width, a, L);
        turnAbout(x0, y0, -e.Pattern, e.X1, e.Y1);
        out.push_back(e);
        // The nine anchors stand three across and three up from the text's lower-left corner: 4
        // bytes of size 100 give steps of 100 in x and 50 in y. The text's angle does not turn
        // them.
        const double z = e.LineType, w = std::trunc(double(L) * z);
        for (size_t i = 0; i < 9; ++i)
            st.anchors[i] = {float(e.X1 + double(i % 3) * w / 4), float(e.Y1 - double(i / 3) * z / 2)};
    } else if (f.has(10) && (f[10] == "E" || f[10] == "e") && f1.size() <= 3 &&
               (plainCode(f1) || threeByte(f1, "23"))) {
        if (!f.has(11)) missing(f);
        e.X1 = x(3), e.Y1 = y(4), e.X2 = held(real(f[11]) * scale, f[11]), e.Y2 = 1;
        e.Kind = ekArc;
        // A negative radius with a field 12 means an elliptical arc, that field being the ratio of
        // its height to its width.
        if (e.X2 < 0 && f.has(12)) {
            e.X2 = -e.X2;
            e.Y2 = held(real(f[12]), f[12]);
            e.Kind = ekEllipticalArc;
            e.Pattern = 0;
        }
        e.Z1 = held(real(f[5]), f[5]), e.Z2 = held(real(f[6]), f[6]);
        if (threeByte(f1, "3") && !anchor(f1, st, e.X1, e.Y1)) return;
        if (e.Z1 == e.Z2 || (e.Z1 == 0 && e.Z2 == 360 && e.Y2 == 1)) asCircle(e, e.X1, e.Y1, e.X2);
        else if (e.Z1 == 0 && e.Z2 == 360) e.Kind = ekEllipse, e.Z1 = e.Z2 = 0;
        out.push_back(e);
    } else if (f1.size() <= 3) {
        e.Kind = ekLine;
        if (threeByte(f1, "1")) e.Colour = Red;
        e.X1 = x(3), e.Y1 = y(4), e.X2 = x(5), e.Y2 = y(6);
        // Either end may hang on an anchor of its own. The record is added last, so a digit 9 at
        // one end drops the whole line.
        if (threeByte(f1, "3") && !anchor(f1, st, e.X1, e.Y1)) return;
        if (threeByte(f2, "3") && !anchor(f2, st, e.X2, e.Y2)) return;
        out.push_back(e);
    }
}

void symbolLine(std::string_view raw, JwOptState& st, std::vector<TFigureEntity>& out) {
    // A blank before every double quote, so a quoted text ends with one.
    std::string line;
    for (char c : raw) {
        if (c == '"') line += ' ';
        line += c;
    }
    const Fields f = split(line, true);
    if (f.n < 1) return;
    const std::string& f1 = f[1];
    // A drawing at 1/100 with a group at 1/50 gives 2; a group scale of 0 leaves the drawing's own
    // and avoids the division.
    const double unit = st.groupScale != 0 ? st.drawingScale / st.groupScale : st.drawingScale;
    if (resetCode(f1)) st.scale = float(unit);
    if (f1 == "700" || f1 == "800") {
        if (f.n < 2) noNumber(f1);
        // 700 counts in that unit and 800 sets the scale outright: with a unit of 2, "700 3" gives
        // 6 and "800 3" gives 3.
        st.scale = held(f1 == "700" ? real(f[2]) * unit : real(f[2]), f[2]);
    }
    if (f.n <= 5 && st.titles < JwOptMaxFigures && oneOf(f1, {"0", "00", "1", "01", "2", "02", "10"})) {
        // The title starts at the third byte; after a two-digit code that is the blank, which
        // title drops. A two-digit code alone gives "[[4]]" for the fourth figure.
        if (line.size() >= 3) addTitle(st, title(line, 2, true, st.titles + 1));
        else if (f.n == 1) addTitle(st, "[[" + std::to_string(st.titles + 1) + "]]");
        return;
    }
    if (f.n >= 6 && st.titles >= 1 && (plainCode(f1) || threeByte(f1, "123") || fiveByte(f1)) &&
        (secondEndCode(f[2]) || threeByte(f[2], "13")))
        symbolRecord(line, f, st, out);
}

void fittingsLine(std::string_view line, JwOptState& st, std::vector<TFigureEntity>& out) {
    const Fields f = split(line, false);
    if (f.n < 1) return;
    const std::string& f1 = f[1];
    if (resetCode(f1)) st.scale = 1, st.levels = 10, st.swings = 0;
    if ((f1 == "S" || f1 == "s") && f.n <= 2) {
        st.levels = f.n == 2 ? integer(f[2]) : 100;
        // Every level lies at a share of the count: none or fewer is no count.
        if (st.levels <= 0) noNumber(f[2]);
    }
    if (f1 == "700" && f.n == 2) st.scale = held(real(f[2]), f[2]);
    if (f1 == "700" || f1 == "750") return;
    if (f.n <= 5 && st.titles < JwOptMaxFigures && isDigit(f1[0], '1') && f1 != "1" && !resetCode(f1)) {
        // Positions run from 1 to p + 1, so a title code of 4 means 3 divisions.
        st.divisions = integer(f1) - 1;
        if (line.size() >= 4) addTitle(st, title(line, 3, false, st.titles + 1));
        else if (f.n == 1) addTitle(st, "[[" + std::to_string(st.titles + 1) + "]]");
        return;
    }
    if (f.n < 6 || f.n > 12 || st.titles < 1 || resetCode(f1)) return;
    // Lines whose fields do not even start like numbers are passed over quietly; past these tests
    // a bad number ends the reading.
    if (!isDigit(f1[0]) || !isDigit(f[2][0])) return;
    for (int k = 3; k <= 6; ++k)
        if (!isDigit(f[k][0]) && f[k][0] != '-') return;
    fittingsRecord(line, f, st, out);
}

// The views point into bytes, which must outlive them. CR, LF and the pair CR LF each end one
// line, and blank lines are kept, since ReadJwOptBytes goes by line position.
std::vector<std::string_view> linesOf(std::string_view bytes) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            out.push_back(bytes.substr(at));
            break;
        }
        out.push_back(bytes.substr(at, end - at));
        at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return out;
}

}  // namespace

bool JwLineTypeOfCode(int code, int32_t& lineType) {
    static constexpr int32_t types[] = {1, 3, 2, 2, 4, 4, 5, 5, 3};
    // Another code leaves lineType untouched, so lineTypeCode keeps its 1.
    if (code < 1 || code > 9) return false;
    lineType = types[code - 1];
    return true;
}

int32_t JwTextAngle(double x1, double y1, double x2, double y2) {
    // Vertical texts are told apart here: -90 downward, -270 upward. The other angles lie from -90
    // to 90, where the order of the two points makes no difference.
    if (x1 == x2) return y1 > y2 ? -90 : y1 < y2 ? -270 : 0;
    const double a = std::atan((y2 - y1) / (x2 - x1)) / Degree;
    return std::isfinite(a) ? int32_t(std::nearbyint(a)) : 0;
}

void JwOptState::startFile(int k, int slot) {
    kind = k;
    // ConvertJwOptFolder's slots stop at 26, so steps of 30 keep the tags distinct: kind 2, slot 3
    // is 33, and the highest, 116, fits a byte.
    tag = uint8_t((k - 1) * 30 + slot);
    scale = k == 4 ? (groupScale != 0 ? drawingScale / groupScale : drawingScale) : 1;
    levels = 10;
    titles = 0;
    titleNames.fill("");
    titleDivisions.fill(0);
    titleLevels.fill(0);
}

void ReadJwOptLine(std::string_view line, JwOptState& state, std::vector<TFigureEntity>& out) {
    if (state.kind == 4) symbolLine(line, state, out);
    else fittingsLine(line, state, out);
}

void ReadJwOptBytes(std::string_view bytes, int kind, int slot, JwOptState& state, JwOptFileRead& read) {
    read = JwOptFileRead{};
    state.startFile(kind, slot);
    const std::vector<std::string_view> lines = linesOf(bytes);
    // Data starts after a line that is exactly "999", sought from the second line, or from the
    // third when a "#" line names the folder. Without it no record is read, though the folder name
    // stays.
    size_t i = 1;
    if (!lines.empty() && !lines[0].empty() && lines[0][0] == '#') {
        std::string name;
        for (size_t k = 1; k < lines[0].size();) {
            const size_t w = charBytes(lines[0], k);
            const std::string_view ch = lines[0].substr(k, w);
            k += w;
            if (w == 1 && std::string_view("/\\:*?\"<>|").find(ch[0]) != std::string_view::npos) name += ' ';
            else if (w == 1 && (uint8_t(ch[0]) < 0x20 || ch[0] == 0x7F)) name += ' ';
            else name += ch;
        }
        read.folderName = SjisToUtf8(name);
        read.named = true;
        i = 2;
    }
    while (i < lines.size() && lines[i] != "999") ++i;
    if (i >= lines.size()) return;
    ++i;
    while (i < lines.size()) {
        std::string_view line = lines[i++];
        if (line == "#") line = i < lines.size() ? lines[i++] : std::string_view();
        ReadJwOptLine(line, state, read.records);
        // The closing "==" line is itself read before the loop ends; a "#" in it keeps the reading
        // going.
        if (line.find("==") != std::string_view::npos && line.find('#') == std::string_view::npos) break;
    }
}
