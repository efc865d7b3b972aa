// Any bytes as a settings file: no crash, no undefined behaviour, and whatever
// parses must come back unchanged after being written and read again.
#include "platform/settings_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qvx::platform;
    const std::optional<SettingsTable> table = ParseSettingsText({reinterpret_cast<const char*>(data), size});
    if (table && ParseSettingsText(FormatSettingsText(*table)) != table) std::abort();
    return 0;
}
