#include "app/render.h"

#include <QCoreApplication>

#include <iostream>

#include "app/play_script.h"
#include "audio/virtual_device.h"
#include "engine/settings_model.h"
#include "forms/application.h"
#include "forms/headless_dialogs.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/terminal_text.h"
#include "program/program.h"
#include "window/messages.h"
#include "window/typed_properties.h"

namespace qvx::app {

namespace {

// The start's reset and settings load check the stored signal at the stored
// rate, before --rate and the recall apply: their half-rate message says
// nothing of the signal rendered. The export tells it for that signal.
class RenderDialogs : public forms::HeadlessDialogs {
public:
    using HeadlessDialogs::HeadlessDialogs;
    void startDone() { started_ = true; }
    void showMessage(const std::string& text) override {
        if (started_ || text != window::kHalfSampleRateMessage) HeadlessDialogs::showMessage(text);
    }

private:
    bool started_ = false;
};

// Selects the rate as a choice in the output settings' list does; false when
// the list has no such entry.
bool SelectRate(tools::TfrmSettings& settings, const std::string& rate) {
    const auto& items = settings.FsList.items();
    for (int i = 0; i < settings.FsList.itemCount(); ++i) {
        if (items[static_cast<std::size_t>(i)].caption != rate) continue;
        settings.FsList.userSelect(i);
        return true;
    }
    return false;
}

std::string RateList(const tools::TfrmSettings& settings) {
    std::string list;
    for (const forms::ComboItem& item : settings.FsList.items())
        list += (list.empty() ? "" : ", ") + item.caption;
    return list;
}

// The settings of the command line, each written and corrected as an entry is;
// a value the correction changed is reported.
void ApplySettings(const RenderRequest& request, window::TfrmGenerator& generator, std::ostream& messages) {
    for (const auto& [name, text] : request.settings) {
        const window::PropertyInfo& property = *window::FindSettingProperty(name);
        const window::PropertyValue value = window::ParsePropertyValue(property, text);
        window::WriteProperty(generator, property, value);
        if (const window::PropertyValue now = window::ReadProperty(generator, property); now != value)
            messages << "qvx: " << name << "=" << platform::EscapeControlCharacters(text) << " corrected to "
                     << window::FormatPropertyValue(now) << "\n";
    }
}

int Render(const RenderRequest& request, const RenderEnvironment& environment,
           forms::Application& application, RenderDialogs& dialogs) {
    // Nothing is played while rendering, even when a recall starts the generator.
    audio::VirtualWaveBackend silent;
    program::Program program(
        {application, silent, {{}, true}, environment.programFolder, environment.settingsFile, false});
    program.start();
    dialogs.startDone();
    tools::TfrmSettings& frmSettings = program.outputSettings();
    window::TfrmGenerator& generator = program.generator();
    if (request.rate && !SelectRate(frmSettings, *request.rate)) {
        environment.messages << "qvx: --rate must be one of " << RateList(frmSettings) << "\n"
                             << kUsage << "\n";
        return 2;
    }
    if (request.format) frmSettings.SampleFormatList.userSelect(*request.format);
    if (request.preset) {
        if (!generator.LoadPresetFile(*request.preset)) return 1;
        generator.RecallMemory(request.memory);
    }
    const engine::Member& exact = engine::Settings().channel.exact;
    if (request.exactLeft) generator.controlTable.write(exact, engine::Channel::Left, "1");
    if (request.exactRight) generator.controlTable.write(exact, engine::Channel::Right, "1");
    if (request.softRamp > 0) frmSettings.chooseSoftRamp(request.softRamp);
    ApplySettings(request, generator, environment.messages);
    // A run without frames would be a header alone: said, and nothing written.
    if (generator.waveExport.frameCount() == 0) {
        environment.messages << "qvx: the run length "
                             << platform::EscapeControlCharacters(generator.Duration.text())
                             << " s gives no frames: nothing to write\n";
        return 1;
    }
    if (request.inverse) {
        generator.controlTable.write(exact, engine::Channel::Left, "1");
        return generator.exportInverseFilter(request.output) ? 0 : 1;
    }
    return generator.exportWaveFile(request.output) ? 0 : 1;
}

}  // namespace

int RenderWaveFile(const RenderRequest& request, const RenderEnvironment& environment) {
    RenderDialogs dialogs(environment.messages);
    forms::Application application(dialogs);
    application.setTitle(window::kProgramName);
    try {
        return Render(request, environment, application, dialogs);
    } catch (const std::exception& error) {
        environment.messages << platform::EscapeControlCharacters(error.what()) << "\n";
        return 1;
    }
}

int RunHeadless(const Command& command, int argc, char** argv) {
    switch (command.kind) {
    case CommandKind::Render: {
        QCoreApplication core(argc, argv);
        return RenderWaveFile(command.render, {std::cerr, platform::SettingsStore::defaultPath(),
                                               platform::ThisProgramFolder().data.string()});
    }
    case CommandKind::Play: return PlayScript(command.script, argc, argv);
    default: return Answer(command);
    }
}

}  // namespace qvx::app