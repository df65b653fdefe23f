// Pictures with value semantics: a TBitmap is a QImage (implicitly shared),
// so one picture held by several items is never freed twice. Copying a
// bitmap ends the painting of its canvas first, so a copy never changes with
// later drawing on the original.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <QImage>
#include "platform/tcolor.h"

class TCanvas;

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap {
public:
    TBitmap();
    explicit TBitmap(const QImage& img);
    TBitmap(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(const TBitmap& other);
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    bool Empty() const { return image.isNull(); }

    // The canvas drawing into `image` (made on first use; a paletted or null
    // picture becomes 32-bit when drawn on).
    TCanvas* Canvas();
    // New size; the kept part stays, new pixels are white. 0 x 0 empties.
    void SetSize(int w, int h);
    void SetWidth(int w) { SetSize(w, Height()); }
    void SetHeight(int h) { SetSize(Width(), h); }
    TPixelFormat PixelFormat() const;
    // Converts the pixels; pf1bit/pf4bit/pf8bit give a palette picture.
    void SetPixelFormat(TPixelFormat pf);

    // Windows BMP files (file header + core or info header, 1/4/8/16/24/32-bit,
    // bottom-up or top-down, uncompressed or bit fields). Damaged or compressed
    // input: false, the bitmap unchanged.
    bool LoadFromStream(const std::string& bytes);
    // The same from a device-independent bitmap: header, masks and colour
    // table in info, the rows in bits.
    bool LoadFromDib(std::string_view info, std::string_view bits);
    bool LoadFromFile(const std::string& path);
    // Writes 1/4/8-bit with palette when PixelFormat says so, else 24-bit.
    bool SaveToStream(std::string& bytes) const;
    bool SaveToFile(const std::string& path) const;   // atomic; false when not written

    // One pixel as a colour value. A write stores the nearest colour the
    // picture can hold: an entry of its colour table, or fewer bits per channel.
    TColor PixelColour(int x, int y) const;
    void SetPixelColour(int x, int y, TColor c);
    // The colour table entry nearest to c (0 without a table).
    int NearestColourIndex(TColor c) const;
    // The nearest colour a pixel of this picture can hold.
    TColor NearestColour(TColor c) const;

    QImage image;

private:
    void flushCanvas() const;
    mutable std::unique_ptr<TCanvas> canvas_;
    TPixelFormat format_ = pfDevice;   // the depth asked for or read, when the image keeps it
};
