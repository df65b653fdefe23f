#include "platform/picture_formats.h"
#include <algorithm>
#include <QBuffer>
#include <QImageReader>
#include "platform/files.h"

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// GIF and PNG through Qt's own readers; a picture with a colour table keeps
// it, any other becomes 24-bit.
bool readWithQt(const std::string& bytes, const char* format, TBitmap& picture) {
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    QImage img;
    if (!reader.read(&img) || img.isNull() || img.width() < 1 || img.height() < 1) return false;
    const bool table = img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono ||
                       img.format() == QImage::Format_MonoLSB;
    TBitmap read(img.convertToFormat(table ? QImage::Format_Indexed8 : QImage::Format_RGB32));
    read.SetPixelFormat(table ? pf8bit : pf24bit);
    picture = read;
    return true;
}

std::vector<PictureFormat> builtIn() {
    const std::string undecoded = "Susie Plugins could not decode";
    auto qt = [](const char* format) {
        return [format](const std::string& bytes, TBitmap& picture) { return readWithQt(bytes, format, picture); };
    };
    return {
        {"bmp", "Bitmaps", GraphicKind::Bitmap,
         [](const std::string& bytes, TBitmap& picture) { return picture.LoadFromStream(bytes); },
         "ビットマップイメージが不正です"},
        {"jpg", "JPEG Image File", GraphicKind::Jpeg, nullptr, ""},
        {"jpeg", "JPEG Image File", GraphicKind::Jpeg, nullptr, ""},
        {"ico", "Icons", GraphicKind::Icon, nullptr, ""},
        {"emf", "Enhanced Metafiles", GraphicKind::Metafile, nullptr, ""},
        {"wmf", "Metafiles", GraphicKind::Metafile, nullptr, ""},
        {"gif", "GIF", GraphicKind::Bitmap, qt("gif"), undecoded},
        {"png", "PNG", GraphicKind::Bitmap, qt("png"), undecoded},
    };
}

std::vector<PictureFormat>& registry() {
    static std::vector<PictureFormat> formats = builtIn();
    return formats;
}

const char* className(GraphicKind kind) {
    switch (kind) {
    case GraphicKind::Jpeg: return "TJPEGImage";
    case GraphicKind::Icon: return "TIcon";
    case GraphicKind::Metafile: return "TMetafile";
    case GraphicKind::Bitmap: break;
    }
    return "TBitmap";
}

}  // namespace

void RegisterPictureFormat(const PictureFormat& format) {
    std::vector<PictureFormat>& formats = registry();
    PictureFormat f = format;
    f.extension = lower(f.extension);
    for (PictureFormat& known : formats)
        if (known.extension == f.extension) {
            known = f;
            return;
        }
    formats.push_back(f);
}

const std::vector<PictureFormat>& PictureFormats() { return registry(); }

std::string PictureFormatFilter() {
    std::string all, each;
    for (const PictureFormat& f : registry()) {
        const std::string mask = "*." + f.extension;
        all += (all.empty() ? "" : ";") + mask;
        each += "|" + f.description + " (" + mask + ")|" + mask;
    }
    return "すべて (" + all + ")|" + all + each;
}

bool LoadPictureAsBitmap(const std::string& path, TBitmap& picture, std::string& message) {
    const size_t dot = path.find_last_of("./");
    const std::string extension = dot != std::string::npos && path[dot] == '.' ? lower(path.substr(dot + 1)) : "";
    const auto& formats = registry();
    const auto format = std::find_if(formats.begin(), formats.end(),
                                     [&](const PictureFormat& f) { return f.extension == extension; });
    if (format == formats.end()) {
        message = "画像ファイルの形式が不明です (." + extension + ")";
        return false;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        message = path + "\nファイルが見付かりません";
        return false;
    }
    if (!format->decode) {
        message = std::string(className(format->kind)) + " を TBitmap に代入することはできません";
        return false;
    }
    TBitmap read;
    if (!format->decode(bytes, read) || read.Width() < 1 || read.Height() < 1) {
        message = format->failure;
        return false;
    }
    picture = read;
    return true;
}
