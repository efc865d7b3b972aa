#pragma once
// The behaviour of one channel's controls. Both channels run the same code;
// the differences between the twins are the flags given at construction.

#include "engine/channel.h"
#include "engine/engine_state.h"
#include "engine/settings_model.h"
#include "forms/control.h"
#include "window/channel_host.h"
#include "window/channel_panel.h"

namespace qvx::window {

class ChannelControls {
public:
    struct Twin {
        engine::Channel channel;
        // Leaving the start frequency above half the sampling rate asks whether
        // to open the output settings (left channel) instead of only telling.
        bool startExitOffersSettings;
        // The modulation switch validates both levels (left) or its own (right).
        bool switchValidatesBothLevels;
    };

    ChannelControls(ChannelHost& form, ChannelPanel& panel, Twin twin);

    ChannelPanel& ui;
    const engine::Channel channel;

    engine::ChannelEngine& channelEngine();

    // Frequency and sweep.
    void constantClick();
    void derive();
    // The last derivation limited the sweep's end to half the sampling rate.
    bool sweepEndLimited() const { return sweepEndLimited_; }
    void fInitExit();
    void fFinalExit();
    void semitoneClick(const forms::Control& sender);
    void plusMouseDown();
    void minusMouseDown();
    void logarithmicClick();

    // Waveform and level.
    void waveFormChange();
    void levelChange();
    void levelExit();
    void levelBarChange();
    // The level in the window's level unit: `levelShown` in place of the peak dBFS
    // entry while the unit applies to the waveform (and has its calibration).
    void showLevel();
    void levelShownExit();
    // A level in the window's unit, as typed: rounded to the whole peak dBFS that comes
    // nearest and corrected as the peak entry is; read as peak dBFS where the unit does not apply.
    void enterShownLevel(double shown);

    // Modulation.
    void modulationOnClick();
    void modPeriodChange();
    void modPeriodExit();
    void modDepthChange();
    void modDepthExit();
    void modPhaseChange();
    void modPhaseExit();

    // Takes over the other channel's settings, each write raising its events.
    void copyFrom(const ChannelControls& source);

    // The reset's steps for this channel: switches and waveform, modulation, frequencies.
    void resetSwitches();
    void resetModulation();
    void resetFrequencies();

private:
    void frequencyExit(forms::Edit& edit, const engine::Member& entry, bool offerSettings);
    void stepStartFrequency(int hertz);
    double halfSampleRate() const;

    ChannelHost& form_;
    const Twin twin_;
    bool sweepEndLimited_ = false;
};

}  // namespace qvx::window