// Picture-import plug-ins: the manager that finds and loads them, and one
// wrapper per loaded library, chosen by the API it reports. Plug-ins load
// from one folder that the user names in the settings file (section
// "Susie", key "Path"), never from the program's or the current folder.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/picture_formats.h"
#include "platform/plugin_abi.h"
#include "platform/programstate.h"

class PluginLibrary;

class ESPIInvalidSPI : public std::runtime_error {
public:
    ESPIInvalidSPI() : std::runtime_error("") {}
};
class ESPIInvalidAPI : public std::runtime_error {
public:
    ESPIInvalidAPI(const std::string& entry, const std::string& file)
        : std::runtime_error(entry + "は[" + file + "]では使えないSusie Plugin APIです") {}
};
class ESPIFOpenErrorSPI : public std::runtime_error {
public:
    explicit ESPIFOpenErrorSPI(const std::string& file)
        : std::runtime_error(file + ":Susie Pluginがロードできませんでした") {}
};
class ESPIDupCreateSPIs : public std::runtime_error {
public:
    ESPIDupCreateSPIs() : std::runtime_error("TSPIs は複数生成できません") {}
};

// The entry points of one plug-in; null where it exports none.
struct SpiEntryPoints {
    SpiGetPluginInfo GetPluginInfo = nullptr;
    void* ConfigurationDlg = nullptr;
    SpiIsSupported IsSupported = nullptr;
    SpiGetPictureInfo GetPictureInfo = nullptr;
    SpiGetPicture GetPicture = nullptr;
    SpiGetPreview GetPreview = nullptr;
    void* GetArchiveInfo = nullptr;
    void* GetFileInfo = nullptr;
    void* GetFile = nullptr;
};

class TSPI {
public:
    // A wrapper of class T of a loaded library, or of entry points the
    // program has built in (no library): checks the entry points its class
    // needs and reads the plug-in's information; throws ESPIInvalidAPI.
    template <class T>
    static std::unique_ptr<T> Create(std::shared_ptr<PluginLibrary> library, const SpiEntryPoints& entries,
                                     const std::string& fileName) {
        std::unique_ptr<T> spi(new T(std::move(library), entries, fileName));
        spi->Start();
        return spi;
    }
    virtual ~TSPI();
    TSPI(const TSPI&) = delete;
    TSPI& operator=(const TSPI&) = delete;

    virtual bool IsUsable() const { return false; }

    std::string FileName;
    std::string APIVersion;
    std::string Description;
    std::vector<std::string> Extensions;     // "*.ABC;*.DEF" patterns
    std::vector<std::string> Descriptions;   // the format of each pattern
    bool Usable = false;

    // buffer holds length + 1 bytes.
    int32_t GetPluginInfo(int32_t infoNo, char* buffer, int32_t length) const;
    const SpiEntryPoints& EntryPoints() const { return entries_; }
    const std::shared_ptr<PluginLibrary>& Library() const { return library_; }

protected:
    TSPI(std::shared_ptr<PluginLibrary> library, const SpiEntryPoints& entries, const std::string& fileName);
    // Raises ESPIInvalidAPI for the first needed entry point missing; each
    // class checks its base's first.
    virtual void CheckAPI() const;
    void RequireAPI(const void* entry, const char* name) const;
    void Start();

    std::shared_ptr<PluginLibrary> library_;
    SpiEntryPoints entries_;
};

class TLoaderSPI : public TSPI {
public:
    int32_t IsSupported(const std::string& fileName, const void* head) const;

protected:
    using TSPI::TSPI;
    void CheckAPI() const override;
};

class TInSPI : public TLoaderSPI {
    friend class TSPI;
public:
    bool IsUsable() const override { return true; }
    int32_t GetPictureInfo(const char* buffer, intptr_t length, uint32_t flag, SpiPictureInfo* info) const;
    int32_t GetPicture(const char* buffer, intptr_t length, uint32_t flag, void** infoHandle, void** bitsHandle,
                       SpiProgressCallback callback, intptr_t data) const;
    int32_t GetPreview(const char* buffer, intptr_t length, uint32_t flag, void** infoHandle, void** bitsHandle,
                       SpiProgressCallback callback, intptr_t data) const;

protected:
    using TLoaderSPI::TLoaderSPI;
    void CheckAPI() const override;
};

class TAmSPI : public TLoaderSPI {
    friend class TSPI;
public:
    bool IsUsable() const override { return true; }

protected:
    using TLoaderSPI::TLoaderSPI;
    void CheckAPI() const override;
};

class TXnSPI : public TSPI {
    friend class TSPI;

protected:
    using TSPI::TSPI;
};

// The wrapper of the class the plug-in's API asks for, or null when the
// file cannot be loaded. The library is loaded once. Throws ESPIInvalidAPI
// when an entry point its class needs is missing.
std::unique_ptr<TSPI> CreateSPIForFile(const std::string& fileName);

enum TSPISearchOption : uint8_t { spsSusieDir, spsAppDir, spsCurrentDir, spsSystemDir, spsWindowsDir };

class TSPIs {
public:
    TSPIs();   // throws ESPIDupCreateSPIs when one exists
    ~TSPIs();
    TSPIs(const TSPIs&) = delete;
    TSPIs& operator=(const TSPIs&) = delete;

    bool MacBinary = true;
    bool GraphicPreview = false;
    bool AutoSearch = true;
    uint8_t SearchOptions = 1 << spsSusieDir | 1 << spsAppDir;
    // The folder the user named; only it is searched for spsSusieDir. The
    // program's, the current and the system folders are never searched:
    // code is loaded only from where the user put it on purpose.
    std::string SusieFolder;
    std::function<void(TSPIs& sender, const std::string& fileName, bool& accept)> OnSearching;
    std::function<void(TSPIs& sender, TSPI& spi, bool& accept)> OnSearch;
    std::function<void(TSPIs& sender, TInSPI& spi, const std::string& extension, const std::string& description,
                       const PictureClass*& graphicClass)>
        OnPictureRegister;

    // After the manager's settings are made: the program's own readers,
    // then the search for "*.spi" when AutoSearch.
    void Loaded();
    // A mask with a folder searches that folder only.
    void Search(const std::string& mask);

    int Count() const { return int(list_.size()); }
    TSPI& Items(int index) const { return *list_.at(size_t(index)); }
    void Add(std::unique_ptr<TSPI> spi) { Insert(Count(), std::move(spi)); }
    void Insert(int index, std::unique_ptr<TSPI> spi);
    void Delete(int index);
    void Clear();
    int IndexOf(const std::string& fileName) const;
    // The import plug-ins, those that claim the file's extension first.
    std::vector<TInSPI*> FindPlugins(const std::string& fileName) const;

    static void SetDefaultGraphicClass(const PictureClass* graphicClass);

private:
    void searchFolder(const std::string& folder, const std::string& mask);
    std::vector<std::unique_ptr<TSPI>> list_;
};

// The program's own GIF and PNG reader, first in the manager's list (spi_bitmap.h).
std::unique_ptr<TInSPI> BuiltInPictureReader();

// The one manager while it lives, else null.
inline TSPIs* SPIsInstance = nullptr;
KEEP_START_VALUE(SPIsInstance);
