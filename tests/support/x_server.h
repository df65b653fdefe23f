// Runs the probe on a fresh X server (xvfb-run), for what only real X events
// and a real window system show.
#pragma once
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <QTemporaryDir>

inline bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs a shell script in dir on a fresh X server, with PROBE naming the
// probe and the probe on the X server; what it printed, after "exit N" when
// it failed.
inline std::string OnXServer(const QTemporaryDir& dir, const std::string& script) {
    const std::string file = dir.filePath("run.sh").toStdString(), out = dir.filePath("run.out").toStdString();
    std::ofstream(file) << "set -u\ncd '" << dir.path().toStdString() << "'\nexport QELVRA_PROBE_PLATFORM=xcb\nPROBE='"
                        << QELVRA_PROBE_PATH << "'\n" << script;
    const int rc = std::system(("timeout 120 xvfb-run -a sh " + file + " >" + out + " 2>&1").c_str());
    return (rc == 0 ? "" : "exit " + std::to_string(rc) + "\n") + ReadWholeFile(out);
}
