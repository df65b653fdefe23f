// A side file (".ola") as a container stores an embedded object: some bytes
// of its own, then a compound file whose "\x02OlePres000" stream holds the
// object's presentation picture.
#pragma once
#include <string>
#include <QBuffer>
#include <QImage>
#include "support/compound_writer.h"

inline std::string OlePresentation(uint32_t clipboardFormat, const std::string& data) {
    std::string s(4 * 11, '\0');
    using compound_writer::put32;
    put32(s, 0, 0xFFFFFFFF);
    put32(s, 4, clipboardFormat);
    put32(s, 8, 4);            // no target device
    put32(s, 12, 1);           // content aspect
    put32(s, 16, 0xFFFFFFFF);  // lindex
    put32(s, 28, 1000);        // 10 x 5 mm
    put32(s, 32, 500);
    put32(s, 36, uint32_t(data.size()));
    s.resize(40);
    return s + data;
}

// A packed DIB of a w x h picture in one colour.
inline std::string OleDib(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bmp.toStdString().substr(14);
}

inline std::string OleSideFile(const std::string& presentation, size_t lead = 16) {
    return std::string(lead, 'L') + WriteCompoundFile({{"\x01" "CompObj", "c"}, {"\x02OlePres000", presentation}});
}
