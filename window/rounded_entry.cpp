#include "window/rounded_entry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/number_text.h"

namespace qvx::window {

namespace {

std::optional<std::string> RoundedText(const std::string& text, int decimals,
                                       const std::function<double(double)>& store) {
    try {
        const double scale = std::pow(10.0, decimals);
        const double scaled = engine::RoundHalfEven(store(engine::StrToFloat(text)) * scale);
        if (!(scaled >= std::numeric_limits<int32_t>::min() && scaled <= std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return engine::FormatGeneral(scaled / scale);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace

void RoundEntryExit(forms::Edit& edit, const engine::Member& entry,
                    const std::function<double(double)>& store) {
    const engine::NumericRange& range = *entry.range;
    if (const auto text = RoundedText(edit.text(), range.decimals, store)) {
        edit.setText(*text);
        return;
    }
    edit.setText(engine::FormatGeneral(range.fallback));
    store(range.fallback);
}

float ToSingle(double value) {
    if (std::fabs(value) > std::numeric_limits<float>::max()) throw engine::OverflowError();
    return static_cast<float>(value);
}

}  // namespace qvx::window