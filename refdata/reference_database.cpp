#include "reference_database.h"

#include "column_text.h"
#include "lookup_tables.h"
#include "plain_tables.h"
#include "reading/error.h"

#include <cstring>
#include <limits>
#include <string>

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
    dataVersion_.reset();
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
        dataVersion_ = std::make_unique<SqliteStatement>(*connection, "PRAGMA data_version");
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
    std::int64_t dataVersion = 0;
    try {
        schemaVersion_->step();
        version = schemaVersion_->columnInteger(0);
        schemaVersion_->reset();
        dataVersion_->step();
        dataVersion = dataVersion_->columnInteger(0);
        dataVersion_->reset();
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
        dataVersion_->reset();
        columns_ = {};
        forgetRows();
        endTransaction();
        throw;
    }
    if (version != knownSchemaVersion_) {
        columns_ = {};
        knownSchemaVersion_ = version;
    }
    if (dataVersion != knownDataVersion_) {
        forgetRows();
        knownDataVersion_ = dataVersion;
    }
}

void ReferenceDatabase::forgetRows() {
    for (auto& rows : rows_) {
        rows.clear();
    }
    storedBytes_ = 0;
    knownDataVersion_.reset();
}

template <typename Bind>
void ReferenceDatabase::find(Lookup lookup, std::string_view key, const Bind& bind) {
    SqliteStatement& statement = statementFor(lookup);
    auto& rows = rows_[lookup];
    if (const auto found = rows.find(key); found != rows.end()) {
        current_ = &statement;
        currentLookup_ = lookup;
        currentRow_ = &found->second;
        return;
    }
    bind(statement);
    // The statement is done with as soon as its row is stored, so nothing of it stays open.
    try {
        storeRow(lookup, statement, unkeptRow_);
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    current_ = &statement;
    currentLookup_ = lookup;
    currentRow_ = &unkeptRow_;
    keep(lookup, key);
}

void ReferenceDatabase::storeRow(Lookup lookup, SqliteStatement& statement, StoredRow& row) const {
    row = StoredRow{};
    row.found = statement.step();
    if (!row.found) {
        return;
    }
    const int count = statement.columnCount();
    row.cells.resize(static_cast<std::size_t>(count));
    bool unreadable = false;
    for (int column = 0; column < count; ++column) {
        StoredCell& cell = row.cells[static_cast<std::size_t>(column)];
        try {
            cell.text = columnText(statement, column);
        } catch (const Error& problem) {
            cell.problem = problem;
            cell.text = columnTextForDisplay(statement, column);
            unreadable = true;
        }
        row.bytes += cell.text.size();
        if (statement.columnType(column) == SqliteStatement::ColumnType::Integer) {
            // Its text is its decimal digits, which toInteger takes exactly when they are in
            // range.
            const std::int64_t value = statement.columnInteger(column);
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                cell.number = static_cast<std::int32_t>(value);
            }
        }
    }
    if (unreadable) {
        for (int column = 0; column < count; ++column) {
            if (sameColumnName(statement.columnName(column), kTables[lookup].key)) {
                row.keyShown = columnTextForDisplay(statement, column);
                break;
            }
        }
    }
}

// Keeps the row just found, unless it or its key is too large: the bounds hold far more than the
// tables' own rows, and a row past them is found again each time.
void ReferenceDatabase::keep(Lookup lookup, std::string_view key) {
    constexpr std::size_t kMaxKeyBytes = 16;
    constexpr std::size_t kMaxRowsPerLookup = 4096;
    constexpr std::size_t kMaxStoredBytes = std::size_t{4} * 1024 * 1024;
    if (key.size() > kMaxKeyBytes || unkeptRow_.bytes > kMaxStoredBytes) {
        return;
    }
    auto& rows = rows_[lookup];
    if (rows.size() >= kMaxRowsPerLookup || storedBytes_ + unkeptRow_.bytes > kMaxStoredBytes) {
        for (auto& kept : rows_) {
            kept.clear();
        }
        storedBytes_ = 0;
    }
    storedBytes_ += unkeptRow_.bytes;
    currentRow_ = &(rows[std::string(key)] = std::move(unkeptRow_));
}

void ReferenceDatabase::findText(Lookup lookup, const GbkString& key) {
    find(lookup, key, [&](SqliteStatement& statement) {
        if (const auto& utf8 =
                keys_.get(key, [](std::string_view gbk) { return gbkToUtf8IfValid(gbk); })) {
            statement.bindText(1, *utf8);
        } else {
            statement.bindNull(1); // equal to nothing: a key that is not GBK finds no row
        }
    });
}

void ReferenceDatabase::findStrokes(const GbkString& key) {
    findText(Strokes, key);
}

void ReferenceDatabase::findNumber(std::int32_t number) {
    char key[sizeof number];
    std::memcpy(key, &number, sizeof number);
    find(Number, std::string_view(key, sizeof key),
         [&](SqliteStatement& statement) { statement.bindInteger(1, number); });
}

void ReferenceDatabase::findCombination(const GbkString& key) {
    findText(Combination, key);
}

int ReferenceDatabase::columnOf(std::string_view name) const {
    auto& known = columns_[currentLookup_];
    // The readings ask for a handful of short names: most differ in length already.
    for (const KnownColumn& column : known) {
        if (column.name.size() == name.size() &&
            std::char_traits<char>::compare(column.name.data(), name.data(), name.size()) == 0) {
            return column.column;
        }
    }
    for (int column = 0; column < current_->columnCount(); ++column) {
        if (sameColumnName(current_->columnName(column), name)) {
            known.push_back({std::string(name), column});
            return column;
        }
    }
    return -1;
}

// The cell of a column in the current row; nothing when there is no row.
const ReferenceDatabase::StoredCell* ReferenceDatabase::cellOf(int column) const {
    if (!currentRow_->found || static_cast<std::size_t>(column) >= currentRow_->cells.size()) {
        return nullptr;
    }
    return &currentRow_->cells[static_cast<std::size_t>(column)];
}

GbkString ReferenceDatabase::field(std::string_view name) const {
    const int column = current_ != nullptr ? columnOf(name) : -1;
    if (column < 0) {
        throwFieldNotFound(name);
    }
    const StoredCell* cell = cellOf(column);
    if (cell == nullptr) {
        return {};
    }
    if (cell->problem) {
        throwUnreadableCell(kTables[currentLookup_].name, currentRow_->keyShown,
                            current_->columnName(column), *cell->problem);
    }
    return cell->text;
}

std::optional<std::int32_t> ReferenceDatabase::numberField(std::string_view name) const {
    const int column = current_ != nullptr ? columnOf(name) : -1;
    const StoredCell* cell = column >= 0 ? cellOf(column) : nullptr;
    return cell != nullptr ? cell->number : std::nullopt;
}

void ReferenceDatabase::close() {
    closeResult();
    if (groups_ == 0) {
        endTransaction();
    }
}

void ReferenceDatabase::closeResult() {
    current_ = nullptr;
    currentRow_ = nullptr;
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
