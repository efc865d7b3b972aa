#pragma once
// The wave output component's own error texts (ErrorMessage()); the back ends'
// texts for their error codes come from WaveOutBackend::ErrorText.

namespace qvx::audio {

inline constexpr const char* kHeaderMemoryError = "Error allocating wave header memory";
inline constexpr const char* kBufferMemoryError = "Error allocating wave buffer memory";
inline constexpr const char* kAlreadyOpenError = "Wave output device is already open";
// A start whose first fill gave nothing to play.
inline constexpr const char* kNoFilledBufferError = "There must be at least one filled buffer";

}  // namespace qvx::audio
