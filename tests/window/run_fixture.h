#pragma once
// A generator window on the virtual device whose notices the test delivers.

#include "tests/audio/audio_test_support.h"
#include "tests/window/generator_fixture.h"

namespace qvx::window::testing {

class RunTest : public GeneratorTest {
protected:
    void SetUp() override {
        audio_test::App();
        GeneratorTest::SetUp();
        application.setTitle(GeneratorCaption());
        form->outputSettings = &settings;
        form->engineState.sampleRate = 8000;
    }

    // Delivers the device's notices posted so far.
    void deliver() { audio_test::Pump(); }

    // Plays everything queued and delivers the notices, until the device closes.
    void playToEnd() {
        for (int round = 0; round < 1000 && backend.IsOpen(); ++round) {
            backend.PlayAll();
            deliver();
        }
    }

    bool showsPlaying() const {
        return form->LED.brushColor() == forms::Color::rgb(0, 128, 0) &&
               application.title() == "ON - Quenvox 3.92" && form->btnOFF.isDefault() &&
               !form->btnON.isDefault();
    }
    bool showsStopped() const {
        return form->LED.brushColor() == forms::Color::rgb(128, 0, 0) &&
               application.title() == "Quenvox 3.92" && form->btnON.isDefault() && !form->btnOFF.isDefault();
    }

    // Plays the device for the test clock's time since the last call; returns
    // whether it was opened again meanwhile.
    bool playForClock() {
        const std::int64_t now = clock.milliseconds();
        if (backend.IsOpen()) backend.Advance((now - played_) * form->engineState.sampleRate / 1000);
        played_ = now;
        const bool opened = backend.Opens() != opens_;
        opens_ = backend.Opens();
        return opened;
    }

    OutputSettingsSpy settings;

private:
    std::int64_t played_ = 0;
    int opens_ = 0;
};

}  // namespace qvx::window::testing