#include "platform/read_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using qvx::platform::FileError;
using qvx::platform::ReadRegularFile;

namespace {

class ReadFileTest : public testing::Test {
protected:
    fs::path file(const std::string& name) const { return fs::path(folder_.path().toStdString()) / name; }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

    QTemporaryDir folder_;
};

}  // namespace

TEST_F(ReadFileTest, ReadsUpToTheCapAndRefusesMore) {
    put("at-cap", std::string(100, 'a'));
    put("over-cap", std::string(101, 'a'));
    EXPECT_EQ(ReadRegularFile(file("at-cap"), 100), std::string(100, 'a'));
    try {
        ReadRegularFile(file("over-cap"), 100);
        FAIL() << "a file over the cap was read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), file("over-cap").string());
        EXPECT_EQ(error.cause(), "it is larger than 100 bytes, more than such a file holds");
    }
}

// A file that holds more when read than its size said when looked at, as a file
// growing meanwhile does: /proc's files are regular files that say size 0.
TEST_F(ReadFileTest, AFileThatGrowsPastTheCapAfterItsSizeWasTakenIsRefused) {
    const fs::path growing = "/proc/self/maps";
    ASSERT_EQ(fs::file_size(growing), 0u);
    ASSERT_GT(ReadRegularFile(growing, 1 << 20)->size(), 200u);
    try {
        const auto text = ReadRegularFile(growing, 100);
        FAIL() << "read " << (text ? text->size() : 0) << " bytes of a file over the cap";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), "it is larger than 100 bytes, more than such a file holds");
    }
}

TEST_F(ReadFileTest, MissingFilesAndDanglingLinksReadAsNothing) {
    fs::create_symlink("gone", file("dangling"));
    EXPECT_EQ(ReadRegularFile(file("none"), 10), std::nullopt);
    EXPECT_EQ(ReadRegularFile(file("no-folder/none"), 10), std::nullopt);
    EXPECT_EQ(ReadRegularFile(file("dangling"), 10), std::nullopt);
    put("plain", "x");
    EXPECT_THROW(ReadRegularFile(file("plain/below"), 10), FileError) << "a file used as a folder";
}
