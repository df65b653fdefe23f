#include "platform/fonts.h"
#include <atomic>
#include <functional>
#include <map>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QFontMetricsF>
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

int MadeFont::TextWidth(const std::string& text) const {
    std::lock_guard<std::mutex> hold(widthsLock_);
    const auto it = widths_.find(text);
    if (it != widths_.end()) return it->second;
    const int w = metrics.horizontalAdvance(QString::fromStdString(text));
    if (!cache().keep) return w;
    if (widths_.size() >= kWidthsKept) widths_.clear();
    widths_.emplace(text, w);
    return w;
}

std::shared_ptr<const MadeFont> FontFor(const TLogFont& lf) {
    FontCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    watchChanges(c);
    if (!c.keep) return std::make_shared<const MadeFont>(lf);
    const auto it = c.fonts.find(lf);
    if (it != c.fonts.end()) return it->second;
    if (c.fonts.size() >= kFontsKept) c.fonts.clear();
    return c.fonts.emplace(lf, std::make_shared<const MadeFont>(lf)).first->second;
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
