// Little-endian byte buffers of the own drawing format: an appending writer and
// a bounds-checked cursor that throws QlsFormatError instead of reading past
// the end.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include "platform/sjis.h"
#include "store/qls_layout.h"

struct QlsFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The CP932 form of a text as the format stores it: cut at an embedded zero
// byte and to QlsMaxStringBytes without splitting a character.
inline std::string QlsStoredText(std::string_view utf8) {
    std::string sjis = Utf8ToSjis(utf8.substr(0, utf8.find('\0')));
    return SjisCutBytes(sjis, QlsMaxStringBytes);
}

// A text longer than the file keeps is refused, or cut where it comes in,
// with this message, so that no text is cut silently on save.
inline constexpr const char* TextTooLongMessage = "文字数が多すぎます。";
inline bool FileKeepsText(std::string_view utf8) { return SjisLength(utf8) <= QlsMaxStringBytes; }
// The text as far as the file keeps it; cut is set when anything went.
inline std::string TextTheFileKeeps(std::string_view utf8, bool& cut) {
    if (FileKeepsText(utf8)) return std::string(utf8);
    cut = true;
    return SjisCut(utf8, QlsMaxStringBytes);
}

// The words of one record written straight into the room the file made for
// the longest record's fixed part.
class QlsRecord {
public:
    static constexpr size_t MaxBytes = 64;
    explicit QlsRecord(char* room) : b_(reinterpret_cast<unsigned char*>(room)) {}
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u32(uint32_t v) {
        unsigned char* p = b_ + n_;
        p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
        n_ += 4;
    }
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    size_t size() const { return n_; }

private:
    unsigned char* b_;
    size_t n_ = 0;
};

// The file's bytes in one buffer that grows by doubling, in place where it
// can; its tail past size() is room already made, so a record is written in
// place without a call.
class QlsOut {
public:
    explicit QlsOut(size_t reserve = 0) { grow(std::max<size_t>(reserve, 256)); }
    ~QlsOut() { std::free(buf_); }
    QlsOut(const QlsOut&) = delete;
    QlsOut& operator=(const QlsOut&) = delete;
    // Room for n more bytes; what is written there is kept by advance().
    char* room(size_t n) {
        if (cap_ - n_ < n) grow(std::max(cap_ * 2, n_ + n));
        return buf_ + n_;
    }
    void advance(size_t n) { n_ += n; }
    // Empty again, keeping the room.
    void clear() { n_ = 0; }
    void u8(uint8_t v) {
        *room(1) = char(v);
        ++n_;
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void u32(uint32_t v) {
        QlsRecord r(room(4));
        r.u32(v);
        n_ += 4;
    }
    void f32(float v) {
        QlsRecord r(room(4));
        r.f32(v);
        n_ += 4;
    }
    void bytes(std::string_view b) {
        if (b.empty()) return;
        std::memcpy(room(b.size()), b.data(), b.size());
        n_ += b.size();
    }
    // Length byte (count + 1), the CP932 bytes and a zero byte.
    void str(std::string_view utf8) {
        std::string s = QlsStoredText(utf8);
        u8(uint8_t(s.size() + 1));
        bytes(s);
        u8(0);
    }
    void rawStr(std::string_view ascii) {
        u8(uint8_t(ascii.size() + 1));
        bytes(ascii);
        u8(0);
    }
    size_t size() const { return n_; }
    void patchI32(size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) buf_[at + i] = char(uint32_t(v) >> (8 * i));
    }
    std::string_view view() const { return {buf_, n_}; }

private:
    void grow(size_t cap) {
        char* b = static_cast<char*>(std::realloc(buf_, cap));
        if (!b) throw std::bad_alloc();
        buf_ = b;
        cap_ = cap;
    }
    char* buf_ = nullptr;
    size_t cap_ = 0, n_ = 0;
};

// Little-endian words of the format, and its floats, which must be finite.
inline uint32_t QlsLoadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline float QlsFiniteFloat(uint32_t u) {
    float v;
    std::memcpy(&v, &u, 4);
    if (!std::isfinite(v)) throw QlsFormatError("non-finite number");
    return v;
}

// The fields of a record whose bytes were checked to be there as a whole.
class QlsFields {
public:
    explicit QlsFields(std::string_view bytes) : p_(reinterpret_cast<const unsigned char*>(bytes.data())) {}
    uint32_t u32() {
        const uint32_t v = QlsLoadU32(p_);
        p_ += 4;
        return v;
    }
    int32_t i32() { return int32_t(u32()); }
    float f32() { return QlsFiniteFloat(u32()); }

private:
    const unsigned char* p_;
};

class QlsIn {
public:
    explicit QlsIn(std::string_view data) : data_(data) {}
    size_t remaining() const { return data_.size() - pos_; }
    void need(size_t n) const {
        if (n > remaining()) throw QlsFormatError("unexpected end of file");
    }
    uint8_t u8() {
        need(1);
        return uint8_t(data_[pos_++]);
    }
    uint32_t u32() { return QlsFields(bytes(4)).u32(); }
    int32_t i32() { return int32_t(u32()); }
    float f32() { return QlsFiniteFloat(u32()); }
    // The next n bytes, checked once, for reading field by field.
    QlsFields fields(size_t n) { return QlsFields(std::string_view(reinterpret_cast<const char*>(take(n)), n)); }
    const unsigned char* take(size_t n) {
        need(n);
        const auto* p = reinterpret_cast<const unsigned char*>(data_.data()) + pos_;
        pos_ += n;
        return p;
    }
    std::string_view bytes(size_t n) {
        need(n);
        std::string_view b = data_.substr(pos_, n);
        pos_ += n;
        return b;
    }
    // The raw bytes of a string up to its zero byte.
    std::string_view rawStr() {
        uint8_t len = u8();
        if (len == 0) throw QlsFormatError("string length 0");
        std::string_view b = bytes(len);
        return b.substr(0, b.find('\0'));
    }
    std::string str() { return SjisToUtf8(rawStr()); }
    // A count that must leave at least minEach bytes per element.
    int32_t count(size_t minEach) {
        int32_t n = i32();
        if (n < 0 || (minEach > 0 && size_t(n) > remaining() / minEach))
            throw QlsFormatError("count exceeds the file");
        return n;
    }

private:
    std::string_view data_;
    size_t pos_ = 0;
};

// Nearest integer, halves to even, held inside int32.
inline int32_t QlsRoundToInt32(long double v) {
    long double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}
