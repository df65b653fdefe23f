/*
 * Loads the sector tables, the directory and the small-stream area in that order, as each is found
 * through those before it. A read then looks up the name among the root's entries and follows the
 * stream's chain, either through the file's sectors or through the 64-byte units of the
 * small-stream area, depending on its size. The file's bytes are viewed and not copied, so the
 * caller must keep them alive for as long as streams are read.
 */
#include "platform/compound_file.h"
#include <algorithm>
#include <cstring>
#include <QString>

namespace {

constexpr uint32_t EndOfChain = 0xFFFFFFFE, FreeSector = 0xFFFFFFFF, MaxRegular = 0xFFFFFFFA;
constexpr unsigned char Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Little-endian. Past the end it gives FreeSector, which the range checks refuse as a sector
// number. The bound is tested by subtraction, so a huge `at` cannot wrap round.
uint32_t u32(std::string_view b, size_t at) {
    if (at > b.size() || b.size() - at < 4) return FreeSector;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}
uint16_t u16(std::string_view b, size_t at) {
    if (at > b.size() || b.size() - at < 2) return 0;
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// Only the letters a to z are folded; other characters must match exactly.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
bool sameName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// A view's bytes held in `out`, where they are not already.
bool kept(std::string_view view, std::string& out) {
    if (view.data() != out.data()) out.assign(view);
    return true;
}

}  // namespace

bool CompoundFile::HasSignature(std::string_view bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), Signature, 8) == 0;
}

// The sectors of a chain, read in order, until `size` bytes are in `view`:
// a view of the area while the sectors lie one after another, as a file
// mostly lays them, else of `out`, where the runs are joined. A chain that
// ends early, leaves the table or the area, or comes back on itself is
// damaged.
bool CompoundFile::chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t size, size_t unit,
                         std::string_view area, std::string_view& view, std::string& out) const {
    out.clear();
    view = {};
    if (size == 0) return true;
    const size_t units = area.size() / unit;
    // This also bounds the reserve further down by the size of the area.
    if (size > uint64_t(units) * unit) return false;   // more than the area holds
    // Sized by the smaller of table and area, so the one test in the loop refuses a number outside
    // either.
    std::vector<bool> seen(std::min(table.size(), units), false);
    uint32_t s = start;
    size_t have = 0;
    // Each round gathers one run of neighbouring sectors. With units of 512, a size of 1200 and
    // the chain 5, 6, 9, the first round takes 1024 bytes from sector 5 on, as 9 is not the
    // expected 7, and the second takes the last 176 bytes from sector 9.
    while (have < size) {
        const uint32_t first = s;
        const size_t from = have;
        do {
            if (s >= seen.size() || seen[s]) return false;
            seen[s] = true;
            have += size_t(std::min<uint64_t>(unit, size - have));
            s = table[s];
        } while (have < size && s == first + (have - from) / unit);
        const std::string_view run = area.substr(size_t(first) * unit, have - from);
        // The whole stream is one run, so nothing is copied and `out` stays empty.
        if (from == 0 && have == size) {
            view = run;
            return true;
        }
        if (from == 0) out.reserve(size_t(size));
        out.append(run);
    }
    view = out;
    return true;
}

bool CompoundFile::chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t size, size_t unit,
                         std::string_view area, std::string& out) const {
    std::string_view view;
    return chain(table, start, size, unit, area, view, out) && kept(view, out);
}

// A file that fails half way leaves nothing behind to read.
bool CompoundFile::Open(std::string_view bytes) {
    *this = CompoundFile();
    if (load(bytes)) return true;
    *this = CompoundFile();
    return false;
}

bool CompoundFile::load(std::string_view bytes) {
    if (!HasSignature(bytes) || bytes.size() < 512) return false;
    const uint16_t major = u16(bytes, 0x1A), shift = u16(bytes, 0x1E), miniShift = u16(bytes, 0x20);
    if (u16(bytes, 0x1C) != 0xFFFE) return false;
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || miniShift != 6) return false;
    // The header fills one whole sector, so sector 0 begins at byte 512 or 4096.
    sectorSize_ = headerSize_ = size_t(1) << shift;
    if (bytes.size() < headerSize_) return false;
    data_ = bytes;
    const std::string_view sectors = bytes.substr(headerSize_);
    // Rounded up: a last sector cut short still counts, and reads beyond its end give FreeSector.
    const size_t sectorCount = (sectors.size() + sectorSize_ - 1) / sectorSize_;
    // Callers check the number first, since substr throws when the start lies past the end.
    auto sector = [&](uint32_t n) { return sectors.substr(size_t(n) * sectorSize_, sectorSize_); };
    miniCutoff_ = u32(bytes, 0x38);

    // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
    std::vector<uint32_t> fatSectors;
    const uint32_t fatCount = u32(bytes, 0x2C);
    if (fatCount > sectorCount) return false;
    for (size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i) fatSectors.push_back(u32(bytes, 0x4C + 4 * i));
    uint32_t difat = u32(bytes, 0x44);
    std::vector<bool> seenDifat(sectorCount, false);
    // The last slot of a DIFAT sector links to the next one. With 512-byte sectors that leaves 127
    // numbers, so one such sector raises the reach from 109 to 236 FAT sectors.
    const size_t perDifat = sectorSize_ / 4 - 1;
    while (fatSectors.size() < fatCount) {
        if (difat >= sectorCount || seenDifat[difat]) return false;
        seenDifat[difat] = true;
        const std::string_view d = sector(difat);
        for (size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) fatSectors.push_back(u32(d, 4 * i));
        difat = u32(d, 4 * perDifat);
    }
    // The order must be kept, because entry n of the joined table names the successor of sector n.
    // With 128 entries to a sector, the successor of sector 300 is entry 44 of the third.
    for (uint32_t f : fatSectors) {
        if (f >= sectorCount) return false;
        const std::string_view d = sector(f);
        for (size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(u32(d, 4 * i));
    }

    // The directory: its chain has no size of its own, so it runs to its end.
    std::string dir;
    {
        std::vector<bool> seen(sectorCount, false);
        for (uint32_t s = u32(bytes, 0x30); s != EndOfChain;) {
            if (s > MaxRegular || s >= sectorCount || seen[s]) return false;
            seen[s] = true;
            dir.append(sector(s));
            // A sector the table does not cover gets FreeSector, which fails the check in the next
            // round.
            s = s < fat_.size() ? fat_[s] : FreeSector;
        }
    }
    for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
        Entry e;
        // The length is in bytes and is held to the 64 of the name field, whatever the entry
        // states.
        const size_t nameBytes = std::min<size_t>(u16(dir, at + 0x40), 64);
        for (size_t i = 0; i + 1 < nameBytes; i += 2) {
            const char16_t c = u16(dir, at + i);
            if (c == 0) break;
            e.name += c;
        }
        e.type = uint8_t(dir[at + 0x42]);
        e.left = u32(dir, at + 0x44), e.right = u32(dir, at + 0x48), e.child = u32(dir, at + 0x4C);
        e.start = u32(dir, at + 0x74);
        e.size = u32(dir, at + 0x78);
        if (major == 4) e.size |= uint64_t(u32(dir, at + 0x7C)) << 32;
        // Unused entries are kept too, since left, right and child are indexes into this list.
        entries_.push_back(std::move(e));
    }
    // Entry 0 must be the root: its child starts the tree of names, and its start and size
    // describe the small-stream area.
    if (entries_.empty() || entries_[0].type != 5) return false;

    // The mini stream and its table; a file of big streams only may have neither.
    std::string miniFatBytes;
    const uint32_t miniFatStart = u32(bytes, 0x3C), miniFatCount = u32(bytes, 0x40);
    if (miniFatStart != EndOfChain && miniFatCount > 0) {
        if (miniFatCount > sectorCount ||
            !chain(fat_, miniFatStart, uint64_t(miniFatCount) * sectorSize_, sectorSize_, sectors, miniFatBytes))
            return false;
        for (size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) miniFat_.push_back(u32(miniFatBytes, i));
        // The small-stream area itself lies in ordinary sectors, hence the main table. Where it is
        // absent, a small stream that is not empty fails in chain for want of a table.
        if (!chain(fat_, entries_[0].start, entries_[0].size, sectorSize_, sectors, miniStream_)) return false;
    }
    return true;
}

// The entries of the root storage's tree, each once.
std::vector<uint32_t> CompoundFile::rootChildren() const {
    // A list of pending entries replaces recursion, so a deep tree cannot exhaust the stack. Links
    // that lead nowhere are dropped by the range check. Only the root's child is followed, so what
    // lies inside nested storages stays out.
    std::vector<uint32_t> out, todo{entries_.empty() ? FreeSector : entries_[0].child};
    std::vector<bool> seen(entries_.size(), false);
    while (!todo.empty()) {
        const uint32_t i = todo.back();
        todo.pop_back();
        if (i >= entries_.size() || seen[i]) continue;
        seen[i] = true;
        out.push_back(i);
        todo.push_back(entries_[i].right);
        todo.push_back(entries_[i].left);
    }
    // The walk yields tree order; sorting the indexes restores directory order.
    std::sort(out.begin(), out.end());
    return out;
}

bool CompoundFile::ReadStream(std::string_view utf8Name, std::string& out) const {
    std::string_view view;
    return StreamView(utf8Name, view, out) && kept(view, out);
}

bool CompoundFile::StreamView(std::string_view utf8Name, std::string_view& view, std::string& storage) const {
    storage.clear();
    view = {};
    const std::u16string want =
        QString::fromUtf8(utf8Name.data(), qsizetype(utf8Name.size())).toStdU16String();
    for (uint32_t i : rootChildren()) {
        const Entry& e = entries_[i];
        if (e.type != 2 || !sameName(e.name, want)) continue;
        // With a cutoff of 4096, a stream of 4095 bytes is read from the small-stream area and one
        // of 4096 from the file's sectors. Its start number counts in the units of that area, so
        // table, unit and area must be chosen together.
        if (e.size < miniCutoff_) return chain(miniFat_, e.start, e.size, 64, miniStream_, view, storage);
        return chain(fat_, e.start, e.size, sectorSize_, data_.substr(headerSize_), view, storage);
    }
    return false;
}

std::vector<std::string> CompoundFile::StreamNames() const {
    std::vector<std::string> out;
    for (uint32_t i : rootChildren())
        if (entries_[i].type == 2) out.push_back(QString::fromStdU16String(entries_[i].name).toStdString());
    return out;
}
