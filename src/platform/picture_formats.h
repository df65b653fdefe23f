// The picture formats the program reads, by extension: the open dialog's
// filter is built from them and a file is loaded by the graphic class
// registered for its extension.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/bitmap.h"

// A graphic class: how the files of its formats load. Only a class that
// loads as a bitmap can give a pending picture.
struct PictureClass {
    const char* name;   // as the assignment message names it
    // The file read into a bitmap; false with the message for the user.
    // Null for the classes that do not load as a bitmap.
    std::function<bool(const std::string& path, TBitmap& picture, std::string& message)> load;
};

extern const PictureClass BitmapPictureClass;

struct PictureFormat {
    std::string extension;   // lower case, without the dot
    std::string description;
    const PictureClass* graphicClass = nullptr;
};

// A later registration of an extension replaces the earlier one.
void RegisterFileFormat(const std::string& extension, const std::string& description,
                        const PictureClass* graphicClass);
// Removes every format of that class.
void UnregisterGraphicClass(const PictureClass* graphicClass);
const std::vector<PictureFormat>& PictureFormats();

// "すべて (*.bmp;*.jpg;...)|*.bmp;*.jpg;...|" then one entry per format.
std::string PictureFormatFilter();

// The file read as a bitmap by the class of its extension; false with the
// message for the user when it is missing, of no known format, not a
// bitmap or damaged.
bool LoadPictureAsBitmap(const std::string& path, TBitmap& picture, std::string& message);
