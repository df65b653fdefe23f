#include "platform/fonts.h"
#include "platform/font_tables.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QFontMetricsF>
#include <QRawFont>
#include <QStringList>

namespace {

// The Windows Japanese faces that drawings and settings name, and the
// installed faces that stand in for them.
struct FaceAlias { const char* windowsName; const char* asciiName; const char* family; };
constexpr FaceAlias kAliases[] = {
    {"ＭＳ ゴシック", "MS Gothic", "IPAGothic"},
    {"ＭＳ 明朝", "MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"},
    {"ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho"},
};
constexpr const char* kDefaultFamily = "IPAGothic";

std::string stripVertical(const std::string& face) {
    return IsVerticalFace(face) ? face.substr(1) : face;
}

}  // namespace

bool IsVerticalFace(const std::string& face) { return !face.empty() && face[0] == '@'; }

const std::vector<std::string>& ScreenFonts() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> names;
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        for (const FaceAlias& a : kAliases)
            if (QFontDatabase::hasFamily(a.family)) names.push_back(a.windowsName);
        for (const QString& f : QFontDatabase::families()) names.push_back(f.toStdString());
        std::vector<std::string> vertical;
        for (const std::string& n : names) {
            const QString family = ResolveFontFace(n);
            if (japanese.contains(family)) vertical.push_back("@" + n);
        }
        names.insert(names.end(), vertical.begin(), vertical.end());
        return names;
    }();
    return list;
}

QString ResolveFontFace(const std::string& face) {
    const std::string name = stripVertical(face);
    for (const FaceAlias& a : kAliases)
        if (name == a.windowsName || name == a.asciiName) return QString::fromLatin1(a.family);
    const QString q = QString::fromStdString(name);
    if (!q.isEmpty() && QFontDatabase::hasFamily(q)) return q;
    return QString::fromLatin1(kDefaultFamily);
}

namespace {

// Em size per pixel of cell height (ascent + descent), per family; measured
// again, as the made fonts are, when the installed fonts change.
std::map<QString, double>& cellRatios() {
    static std::map<QString, double> ratios;
    return ratios;
}

double emPerCellPixel(const QString& family) {
    std::map<QString, double>& cache = cellRatios();
    auto it = cache.find(family);
    if (it != cache.end()) return it->second;
    QFont f(family);
    f.setPixelSize(1000);
    QFontMetricsF fm(f);
    const double cell = fm.ascent() + fm.descent();
    const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
    cache.emplace(family, ratio);
    return ratio;
}

}  // namespace

namespace {

// The QFont of a record and the natural average width it was stretched from.
QFont buildFont(const TLogFont& lf, double& natural) {
    const QString family = ResolveFontFace(lf.lfFaceName);
    QFont f(family);
    int px;
    if (lf.lfHeight < 0) px = -lf.lfHeight;
    else if (lf.lfHeight > 0) px = int(std::lround(lf.lfHeight * emPerCellPixel(family)));
    else px = 12;
    f.setPixelSize(std::max(1, px));
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(int(lf.lfWeight), 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // Drawings are pixel pictures: no smoothing, and the same pixels every time.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    natural = QFontMetricsF(f).averageCharWidth();
    if (lf.lfWidth > 0 && natural > 0)
        f.setStretch(std::clamp(int(std::lround(lf.lfWidth * 100.0 / natural)), 1, 4000));
    return f;
}

}  // namespace

QFont FontFromLog(const TLogFont& lf) {
    double natural;
    return buildFont(lf, natural);
}

// ---------------------------------------------------------------------------
// Made fonts kept

namespace {

// More texts than this per font and the kept widths start again.
constexpr size_t kWidthsKept = 4096;
// More fonts than this and the kept ones start again: a drawing uses a handful.
constexpr size_t kFontsKept = 512;

struct LogFontHash {
    size_t operator()(const TLogFont& lf) const {
        size_t h = std::hash<std::string>()(lf.lfFaceName);
        for (int32_t v : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight})
            h = h * 1000003u ^ uint32_t(v);
        for (uint8_t v : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                          lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
            h = h * 31u ^ v;
        return h;
    }
};

struct FontCache {
    std::mutex lock;
    std::unordered_map<TLogFont, std::shared_ptr<const MadeFont>, LogFontHash> fonts;
    std::atomic<uint64_t> generation{1};
    bool keep = true;
    QPointer<QGuiApplication> watched;   // null again once that application is gone
};

FontCache& cache() {
    static FontCache c;
    return c;
}

// Installed fonts that come or go and a screen of another resolution make
// other fonts from the same records.
void watchChanges(FontCache& c) {
    if (!qGuiApp || c.watched == qGuiApp) return;
    c.watched = qGuiApp;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, ClearFontCache);
    auto watchScreen = [](QScreen* s) {
        if (!s) return;
        QObject::connect(s, &QScreen::logicalDotsPerInchChanged, qGuiApp, ClearFontCache);
        QObject::connect(s, &QScreen::physicalDotsPerInchChanged, qGuiApp, ClearFontCache);
    };
    for (QScreen* s : QGuiApplication::screens()) watchScreen(s);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [watchScreen](QScreen* s) {
        watchScreen(s);
        ClearFontCache();
    });
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, ClearFontCache);
}

}  // namespace

MadeFont::MadeFont(const TLogFont& lf)
    : naturalWidth(0), font(buildFont(lf, naturalWidth)), metrics(font), ascent(metrics.ascent()),
      descent(metrics.descent()) {}

// ---------------------------------------------------------------------------
// Texts summed from their characters' advances
//
// Shaping a text of characters that map one to one onto glyphs of the face,
// none of which begins a substitution or positioning the face applies
// unasked, gives each glyph the advance it has alone: the text's advance is
// then the sum of its characters' advances, each shaped once, and a drawing
// of texts all different measures each without shaping it.

namespace {

constexpr int64_t NotSummed = -1, NotAsked = -2;

// Characters of the scripts the plain shaper takes, drawn as they come.
bool summable(char32_t c) {
    if (c > 0xFFFF || QChar::isSurrogate(c)) return false;
    switch (QChar::script(c)) {
    case QChar::Script_Common: case QChar::Script_Latin: case QChar::Script_Greek: case QChar::Script_Cyrillic:
    case QChar::Script_Han: case QChar::Script_Hiragana: case QChar::Script_Katakana: break;
    default: return false;
    }
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier: case QChar::Letter_Other: case QChar::Number_DecimalDigit:
    case QChar::Number_Letter: case QChar::Number_Other: case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash: case QChar::Punctuation_Open: case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote: case QChar::Punctuation_FinalQuote: case QChar::Punctuation_Other:
    case QChar::Symbol_Math: case QChar::Symbol_Currency: case QChar::Symbol_Modifier: case QChar::Symbol_Other:
        return c != 0x2044;   // the fraction slash turns its neighbours into a fraction
    case QChar::Separator_Space: return c == 0x20 || c == 0x3000;
    default: return false;
    }
}

// The next character of UTF-8 text, or false at its end or at a byte
// sequence that is not one.
bool nextChar(const std::string& s, size_t& i, char32_t& c) {
    if (i >= s.size()) return false;
    const uchar b = uchar(s[i]);
    const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + size_t(n) > s.size()) return false;
    c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n; ++k) {
        const uchar t = uchar(s[i + size_t(k)]);
        if ((t & 0xC0) != 0x80) return false;
        c = c << 6 | (t & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n]) return false;   // overlong
    i += size_t(n);
    return true;
}

}  // namespace

// The characters' advances and glyphs of a kept font, filled as they are met.
class FontAdvances {
public:
    // Under the font's widthsLock_: the text's advance in 1/64 pixels, and
    // each character's glyph and pen position when asked, or false when
    // shaping may give it otherwise.
    bool Sum(const QFont& font, const std::string& text, int64_t& sum, TextGlyphs* out = nullptr) {
        sum = 0;
        char32_t c;
        size_t i = 0;
        while (nextChar(text, i, c)) {
            const Char& a = of(font, c);
            if (a.advance < 0) return false;
            if (out) {
                out->glyphs.append(a.glyph);
                out->positions.append(QPointF(sum / 64.0, 0));
            }
            sum += a.advance;
        }
        if (out) out->face = face_;
        return i == text.size();
    }

private:
    struct Char {
        int64_t advance = NotAsked;
        quint32 glyph = 0;
    };
    const Char& of(const QFont& font, char32_t c) {
        static const Char notSummed{NotSummed, 0};
        if (!read_) readFace(font);
        if (pages_.empty() || c > 0xFFFF) return notSummed;
        std::unique_ptr<Char[]>& page = pages_[c >> 8];
        if (!page) page = std::make_unique<Char[]>(256);
        Char& a = page[c & 0xFF];
        if (a.advance != NotAsked) return a;
        a.advance = NotSummed;
        if (!summable(c)) return a;
        const QString s = QString::fromUcs4(&c, 1);
        const QList<quint32> glyphs = face_.glyphIndexesForString(s);
        if (glyphs.size() != 1 || glyphs[0] == 0 || triggers_[glyphs[0]]) return a;
        // Shaped alone; 1/64 pixels are exact in a double.
        const double advance = QFontMetricsF(font).horizontalAdvance(s) * 64;
        if (advance >= 0 && advance < 1e15 && advance == std::floor(advance)) a.advance = int64_t(advance);
        a.glyph = glyphs[0];
        return a;
    }
    void readFace(const QFont& font) {
        read_ = true;
        face_ = QRawFont::fromFont(font);   // the face itself, without fallbacks
        if (!face_.isValid()) return;
        for (const char* aat : {"morx", "mort", "kerx", "kern", "trak"})
            if (!face_.fontTable(aat).isEmpty()) return;
        std::vector<bool> glyphs(65536, false);
        if (!AddShapingTriggers(face_.fontTable("GSUB"), false, glyphs) ||
            !AddShapingTriggers(face_.fontTable("GPOS"), true, glyphs))
            return;
        triggers_ = std::move(glyphs);
        pages_.resize(256);
    }

    bool read_ = false;
    QRawFont face_;
    std::vector<bool> triggers_;
    std::vector<std::unique_ptr<Char[]>> pages_;   // by the high byte; empty: nothing summed
};

namespace {

struct KeptFont : MadeFont {
    explicit KeptFont(const TLogFont& lf) : MadeFont(lf) { advances_ = &advances; }
    FontAdvances advances;
};

}  // namespace

int MadeFont::TextWidth(const std::string& text) const {
    std::lock_guard<std::mutex> hold(widthsLock_);
    // Rounded as shaping rounds its 1/64 pixels: halves up.
    int64_t sum = 0;
    if (advances_ && advances_->Sum(font, text, sum)) return int((sum + 32) >> 6);
    const auto it = widths_.find(text);
    if (it != widths_.end()) return it->second;
    const int w = metrics.horizontalAdvance(QString::fromStdString(text));
    if (!cache().keep) return w;
    if (widths_.size() >= kWidthsKept) widths_.clear();
    widths_.emplace(text, w);
    return w;
}

bool MadeFont::GlyphsOf(const std::string& text, TextGlyphs& out) const {
    std::lock_guard<std::mutex> hold(widthsLock_);
    out.glyphs.clear();
    out.positions.clear();
    int64_t sum = 0;
    if (!advances_ || !advances_->Sum(font, text, sum, &out)) return false;
    out.width = int((sum + 32) >> 6);
    return true;
}

std::shared_ptr<const MadeFont> FontFor(const TLogFont& lf) {
    FontCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    watchChanges(c);
    if (!c.keep) return std::make_shared<const MadeFont>(lf);
    // The canvas turns the text itself: one font serves a face and size at every angle.
    const TLogFont key{.lfHeight = lf.lfHeight, .lfWidth = lf.lfWidth, .lfWeight = lf.lfWeight, .lfItalic = lf.lfItalic,
                       .lfUnderline = lf.lfUnderline, .lfStrikeOut = lf.lfStrikeOut, .lfFaceName = lf.lfFaceName};
    const auto it = c.fonts.find(key);
    if (it != c.fonts.end()) return it->second;
    if (c.fonts.size() >= kFontsKept) c.fonts.clear();
    return c.fonts.emplace(key, std::make_shared<const KeptFont>(key)).first->second;
}

uint64_t FontCacheGeneration() { return cache().generation.load(std::memory_order_relaxed); }

void ClearFontCache() {
    FontCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    c.fonts.clear();
    cellRatios().clear();
    ++c.generation;
}

void KeepMadeFonts(bool on) {
    FontCache& c = cache();
    {
        std::lock_guard<std::mutex> hold(c.lock);
        c.keep = on;
    }
    ClearFontCache();
}
