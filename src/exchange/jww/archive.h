// A bounds-checked little-endian cursor over a Jw_cad file's bytes (JWW, and
// the binary part of JWC), with the forms the JWW archive writes counts,
// class tags and strings in. A read past the end throws JwwCut; nothing is
// read outside the bytes. JwwArchiveOut writes the same forms.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include "platform/sjis.h"

// The file ends inside what was being read.
struct JwwCut {};

// A solid of this line-type code or above is round: its eight numbers are
// centre, radius, flatness, tilt, start, sweep (radians) and the fill mode,
// of which JwwSectorSolidMode fills from the centre and any other between
// the arc and its chord.
inline constexpr uint8_t JwwRoundSolidLineType = 101;
inline constexpr double JwwSectorSolidMode = 100;

class JwwArchive {
public:
    explicit JwwArchive(std::string_view bytes) : bytes_(bytes) {}

    size_t pos() const { return pos_; }
    size_t size() const { return bytes_.size(); }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    size_t left() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    // A move beyond the end lands on it.
    void seek(size_t at) { pos_ = at < bytes_.size() ? at : bytes_.size(); }
    void skip(size_t n) {
        need(n);
        pos_ += n;
    }

    uint8_t u8() { return take<uint8_t>(); }
    int16_t i16() { return take<int16_t>(); }
    uint16_t u16() { return take<uint16_t>(); }
    uint32_t u32() { return take<uint32_t>(); }
    int32_t i32() { return take<int32_t>(); }
    float f32() { return take<float>(); }
    double f64() { return take<double>(); }
    // The next n bytes, whole or not at all.
    std::string_view view(size_t n) {
        need(n);
        const std::string_view v = bytes_.substr(pos_, n);
        pos_ += n;
        return v;
    }

    // A list count: 0xFFFF announces a uint32.
    uint32_t count() {
        const uint16_t n = u16();
        return n == 0xFFFF ? u32() : n;
    }

    // A string as UTF-8: a length byte, 0xFF announcing a uint16 and 0xFFFF a
    // uint32; after 0xFF 0xFE 0xFF the length counts UTF-16 units of the
    // Unicode form, else CP932 bytes. The text ends at its first zero.
    std::string string() {
        bool wide = false;
        uint32_t n = u8();
        if (n == 0xFF) {
            n = u16();
            if (n == 0xFFFE) {
                wide = true;
                n = u8();
                if (n == 0xFF) n = u16();
            }
            if (n == 0xFFFF) n = u32();
        }
        const size_t bytes = wide ? size_t(n) * 2 : n;
        need(bytes);
        const std::string_view raw = bytes_.substr(pos_, bytes);
        pos_ += bytes;
        return wide ? utf16ToUtf8(raw) : SjisToUtf8(raw.substr(0, raw.find('\0')));
    }

    // UTF-16LE to UTF-8, up to the first zero unit; a lone surrogate becomes "?".
    static std::string utf16ToUtf8(std::string_view raw) {
        std::string out;
        const size_t units = raw.size() / 2;
        auto unit = [&](size_t i) { return uint32_t(uint8_t(raw[2 * i])) | uint32_t(uint8_t(raw[2 * i + 1])) << 8; };
        for (size_t i = 0; i < units; ++i) {
            uint32_t c = unit(i);
            if (c == 0) break;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = '?';
            }
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                out += char(0xC0 | c >> 6);
                out += char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += char(0xE0 | c >> 12);
                out += char(0x80 | (c >> 6 & 0x3F));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xF0 | c >> 18);
                out += char(0x80 | (c >> 12 & 0x3F));
                out += char(0x80 | (c >> 6 & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    // The bytes at an offset without moving, or false where the file ends first.
    bool peek(size_t at, void* out, size_t n) const {
        if (at > bytes_.size() || bytes_.size() - at < n) return false;
        std::memcpy(out, bytes_.data() + at, n);
        return true;
    }
    std::string_view bytes() const { return bytes_; }

private:
    void need(size_t n) const {
        if (left() < n) throw JwwCut{};
    }
    template <typename T> T take() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
};

// The writing side: the same forms, appended little-endian to a buffer.
class JwwArchiveOut {
public:
    void u8(uint8_t v) { put(v); }
    void u16(uint16_t v) { put(v); }
    void u32(uint32_t v) { put(v); }
    void i32(int32_t v) { put(v); }
    void f64(double v) { put(v); }
    void raw(std::string_view b) { out_.append(b); }

    // A list count; 0xFFFF and a uint32 from 0xFFFF on.
    void count(uint32_t n) {
        if (n < 0xFFFF) return u16(uint16_t(n));
        u16(0xFFFF);
        u32(n);
    }
    // A new class: the tag, the schema, the name's length and its letters.
    void declareClass(uint16_t schema, std::string_view name) {
        u16(0xFFFF);
        u16(schema);
        u16(uint16_t(name.size()));
        raw(name);
    }
    // A record of a class declared before; from 0x7FFF on the long tag.
    void classTag(uint32_t index) {
        if (index < 0x7FFF) return u16(uint16_t(0x8000 | index));
        u16(0x7FFF);
        u32(0x80000000u | index);
    }
    // CP932 bytes with their length: a byte, 0xFF and a uint16, then 0xFFFF and a uint32.
    void string(std::string_view sjis) {
        const size_t n = sjis.size();
        if (n < 0xFF) {
            u8(uint8_t(n));
        } else {
            u8(0xFF);
            if (n < 0xFFFF) {
                u16(uint16_t(n));
            } else {
                u16(0xFFFF);
                u32(uint32_t(n));
            }
        }
        raw(sjis);
    }

    size_t size() const { return out_.size(); }
    std::string& bytes() { return out_; }

private:
    template <typename T> void put(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.append(b, sizeof(T));
    }
    std::string out_;
};
