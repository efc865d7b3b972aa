// Number text functions on arbitrary text: no crash, no undefined behaviour,
// and every correction gives a text that reads back inside its range.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/number_text.h"
#include "engine/settings_model.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void TryConversions(std::string_view text) {
    try {
        const double value = qvx::engine::StrToFloat(text);
        if (std::fabs(value) <= FLT_MAX) {
            // The general form keeps 15 significant digits and reads back.
            const double back = qvx::engine::StrToFloat(qvx::engine::FormatGeneral(value));
            Check(std::fabs(back - value) <= 1e-14 * std::fabs(value));
            const double back7 = qvx::engine::StrToFloat(qvx::engine::FormatGeneral(value, 7));
            Check(std::fabs(back7 - value) <= 1e-6 * std::fabs(value));
        }
    } catch (const std::runtime_error&) {
    }
    try {
        qvx::engine::StrToInt(text);
    } catch (const std::runtime_error&) {
    }
    try {
        qvx::engine::ParseNumber(text);
    } catch (const std::runtime_error&) {
    }
}

// Each corrected member of the settings table at a few sampling rates.
void CheckCorrections(std::string_view text) {
    for (const auto& members : {qvx::engine::ChannelMembers(), qvx::engine::WindowMembers()}) {
        for (const qvx::engine::Member* m : members) {
            if (!m->range || m->range->correction != qvx::engine::Correction::Validate) continue;
            for (int32_t rate : {8000, 44100, 96000}) {
                const std::string corrected = qvx::engine::ValidateMember(*m, text, rate);
                const float value = qvx::engine::ParseNumber(corrected);  // throws = failure
                Check(value >= m->range->minimum);
                Check(value <= qvx::engine::RangeMaximum(*m->range, rate));
                Check(qvx::engine::ValidateMember(*m, corrected, rate) == corrected);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TryConversions(text);
    CheckCorrections(text);
    return 0;
}
