// Pictures decoded by the picture-import plug-ins: a decode job tries the
// plug-ins one after the other and keeps the first picture one delivers;
// TSPIGraphic holds such a picture; TSPIBitmap, the class registered for
// every plug-in extension, turns it into an ordinary bitmap.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <QList>
#include <QRgb>
#include "paste/spi.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

enum TProgressStage { psStarting, psRunning, psEnding };

// Raised by a progress listener to stop the plug-in that reports.
class EAbort : public std::exception {};

class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TProgressEvent = std::function<void(const void* sender, TProgressStage stage, uint8_t percent,
                                          bool redrawNow, const TRect& r, const std::string& message)>;

inline constexpr int MacBinaryOffsets[2] = {0, 128};

// What a decoded picture's header says, as its BMP file is written.
struct DibFacts {
    int32_t Width = 0, Height = 0;   // as stored; a top-down picture's height is negative
    uint16_t BitCount = 0;
    uint32_t ColorCount = 0;   // entries of the colour table
    uint32_t HeaderSize = 0;   // header, bit masks and colour table
    uint32_t ImageSize = 0;
    bool PaletteCopy = false;   // 4-bit pictures take the plug-in's table
};

// A plug-in's result is used only when its header is sane and both blocks
// hold what the header needs; infoSize and bitsSize are what they hold.
bool SaneDecodedPicture(const void* info, size_t infoSize, size_t bitsSize, DibFacts& facts);
// The BMP file of a decoded picture.
std::string DecodedPictureFile(const void* info, const void* bits, const DibFacts& facts);

class TInSPIAbleData {
public:
    TInSPIAbleData(const void* graphic, std::string fileName) : FileName(std::move(fileName)), graphic_(graphic) {}
    virtual ~TInSPIAbleData();
    TInSPIAbleData(const TInSPIAbleData&) = delete;
    TInSPIAbleData& operator=(const TInSPIAbleData&) = delete;

    void* InfoHandle = nullptr;
    void* BitsHandle = nullptr;
    std::string FileName;
    SpiPictureInfo PictureInfo{};
    TProgressEvent OnProgress;
    DibFacts Facts;   // of the picture held

    void Decode();
    void ClearDecoded();
    const uint8_t* LockInfo() const { return static_cast<const uint8_t*>(InfoHandle); }
    const uint8_t* LockBits() const { return static_cast<const uint8_t*>(BitsHandle); }
    bool IsEmpty() const { return !InfoHandle || !BitsHandle; }

    // Inside a plug-in's call, for its progress callback.
    void PluginProgress(int32_t numerator, int32_t denominator, int32_t& result);

protected:
    virtual void ReadHead(char* buffer, size_t count) = 0;
    virtual void GetInfo(const TInSPI& plugin, int offset, SpiPictureInfo& info) = 0;
    virtual int32_t GetPreview(const TInSPI& plugin, int offset, void** info, void** bits) = 0;
    virtual int32_t GetPicture(const TInSPI& plugin, int offset, void** info, void** bits) = 0;

private:
    void doProgress(TProgressStage stage, uint8_t percent, const std::string& message);
    void tryPlugin(const TInSPI& plugin, const char* head, int offset);
    // Keeps the picture when it is sane; frees it otherwise.
    void take(void* info, void* bits);
    const void* graphic_;
    std::exception_ptr listenerFault_;   // thrown by a listener inside a plug-in's call
};

class TInSPIAbleFromFile : public TInSPIAbleData {
public:
    using TInSPIAbleData::TInSPIAbleData;

protected:
    void ReadHead(char* buffer, size_t count) override;
    void GetInfo(const TInSPI& plugin, int offset, SpiPictureInfo& info) override;
    int32_t GetPreview(const TInSPI& plugin, int offset, void** info, void** bits) override;
    int32_t GetPicture(const TInSPI& plugin, int offset, void** info, void** bits) override;
};

// The bytes are decoded where they are; they must outlive the decode.
class TInSPIAbleFromStream : public TInSPIAbleData {
public:
    TInSPIAbleFromStream(const void* graphic, std::string fileName, std::string_view bytes)
        : TInSPIAbleData(graphic, std::move(fileName)), bytes_(bytes) {}

protected:
    void ReadHead(char* buffer, size_t count) override;
    void GetInfo(const TInSPI& plugin, int offset, SpiPictureInfo& info) override;
    int32_t GetPreview(const TInSPI& plugin, int offset, void** info, void** bits) override;
    int32_t GetPicture(const TInSPI& plugin, int offset, void** info, void** bits) override;

private:
    intptr_t lengthFrom(int offset) const { return intptr_t(bytes_.size()) - offset; }
    std::string_view bytes_;
};

class TSPIGraphic {
public:
    TSPIGraphic() = default;
    ~TSPIGraphic() { ReleaseDecoded(); }
    TSPIGraphic(const TSPIGraphic&) = delete;
    TSPIGraphic& operator=(const TSPIGraphic&) = delete;

    TProgressEvent OnProgress;

    // Throw EInvalidGraphic "Susie Plugins could not decode" when no plug-in decodes.
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(std::string_view bytes) { LoadFromStreamWithName(bytes, ""); }
    void LoadFromStreamWithName(std::string_view bytes, const std::string& fileName);

    bool Empty() const { return !job_; }
    int32_t Width() const { return job_ ? job_->Facts.Width : 0; }
    int32_t Height() const { return job_ ? job_->Facts.Height : 0; }
    QList<QRgb> Palette() const;
    bool NeedsPaletteCopy() const { return job_ && job_->Facts.PaletteCopy; }
    void Draw(TCanvas& canvas, const TRect& r) const;
    void SaveToStream(std::string& bytes) const;
    void ReleaseDecoded() { job_.reset(); }
    // The picture as an ordinary bitmap, the graphic keeping its own.
    bool BitmapOf(TBitmap& picture) const;
    // The picture as an ordinary bitmap; the decoded blocks are released
    // before the bitmap is built.
    TBitmap ConvertAndRelease();

private:
    void runDecode(std::unique_ptr<TInSPIAbleData> job);
    std::unique_ptr<TInSPIAbleData> job_;
};

// The bitmap class of every plug-in extension: a file is read by the plain
// BMP reader or through the plug-ins, whichever its extension puts first.
class TSPIBitmap : public TBitmap {
public:
    TProgressEvent OnProgress;
    // Throw EInvalidGraphic "Susie Plugins could not decode" when neither
    // reads it; the bitmap keeps its picture then.
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(std::string_view bytes) { LoadFromStreamWithName(bytes, ""); }
    void LoadFromStreamWithName(std::string_view bytes, const std::string& fileName);
    void Assign(const TSPIGraphic& source);

private:
    template <class LoadPlain, class LoadSpi>
    void load(const std::string& fileName, LoadPlain plain, LoadSpi spi);
    void forward(const void* sender, TProgressStage stage, uint8_t percent, bool redrawNow, const TRect& r,
                 const std::string& message);
};

extern const PictureClass SPIBitmapPictureClass;
// Every extension a plug-in registers from now on opens with TSPIBitmap.
void RegisterPluginPictureClass();
