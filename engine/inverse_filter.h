#pragma once
// The inverse filter of an exact sweep: the filter whose convolution with the
// sweep gives a band-limited impulse, for deconvolving a recording of the sweep.

#include <cstdint>
#include <vector>

#include "engine/exact_sweep.h"

namespace qvx::engine {

// The first pass of the sweep over `runLength` frames at full scale times
// `amplitude`, as a float render writes it (the sine of the exact phase).
std::vector<double> ExactSweepSamples(const ExactSweep& sweep, int32_t runLength, double amplitude);

// The sweep's samples reversed in time; for a logarithmic sweep each is weighted
// by f(n) / f1 (6 dB per octave up, which makes the product with the sweep's
// pink spectrum flat). Scaled so that its convolution with the sweep peaks at 1.0,
// at frame `runLength` - 1 of the result.
std::vector<float> InverseFilter(const ExactSweep& sweep, int32_t runLength, double amplitude);

}  // namespace qvx::engine
