#pragma once

#include "reading/lookup_query.h"

#include <string>
#include <string_view>

namespace wuge {

// A table that the lookups read, and the column it is looked up by.
struct LookupTable {
    std::string_view name;
    std::string_view key;

    // The name as SQL must write it: "81shu" starts with a digit.
    std::string quotedName() const { return "\"" + std::string(name) + "\""; }
};

inline constexpr LookupTable kStrokeTable{kStrokeTableName, "CNword"};
inline constexpr LookupTable kNumberTable{kNumberTableName, "ID"};
inline constexpr LookupTable kCombinationTable{kCombinationTableName, "SCWX"};

} // namespace wuge
