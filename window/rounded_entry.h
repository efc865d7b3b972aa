#pragma once
// The exit of an entry that is rounded without a range (phase offset, modulation period).

#include <functional>

#include "engine/settings_model.h"
#include "forms/edit.h"

namespace qvx::window {

// Reads the entry strictly and hands the value to `store`, which keeps it in the
// engine and gives back the value to show, in the entry's unit. That value is
// written back rounded to the member's decimals. When the text is no number or
// the scaled value leaves the 32-bit range, the member's fallback is written and
// then stored instead.
void RoundEntryExit(forms::Edit& edit, const engine::Member& entry,
                    const std::function<double(double)>& store);

// Narrows to single precision; throws engine::OverflowError beyond its range.
float ToSingle(double value);

}  // namespace qvx::window