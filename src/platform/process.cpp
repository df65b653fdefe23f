// Starting and waiting for an outside program with posix_spawn: the
// arguments go to it as they are; the wait polls and serves the event loop.
#include "platform/process.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <QCoreApplication>

extern char** environ;

ProgramRun RunProgramAndWait(const std::string& program, const std::vector<std::string>& args) {
    ProgramRun run;
    if (program.empty()) return run;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A converter that asks for input would wait for ever.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return run;
    run.Started = true;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return run;
        }
        if (done < 0 && errno != EINTR) return run;
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
}
