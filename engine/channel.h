#pragma once

namespace qvx::engine {

// The two channels of a generator; in mono only the left one sounds.
enum class Channel { Left, Right };

}  // namespace qvx::engine