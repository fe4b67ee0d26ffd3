#pragma once

#include "lookup_tables.h"
#include "reading/error.h"
#include "reading/lookup_query.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wuge {

class SqliteConnection;
class SqliteStatement;

// The three lookups answered from copies of the tables held in memory, for callers that make
// thousands of lookups at a time (name suggestions). It answers exactly as ReferenceDatabase
// does: fields by name without regard to case, every field empty when no row matches, a column
// the table lacks fails with the same error, values in the same text forms, a cell whose text
// is not UTF-8 fails with the same error when it is read, and of several rows with one key the
// first that the engine returns. Keys match as the engine matches them: each number row is
// kept under the number that the engine finds it by, whatever the column's declared type, and
// text keys by their exact bytes, which is how the engine compares them in a column of text (or
// of no type) without a collating sequence of its own; a table whose text key is declared
// otherwise is refused when loaded.
class MemoryLookup final : public LookupQuery {
public:
    // Reads the three tables through an open connection; fails with the engine's message when
    // a table or its key column is missing.
    static MemoryLookup load(SqliteConnection& connection);
    // The same, checked alike, but with no row of the stroke table yet: for a caller that
    // knows every key it will ask for (one request), and adds their rows by addStrokeRows. A
    // key whose rows were not added finds none.
    static MemoryLookup loadWithoutStrokeRows(SqliteConnection& connection);
    // Adds the stroke table's rows of these keys (each row of a key, as the engine finds them
    // by it), unless a key has rows already.
    void addStrokeRows(SqliteConnection& connection, const std::vector<GbkString>& keys);

    // What ranking thousands of names needs besides: one row to a key, so that no reading can
    // find another row than the one ranked, and scores and verdicts that can be shown. Fails
    // naming the table, the row by its key and the column.
    void requireRankableTables() const;

    void findStrokes(const GbkString& key) override;
    void findNumber(std::int32_t number) override;
    void findCombination(const GbkString& key) override;
    GbkString field(std::string_view name) const override;
    void close() override;

private:
    struct Table {
        LookupTable source;
        std::vector<std::string> columns;
        std::size_t keyColumn = 0;
        // Row after row; an unreadable cell holds its text shown. A text key stays in UTF-8
        // (utf8Key) until a reading asks for it: ranking asks for a few hundred of the thousands
        // of keys, and converting every one took a tenth of loading.
        std::vector<GbkString> cells;
        std::vector<bool> utf8Key;                              // by row
        std::unordered_map<std::size_t, Error> unreadable;      // by cell, why it cannot be read
        std::unordered_map<std::string, std::size_t> rowByText; // UTF-8 key text, first row
        std::unordered_map<std::int64_t, std::size_t> rowByNumber;
        std::optional<std::size_t> repeatedRow; // the first row whose key an earlier row has
    };
    static MemoryLookup load(SqliteConnection& connection, bool strokeRows);
    // The table's columns, and its rows when `rows`.
    static Table loadTable(SqliteConnection& connection, const LookupTable& source, bool rows);
    static void appendRow(Table& table, const SqliteStatement& statement, bool byNumber);
    void findText(const Table& table, const GbkString& key);
    static void requireRankable(const Table& table);
    // The key of a row as a message shows it.
    static GbkString keyShown(const Table& table, std::size_t row);

    Table strokes_;
    Table numbers_;
    Table combinations_;
    const Table* current_ = nullptr;
    std::optional<std::size_t> row_;
};

} // namespace wuge
