#include "reference_database.h"

#include "column_text.h"

namespace wuge {

namespace {

constexpr std::array<std::string_view, 3> kLookupSql{
    "SELECT * FROM china WHERE CNword = ?1",
    "SELECT * FROM \"81shu\" WHERE ID = ?1",
    "SELECT * FROM sancai WHERE SCWX = ?1",
};

} // namespace

ReferenceDatabase::ReferenceDatabase(ConnectionSettings settings)
    : settings_(std::move(settings)) {}

// Statements must go before the connection they belong to.
ReferenceDatabase::~ReferenceDatabase() {
    statements_ = {};
}

SqliteStatement& ReferenceDatabase::statementFor(Lookup lookup) {
    close();
    if (!connection_) {
        auto connection = std::make_unique<SqliteConnection>(settings_.databasePath,
                                                             SqliteConnection::Mode::ReadOnly);
        connection->setKey(settings_.password);
        // The key is only checked when the file is first read: read it now, so that a wrong
        // key or a file that is no database fails here, before anything is kept.
        // Keep the shared lock between lookups: otherwise every lookup is a new read
        // transaction that must decrypt the first page again to see whether the file changed,
        // which costs several times the lookup itself. Other processes can still read the file.
        connection->execute("PRAGMA locking_mode = EXCLUSIVE");
        connection->execute("SELECT count(*) FROM sqlite_master");
        connection_ = std::move(connection);
    }
    auto& statement = statements_[lookup];
    if (!statement) {
        statement = std::make_unique<SqliteStatement>(*connection_, kLookupSql[lookup]);
    }
    return *statement;
}

void ReferenceDatabase::run(SqliteStatement& statement) {
    current_ = &statement;
    hasRow_ = statement.step();
}

void ReferenceDatabase::findText(Lookup lookup, const GbkString& key) {
    SqliteStatement& statement = statementFor(lookup);
    if (const auto utf8 = gbkToUtf8IfValid(key)) {
        statement.bindText(1, *utf8);
    } else {
        statement.bindNull(1); // equal to nothing: a key that is not GBK finds no row
    }
    run(statement);
}

void ReferenceDatabase::findStrokes(const GbkString& key) {
    findText(Strokes, key);
}

void ReferenceDatabase::findNumber(std::int32_t number) {
    SqliteStatement& statement = statementFor(Number);
    statement.bindInteger(1, number);
    run(statement);
}

void ReferenceDatabase::findCombination(const GbkString& key) {
    findText(Combination, key);
}

GbkString ReferenceDatabase::field(std::string_view name) const {
    const int count = current_ != nullptr ? current_->columnCount() : 0;
    for (int column = 0; column < count; ++column) {
        if (sameColumnName(current_->columnName(column), name)) {
            return hasRow_ ? columnText(*current_, column) : GbkString{};
        }
    }
    throwFieldNotFound(name);
}

void ReferenceDatabase::close() {
    if (current_ != nullptr) {
        current_->reset();
    }
    current_ = nullptr;
    hasRow_ = false;
}

} // namespace wuge
