#pragma once
// Receives one device's notices for a TAudioOut on the main thread. It owns the
// device and lives until the device's close notice has been handled.

#include <memory>

#include "audio/audio_out.h"

namespace qvx::audio {

class TCallBackWinOut : public WaveOutCallback {
public:
    TCallBackWinOut(TAudioOut& out, QObject* parent) : FOut(out) { setParent(parent); }

    std::unique_ptr<WaveOutDevice> Device;

protected:
    void WomOpen() override {
        if (FOut.OnStart) FOut.OnStart(this);
    }
    void WomDone(WaveHeader*) override { FOut.BufferDone(this); }
    void WomClose() override { FOut.DeviceClosed(this); }

private:
    TAudioOut& FOut;
};

}  // namespace qvx::audio