#include "paste/xbiff.h"
#include <QString>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>
#include "paste/number_text.h"
#include "platform/compound_file.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

const char* const openFailed = "ﾌｧｲﾙを開くことに失敗しました";
const char* const unknownFormat = "未知のフォーマット.";
constexpr size_t maxContinued = 8224, maxCellText = 2049;

// Little-endian fields within one record body; a read past its end fails
// and every later read fails too.
struct Cursor {
    std::string_view body;
    size_t at = 0;
    bool ok = true;
    bool has(size_t n) {
        if (ok && body.size() - at >= n) return true;
        ok = false;
        return false;
    }
    uint32_t uint(size_t n) {
        if (!has(n)) return 0;
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint32_t(uint8_t(body[at + i])) << (8 * i);
        at += n;
        return v;
    }
    std::string_view bytes(size_t n) {
        if (!has(n)) return {};
        std::string_view s = body.substr(at, n);
        at += n;
        return s;
    }
    std::string_view rest() { return bytes(body.size() - std::min(at, body.size())); }
};

double toDouble(std::string_view eight) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= uint64_t(uint8_t(eight[i])) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// 8-bit cell texts: Shift_JIS bytes up to the first zero, at most 2,049.
std::string eightBitText(std::string_view bytes) {
    bytes = bytes.substr(0, std::min(bytes.find('\0'), maxCellText));
    return SjisToUtf8(bytes);
}

// Characters of a BIFF8 string: two bytes each when wide, else one byte of
// the first 256 code points; up to the first zero character.
std::u16string chars16(std::string_view bytes, bool wide) {
    std::u16string s;
    if (wide)
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) s += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    else
        for (const char ch : bytes) s += char16_t(uint8_t(ch));
    const size_t zero = s.find(u'\0');
    if (zero != std::u16string::npos) s.resize(zero);
    return s;
}

std::string utf8(const std::u16string& s) {
    // Most texts are plain ASCII, whose UTF-8 is itself.
    if (std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; })) return std::string(s.begin(), s.end());
    return QString::fromUtf16(s.data(), qsizetype(s.size())).toStdString();
}

// A BIFF8 string after its count: option byte, runs, extension, characters.
bool biff8String(Cursor& c, uint32_t count, std::string& out) {
    const uint32_t option = c.uint(1);
    const uint32_t runs = option & 8 ? c.uint(2) : 0;
    const uint32_t ext = option & 4 ? c.uint(4) : 0;
    const std::string_view chars = c.bytes(size_t(count) * (option & 1 ? 2 : 1));
    (void)runs, (void)ext;
    if (!c.ok) return false;
    out = utf8(chars16(chars, option & 1));
    return true;
}

// A shared string, held also as a short text when it is one (64 bytes: the
// table is indexed by a shift).
struct SharedString {
    unsigned __int128 chars = 0;
    size_t size = 0;
    bool isShort = false;
    std::string text;
    explicit SharedString(std::string t) : text(std::move(t)) {
        if (text.size() > 16) return;
        isShort = true;
        size = text.size();
        std::memcpy(&chars, text.data(), size);
    }
};

// The shared strings of an SST body and its CONTINUE bodies. A string cut by
// a CONTINUE goes on after that record's option byte, which says whether the
// rest is of two-byte characters; headers, runs and extensions cross plainly.
class SstReader {
public:
    explicit SstReader(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}
    void Read(std::vector<SharedString>& table) {
        if (!skip(8)) return;
        while (part_ < parts_.size() && !(part_ + 1 == parts_.size() && at_ >= parts_[part_].size())) {
            uint32_t count = 0, option = 0, runs = 0, ext = 0;
            if (!uint(2, count) || !uint(1, option)) return;
            if (option & 8 && !uint(2, runs)) return;
            if (option & 4 && !uint(4, ext)) return;
            std::u16string s;
            bool wide = option & 1;
            while (s.size() < count) {
                if (at_ == parts_[part_].size()) {
                    // The string goes on in the next record, after its option byte.
                    if (++part_ == parts_.size()) return;
                    at_ = 0;
                    uint32_t more = 0;
                    if (!uint(1, more)) return;
                    wide = more & 1;
                    continue;
                }
                const std::string_view p = parts_[part_];
                const size_t unit = wide ? 2 : 1;
                const size_t n = std::min<size_t>(count - s.size(), (p.size() - at_) / unit);
                if (n == 0) return;   // a character cut in half
                for (size_t i = 0; i < n; ++i, at_ += unit)
                    s += wide ? char16_t(uint8_t(p[at_]) | uint8_t(p[at_ + 1]) << 8) : char16_t(uint8_t(p[at_]));
            }
            if (!skip(size_t(runs) * 4 + ext)) return;
            const size_t zero = s.find(u'\0');
            if (zero != std::u16string::npos) s.resize(zero);
            table.emplace_back(utf8(s));
        }
    }

private:
    bool uint(size_t n, uint32_t& v) {
        v = 0;
        for (size_t i = 0; i < n; ++i) {
            while (part_ < parts_.size() && at_ == parts_[part_].size()) ++part_, at_ = 0;
            if (part_ == parts_.size()) return false;
            v |= uint32_t(uint8_t(parts_[part_][at_++])) << (8 * i);
        }
        return true;
    }
    bool skip(size_t n) {
        while (n) {
            while (part_ < parts_.size() && at_ == parts_[part_].size()) ++part_, at_ = 0;
            if (part_ == parts_.size()) return false;
            const size_t k = std::min(n, parts_[part_].size() - at_);
            at_ += k, n -= k;
        }
        return true;
    }
    std::vector<std::string_view> parts_;
    size_t part_ = 0, at_ = 0;
};

// A text of up to 16 characters (zeros above them) laid in a string: its 16
// bytes in two writes, its length set without a call where the string has it
// or more. The writes stay within the string's room: every string of this
// library has room for 15 and the closing zero, which a shorter text's zeros
// write.
#ifndef __GLIBCXX__
#error "a short text is laid in the room of a libstdc++ string"
#endif
[[gnu::always_inline]] inline void layShortText(std::string& s, unsigned __int128 chars, size_t size) {
    s.resize(size);
    std::memcpy(s.data(), &chars, 16);
}

bool isBof(uint32_t id) { return id == 0x0009 || id == 0x0209 || id == 0x0409 || id == 0x0809; }

}  // namespace

namespace {
double rkValue(uint32_t rk) {
    double v;
    if (rk & 2) {
        v = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & ~3u) << 32;
        std::memcpy(&v, &bits, 8);
    }
    if (rk & 1) v /= 100;
    return v;
}
}  // namespace

std::string DecodeRK(uint32_t rk) { return GeneralNumberText(rkValue(rk)); }

std::string TXBiff::Read(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return openFailed;
    return ReadBytes(bytes);
}

std::string TXBiff::ReadBytes(std::string_view file) {
    if (CompoundFile::HasSignature(file)) {
        CompoundFile cf;
        std::string storage;
        std::string_view stream;
        if (cf.Open(file)) {
            if (cf.StreamView("Workbook", stream, storage)) return ReadStream(stream, 5);
            if (cf.StreamView("Book", stream, storage)) return ReadStream(stream, 4);
        }
    }
    return ReadStream(file, 2);
}

std::string TXBiff::ReadStream(std::string_view s, int formatClass) {
    const size_t size = s.size();
    size_t pos = 0;
    auto u16at = [&](size_t p) { return uint32_t(uint8_t(s[p])) | uint32_t(uint8_t(s[p + 1])) << 8; };
    // One load: put together from bytes, an RK's four were read one by one.
    auto u32at = [&](size_t p) {
        uint32_t v;
        std::memcpy(&v, s.data() + p, 4);
        if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
        return v;
    };
    bool cancel = false;
    int32_t sheetNo = 0;
    std::vector<SharedString> sst;
    int32_t lastRow = 0, lastCol = 0, lastAttr = 0, percent = 0;
    // The first place where p percent of the stream are read.
    auto percentPlace = [&](int32_t p) { return (uint64_t(p) * size + 99) / 100; };
    uint64_t nextPercentAt = percentPlace(1);
    auto progress = [&](int32_t p) {
        Progress = p;
        if (OnProgress) OnProgress(*this, Progress);
    };
    // A cell's text is laid where its owner keeps it, by lay(std::string&).
    // These are forced inline: a call of each, its captures read through
    // pointers, costs as much as a cell.
    std::string spare;
    auto cell = [&](uint32_t row, uint32_t col, uint32_t attr, const auto& lay) __attribute__((always_inline)) {
        lastRow = int32_t(row), lastCol = int32_t(col), lastAttr = int32_t(attr);
        OnReadCell(*this, sheetNo, lastRow, lastCol, lastAttr, cancel, spare, lay);
    };
    auto textCell = [&](uint32_t row, uint32_t col, uint32_t attr, std::string text) __attribute__((always_inline)) {
        cell(row, col, attr, [&](std::string& to) __attribute__((always_inline)) { to = std::move(text); });
    };
    auto sharedCell = [&](uint32_t row, uint32_t col, const SharedString& t) __attribute__((always_inline)) {
        cell(row, col, 0, [&](std::string& to) __attribute__((always_inline)) {
            if (t.isShort) layShortText(to, t.chars, t.size);
            else to = t.text;
        });
    };
    auto shortCell = [&](uint32_t row, uint32_t col, uint32_t attr,
                         const ShortNumberText& t) __attribute__((always_inline)) {
        cell(row, col, attr, [&](std::string& to) __attribute__((always_inline)) { layShortText(to, t.chars, t.size); });
    };
    // Most number cells are whole or have one or two decimals: their texts are
    // made in a number.
    auto numberCell = [&](uint32_t row, uint32_t col, uint32_t attr, double value) __attribute__((always_inline)) {
        ShortNumberText t;
        if (ShortGeneralNumber(value, t)) return shortCell(row, col, attr, t);
        char buf[NumberTextRoom];
        const char* const end = GeneralNumberCharsNotShort(value, buf);
        cell(row, col, attr, [&](std::string& to) __attribute__((always_inline)) { to.assign(buf, size_t(end - buf)); });
    };
    // An RK of a whole number is written from the integer it holds: the text
    // its double has.
    auto rkCell = [&](uint32_t row, uint32_t col, uint32_t attr, uint32_t rk) __attribute__((always_inline)) {
        if ((rk & 3) != 2) return numberCell(row, col, attr, rkValue(rk));
        shortCell(row, col, attr, WholeNumberText(int32_t(rk) >> 2));
    };

    // The first BOF, found word by word.
    bool found = false;
    while (pos + 2 <= size) {
        const uint32_t id = u16at(pos);
        pos += 2;
        if (!isBof(id)) continue;
        found = true;
        if (pos + 2 > size) {
            pos = size;
            break;
        }
        const size_t len = u16at(pos);
        pos += 2;
        Cursor c{s.substr(pos, std::min(len, size - pos))};
        const uint32_t version = c.uint(2), type = c.uint(2);
        if (id == 0x0209) formatClass = 3;
        if (version == 0x0600) formatClass = 8;
        if (c.ok && type == 0x0010) sheetNo = 1;
        pos += std::min(len, size - pos);
        break;
    }
    if (!found) pos = size;

    while (size - pos >= 4) {
        const uint32_t id = u16at(pos), len = u16at(pos + 2);
        pos += 4;
        if (len > size - pos) {
            // A record cut by the stream's end reports nothing.
            pos = size;
            progress(100);
            break;
        }
        const size_t at = pos;   // the body
        pos += len;
        // The common cells of a sheet are read at their fixed places, first.
        if (id == 0x00FD && len >= 10) {
            const uint32_t index = u32at(at + 6);
            if (index < sst.size()) sharedCell(u16at(at), u16at(at + 2), sst[index]);
        } else if (id == 0x027E && len >= 10) {
            rkCell(u16at(at), u16at(at + 2), u16at(at + 4), u32at(at + 6));
        } else if (id == 0x0203 && len >= 14) {
            numberCell(u16at(at), u16at(at + 2), u16at(at + 4), toDouble(s.substr(at + 6, 8)));
        } else {
            // LABELSST, RK and NUMBER records too short for their fixed
            // places hold no cell: they have no arm here.
            Cursor c{s.substr(at, len)};
            switch (id) {
            case 0x0009: case 0x0209: case 0x0409: case 0x0809: {
                c.uint(2);
                if (c.uint(2) == 0x0010 && c.ok) ++sheetNo;
                break;
            }
            case 0x0002: {
                const uint32_t row = c.uint(2), col = c.uint(2), attr = c.uint(3), value = c.uint(2);
                if (c.ok) textCell(row, col, attr, std::to_string(value));
                break;
            }
            case 0x0003: {
                const uint32_t row = c.uint(2), col = c.uint(2), attr = c.uint(3);
                const std::string_view v = c.bytes(8);
                if (c.ok) numberCell(row, col, attr, toDouble(v));
                break;
            }
            case 0x0004: case 0x0204: {
                const uint32_t row = c.uint(2), col = c.uint(2);
                if (formatClass == 8 && id == 0x0204) {
                    const uint32_t attr = c.uint(2), count = c.uint(2);
                    std::string text;
                    if (biff8String(c, count, text)) textCell(row, col, attr, std::move(text));
                    break;
                }
                const uint32_t attr = c.uint(3);
                c.uint(1);
                const std::string_view text = c.rest();
                if (c.ok) textCell(row, col, attr, eightBitText(text));
                break;
            }
            case 0x00D6: {
                const uint32_t row = c.uint(2), col = c.uint(2), attr = c.uint(2), count = c.uint(2);
                const std::string_view text = c.bytes(count);
                if (c.ok) textCell(row, col, attr, eightBitText(text));
                break;
            }
            case 0x0006: case 0x0206: case 0x0406: {
                const uint32_t row = c.uint(2), col = c.uint(2), attr = c.uint(formatClass == 2 ? 3 : 2);
                const std::string_view r = c.bytes(8);
                if (!c.ok) break;
                if (uint8_t(r[6]) == 0xFF && uint8_t(r[7]) == 0xFF) {
                    // Not a number: a Boolean, a string in the STRING record that
                    // follows, an error or nothing.
                    const uint8_t kind = uint8_t(r[0]);
                    if (kind == 0) lastRow = int32_t(row), lastCol = int32_t(col), lastAttr = int32_t(attr);
                    else textCell(row, col, attr, kind == 1 ? (r[2] ? "TRUE" : "FALSE") : "");
                } else {
                    numberCell(row, col, attr, toDouble(r));
                }
                break;
            }
            case 0x0007: case 0x0207: {
                std::string text;
                if (formatClass == 2) {
                    const std::string_view t = c.bytes(c.uint(1));
                    if (!c.ok) break;
                    text = eightBitText(t);
                } else if (formatClass == 8) {
                    if (!biff8String(c, c.uint(2), text)) break;
                } else {
                    const std::string_view t = c.bytes(c.uint(2));
                    if (!c.ok) break;
                    text = eightBitText(t);
                }
                textCell(uint32_t(lastRow), uint32_t(lastCol), uint32_t(lastAttr), std::move(text));
                break;
            }
            case 0x007D: {
                const uint32_t first = c.uint(2), last = c.uint(2), width = c.uint(2);
                if (c.ok && OnReadColW)
                    for (uint32_t col = first; col <= last; ++col)
                        OnReadColW(*this, sheetNo, int32_t(col), int32_t(width));
                break;
            }
            case 0x0085: {
                c.uint(4);
                const uint32_t options = c.uint(2);
                if (!c.ok || options >> 8) break;
                const uint32_t count = c.uint(1);
                std::string name;
                if (formatClass == 8) {
                    if (!biff8String(c, count, name)) break;
                } else {
                    const std::string_view t = c.bytes(count);
                    if (!c.ok) break;
                    name = eightBitText(t);
                }
                if (OnReadSheetName) OnReadSheetName(*this, name);
                break;
            }
            case 0x00BD: {
                const uint32_t row = c.uint(2), first = c.uint(2);
                const size_t pairs = len >= 6 ? (len - 6) / 6 : 0;
                for (size_t i = 0; i < pairs && c.ok; ++i) {
                    const uint32_t attr = c.uint(2), rk = c.uint(4);
                    if (c.ok) rkCell(row, uint32_t(first + i), attr, rk);
                }
                break;
            }
            case 0x00FC: {
                if (len > maxContinued) return unknownFormat;
                std::vector<std::string_view> parts{c.body};
                while (size - pos >= 4 && u16at(pos) == 0x003C) {
                    const size_t more = u16at(pos + 2);
                    if (more > maxContinued) return unknownFormat;
                    if (more > size - pos - 4) break;
                    parts.push_back(s.substr(pos + 4, more));
                    pos += 4 + more;
                }
                SstReader(std::move(parts)).Read(sst);
                break;
            }
            default:
                break;
            }
        }
        // The share read so far, counted up as pos passes the place of the next
        // percent: no multiplication or division a record.
        while (pos >= nextPercentAt && percent < 100) ++percent, nextPercentAt = percentPlace(percent + 1);
        progress(percent);
        if (cancel) break;
    }
    progress(0);
    return {};
}
