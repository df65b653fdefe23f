// A small writer of compound files for tests: version 3, 512-byte sectors,
// streams of the root storage, those under 4096 bytes in the mini stream.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <QString>

namespace compound_writer {

// Writes little-endian over existing bytes and does not grow the string: b must already hold at
// least at + 4 bytes.
inline void put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
inline void put16(std::string& b, size_t at, uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

}  // namespace compound_writer

// The offset of sector n in the file is 512 * (n + 1). Returns the file.
inline std::string WriteCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams) {
    using namespace compound_writer;
    // End closes a chain, Free marks an unused entry or an absent link, and FatMark marks the
    // sectors that hold the table itself.
    constexpr uint32_t End = 0xFFFFFFFE, Free = 0xFFFFFFFF, FatMark = 0xFFFFFFFD;
    std::vector<uint32_t> fat;
    std::vector<std::string> sectors;
    // Appends bytes as consecutive zero-padded sectors and returns the first one's number. The
    // sectors and fat lists grow together, so an index means the same in both. With nothing laid
    // yet, 1100 bytes take sectors 0, 1 and 2 with the entries 1, 2, End.
    auto addChain = [&](const std::string& bytes) -> uint32_t {
        if (bytes.empty()) return End;
        const uint32_t first = uint32_t(sectors.size());
        for (size_t at = 0; at < bytes.size(); at += 512) {
            std::string s = bytes.substr(at, 512);
            s.resize(512, '\0');
            sectors.push_back(s);
            fat.push_back(at + 512 < bytes.size() ? uint32_t(sectors.size()) : End);
        }
        return first;
    };
    // The mini stream and its table.
    std::string mini;
    // A start is a 64-byte unit of the mini stream for a short stream, but a 512-byte sector for
    // one of 4096 bytes or more.
    std::vector<uint32_t> miniFat, starts(streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
        const std::string& data = streams[i].second;
        if (data.size() >= 4096 || data.empty()) continue;
        starts[i] = uint32_t(mini.size() / 64);
        for (size_t at = 0; at < data.size(); at += 64) {
            std::string s = data.substr(at, 64);
            s.resize(64, '\0');
            mini += s;
            // A 100-byte stream placed first takes units 0 and 1, with the entries 1 and End.
            miniFat.push_back(at + 64 < data.size() ? uint32_t(mini.size() / 64) : End);
        }
    }
    std::string miniFatBytes(miniFat.size() * 4, '\0');
    for (size_t i = 0; i < miniFat.size(); ++i) put32(miniFatBytes, 4 * i, miniFat[i]);
    // The directory: the root, then the streams as a chain of right siblings.
    std::string dir(((streams.size() + 1 + 3) / 4) * 4 * 128, '\0');
    auto entry = [&](size_t i, const std::string& name, uint8_t type, uint32_t right, uint32_t child, uint32_t start,
                     uint32_t size) {
        const size_t at = 128 * i;
        const std::u16string n = QString::fromStdString(name).toStdU16String();
        // Names are cut to 31 UTF-16 units so that a zero terminator still fits in the 64-byte
        // field. The length stored next counts bytes with the terminator: "Root Entry" gives 22.
        for (size_t k = 0; k < n.size() && k < 31; ++k) put16(dir, at + 2 * k, uint16_t(n[k]));
        put16(dir, at + 0x40, uint16_t((std::min<size_t>(n.size(), 31) + 1) * 2));
        dir[at + 0x42] = char(type);
        dir[at + 0x43] = 1;
        put32(dir, at + 0x44, Free);
        put32(dir, at + 0x48, right);
        put32(dir, at + 0x4C, child);
        put32(dir, at + 0x74, start);
        put32(dir, at + 0x78, size);
    };
    // Padding entries fill up the last directory sector: two streams and the root make three, so
    // one is added. Their links must be Free, because a zero would point to entry 0, the root.
    for (size_t i = streams.size() + 1; i < dir.size() / 128; ++i) {
        put32(dir, 128 * i + 0x44, Free);
        put32(dir, 128 * i + 0x48, Free);
        put32(dir, 128 * i + 0x4C, Free);
    }
    // Laying the still blank directory reserves its sectors: its size is final, but the start
    // sectors it records are known only after the chains below.
    const uint32_t dirStart = addChain(dir);
    const uint32_t miniFatStart = addChain(miniFatBytes);
    const uint32_t miniStart = addChain(mini);
    for (size_t i = 0; i < streams.size(); ++i)
        if (streams[i].second.size() >= 4096) starts[i] = addChain(streams[i].second);
    // The root's start and size describe the mini stream, and its child link leads to the first
    // stream.
    entry(0, "Root Entry", 5, Free, streams.empty() ? Free : 1, miniStart, uint32_t(mini.size()));
    for (size_t i = 0; i < streams.size(); ++i)
        entry(i + 1, streams[i].first, 2, i + 1 < streams.size() ? uint32_t(i + 2) : Free, Free,
              streams[i].second.empty() ? End : starts[i], uint32_t(streams[i].second.size()));
    // The directory was laid before its entries were filled: lay it again.
    for (size_t k = 0; k < dir.size() / 512; ++k) sectors[dirStart + k] = dir.substr(512 * k, 512);
    // The FAT covers itself.
    size_t fatSectors = 1;
    while ((sectors.size() + fatSectors) > fatSectors * 128) ++fatSectors;
    // The count includes the table's own sectors, at 128 entries each: 127 other sectors need one
    // table sector, 128 need two.
    const uint32_t fatStart = uint32_t(sectors.size());
    for (size_t i = 0; i < fatSectors; ++i) fat.push_back(FatMark);
    fat.resize(fatSectors * 128, Free);
    for (size_t i = 0; i < fatSectors; ++i) {
        std::string s(512, '\0');
        for (size_t k = 0; k < 128; ++k) put32(s, 4 * k, fat[128 * i + k]);
        sectors.push_back(s);
    }
    std::string file(512, '\0');
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i) file[size_t(i)] = char(sig[i]);
    put16(file, 0x18, 0x3E);
    put16(file, 0x1A, 3);
    put16(file, 0x1C, 0xFFFE);
    // Both sizes are stored as powers of two: 9 for 512-byte sectors, 6 for 64-byte units.
    put16(file, 0x1E, 9);
    put16(file, 0x20, 6);
    put32(file, 0x2C, uint32_t(fatSectors));
    put32(file, 0x30, dirStart);
    // Must equal the limit used above, since a reader decides by it which table a stream's start
    // refers to.
    put32(file, 0x38, 4096);
    put32(file, 0x3C, miniFat.empty() ? End : miniFatStart);
    put32(file, 0x40, uint32_t((miniFatBytes.size() + 511) / 512));
    put32(file, 0x44, End);
    // The header lists up to 109 table sectors, and no continuation list is written, so the whole
    // file must fit in 109 * 128 sectors.
    for (size_t i = 0; i < 109; ++i) put32(file, 0x4C + 4 * i, i < fatSectors ? uint32_t(fatStart + i) : Free);
    for (const std::string& s : sectors) file += s;
    return file;
}
