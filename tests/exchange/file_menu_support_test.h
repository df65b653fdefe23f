// The File menu's tests of foreign formats: a private folder for the files
// a test writes, the open dialog's answer and the messages shown.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/files.h"
#include "support/app_fixture.h"

inline std::vector<std::string> shownMessages() {
    std::vector<std::string> out;
    for (const ShownDialog& s : ShownDialogs())
        if (s.kind == DialogKind::Message) out.push_back(s.text);
    return out;
}

inline void answerOpen(const std::string& file) {
    DialogAnswer a;
    a.files = {file};
    ScriptedAnswers::push(a);
}

class FileMenuFolderTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dir = MakePrivateTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        AppFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string p = dir + "/" + name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string dir;
};
