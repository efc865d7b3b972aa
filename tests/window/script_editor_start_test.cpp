// The File menu starts the script editor without parameters;
// a missing editor leaves one line on standard error and nothing else.

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/storage/temp_dir.h"
#include "tests/window/generator_fixture.h"

namespace qvx::window::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(GeneratorTest, OpenScriptEditorStartsItWithoutParameters) {
    const storage::test::TempDir dir;
    const fs::path editor = dir / "Cuepad";
    const fs::path mark = dir / "parameters";
    storage::test::writeBytes(editor, "#!/bin/sh\necho \"$#\" > '" + mark.string() + ".part'\nmv '" +
                                          mark.string() + ".part' '" + mark.string() + "'\n");
    fs::permissions(editor, fs::perms::owner_all);
    form->scriptEditorProgram = editor.string();
    ASSERT_TRUE(form->menu.OpenCuepad1.enabled());
    form->menu.OpenCuepad1.click();
    for (int i = 0; i < 400 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const auto bytes = storage::test::fileBytes(mark);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0\n");
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(GeneratorTest, AMissingScriptEditorLeavesALineOnStandardError) {
    form->scriptEditorProgram = "/nonexistent/\x1b[2JCuepad";
    ::testing::internal::CaptureStderr();
    form->menu.OpenCuepad1.click();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "qvx: cannot start the script editor /nonexistent/\\x1b[2JCuepad\n");
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_TRUE(form->enabled());
}

}  // namespace
}  // namespace qvx::window::testing
