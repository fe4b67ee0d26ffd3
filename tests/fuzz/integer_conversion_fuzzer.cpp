#include "reading/error.h"
#include "reading/integer_conversion.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// Any text either converts or fails with the conversion message quoting it whole; a value that
// converts reads back the same from its decimal form.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = wuge::toInteger(text);
        if (wuge::toInteger(std::to_string(value)) != value) {
            std::abort();
        }
    } catch (const wuge::Error& error) {
        // what() ends at the first NUL byte, so compare as C strings.
        const std::string expected = "'" + std::string(text) + "' is not a valid integer value";
        if (std::strcmp(error.what(), expected.c_str()) != 0) {
            std::abort();
        }
    }
    return 0;
}
