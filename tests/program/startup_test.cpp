// A start's command line: the shipped examples without a parameter, a script
// run with the generator hidden, a preset file, and the decimal point.

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "audio/virtual_device.h"
#include "forms/clock.h"
#include "forms/scripted_dialogs.h"
#include "program/startup.h"
#include "storage/preset_file.h"
#include "tests/storage/temp_dir.h"

namespace qvx::program {
namespace {

using storage::PresetField;
using storage::test::TempDir;
using storage::test::WriteBytes;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir / "program");
        program = std::make_unique<Program>(ProgramSetup{
            application, backend, {{}, true}, (dir / "program").string(), dir / "Quenvox.reg", false});
        program->start();
        dialogs.clear();
        started = program->generator().presets.memories;
        savePresets(dir / "program" / kExamplesFile, "Example");
        savePresets(dir / "set.qvx", "Set");
        WriteBytes(dir / "backup.qvs.old", "end\r\n");
        WriteBytes(dir / "run.QVS", "end\r\n");
        WriteBytes(dir / "notes.txt", "end\r\n");
        std::filesystem::create_directory(dir / "folder.qvs");
    }

    // A preset file whose memories are named PREFIX 1 to PREFIX 4.
    static void savePresets(const std::filesystem::path& path, const std::string& prefix) {
        storage::PresetMemories memories;
        for (int n = 1; n <= 4; ++n)
            memories.memory(n).setText(PresetField::name, prefix + " " + std::to_string(n));
        storage::SavePresetFile(path, memories);
    }

    std::string firstMemoryName() {
        return program->generator().presets.memories.memory(1).text(PresetField::name);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    TempDir dir;
    forms::ScriptedDialogs dialogs;
    forms::ManualClock clock;
    forms::Application application{dialogs, clock};
    audio::VirtualWaveBackend backend;
    std::unique_ptr<Program> program;
    storage::PresetMemories started;
};

TEST_F(StartupTest, WithoutParametersTheExamplesAreLoadedAsAPresetFile) {
    const CommandLineStart start = RunCommandLine(*program, {});
    EXPECT_TRUE(start.showWindow);
    EXPECT_EQ(firstMemoryName(), "Example 1");
    EXPECT_EQ(program->generator().memories.Memory4.caption(), "Example 4");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(StartupTest, MissingOrForeignExamplesAreSkippedWithoutAWord) {
    for (const char* content : {"", "not a preset file"}) {
        std::filesystem::remove(dir / "program" / kExamplesFile);
        if (*content) WriteBytes(dir / "program" / kExamplesFile, content);
        EXPECT_TRUE(RunCommandLine(*program, {}).showWindow);
        EXPECT_EQ(program->generator().presets.memories, started);
    }
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
}

TEST_F(StartupTest, AnyParameterStartsWithoutTheExamples) {
    for (const std::vector<std::string>& parameters :
         std::vector<std::vector<std::string>>{{path("missing.qvx")},
                                               {path("run.QVS")},
                                               {path("notes.txt")},
                                               {path("folder.qvs")},
                                               {path("missing"), path("set.qvx")}}) {
        SCOPED_TRACE(parameters.front());
        const CommandLineStart start = RunCommandLine(*program, parameters);
        EXPECT_TRUE(start.showWindow);
        EXPECT_EQ(program->generator().presets.memories, started);
        EXPECT_EQ(program->scriptProgress().Label1.caption(), "");
    }
}

TEST_F(StartupTest, PresetFileParameterIsLoaded) {
    EXPECT_TRUE(RunCommandLine(*program, {path("set.qvx")}).showWindow);
    EXPECT_EQ(firstMemoryName(), "Set 1");
}

TEST_F(StartupTest, ScriptParameterRunsWithTheGeneratorHiddenAndEndsTheProgram) {
    program->generator().show();
    const CommandLineStart start = RunCommandLine(*program, {path("backup.qvs.old")});
    EXPECT_FALSE(start.showWindow);
    EXPECT_EQ(start.status, 0);
    EXPECT_FALSE(program->generator().visible());
    EXPECT_EQ(program->scriptProgress().Label1.caption(), "Line 1: end");
    EXPECT_EQ(program->generator().presets.memories, started);

    WriteBytes(dir / "bad.qvs", "stop\r\n");
    EXPECT_EQ(RunCommandLine(*program, {path("bad.qvs")}).status, 1);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Invalid command in line 1"});
}

TEST(DecimalPoint, IsThePointWhateverTheLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    QLocale::setDefault(QLocale(QLocale::German));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    UseDecimalPoint();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(QLocale().toString(2.5), "2.5");
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace qvx::program
