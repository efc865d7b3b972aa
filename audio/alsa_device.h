#pragma once
// One open ALSA playback stream. A device thread moves the queued buffers into ALSA
// and posts a done notice for each buffer once it has been played (frames written
// minus the stream's delay), in the order written. Every ALSA call after the open
// runs under FLock, on either thread, and never blocks.

#include <alsa/asoundlib.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "audio/wave_backend.h"

namespace audio {

class AlsaWaveDevice : public WaveOutDevice {
 public:
  static int Open(const std::string& pcm_name, const WaveFormat& format, WaveOutCallback& callback,
                  std::unique_ptr<WaveOutDevice>& device_out);
  AlsaWaveDevice(snd_pcm_t* pcm, const WaveFormat& format, WaveOutCallback& callback, bool can_pause);
  ~AlsaWaveDevice() override;

  int PrepareHeader(WaveHeader& header) override;
  int UnprepareHeader(WaveHeader& header) override;
  int Write(WaveHeader& header) override;
  int Pause() override;
  int Restart() override;
  int Reset() override;
  int Close() override;

 private:
  struct Queued {
    WaveHeader* header;    // handed back in the done notice; its fields are not read here
    const uint8_t* data;   // the buffer's bytes, read by the device thread only
    uint64_t startFrame;   // [frames] position of the buffer in the stream
    uint64_t frames;       // [frames] length
  };

  void Run();  // the device thread
  void WriteQueued();
  void AccountPlayed();
  void ReturnPlayed();
  void ReturnAll();
  bool Recover(int error);
  void DropUnplayed();
  void StopThread();
  void CloseStream();

  // Set at open, then only read.
  snd_pcm_t* FPcm;  // closed by the main thread after the device thread has ended
  const WaveFormat FFormat;
  WaveOutCallback& FCallback;
  const bool FCanPause;

  std::mutex FLock;
  std::condition_variable FWake;  // main thread → device thread: work or stop
  // Under FLock. The main thread appends (Write); either thread returns buffers.
  std::deque<Queued> FQueue;
  // Under FLock. Stream positions [frames]: appended by Write, handed to ALSA, played.
  uint64_t FQueuedFrames = 0;
  uint64_t FWrittenFrames = 0;
  uint64_t FPlayedFrames = 0;
  // Under FLock. Written by the main thread, read by the device thread.
  bool FPaused = false;
  bool FStopping = false;
  // Under FLock. Paused through snd_pcm_pause (main thread only).
  bool FHwPaused = false;
  // Under FLock. Set by the device thread when the stream failed for good; later
  // writes return it.
  int FFailure = 0;
  std::thread FThread;
};

}  // namespace audio
