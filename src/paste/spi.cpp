/*
 * Loads picture-import plug-ins from shared libraries and keeps them in one ordered list that
 * callers query by file name. A search goes through a folder, opens each accepted file, resolves
 * its entry points by name, and asks it for its API version to pick the wrapper class. Wrappers
 * are built in two steps, construction and then Start, which verifies the entry points and reads
 * the formats. Inserting an import wrapper also announces its extensions to the picture-format
 * registry, so callbacks and the default class must be set before Loaded runs.
 */
#include "paste/spi.h"
#include <algorithm>
#include <cstdio>
#include "platform/files.h"
#include "platform/plugin_library.h"

namespace {

// Null until SetDefaultGraphicClass is called; while it is null, Insert registers a format only if
// OnPictureRegister supplies a class.
const PictureClass* defaultGraphicClass = nullptr;

// Missing symbols are not an error here. Which ones are required depends on the wrapper class,
// whose CheckAPI decides later.
SpiEntryPoints lookUp(const PluginLibrary& library) {
    SpiEntryPoints e;
    e.GetPluginInfo = reinterpret_cast<SpiGetPluginInfo>(library.Symbol("GetPluginInfo"));
    e.ConfigurationDlg = library.Symbol("ConfigurationDlg");
    e.IsSupported = reinterpret_cast<SpiIsSupported>(library.Symbol("IsSupported"));
    e.GetPictureInfo = reinterpret_cast<SpiGetPictureInfo>(library.Symbol("GetPictureInfo"));
    e.GetPicture = reinterpret_cast<SpiGetPicture>(library.Symbol("GetPicture"));
    e.GetPreview = reinterpret_cast<SpiGetPreview>(library.Symbol("GetPreview"));
    e.GetArchiveInfo = library.Symbol("GetArchiveInfo");
    e.GetFileInfo = library.Symbol("GetFileInfo");
    e.GetFile = library.Symbol("GetFile");
    return e;
}

// From the last "." of the name on, the dot included; empty without one.
std::string extensionOf(const std::string& name) {
    // Searching for the slash as well keeps a dot in a folder name from counting: "/a.b/pic" stops
    // at the slash and gives "", while "/a.b/pic.gif" gives ".gif".
    const size_t dot = name.find_last_of("./");
    return dot != std::string::npos && name[dot] == '.' ? name.substr(dot) : "";
}

}  // namespace

TSPI::TSPI(std::shared_ptr<PluginLibrary> library, const SpiEntryPoints& entries, const std::string& fileName)
    : FileName(fileName), library_(std::move(library)), entries_(entries) {}

TSPI::~TSPI() = default;

// Runs after construction, not inside the constructor, so that the virtual CheckAPI reaches the
// derived class's override.
void TSPI::Start() {
    CheckAPI();
    char buffer[256] = {};
    if (GetPluginInfo(0, buffer, 255) > 0) APIVersion = buffer;
    if (GetPluginInfo(1, buffer, 255) > 0) Description = buffer;
    Extensions.clear();
    Descriptions.clear();
    // Formats come in pairs: number 2 is a pattern and 3 its description, then 4 and 5, until
    // either answer is zero or negative. Both strings are added together, so the two vectors keep
    // equal lengths, which Insert relies on when it indexes them with one counter.
    for (int32_t n = 2;; n += 2) {
        char pattern[256] = {}, format[256] = {};
        const int32_t first = GetPluginInfo(n, pattern, 255);
        const int32_t second = GetPluginInfo(n + 1, format, 255);
        if (first <= 0 || second <= 0) break;
        Extensions.emplace_back(pattern);
        Descriptions.emplace_back(format);
    }
    Usable = IsUsable();
}

void TSPI::RequireAPI(const void* entry, const char* name) const {
    if (!entry) throw ESPIInvalidAPI(name, FileName);
}

void TSPI::CheckAPI() const { RequireAPI(reinterpret_cast<const void*>(entries_.GetPluginInfo), "GetPluginInfo"); }

int32_t TSPI::GetPluginInfo(int32_t infoNo, char* buffer, int32_t length) const {
    RequireAPI(reinterpret_cast<const void*>(entries_.GetPluginInfo), "GetPluginInfo");
    // A plug-in that fills the buffer to its end leaves no zero of its own.
    const int32_t result = entries_.GetPluginInfo(infoNo, buffer, length);
    // Written whatever the result was; with the length of 255 that Start passes, this is the last
    // of its 256 bytes.
    buffer[length] = 0;
    return result;
}

void TLoaderSPI::CheckAPI() const {
    TSPI::CheckAPI();
    RequireAPI(reinterpret_cast<const void*>(entries_.IsSupported), "IsSupported");
}

int32_t TLoaderSPI::IsSupported(const std::string& fileName, const void* head) const {
    RequireAPI(reinterpret_cast<const void*>(entries_.IsSupported), "IsSupported");
    return entries_.IsSupported(fileName.c_str(), reinterpret_cast<intptr_t>(head));
}

void TInSPI::CheckAPI() const {
    TLoaderSPI::CheckAPI();
    RequireAPI(reinterpret_cast<const void*>(entries_.GetPictureInfo), "GetPictureInfo");
    RequireAPI(reinterpret_cast<const void*>(entries_.GetPicture), "GetPicture");
}

int32_t TInSPI::GetPictureInfo(const char* buffer, intptr_t length, uint32_t flag, SpiPictureInfo* info) const {
    RequireAPI(reinterpret_cast<const void*>(entries_.GetPictureInfo), "GetPictureInfo");
    return entries_.GetPictureInfo(buffer, length, flag, info);
}

int32_t TInSPI::GetPicture(const char* buffer, intptr_t length, uint32_t flag, void** infoHandle, void** bitsHandle,
                           SpiProgressCallback callback, intptr_t data) const {
    RequireAPI(reinterpret_cast<const void*>(entries_.GetPicture), "GetPicture");
    return entries_.GetPicture(buffer, length, flag, infoHandle, bitsHandle, callback, data);
}

int32_t TInSPI::GetPreview(const char* buffer, intptr_t length, uint32_t flag, void** infoHandle, void** bitsHandle,
                           SpiProgressCallback callback, intptr_t data) const {
    // CheckAPI does not demand this entry point, so a plug-in without it still loads and the
    // exception is raised here, at the first call.
    RequireAPI(reinterpret_cast<const void*>(entries_.GetPreview), "GetPreview");
    return entries_.GetPreview(buffer, length, flag, infoHandle, bitsHandle, callback, data);
}

void TAmSPI::CheckAPI() const {
    TLoaderSPI::CheckAPI();
    RequireAPI(entries_.GetArchiveInfo, "GetArchiveInfo");
    RequireAPI(entries_.GetFileInfo, "GetFileInfo");
    RequireAPI(entries_.GetFile, "GetFile");
}

std::unique_ptr<TSPI> CreateSPIForFile(const std::string& fileName) {
    std::shared_ptr<PluginLibrary> library = PluginLibrary::Open(fileName);
    if (!library) return nullptr;
    const SpiEntryPoints entries = lookUp(*library);
    // A plain TSPI serves as a probe, since it needs nothing beyond GetPluginInfo. It is destroyed
    // at the end of this statement, while the local pointer keeps the library open; the final
    // wrapper then reads the information again.
    const std::string api = TSPI::Create<TSPI>(library, entries, fileName)->APIVersion;
    // The picked class takes the library over; it is not loaded again.
    if (api == "00IN") return TSPI::Create<TInSPI>(library, entries, fileName);
    if (api == "00AM") return TSPI::Create<TAmSPI>(library, entries, fileName);
    if (api == "00XN") return TSPI::Create<TXnSPI>(library, entries, fileName);
    // An API version that matches none of the above still gets a wrapper, but one whose Usable
    // stays false.
    return TSPI::Create<TSPI>(library, entries, fileName);
}

TSPIs::TSPIs() {
    // Throwing before the assignment leaves the existing manager registered, as the destructor
    // does not run for an object whose constructor threw.
    if (SPIsInstance) throw ESPIDupCreateSPIs();
    SPIsInstance = this;
}

TSPIs::~TSPIs() {
    if (SPIsInstance == this) SPIsInstance = nullptr;
    Clear();
}

void TSPIs::Loaded() {
    Insert(0, BuiltInPictureReader());
    if (AutoSearch) Search("*.spi");
}

void TSPIs::Search(const std::string& mask) {
    const size_t slash = mask.find_last_of('/');
    if (slash != std::string::npos) {
        searchFolder(mask.substr(0, slash + 1), mask.substr(slash + 1));
        return;
    }
    // The shift binds tighter than the "&", so this tests bit 0. The other search options have no
    // effect here.
    if ((SearchOptions & 1 << spsSusieDir) && !SusieFolder.empty()) searchFolder(SusieFolder, mask);
}

void TSPIs::searchFolder(const std::string& folder, const std::string& mask) {
    std::string why;
    if (!TrustedForCode(folder, why)) {
        std::fprintf(stderr, "plug-ins not loaded: %s\n", why.c_str());
        return;
    }
    // Only masks of the form "*.ext" are asked for.
    const std::string extension = mask.rfind("*.", 0) == 0 ? mask.substr(2) : mask;
    // The list of candidates is complete before the first one is loaded; files already held by a
    // wrapper are left out.
    std::vector<std::string> names;
    for (const std::string& name : FilesWithExtension(folder, extension))
        if (IndexOf(name) < 0) names.push_back(name);
    for (const std::string& name : names) {
        bool accept = true;
        if (OnSearching) OnSearching(*this, name, accept);
        if (!accept) continue;
        // Checked per file as well as for the folder, and before opening, because loading a
        // library can already run its code.
        if (!TrustedForCode(name, why)) {
            std::fprintf(stderr, "plug-in not loaded: %s\n", why.c_str());
            continue;
        }
        std::unique_ptr<TSPI> spi;
        try {
            spi = CreateSPIForFile(name);
        } catch (const ESPIInvalidAPI&) {
            continue;   // skipped like a file that does not load
        } catch (const ESPIInvalidSPI&) {
            continue;
        }
        if (!spi) continue;
        const int count = Count();
        try {
            accept = true;
            if (OnSearch) OnSearch(*this, *spi, accept);
            if (accept) Add(std::move(spi));
        } catch (const std::exception&) {
            // A wrapper whose registration failed leaves the list.
            if (Count() > count) list_.erase(list_.begin() + count);
        }
    }
}

void TSPIs::Insert(int index, std::unique_ptr<TSPI> spi) {
    // Taken before the move: ownership passes to the list, but the object stays where it is, so
    // the reference remains valid.
    TSPI& inserted = *spi;
    list_.insert(list_.begin() + std::clamp(index, 0, Count()), std::move(spi));
    auto* in = dynamic_cast<TInSPI*>(&inserted);
    if (!in) return;
    for (size_t i = 0; i < in->Extensions.size(); ++i) {
        // Reset per pattern string, not per extension: a class that the callback sets for one item
        // carries over to the following items of the same string. Setting it to null skips
        // registration.
        const PictureClass* graphicClass = defaultGraphicClass;
        const std::string& pattern = in->Extensions[i];
        const std::string& description = in->Descriptions[i];
        // "*.ABC;*.DEF" yields "ABC" from 0 to 5 and "DEF" from 6 to 11, then start becomes 12 and
        // the loop ends. An empty pattern still makes one pass, with an empty item.
        for (size_t start = 0; start <= pattern.size();) {
            size_t end = pattern.find(';', start);
            if (end == std::string::npos) end = pattern.size();
            std::string item = pattern.substr(start, end - start);
            const size_t dot = item.find('.');
            if (dot != std::string::npos) item.erase(0, dot + 1);
            if (OnPictureRegister) OnPictureRegister(*this, *in, item, description, graphicClass);
            if (graphicClass) RegisterFileFormat(item, description, graphicClass);
            start = end + 1;
        }
    }
}

// The index is not clamped as in Insert; it must lie between 0 and Count() - 1.
void TSPIs::Delete(int index) { list_.erase(list_.begin() + index); }

void TSPIs::Clear() {
    while (!list_.empty()) Delete(0);
}

int TSPIs::IndexOf(const std::string& fileName) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (SameTextIgnoringCase(list_[i]->FileName, fileName)) return int(i);
    return -1;
}

std::vector<TInSPI*> TSPIs::FindPlugins(const std::string& fileName) const {
    const std::string ext = extensionOf(fileName);
    std::vector<TInSPI*> found;
    for (const auto& spi : list_) {
        auto* in = dynamic_cast<TInSPI*>(spi.get());
        if (!in) continue;
        bool claims = false;
        for (const std::string& pattern : in->Extensions)
            claims = claims || (!ext.empty() && SameTextIgnoringCase(extensionOf(pattern), ext));
        // Claimants go to the front one by one, so they end up in reverse list order: from A, B, C
        // with A and C claiming, the result is C, A, B. The pointers are borrowed and last until
        // the wrapper leaves the list.
        if (claims) found.insert(found.begin(), in);
        else found.push_back(in);
    }
    return found;
}

// Affects later insertions; formats already registered keep their class.
void TSPIs::SetDefaultGraphicClass(const PictureClass* graphicClass) { defaultGraphicClass = graphicClass; }
