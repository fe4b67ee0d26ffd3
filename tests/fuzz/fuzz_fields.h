#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wuge::fuzzing {

// The fuzz input as tab-separated byte fields, so that seed files stay readable: "李\t明" is a
// surname and a given name. Missing fields are empty; the last field takes the rest.
inline std::vector<std::string> splitFields(const std::uint8_t* data, std::size_t size,
                                            std::size_t count) {
    std::vector<std::string> fields(count);
    std::size_t field = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<char>(data[i]);
        if (byte == '\t' && field + 1 < count) {
            ++field;
        } else {
            fields[field] += byte;
        }
    }
    return fields;
}

} // namespace wuge::fuzzing
