#pragma once

#include <stdexcept>

namespace wuge {

// A birth date, time or place that gives no chart; the message is UTF-8, fit for the user.
class BirthInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace wuge
