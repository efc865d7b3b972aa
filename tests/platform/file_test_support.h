#pragma once
// Helpers for tests of file handling: a step run in a child process with a time bound
// (so a read that would block fails the test instead of hanging the run), another
// user to run as or to own files, and a small file system that fills up.

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qvx::platform::test {

struct ChildOutcome {
    bool finished = false;  // false: killed at the time bound
    int exitStatus = -1;    // -1 when it ended by a signal
    int signal = 0;         // the signal that ended it; 0 if none
    std::string result;     // what the step returned, or "exception: <what>"
};

// Runs `step` in a forked child after `prepare` (for example dropping privileges)
// and passes back what it returns. A child still running after `seconds` is killed.
inline ChildOutcome RunInChild(const std::function<std::string()>& step, int seconds = 10,
                               const std::function<void()>& prepare = {}) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (prepare) prepare();
        std::string result;
        try {
            result = step();
        } catch (const std::exception& error) {
            result = std::string("exception: ") + error.what();
        }
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t count = ::write(channel[1], result.data() + done, result.size() - done);
            if (count <= 0) break;
            done += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{channel[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
            ::kill(child, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t count = ::read(channel[0], chunk, sizeof chunk);
        if (count <= 0) {
            outcome.finished = true;
            break;
        }
        outcome.result.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

struct OtherUser {
    uid_t uid;
    gid_t gid;
};

// A user other than root, made if the system has none; nothing unless running as root.
inline std::optional<OtherUser> FindOtherUser() {
    if (::geteuid() != 0) return std::nullopt;
    const passwd* user = ::getpwnam("nobody");
    if (!user && std::system("useradd --system --no-create-home qvxtest >/dev/null 2>&1") == 0)
        user = ::getpwnam("qvxtest");
    if (!user) return std::nullopt;
    return OtherUser{user->pw_uid, user->pw_gid};
}

// For runInChild: the child continues as that user.
inline std::function<void()> Becoming(OtherUser user) {
    return [user] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(99);
    };
}

// A tmpfs of `bytes` mounted on `folder` for one scope; mounted() is false where the
// test may not mount file systems.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace qvx::platform::test
