#include "platform/atomic_file.h"
#include "platform/read_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;
using qvx::platform::FileError;
using qvx::platform::readWholeFile;
using qvx::platform::writeFileAtomically;

namespace {

class AtomicFileTest : public testing::Test {
protected:
    fs::path file(const std::string& name) const { return fs::path(folder_.path().toStdString()) / name; }

    // Names in the folder, so a test can see that no temporary file stayed behind.
    std::vector<std::string> folderContents() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path().toStdString()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir folder_;
};

// Lowers the largest file size this process may write, and puts it back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesWholeFiles) {
    const fs::path target = file("preset.qvx");
    writeFileAtomically(target, std::string(1000, 'a'));
    EXPECT_EQ(readWholeFile(target), std::string(1000, 'a'));

    writeFileAtomically(target, std::string("short\0bytes", 11));
    EXPECT_EQ(readWholeFile(target), std::string("short\0bytes", 11));

    writeFileAtomically(target, std::string());
    EXPECT_EQ(readWholeFile(target), std::string());

    const std::string longestName(255, 'n');
    writeFileAtomically(file(longestName), std::string("x"));
    EXPECT_EQ(folderContents(), (std::vector<std::string>{longestName, "preset.qvx"}));
}

TEST_F(AtomicFileTest, KeepsPermissionsOfTheReplacedFile) {
    const fs::path target = file("settings.reg");
    writeFileAtomically(target, std::string("old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    writeFileAtomically(target, std::string("new"));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, WritesThroughASymbolicLink) {
    const fs::path real = file("real.reg");
    const fs::path link = file("link.reg");
    writeFileAtomically(real, std::string("old"));
    fs::create_symlink(real, link);

    writeFileAtomically(link, std::string("new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readWholeFile(real), "new");
}

TEST_F(AtomicFileTest, FailedWriteKeepsThePreviousFile) {
    const fs::path target = file("preset.qvx");
    writeFileAtomically(target, std::string("previous contents"));
    try {
        const FileSizeLimit limit(64);
        writeFileAtomically(target, std::string(4096, 'x'));
        FAIL() << "a write past the file size limit reported success";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), target.string());
        EXPECT_EQ(error.cause(), "File too large");
    }
    EXPECT_EQ(readWholeFile(target), "previous contents");
    EXPECT_EQ(folderContents(), std::vector<std::string>{"preset.qvx"});
}

TEST_F(AtomicFileTest, ReportsTheSystemTextAndThePath) {
    const fs::path inMissingFolder = file("missing/preset.qvx");
    try {
        writeFileAtomically(inMissingFolder, std::string("x"));
        FAIL() << "writing into a missing folder reported success";
    } catch (const FileError& error) {
        EXPECT_STREQ(
            error.what(),
            ("Cannot write \"" + inMissingFolder.string() + "\": No such file or directory").c_str());
    }

    const fs::path folderInTheWay = file("taken");
    fs::create_directory(folderInTheWay);
    EXPECT_THROW(writeFileAtomically(folderInTheWay, std::string("x")), FileError);
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_EQ(folderContents(), std::vector<std::string>{"taken"});
}

TEST_F(AtomicFileTest, ReadingTellsMissingFromUnreadable) {
    EXPECT_EQ(readWholeFile(file("none")), std::nullopt);
    fs::create_directory(file("folder"));
    EXPECT_THROW(readWholeFile(file("folder")), FileError);
}
