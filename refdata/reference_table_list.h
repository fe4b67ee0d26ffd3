#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wuge {

// Every table of the reference database in one list, which the builder's schema, the loaders'
// checks, the check for plain tables and the test fixtures are all made from: a table added
// here gets every check and message that the others get.

// A table's name as SQL must write it: "81shu" starts with a digit.
inline std::string quotedTableName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

struct TableColumn {
    std::string_view name;
    std::string_view type; // as declared: the lookups compare keys by the declared type
};

// Who reads a table, and so what a file without it means.
enum class TableRole {
    Lookup,   // every reading: a file without it is no reference database
    Naming,   // 起名: a file without it was built before the table existed
    Optional, // 起名 when it is there: without it, nothing is missing
};

struct ReferenceTable {
    std::string_view name;
    TableRole role;
    std::span<const TableColumn> columns;
    std::string_view primaryKey; // the key's columns joined by ", "; empty when none
    bool withoutRowid = false;   // stored in the order of its key

    std::string quotedName() const { return quotedTableName(name); }
};

std::span<const ReferenceTable> referenceTables();

// How a table is created: as the builder writes it (every column NOT NULL, the key, the order
// of the key), or for a test fixture, which must be able to store what a damaged file holds
// (NULLs, other types, a key twice in a lookup table) and keeps only the pool tables' single keys.
enum class SchemaForm { Built, Fixture };

std::string createTableSql(const ReferenceTable& table, SchemaForm form);

} // namespace wuge
