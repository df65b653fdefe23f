/*
 * Decodes a JPEG held in memory into a bitmap, 8-bit with a grey palette for greyscale, otherwise
 * 24-bit. LoadJpegFromStream drives libjpeg row by row, and copyRow turns each row into pixels.
 * Faults raised by libjpeg, or by the scan counter it calls while working, return by longjmp to
 * the one setjmp, which frees the decoder. The caller's bitmap is assigned only once the whole
 * picture is decoded.
 */
#include "platform/jpeg.h"
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg reports a fault by calling error_exit, which must not return: it
// jumps back to the decoder with the message number.
struct ErrorJump {
    // Must stay first: jumpBack casts libjpeg's pointer to this member back to the whole
    // ErrorJump.
    jpeg_error_mgr mgr;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}
void quiet(j_common_ptr) {}

// A picture larger than this, or one of endless scans, is refused rather than
// held in memory or decoded for ever.
constexpr long long kMaxPixels = 1LL << 26;
constexpr int kMaxScans = 1000;
// Negative, so it can't be taken for one of libjpeg's own message numbers.
constexpr int kTooManyScans = -1;

struct ScanLimit {
    jpeg_progress_mgr mgr;
    j_decompress_ptr info;
};
void countScans(j_common_ptr common) {
    auto* limit = reinterpret_cast<ScanLimit*>(common->progress);
    if (limit->info->input_scan_number > kMaxScans) {
        common->err->msg_code = kTooManyScans;
        jumpBack(common);
    }
}

QList<QRgb> greyPalette() {
    QList<QRgb> grey;
    for (int i = 0; i < 256; ++i) grey << qRgb(i, i, i);
    return grey;
}

// Inverted CMYK as Adobe writes it, to RGB.
QRgb fromCmyk(const JSAMPLE* p) {
    // With inverted inks 255 means none, so the product darkens: 200 with k 128 gives 200 * 128 /
    // 255 = 100.
    const int k = p[3];
    return qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
}

void copyRow(QImage& img, int y, const JSAMPLE* row, J_COLOR_SPACE space) {
    uchar* dst = img.scanLine(y);
    const int w = img.width();
    for (int x = 0; x < w; ++x) {
        switch (space) {
        case JCS_GRAYSCALE: dst[x] = row[x]; break;
        case JCS_CMYK: reinterpret_cast<QRgb*>(dst)[x] = fromCmyk(row + 4 * x); break;
        default: reinterpret_cast<QRgb*>(dst)[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]); break;
        }
    }
}

}  // namespace

// False with errorCode 0 means empty input, too many pixels or no image to fill; a libjpeg fault
// gives its message number, endless scans -1.
bool LoadJpegFromStream(const std::string& bytes, TBitmap& out, int& errorCode) {
    errorCode = 0;
    if (bytes.empty()) return false;
    jpeg_decompress_struct info{};
    ErrorJump err{};
    ScanLimit limit{};
    QImage img;   // lives in this frame, so a jump back leaves it whole
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jumpBack;
    err.mgr.output_message = quiet;
    if (setjmp(err.back)) {
        errorCode = err.mgr.msg_code;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    limit.mgr.progress_monitor = countScans;
    limit.info = &info;
    info.progress = &limit.mgr;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but not into RGB, so fromCmyk does that last step.
    info.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // Widened first, as the product of two sides can overflow 32 bits; 8192 x 8192 is exactly the
    // limit and passes.
    if (static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    img = QImage(int(info.output_width), int(info.output_height), grey ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (img.isNull() || info.output_width == 0 || info.output_height == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (grey) img.setColorTable(greyPalette());
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * JDIMENSION(info.output_components), 1);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on.
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        copyRow(img, y, row[0], info.out_color_space);
    }
    jpeg_finish_decompress(&info);
    if (info.density_unit == 1 && info.X_density > 0 && info.Y_density > 0) {   // dots per inch
        // Dots per metre: 300 per inch give 300 / 0.0254, cut to 11811.
        img.setDotsPerMeterX(int(info.X_density / 0.0254));
        img.setDotsPerMeterY(int(info.Y_density / 0.0254));
    }
    jpeg_destroy_decompress(&info);
    out = TBitmap(img);
    out.SetPixelFormat(grey ? pf8bit : pf24bit);
    return true;
}
