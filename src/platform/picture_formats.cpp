/*
 * Keeps one table that ties file extensions to graphic classes. Registration edits the table, the
 * filter text is built from it in table order, and loading looks up the extension there and hands
 * the file to the class's loader. Since the table stores pointers to the classes, a class object
 * has to outlive its registration.
 */
#include "platform/picture_formats.h"
#include <algorithm>
#include <sys/stat.h>
#include "platform/files.h"

const PictureClass BitmapPictureClass{
    "TBitmap", [](const std::string& path, TBitmap& picture, std::string& message) {
        if (picture.LoadFromFile(path)) return true;
        message = "ビットマップイメージが不正です";
        return false;
    }};

namespace {

// These three have no loader: their extensions appear in the filter, but LoadPictureAsBitmap
// refuses the files with a message naming the class.
const PictureClass jpegClass{"TJPEGImage", nullptr};
const PictureClass iconClass{"TIcon", nullptr};
const PictureClass metafileClass{"TMetafile", nullptr};

// The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
// UTF-8 text can be as plain char.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The table is built on the first call, so a registration made during static initialisation
// already finds the built-in formats in it.
std::vector<PictureFormat>& registry() {
    static std::vector<PictureFormat> formats = {
        {"bmp", "Bitmaps", &BitmapPictureClass},     {"jpg", "JPEG Image File", &jpegClass},
        {"jpeg", "JPEG Image File", &jpegClass},     {"ico", "Icons", &iconClass},
        {"emf", "Enhanced Metafiles", &metafileClass}, {"wmf", "Metafiles", &metafileClass},
    };
    return formats;
}

}  // namespace

void RegisterFileFormat(const std::string& extension, const std::string& description,
                        const PictureClass* graphicClass) {
    std::vector<PictureFormat>& formats = registry();
    const PictureFormat f{lower(extension), description, graphicClass};
    for (PictureFormat& known : formats)
        if (known.extension == f.extension) {
            // Overwriting in place keeps the format's position in the filter; a new extension goes
            // to the end.
            known = f;
            return;
        }
    formats.push_back(f);
}

// Classes are compared by address, so one call drops all extensions of a class, such as both "jpg"
// and "jpeg".
void UnregisterGraphicClass(const PictureClass* graphicClass) {
    std::vector<PictureFormat>& formats = registry();
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                                 [&](const PictureFormat& f) { return f.graphicClass == graphicClass; }),
                  formats.end());
}

const std::vector<PictureFormat>& PictureFormats() { return registry(); }

// With only bmp and jpg registered the result is "すべて (*.bmp;*.jpg)|*.bmp;*.jpg|Bitmaps
// (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg".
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
    // Looking for a dot or slash together keeps a dot in a folder name from counting: "/a.b/pic"
    // stops at the slash and has no extension, while "/a/x.y.BMP" gives "bmp".
    const size_t dot = path.find_last_of("./");
    const std::string extension = dot != std::string::npos && path[dot] == '.' ? lower(path.substr(dot + 1)) : "";
    const auto& formats = registry();
    const auto format = std::find_if(formats.begin(), formats.end(),
                                     [&](const PictureFormat& f) { return f.extension == extension; });
    if (format == formats.end()) {
        message = "画像ファイルの形式が不明です (." + extension + ")";
        return false;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        message = path + "\nファイルが見付かりません";
        return false;
    }
    if (!format->graphicClass->load) {
        message = std::string(format->graphicClass->name) + " を TBitmap に代入することはできません";
        return false;
    }
    // Loading into a local leaves the caller's picture untouched when the loader fails or the size
    // is refused.
    TBitmap read;
    if (!format->graphicClass->load(path, read, message)) return false;
    // The placement divides by the picture's size.
    if (read.Width() < 1 || read.Height() < 1) {
        message = "ビットマップイメージが不正です";
        return false;
    }
    picture = read;
    return true;
}
