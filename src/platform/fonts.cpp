#include "platform/fonts.h"
#include <map>
#include <QFontDatabase>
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

// Em size per pixel of cell height (ascent + descent), per family.
double emPerCellPixel(const QString& family) {
    static std::map<QString, double> cache;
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

QFont FontFromLog(const TLogFont& lf) {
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
    if (lf.lfWidth > 0) {
        const double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(int(std::lround(lf.lfWidth * 100.0 / natural)), 1, 4000));
    }
    return f;
}
