#pragma once

#include <string_view>

namespace qvx::forms {

// Component names are compared without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace qvx::forms