// The picture formats the program reads, by extension: the open dialog's
// filter is built from them and a file is loaded by its extension.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/bitmap.h"

// What a format loads as: only a bitmap becomes a pending picture.
enum class GraphicKind { Bitmap, Jpeg, Icon, Metafile };

struct PictureFormat {
    std::string extension;     // lower case, without the dot
    std::string description;
    GraphicKind kind = GraphicKind::Bitmap;
    // Reads a file's bytes into a bitmap; false when it cannot. Empty for
    // the formats that do not load as a bitmap.
    std::function<bool(const std::string& bytes, TBitmap& picture)> decode;
    std::string failure;       // the message when decode fails
};

// Adds a format, or replaces the one of the same extension.
void RegisterPictureFormat(const PictureFormat& format);
const std::vector<PictureFormat>& PictureFormats();

// "すべて (*.bmp;*.gif;...)|*.bmp;*.gif;...|" then one entry per format.
std::string PictureFormatFilter();

// The file read as a bitmap by the format of its extension; false with the
// message for the user when it is missing, of no known format, not a
// bitmap or damaged.
bool LoadPictureAsBitmap(const std::string& path, TBitmap& picture, std::string& message);
