// The CP932 codec: conversions both ways, byte lengths and cuts.
#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One text in both encodings. A row is tested in both directions, so it may only hold characters
// that come back unchanged; lossy input belongs in the question mark test.
struct CodecCase {
    const char* what;
    std::string utf8;
    std::string sjis;
};

const CodecCase kRoundTrips[] = {
    {"empty", "", ""},
    {"ASCII incl. backslash and tilde", "C:\\a~b 1.5", "C:\\a~b 1.5"},
    {"kanji", "日本語", "\x93\xfa\x96\x7b\x8c\xea"},
    {"trail byte 0x5C", "表ソ", "\x95\x5c\x83\x5c"},
    {"hiragana and full-width digits", "あ１", "\x82\xa0\x82\x50"},
    {"half-width katakana", "ｱｲﾞ", "\xb1\xb2\xde"},
    {"NEC row: square metre, circled one, No.", "㎡①№", "\x87\x75\x87\x40\x87\x82"},
    {"horizontal bar", "―", "\x81\x5c"},
    {"IBM rows", "髙ⅰ纊", "\xfb\xfc\xfa\x40\xfa\x5c"},
    {"mixed", "Wall 壁 ｶﾍﾞ 3.5㎡", "Wall \x95\xc7 \xb6\xcd\xde 3.5\x87\x75"},
};

TEST(Sjis, ConvertsBothWays) {
    for (const auto& c : kRoundTrips) {
        EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << c.what;
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.what;
    }
}

TEST(Sjis, UnconvertibleAndInvalidInputBecomesQuestionMarks) {
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xffb"
    // would be read as one oversized escape.
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } toSjis[] = {
        {"emoji", "a😀b", "a?b"},
        {"Hangul", "한", "?"},
        {"invalid UTF-8 byte", "a\xff" "b", "a?b"},
        {"surrogate encoded in UTF-8", "\xed\xa0\x80" "x", "???x"},
        {"kanji after an emoji", "😀日", "?\x93\xfa"},
    };
    for (const auto& c : toSjis) EXPECT_EQ(Utf8ToSjis(c.in), c.out) << c.what;

    const struct {
        const char* what;
        std::string in;
        std::string out;
    } fromSjis[] = {
        {"unassigned double-byte code", "a\x85\x40" "b", "a?b"},
        {"lead byte at the end", "ab\x81", "ab?"},
        {"lead byte before a blank", "\x81 x", "? x"},
        {"undefined single bytes", "\x80\xa0\xfd" "A", "???A"},
        {"kanji after a bad byte", "\xff\x93\xfa", "?日"},
    };
    for (const auto& c : fromSjis) EXPECT_EQ(SjisToUtf8(c.in), c.out) << c.what;
}

// Long texts cross the converter's internal buffer many times.
TEST(Sjis, LongTextsConvertLikeTheirPieces) {
    std::string utf8, sjis;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "日本ｱa😀";
        sjis += "\x93\xfa\x96\x7b\xb1" "a?";
    }
    EXPECT_EQ(Utf8ToSjis(utf8), sjis);
    // The emoji was lost as "?" on the way out, so the way back is compared with its own text and
    // not with utf8.
    std::string back;
    for (int i = 0; i < 5000; ++i) back += "日本ｱa?";
    EXPECT_EQ(SjisToUtf8(sjis), back);
}

TEST(Sjis, RandomBytesNeverCrashAndGiveValidText) {
    // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 rng(932);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 64, '\0');
        for (char& b : bytes) b = static_cast<char>(rng());
        std::string utf8 = SjisToUtf8(bytes);
        // Valid UTF-8 converts back without a single unconvertible mark.
        std::string again = Utf8ToSjis(utf8);
        // Texts are compared, not bytes: undefined bytes have already become "?", so again may
        // differ from bytes.
        EXPECT_EQ(SjisToUtf8(again), utf8);
        Utf8ToSjis(bytes);
    }
}

TEST(Sjis, LengthCountsCp932Bytes) {
    // A character without a CP932 code counts as the one byte of its mark: "x😀" is 1 + 1.
    const struct {
        std::string text;
        int bytes;
    } cases[] = {{"", 0}, {"abc", 3}, {"日本", 4}, {"ｱｲｳ", 3}, {"a㎡ｱ", 4}, {"x😀", 2}};
    for (const auto& c : cases) EXPECT_EQ(SjisLength(c.text), c.bytes) << c.text;
}

TEST(Sjis, CutsNeverSplitACharacter) {
    // The text is UTF-8 but the limit counts CP932 bytes. With 5 bytes "ab日本" keeps 2 + 2 and
    // drops 本, which would end at 6. The emoji counts as one byte yet stays itself in the cut, and
    // a negative limit acts like 0.
    const struct {
        std::string text;
        int maxBytes;
        std::string cut;
    } cases[] = {
        {"ab日本", 0, ""},     {"ab日本", 3, "ab"},  {"ab日本", 4, "ab日"}, {"ab日本", 5, "ab日"},
        {"ab日本", 99, "ab日本"}, {"ｱ日", 2, "ｱ"},     {"ｱｲ日", 2, "ｱｲ"},    {"a😀b", 2, "a😀"},
        {"日", -1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SjisCut(c.text, c.maxBytes), c.cut) << c.text << " " << c.maxBytes;

    // Here the text itself is CP932. A lead byte without its trail byte is dropped even when the
    // limit has room for it, as "ab\x81" with 3 shows.
    const struct {
        std::string sjis;
        int maxBytes;
        std::string cut;
    } byteCases[] = {
        {"a\x93\xfa", 2, "a"},         {"a\x93\xfa", 3, "a\x93\xfa"}, {"\x95\x5c" "b", 1, ""},
        {"\xb1\xb2\x93\xfa", 3, "\xb1\xb2"}, {"ab", 0, ""},             {"ab\x81", 3, "ab"},
    };
    for (const auto& c : byteCases) EXPECT_EQ(SjisCutBytes(c.sjis, c.maxBytes), c.cut) << c.maxBytes;
}

}  // namespace
