#include "platform/display_check.h"

#include "platform/display_message.h"
#include "platform/x_connection.h"

namespace qvx::platform {

std::optional<std::string> MissingDisplayMessage(const std::string& program, const std::string& hint) {
    if (!QtUsesX11() || XDisplayAnswers()) return std::nullopt;
    return NoDisplayMessage(program, hint);
}

}  // namespace qvx::platform
