// Runs a step with the rights of an ordinary user. Root may write any file
// whatever its mode, so a test of what modes refuse would pass for root by
// luck: as root, the effective user is "nobody" while the step runs.
#pragma once
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

// The folders named are given to that user first, so that it may write in them.
inline void RunAsOrdinaryUser(const std::vector<std::string>& folders, const std::function<void()>& step) {
    if (::geteuid() != 0) {
        step();
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    for (const std::string& folder : folders) ASSERT_EQ(::chown(folder.c_str(), uid, gid), 0) << folder;
    ASSERT_EQ(::setegid(gid), 0);
    ASSERT_EQ(::seteuid(uid), 0);
    struct Back {
        ~Back() {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    } back;
    step();
}
