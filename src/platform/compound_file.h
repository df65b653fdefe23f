// A read-only reader of compound files (structured storage): the streams of
// the root storage by name. Outside bytes are untrusted: every sector number
// is checked against the file, every chain for its length and for loops, and
// nothing is sized from a number the file states.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CompoundFile {
public:
    static bool HasSignature(std::string_view bytes);
    // False when the bytes are no compound file or its tables are damaged.
    bool Open(std::string_view bytes);
    // A stream of the root storage, its name compared without case; false when
    // there is none or its chain is broken.
    bool ReadStream(std::string_view utf8Name, std::string& out) const;
    // The same without a copy where the stream lies in one run of the file:
    // `view` shows the file's bytes (or this file's small-stream area), else
    // `storage`; it stays valid while this object, the bytes given to Open
    // and `storage` do.
    bool StreamView(std::string_view utf8Name, std::string_view& view, std::string& storage) const;
    std::vector<std::string> StreamNames() const;   // UTF-8, in directory order

private:
    struct Entry {
        std::u16string name;
        uint8_t type = 0;   // 1 storage, 2 stream, 5 root
        uint32_t left = 0, right = 0, child = 0, start = 0;
        uint64_t size = 0;
    };
    bool load(std::string_view bytes);
    bool chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t size, size_t unit,
               std::string_view area, std::string& out) const;
    bool chain(const std::vector<uint32_t>& table, uint32_t start, uint64_t size, size_t unit,
               std::string_view area, std::string_view& view, std::string& out) const;
    std::vector<uint32_t> rootChildren() const;

    std::string_view data_;
    size_t sectorSize_ = 512, headerSize_ = 512;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_, miniFat_;
    std::vector<Entry> entries_;
    std::string miniStream_;
};
