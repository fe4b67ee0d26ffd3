#include "reference_database.h"

#include "column_text.h"
#include "lookup_tables.h"
#include "plain_tables.h"
#include "reading/error.h"

#include <algorithm>
#include <limits>

namespace wuge {

namespace {

// In the order of ReferenceDatabase::Lookup.
constexpr std::array<LookupTable, 3> kTables{kStrokeTable, kNumberTable, kCombinationTable};

std::string lookupSql(const LookupTable& table) {
    return "SELECT * FROM " + table.quotedName() + " WHERE " + std::string(table.key) + " = ?1";
}

} // namespace

ReferenceDatabase::ReferenceDatabase(ConnectionSettings settings)
    : settings_(std::move(settings)) {}

// Statements must go before the connection they belong to.
ReferenceDatabase::~ReferenceDatabase() {
    closeResult();
    endTransaction();
    statements_ = {};
    begin_.reset();
    commit_.reset();
    schemaVersion_.reset();
}

SqliteStatement& ReferenceDatabase::statementFor(Lookup lookup) {
    closeResult();
    if (!connection_) {
        auto connection = std::make_unique<SqliteConnection>(settings_.databasePath,
                                                             SqliteConnection::Mode::ReadOnly);
        connection->setKey(settings_.password);
        // The key is only checked when the file is first read: read it now, so that a wrong
        // key or a file that is no database fails here, before anything is kept.
        connection->execute("SELECT count(*) FROM sqlite_master");
        begin_ = std::make_unique<SqliteStatement>(*connection, "BEGIN");
        commit_ = std::make_unique<SqliteStatement>(*connection, "COMMIT");
        schemaVersion_ = std::make_unique<SqliteStatement>(*connection, "PRAGMA schema_version");
        connection_ = std::move(connection);
    }
    if (!connection_->inTransaction()) {
        beginTransaction();
    }
    auto& statement = statements_[lookup];
    if (!statement) {
        statement = std::make_unique<SqliteStatement>(*connection_, lookupSql(kTables[lookup]));
    }
    return *statement;
}

void ReferenceDatabase::beginTransaction() {
    begin_->step();
    begin_->reset();
    // Reading the version locks the file for reading, so no writer can change it again before
    // the transaction ends.
    std::int64_t version = 0;
    try {
        schemaVersion_->step();
        version = schemaVersion_->columnInteger(0);
        schemaVersion_->reset();
        // Checked again whenever the schema changes: a writer may put anything in a
        // table's place between two readings.
        if (version != knownSchemaVersion_) {
            requirePlainTables(*connection_);
        }
    } catch (const Error&) {
        // A writer holds the file, it cannot be read, or a table is no plain table (checked again
        // next time, since the known version stays). BEGIN took no lock, so the schema is
        // unknown: a transaction left open would spare the next lookups this check and have
        // them read the columns remembered from before, wherever they are now.
        schemaVersion_->reset();
        columns_ = {};
        endTransaction();
        throw;
    }
    if (version != knownSchemaVersion_) {
        columns_ = {};
        knownSchemaVersion_ = version;
    }
}

void ReferenceDatabase::run(Lookup lookup, SqliteStatement& statement) {
    current_ = &statement;
    currentLookup_ = lookup;
    hasRow_ = statement.step();
}

void ReferenceDatabase::findText(Lookup lookup, const GbkString& key) {
    SqliteStatement& statement = statementFor(lookup);
    if (const auto& utf8 =
            keys_.get(key, [](std::string_view gbk) { return gbkToUtf8IfValid(gbk); })) {
        statement.bindText(1, *utf8);
    } else {
        statement.bindNull(1); // equal to nothing: a key that is not GBK finds no row
    }
    run(lookup, statement);
}

void ReferenceDatabase::findStrokes(const GbkString& key) {
    findText(Strokes, key);
}

void ReferenceDatabase::findNumber(std::int32_t number) {
    SqliteStatement& statement = statementFor(Number);
    statement.bindInteger(1, number);
    run(Number, statement);
}

void ReferenceDatabase::findCombination(const GbkString& key) {
    findText(Combination, key);
}

int ReferenceDatabase::columnOf(std::string_view name) const {
    auto& known = columns_[currentLookup_];
    const auto found = std::ranges::find(known, name, &KnownColumn::name);
    if (found != known.end()) {
        return found->column;
    }
    for (int column = 0; column < current_->columnCount(); ++column) {
        if (sameColumnName(current_->columnName(column), name)) {
            known.push_back({std::string(name), column});
            return column;
        }
    }
    return -1;
}

GbkString ReferenceDatabase::field(std::string_view name) const {
    const int column = current_ != nullptr ? columnOf(name) : -1;
    if (column < 0) {
        throwFieldNotFound(name);
    }
    if (!hasRow_) {
        return {};
    }
    // Texts go through the cache: the same few texts come back reading after reading.
    if (current_->columnType(column) == SqliteStatement::ColumnType::Text) {
        try {
            return texts_.get(current_->columnBytes(column), [](std::string_view utf8) {
                return utf8ToGbk(utf8, Unconvertible::Replace);
            });
        } catch (const Error& problem) {
            const int key = columnOf(kTables[currentLookup_].key);
            throwUnreadableCell(kTables[currentLookup_].name,
                                key >= 0 ? columnTextForDisplay(*current_, key) : GbkString{},
                                current_->columnName(column), problem);
        }
    }
    return columnText(*current_, column);
}

std::optional<std::int32_t> ReferenceDatabase::numberField(std::string_view name) const {
    const int column = current_ != nullptr && hasRow_ ? columnOf(name) : -1;
    if (column < 0 || current_->columnType(column) != SqliteStatement::ColumnType::Integer) {
        return std::nullopt;
    }
    // Its text is its decimal digits, which toInteger takes exactly when they are in range.
    const std::int64_t value = current_->columnInteger(column);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void ReferenceDatabase::close() {
    closeResult();
    if (groups_ == 0) {
        endTransaction();
    }
}

void ReferenceDatabase::closeResult() {
    if (current_ != nullptr) {
        current_->reset();
    }
    current_ = nullptr;
    hasRow_ = false;
}

void ReferenceDatabase::endTransaction() {
    if (!connection_ || !connection_->inTransaction()) {
        return;
    }
    // This also runs while a failed reading is on its way out, so it must not throw. A
    // transaction that only read has nothing to lose; should it fail to end, the next lookup
    // runs inside it and reports whatever is wrong with the connection.
    try {
        commit_->step();
    } catch (const Error&) {
    }
    commit_->reset();
}

ReferenceDatabase::ReadingGroup::ReadingGroup(ReferenceDatabase& database) : database_(database) {
    ++database_.groups_;
}

ReferenceDatabase::ReadingGroup::~ReadingGroup() {
    if (--database_.groups_ == 0) {
        database_.closeResult();
        database_.endTransaction();
    }
}

} // namespace wuge
