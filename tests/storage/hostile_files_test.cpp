// Hostile files given to every reader and writer of files: each gives its message
// and leaves what is there alone, and none blocks or takes more memory than its cap. Each step runs in a
// child process with a time bound, so a step that would hang fails instead of stopping the run.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "storage/preset_file.h"
#include "storage/wave_file.h"
#include "tests/platform/file_test_support.h"
#include "tests/storage/temp_dir.h"

namespace qvx::storage {
namespace {

namespace fs = std::filesystem;
using platform::test::RunInChild;
using test::TempDir;

std::string LoadPreset(const fs::path& path) {
    PresetMemories memories;
    LoadPresetFile(path, memories);
    return "done";
}

// The store reads a file it cannot use as missing values; its save must then fail
// rather than replace what is there.
std::string SaveSettings(const fs::path& path) {
    platform::SettingsStore store(path);
    if (store.keyExists()) return "read as a store";
    store.writeInteger("Fs", 1);
    store.save();
    return "done";
}

std::string SavePreset(const fs::path& path) {
    SavePresetFile(path, PresetMemories());
    return "done";
}

std::string ExportWave(const fs::path& path) {
    WaveFileWriter writer(path, {1, 8000}, 100);
    const std::vector<std::int16_t> frames(100, 1);
    writer.write(frames);
    writer.close();
    return "done";
}

// The step's result, or a note of how much it grew the process when that is more than
// a capped read can explain.
std::string WithinMemoryBound(std::string (*step)(const fs::path&), const fs::path& path) {
    const auto peak = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;  // [KiB]
    };
    const long before = peak();
    std::string result;
    try {
        result = step(path);
    } catch (const std::exception& error) {
        result = std::string("exception: ") + error.what();
    }
    const long grown = peak() - before;
    return grown > 64 * 1024 ? "grew by " + std::to_string(grown) + " KiB: " + result : result;
}

struct stat LstatOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

struct HostileCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // returns the path given to the steps
    const char* onRead;  // part of the message (or the result) of a preset load
    const char* onSettingsSave;
    const char* onWrite;  // of a preset save and a WAVE export
    bool locked = false;  // the steps run without the right to read or write the file
};

const char* const notRegular = "it is not a regular file";
const char* const tooLarge = "larger than 1048576 bytes";
const char* const loop = "Too many levels of symbolic links";
const char* const denied = "Permission denied";

const HostileCase hostileCases[] = {
    {"FIFO without a writer",
     [](const fs::path& f) {
         ::mkfifo((f / "fifo.qvx").c_str(), 0666);
         return f / "fifo.qvx";
     },
     notRegular, notRegular, notRegular},
    {"folder",
     [](const fs::path& f) {
         fs::create_directory(f / "folder.qvx");
         return f / "folder.qvx";
     },
     notRegular, notRegular, notRegular},
    {"device", [](const fs::path&) { return fs::path("/dev/zero"); }, notRegular, notRegular, notRegular},
    {"link to a device",
     [](const fs::path& f) {
         fs::create_symlink("/dev/zero", f / "zero.reg");
         return f / "zero.reg";
     },
     notRegular, notRegular, notRegular},
    {"2 GB sparse file",
     [](const fs::path& f) {
         const int fd = ::open((f / "huge.qvx").c_str(), O_WRONLY | O_CREAT, 0666);
         (void)::ftruncate(fd, 2'000'000'000);
         ::close(fd);
         return f / "huge.qvx";
     },
     tooLarge, tooLarge, "done"},
    {"dangling link",
     [](const fs::path& f) {
         fs::create_symlink("nowhere.qvx", f / "dangling.qvx");
         return f / "dangling.qvx";
     },
     "No such file or directory", "done", "done"},
    {"looping links",
     [](const fs::path& f) {
         fs::create_symlink("b.qvx", f / "a.qvx");
         fs::create_symlink("a.qvx", f / "b.qvx");
         return f / "a.qvx";
     },
     loop, loop, loop},
    {"no permission",
     [](const fs::path& f) {
         fs::create_directory(f / "locked");
         SavePresetFile(f / "locked" / "mine.qvx", PresetMemories());
         ::chmod((f / "locked" / "mine.qvx").c_str(), 0);
         ::chmod((f / "locked").c_str(), 0555);
         return f / "locked" / "mine.qvx";
     },
     denied, denied, denied, true},
    {"non-ASCII name",
     [](const fs::path& f) {
         SavePresetFile(f / "Vorlage \xc3\xa4\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac.qvx", PresetMemories());
         return f / "Vorlage \xc3\xa4\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac.qvx";
     },
     "done", "done", "done"},
};

TEST(HostileFiles, EveryReaderAndWriterRefusesThemAtOnce) {
    const auto other = platform::test::FindOtherUser();
    const struct {
        const char* name;
        std::string (*step)(const fs::path&);
        const char* HostileCase::*expected;
        bool writes;
    } steps[] = {
        {"preset load", LoadPreset, &HostileCase::onRead, false},
        {"settings save", SaveSettings, &HostileCase::onSettingsSave, true},
        {"preset save", SavePreset, &HostileCase::onWrite, true},
        {"WAVE export", ExportWave, &HostileCase::onWrite, true},
    };
    for (const HostileCase& c : hostileCases) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(c.name) + ", " + step.name);
            TempDir dir;
            fs::permissions(dir / ".", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
            const fs::path path = c.make(dir / ".");
            const struct stat before = LstatOf(path);
            // As root the permission bits bind only another user.
            const auto outcome =
                RunInChild([&] { return WithinMemoryBound(step.step, path); }, 10,
                           c.locked && other ? platform::test::Becoming(*other) : std::function<void()>());
            ASSERT_TRUE(outcome.finished) << "did not end within 10 s";
            EXPECT_NE(outcome.result.find(c.*step.expected), std::string::npos) << outcome.result;
            const bool refused = outcome.result.starts_with("exception: ");
            if (refused || !step.writes) {
                const struct stat after = LstatOf(path);
                EXPECT_EQ(after.st_mode, before.st_mode);
                EXPECT_EQ(after.st_size, before.st_size);
            }
        }
    }
}

}  // namespace
}  // namespace qvx::storage
