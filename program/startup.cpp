#include "program/startup.h"

#include <QLocale>

#include <clocale>
#include <filesystem>

#include "storage/preset_file.h"

namespace qvx::program {

namespace {

bool IsPlainFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

// As a user's load of the file, but a missing, unreadable or foreign file changes nothing and says nothing.
void LoadExamples(window::TfrmGenerator& generator) {
    try {
        storage::LoadPresetFile(std::filesystem::path(generator.programFolder) / kExamplesFile,
                                generator.presets.memories);
        generator.presets.showNames();
    } catch (const std::exception&) {
    }
}

}  // namespace

void UseDecimalPoint() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

int ScriptExitStatus(window::ScriptOutcome outcome, const window::TfrmGenerator& generator) {
    using window::ScriptOutcome;
    const bool completed = outcome == ScriptOutcome::Ended || outcome == ScriptOutcome::Stopped;
    return completed && generator.failedStarts == 0 ? 0 : 1;
}

CommandLineStart RunCommandLine(Program& program, const std::vector<std::string>& parameters) {
    window::TfrmGenerator& generator = program.generator();
    if (parameters.empty()) {
        LoadExamples(generator);
        return {true, 0};
    }
    // Case counts: "x.QVS" is neither a script nor a preset file, "backup.qvs.old" is a script.
    const std::string& file = parameters.front();
    if (!IsPlainFile(file)) return {true, 0};
    if (file.find(".qvs") != std::string::npos) {
        generator.hide();
        return {false, ScriptExitStatus(generator.RunScriptFile(file), generator)};
    }
    if (file.find(".qvx") != std::string::npos)
        program.application().guard([&] { generator.LoadPresetFile(file); });
    return {true, 0};
}

}  // namespace qvx::program
