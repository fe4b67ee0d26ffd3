#pragma once

#include "connection_settings.h"
#include "reading/converted_text_cache.h"
#include "reading/error.h"
#include "reading/lookup_query.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wuge {

// The reference database file behind the lookups. Configuring it touches nothing; the first
// lookup opens the file read-only and applies the key, and the connection then stays open.
// A failed opening is tried again by the next lookup, so a file that appears later is found.
//
// The lookups of one reading share one read transaction: the first lookup after close() begins
// it and close() ends it, so the pages read stay valid through the reading while other
// processes can write to the file between readings.
//
// The rows found are kept, converted, while the file stays unchanged: a batch looks up the same
// few characters and numbers again and again. Each transaction asks the engine whether another
// connection has committed since the last (`PRAGMA data_version`, which changes whenever the
// engine's own page cache could be stale), and forgets every kept row if one has.
class ReferenceDatabase final : public LookupQuery {
public:
    explicit ReferenceDatabase(ConnectionSettings settings);
    ~ReferenceDatabase() override;

    void findStrokes(const GbkString& key) override;
    void findNumber(std::int32_t number) override;
    void findCombination(const GbkString& key) override;
    // Not safe to call from two threads at once, though const: it remembers columns in a cache
    // of the object (one connection serves one thread).
    GbkString field(std::string_view name) const override;
    std::optional<std::int32_t> numberField(std::string_view name) const override;
    // Closes the current result and ends the read transaction, unless a group holds it.
    void close() override;

    bool isOpen() const { return connection_ != nullptr; }
    // True while the file is held for reading: during a reading, or while a group lives.
    bool inReadTransaction() const { return connection_ && connection_->inTransaction(); }

    // Keeps one read transaction across the readings made while it lives, for callers that make
    // many readings in a row (a batch): beginning and ending a transaction costs about as much
    // as a lookup. Keep a group short, since writers wait for it to end.
    class ReadingGroup {
    public:
        explicit ReadingGroup(ReferenceDatabase& database);
        ~ReadingGroup();
        ReadingGroup(const ReadingGroup&) = delete;
        ReadingGroup& operator=(const ReadingGroup&) = delete;

    private:
        ReferenceDatabase& database_;
    };

private:
    enum Lookup { Strokes, Number, Combination };

    // Where a named field was found in a lookup's result. A writer may change the tables between
    // transactions, and the columns may then have moved: what was found is forgotten whenever
    // the schema's version changes.
    struct KnownColumn {
        std::string name;
        int column;
    };

    // A row found, as the fields read it: each column's text (an unreadable one holds its text
    // shown, and why it cannot be read) and its whole number when it is stored as one.
    struct StoredCell {
        GbkString text;
        std::optional<std::int32_t> number;
        std::optional<Error> problem;
    };
    struct StoredRow {
        bool found = false;
        std::vector<StoredCell> cells; // by column
        GbkString keyShown;            // the row's key for a message, when a cell is unreadable
        std::size_t bytes = 0;         // of text held
    };

    SqliteStatement& statementFor(Lookup lookup);
    void findText(Lookup lookup, const GbkString& key);
    // Makes the row of `key` (its bytes) current: the one kept, else the one the statement finds.
    template <typename Bind> void find(Lookup lookup, std::string_view key, const Bind& bind);
    void storeRow(Lookup lookup, SqliteStatement& statement, StoredRow& row) const;
    void keep(Lookup lookup, std::string_view key);
    int columnOf(std::string_view name) const; // -1 when the result has no such column
    const StoredCell* cellOf(int column) const;
    void beginTransaction();
    void closeResult();
    void endTransaction();
    void forgetRows();

    ConnectionSettings settings_;
    std::unique_ptr<SqliteConnection> connection_;
    std::array<std::unique_ptr<SqliteStatement>, 3> statements_; // prepared once, reused
    std::unique_ptr<SqliteStatement> begin_;
    std::unique_ptr<SqliteStatement> commit_;
    std::unique_ptr<SqliteStatement> schemaVersion_;
    std::unique_ptr<SqliteStatement> dataVersion_;
    std::int64_t knownSchemaVersion_ = 0;
    std::optional<std::int64_t> knownDataVersion_;
    SqliteStatement* current_ = nullptr;
    Lookup currentLookup_ = Strokes;
    const StoredRow* currentRow_ = nullptr;
    mutable std::array<std::vector<KnownColumn>, 3> columns_;
    // Rows by key, while the file is unchanged; bounded, and begun again empty when full, so
    // that a hostile file or endless distinct names cannot swell it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::array<std::unordered_map<std::string, StoredRow, KeyHash, std::equal_to<>>, 3> rows_;
    std::size_t storedBytes_ = 0;
    StoredRow unkeptRow_; // a row too large to keep, or of a key too long
    // Keys in UTF-8, or nothing for a key that is not GBK: a batch looks up the same characters
    // again and again. A surname typed at great length is not kept.
    ConvertedTextCache<std::optional<std::string>> keys_{4096, 16};
    int groups_ = 0; // ReadingGroups alive
};

} // namespace wuge
