#pragma once

#include <stdexcept>
#include <string>

namespace wuge {

// Every failure of a reading, whatever its source (a conversion, the database, the input text).
// The message is GBK text, like every other text of the system, so it can quote what the user
// typed; it is converted for display only at the edge of the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace wuge
