#pragma once

#include "reading/error.h"

#include <functional>
#include <string>

namespace wuge::testing {

// The message of the wuge::Error that `action` throws, or "no error": tests compare messages
// exactly.
inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

} // namespace wuge::testing
