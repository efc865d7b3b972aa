// Where a program finds its shipped files: beside it in the build tree, in
// PREFIX/share/quenvox and PREFIX/lib/quenvox when installed under PREFIX/bin.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "tests/storage/temp_dir.h"

namespace qvx::platform {
namespace {

using storage::test::TempDir;

TEST(ProgramFolder, InstalledOnlyWhereTheSharedDataFolderIs) {
    struct Case {
        std::vector<std::string> folders;  // made beside bin/
        bool installed;
    };
    // A bin folder alone, or a share folder of other programs, is not an installation.
    for (const Case& c :
         {Case{{}, false}, Case{{"share/other", "lib/quenvox"}, false}, Case{{"share/quenvox"}, true}}) {
        TempDir dir;
        std::filesystem::create_directories(dir / "bin");
        for (const std::string& folder : c.folders) std::filesystem::create_directories(dir / folder);
        SCOPED_TRACE(c.installed ? "installed" : "build tree");
        const ProgramFolder folder = ProgramFolderOf(dir / "bin");
        EXPECT_EQ(folder.data, c.installed ? dir / "share/quenvox" : dir / "bin");
        EXPECT_EQ(folder.modules, c.installed ? dir / "lib/quenvox" : dir / "bin");
        EXPECT_EQ(folder.programs, dir / "bin");
    }
}

TEST(ProgramFolder, RunningProgramIsFoundThroughItsExecutable) {
    const ProgramFolder folder = ThisProgramFolder();
    EXPECT_TRUE(std::filesystem::equivalent(folder.programs, QVX_TEST_FOLDER));
    EXPECT_EQ(folder.data, folder.programs);  // the test runs in the build tree
}

}  // namespace
}  // namespace qvx::platform
