// Fonts: the Windows Japanese face names, their vertical variants and sizes.
#include <algorithm>
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include "platform/fonts.h"

// Takes the path from a Windows face name to a usable Qt font in stages: the name is resolved to
// an installed family, checked in the list of screen fonts, turned into a sized and styled font,
// and last fetched through the cache of made fonts. The results depend on the machine, as the IPA
// families and DejaVu Sans must be installed for the expectations to hold.
TEST(Fonts, JapaneseFacesResolveToTheInstalledFamilies) {
    struct Case { const char* face; const char* family; };
    const Case cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ 明朝", "IPAMincho"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"@ＭＳ ゴシック", "IPAGothic"}, {"@ＭＳ Ｐ明朝", "IPAPMincho"},
        {"IPAMincho", "IPAMincho"}, {"No Such Face", "IPAGothic"}, {"", "IPAGothic"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.face);
        EXPECT_EQ(ResolveFontFace(k.face).toStdString(), k.family);
        // QFontInfo tells the family Qt really matched, not the one asked for, so this also fails
        // when the right name is resolved but the family is not installed.
        EXPECT_EQ(QFontInfo(FontFromLog(TLogFont{.lfHeight = -12, .lfFaceName = k.face})).family().toStdString(), k.family);
    }
}

TEST(Fonts, ScreenListHasTheWindowsNamesAndVerticalVariants) {
    const std::vector<std::string>& list = ScreenFonts();
    auto has = [&](const std::string& n) { return std::find(list.begin(), list.end(), n) != list.end(); };
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "IPAGothic"}) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(has(face));
        EXPECT_TRUE(has(std::string("@") + face));
    }
    EXPECT_TRUE(has("DejaVu Sans"));
    EXPECT_FALSE(has("@DejaVu Sans"));   // no Japanese: no vertical variant
    EXPECT_TRUE(IsVerticalFace("@ＭＳ 明朝"));
    EXPECT_FALSE(IsVerticalFace("ＭＳ 明朝"));
}

TEST(Fonts, LogFontHeightAndStyle) {
    TLogFont lf;
    lf.lfFaceName = "ＭＳ ゴシック";
    lf.lfHeight = -30;   // character height
    EXPECT_EQ(FontFromLog(lf).pixelSize(), 30);
    lf.lfHeight = 30;    // cell height: the character is smaller
    const QFont cell = FontFromLog(lf);
    EXPECT_LT(cell.pixelSize(), 30);
    QFontMetrics fm(cell);
    // Pixel sizes are whole numbers, so the cell of 30 can be missed by a rounding step.
    EXPECT_NEAR(fm.ascent() + fm.descent(), 30, 1);
    lf.lfWeight = 700;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 1;
    const QFont styled = FontFromLog(lf);
    EXPECT_EQ(styled.weight(), QFont::Bold);
    EXPECT_TRUE(styled.italic() && styled.underline() && styled.strikeOut());
}

// Fonts are kept by face, size and style, one for every angle (the canvas
// turns the text), and dropped when the installed fonts change.
TEST(Fonts, MadeFontsKeptUntilTheFontListChanges) {
    const TLogFont lf{.lfHeight = -14, .lfFaceName = "ＭＳ 明朝"};
    // Holding this pointer matters to the end of the test: while the old font lives, a new one
    // cannot get its address, so unequal pointers prove a new font.
    const std::shared_ptr<const MadeFont> first = FontFor(lf);
    EXPECT_EQ(FontFor(lf), first);
    EXPECT_EQ(FontFor(TLogFont{.lfHeight = -14, .lfEscapement = 900, .lfFaceName = "ＭＳ 明朝"}), first);
    // Each of these differs from lf in one field only, so a field left out of the cache's key
    // fails here.
    for (const TLogFont& other : {TLogFont{.lfHeight = -15, .lfFaceName = "ＭＳ 明朝"},
                                  TLogFont{.lfHeight = -14, .lfWidth = 6, .lfFaceName = "ＭＳ 明朝"},
                                  TLogFont{.lfHeight = -14, .lfWeight = 700, .lfFaceName = "ＭＳ 明朝"},
                                  TLogFont{.lfHeight = -14, .lfItalic = 1, .lfFaceName = "ＭＳ 明朝"},
                                  TLogFont{.lfHeight = -14, .lfUnderline = 1, .lfFaceName = "ＭＳ 明朝"},
                                  TLogFont{.lfHeight = -14, .lfStrikeOut = 1, .lfFaceName = "ＭＳ 明朝"},
                                  TLogFont{.lfHeight = -14, .lfFaceName = "ＭＳ ゴシック"}})
        EXPECT_NE(FontFor(other), first);
    EXPECT_EQ(first->font, FontFromLog(lf));
    EXPECT_EQ(first->TextWidth("居間12"), QFontMetrics(FontFromLog(lf)).horizontalAdvance(QString("居間12")));
    const uint64_t generation = FontCacheGeneration();
    emit qGuiApp->fontDatabaseChanged();
    // No event loop runs between the signal and this line, so the change must already count when
    // the emit returns.
    EXPECT_NE(FontCacheGeneration(), generation);
    EXPECT_NE(FontFor(lf), first);
}
