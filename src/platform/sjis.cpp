// CP932 codec on iconv. ASCII text is copied as it stands; encoding goes
// through an iconv descriptor opened once per thread, decoding through a table
// filled from iconv on first use.
#include "platform/sjis.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Appends the conversion of in to out and returns the number of bytes
    // consumed: fewer than all at the first character iconv rejects.
    size_t convert(std::string_view in, std::string& out) {
        if (!ok()) return 0;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char buf[4096];
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) break;
        }
        return in.size() - srcLeft;
    }

private:
    iconv_t cd_;
};

Converter& toSjis() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

bool isAscii(unsigned char c) { return c < 0x80; }

bool allAscii(std::string_view s) {
    for (unsigned char c : s)
        if (!isAscii(c)) return false;
    return true;
}

bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Bytes of the CP932 character starting at s[i] (a lone lead byte at the end counts as 2).
size_t sjisCharLength(std::string_view s, size_t i) { return isSjisLead(static_cast<unsigned char>(s[i])) ? 2 : 1; }

// Bytes of the UTF-8 character starting at s[i]; 1 for a byte that starts no
// well-formed character (overlong forms, surrogates and truncations included).
size_t utf8CharLength(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
    auto cont = [&](size_t k) { return (at(k) & 0xC0) == 0x80; };
    unsigned char c = at(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 1;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return at(1) >= lo && at(1) <= hi && cont(2) ? 3 : 1;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return at(1) >= lo && at(1) <= hi && cont(2) && cont(3) ? 4 : 1;
    }
    return 1;
}

// Bytes the decoder takes at s[i]: a lead byte and a valid trail byte make one
// code (one "?" when unassigned); a lead byte without a trail byte stands alone.
size_t sjisCodeLength(std::string_view s, size_t i) {
    return isSjisLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() && isSjisTrail(static_cast<unsigned char>(s[i + 1])) ? 2 : 1;
}

// Code points of every CP932 code (single bytes at 0x00nn, double bytes at
// lead << 8 | trail; 0 = unassigned), taken from iconv once. Decoding by table
// is many times faster than iconv's own CP932 decoder on bulk file text.
const std::vector<char32_t>& decodeTable() {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t(0x10000, 0);
        Converter conv("UTF-32LE", "CP932");
        auto fill = [&](unsigned code, std::string_view bytes) {
            std::string out;
            if (conv.convert(bytes, out) == bytes.size() && out.size() == 4)
                t[code] = static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                          static_cast<unsigned char>(out[2]) << 16 | static_cast<unsigned char>(out[3]) << 24;
        };
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            char c = static_cast<char>(b);
            if (!isSjisLead(static_cast<unsigned char>(b))) {
                fill(b, std::string_view(&c, 1));
                continue;
            }
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isSjisTrail(static_cast<unsigned char>(trail))) continue;
                char pair[2] = {c, static_cast<char>(trail)};
                fill(b << 8 | trail, std::string_view(pair, 2));
            }
        }
        return t;
    }();
    return table;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Utf8ToSjis(std::string_view utf8) {
    if (allAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        pos += toSjis().convert(utf8.substr(pos), out);
        if (pos < utf8.size()) {
            out += '?';
            pos += utf8CharLength(utf8, pos);
        }
    }
    return out;
}

std::string SjisToUtf8(std::string_view sjis) {
    if (allAscii(sjis)) return std::string(sjis);
    const std::vector<char32_t>& table = decodeTable();
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    for (size_t i = 0; i < sjis.size();) {
        unsigned char c = static_cast<unsigned char>(sjis[i]);
        if (isAscii(c)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t len = sjisCodeLength(sjis, i);
        char32_t cp = table[len == 2 ? c << 8 | static_cast<unsigned char>(sjis[i + 1]) : c];
        if (cp) appendUtf8(out, cp);
        else out += '?';
        i += len;
    }
    return out;
}

int SjisLength(std::string_view utf8) {
    if (allAscii(utf8)) return static_cast<int>(utf8.size());
    return static_cast<int>(Utf8ToSjis(utf8).size());
}

std::string SjisCut(std::string_view utf8, int maxBytes) {
    size_t i = 0;
    int used = 0;
    while (i < utf8.size()) {
        size_t len = utf8CharLength(utf8, i);
        int bytes = isAscii(static_cast<unsigned char>(utf8[i])) ? 1 : SjisLength(utf8.substr(i, len));
        if (used + bytes > maxBytes) break;
        used += bytes;
        i += len;
    }
    return std::string(utf8.substr(0, i));
}

std::string SjisCutBytes(std::string_view sjis, int maxBytes) {
    size_t i = 0;
    while (i < sjis.size()) {
        size_t len = sjisCharLength(sjis, i);
        if (static_cast<int>(i + len) > maxBytes) break;
        i += len;
    }
    return std::string(sjis.substr(0, std::min(i, sjis.size())));
}
