// The PDF file around the page content: numbers, the deflated stream, the
// twelve objects with their offsets, the cross-reference table and trailer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include "output/export_common.h"
#include "output/pdf.h"
#include "platform/files.h"
#include "store/drawings.h"

void AppendPdfNumber(std::string& out, double v) {
    // A PDF number has no exponent: a place far off the paper stays below
    // 10^15, where "%.15g" would write one.
    constexpr double largest = 999999999999999;
    // NaN has to go before the clamp, which cannot order it.
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, -largest, largest);
    // Adding 0 turns a rounded negative zero into 0.
    const double rounded = std::nearbyint(v * 100) / 100 + 0.0;
    char buf[40];
    // Trailing zeros are dropped by the format: 100.0 gives "100", and 0.125 is rounded to 12
    // hundredths and gives "0.12".
    const int n = std::snprintf(buf, sizeof buf, "%.15g", rounded);
    out.append(buf, size_t(n > 0 ? n : 0));
}

std::string PdfNumber(double v) {
    std::string s;
    AppendPdfNumber(s, v);
    return s;
}

std::string PdfPageLength(float mm) {
    // Formed in extended precision so the product is exact before it is rounded.
    const long double hundredths = std::nearbyintl((long double)mm * (long double)PdfUnitsPerMm * 100.0L);
    const long long h = (long long)hundredths;
    // The remainder carries the sign of h, so it is made positive before it is printed after the
    // point.
    const long long whole = h / 100, frac = std::llabs(h % 100);
    // A whole part of 0 loses the sign, so it is added by hand: h = -50 gives "-0.5".
    std::string s = (h < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (frac != 0) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02lld", frac);
        s += '.';
        s += buf[0];
        // The first decimal is kept even when it is 0, the second only when it is not: 5
        // hundredths give ".05", 20 give ".2" and none give no point at all.
        if (buf[1] != '0') s += buf[1];
    }
    return s;
}

namespace {

// The file's fixed lines, objects 1 to 12; "$MEDIA" and "$LENGTH"/"$STREAM"
// stand for the page size and the content.
constexpr std::string_view objects[12] = {
    "<<\r\n/Type /Catalog\r\n/Outlines 2 0 R\r\n/Pages 3 0 R\r\n>>\r\n",
    "<<\r\n/Type /Outlines\r\n/Count 0\r\n>>\r\n",
    "<<\r\n/Type /Pages\r\n/Kids [4 0 R ]\r\n/Count 1\r\n>>\r\n",
    "<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n$MEDIA/Contents 5 0 R\r\n/Resources <<\r\n/Font <<\r\n"
    "/F0 6 0 R\r\n/F1 7 0 R\r\n/F2 10 0 R\r\n>>\r\n/ProcSet [/PDF /Text]\r\n>>\r\n>>\r\n",
    "<<\r\n$LENGTH/Filter [/FlateDecode ]\r\n>>\r\nstream\r\n$STREAM\r\nendstream\r\n",
    "<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n/LastChar 255\r\n"
    "/BaseFont /Helvetica\r\n/Name /F0\r\n>>\r\n",
    "<<\r\n/BaseFont /Gothic\r\n/DescendantFonts [8 0 R ]\r\n/Type /Font\r\n/Subtype /Type0\r\n"
    "/Encoding /90ms-RKSJ-H\r\n/Name /F1\r\n>>\r\n",
    "<<\r\n/Type /Font\r\n/Subtype /CIDFontType2\r\n/WinCharSet /128\r\n/BaseFont /Gothic\r\n/CIDSystemInfo <<\r\n"
    "/Registry (Adobe)\r\n/Ordering (Japan1)\r\n/Supplement 2\r\n>>\r\n/DW 1000\r\n/W [231 631 500 ]\r\n"
    "/FontDescriptor 9 0 R\r\n>>\r\n",
    "<<\r\n/Type /FontDescriptor\r\n/FontName /Gothic\r\n/Ascent 859\r\n/CapHeight 859\r\n/Descent -141\r\n"
    "/MissingWidth 500\r\n/Flags 5\r\n/ItalicAngle 0\r\n/StemV 78\r\n/FontBBox [0 -141 1000 859 ]\r\n>>\r\n",
    "<<\r\n/Type /Font\r\n/Subtype /Type0\r\n/BaseFont /@Gothic\r\n/Name /F2\r\n/Encoding /90ms-RKSJ-V\r\n"
    "/DescendantFonts [11 0 R ]\r\n>>\r\n",
    "<<\r\n/Type /Font\r\n/Subtype /CIDFontType2\r\n/WinCharSet /128\r\n/BaseFont /@Gothic\r\n/CIDSystemInfo <<\r\n"
    "/Registry (Adobe)\r\n/Ordering (Japan1)\r\n/Supplement 2\r\n>>\r\n/DW 1000\r\n/W [231 631 500 ]\r\n"
    "/FontDescriptor 12 0 R\r\n>>\r\n",
    "<<\r\n/Type /FontDescriptor\r\n/FontName /@MsFont\r\n/Flags 5\r\n/FontBBox [ -143 -143 1015 872 ]\r\n"
    "/StemV 78\r\n/Ascent 872\r\n/CapHeight 872\r\n/Descent -143\r\n/ItalicAngle 0\r\n>>\r\n",
};

void appendWithPlaceholders(std::string& out, std::string_view text, std::string_view media,
                            std::string_view compressed) {
    // One pass over the template, with inserted text going straight to the output and never
    // searched. A '$' byte inside the compressed stream therefore can't be taken for a
    // placeholder.
    while (!text.empty()) {
        const size_t at = text.find('$');
        // With no '$' left, at is npos and this copies the whole rest.
        out.append(text.substr(0, at));
        if (at == std::string_view::npos) return;
        text.remove_prefix(at);
        if (text.substr(0, 6) == "$MEDIA") {
            out.append(media);
            text.remove_prefix(6);
        } else if (text.substr(0, 7) == "$LENGTH") {
            // The length counts the compressed bytes alone, not the line end that the template
            // puts before "endstream".
            out.append("/Length " + std::to_string(compressed.size()) + "\r\n");
            text.remove_prefix(7);
        } else {
            // Whatever is neither of the other two names is taken as "$STREAM", so a template must
            // hold no other '$', and a new placeholder needs its own branch above.
            out.append(compressed);
            text.remove_prefix(7);   // "$STREAM"
        }
    }
}

}  // namespace

std::string PdfDocument(std::string_view compressed, float paperWidth, float paperHeight) {
    const std::string media =
        "/MediaBox [ 0 0 " + PdfPageLength(paperWidth) + " " + PdfPageLength(paperHeight) + " ]\r\n";
    std::string out = "%PDF-1.3\r\n";
    out.reserve(2100 + compressed.size());
    std::array<size_t, 12> offsets{};
    for (size_t i = 0; i < 12; ++i) {
        // The offset is taken before the object's number is written, because the table has to
        // point at the first byte of "1 0 obj". The templates refer to each other by number, so
        // their order in the array is fixed.
        offsets[i] = out.size();
        out += std::to_string(i + 1) + " 0 obj\r\n";
        appendWithPlaceholders(out, objects[i], media, compressed);
        out += "endobj\r\n";
    }
    const size_t xref = out.size();
    // 13 entries: the free entry 0 and the twelve objects. A change in their number also touches
    // /Size in the trailer and the array sizes.
    out += "xref\r\n0 13\r\n0000000000 65535 f\r\n";
    for (size_t offset : offsets) {
        char entry[24];
        // Each entry must be exactly 20 bytes, as readers find entries by position: 10 digits, a
        // space, 5 digits, a space, the letter and the two-byte line end.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
        out += entry;
    }
    // The number after "startxref" is the byte offset of the word "xref", so nothing may be
    // inserted ahead of the table once it is taken.
    out += "trailer\r\n<<\r\n/Size 13\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";
    return out;
}

FileResult SavePdfFile(uint8_t d, const std::string& path, const FileContext& context) {
    FileResult result;
    // PdfPageContent() would give a blank page for an empty slot, so the slot is tested here to
    // make the save fail instead.
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) {
        result.Message = "保存できません。";
        return result;
    }
    std::string compressed, error;
    // /FlateDecode expects the zlib wrapping, not a raw deflate stream. A failure here returns the
    // compressor's own message before the path is touched.
    if (!DeflateBytes(PdfPageContent(d, context), compressed, error, DeflateWrap::Zlib)) {
        result.Message = error;
        return result;
    }
    // The paper size must come from the same context as the content, whose y values were flipped
    // against that height.
    result.Ok = AtomicWriteFile(path, PdfDocument(compressed, context.PaperWidth, context.PaperHeight));
    if (!result.Ok) result.Message = SaveFailedMessage();
    return result;
}
