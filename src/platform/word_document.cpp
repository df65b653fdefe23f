/*
 * Draws the lines of text out of a document file. A file that does not open as a compound file is
 * taken as plain Shift-JIS text; otherwise the WordDocument stream, or the whole file if that
 * cannot be read, is decoded as eight-bit or UTF-16 text by its fifth byte. ReadDocText adds only
 * the reading from disk, and the UTF-16 decoder relies on the size check made before it.
 */
#include "platform/word_document.h"
#include <algorithm>
#include <QString>
#include "platform/compound_file.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

bool leadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Double-byte characters are stored trail byte first: each pair whose second
// byte is a lead byte is turned round. Runs on chunks of 513 bytes, so a
// pair across two chunks stays as it is; the text ends at its last CR.
void eightBitText(std::string_view stream, std::vector<std::string>& lines) {
    // Holds an unfinished line from one chunk to the next.
    std::string pending;
    for (size_t at = 0x300; at < stream.size(); at += 513) {
        std::string chunk(stream.substr(at, 513));
        for (size_t i = 0; i < 511 && i + 1 < chunk.size();) {
            // The character 82 A0 is stored as A0 82; both bytes are then stepped over, so a
            // turned pair is not examined again.
            if (leadByte(uint8_t(chunk[i + 1]))) {
                std::swap(chunk[i], chunk[i + 1]);
                i += 2;
            } else {
                ++i;
            }
        }
        for (char c : chunk)
            if (c != '\0' && c != '\x01') pending += c;
        size_t cr;
        while ((cr = pending.find('\r')) != std::string::npos) {
            lines.push_back(SjisToUtf8(pending.substr(0, cr)));
            pending.erase(0, cr + 1);
        }
    }
}

// The count is clamped to what follows 0x400; the text ends at its first NUL.
void utf16Text(std::string_view stream, std::vector<std::string>& lines) {
    const int32_t count = int32_t(uint32_t(uint8_t(stream[0x4C])) | uint32_t(uint8_t(stream[0x4D])) << 8 |
                                  uint32_t(uint8_t(stream[0x4E])) << 16 | uint32_t(uint8_t(stream[0x4F])) << 24);
    lines.clear();
    if (count <= 0 || stream.size() <= 0x400) return;
    // Two bytes a character, widened first so that doubling a large count does not overflow.
    const size_t bytes = std::min<size_t>(size_t(count) * 2, stream.size() - 0x400);
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        // Low byte first: 42 30 is U+3042.
        const char16_t c = char16_t(uint8_t(stream[0x400 + i]) | uint8_t(stream[0x400 + i + 1]) << 8);
        if (c == 0) break;
        text += c;
    }
    lines = SplitTextLines(QString::fromStdU16String(text).toStdString());
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.emplace_back(text.substr(start, i - start));
        // CR LF counts as one end, and an end closing the text adds no empty line: "a\r\nb\n"
        // gives a and b.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) out.emplace_back(text.substr(start));
    return out;
}

bool DocTextFromBytes(std::string_view file, std::vector<std::string>& lines, std::string& error) {
    CompoundFile storage;
    if (!storage.Open(file)) {
        lines = SplitTextLines(SjisToUtf8(file));
        return true;
    }
    // Declared out here because stream may view it until the decoding is done.
    std::string own;
    std::string_view stream = file;
    if (storage.ReadStream("WordDocument", own)) stream = own;
    // Covers the fixed offsets read next: byte 4 here and 0x4C to 0x4F in utf16Text.
    if (stream.size() < 300) {
        error = DocReadIncomplete;
        return false;
    }
    if (const uint8_t form = uint8_t(stream[4]); form == 0x69 || form == 0xC0 || form == 0xE0)
        eightBitText(stream, lines);
    else
        utf16Text(stream, lines);
    return true;
}

bool ReadDocText(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        error = DocOpenFailed;
        return false;
    }
    return DocTextFromBytes(bytes, lines, error);
}
