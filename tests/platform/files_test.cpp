// Program and settings folders, case-blind lookup and atomic saves.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>
#include "support/ordinary_user.h"

namespace fs = std::filesystem;

// Runs fn while the process may write files of at most `bytes` bytes: the way
// to make a write fail here even for a user whom permissions do not stop.
void RunWithFileSizeLimit(long bytes, const std::function<void()>& fn) {
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    fn();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

// The syncs a save asks for, seen from outside it: each synced file or folder
// and the file its target's name named at that moment.
struct SyncSeen {
    ino_t synced;
    bool folder;
    ino_t named;
};
std::vector<SyncSeen> syncsSeen;
std::string syncWatched;

extern "C" int fsync(int fd) {
    struct stat st, now;
    if (!syncWatched.empty() && ::fstat(fd, &st) == 0)
        syncsSeen.push_back({st.st_ino, S_ISDIR(st.st_mode), ::stat(syncWatched.c_str(), &now) == 0 ? now.st_ino : 0});
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

ino_t inodeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakePrivateTempDir();
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        SetProgramFolder("");
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            if (e.is_directory()) ::chmod(e.path().c_str(), 0700);
        fs::remove_all(dir_);
    }
    static std::string read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
        return bytes;
    }
    size_t entries(const std::string& folder) const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    std::string dir_;
};

TEST_F(FilesTest, PrivateTempDirIsNewAndOwnerOnly) {
    std::string other = MakePrivateTempDir();
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other, dir_);
    EXPECT_EQ(fs::status(dir_).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::remove(other);
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndKeepsItsMode) {
    std::string path = dir_ + "/Default.QEL";
    ASSERT_TRUE(AtomicWriteFile(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(AtomicWriteFile(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(read(path), std::string("new\0bytes", 9));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(dir_), 1u);
}

// A write that runs out of room (here: the process's file size limit) must
// leave the previous file and no temporary behind.
TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    std::string path = dir_ + "/a.qls";
    ASSERT_TRUE(AtomicWriteFile(path, "previous"));

    bool written = true;
    RunWithFileSizeLimit(4096, [&] { written = AtomicWriteFile(path, std::string(100000, 'x')); });
    EXPECT_FALSE(written);
    EXPECT_EQ(SaveFailedMessage(), "保存できません。\nディスクの空き容量が足りません。");
    EXPECT_EQ(read(path), "previous");
    EXPECT_EQ(entries(dir_), 1u);

    EXPECT_FALSE(AtomicWriteFile(dir_ + "/missing/a.qls", "x"));
    fs::create_directory(dir_ + "/folder");
    EXPECT_FALSE(AtomicWriteFile(dir_ + "/folder", "x"));   // a folder is never replaced by a file
    EXPECT_TRUE(fs::is_directory(dir_ + "/folder"));
    EXPECT_EQ(SaveFailedMessage(), "保存できません。\n同じ名前のフォルダがあります。");
    EXPECT_EQ(SaveFailedMessage(), "保存できません。");   // a reason is told once
    EXPECT_EQ(entries(dir_), 2u);
}

// rename() asks only the folder's rights; a file the user may not write stays
// as it is, however writable its folder.
TEST_F(FilesTest, AtomicWriteRefusesAFileTheUserMayNotWrite) {
    const std::string path = dir_ + "/plan.qls", link = dir_ + "/current.qls", other = dir_ + "/free.qls";
    ASSERT_TRUE(AtomicWriteFile(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    fs::create_symlink("plan.qls", link);
    bool written = true, throughLink = true, elsewhere = false;
    std::string message;
    RunAsOrdinaryUser({dir_}, [&] {
        written = AtomicWriteFile(path, "new");
        message = SaveFailedMessage();
        throughLink = AtomicWriteFile(link, "new");
        elsewhere = AtomicWriteFile(other, "free");
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(message, "保存できません。\n書き込みが禁止されています。");
    EXPECT_FALSE(throughLink);
    EXPECT_TRUE(elsewhere);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(entries(dir_), 3u);
}

// A drawing opened through a link is saved into the file the link names, and
// the link stays a link; a link to a file not yet there makes that file.
TEST_F(FilesTest, AtomicWriteThroughALinkReplacesTheFileItNames) {
    const std::string project = dir_ + "/project", sheet = project + "/sheet.qls";
    const std::string current = dir_ + "/current.qls", latest = dir_ + "/latest.qls", fresh = dir_ + "/fresh.qls";
    fs::create_directory(project);
    ASSERT_TRUE(AtomicWriteFile(sheet, "old"));
    ASSERT_EQ(::chmod(sheet.c_str(), 0640), 0);
    fs::create_symlink("project/sheet.qls", current);
    fs::create_symlink(current, latest);   // a chain, the last step relative
    fs::create_symlink("project/new.qls", fresh);

    ASSERT_TRUE(AtomicWriteFile(current, "new"));
    EXPECT_EQ(read(sheet), "new");
    ASSERT_TRUE(AtomicWriteFile(latest, "newer"));
    EXPECT_EQ(read(sheet), "newer");
    ASSERT_TRUE(AtomicWriteFile(fresh, "made"));
    EXPECT_EQ(read(project + "/new.qls"), "made");

    EXPECT_EQ(fs::read_symlink(current), "project/sheet.qls");
    EXPECT_EQ(fs::read_symlink(latest), current);
    EXPECT_EQ(fs::read_symlink(fresh), "project/new.qls");
    EXPECT_EQ(fs::status(sheet).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(dir_), 4u);   // no temporary left in either folder
    EXPECT_EQ(entries(project), 2u);
}

// The temporary file's name is the program's own: any name the folder takes can be saved.
TEST_F(FilesTest, AtomicWriteSavesEveryNameTheFolderTakes) {
    for (size_t length : {248u, 255u}) {
        const std::string path = dir_ + "/" + std::string(length - 4, 'a') + ".qls";
        ASSERT_TRUE(AtomicWriteFile(path, "first")) << length;
        ASSERT_TRUE(AtomicWriteFile(path, "second")) << length;
        EXPECT_EQ(read(path), "second");
    }
    EXPECT_FALSE(AtomicWriteFile(dir_ + "/" + std::string(256, 'a'), "x"));
    EXPECT_EQ(SaveFailedMessage(), "保存できません。\nファイル名が長すぎます。");
    EXPECT_EQ(entries(dir_), 2u);
}

// The new file's data reaches the disk before its name does, and its name
// after the rename: a power cut leaves the old file or the new one, never an
// empty one.
TEST_F(FilesTest, AtomicWriteSyncsTheFileBeforeTheRenameAndTheFolderAfter) {
    const std::string path = dir_ + "/plan.qls";
    ASSERT_TRUE(AtomicWriteFile(path, "old"));
    const ino_t old = inodeOf(path);
    syncsSeen.clear();
    syncWatched = path;
    const bool written = AtomicWriteFile(path, "new");
    syncWatched.clear();
    ASSERT_TRUE(written);
    const ino_t now = inodeOf(path), folder = inodeOf(dir_);
    auto seen = [&](ino_t synced, bool isFolder, ino_t named) {
        for (size_t i = 0; i < syncsSeen.size(); ++i)
            if (syncsSeen[i].synced == synced && syncsSeen[i].folder == isFolder && syncsSeen[i].named == named) return int(i);
        return -1;
    };
    const int file = seen(now, false, old), entry = seen(folder, true, now);
    EXPECT_GE(file, 0) << "the new file is not synced before it replaces the old one";
    EXPECT_GE(entry, 0) << "the folder is not synced after the rename";
    EXPECT_LT(file, entry);
}

TEST_F(FilesTest, ReadFileBytesRefusesMissingFilesAndFolders) {
    std::string bytes = "stale";
    EXPECT_FALSE(ReadFileBytes(dir_ + "/missing", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(dir_, bytes));
}

TEST_F(FilesTest, FindFileIgnoresCase) {
    ASSERT_TRUE(AtomicWriteFile(dir_ + "/Default.QEL", "q"));
    ASSERT_TRUE(AtomicWriteFile(dir_ + "/kabe.con", "k"));
    ASSERT_TRUE(AtomicWriteFile(dir_ + "/KABE.CON", "K"));
    EXPECT_EQ(FindFileIgnoringCase(dir_, "default.qel"), dir_ + "/Default.QEL");
    EXPECT_EQ(FindFileIgnoringCase(dir_ + "/", "DEFAULT.qel"), dir_ + "/Default.QEL");
    EXPECT_EQ(FindFileIgnoringCase(dir_, "KABE.CON"), dir_ + "/KABE.CON");   // the exact spelling first
    EXPECT_EQ(FindFileIgnoringCase(dir_, "Yane.Con"), dir_ + "/Yane.Con");
    EXPECT_EQ(FindFileIgnoringCase(dir_ + "/missing", "a.ini"), dir_ + "/missing/a.ini");
}

TEST_F(FilesTest, ProgramFolderCanBeOverridden) {
    std::string real = ProgramFolder();
    EXPECT_TRUE(fs::exists(real + "/" + fs::read_symlink("/proc/self/exe").filename().string()));
    SetProgramFolder(dir_ + "/");
    EXPECT_EQ(ProgramFolder(), dir_);
    EXPECT_EQ(SettingsFolder(), dir_);   // writable: settings stay beside the program
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), real);
}

TEST_F(FilesTest, ReadOnlyProgramFolderMovesSettingsToTheUserFolder) {
    std::string program = dir_ + "/program", config = dir_ + "/config";
    fs::create_directories(program);
    fs::create_directories(config + "/qelvra");
    for (const char* name : {"Qelvra.ini", "Default.QEL", "Kabe.Con", "readme.txt"})
        ASSERT_TRUE(AtomicWriteFile(program + "/" + name, std::string("shipped ") + name)) << name;
    fs::create_directory(program + "/sub.ini");
    ASSERT_TRUE(AtomicWriteFile(config + "/qelvra/default.qel", "mine"));
    ASSERT_EQ(::chmod(program.c_str(), 0500), 0);

    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    SetProgramFolder(program);
    std::string user = UserSettingsFolder();
    bool readOnly = ::access(program.c_str(), W_OK) != 0;
    std::string settings = SettingsFolder();
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(user, config + "/qelvra");
    EXPECT_EQ(read(user + "/Qelvra.ini"), "shipped Qelvra.ini");
    EXPECT_EQ(read(user + "/Kabe.Con"), "shipped Kabe.Con");
    EXPECT_EQ(read(user + "/default.qel"), "mine");   // never overwritten
    EXPECT_FALSE(fs::exists(user + "/Default.QEL"));
    EXPECT_FALSE(fs::exists(user + "/readme.txt"));
    EXPECT_FALSE(fs::exists(user + "/sub.ini"));
    if (!readOnly) GTEST_SKIP() << "a read-only folder is writable for this user";
    EXPECT_EQ(settings, user);
}

}  // namespace
