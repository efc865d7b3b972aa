#pragma once
// A wave output back end for tests: one device at a time plays its queued buffers
// against a clock that the test advances, and records every byte it played.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/wave_backend.h"

namespace qvx::audio {

class VirtualWaveDevice;

enum class VirtualFailure { Open, Prepare, Write };

class VirtualWaveBackend : public WaveOutBackend {
public:
    ~VirtualWaveBackend() override;

    int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
             std::unique_ptr<WaveOutDevice>& device_out) override;
    std::string ErrorText(int code) const override;

    // From now on `operation` fails with `code`, which ErrorText explains as `text`.
    void Fail(VirtualFailure operation, int code, std::string text);
    void ClearFailures() { failures_.clear(); }

    // Plays up to `frames` frames of the open device (none while paused); each buffer
    // played to its end posts its done notice.
    void Advance(int64_t frames);
    // Plays until the queue is empty (or paused).
    void PlayAll();
    // The open device's sound server says it plays at `hz` [Hz].
    void PlayAt(uint32_t hz);

    bool IsOpen() const { return device_ != nullptr; }
    bool IsPaused() const;
    int QueuedBuffers() const;
    int LastDeviceNumber() const { return lastDevice_; }
    const WaveFormat& LastFormat() const { return lastFormat_; }
    const WaveRing& LastRing() const { return lastRing_; }
    // The instant the last open device was told to start at (StartAt), if any;
    // the virtual device itself plays at once.
    const std::optional<StartTime>& LastStartTime() const { return lastStartTime_; }
    // What the devices were told plays (Describe), in order.
    const std::vector<std::string>& Descriptions() const { return descriptions_; }
    int Opens() const { return opens_; }
    int Closes() const { return closes_; }
    int Resets() const { return resets_; }
    const std::vector<uint8_t>& Played() const { return played_; }  // every byte played
    void ClearPlayed() { played_.clear(); }

private:
    friend class VirtualWaveDevice;
    int Failure(VirtualFailure operation) const;

    VirtualWaveDevice* device_ = nullptr;     // the open device, if any
    std::map<VirtualFailure, int> failures_;  // operation → code
    std::map<int, std::string> errorTexts_;   // code → text
    int lastDevice_ = 0;
    WaveFormat lastFormat_;
    WaveRing lastRing_;
    std::optional<StartTime> lastStartTime_;
    std::vector<std::string> descriptions_;
    int opens_ = 0;
    int closes_ = 0;
    int resets_ = 0;
    std::vector<uint8_t> played_;
};

class VirtualWaveDevice : public WaveOutDevice {
public:
    VirtualWaveDevice(VirtualWaveBackend& backend, const WaveFormat& format, WaveOutCallback& callback);
    ~VirtualWaveDevice() override;

    int PrepareHeader(WaveHeader& header) override;
    int UnprepareHeader(WaveHeader& header) override;
    void StartAt(StartTime at) override { backend_.lastStartTime_ = at; }
    void Describe(const std::string& what) override { backend_.descriptions_.push_back(what); }
    int Write(WaveHeader& header) override;
    int Pause() override;
    int Restart() override;
    int Reset() override;
    int Close() override;

private:
    friend class VirtualWaveBackend;
    void Advance(int64_t frames);
    void ReturnFront();

    struct Queued {
        WaveHeader* header;
        uint32_t playedBytes;  // [bytes] of this buffer played so far
    };
    VirtualWaveBackend& backend_;
    WaveFormat format_;
    WaveOutCallback& callback_;
    std::deque<Queued> queue_;
    bool paused_ = false;
    bool closed_ = false;
};

}  // namespace qvx::audio