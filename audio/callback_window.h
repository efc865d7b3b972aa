#pragma once
// Receives one device's notices for a TAudioOut on the main thread. It owns the
// device and lives until the device's close notice has been handled.

#include <memory>

#include "audio/audio_out.h"

namespace qvx::audio {

class TCallBackWinOut : public WaveOutCallback {
public:
    TCallBackWinOut(TAudioOut& out, QObject* parent) : out_(out) { setParent(parent); }

    std::unique_ptr<WaveOutDevice> Device;

protected:
    void WomOpen() override {
        if (out_.OnStart) out_.OnStart(this);
    }
    void WomDone(WaveHeader*) override { out_.BufferDone(this); }
    void WomClose() override { out_.DeviceClosed(this); }
    void WomRate(uint32_t hz) override { out_.DeviceRateFound(this, hz); }

private:
    TAudioOut& out_;
};

}  // namespace qvx::audio