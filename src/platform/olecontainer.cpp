/*
 * Finds a drawable picture inside an object's bytes and paints it scaled, while the bytes
 * themselves are kept for saving. Load stores the bytes and has ReadOlePicture fill picture_; its
 * kind then decides what RenderInto draws. Screen painting goes through Render, and the form's
 * Capture calls RenderInto directly with the container's geometry, so both share one drawing path.
 */
#include "platform/olecontainer.h"
#include <algorithm>
#include <QPainter>
#include "platform/canvas.h"
#include "platform/compound_file.h"
#include "platform/files.h"

namespace {

uint32_t u32(std::string_view b, size_t at) {
    // The first test keeps the subtraction from wrapping; a field that does not fit whole reads as
    // 0.
    if (at > b.size() || b.size() - at < 4) return 0;
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

constexpr uint32_t CfMetafilePict = 3, CfDib = 8, CfEnhMetafile = 14;

// A packed DIB with the file header in front, for the BMP reader.
std::string bitmapFile(std::string_view dib) {
    const uint32_t headerSize = u32(dib, 0), bits = u32(dib, 14) & 0xFFFF, compression = u32(dib, 16);
    const uint32_t used = u32(dib, 32);
    // With a 40-byte header, 8 bits and no colour count, the palette is 256 * 4 = 1024 bytes and
    // the bits start at 14 + 40 + 1024 = 1078.
    uint64_t palette = headerSize == 12 ? (bits <= 8 ? (1u << bits) * 3 : 0)
                                        : (used ? uint64_t(used) : bits <= 8 ? (1u << bits) : 0) * 4;
    // Compression 3 puts three 4-byte colour masks between this header and the bits.
    if (headerSize == 40 && compression == 3) palette += 12;
    const uint64_t offset = 14 + uint64_t(headerSize) + palette;
    std::string out = "BM";
    // File size, two reserved words, offset of the bits.
    for (uint64_t v : {14 + uint64_t(dib.size()), uint64_t(0), std::min<uint64_t>(offset, 0xFFFFFFFF)})
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    out.append(dib);
    return out;
}

}  // namespace

bool ReadOlePicture(std::string_view side, OlePicture& picture) {
    picture = OlePicture();
    CompoundFile storage;
    bool open = false;
    // A signature that matches but does not open does not end the search; the next offset is
    // tried.
    for (size_t at = 0; at <= 64 && at < side.size() && !open; ++at)
        open = CompoundFile::HasSignature(side.substr(at)) && storage.Open(side.substr(at));
    std::string s;
    if (!open || !storage.ReadStream("\x02OlePres000", s)) return false;
    size_t at = 0;
    uint32_t format = 0;
    const uint32_t marker = u32(s, at);
    at += 4;
    // Either marker is followed by a numeric format. A marker of 0 leaves format at 0, which no
    // branch below accepts.
    if (marker == 0xFFFFFFFF || marker == 0xFFFFFFFE) {
        format = u32(s, at);
        at += 4;
    } else if (marker != 0) {
        return false;   // a registered format by name: none this reader draws
    }
    const uint32_t device = u32(s, at);   // its own size counts in
    // The size includes its own four bytes, so less than 4 is malformed; min keeps the subtraction
    // from wrapping when the stream ends before this field.
    if (device < 4 || device > s.size() - std::min(s.size(), at)) return false;
    at += device;
    at += 4 * 4;   // aspect, lindex, advf, reserved
    at += 4 * 2;   // width, height in 0.01 mm
    const uint32_t size = u32(s, at);
    at += 4;
    // Checked against what is left rather than as at + size, so a huge size cannot overflow the
    // sum.
    if (at > s.size() || size > s.size() - at) return false;
    const std::string_view data = std::string_view(s).substr(at, size);
    if (format == CfDib) {
        if (!picture.bitmap.LoadFromStream(bitmapFile(data)) || picture.bitmap.Width() < 1) return false;
        // kind is set only after the picture has loaded, so every failure leaves it None and
        // nothing is drawn.
        picture.kind = OlePicture::Bitmap;
        return true;
    }
    if (format == CfMetafilePict || format == CfEnhMetafile) {
        if (!picture.metafile.LoadFromStream(std::string(data)) || picture.metafile.Frame().isEmpty()) return false;
        picture.kind = OlePicture::Metafile;
        return true;
    }
    return false;
}

TOleContainer::TOleContainer(QWidget* parent) : QWidget(parent) {}

bool TOleContainer::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    Load(std::move(bytes));
    return true;
}

void TOleContainer::Load(std::string bytes) {
    bytes_ = std::move(bytes);
    // The result is not needed: without a picture kind stays None, and the bytes still count as an
    // object that can be saved.
    ReadOlePicture(bytes_, picture_);
    update();
}

bool TOleContainer::SaveToFile(const std::string& path) const { return HasObject() && AtomicWriteFile(path, bytes_); }

void TOleContainer::Clear() {
    bytes_.clear();
    picture_ = OlePicture();
    update();
}

QImage TOleContainer::Render(int w, int h) const {
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    QImage out(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    out.fill(Qt::white);
    RenderInto(out, QRect(0, 0, out.width(), out.height()));
    return out;
}

void TOleContainer::RenderInto(QImage& onto, const QRect& r) const {
    TCanvas c(&onto);
    // QRect::right() is left + width - 1, so the far edges are computed: a container 427 wide at 0
    // ends at 427, not 426.
    const TRect dest{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    if (picture_.kind == OlePicture::Metafile) c.StretchDraw(dest, picture_.metafile);
    else if (picture_.kind == OlePicture::Bitmap) c.StretchDraw(dest, picture_.bitmap);
}

void TOleContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Render(width(), height()));
}

TOleForm::TOleForm(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle("OleForm");
    setMaximumSize(3000, 3000);
    resize(427, 273);
    OleContainerP = new TOleContainer(this);
    OleContainerP->setObjectName("OleContainerP");
    OleContainerP->setGeometry(0, 0, 427, 273);
}

// Resizes the form only; the container keeps the geometry it was given.
void TOleForm::SetClientSize(int w, int h) { resize(std::clamp(w, 1, 3000), std::clamp(h, 1, 3000)); }

// The container may lie partly outside: only what falls in the client shows.
QImage TOleForm::Capture() const {
    QImage out(width(), height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    // isHidden() is true only for a container hidden explicitly, whereas isVisible() would also be
    // false while the form itself is not shown.
    if (!OleContainerP->isHidden()) OleContainerP->RenderInto(out, OleContainerP->geometry());
    return out;
}
