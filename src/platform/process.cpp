// Starting and waiting for an outside program with posix_spawn: the
// arguments go to it as they are; the wait polls and serves the event loop.
#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include "platform/dialogs.h"

extern char** environ;

namespace {

void pause10ms() {
    const timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
}

// Spawns the program; 0 when it could not be started. In its own process
// group, so a cancel reaches what it starts in turn.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
            bool ownGroup) {
    if (program.empty()) return 0;
    // The array borrows the strings' own buffers, which stay alive through the spawn call; the
    // casts only fit the C signature. The program itself is argument 0 and a null pointer has to
    // end the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that asks for input would wait for ever.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The folder change happens in the child before the program is executed, so a relative program
    // path containing a slash is resolved from that folder. The caller's own working folder stays
    // as it is.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        // Group 0 means a new group numbered like the child's pid, which is what lets endGroup
        // signal it as -pid. The attribute is ignored unless the flag below is set.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    }
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : 0;
}

// True when the program has ended (or is gone); its exit code into run.
bool ended(pid_t pid, ProgramRun& run) {
    int status = 0;
    // WNOHANG returns 0 while the program runs, giving false. Once it has ended this call reaps
    // it, so callers stop asking after a true result.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
        // An exit with status 3 stores 3; an end by a signal stores -1.
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // Any error but an interruption, such as the child no longer existing, counts as ended, since
    // waiting on could never succeed. ExitCode then stays as it was.
    return done < 0 && errno != EINTR;
}

// Ends the program's group: politely, then for good after two seconds; reaped.
void endGroup(pid_t pid, ProgramRun& run) {
    ::kill(-pid, SIGTERM);
    // 200 rounds of 10 ms make the two seconds. A program that exits by itself on SIGTERM within
    // them keeps its own exit code in run.
    for (int k = 0; k < 200; ++k) {
        if (ended(pid, run)) {
            ::kill(-pid, SIGKILL);   // what it started and left behind
            return;
        }
        pause10ms();
    }
    ::kill(-pid, SIGKILL);
    int status = 0;
    // After SIGKILL a blocking wait is enough; it is repeated only when a signal interrupts it, so
    // that no zombie remains.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.ExitCode = -1;
}

}  // namespace

ProgramRun RunProgramAndWait(const std::string& program, const std::vector<std::string>& args) {
    ProgramRun run;
    // Without a group of its own the program stays in the caller's group, as this function offers
    // no cancel.
    const pid_t pid = spawn(program, args, {}, false);
    if (pid == 0) return run;
    run.Started = true;
    for (;;) {
        if (ended(pid, run)) return run;
        // Served between polls so that windows stay responsive. Handlers run from here, so other
        // program code can execute before this function returns. Without an application object it
        // is a plain wait.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        pause10ms();
    }
}

ProgramRun RunProgramInBox(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder, const std::string& text) {
    ProgramRun run;
    const pid_t pid = spawn(program, args, folder, true);
    if (pid == 0) return run;
    run.Started = true;
    QDialog box;
    box.setObjectName("RunningBox");
    box.setWindowTitle(QString::fromStdString(text));
    box.setModal(true);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QString::fromStdString(text), &box));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &box);
    cancel->setObjectName("CancelBtn");
    layout->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
    // Set once the child has been reaped. Both timers and the check after the box read it, so the
    // pid is not waited for or signalled again after that.
    bool done = false;
    QTimer poll(&box);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (!done && ended(pid, run)) {
            done = true;
            box.done(mrOk);
        }
    });
    poll.start(10);
    // Asks as soon as events are served, so a program that has already ended need not wait for the
    // first 10 ms tick.
    QTimer::singleShot(0, &box, [&] {
        if (!done && ended(pid, run)) {
            done = true;
            box.done(mrOk);
        }
    });
    ShowWhileWorking(&box);
    poll.stop();
    // The box may be closed just as the program ends. This last look takes such a run as finished,
    // with its exit code, and only a program still running is marked cancelled and ended.
    if (!done && !ended(pid, run)) {
        run.Cancelled = true;
        endGroup(pid, run);
    }
    return run;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the word's text so that "" yields an empty word. The line view "my
    // file.bmp" "" gives three words: view, my file.bmp and an empty one. Quotes inside a word
    // only join, so a"b c"d is the single word ab cd, and an unclosed quote runs to the end of the
    // line.
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::string FindProgram(const std::string& word, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto usable = [&ec](const fs::path& p) {
        // The regular-file test is needed because folders usually carry the execute permission
        // too.
        return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
    };
    if (word.empty()) return {};
    const fs::path p(word);
    // An absolute path is final: if it cannot be run the result is empty, with no search in PATH.
    if (p.is_absolute()) return usable(p) ? p.lexically_normal().string() : std::string();
    // A file in the folder wins over one of the same name in PATH. The result is made absolute, so
    // "./conv" in "/opt/t" gives "/opt/t/conv" and still holds when the program is started from
    // another folder.
    if (!folder.empty() && fs::exists(fs::path(folder) / p, ec))
        return (fs::absolute(fs::path(folder) / p, ec)).lexically_normal().string();
    if (word.find('/') != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t at = 0;
    // For "/usr/bin:/bin" (13 characters) the entries are cut at 0 to 8 and 9 to 13; then at is 14
    // and the loop ends. Empty entries are skipped, so they do not stand for the current folder,
    // and an unset PATH finds nothing.
    while (at <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && usable(fs::path(dir) / p)) return (fs::path(dir) / p).string();
        at = end + 1;
    }
    return {};
}
