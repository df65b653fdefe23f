// The independent check of a written SXF file: tests/sxf/check_sfc.py with
// the system's python.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include "platform/files.h"

// The checker's report on the bytes of a file: "ok" first when it found no fault.
inline std::string CheckSfc(const std::string& bytes) {
    const std::string dir = MakePrivateTempDir();
    const std::string file = dir + "/w.sfc", out = dir + "/out.txt";
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string command =
        "PYTHONIOENCODING=utf-8 /usr/bin/python3 " QELVRA_TEST_DATA "/../sxf/check_sfc.py " + file + " >" + out + " 2>&1";
    const int rc = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : rc;
    return (status == 0 ? "" : "exit " + std::to_string(status) + "\n") + text.str();
}
