#include "window/picture_lists.h"

namespace qvx::window {

// The captions end up in suggested WAVE file names: short words only.
std::vector<forms::ComboItem> WaveformItems() {
    return {{"sine", "SINE"},         {"square", "SQUARE"},           {"triangle", "TRIANGULAR"},
            {"sawtooth", "SAWTOOTH"}, {"white noise", "WHITE"},       {"pink noise", "PINK"},
            {"silence", "SILENCE"},   {"pulse positive", "PULSEPOS"}, {"pulse negative", "PULSENEG"}};
}

std::vector<forms::ComboItem> ModFunctionItems() {
    return {{"sine", "MODSINE"}, {"cosine", "MODCOS"}, {"square", "MODSQUARE"}, {"triangle", "MODTRIANGLE"}};
}

std::vector<forms::ComboItem> ChannelModeItems() { return {{"mono", "MONO"}, {"stereo", "STEREO"}}; }

}  // namespace qvx::window