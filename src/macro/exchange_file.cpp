/*
 * Translates drawing entities to and from the text records of an exchange file. Records measure y
 * upwards, so both directions subtract it from the view's heightUp. The writer puts colour and
 * line type in records of their own, and the reader keeps them, with scale factor and text size,
 * as state for the records that follow, so their order matters. A number that can't be converted
 * or stored throws inside the reader, which then stops and reports that line.
 */
#include "macro/exchange_file.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <charconv>
#include <cmath>
#include <limits>
#include "calc/keisan.h"
#include "exchange/jww/jww_write.h"
#include "platform/canvas.h"
#include "platform/faults.h"
#include "platform/sjis.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

struct ColourRow {
    int number;
    TColor colour;
};
// Serves both directions; each number and each colour stands here once, so a listed colour
// survives writing and reading.
constexpr ColourRow colourRows[] = {{1, 0x808000}, {2, 0x000000}, {3, 0x008000}, {4, 0x008080}, {5, 0x800080},
                                    {6, 0xFF0000}, {7, 0xFFFF00}, {8, 0xFF00FF}, {9, 0x808080}};

// One blank between numbers, as fields() demands.
std::string numbers(std::initializer_list<LD> values) {
    std::string text;
    // A number takes up to 15 characters, such as -1.250000E+0001, and one blank.
    text.reserve(16 * values.size());
    for (LD v : values) {
        if (!text.empty()) text += ' ';
        text += FloatToStrF(v, ffExponent, 7, 4);
    }
    return text;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string withoutBlanks(std::string_view text) {
    std::string s(text);
    std::erase(s, ' ');
    return s;
}

// A whole number of a record code ("lc10", "cn3"); a text that is none throws.
long wholeNumber(std::string_view text) {
    // Blanks are dropped first, so "lc 3" reads like "lc3".
    const std::string t = withoutBlanks(text);
    long n = 0;
    const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || err != std::errc() || end != t.data() + t.size()) throw EConvertError(std::string(text));
    return n;
}

// The first `want` (at most, up to seven) of the numbers of a record, one
// blank apart, into out; how many. An empty field, a text that is no number
// or a value beyond a float throws. Fields after those wanted are ignored.
struct Fields {
    // Starts at zero, so a number the record leaves out reads as 0.
    std::array<LD, 7> v{};
    size_t count = 0;
};
Fields fields(std::string_view text, size_t want) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Fields out;
    if (text.empty()) return out;
    size_t at = 0;
    while (out.count < want) {
        // Two blanks in a row make an empty field, which then fails in the conversion.
        const size_t end = std::min(text.find(' ', at), text.size());
        // The plain form the program writes goes the quick way; any other
        // (a leading "+", a fault) through the full conversion.
        double quick = 0;
        const auto [stop, err] = std::from_chars(text.data() + at, text.data() + end, quick);
        const LD v = err == std::errc() && stop == text.data() + end && at < end
                         ? LD(quick)
                         : StrToFloat(std::string(text.substr(at, end - at)));
        // from_chars also accepts "inf" and "nan", so a number that was read still needs this
        // check.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) throw EMathError("out of range");
        out.v[out.count++] = v;
        if (end >= text.size()) break;
        at = end + 1;
    }
    return out;
}

// Each field fits a float by itself, but its product with the factor may not, so results are
// checked again before they are narrowed.
float stored(LD v) {
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) throw EMathError("out of range");
    return float(v);
}
int32_t storedInt(LD v) {
    // Rounded first and then compared, because converting a value outside the range of int32_t is
    // undefined.
    const LD r = std::nearbyint(v);
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw EMathError("out of range");
    return int32_t(r);
}

// Gives an empty view when nothing but blanks is left.
std::string_view afterBlanks(std::string_view s, size_t from) {
    const size_t at = s.find_first_not_of(' ', from);
    return at == std::string_view::npos ? std::string_view() : s.substr(at);
}

// The text of a text record: after the first double quote, without double
// quotes, "m^u2" as the square-metre sign.
std::string recordText(std::string_view line) {
    // A record without a quote has an empty text.
    const size_t quote = line.find('"');
    if (quote == std::string_view::npos) return {};
    std::string text;
    for (size_t i = quote + 1; i < line.size(); ++i)
        if (line[i] != '"') text += line[i];
    // The sign takes three bytes in UTF-8, so the search goes on right behind it.
    for (size_t at = text.find("m^u2"); at != std::string::npos; at = text.find("m^u2", at + 3))
        text.replace(at, 4, "㎡");
    return text;
}

// Text size by class number less one: cn1 is 2, cn2 is 2.5 and cn10 is 10.
constexpr LD textClassSizes[] = {2, 2.5L, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::string_view textCodes[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "cz", "c2"};

}  // namespace

int ExchangeColourNumber(TColor colour) {
    for (const ColourRow& r : colourRows)
        if (r.colour == colour) return r.number;
    // A colour outside the table is written as number 2, black.
    return 2;
}

// An unknown number leaves colour as it was. The reader ignores the result, so such a record keeps
// the colour in force.
bool ExchangeColourOf(long n, TColor& colour) {
    if (n == 10) {
        colour = 0x00000A;
        return true;
    }
    for (const ColourRow& r : colourRows)
        if (r.number == n) {
            colour = r.colour;
            return true;
        }
    return false;
}

// Line types are numbered as the JWW writer numbers them.
int ExchangeLineTypeNumber(int32_t lineType) { return JwwLineTypeNumber(lineType); }

bool ExchangeLineTypeOf(long n, int32_t& lineType) {
    // Several numbers share a line type: 3 and 4 both give 2, 5 and 6 both give 4. Reading and
    // writing again may therefore change the number.
    static constexpr int32_t byNumber[] = {1, 1, 3, 2, 2, 4, 4, 5, 5, 13};
    if (n >= 0 && n <= 9) lineType = byNumber[n];
    else if ((n >= 11 && n <= 19) || n == 101) lineType = 1;
    else return false;
    return true;
}

std::vector<std::string> ExchangeEntityRecords(const std::vector<const TDrawEntity*>& entities,
                                               const ExchangeView& view) {
    std::vector<std::string> out = {"lt1", "lc2"};
    const LD h = view.heightUp;
    // No number is -1, so the first entity that calls pen writes both records.
    int lastColour = -1, lastLineType = -1;
    // Writes a colour or line type only when it differs from the last one written.
    const auto pen = [&](const TDrawEntity& e) {
        const int c = ExchangeColourNumber(e.SavedColour), t = ExchangeLineTypeNumber(e.LineType);
        if (c != lastColour) out.push_back("lc" + std::to_string(lastColour = c));
        if (t != lastLineType) out.push_back("lt" + std::to_string(lastLineType = t));
    };
    for (const TDrawEntity* p : entities) {
        const TDrawEntity& e = *p;
        switch (e.Kind) {
            case ekLine:
                // A line without a colour is left out of the file.
                if (e.SavedColour == clNone) break;
                pen(e);
                // With heightUp 100 a y of 30 is written as 70. The reader skips the leading
                // blank.
                out.push_back(" " + numbers({e.X1, h - e.Y1, e.X2, h - e.Y2}));
                break;
            case ekCircle:
                if (e.SavedColour == clNone) break;
                // The entity holds the corners of the circle's square: x from 10 to 30 gives
                // centre 20 and radius 10. Going to long double first keeps the sum from being
                // rounded to a float.
                out.push_back("ci " + numbers({((LD)e.X1 + e.X2) / 2, h - ((LD)e.Y1 + e.Y2) / 2,
                                               std::fabs((LD)e.X2 - e.X1) / 2}));
                break;
            case ekArc:
                pen(e);
                // Here X1 and Y1 are the centre, X2 the radius and Z1 and Z2 the angles; ratio 1
                // and tilt 0 mark a true arc.
                out.push_back("ci " + numbers({e.X1, h - e.Y1, e.X2, e.Z1, e.Z2, 1, 0}));
                break;
            case ekEllipticalArc:
                pen(e);
                // Pattern holds the tilt times 1000, so 45000 is written as 45.
                out.push_back("ci " + numbers({e.X1, h - e.Y1, e.X2, e.Z1, e.Z2, e.Y2, e.Pattern / 1000.0L}));
                break;
            case ekEllipse:
                pen(e);
                // The sweep from 0 to 360 lets the reader tell a whole ellipse from an arc; its
                // tilt is in Z1.
                out.push_back("ci " + numbers({e.X1, h - e.Y1, e.X2, 0, 360, e.Y2, e.Z1}));
                break;
            case ekText: {
                const LD a = e.Pattern * Pi / 180;
                // The direction is written as cosine and sine of the angle. The quote before the
                // text is not closed, as the reader takes all that follows it.
                out.push_back(std::string(e.PolyIndex < 0 ? "cv " : "ch ") +
                              numbers({e.X1, h - e.Y1, std::cos(a), std::sin(a)}) + " \"" + e.Text);
                break;
            }
            case ekPoint: out.push_back("pt " + numbers({e.X1, h - e.Y1})); break;
            default: break;
        }
    }
    return out;
}

ExchangeReadResult ReadExchangeRecords(const std::string& bytes, const ExchangeView& view, int fontIndex) {
    ExchangeReadResult result;
    // These four last over the whole file. A record that changes one affects only the records
    // after it.
    TColor colour = 0;
    int32_t lineType = 1;
    LD factor = 1, textSize = 2.5L;
    const LD h = view.heightUp;
    size_t at = 0;
    while (at < bytes.size()) {
        // The last line may lack its newline, and a newline at the very end makes no further
        // record.
        const size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string raw = bytes.substr(at, end - at);
        at = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Records are mostly plain ASCII, which needs no conversion.
        const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return (unsigned char)c < 0x80; });
        const std::string line = ascii ? raw : SjisToUtf8(raw);
        const std::string_view r = afterBlanks(line, 0);
        TDrawEntity e;
        e.Colour = colour;
        e.LineType = lineType;
        e.Width = 1;
        e.BrushStyle = 2;
        e.DrawMode = 1;
        e.DrawState = -1;
        // Cleared by records that only set state or are passed over, so that no entity is stored
        // for them.
        bool made = true;
        try {
            // A blank line counts as a fault and ends the reading; this check also lets r[0] be
            // used below.
            if (r.empty()) throw EConvertError(line);
            if (r == "hq") {
                // Ends the reading at once; the entities read so far stay in the result.
                result.notRun = true;
                return result;
            }
            if (startsWith(r, "he")) {
                result.prompt = withoutBlanks(r.substr(2));
                made = false;
            } else if (r == "hd" || r == "hr" || startsWith(r, "h/") || startsWith(r, "h#")) {
                made = false;
            } else if (startsWith(r, "by")) {
                const Fields f = fields(withoutBlanks(r.substr(2)), 1);
                if (f.count == 0) throw EConvertError(line);
                // Multiplies the coordinates of later records until another "by" replaces it.
                factor = f.v[0];
                made = false;
            } else if (startsWith(r, "lg") || startsWith(r, "ly")) {
                made = false;
            } else if (startsWith(r, "lt") && r.size() > 2) {
                ExchangeLineTypeOf(wholeNumber(r.substr(2)), lineType);
                made = false;
            } else if (startsWith(r, "lc") && r.size() > 2) {
                ExchangeColourOf(wholeNumber(r.substr(2)), colour);
                made = false;
            } else if (startsWith(r, "ci")) {
                Fields f = fields(afterBlanks(r, 2), 7);
                // Three numbers make a circle and five to seven an arc or ellipse; four would be a
                // start angle without its end.
                if (f.count < 3 || f.count == 4) throw EConvertError(line);
                // A record takes only its own fields: an arc's ratio 1 and tilt 0 where it gives none.
                if (f.count == 5) f.v[5] = 1;
                const auto& v = f.v;
                const LD x = v[0] * factor, y = h - v[1] * factor, rad = v[2] * factor;
                if (f.count == 3) {
                    e.Kind = ekCircle;
                    // Back to the corners of the square, the reverse of what the writer does.
                    e.X1 = stored(x - rad), e.Y1 = stored(y - rad), e.X2 = stored(x + rad), e.Y2 = stored(y + rad);
                } else {
                    // This f is the ratio and hides the record's fields; v still refers to those.
                    const LD a1 = v[3], a2 = v[4], f = v[5], t = v[6];
                    e.X1 = stored(x), e.Y1 = stored(y), e.X2 = stored(rad), e.Z1 = stored(a1), e.Z2 = stored(a2);
                    e.Y2 = stored(f);
                    // Ratio 1 is tested first, so a full sweep with equal radii stays an arc. "ci
                    // 0 0 10 0 360 0.5 30" becomes an ellipse, and its tilt 30 replaces the start
                    // angle in Z1.
                    if (f == 1) e.Kind = ekArc;
                    else if (a1 == a2 || a1 + 360 == a2) e.Kind = ekEllipse, e.Z1 = stored(t);
                    else e.Kind = ekEllipticalArc, e.Pattern = storedInt(t * 1000);
                }
            } else if (startsWith(r, "cn") && r.size() > 2 && r[2] >= '1' && r[2] <= '9') {
                const long n = wholeNumber(r.substr(2));
                // A class above 10 leaves the text size unchanged.
                if (n >= 1 && n <= 10) textSize = textClassSizes[n - 1];
                made = false;
            } else if (std::find(std::begin(textCodes), std::end(textCodes), r.substr(0, 2)) != std::end(textCodes)) {
                // Cut at the quote so that digits in the text are not read as fields.
                const Fields f = fields(afterBlanks(r.substr(0, r.find('"')), 2), 4);
                if (f.count < 4) throw EConvertError(line);
                const auto& v = f.v;
                const LD dx = v[2] * factor, dy = v[3] * factor;
                e.Kind = ekText;
                e.PolyIndex = startsWith(r, "cv") ? -1 : 0;
                e.X1 = stored(v[0] * factor), e.Y1 = stored(h - v[1] * factor), e.X2 = stored(dx), e.Y2 = stored(dy);
                // A direction of 0 and 1 gives 90, rounded to whole degrees.
                e.Pattern = storedInt(std::atan2(dy, dx) * 180 / Pi);
                // A written 180 degrees may come back with a dy a hair below 0.
                if (e.Pattern == -180) e.Pattern = 180;
                // For a text these two hold its size in tenths of a drawing unit: size 2.5 at one
                // unit per mm and factor 1 gives 25.
                e.LineType = e.FillColour = storedInt(textSize * view.unitsPerMm * factor * 10);
                e.Width = uint8_t(fontIndex);
                e.DrawMode = 0;
                e.Text = AllocPChar(recordText(r));
            } else if (startsWith(r, "pn")) {
                made = false;
            } else if (startsWith(r, "pt")) {
                const Fields f = fields(afterBlanks(r, 2), 2);
                if (f.count < 2) throw EConvertError(line);
                const auto& v = f.v;
                e.Kind = ekPoint;
                // A point gets this fixed type instead of the line type in force.
                e.LineType = 3;
                e.X1 = stored(v[0] * factor), e.Y1 = stored(h - v[1] * factor);
            } else if (r[0] == '-' || (r[0] >= '0' && r[0] <= '9')) {
                const Fields f = fields(r, 4);
                if (f.count < 4) throw EConvertError(line);
                const auto& v = f.v;
                e.Kind = ekLine;
                e.X1 = stored(v[0] * factor), e.Y1 = stored(h - v[1] * factor);
                e.X2 = stored(v[2] * factor), e.Y2 = stored(h - v[3] * factor);
            } else {
                // Records of other kinds are passed over and do not stop the reading.
                made = false;
            }
        } catch (const EConvertError&) {
            result.failed = true;
        } catch (const EMathError&) {
            result.failed = true;
        }
        if (result.failed) {
            // Entities made before the fault stay in the result beside the failed line.
            result.errorLine = line;
            return result;
        }
        if (made) result.entities.push_back(std::move(e));
    }
    return result;
}
