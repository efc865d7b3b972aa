#pragma once
// The program's windows on the virtual wave device, with scripted dialogs and
// a settings store in a fresh folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "audio/virtual_device.h"
#include "forms/clock.h"
#include "forms/scripted_dialogs.h"
#include "program/program.h"
#include "tests/storage/temp_dir.h"
#include "window/commands.h"
#include "window/generator_form.h"

namespace qvx::window::testing {

// A manual clock that runs the test's hook after each sleep or wait for
// events, standing for what happens meanwhile (the device plays, the user
// presses a button).
class StepClock : public forms::ManualClock {
public:
    void sleep(int milliseconds) override {
        ManualClock::sleep(milliseconds);
        if (onSleep) onSleep();
    }
    void awaitEvents(int milliseconds) override { sleep(milliseconds); }
    std::function<void()> onSleep;
};

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { create({{"Card A", "Card B", "Card C"}, true}); }

    // Builds the program afresh as a start does, reading the settings store again.
    void create(OutputDeviceInventory devices) {
        form = nullptr;
        program.reset();
        program = std::make_unique<program::Program>(
            program::ProgramSetup{application, backend, std::move(devices), programFolder, settingsFile});
        form = &program->generator();
    }

    // Types into an edit and leaves it, as a user does; an error reaches the general error box.
    void typeAndLeave(forms::Edit& edit, const std::string& text) {
        edit.setFocus();
        edit.setText(text);
        application.guard([&] { form->setActiveControl(&form->chkSync); });
    }

    // Runs a handler as an event from outside does: an error reaches the general error box.
    template <class F>
    void fromOutside(F&& handler) {
        application.guard(handler);
    }

    void setSampleRate(int32_t hertz) { form->engineState.sampleRate = hertz; }

    // The settings store's file as it stands.
    std::string storeText() const {
        std::ifstream in(settingsFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    forms::ScriptedDialogs dialogs;
    StepClock clock;
    forms::Application application{dialogs, clock};
    audio::VirtualWaveBackend backend;
    storage::test::TempDir settingsFolder;
    std::filesystem::path settingsFile = settingsFolder / "Quenvox.reg";
    std::string programFolder = "/opt/quenvox";  // where the shipped files and help pages lie
    std::unique_ptr<program::Program> program;
    TfrmGenerator* form = nullptr;
};

}  // namespace qvx::window::testing
namespace qvx::window::testing {

// Counts how often the output settings window was opened; hands out fixed buffer settings.
struct OutputSettingsSpy : OutputSettingsWindow {
    int shown = 0;
    int32_t buffers = 2;
    int32_t bytes = 1024;
    engine::SampleFormat format = engine::SampleFormat::S16;
    bool rf64 = true;
    void open() override { ++shown; }
    void applyBuffers(audio::TAudioIO& output) const override {
        output.SetNumBuffers(buffers);
        output.SetBufferSize(bytes);
    }
    engine::SampleFormat sampleFormat() const override { return format; }
    bool rf64Allowed() const override { return rf64; }
    int sampleRateEntry() const override { return 0; }
    void chooseSampleRateEntry(int) override {}
    void chooseSampleRate(int32_t) override {}
};

// Starts the output on the virtual device with silent buffers.
inline void StartSilentOutput(TfrmGenerator& form) {
    form.AudioOut1.OnFillBuffer = [](uint8_t* buffer, int32_t& size) {
        std::fill(buffer, buffer + size, uint8_t{0});
        return true;
    };
    ASSERT_TRUE(form.AudioOut1.Start()) << form.AudioOut1.ErrorMessage();
}

}  // namespace qvx::window::testing