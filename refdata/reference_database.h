#pragma once

#include "connection_settings.h"
#include "reading/converted_text_cache.h"
#include "reading/lookup_query.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// The reference database file behind the lookups. Configuring it touches nothing; the first
// lookup opens the file read-only and applies the key, and the connection then stays open.
// A failed opening is tried again by the next lookup, so a file that appears later is found.
//
// The lookups of one reading share one read transaction: the first lookup after close() begins
// it and close() ends it, so the pages read stay valid through the reading while other
// processes can write to the file between readings.
class ReferenceDatabase final : public LookupQuery {
public:
    explicit ReferenceDatabase(ConnectionSettings settings);
    ~ReferenceDatabase() override;

    void findStrokes(const GbkString& key) override;
    void findNumber(std::int32_t number) override;
    void findCombination(const GbkString& key) override;
    // Not safe to call from two threads at once, though const: it remembers columns and
    // converted texts in caches of the object (one connection serves one thread).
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

    SqliteStatement& statementFor(Lookup lookup);
    void findText(Lookup lookup, const GbkString& key);
    void run(Lookup lookup, SqliteStatement& statement);
    int columnOf(std::string_view name) const; // -1 when the result has no such column
    void beginTransaction();
    void closeResult();
    void endTransaction();

    ConnectionSettings settings_;
    std::unique_ptr<SqliteConnection> connection_;
    std::array<std::unique_ptr<SqliteStatement>, 3> statements_; // prepared once, reused
    std::unique_ptr<SqliteStatement> begin_;
    std::unique_ptr<SqliteStatement> commit_;
    std::unique_ptr<SqliteStatement> schemaVersion_;
    std::int64_t knownSchemaVersion_ = 0;
    SqliteStatement* current_ = nullptr;
    Lookup currentLookup_ = Strokes;
    mutable std::array<std::vector<KnownColumn>, 3> columns_;
    // Texts converted to GBK once: far more than the tables hold, and longer than any of their
    // interpretations. Converting depends on the bytes alone, so a change of the file needs no
    // care here.
    mutable ConvertedTextCache<> texts_{1024, std::size_t{16} * 1024};
    // Keys in UTF-8, or nothing for a key that is not GBK: a batch looks up the same characters
    // again and again. A surname typed at great length is not kept.
    ConvertedTextCache<std::optional<std::string>> keys_{4096, 16};
    bool hasRow_ = false;
    int groups_ = 0; // ReadingGroups alive
};

} // namespace wuge
