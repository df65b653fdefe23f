/*
 * Wraps a dynamically loaded library in an object that owns its handle, and offers two helpers: a
 * check of a path's permissions and a listing of files by extension. Function pointers obtained
 * from Symbol are valid only while the PluginLibrary lives, as its destructor closes the handle.
 */
#include "platform/plugin_library.h"
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include "platform/files.h"

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& path) {
    // RTLD_NOW makes a library with unresolved functions fail here, not at a later call;
    // RTLD_LOCAL keeps plug-ins that export the same names apart.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(handle, path));
}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

void* PluginLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

bool TrustedForCode(const std::string& path, std::string& why) {
    if (path.empty() || path[0] != '/') {
        why = path + ": not an absolute path";
        return false;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        why = path + ": not found";
        return false;
    }
    // Mode 0775 is refused for its group bit, 0755 passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        why = path + ": writable by others than its owner";
        return false;
    }
    return true;
}

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    const std::string tail = "." + extension;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // For "spi" the tail has 4 characters, so a name needs at least 5; this also keeps the
        // subtraction below from wrapping.
        if (name.empty() || name[0] == '.' || name.size() <= tail.size()) continue;
        if (!SameTextIgnoringCase(std::string_view(name).substr(name.size() - tail.size()), tail)) continue;
        struct stat st {};
        // An empty folder has already failed in opendir, so back() has a character to read.
        const std::string full = folder + (folder.back() == '/' ? "" : "/") + name;
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(full);
    }
    closedir(dir);
    return names;
}
