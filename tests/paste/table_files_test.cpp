// The table window's files: the workbook reader's records and events, the
// number form, CSV lines, and the window's open and save of both.
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include "paste/csv.h"
#include "paste/number_text.h"
#include "paste/qelgrid.h"
#include "paste/xbiff.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/speedbutton.h"
#include "platform/sjis.h"
#include "state/figure_settings.h"
#include "support/app_fixture.h"
#include "support/compound_writer.h"
#include "window/mdichild.h"

namespace {

using namespace std::string_literals;

// Low byte first, as BIFF stores its numbers: le(0x0809, 2) gives 09 08. Bytes above n are dropped
// without notice, so a body passed to rec() must stay below 65,536 bytes for its length field to
// be right.
std::string le(uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}
std::string rec(uint32_t id, const std::string& body) { return le(id, 2) + le(uint32_t(body.size()), 2) + body; }
std::string dbl(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return le(uint32_t(bits), 4) + le(uint32_t(bits >> 32), 4);
}
// BOF records: BIFF8 globals and worksheet, BIFF5 worksheet, BIFF2.
std::string bof8(uint32_t type) { return rec(0x0809, le(0x0600, 2) + le(type, 2) + std::string(12, '\0')); }
// The type tells what the substream is: 5 the workbook globals, 0x10 a worksheet, 0x20 a chart.
std::string bof5(uint32_t type) { return rec(0x0809, le(0x0500, 2) + le(type, 2) + std::string(4, '\0')); }
std::string bof2() { return rec(0x0009, le(0x0002, 2) + le(0x0010, 2)); }
std::string eof() { return rec(0x000A, ""); }
std::string rk(uint32_t row, uint32_t col, uint32_t v) { return rec(0x027E, le(row, 2) + le(col, 2) + le(15, 2) + le(v, 4)); }

// Runs one TXBiff read and writes each event down as a line of text in the order it came, so that
// tests can compare whole logs. One object serves one read: a second would join the earlier placed
// texts to their lines again and go on with the old cell count.
struct Events {
    std::vector<std::string> log;   // "cell s r c data", "width s c w", "name n", "progress p"
    int cancelAtCell = -1;
    int cells = 0;
    std::string failure;
    // The texts laid by the reader in strings the handler gives, which hold
    // leftovers longer and shorter than the texts.
    bool place = false;
    // Each entry is the index of a log line and the string lent to the reader for it. The reader
    // gets pointers to these strings, and emplace_back on a deque leaves earlier elements where
    // they are, which a vector's might not.
    std::deque<std::pair<size_t, std::string>> placed;
    void read(const std::string& file, int formatClass = 0) {
        TXBiff x;
        auto cellEvent = [this](int32_t s, int32_t r, int32_t c, const std::string& d, bool& cancel) {
            log.push_back("cell " + std::to_string(s) + " " + std::to_string(r) + " " + std::to_string(c) + " " + d);
            if (cells++ == cancelAtCell) cancel = true;
        };
        // There are two handler forms: one returns a string for the reader to fill, the other
        // receives the finished text. The first cannot know the text during the event, so it logs
        // the line without it, and the texts are joined on after the read.
        if (place)
            x.OnReadCell = [this, cellEvent](TXBiff&, int32_t s, int32_t r, int32_t c, int32_t, bool& cancel) {
                cellEvent(s, r, c, "", cancel);
                // The count has already gone up, so the first cell gets the long leftover, the
                // second the short one, and so on by turns. A text appended to the leftover, or
                // not cut to its length, would show in the log.
                placed.emplace_back(log.size() - 1, cells % 2 ? "a leftover longer than a short string's room" : "left");
                return &placed.back().second;
            };
        else
            x.OnReadCell = [cellEvent](TXBiff&, int32_t s, int32_t r, int32_t c, int32_t, const std::string& d,
                                       bool& cancel) { cellEvent(s, r, c, d, cancel); };
        x.OnReadColW = [this](TXBiff&, int32_t s, int32_t c, int32_t w) {
            log.push_back("width " + std::to_string(s) + " " + std::to_string(c) + " " + std::to_string(w));
        };
        x.OnReadSheetName = [this](TXBiff&, const std::string& n) { log.push_back("name " + n); };
        x.OnProgress = [this](TXBiff&, int32_t p) { log.push_back("progress " + std::to_string(p)); };
        failure = formatClass ? x.ReadStream(file, formatClass) : x.ReadBytes(file);
        for (const auto& [at, text] : placed) log[at] += text;
    }
    std::vector<std::string> only(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.rfind(kind, 0) == 0) out.push_back(l);
        return out;
    }
};

TEST(WorkbookNumbers, GeneralFormAndRK) {
    // Fifteen significant digits, the exponent in three digits without a plus sign. The fixed form
    // holds from 0.0001 to below 1e15, so 999999999999999 is written out and 1e15 is not.
    const struct {
        double v;
        const char* text;
    } numbers[] = {{1e20, "1E020"}, {0.00001, "1E-005"}, {0.0001, "0.0001"}, {1.23456789012345678e17, "1.23456789012346E017"},
                   {0.5, "0.5"},    {0, "0"},            {-1.5e-7, "-1.5E-007"}, {999999999999999, "999999999999999"},
                   {1e15, "1E015"}};
    for (const auto& n : numbers) EXPECT_EQ(GeneralNumberText(n.v), n.text) << n.text;
    // Bit 0 of an RK value means divide by 100; bit 1 means that the upper 30 bits are a signed
    // whole number and not the top of a double. 0x196 is 406 with bit 1 set, and 406 >> 2 = 101;
    // 0x197 has bit 0 as well, hence 1.01. 0xFFFFFFFE shows that the shift keeps the sign.
    const struct {
        uint32_t rk;
        const char* text;
    } rks[] = {{0x196, "101"}, {0x197, "1.01"}, {0x3FF00000, "1"}, {0x3FF00001, "0.01"}, {0xFFFFFFFE, "-1"}};
    for (const auto& r : rks) EXPECT_EQ(DecodeRK(r.rk), r.text) << r.text;
}

// The fast decimal forms give exactly what "%.15g" gives: short decimals of
// every scale, their neighbours, the fixed/scientific borders, random bits.
TEST(WorkbookNumbers, SameAsPrintf) {
    // Turns printf's exponent into the reader's form: "1e+20" is cut at the e, atoi reads +20, and
    // the result is "1E020"; "1e-05" becomes "1E-005".
    auto printed = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.15g", v);
        std::string s = b;
        const size_t e = s.find('e');
        if (e == std::string::npos) return s;
        const int x = std::atoi(s.c_str() + e + 1);
        std::snprintf(b, sizeof b, "%s%03d", x < 0 ? "E-" : "E", std::abs(x));
        return s.substr(0, e) + b;
    };
    std::vector<double> values = {0.1, 0.3, 0.1 + 0.2, 1.0 / 3, 99999999999999.9, 99999999999999.95, 0.00009999999999999999,
                                  0.0001, 123456789012345.6, 0.123456789012345, 1.000000000000001, -0.0, 4.9e-324};
    // A xorshift generator with a fixed seed gives the same numbers in every run, so a failure can
    // be repeated. The seed must not be 0, which would stay 0 for good.
    uint64_t seed = 88172645463325252u;
    auto next = [&seed] { return seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17; };
    for (int i = 0; i < 100000; ++i) {
        // digits runs from 1 to 17 and k from -4 to 19, so the values go past the 15 digits
        // printed and across both borders of the fixed form.
        const int digits = 1 + int(next() % 17), k = int(next() % 24) - 4;
        const int64_t m = int64_t(next() % uint64_t(std::pow(10.0, digits))) * (next() & 1 ? -1 : 1);
        // Positive powers of ten up to 10^22 are exact in a double and negative ones are not, so
        // 125 with k = 2 is divided by 100 to give 1.25 instead of being multiplied by an inexact
        // 0.01.
        const double v = k >= 0 ? double(m) / std::pow(10.0, k) : double(m) * std::pow(10.0, -k);
        uint64_t bits = next();
        double random;
        std::memcpy(&random, &bits, 8);
        // The double just above v is a near miss of a short decimal, which a shortcut could take
        // for the decimal itself. Random bits may also be infinite or NaN, and those are left out.
        for (const double w : {v, std::nextafter(v, 1e300), random})
            if (std::isfinite(w)) values.push_back(w);
    }
    for (const double v : values) ASSERT_EQ(GeneralNumberText(v), printed(v)) << v;
}

// The reader makes the texts of short numbers itself (whole numbers, one or
// two decimals); every NUMBER, RK and MULRK cell still has the general form's
// text, about the borders of those shortcuts too.
TEST(WorkbookNumbers, CellsHaveTheGeneralForm) {
    std::vector<double> values = {0, -0.0, 0.5, -0.05, 0.1 + 0.2, 0.0001, 0.00015, 0.00009, 999999.99, 1e6 + 0.5,
                                  9999999, 10000000, -9999999, -10000000, 1e7 - 0.5, 2.675, 1.005, 1e14 + 0.5,
                                  -2147483648.0, 2147483648.0, 12.30, 100.01, 5e-324, NAN, INFINITY};
    uint64_t seed = 88172645463325252u;
    auto next = [&seed] { return seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17; };
    for (int i = 0; i < 3000; ++i) {
        const int64_t m = int64_t(next() % 2000000000) - 1000000000;
        // The remainder by a power of two from 1 to 2^33 spreads the sizes from 0 up to a thousand
        // million, and the division gives up to three decimals, one more than the shortcuts
        // handle.
        values.push_back(double(m % (int64_t(1) << (next() % 34))) / std::pow(10.0, double(next() % 4)));
    }
    std::string stream = bof8(0x10);
    std::vector<std::string> want;
    // Each row holds a NUMBER in column 0, an RK in column 1 and a one-cell MULRK in column 2. The
    // MULRK value has bit 1 flipped, so the same bits are read once as a whole number and once as
    // a double. want is filled in the order of the records, because got keeps no positions.
    for (size_t i = 0; i < values.size(); ++i) {
        stream += rec(0x0203, le(i, 2) + le(0, 2) + le(15, 2) + dbl(values[i]));
        want.push_back(GeneralNumberText(values[i]));
        const uint32_t r = uint32_t(next());
        stream += rk(uint32_t(i), 1, r) + rec(0x00BD, le(i, 2) + le(2, 2) + le(15, 2) + le(r ^ 2, 4) + le(2, 2));
        want.push_back(DecodeRK(r));
        want.push_back(DecodeRK(r ^ 2));
    }
    std::vector<std::string> got;
    TXBiff x;
    x.OnReadCell = [&](TXBiff&, int32_t, int32_t, int32_t, int32_t, const std::string& d, bool&) { got.push_back(d); };
    ASSERT_EQ(x.ReadStream(stream + eof(), 8), "");
    EXPECT_EQ(got, want);
    // The same texts laid in strings that held other texts, longer and shorter.
    Events placed;
    placed.place = true;
    placed.read(stream + eof(), 8);
    std::vector<std::string> laid;
    // A log line reads "cell s r c text". The search from 5, where s begins, finds the space after
    // s, the next two those after r and c, and the text starts one further.
    for (const std::string& l : placed.only("cell")) laid.push_back(l.substr(l.find(' ', l.find(' ', l.find(' ', 5) + 1) + 1) + 1));
    EXPECT_EQ(laid, want);
}

// One table of streams and the cell events they give.
TEST(WorkbookReader, RecordsBecomeEvents) {
    const std::string cp932Label = Utf8ToSjis("図面");
    // Two counts, then each string as its length in characters, an option byte and the characters:
    // option 0 means one byte for each, 1 means two.
    const std::string sstBody = le(2, 4) + le(2, 4) + le(3, 2) + "\0abc"s + le(2, 2) + "\x01" + le(0x56F3, 2) + le(0x9762, 2);
    // In a formula's eight result bytes, FF FF at the end marks a result that is no number, and
    // the first byte tells its kind: 0 a string, held by the STRING record that follows, 1 a
    // Boolean, 2 an error, reported as empty text. The double just above 1 also begins with byte 1
    // but ends in F0 3F, so it stays a number. In the BIFF5 row the chart's BOF opens no new
    // sheet: its cell comes under sheet 1, and the worksheet after it is sheet 2.
    const struct {
        const char* what;
        std::string stream;
        int formatClass;
        std::vector<std::string> cells;
    } rows[] = {
        {"BIFF2 integer, number, label", bof2() + rec(0x0002, le(0, 2) + le(1, 2) + le(0, 3) + le(0xFFFF, 2)) +
             rec(0x0003, le(1, 2) + le(0, 2) + le(0, 3) + dbl(1e20)) +
             rec(0x0004, le(2, 2) + le(0, 2) + le(0, 3) + le(4, 1) + cp932Label) + eof(),
         2, {"cell 1 0 1 65535", "cell 1 1 0 1E020", "cell 1 2 0 図面"}},
        {"BIFF2 formula: booleans, a string result, an error", bof2() +
             rec(0x0006, le(0, 2) + le(0, 2) + le(0, 3) + std::string("\x01\x00\x01\x00\x00\x00\xFF\xFF", 8) + "\0\0"s) +
             rec(0x0006, le(1, 2) + le(0, 2) + le(0, 3) + std::string("\x01\x00\x00\x00\x00\x00\xFF\xFF", 8) + "\0\0"s) +
             rec(0x0006, le(2, 2) + le(0, 2) + le(0, 3) + std::string("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8)) +
             rec(0x0007, le(2, 1) + "ok") +
             rec(0x0006, le(3, 2) + le(0, 2) + le(0, 3) + std::string("\x02\x00\x07\x00\x00\x00\xFF\xFF", 8)) +
             rec(0x0006, le(4, 2) + le(0, 2) + le(0, 3) + dbl(2.5)) +
             // A number whose first byte is 1 is no Boolean.
             rec(0x0006, le(5, 2) + le(0, 2) + le(0, 3) + dbl(1.0000000000000002)),
         2, {"cell 1 0 0 TRUE", "cell 1 1 0 FALSE", "cell 1 2 0 ok", "cell 1 3 0 ", "cell 1 4 0 2.5", "cell 1 5 0 1"}},
        {"BIFF5: sheet name without option byte, two sheets",
         bof5(5) + rec(0x0085, le(0, 4) + le(0, 2) + le(2, 1) + "S1") + rec(0x0085, le(0, 4) + le(0x0200, 2) + le(1, 1) + "C") +
             eof() + bof5(0x10) + rk(0, 0, 0x196) + eof() + bof5(0x20) + rk(9, 9, 0x196) + eof() + bof5(0x10) +
             rec(0x0204, le(0, 2) + le(1, 2) + le(0, 2) + le(2, 2) + "xy") + eof(),
         5, {"name S1", "cell 1 0 0 101", "cell 1 9 9 101", "cell 2 0 1 xy"}},
        {"BIFF8: shared strings, a label, MULRK, formula string, sheet names",
         bof8(5) + rec(0x0085, le(0, 4) + le(0, 2) + le(2, 1) + "\x01" + le(0x4E00, 2) + le(0x89A7, 2)) + rec(0x00FC, sstBody) +
             eof() + bof8(0x10) + rec(0x00FD, le(0, 2) + le(0, 2) + le(0, 2) + le(1, 4)) +
             rec(0x00FD, le(0, 2) + le(1, 2) + le(0, 2) + le(2, 4)) +
             rec(0x0204, le(1, 2) + le(0, 2) + le(0, 2) + le(2, 2) + "\0hi"s) +
             rec(0x00BD, le(2, 2) + le(3, 2) + le(0, 2) + le(0x197, 4) + le(0, 2) + le(0x3FF00000, 4) + le(4, 2)) +
             rec(0x0006, le(3, 2) + le(0, 2) + le(0, 2) + std::string("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8) + "\0\0"s) +
             rec(0x0207, le(2, 2) + "\x01" + le(0x3042, 2) + le(0x3044, 2)) + eof(),
         5, {"name 一覧", "cell 1 0 0 図面", "cell 1 1 0 hi", "cell 1 2 3 1.01", "cell 1 2 4 1", "cell 1 3 0 あい"}},
        {"a label shorter than its fields, a string count beyond the record: skipped, the next read",
         bof8(0x10) + rec(0x0204, le(0, 2) + le(0, 2) + le(0, 2) + le(50, 2) + "\0ab"s) + rec(0x0203, le(0, 2)) +
             rk(1, 1, 0x196),
         5, {"cell 1 1 1 101"}},
        {"a record running past the stream's end reports nothing", bof8(0x10) + rk(0, 0, 0x196) + le(0x027E, 2) + le(200, 2) +
             le(1, 2), 5, {"cell 1 0 0 101"}},
        {"no BOF", rk(0, 0, 0x196) + rk(1, 1, 0x196), 2, {}},
        {"a LABEL of 2,100 bytes gives 2,049 characters",
         bof2() + rec(0x0004, le(0, 2) + le(0, 2) + le(0, 3) + "\0"s + std::string(2100, 'x')) + rk(1, 0, 0x196), 2,
         {"cell 1 0 0 " + std::string(2049, 'x'), "cell 1 1 0 101"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Events e, placed;
        e.read(row.stream, row.formatClass);
        placed.place = true;
        placed.read(row.stream, row.formatClass);
        // Both handler forms must give the same events in the same order, with nothing of the
        // leftovers in the texts.
        EXPECT_EQ(placed.log, e.log);
        EXPECT_EQ(e.failure, "");
        std::vector<std::string> got = e.only("cell");
        for (const std::string& n : e.only("name")) got.insert(got.begin(), n);
        std::vector<std::string> want = row.cells;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        ASSERT_FALSE(e.log.empty());
        // A stream without a BOF, or one cut short, still ends like a normal read, with progress
        // back at 0.
        EXPECT_EQ(e.log.back(), "progress 0");
    }
}

// A shared string cut by CONTINUE goes on after that record's option byte;
// a CONTINUE that starts a new string has none. Over 8,224 bytes fails.
TEST(WorkbookReader, SharedStringsAcrossContinue) {
    // "日本語テキスト" in two-byte characters cut after 3 characters; the rest
    // opens with its option byte 1. Then "abc" cut after "a", going on in one
    // byte a character (option 0), and a new string "zz" opening a record.
    const std::u16string jp = u"日本語テキスト";
    // The length says 7 characters though only 3 are in this record, so the reader has to carry
    // the other 4 over the border.
    std::string first = le(3, 4) + le(3, 4) + le(uint32_t(jp.size()), 2) + "\x01";
    for (size_t i = 0; i < 3; ++i) first += le(jp[i], 2);
    std::string second = "\x01";
    for (size_t i = 3; i < jp.size(); ++i) second += le(jp[i], 2);
    second += le(3, 2) + "\0a"s;
    const std::string third = "\0bc"s;
    // Here the border falls between two strings, so the record begins with a length; taking its
    // first byte for an option byte would shift all that follows.
    const std::string fourth = le(2, 2) + "\0zz"s;
    // The four cells ask for strings 0 to 3. Only three strings exist, so the last one gives no
    // cell.
    const std::string stream = bof8(0x10) + rec(0x00FC, first) + rec(0x003C, second) + rec(0x003C, third) +
                               rec(0x003C, fourth) + rec(0x00FD, le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4)) +
                               rec(0x00FD, le(1, 2) + le(0, 2) + le(0, 2) + le(1, 4)) +
                               rec(0x00FD, le(2, 2) + le(0, 2) + le(0, 2) + le(2, 4)) +
                               rec(0x00FD, le(3, 2) + le(0, 2) + le(0, 2) + le(3, 4));
    Events e;
    e.read(stream, 5);
    EXPECT_EQ(e.only("cell"), (std::vector<std::string>{"cell 1 0 0 日本語テキスト", "cell 1 1 0 abc", "cell 1 2 0 zz"}));

    for (const std::string& tooLong : {bof8(0x10) + rec(0x00FC, std::string(8225, '\0')),
                                       bof8(0x10) + rec(0x00FC, le(0, 8)) + rec(0x003C, std::string(8225, '\0'))}) {
        Events bad;
        bad.read(tooLong, 5);
        EXPECT_EQ(bad.failure, "未知のフォーマット.");
        // A failed read returns its message and does not send the closing progress 0 that the
        // successful ones do.
        EXPECT_TRUE(bad.only("progress 0").empty());
    }
}

TEST(WorkbookReader, CancelWidthsAndStreams) {
    // Cancel during MULRK: its other cells, one progress, then 0; no next record.
    Events e;
    e.cancelAtCell = 0;
    e.read(bof8(0x10) + rec(0x00BD, le(0, 2) + le(0, 2) + le(0, 2) + le(0x196, 4) + le(0, 2) + le(0x196, 4) + le(1, 2)) +
               rk(5, 5, 0x196),
           5);
    // Two cells, one progress and the closing 0 make four lines; a fifth would mean that the RK
    // record in row 5 was still read.
    ASSERT_EQ(e.log.size(), 4u);
    EXPECT_EQ(e.log[1], "cell 1 0 1 101");
    EXPECT_EQ(e.log[2].rfind("progress ", 0), 0u);
    EXPECT_EQ(e.log[3], "progress 0");

    Events w;
    // Columns 2 to 4 give one event each. The second record runs from 9 down to 8, an empty range,
    // and gives none.
    w.read(bof8(0x10) + rec(0x007D, le(2, 2) + le(4, 2) + le(2340, 2) + le(0, 6)) +
               rec(0x007D, le(9, 2) + le(8, 2) + le(100, 2) + le(0, 6)), 5);
    EXPECT_EQ(w.only("width"), (std::vector<std::string>{"width 1 2 2340", "width 1 3 2340", "width 1 4 2340"}));

    // "Workbook" before "Book"; a compound file with neither is read whole.
    const std::string book = bof5(0x10) + rk(0, 0, 0x196);
    const std::string workbook = bof8(0x10) + rk(1, 1, 0x197);
    Events both;
    // "Book" is put in first, so the choice cannot come from the order in the file.
    both.read(WriteCompoundFile({{"Book", book}, {"Workbook", workbook}}));
    EXPECT_EQ(both.only("cell"), std::vector<std::string>{"cell 1 1 1 1.01"});
    Events neither;
    neither.read(WriteCompoundFile({{"Other", workbook}}));
    EXPECT_EQ(neither.failure, "");
    EXPECT_EQ(neither.log.back(), "progress 0");
    EXPECT_EQ(TXBiff().Read("/nonexistent/x.xls"), "ﾌｧｲﾙを開くことに失敗しました");
}

// A workbook written by python3-xlwt gives what python3-xlrd reads from it.
TEST(WorkbookReader, AgreesWithAnIndependentReader) {
    QTemporaryDir dir;
    const std::string xls = dir.filePath("w.xls").toStdString(), listing = dir.filePath("w.txt").toStdString();
    const std::string command = "/usr/bin/python3 " QELVRA_TEST_DATA "/../paste/xlwt_workbook.py " + xls + " > " + listing;
    const int rc = std::system(command.c_str());
    if (rc != 0) GTEST_SKIP() << "python3-xlwt or python3-xlrd is not installed";
    std::string text, bytes;
    ASSERT_TRUE(ReadFileBytes(listing, text));
    ASSERT_TRUE(ReadFileBytes(xls, bytes));
    Events e;
    e.read(bytes);
    ASSERT_EQ(e.failure, "");
    std::vector<std::string> want;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        // getline gives no last piece after a closing tab, so a cell with an empty text has five
        // fields instead of six; the size test below allows for that.
        for (std::string p; std::getline(parts, p, '\t');) f.push_back(p);
        // Numbers in the listing are parsed and put through GeneralNumberText, so the way the
        // script prints them makes no difference.
        if (f[0] == "name") want.push_back("name " + f[1]);
        else if (f[0] == "width") want.push_back("width " + f[1] + " " + f[2] + " " + f[3]);
        else if (f[4] == "n") want.push_back("cell " + f[1] + " " + f[2] + " " + f[3] + " " + GeneralNumberText(std::strtod(f[5].c_str(), nullptr)));
        else want.push_back("cell " + f[1] + " " + f[2] + " " + f[3] + " " + (f.size() > 5 ? f[5] : ""));
    }
    std::vector<std::string> got = e.only("cell"), names = e.only("name"), widths = e.only("width");
    got.insert(got.end(), names.begin(), names.end());
    got.insert(got.end(), widths.begin(), widths.end());
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    // Keeps two nearly empty lists from passing as agreement.
    EXPECT_GT(want.size(), 1000u);
    EXPECT_EQ(got, want);
}

TEST(CsvLines, FieldsAndQuoting) {
    // An empty field after the last comma is dropped, so "a," has one field and "," one empty
    // field; written as a pair of quotes it counts. Quotes may open in the middle of a field, a
    // line end inside them is kept, and a lone CR outside them vanishes.
    const struct {
        std::string line;
        std::vector<std::string> fields;
    } rows[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",", {""}},
        {"", {}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"a\"b\",c", {"ab", "c"}},
        {"\"say \"\"hi\"\"\",\"\"", {"say \"hi\"", ""}},
        {"\"two\r\nlines\",x", {"two\r\nlines", "x"}},
        {"a\rb", {"ab"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        size_t at = 0;
        EXPECT_EQ(ReadCsvRecord(row.line + "\r\nnext", at), row.fields);
        // The position is left at the start of the next record, past CR LF and so 2 beyond the
        // line. A line end inside quotes must not stop it earlier.
        EXPECT_EQ(at, row.line.size() + 2);
        const std::string joined = JoinCsvFields(row.fields);
        size_t back = 0;
        // An empty last field leaves a comma at the end, which reads as no field.
        if (!row.fields.empty() && !row.fields.back().empty())
            EXPECT_EQ(ReadCsvRecord(joined, back), row.fields) << joined;
    }
}

class TableFiles : public DrawingWindowFixture {
protected:
    TQelGrid& open() {
        w->N37Click();
        processEvents();
        return *QelGrid;
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string p = dir_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    QTemporaryDir dir_;
};

TEST_F(TableFiles, CsvRead) {
    TQelGrid& g = open();
    std::string many;
    for (int i = 1; i <= 150; ++i) many += std::to_string(i) + "\r\n";
    std::string wide;
    for (int i = 1; i <= 70; ++i) wide += std::to_string(i) + ",";
    // rows and cols include the heading row and column, so data starts at (1, 1): 101 lines kept
    // make 102 rows. Each cell is given as column, row, text. Ctrl-Z has a string literal of its
    // own, because in "\x1aafter" the escape would take in the next a and f too.
    const struct {
        const char* what;
        std::string bytes;
        int rows, cols;
        std::vector<std::tuple<int, int, std::string>> cells;
    } rows[] = {
        {"150 lines: rows 1 to 101", many, 102, 2, {{1, 101, "101"}, {0, 101, "101"}, {1, 102, ""}}},
        {"widths 3 then 1", "a,b,c\nd\n", 3, 4, {{1, 0, "A"}, {3, 0, "C"}, {3, 1, "c"}, {1, 2, "d"}}},
        {"a formula recalculated", "1\n2\n=SUM(A1:A2)\n", 4, 2, {{1, 3, "3"}}},
        {"fields past the 64th dropped", wide, 2, 65, {{64, 1, "64"}, {65, 1, ""}}},
        {"an empty file", "", 2, 2, {}},
        {"Shift_JIS, Ctrl-Z ends", Utf8ToSjis("図面,\"x,y\"\r\n\x1a" "after"), 2, 3, {{1, 1, "図面"}, {2, 1, "x,y"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Set to workbook mode first, so that the 0 below can only come from the read. The file is
        // named .xls all the same: filter entry 1 decides, not the name.
        GridWorkbookMode = 1;
        g.OpenTableFile(file("t.xls", row.bytes), 1);
        EXPECT_EQ(GridWorkbookMode, 0);
        EXPECT_EQ(g.Cells().RowCount, row.rows);
        EXPECT_EQ(g.Cells().ColCount, row.cols);
        EXPECT_EQ(g.SpinEdit1->value(), row.rows - 1);
        for (const auto& [c, r, text] : row.cells) EXPECT_EQ(g.Cells().Cell(c, r), text) << c << "," << r;
    }
    // The third case put a formula here and the reads after it must have cleared it, so that case
    // cannot be the last.
    EXPECT_EQ(GridFormulas[1][3], "");
}

TEST_F(TableFiles, SaveAndRoundTrip) {
    TQelGrid& g = open();
    g.OpenTableFile(file("a.csv", "1,2,3\r\n4,5,6\r\n"), 1);
    DialogAnswer answer;
    answer.text = dir_.filePath("out.csv").toStdString();
    // The answer has to be queued before the click, which asks for the file name and takes it.
    ScriptedAnswers::push(answer);
    g.SpeedButton7->click();
    std::string saved;
    ASSERT_TRUE(ReadFileBytes(answer.text, saved));
    EXPECT_EQ(saved, "1,2,3\r\n4,5,6\r\n");
    EXPECT_EQ(CurrentFileName, answer.text);

    // An edit after the read is saved; commas, quotes, Japanese and a formula
    // come back as they were.
    const std::vector<std::string> texts = {"a,b", "say \"x\"", "日本語", "=SUM(A1:A1)", "later"};
    g.OpenTableFile(file("b.csv", "x,y,z,w,v\r\n"), 1);
    // The text goes into the cell, while the formula is entered separately in GridFormulas, both
    // by column and then row: texts[3] belongs to column 4.
    for (size_t i = 0; i < texts.size(); ++i) g.Cells().SetCell(int(i) + 1, 1, texts[i]);
    GridFormulas[4][1] = texts[3];
    answer.text = dir_.filePath("again.csv").toStdString();
    ScriptedAnswers::push(answer);
    g.SpeedButton7->click();
    g.OpenTableFile(answer.text, 1);
    // Column 4 is compared by its formula, since the cell itself shows a calculated value.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(i == 3 ? GridFormulas[4][1] : g.Cells().Cell(int(i) + 1, 1), texts[i]);

    // python3's csv module reads the same cells after iconv.
    const std::string py = dir_.filePath("r.txt").toStdString();
    const std::string command = "iconv -f CP932 -t UTF-8 " + answer.text +
                                " | PYTHONIOENCODING=utf-8 /usr/bin/python3 -c \"import csv,sys; print('|'.join(next(csv.reader(sys.stdin))))\" > " + py;
    // The file is saved in CP932, so iconv turns it into UTF-8 first. Where the tools are missing
    // the command fails and this comparison is passed over.
    if (std::system(command.c_str()) == 0) {
        std::string out;
        ASSERT_TRUE(ReadFileBytes(py, out));
        EXPECT_EQ(out, "a,b|say \"x\"|日本語|=SUM(A1:A1)|later\n");
    }
}

TEST_F(TableFiles, WorkbookIntoSheets) {
    TQelGrid& g = open();
    std::string globals = bof8(5);
    std::string sheets;
    for (int s = 1; s <= 20; ++s) {
        const std::string name = "s" + std::to_string(s);
        globals += rec(0x0085, le(0, 4) + le(0, 2) + le(uint32_t(name.size()), 1) + "\0"s + name);
        // Sheet s holds the single number s: for 16, 16 << 2 | 2 = 66, an RK whole number. Sheet 1
        // is left out because it is built separately below and must come first in the stream.
        if (s > 1) sheets += bof8(0x10) + rk(0, 0, uint32_t(s) << 2 | 2) + eof();
    }
    globals += eof();
    // Rows 256 and 300 lie on either side of the row limit and column 70 beyond the last column
    // kept. The last cell goes back to row 0 after row 1 has been filled.
    const std::string first = bof8(0x10) + rk(256, 0, 0x196) + rk(300, 0, 0x196) + rk(0, 70, 0x196) +
                              rec(0x00FD, le(1, 2) + le(1, 2) + le(0, 2) + le(0, 4)) + rk(1, 2, 0x196) +
                              rk(0, 3, 0x196) + rec(0x007D, le(0, 2) + le(0, 2) + le(2340, 2) + le(0, 6)) + eof();
    const std::string sst = rec(0x00FC, le(1, 4) + le(1, 4) + le(3, 2) + "\0a b"s);
    // The globals end in an EOF record of 4 bytes. It is cut off, the string table put in and a
    // new EOF added, since the table has to lie inside the globals.
    const std::string stream = globals.substr(0, globals.size() - 4) + sst + eof() + first + sheets;
    const std::string path = file("w.xls", WriteCompoundFile({{"Workbook", stream}}));
    g.OpenTableFile(path, 2);
    EXPECT_EQ(GridWorkbookMode, 1);
    ASSERT_EQ(g.TC1->count(), 16);
    EXPECT_EQ(g.TC1->tabText(0).toStdString(), "s1");
    EXPECT_EQ(g.TC1->tabText(15).toStdString(), "s16");
    EXPECT_EQ(g.Workbook().SheetColWidths[1][0], 73);
    // Rows 0 to 256 make 257 lines and the spare one 258, so row 300 was dropped.
    ASSERT_EQ(g.Workbook().Sheets[1].size(), 258u) << "row 256 is kept, with a spare line";
    EXPECT_EQ(GridCommaItems(g.Workbook().Sheets[1][256]).front(), "101");
    // Grid positions are one more than the file's, because row 0 and column 0 hold the headings:
    // row 1, column 2 of the file is Cell(3, 2).
    EXPECT_EQ(g.Cells().Cell(2, 2), "a b");
    EXPECT_EQ(g.Cells().Cell(3, 2), "101");
    EXPECT_EQ(g.Cells().Cell(4, 1), "101") << "a line the read comes back to keeps its cells";
    EXPECT_EQ(g.Cells().Cell(71, 1), "");
    // Sheets are counted from 1 and tabs from 0, so this is the sheet of tab 15, the last one kept
    // of the 20.
    g.ShowSheet(16);
    EXPECT_EQ(g.Cells().Cell(1, 1), "16") << "the sixteenth sheet gets its cells";
}

}  // namespace
