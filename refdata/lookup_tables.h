#pragma once

#include "reading/lookup_query.h"
#include "reference_table_list.h"

#include <string>
#include <string_view>

namespace wuge {

// A table that the lookups read, and the column it is looked up by.
struct LookupTable {
    std::string_view name;
    std::string_view key;

    std::string quotedName() const { return quotedTableName(name); }
};

inline constexpr LookupTable kStrokeTable{kStrokeTableName, "CNword"};
inline constexpr LookupTable kNumberTable{kNumberTableName, "ID"};
inline constexpr LookupTable kCombinationTable{kCombinationTableName, "SCWX"};

} // namespace wuge
