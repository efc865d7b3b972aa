// Built into every test program: a test that ends with more file descriptors
// open than it started with has leaked them, and the program fails naming them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <thread>

namespace {

// Open descriptors and what each refers to, leaving out the listing's own and
// the event descriptors with which Qt wakes each thread's event loop: those
// live as long as the thread, which for the main thread is the program.
std::map<int, std::string> OpenDescriptors() {
    std::map<int, std::string> open;
    std::error_code error;
    const std::string listing = "/proc/" + std::to_string(::getpid()) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target != listing && target != "anon_inode:[eventfd]") open[fd] = target;
    }
    return open;
}

class FdLeakCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { before_ = OpenDescriptors(); }
    // Some descriptors close a moment after the test, on another thread (the
    // bus connections): they have up to a second.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::map<int, std::string> left;
        for (int attempt = 0; attempt < 100; ++attempt) {
            left = OpenedSinceStart();
            if (left.empty()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (const auto& [fd, target] : left)
            std::fprintf(stderr, "%s.%s left descriptor %d open: %s\n", test.test_suite_name(), test.name(),
                         fd, target.c_str());
        leaked_ = true;
    }
    std::map<int, std::string> OpenedSinceStart() const {
        std::map<int, std::string> opened;
        for (const auto& [fd, target] : OpenDescriptors()) {
            const auto found = before_.find(fd);
            if (found == before_.end() || found->second != target) opened[fd] = target;
        }
        return opened;
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (!leaked_) return;
        std::fflush(nullptr);
        std::_Exit(1);
    }

    std::map<int, std::string> before_;
    bool leaked_ = false;
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FdLeakCheck);
    return true;
}();

}  // namespace
