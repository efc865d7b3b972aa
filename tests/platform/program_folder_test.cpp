// Where a program finds its shipped files: beside it in the build tree, in
// PREFIX/share/quenvox and PREFIX/lib/quenvox when installed under PREFIX/bin.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_folder.h"
#include "tests/storage/temp_dir.h"

namespace qvx::platform {
namespace {

using storage::test::TempDir;

TEST(ProgramFolder, BuildTreeKeepsEverythingBesideTheExecutable) {
    TempDir dir;
    // A bin folder alone, or a share folder of another program, is not an installation.
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "share/other");
    const ProgramFolder folder = ProgramFolderOf(dir / "bin");
    EXPECT_EQ(folder.data, dir / "bin");
    EXPECT_EQ(folder.modules, dir / "bin");
    EXPECT_EQ(folder.programs, dir / "bin");
}

TEST(ProgramFolder, InstalledLayoutUnderAnyPrefix) {
    TempDir dir;
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "share/quenvox");
    const ProgramFolder folder = ProgramFolderOf(dir / "bin");
    EXPECT_EQ(folder.data, dir / "share/quenvox");
    EXPECT_EQ(folder.modules, dir / "lib/quenvox");
    EXPECT_EQ(folder.programs, dir / "bin");
}

TEST(ProgramFolder, RunningProgramIsFoundThroughItsExecutable) {
    const ProgramFolder folder = ThisProgramFolder();
    EXPECT_TRUE(std::filesystem::equivalent(folder.programs, QVX_TEST_FOLDER));
    EXPECT_EQ(folder.data, folder.programs);  // the test runs in the build tree
}

}  // namespace
}  // namespace qvx::platform
