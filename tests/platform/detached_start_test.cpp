#include "platform/detached_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/file_size_signal.h"
#include "tests/storage/temp_dir.h"

namespace qvx::platform {
namespace {

TEST(DetachedStart, StartsTheProgramWithItsArgumentsAndDoesNotWait) {
    const storage::test::TempDir dir;
    const std::filesystem::path mark = dir / "started";
    ASSERT_TRUE(
        StartDetached("/bin/sh", {"-c", "sleep 1; echo \"$0\" > \"$1\"", "an argument", mark.string()}));
    EXPECT_FALSE(std::filesystem::exists(mark));  // the caller went on before the program ended
    for (int i = 0; i < 400 && !std::filesystem::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(std::filesystem::exists(mark));
}

TEST(DetachedStart, TheProgramGetsTheFileSizeSignalBack) {
    IgnoreFileSizeSignal();  // as every program of ours does first
    const storage::test::TempDir dir;
    const std::filesystem::path mark = dir / "ignored";
    ASSERT_TRUE(
        StartDetached("/bin/sh", {"-c", "grep SigIgn /proc/self/status > \"$0.tmp\"; mv \"$0.tmp\" \"$0\"",
                                  mark.string()}));
    for (int i = 0; i < 400 && !std::filesystem::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(mark);
    std::string label, mask;
    in >> label >> mask;
    ASSERT_EQ(label, "SigIgn:");
    EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ull << (SIGXFSZ - 1)), 0u) << mask;
}

TEST(DetachedStart, AMissingProgramIsReported) {
    EXPECT_FALSE(StartDetached("/nonexistent/qvx-no-such-program"));
}

}  // namespace
}  // namespace qvx::platform
