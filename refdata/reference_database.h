#pragma once

#include "connection_settings.h"
#include "reading/lookup_query.h"
#include "sqlite_connection.h"
#include "sqlite_statement.h"

#include <array>
#include <memory>

namespace wuge {

// The reference database file behind the lookups. Configuring it touches nothing; the first
// lookup opens the file read-only and applies the key, and the connection then stays open.
// A failed opening is tried again by the next lookup, so a file that appears later is found.
class ReferenceDatabase final : public LookupQuery {
public:
    explicit ReferenceDatabase(ConnectionSettings settings);
    ~ReferenceDatabase() override;

    void findStrokes(const GbkString& key) override;
    void findNumber(std::int32_t number) override;
    void findCombination(const GbkString& key) override;
    GbkString field(std::string_view name) const override;
    void close() override;

    bool isOpen() const { return connection_ != nullptr; }

private:
    enum Lookup { Strokes, Number, Combination };

    SqliteStatement& statementFor(Lookup lookup);
    void findText(Lookup lookup, const GbkString& key);
    void run(SqliteStatement& statement);

    ConnectionSettings settings_;
    std::unique_ptr<SqliteConnection> connection_;
    std::array<std::unique_ptr<SqliteStatement>, 3> statements_; // prepared once, reused
    SqliteStatement* current_ = nullptr;
    bool hasRow_ = false;
};

} // namespace wuge
