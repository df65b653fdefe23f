// A small writer of JWW files for tests: a header and records, byte by byte,
// in the short forms older files use (one-byte string lengths, CP932 text,
// uint16 counts and tags).
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "platform/sjis.h"

struct JwwGroup {
    int32_t state = 1, currentLayer = 0;
    double scale = 100;
    std::array<int32_t, 16> layerStates;
    // Without this fill the sixteen states would be indeterminate, as std::array leaves integers
    // uninitialised.
    JwwGroup() { layerStates.fill(1); }
};
struct JwwHeader {
    int32_t version = 600;
    int32_t paper = 3;   // A3
    std::array<JwwGroup, 16> groups;
    std::array<std::array<std::string, 16>, 16> layerNames;   // UTF-8; CP932 in the file
    std::array<std::string, 16> groupNames;
    // Allows bytes that no UTF-8 text would convert to; they are written without conversion.
    std::string rawName;   // when set, layer (0, 0)'s name as these bytes
};
// Shared fields of a record or of a dimension's part.
struct JwwAttr {
    uint8_t lineType = 1;
    uint16_t colour = 2;
    uint16_t layer = 0, group = 0, flag = 0;
};

struct JwwText {
    double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
    int32_t type = 0;
    double width = 3, height = 3, angle = 0;
    std::string font = "ＭＳ ゴシック", text = "文字";
};

// Appends straight to one buffer, so the calls must come in file order: the constructor writes the
// header, then the caller writes a count and that many records. Nothing is patched afterwards, and
// bytes() can be read at any point.
class JwwWriter {
public:
    using Group = JwwGroup;
    using Header = JwwHeader;
    using Attr = JwwAttr;
    using Text = JwwText;

    explicit JwwWriter(const Header& h) : version_(h.version) {
        bytes_ += "JwwData.";
        i32(h.version);
        str("test");
        i32(h.paper);
        i32(0);
        for (const Group& g : h.groups) {
            i32(g.state);
            i32(g.currentLayer);
            f64(g.scale);
            i32(0);
            for (int32_t s : g.layerStates) {
                i32(s);
                i32(0);
            }
        }
        bytes_.append(21 * 4 + 3 * 8 + 2 * 4 + 5 * 8, '\0');
        // This shortens the buffer: with the header's sixteen groups written it holds 2549 bytes,
        // and cutting it to 1381 makes the names start at that offset.
        if (h.version == 65) bytes_.resize(1381, '\0');
        for (int g = 0; g < 16; ++g)
            for (int l = 0; l < 16; ++l)
                if (g == 0 && l == 0 && !h.rawName.empty()) rawStr(h.rawName);
                else str(h.layerNames[g][l]);
        for (const std::string& n : h.groupNames) str(n);
        // Taken before the version-dependent filler, so the first count lies skipOf(version) bytes
        // further on, or at 2600 if version 65 was padded up to there.
        headerEnd_ = bytes_.size();
        bytes_.append(skipOf(h.version), '\0');
        // The fields before the names were read from the full layout: room for them.
        if (h.version == 65 && bytes_.size() < 2600) bytes_.resize(2600, '\0');
    }

    // The position after the group names.
    size_t headerEnd() const { return headerEnd_; }

    // The writer does not count records itself; n must match what the caller appends next.
    void count(uint16_t n) { u16(n); }
    // A record's start: the declaration of its class the first time, its tag after.
    void start(const std::string& className, const Attr& a) {
        begin(className);
        attr(a);
    }
    void line(const Attr& a, double x1, double y1, double x2, double y2) {
        start("CDataSen", a);
        for (double v : {x1, y1, x2, y2}) f64(v);
    }
    void arc(const Attr& a, double cx, double cy, double r, double start, double sweep, double tilt, double flat) {
        // The parameter start hides the method of that name, hence this->.
        this->start("CDataEnko", a);
        for (double v : {cx, cy, r, start, sweep, tilt, flat}) f64(v);
        i32(0);
    }
    void point(const Attr& a, double x, double y) {
        start("CDataTen", a);
        f64(x), f64(y);
        i32(0);
    }
    // colour < 0: none written.
    void solid(const Attr& a, const std::array<double, 8>& p, int64_t colour = -1) {
        start("CDataSolid", a);
        for (double v : p) f64(v);
        // The 64-bit parameter leaves -1 free to mean none while still accepting a full 32-bit
        // value: 0xFFFFFFFF is written as four FF bytes.
        if (colour >= 0) i32(int32_t(colour));
    }
    void text(const Attr& a, const Text& t) {
        start("CDataMoji", a);
        textBody(t);
    }
    void dimension(const Attr& own, const Attr& line, double x1, double y1, double x2, double y2, const Attr& text,
                   const Text& t) {
        start("CDataSunpou", own);
        // The line and text parts are embedded without class tags of their own, so a dimension
        // takes a single object number.
        attr(line);
        for (double v : {x1, y1, x2, y2}) f64(v);
        attr(text);
        textBody(t);
    }
    void blockList(const Attr& a, uint32_t number, const std::string& name, uint16_t members) {
        start("CDataList", a);
        u32(number);
        i32(0), i32(0);
        str(name);
        // The member records are not written here; the caller appends that many after this call.
        u16(members);
    }
    void blockRef(const Attr& a, double x0, double y0, double sx, double sy, double angle, uint32_t number) {
        start("CDataBlock", a);
        for (double v : {x0, y0, sx, sy, angle}) f64(v);
        u32(number);
    }

    // A declaration with another schema than the file's.
    void foreignDeclaration(const std::string& className, uint16_t schema) {
        u16(0xFFFF), u16(schema), u16(uint16_t(className.size()));
        bytes_ += className;
        // The class takes a number but is not remembered in declared_, so a later start() with the
        // same name writes a full declaration again.
        ++index_;
    }

    const std::string& bytes() const { return bytes_; }
    void u8(uint8_t v) { bytes_ += char(v); }
    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void i32(int32_t v) { raw(&v, 4); }
    void f64(double v) { raw(&v, 8); }
    void str(const std::string& utf8) { rawStr(Utf8ToSjis(utf8)); }
    void rawStr(const std::string& bytes) {
        // The length is a single byte, so the converted text must not exceed 255 bytes.
        u8(uint8_t(bytes.size()));
        bytes_ += bytes;
    }

    // Each bound belongs to the lower range: 220 gives 1222, 221 gives 1322, and 300 or more gives
    // 1522.
    static size_t skipOf(int32_t v) { return v <= 65 ? 330 : v <= 220 ? 1222 : v <= 230 ? 1322 : v <= 299 ? 1328 : 1522; }

private:
    // Copies the value as it lies in memory, so the little-endian file form relies on a
    // little-endian host.
    void raw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
    // Classes and objects draw their numbers from one counter, starting at 1. For line, line, arc:
    // the first line declares class 1 and is object 2, the second writes tag 0x8001 and is object
    // 3, and the arc declares class 4 and is object 5. Skipping an increment would make later tags
    // point to the wrong class.
    void begin(const std::string& className) {
        // Classes are told apart by their first eight characters, which differ among the names
        // used above; a new class sharing them would get the other one's tag.
        const std::string key = className.substr(0, 8);
        for (size_t i = 0; i < declared_.size(); ++i)
            if (declared_[i].first == key) {
                u16(uint16_t(0x8000 + declared_[i].second));
                ++index_;
                return;
            }
        u16(0xFFFF), u16(uint16_t(version_)), u16(uint16_t(className.size()));
        bytes_ += className;
        declared_.push_back({key, ++index_});
        ++index_;
    }
    void attr(const Attr& a) {
        i32(0);
        u8(a.lineType);
        u16(a.colour);
        // The extra field makes the attributes 15 bytes instead of 13: version 600 has it, 350
        // does not.
        if (version_ > 350) u16(0);
        u16(a.layer), u16(a.group), u16(a.flag);
    }
    void textBody(const Text& t) {
        for (double v : {t.x1, t.y1, t.x2, t.y2}) f64(v);
        i32(t.type);
        f64(t.width), f64(t.height), f64(1), f64(t.angle);
        str(t.font);
        str(t.text);
    }

    int32_t version_;
    std::string bytes_;
    size_t headerEnd_ = 0;
    uint32_t index_ = 0;
    std::vector<std::pair<std::string, uint32_t>> declared_;
};
