// The File menu starts the script editor and a further generator window
// without parameters; a program that cannot be started leaves one line on
// standard error and nothing else.

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/storage/temp_dir.h"
#include "tests/window/generator_fixture.h"

namespace qvx::window::testing {
namespace {

namespace fs = std::filesystem;

struct Started {
    forms::MenuItem& (*item)(TfrmGenerator&);
    std::string TfrmGenerator::*program;
    const char* what;
};

const Started kStarted[] = {
    {[](TfrmGenerator& f) -> forms::MenuItem& { return f.menu.OpenCuepad1; },
     &TfrmGenerator::scriptEditorProgram, "the script editor"},
    {[](TfrmGenerator& f) -> forms::MenuItem& { return f.menu.OpenNewGeneratorWindow1; },
     &TfrmGenerator::generatorProgram, "a further generator"},
};

TEST_F(GeneratorTest, TheFileMenuStartsProgramsWithoutParameters) {
    for (const Started& started : kStarted) {
        const storage::test::TempDir dir;
        const fs::path program = dir / "program";
        const fs::path mark = dir / "parameters";
        storage::test::WriteBytes(program, "#!/bin/sh\necho \"$#\" > '" + mark.string() + ".part'\nmv '" +
                                               mark.string() + ".part' '" + mark.string() + "'\n");
        fs::permissions(program, fs::perms::owner_all);
        form->*started.program = program.string();
        ASSERT_TRUE(started.item(*form).enabled()) << started.what;
        started.item(*form).click();
        for (int i = 0; i < 400 && !fs::exists(mark); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        const auto bytes = storage::test::FileBytes(mark);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0\n") << started.what;
    }
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(GeneratorTest, AProgramThatCannotStartLeavesALineOnStandardError) {
    for (const Started& started : kStarted) {
        form->*started.program = "/nonexistent/\x1b[2Jprogram";
        ::testing::internal::CaptureStderr();
        started.item(*form).click();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("qvx: cannot start ") + started.what + " /nonexistent/\\x1b[2Jprogram\n");
    }
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_TRUE(form->enabled());
}

}  // namespace
}  // namespace qvx::window::testing
