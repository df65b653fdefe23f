// A private program folder for the settings and preset files a test writes
// and reads, gone with the test. Enter() makes it the program's, after the
// fixture's reset of the program state.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "platform/files.h"
#include "platform/sjis.h"

class TestProgramFolder {
public:
    TestProgramFolder() : dir_(MakePrivateTempDir()) {}
    void Enter() const { SetProgramFolder(dir_); }
    ~TestProgramFolder() {
        SetProgramFolder("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;
    const std::string& Path() const { return dir_; }
    // A file of the folder written from UTF-8 text in the program's code page.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << Utf8ToSjis(text);
    }
    // Its bytes as they are.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string dir_;
};
