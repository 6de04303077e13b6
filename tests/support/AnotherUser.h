#pragma once
// Permissions bind root only through another user: as root, a test's body runs in a child process
// as nobody, on a folder made nobody's; as anyone else, in place. CI runs as root, so the permission
// cases run there too instead of being skipped.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

inline constexpr uid_t kNobody = 65534;

inline void asAnotherUser(const std::filesystem::path& dir, const std::function<void()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::chown(dir.c_str(), kNobody, kNobody) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
            ::setuid(kNobody) != 0)
            _exit(2);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "died: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failures above, found as another user (2: could not become one)";
}
