#pragma once

#include "reading/lookup_query.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wuge {

class SqliteConnection;

// The three lookups answered from copies of the tables held in memory, for callers that make
// thousands of lookups at a time (name suggestions). It answers exactly as ReferenceDatabase
// does: fields by name without regard to case, every field empty when no row matches, a column
// the table lacks fails with the same error, values in the same text forms, and of several rows
// with one key the first that the engine returns. Keys match as the engine matches them in the
// tables as the builder declares them: text keys by their exact text, numbers by value.
class MemoryLookup final : public LookupQuery {
public:
    // Reads the three tables through an open connection; fails with the engine's message when
    // a table or its key column is missing.
    static MemoryLookup load(SqliteConnection& connection);

    void findStrokes(const GbkString& key) override;
    void findNumber(std::int32_t number) override;
    void findCombination(const GbkString& key) override;
    GbkString field(std::string_view name) const override;
    void close() override;

private:
    struct Table {
        std::vector<std::string> columns;
        std::vector<GbkString> cells;                           // row after row
        std::unordered_map<std::string, std::size_t> rowByText; // UTF-8 key text, first row
        std::unordered_map<std::int64_t, std::size_t> rowByNumber;
    };
    static Table loadTable(SqliteConnection& connection, const std::string& sql);
    void findText(const Table& table, const GbkString& key);

    Table strokes_;
    Table numbers_;
    Table combinations_;
    const Table* current_ = nullptr;
    std::optional<std::size_t> row_;
};

} // namespace wuge
