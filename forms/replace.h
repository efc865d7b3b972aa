#pragma once

#include <utility>

namespace qvx::forms {

// Stores a new value; returns whether it differed (so that only real changes notify).
template <class T, class U>
bool Replace(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    return true;
}

}  // namespace qvx::forms