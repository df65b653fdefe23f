// Fonts: the LOGFONT-like record the program builds, the screen font list
// with the Windows Japanese face names and their "@" vertical variants, and
// the mapping of those names onto the installed faces.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

struct TLogFont {
    int32_t lfHeight = 0;        // < 0: character height in pixels; > 0: cell height; 0: default
    int32_t lfWidth = 0;         // average character width in pixels; 0: the face's own
    int32_t lfEscapement = 0;    // angle of the text line in 0.1 degree, counter-clockwise
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;        // 0 or 400 normal, 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 1;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName;      // UTF-8; "@" in front: vertical writing
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

// Installed face names as the program lists them: every family, the Windows
// Japanese names, and "@" + name for every face that writes Japanese.
const std::vector<std::string>& ScreenFonts();
// The installed family that draws a face name (the "@" is ignored).
QString ResolveFontFace(const std::string& face);
bool IsVerticalFace(const std::string& face);
// The QFont of a record, sized in pixels, without escapement (the canvas turns the text).
QFont FontFromLog(const TLogFont& lf);

class FontAdvances;

// The glyphs of a text in the face that draws it, each at the pen position
// shaping gives it, from the text's start on the baseline.
struct TextGlyphs {
    QRawFont face;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    int width = 0;   // the text's advance, rounded as shaping rounds it
};

// A font made from a record, with the measures the renderer takes from it.
// Texts of a drawing share a handful of fonts: each is made once and kept for
// its face, size and style, so a repaint only draws.
class MadeFont {
public:
    explicit MadeFont(const TLogFont& lf);
    double naturalWidth;   // the face's average character width at this height, unstretched
    QFont font;
    QFontMetrics metrics;
    int ascent, descent;
    // The advance of a text, kept per text: room names and dimension values recur.
    int TextWidth(const std::string& text) const;
    // The glyphs of a text whose characters the face shapes one by one, each
    // alone, so that drawing them gives the pixels of drawing the text; false
    // for any other text (and for a font not kept).
    bool GlyphsOf(const std::string& text, TextGlyphs& out) const;

protected:
    FontAdvances* advances_ = nullptr;   // the characters' advances of a kept font

private:
    mutable std::mutex widthsLock_;
    mutable std::unordered_map<std::string, int> widths_;
};

// The made font of a record, kept while the font list and the screen's
// resolution stay as they were.
std::shared_ptr<const MadeFont> FontFor(const TLogFont& lf);
// Changes whenever the kept fonts are dropped: a holder of a made font makes
// it again after a change.
uint64_t FontCacheGeneration();
void ClearFontCache();
// Tests only: with keeping off every call makes the font afresh.
void KeepMadeFonts(bool on);
