// Program and settings folders, case-blind lookup, atomic saves, private temp folders.
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/programstate.h"

namespace fs = std::filesystem;

namespace {

std::mutex folderMutex;
std::string programFolderOverride;
std::string settingsFolderCache;       // valid for settingsFolderFor
std::string settingsFolderFor;

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return joinPath(xdg, "qelvra");
    const char* home = std::getenv("HOME");
    return joinPath(joinPath(home && home[0] ? home : "/tmp", ".config"), "qelvra");
}

bool isSettingsFile(const fs::path& file) {
    std::string ext = file.extension().string();
    return SameTextIgnoringCase(ext, ".ini") || SameTextIgnoringCase(ext, ".qel") || SameTextIgnoringCase(ext, ".con");
}

// Copies the settings files the user's folder does not have yet; a file the
// user already has (in any spelling of its name) is never overwritten.
void seedSettingsFolder(const std::string& from, const std::string& to) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        std::error_code ec2;
        if (!entry.is_regular_file(ec2) || !isSettingsFile(entry.path())) continue;
        std::string name = entry.path().filename().string();
        if (fs::exists(FindFileIgnoringCase(to, name), ec2)) continue;
        fs::copy_file(entry.path(), fs::path(to) / name, ec2);
    }
}

std::string userSettingsFolder(const std::string& program) {
    std::string folder = userConfigFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    seedSettingsFolder(program, folder);
    return folder;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The mode a new file gets, so a saved file keeps the permissions an ordinary
// create would give it rather than mkstemp's 0600.
mode_t modeFor(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Why this thread's last atomic save failed, for the message that reports it.
std::string& saveFailure() {
    thread_local std::string why;
    return why;
}

std::string saveFailureReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "書き込みが禁止されています。";
    case EROFS: return "読み取り専用のファイルシステムです。";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "ディスクの空き容量が足りません。";
    case EISDIR: return "同じ名前のフォルダがあります。";
    case ENOENT:
    case ENOTDIR: return "フォルダが見つかりません。";
    case ENAMETOOLONG: return "ファイル名が長すぎます。";
    default: return std::strerror(error);
    }
}

bool failSave(std::string& why, int error) {
    why = saveFailureReason(error);
    return false;
}

// The file a link names (through any chain of links), so that a save replaces
// that file and keeps the link; a path that is no link is itself.
bool resolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        target = next.is_absolute() ? next.string() : (fs::path(target).parent_path() / next).string();
    }
    errno = ELOOP;
    return false;
}

// The folder's entry of a renamed file reaches the disk. The file is in place
// by then, so a folder that cannot be synced does not fail the save.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

std::string ProgramFolder() {
    {
        std::lock_guard lock(folderMutex);
        if (!programFolderOverride.empty()) return programFolderOverride;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

void SetProgramFolder(const std::string& path) {
    std::lock_guard lock(folderMutex);
    programFolderOverride = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    settingsFolderFor.clear();
}

namespace {
// A test that moved the program folder does not move it for the next one.
KEEP_START_WITH(programFolderOverride, [] { SetProgramFolder(""); });
}  // namespace

std::string SettingsFolder() {
    std::string program = ProgramFolder();
    {
        std::lock_guard lock(folderMutex);
        if (settingsFolderFor == program) return settingsFolderCache;
    }
    std::string folder = ::access(program.c_str(), W_OK) == 0 ? program : userSettingsFolder(program);
    std::lock_guard lock(folderMutex);
    settingsFolderFor = program;
    settingsFolderCache = folder;
    return folder;
}

std::string UserSettingsFolder() { return userSettingsFolder(ProgramFolder()); }

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? fs::path(path) : absolute).lexically_normal().string();
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
    std::string exact = joinPath(folder, name);
    std::error_code ec;
    if (name.empty() || fs::exists(exact, ec)) return exact;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::string candidate = entry.path().filename().string();
        if (SameTextIgnoringCase(candidate, name)) return joinPath(folder, candidate);
    }
    return exact;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool AtomicWriteFile(const std::string& path, std::string_view bytes) {
    std::string& why = saveFailure();
    why.clear();
    std::string target;
    if (!resolveLinks(path, target)) return failSave(why, errno);
    // rename() asks only the folder: a file the user may not write is refused here, as an open for writing would be.
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return failSave(why, EISDIR);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return failSave(why, errno);
    } else if (errno != ENOENT) {
        return failSave(why, errno);
    }
    // A name of its own, short enough for any folder the target's name fits in.
    const fs::path folder = fs::path(target).parent_path();
    std::string temp = ((folder.empty() ? fs::path(".") : folder) / ".qelvra-XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return failSave(why, errno);
    int error = 0;
    auto done = [&error](bool ok) {
        if (!ok && !error) error = errno;
        return ok;
    };
    // The data is on the disk before its name is, so a power cut leaves the old file or the new one.
    bool ok = done(::fchmod(fd, modeFor(target)) == 0) && done(writeAll(fd, bytes)) && done(::fsync(fd) == 0);
    ok = done(::close(fd) == 0) && ok;
    ok = ok && done(::rename(temp.c_str(), target.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        return failSave(why, error);
    }
    syncFolder(folder);
    return true;
}

std::string SaveFailedMessage() {
    std::string why;
    why.swap(saveFailure());
    return why.empty() ? "保存できません。" : "保存できません。\n" + why;
}

std::string MakePrivateTempDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "qelvra-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}
