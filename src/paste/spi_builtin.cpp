// The program's own picture-import plug-in: GIF and PNG through Qt's
// readers, behind the same entry points as an installed one, so that the
// manager and the decoder treat every format alike.
#include <cstdlib>
#include <cstring>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include "paste/spi_bitmap.h"

namespace {

// Indexed directly by infoNo; from index 2 on, a file pattern and its format name alternate, so a
// new format needs both.
const char* const information[] = {"00IN", "Qelvra GIF/PNG reader", "*.gif", "GIF", "*.png", "PNG"};

// Up to 8 bytes are read from head, so the caller's buffer must hold that many even for a shorter
// picture.
bool knownSignature(const uint8_t* head) {
    return std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0 ||
           std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
}

// The picture's bytes: from the file at the offset, or where they lie.
QByteArray sourceBytes(const char* buffer, intptr_t length, uint32_t flag) {
    // fromRawData does not copy, so the caller's bytes must stay in place while the array is in
    // use. For a file, length is not a size but the offset to read from.
    if ((flag & 7) == 1) return QByteArray::fromRawData(buffer, qsizetype(length));
    QFile file(QString::fromLocal8Bit(buffer));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(length)) return {};
    return file.readAll();
}

QImage readImage(const char* buffer, intptr_t length, uint32_t flag) {
    // The buffer refers to data and the reader to the buffer, so this order of declaration lets
    // them be destroyed from the reader back.
    QByteArray data = sourceBytes(buffer, length, flag);
    QBuffer device(&data);
    QImageReader reader(&device);
    reader.setAutoTransform(false);
    QImage img;
    if (!reader.read(&img)) return {};
    return img;
}

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

extern "C" {

static int32_t builtInInfo(int32_t infoNo, char* buffer, int32_t length) {
    if (infoNo < 0 || infoNo >= int32_t(std::size(information)) || length < 1) return 0;
    std::strncpy(buffer, information[infoNo], size_t(length));
    // strncpy leaves no terminator when the text fills the buffer: with length 4, "00IN" becomes
    // "00I" and 3 is returned.
    buffer[length - 1] = 0;
    return int32_t(std::strlen(buffer));
}

static int32_t builtInIsSupported(const char*, intptr_t head) {
    return knownSignature(reinterpret_cast<const uint8_t*>(head)) ? 1 : 0;
}

static int32_t builtInPictureInfo(const char* buffer, intptr_t length, uint32_t flag, SpiPictureInfo* info) {
    QByteArray data = sourceBytes(buffer, length, flag);
    QBuffer device(&data);
    QImageReader reader(&device);
    const QSize size = reader.size();
    if (!size.isValid()) return 2;
    // Zeroing leaves hInfo null, so the job that owns this record has nothing to free for it.
    std::memset(info, 0, sizeof *info);
    info->width = size.width();
    info->height = size.height();
    info->colorDepth = reader.imageFormat() == QImage::Format_Indexed8 ? 8 : 24;
    return 0;
}

// A picture with a colour table keeps it at 8 bits; any other becomes 24-bit.
static int32_t builtInPicture(const char* buffer, intptr_t length, uint32_t flag, void** infoHandle,
                              void** bitsHandle, SpiProgressCallback progress, intptr_t data) {
    // A listener can stop the work here, before any decoding or allocation.
    if (progress && progress(0, 1, data)) return 1;
    QImage img = readImage(buffer, length, flag);
    if (img.isNull() || img.width() < 1 || img.height() < 1) return 2;
    const bool table = img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono ||
                       img.format() == QImage::Format_MonoLSB;
    img = img.convertToFormat(table ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    const uint32_t colours = table ? uint32_t(img.colorCount()) : 0;
    const int bits = table ? 8 : 24;
    // The same padding as in SaneDecodedPicture, which checks the block against it: 5 pixels at 24
    // bits take 16 bytes.
    const size_t stride = (size_t(img.width()) * size_t(bits) + 31) / 32 * 4;
    // Both blocks pass to the host, which releases them with std::free, so they must come from the
    // malloc family. calloc also zeroes the header fields not set below, compression among them,
    // and the row padding.
    auto* info = static_cast<uint8_t*>(std::calloc(1, 40 + 4 * size_t(colours)));
    auto* rows = static_cast<uint8_t*>(std::calloc(1, stride * size_t(img.height())));
    if (!info || !rows) {
        std::free(info);
        std::free(rows);
        return 4;
    }
    put32(info, 40);
    put32(info + 4, uint32_t(img.width()));
    put32(info + 8, uint32_t(img.height()));
    info[12] = 1;
    info[14] = uint8_t(bits);
    // The true count must be stored: 16 colours make a block of 104 bytes, while a 0 at 8 bits
    // would have the host expect 256 entries, 1064 bytes.
    put32(info + 32, colours);
    for (uint32_t i = 0; i < colours; ++i) {
        const QRgb c = img.color(int(i));
        uint8_t* e = info + 40 + 4 * i;
        e[0] = uint8_t(qBlue(c)), e[1] = uint8_t(qGreen(c)), e[2] = uint8_t(qRed(c));
    }
    for (int y = 0; y < img.height(); ++y) {
        const uchar* src = img.constScanLine(y);
        // A positive height means the bottom row comes first, so in a picture of 3 rows, row 0
        // goes to position 2.
        uint8_t* dst = rows + size_t(img.height() - 1 - y) * stride;
        if (table) {
            std::memcpy(dst, src, size_t(img.width()));
        } else {
            for (int x = 0; x < img.width(); ++x) {
                // RGB888 holds red first and the bitmap blue first, so the outer two bytes change
                // places.
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
    }
    *infoHandle = info;
    *bitsHandle = rows;
    // The picture is complete by now, so a request to stop is ignored.
    if (progress) progress(1, 1, data);
    return 0;
}

}  // extern "C"

}  // namespace

// GetPreview is not among the entries set; when a preview call raises ESPIInvalidAPI, tryPlugin
// asks for the full picture instead.
std::unique_ptr<TInSPI> BuiltInPictureReader() {
    SpiEntryPoints entries;
    entries.GetPluginInfo = builtInInfo;
    entries.IsSupported = builtInIsSupported;
    entries.GetPictureInfo = builtInPictureInfo;
    entries.GetPicture = builtInPicture;
    return TSPI::Create<TInSPI>(nullptr, entries, "qelvra:pictures");
}
