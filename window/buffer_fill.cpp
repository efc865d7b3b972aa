// Filling one buffer of the wave output from the oscillators, with the guards
// against a stalled window and against a fill re-entered from a nested loop.

#include "engine/block_renderer.h"
#include "engine/soft_ramp.h"
#include "window/generator_form.h"
#include "window/messages.h"
#include "window/run_control.h"

namespace qvx::window {

bool TfrmGenerator::AudioOut1FillBuffer(uint8_t* buffer, int32_t& size) {
    if (!engineState.responsive) return stopForPerformance();
    engineState.responsive = false;
    runMessage(kResponsiveMessage, 0, 0);  // the window answers while it handles its messages
    const engine::FillSettings settings = fillSettings();
    if (engineState.fillInProgress) return stopForPerformance();
    engineState.fillInProgress = true;
    // A control changed while playing renames the stream with the buffer it changes.
    AudioOut1.SetDescription(signalDescription());

    if (frequencyDisplay->visible())
        frequencyDisplay->setDisplayText(engine::FrequencyDisplayText(engineState, settings.render.stereo));
    const int32_t frameBytes = engine::FrameBytes(settings.render);
    const int32_t frames = size / frameBytes;
    // The buffer that holds the run's last frames is played too: it answers true,
    // and only a fill that starts after the end answers false.
    const bool holdsRun = engineState.sampleCounter < engineState.runLength;
    engine::FillFrames(engineState, settings, buffer, frames);
    // A mode changed while playing may leave part of a frame: it stays silent.
    std::fill(buffer + frames * frameBytes, buffer + size, uint8_t{0});

    const bool goOn = holdsRun || Loop.checked();
    engineState.fillInProgress = false;
    if (!goOn) runEnding_ = true;
    return goOn;
}

bool TfrmGenerator::stopForPerformance() {
    AudioOut1.StopAtOnce();
    application.dialogs().showError(kPerformanceMessage);
    engineState.fillInProgress = false;
    return false;
}

engine::RenderSettings TfrmGenerator::renderSettings() const {
    const auto switches = [](const ChannelPanel& p) {
        return engine::ChannelSwitches{p.waveForm.itemIndex(), p.modOn.checked(), p.modFunction.itemIndex(),
                                       p.constant.checked()};
    };
    return {stereo(),
            {switches(leftPanel), switches(rightPanel)},
            engine::SoftRampFrames(outputSettings->softRampMilliseconds(), engineState.sampleRate),
            true,
            outputSettings->sampleFormat()};
}

engine::FillSettings TfrmGenerator::fillSettings() const {
    return {renderSettings(), Loop.checked(), leftPanel.bidirectional.checked(),
            rightPanel.bidirectional.checked()};
}

}  // namespace qvx::window