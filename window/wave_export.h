#pragma once
// Rendering the window's current signal into a WAVE file of the output settings' sample format.

#include <cstdint>
#include <string>

namespace qvx::window {

class TfrmGenerator;

// The file name the save dialog suggests: the signal's description (SignalDescription).
std::string SuggestedWaveFileName(const TfrmGenerator& form);

// The frames an export of the current setting writes: Round(run length × rate),
// none for a run length of 0 or below.
std::uint64_t ExportFrameCount(const TfrmGenerator& form);

}  // namespace qvx::window