// The SVG document: the paper's edge, then one element or a few per line,
// circle, text, arc, point, dimension, elliptical arc and ellipse.
#include "output/svg.h"

#include <cmath>
#include <QString>
#include "exchange/no_pen.h"
#include "output/export_common.h"
#include "platform/files.h"
#include "store/drawings.h"

namespace {

constexpr double degree = M_PI / 180;

// TColor keeps red in its lowest byte, the reverse of the SVG order, so 0x123456 is written as
// #563412. The listed values go out by name, and both 0x0000FF and 0x0000F7 become red.
std::string colourText(TColor c) {
    struct Named {
        TColor value;
        const char* name;
    };
    static constexpr Named names[] = {
        {0xFFFFFF, "white"}, {0x000000, "black"}, {0x808080, "gray"},   {0xC0C0C0, "silver"},
        {0x0000FF, "red"},   {0x0000F7, "red"},   {0xFF00FF, "fuchsia"}, {0x800080, "purple"},
        {0x808000, "teal"},  {0xFF0000, "blue"},  {0x800000, "navy"},   {0xFFFF00, "aqua"},
        {0x00FFFF, "yellow"}, {0x00FF00, "lime"}, {0x008000, "green"},  {0x000080, "maroon"},
        {0x008080, "olive"},
    };
    for (const Named& n : names)
        if (n.value == c) return n.name;
    // Room for the hash sign, six digits and the terminator; the masks keep each part to two
    // digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                  unsigned((c >> 16) & 0xFF));
    return buf;
}

// Lengths are rounded to whole numbers, halves to the even one, so 2.5 is written as 2. Line type
// 4 with Long 8, Spacing 2 and Short 1 gives 8,2,1,2. Types without a pattern, 1 among them, give
// none, which SVG draws solid.
std::string dashText(int32_t lineType, const PrintPen& pen) {
    const auto whole = [](float v) { return std::to_string((long long)std::nearbyint(double(v))); };
    const std::string L = whole(pen.Long), S = whole(pen.Spacing), s = whole(pen.Short);
    switch (lineType) {
    case 2: return L + "," + S;
    case 3: return s + "," + S;
    case 4: return L + "," + S + "," + s + "," + S;
    case 5: return L + "," + S + "," + s + "," + S + "," + s + "," + S;
    default: return "none";
    }
}

// Builds one document in out_. entity() sets the divisor, pen, colour, dash and width for the
// current entity, and the drawing methods read them, so none of those may run before it. The
// context is held by reference and must outlive the writer.
class SvgWriter {
public:
    SvgWriter(uint8_t d, const FileContext& c) : d_(d), c_(c) {}

    std::string Run() {
        // nearbyint settles the rounding, halves to even, and llround only converts. The viewBox
        // takes these sizes, so one SVG unit is one paper millimetre.
        const long long w = std::llround(std::nearbyint(double(c_.PaperWidth)));
        const long long h = std::llround(std::nearbyint(double(c_.PaperHeight)));
        line("<?xml version=\"1.0\" standalone=\"yes\"?>");
        line("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
             "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">");
        line("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
             std::to_string(h) + "\" xml:space=\"default\">");
        // The frame starts at 1 and is one shorter than the paper, so its far edges fall on the
        // paper's: 420 x 297 gives a rectangle of 419 x 296.
        line("<rect x=\"1\" y=\"1\" width=\"" + std::to_string(w - 1) + "\" height=\"" + std::to_string(h - 1) +
             "\"\nfill=\"none\" stroke=\"blue\" stroke-width=\"2\" />");
        // The slot is checked before it indexes the array. An invalid slot or a null list still
        // gives a valid document holding just the frame.
        if (TDList* list = d_ >= 1 && d_ <= BatchSlot ? DrawingEntities[d_] : nullptr)
            for (const TDrawEntity& e : RecordsOf<TDrawEntity>(list))
                if (ExportShows(e, d_, c_) && !ExportDegenerate(e) && !DrawsNoLine(e)) entity(e);
        line("</svg>");
        // The text is moved out, so a writer serves for one run.
        return std::move(out_);
    }

private:
    void entity(const TDrawEntity& e) {
        div_ = ExportDivisor(e, c_);
        pen_ = PrintPenOf(e, c_);
        colour_ = colourText(pen_.Colour);
        // For texts and dimensions LineType is the letter height, not a line type; the dash worked
        // out for them here is never written.
        dash_ = dashText(e.LineType, pen_);
        // A stroke width of 0 would make the line vanish in SVG, so it never goes below 0.1.
        width_ = std::max(float(pen_.Thickness), 0.1f);
        switch (e.Kind) {
        case ekLine:
            open("line");
            f2("x1", e.X1), f2("y1", e.Y1), f2("x2", e.X2), f2("y2", e.Y2);
            outline();
            return closeEmpty();
        case ekCircle:
            open("circle");
            // A circle is stored as two corners of its box: X1 100 and X2 300 give centre 200 and
            // radius 100, before the divisor.
            f2("cx", (e.X1 + e.X2) / 2), f2("cy", (e.Y1 + e.Y2) / 2), f2("r", std::fabs(e.X2 - e.X1) / 2);
            attr("fill", "none"), attr("stroke", colour_), attr("stroke-dasharray", dash_);
            g15("stroke-width", width_);
            return closeEmpty();
        case ekText: return text(e);
        case ekArc: return arc(e, 1, 0);
        case ekPoint: return point(e.X1, e.Y1);
        case ekDimension: return dimension(e);
        // The tilt is kept in thousandths of a degree and negated because SVG turns clockwise:
        // 30000 becomes -30. Y2 is the ratio of the second radius to the first.
        case ekEllipticalArc: return arc(e, e.Y2, -e.Pattern / 1000.0);
        case ekEllipse: return ellipse(e);
        default: return;
        }
    }

    void text(const TDrawEntity& e) {
        const bool vertical = e.PolyIndex < 0;
        // The same strings place the text and serve as its centre of rotation, so rounding cannot
        // pull the two apart.
        const std::string x = mm(e.X1), y = mm(e.Y1);
        open("text");
        attr("x", x), attr("y", y);
        if (vertical) attr("writing-mode", "tb");
        attr("font-family", "MS-PGothic,MS-Gothic");
        f2mm("font-size", e.LineType / 10.0 / div_ * 0.85);
        attr("fill", colour_), attr("stroke", colour_), attr("stroke-width", "0.1");
        // Stored angles run anticlockwise and SVG's clockwise, hence the minus. Pattern 30 gives
        // -30, or -120 for a vertical text. The cast comes first so that the negation is done in
        // 64 bits.
        rotate(-(long long)e.Pattern - (vertical ? 90 : 0), x, y);
        content(e.Text);
    }

    void point(float x, float y) {
        open("circle");
        f2("cx", x), f2("cy", y);
        // The radius is in tenths of a paper millimetre and skips the divisor, so points have one
        // size at every drawing scale: 3 gives 0.3.
        f2mm("r", c_.PointPrintRadius / 10.0);
        attr("fill", colour_), attr("stroke", colour_), attr("stroke-width", "0.5");
        closeEmpty();
    }

    void dimension(const TDrawEntity& e) {
        open("line");
        f2("x1", e.X1), f2("y1", e.Y1), f2("x2", e.X2), f2("y2", e.Y2);
        attr("stroke", colour_);
        g15("stroke-width", width_);
        closeEmpty();
        point(e.X1, e.Y1);
        point(e.X2, e.Y2);
        // For a dimension Z1 and Z2 are the place of its number.
        const std::string x = mm(e.Z1), y = mm(e.Z2);
        open("text");
        attr("x", x), attr("y", y);
        attr("font-family", "MS-PGothic,MS-Gothic");
        f2mm("font-size", e.LineType / div_);
        attr("stroke", colour_), attr("stroke-width", "0.1");
        rotate(-(long long)e.Pattern, x, y);
        // Measured on the stored coordinates without the divisor, so the number is the drawing's
        // own size and not the length on paper: 3600.4 is written as 3600.
        const double length = std::hypot(double(e.X2) - e.X1, double(e.Y2) - e.Y1);
        content(std::to_string((long long)std::nearbyint(length)));
    }

    // One exact arc command per piece of at most 90 degrees; an elliptical
    // arc's second radius is ratio times the first, turned by degrees.
    void arc(const TDrawEntity& e, double ratio, double turn) {
        // For an arc X1 and Y1 are the centre and X2 is the radius.
        const double cx = e.X1 / div_, cy = e.Y1 / div_, r = e.X2 / div_;
        const double rx = std::fabs(r), ry = std::fabs(r * ratio);
        const double ct = std::cos(turn * degree), st = std::sin(turn * degree);
        // The y part is negated because y runs down the paper: with ratio 1 and no turn, angle 90
        // lies above the centre. The offset is then turned about the centre.
        auto at = [&](double a) {
            const double dx = r * std::cos(a * degree), dy = -r * ratio * std::sin(a * degree);
            return std::pair{cx + dx * ct - dy * st, cy + dx * st + dy * ct};
        };
        const ArcSweep s = ArcSweepOf(e.Z1, e.Z2);
        const double end = s.start + s.span;
        // A sweep of 200 degrees from 10 is cut at 100, 190 and 210. Pieces this short let the
        // large-arc flag stay 0, and a full circle never becomes one arc with equal ends, which
        // SVG would not draw. The min makes the last piece end exactly on end, which stops the
        // loop.
        for (double a0 = s.start; a0 < end;) {
            const double a1 = std::min(a0 + 90, end);
            const auto [x0, y0] = at(a0);
            const auto [x1, y1] = at(a1);
            open("path");
            std::string d = "M ";
            AppendFixed2(d, x0), d += ',', AppendFixed2(d, y0), d += " A ";
            AppendFixed2(d, rx), d += ',', AppendFixed2(d, ry), d += ' ';
            AppendFixed2(d, turn);
            // A mirrored ellipse runs the other way round on the paper.
            d += ratio < 0 ? " 0,1 " : " 0,0 ";
            AppendFixed2(d, x1), d += ',', AppendFixed2(d, y1);
            attr("d", d);
            outline();
            closeEmpty();
            a0 = a1;
        }
    }

    void ellipse(const TDrawEntity& e) {
        // X2 200 with ratio Y2 0.5 and divisor 10 gives radii 20 and 10. The sign is dropped
        // because SVG does not allow a negative radius.
        const double rx = std::fabs(e.X2 / div_), ry = std::fabs(double(e.X2) * e.Y2 / div_);
        // The ellipse is drawn about the origin, turned there and then moved to its centre. With
        // the two transforms exchanged, the centre would swing round the paper's corner.
        std::string t = "translate(";
        AppendFixed2(t, e.X1 / div_), t += ' ', AppendFixed2(t, e.Y1 / div_), t += ") rotate(";
        AppendFixed2(t, -e.Z1), t += ')';
        open("ellipse");
        attr("transform", t);
        f2mm("rx", rx), f2mm("ry", ry);
        outline();
        closeEmpty();
    }

    // "fill", "stroke", "stroke-dasharray" and a two-decimal "stroke-width".
    void outline() {
        attr("fill", "none"), attr("stroke", colour_), attr("stroke-dasharray", dash_);
        std::string w;
        AppendFixed2(w, width_);
        attr("stroke-width", w);
    }

    void rotate(long long angle, const std::string& x, const std::string& y) {
        attr("transform", "rotate(" + std::to_string(angle) + "," + x + "," + y + ")");
    }

    // Ends the tag that open() began, then writes the text and the closing text tag, so it takes
    // the place of closeEmpty(). The cast to unsigned keeps bytes of multibyte UTF-8 characters,
    // negative where char is signed, from being taken for control characters.
    void content(const std::string& text) {
        out_ += ">\r";
        for (char ch : text) {
            switch (ch) {
            case '&': out_ += "&amp;"; break;
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            default:
                // XML has no place for control characters.
                out_ += (unsigned char)ch < 0x20 ? ' ' : ch;
            }
        }
        out_ += "\r</text>\r";
    }

    // Stored units to paper millimetres with two decimals: 12345 at divisor 100 gives 123.45.
    std::string mm(float v) const {
        std::string s;
        AppendFixed2(s, double(v) / div_);
        return s;
    }
    // Leaves the tag unfinished so that attributes can follow; closeEmpty() or content() must end
    // it.
    void open(const char* name) { (out_ += '<') += name; }
    void closeEmpty() { out_ += " />\r"; }
    // The value goes out unescaped, so it must hold no quote, ampersand or angle bracket; callers
    // pass numbers, colours and fixed words.
    void attr(std::string_view name, std::string_view value) {
        ((((out_ += ' ') += name) += "=\"") += value) += '"';
    }
    void f2(std::string_view name, float stored) { attr(name, mm(stored)); }
    // Takes a value already in paper millimetres, where f2 divides a stored one first.
    void f2mm(std::string_view name, double v) {
        std::string s;
        AppendFixed2(s, v);
        attr(name, s);
    }
    void g15(std::string_view name, float v) {
        std::string s;
        AppendFloatG15(s, v);
        attr(name, s);
    }
    void line(const std::string& s) { (out_ += s) += '\r'; }

    uint8_t d_;
    const FileContext& c_;
    std::string out_;
    float div_ = 1;
    PrintPen pen_;
    std::string colour_, dash_;
    float width_ = 0.1f;
};

}  // namespace

std::string SvgDocument(uint8_t d, const FileContext& context) { return SvgWriter(d, context).Run(); }

// Each UTF-16 unit goes out low byte first, whatever the machine's own order: the letter A becomes
// 41 00. A character beyond 16 bits is two units in the QString and passes through as its
// surrogate pair.
std::string SvgUtf16(const std::string& utf8) {
    const QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string out = "\xFF\xFE";
    out.reserve(2 + size_t(s.size()) * 2);
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
    return out;
}

FileResult SaveSvgzFile(uint8_t d, const std::string& path, const FileContext& context) {
    FileResult result;
    std::string compressed, error;
    // The order matters: the slot is checked before it indexes the array, and the file is written
    // only once compression has succeeded. A slot without a list fails here, although SvgDocument
    // alone would give an empty page for it.
    if (d < 1 || d > BatchSlot || !DrawingEntities[d] ||
        !DeflateBytes(SvgUtf16(SvgDocument(d, context)), compressed, error, DeflateWrap::Gzip) ||
        !AtomicWriteFile(path, compressed)) {
        result.Message = SaveFailedMessage();
        return result;
    }
    result.Ok = true;
    result.Status = "保存しました。";
    return result;
}
