#pragma once

#include <string_view>

namespace forms {

// Component names are compared without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);

}  // namespace forms
