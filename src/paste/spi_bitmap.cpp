/*
 * Turns the header and pixel blocks that Susie plug-ins allocate into BMP bytes or an ordinary
 * TBitmap. TSPIBitmap::load chooses between the plain BMP reader and a TSPIGraphic, which runs one
 * decode job; the job asks the candidate plug-ins in turn until one yields blocks that pass
 * SaneDecodedPicture. The job owns those blocks and the DibFacts measured from them, and later
 * readers take their sizes from these facts, not from the raw header. Progress travels the other
 * way, from the plug-in through SPIProgressCallback and the job to the bitmap's listener.
 */
#include "paste/spi_bitmap.h"
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

const PictureClass SPIBitmapPictureClass{
    "TSPIBitmap", [](const std::string& path, TBitmap& picture, std::string& message) {
        // A local takes the load, so a failed one leaves picture as it was.
        TSPIBitmap read;
        try {
            read.LoadFromFile(path);
        } catch (const std::exception& e) {
            message = e.what();
            return false;
        }
        picture = read;
        return true;
    }};

// Called by the program's start, not from a static object: nothing else
// refers to this file, so the linker would leave such an object out.
void RegisterPluginPictureClass() { TSPIs::SetDefaultGraphicClass(&SPIBitmapPictureClass); }

namespace {

const char* const couldNotDecode = "Susie Plugins could not decode";

// Each byte is widened before its shift, because a top byte of 0x80 or more would not fit a signed
// int after << 24.
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}

// numerator × factor ÷ denominator, rounded; −1 for a zero denominator.
int64_t mulDiv(int64_t numerator, int64_t factor, int64_t denominator) {
    if (denominator == 0) return -1;
    const int64_t product = numerator * factor;
    const int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    // Half the denominator is added away from zero before the division truncates: 1 × 97 ÷ 2 gives
    // (97 + 1) / 2 = 49, and −1 × 97 ÷ 2 gives −49.
    return ((product < 0) != (denominator < 0) ? product - half : product + half) / denominator;
}

// data is the job pointer that GetPreview and GetPicture hand over, cast from the derived class,
// so TInSPIAbleData has to stay the first base of those classes. A non-zero return asks the
// plug-in to stop.
extern "C" int32_t SPIProgressCallback(int32_t numerator, int32_t denominator, intptr_t data) {
    int32_t result = 0;
    if (data) reinterpret_cast<TInSPIAbleData*>(data)->PluginProgress(numerator, denominator, result);
    return result;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string upperAtoZ(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string extensionOf(const std::string& name) {
    // Searching for dot and slash together keeps a dot in a directory name from counting:
    // "a.bmp/photo" gives "", "x.tar.gz" gives ".gz".
    const size_t dot = name.find_last_of("./");
    return dot != std::string::npos && name[dot] == '.' ? name.substr(dot) : "";
}

}  // namespace

bool SaneDecodedPicture(const void* info, size_t infoSize, size_t bitsSize, DibFacts& facts) {
    if (!info || infoSize < 40) return false;
    const auto* h = static_cast<const uint8_t*>(info);
    const uint32_t size = u32(h);
    const int32_t width = int32_t(u32(h + 4)), height = int32_t(u32(h + 8));
    const uint16_t bits = u16(h + 14);
    const uint32_t compression = u32(h + 16), used = u32(h + 32);
    if (size < 40 || width <= 0 || width > 32768 || height == 0 || height < -32768 || height > 32768) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const bool bitFields = compression == 3 && (bits == 16 || bits == 32);
    if (compression != 0 && !bitFields) return false;
    if (used > 256) return false;
    // From here on facts can be filled although false is returned, so a caller has to discard them
    // then, as take does.
    facts.Width = width;
    facts.Height = height;
    facts.BitCount = bits;
    // A stored count of 0 stands for the full table of the depth: an 8-bit picture gets 256
    // entries and a HeaderSize of 40 + 4 × 256 = 1064.
    facts.ColorCount = used ? used : bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    // The masks of bit fields follow the 40-byte header; the file needs them.
    facts.HeaderSize = 40 + (bitFields ? 12 : 0) + 4 * facts.ColorCount;
    const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes. 64 bits are needed because 32768 × 32768 at 32 bits comes to 4 GiB, which would wrap
    // to 0 before the limit below could refuse it.
    const uint64_t imageSize = (uint64_t(bits) * uint64_t(width) + 31) / 32 * 4 * rows;
    if (imageSize > 0x7FFFFFFF) return false;
    facts.ImageSize = uint32_t(imageSize);
    facts.PaletteCopy = bits == 4;
    return infoSize >= facts.HeaderSize && bitsSize >= facts.ImageSize;
}

// Both appends copy by the sizes in facts, so these must come from a successful SaneDecodedPicture
// on the same blocks. A 2 × 2 picture at 24 bits has 40 header and 16 pixel bytes: the file is 70
// bytes long and its pixels start at 54.
std::string DecodedPictureFile(const void* info, const void* bits, const DibFacts& facts) {
    std::string out;
    out.reserve(14 + size_t(facts.HeaderSize) + facts.ImageSize);
    out += "BM";
    put32(out, 14 + facts.HeaderSize + facts.ImageSize);
    put32(out, 0);
    put32(out, 14 + facts.HeaderSize);
    out.append(static_cast<const char*>(info), facts.HeaderSize);
    // The header is counted as 40 bytes whatever it says of itself.
    out[14] = 40, out[15] = 0, out[16] = 0, out[17] = 0;
    out.append(static_cast<const char*>(bits), facts.ImageSize);
    return out;
}

TInSPIAbleData::~TInSPIAbleData() { ClearDecoded(); }

void TInSPIAbleData::ClearDecoded() {
    std::free(InfoHandle);
    std::free(BitsHandle);
    std::free(PictureInfo.hInfo);
    // The cleared pointers make a repeated call harmless; Decode and the destructor both call this
    // on jobs that may already be empty.
    InfoHandle = BitsHandle = PictureInfo.hInfo = nullptr;
    Facts = DibFacts{};
}

void TInSPIAbleData::doProgress(TProgressStage stage, uint8_t percent, const std::string& message) {
    if (OnProgress) OnProgress(graphic_, stage, percent, stage == psEnding, TRect{}, message);
}

void TInSPIAbleData::PluginProgress(int32_t numerator, int32_t denominator, int32_t& result) {
    if (!OnProgress) return;
    try {
        // 0 of 100 becomes 2, 50 of 100 becomes 51 and 100 of 100 becomes 99, leaving 100 to
        // psEnding. A zero denominator gives −1 + 2 = 1.
        doProgress(psRunning, uint8_t(mulDiv(numerator, 97, denominator) + 2), "");
    } catch (const EAbort&) {
        // An EAbort is not kept for rethrowing, so once the plug-in gives up, Decode goes on to
        // the next offset or candidate.
        result = 1;
    } catch (...) {
        // Exceptions do not cross the plug-in's frames: it is asked to stop
        // and the fault goes on once it has returned.
        listenerFault_ = std::current_exception();
        result = 1;
    }
}

void TInSPIAbleData::take(void* info, void* bits) {
    // malloc_usable_size needs pointers from the malloc family, so a plug-in must allocate both
    // blocks there.
    if (!info || !bits || !SaneDecodedPicture(info, malloc_usable_size(info), malloc_usable_size(bits), Facts)) {
        // Blocks the ABI names are the host's to free, sane or not.
        if (info != bits) std::free(bits);
        // A single pointer returned for both blocks is freed only here, not twice.
        std::free(info);
        Facts = DibFacts{};
        return;
    }
    InfoHandle = info;
    BitsHandle = bits;
}

void TInSPIAbleData::tryPlugin(const TInSPI& plugin, const char* head, int offset) {
    if (plugin.IsSupported(FileName, head + offset) == 0) return;
    // PictureInfo is about to be overwritten, and the handle from an earlier attempt would leak.
    std::free(PictureInfo.hInfo);
    PictureInfo = SpiPictureInfo{};
    GetInfo(plugin, offset, PictureInfo);
    auto call = [&](bool preview) {
        void* info = nullptr;
        void* bits = nullptr;
        int32_t result = 1;
        try {
            result = preview ? GetPreview(plugin, offset, &info, &bits) : GetPicture(plugin, offset, &info, &bits);
        } catch (const ESPIInvalidAPI&) {
            if (!preview) throw;
            result = 1;   // no preview: the picture is asked for
        }
        // The plug-in has returned, so the listener's fault can travel on; the exchange empties
        // the slot, so that a later call does not raise it again.
        if (listenerFault_) std::rethrow_exception(std::exchange(listenerFault_, nullptr));
        if (result == 0) take(info, bits);
    };
    if (SPIsInstance && SPIsInstance->GraphicPreview) {
        call(true);
        // IsEmpty is asked because a preview can also return 0 with blocks that take refuses.
        if (IsEmpty()) call(false);
    } else {
        call(false);
    }
}

void TInSPIAbleData::Decode() {
    // Sends psEnding on every way out after the start, unwinding included. A listener's exception
    // is swallowed, since one leaving a destructor would end the program.
    struct Ending {
        TInSPIAbleData& job;
        ~Ending() {
            try {
                job.doProgress(psEnding, 100, "Loaded Graphic by Susie Plugin");
            } catch (...) {
            }
        }
    };
    const bool macBinary = SPIsInstance && SPIsInstance->MacBinary;
    doProgress(psStarting, 0, "Loading Graphic by Susie Plugin");
    const Ending ending{*this};
    ClearDecoded();
    doProgress(psRunning, 1, "Seeking enabled Susie Plugins");
    const std::vector<TInSPI*> candidates = SPIsInstance ? SPIsInstance->FindPlugins(FileName) : std::vector<TInSPI*>{};
    // The extra 128 bytes leave a full 2048 to look at from the MacBinary offset too, and the zero
    // fill covers shorter input.
    char head[2048 + 128] = {};
    ReadHead(head, sizeof head);
    // With MacBinary on, the order is first plug-in at 0, first at 128, second at 0, and so on;
    // the first picture kept ends the search.
    for (const TInSPI* plugin : candidates)
        for (int i = 0; i < (macBinary ? 2 : 1); ++i) {
            doProgress(psRunning, 1, "Loading by [" + baseName(plugin->FileName) + "]");
            tryPlugin(*plugin, head, MacBinaryOffsets[i]);
            if (!IsEmpty()) return;
            ClearDecoded();
        }
}

void TInSPIAbleFromFile::ReadHead(char* buffer, size_t count) {
    // A file that cannot be opened raises nothing here; the buffer keeps the zeros Decode gave it.
    if (FILE* f = std::fopen(FileName.c_str(), "rb")) {
        if (std::fread(buffer, 1, count, f) == 0) std::memset(buffer, 0, count);
        std::fclose(f);
    }
}

void TInSPIAbleFromFile::GetInfo(const TInSPI& plugin, int offset, SpiPictureInfo& info) {
    // Flag 0 means a path followed by the offset where the picture starts; the stream class passes
    // 1 with an address and a byte count.
    plugin.GetPictureInfo(FileName.c_str(), offset, 0, &info);
}

int32_t TInSPIAbleFromFile::GetPreview(const TInSPI& plugin, int offset, void** info, void** bits) {
    return plugin.GetPreview(FileName.c_str(), offset, 0, info, bits, SPIProgressCallback,
                             reinterpret_cast<intptr_t>(this));
}

int32_t TInSPIAbleFromFile::GetPicture(const TInSPI& plugin, int offset, void** info, void** bits) {
    return plugin.GetPicture(FileName.c_str(), offset, 0, info, bits, SPIProgressCallback,
                             reinterpret_cast<intptr_t>(this));
}

void TInSPIAbleFromStream::ReadHead(char* buffer, size_t count) {
    std::memcpy(buffer, bytes_.data(), std::min(count, bytes_.size()));
}

void TInSPIAbleFromStream::GetInfo(const TInSPI& plugin, int offset, SpiPictureInfo& info) {
    if (lengthFrom(offset) < 0) return;
    plugin.GetPictureInfo(bytes_.data() + offset, lengthFrom(offset), 1, &info);
}

int32_t TInSPIAbleFromStream::GetPreview(const TInSPI& plugin, int offset, void** info, void** bits) {
    // 100 bytes at offset 128 give −28, a start past the end, so the attempt fails without a call.
    // Exactly 128 bytes give 0 and still reach the plug-in.
    if (lengthFrom(offset) < 0) return 1;
    return plugin.GetPreview(bytes_.data() + offset, lengthFrom(offset), 1, info, bits, SPIProgressCallback,
                             reinterpret_cast<intptr_t>(this));
}

int32_t TInSPIAbleFromStream::GetPicture(const TInSPI& plugin, int offset, void** info, void** bits) {
    if (lengthFrom(offset) < 0) return 1;
    return plugin.GetPicture(bytes_.data() + offset, lengthFrom(offset), 1, info, bits, SPIProgressCallback,
                             reinterpret_cast<intptr_t>(this));
}

void TSPIGraphic::runDecode(std::unique_ptr<TInSPIAbleData> job) {
    job->OnProgress = OnProgress;
    job->Decode();
    if (job->IsEmpty()) throw EInvalidGraphic(couldNotDecode);
    // Stored only once it holds a picture, so a non-null job_ means a decoded one; Empty, Width
    // and Palette rely on that.
    job_ = std::move(job);
}

void TSPIGraphic::LoadFromFile(const std::string& fileName) {
    // The old picture goes first, so a failed load leaves the graphic empty.
    ReleaseDecoded();
    runDecode(std::make_unique<TInSPIAbleFromFile>(this, fileName));
}

void TSPIGraphic::LoadFromStreamWithName(std::string_view bytes, const std::string& fileName) {
    ReleaseDecoded();
    runDecode(std::make_unique<TInSPIAbleFromStream>(this, fileName, bytes));
}

QList<QRgb> TSPIGraphic::Palette() const {
    QList<QRgb> palette;
    if (!job_) return palette;
    // The colour table ends the header part, so counting back from HeaderSize skips any bit masks:
    // with 256 colours, 1064 − 1024 = 40. Entries lie as blue, green, red and a spare byte.
    const uint8_t* table = job_->LockInfo() + job_->Facts.HeaderSize - 4 * job_->Facts.ColorCount;
    for (uint32_t i = 0; i < job_->Facts.ColorCount; ++i)
        palette << qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
    return palette;
}

void TSPIGraphic::SaveToStream(std::string& bytes) const {
    if (job_) bytes = DecodedPictureFile(job_->LockInfo(), job_->LockBits(), job_->Facts);
}

bool TSPIGraphic::BitmapOf(TBitmap& picture) const {
    if (!job_) return false;
    // The header counted as 40 bytes, as in the file SaveToStream writes.
    std::string info(reinterpret_cast<const char*>(job_->LockInfo()), job_->Facts.HeaderSize);
    // Only this copy is patched; the job's block stays as the plug-in wrote it.
    info[0] = 40, info[1] = 0, info[2] = 0, info[3] = 0;
    return picture.LoadFromDib(info, std::string_view(reinterpret_cast<const char*>(job_->LockBits()),
                                                      job_->Facts.ImageSize));
}

void TSPIGraphic::Draw(TCanvas& canvas, const TRect& r) const {
    TBitmap picture;
    if (BitmapOf(picture)) canvas.StretchDraw(r, picture);
}

TBitmap TSPIGraphic::ConvertAndRelease() {
    // Built straight from the plug-in's blocks: two copies of the pixels at most.
    TBitmap picture;
    const bool read = BitmapOf(picture);
    // BitmapOf reads the job's blocks, so they can go only after it; releasing before the test
    // frees them on failure too.
    ReleaseDecoded();
    if (!read) throw EInvalidGraphic("ビットマップイメージが不正です");
    return picture;
}

void TSPIBitmap::forward(const void*, TProgressStage stage, uint8_t percent, bool redrawNow, const TRect& r,
                         const std::string& message) {
    // The graphic's own end is dropped because load may still have to convert or try the other
    // reader, and it reports the end itself.
    if (stage != psEnding && OnProgress) OnProgress(this, stage, percent, redrawNow, r, message);
}

template <class LoadPlain, class LoadSpi>
void TSPIBitmap::load(const std::string& fileName, LoadPlain plain, LoadSpi spi) {
    // Runs after the assignment when a reader succeeds, so the size reported is the new picture's;
    // after a failure it is that of the picture kept.
    struct Ending {
        TSPIBitmap& bitmap;
        ~Ending() {
            if (bitmap.OnProgress)
                bitmap.OnProgress(&bitmap, psEnding, 100, true, TRect{0, 0, bitmap.Width(), bitmap.Height()},
                                  "Loaded Graphic");
        }
    };
    const Ending ending{*this};
    const bool bmpFirst = upperAtoZ(extensionOf(fileName)) == ".BMP";
    for (int attempt = 0; attempt < 2; ++attempt) {
        // "a.bmp" gets the plain reader at attempt 0 and the plug-ins at 1; "a.png" gets them the
        // other way round.
        if ((attempt == 0) == bmpFirst) {
            TBitmap read;
            if (!plain(read)) continue;
            TBitmap::operator=(read);
            return;
        }
        TSPIGraphic graphic;
        // Forwarding to no one is left out: the plug-in then reports to no one.
        if (OnProgress)
            graphic.OnProgress = [this](const void* sender, TProgressStage stage, uint8_t percent, bool redrawNow,
                                        const TRect& r, const std::string& message) {
                forward(sender, stage, percent, redrawNow, r, message);
            };
        try {
            spi(graphic);
        } catch (const std::exception&) {
            continue;   // the other reader is the last chance
        }
        TBitmap::operator=(graphic.ConvertAndRelease());
        return;
    }
    throw EInvalidGraphic(couldNotDecode);
}

void TSPIBitmap::LoadFromFile(const std::string& fileName) {
    load(fileName, [&](TBitmap& read) { return read.LoadFromFile(fileName); },
         [&](TSPIGraphic& graphic) { graphic.LoadFromFile(fileName); });
}

void TSPIBitmap::LoadFromStreamWithName(std::string_view bytes, const std::string& fileName) {
    load(fileName, [&](TBitmap& read) { return read.LoadFromStream(std::string(bytes)); },
         [&](TSPIGraphic& graphic) { graphic.LoadFromStreamWithName(bytes, fileName); });
}

void TSPIBitmap::Assign(const TSPIGraphic& source) {
    TBitmap read;
    if (!source.BitmapOf(read)) throw EInvalidGraphic("ビットマップイメージが不正です");
    TBitmap::operator=(read);
}
