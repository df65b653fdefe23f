// Shared libraries opened by path for the picture-import plug-ins, and the
// rule that decides which folders and files may be loaded at all.
#pragma once
#include <memory>
#include <string>
#include <vector>

class PluginLibrary {
public:
    // Null when the file cannot be loaded.
    static std::unique_ptr<PluginLibrary> Open(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    // The exported function of that name, or null.
    void* Symbol(const char* name) const;
    // The loaded file's full path.
    const std::string& Path() const { return path_; }

private:
    PluginLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};

// Code is loaded only from where no one but its owner and root can change
// it: an absolute path to a folder (or file) that exists and that neither
// its group nor others may write. False with the reason otherwise.
bool TrustedForCode(const std::string& path, std::string& why);

// The visible plain files of folder whose names end in ".<extension>",
// letters A to Z of the extension in either case, in the folder's order.
std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& extension);
