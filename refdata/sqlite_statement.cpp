#include "sqlite_statement.h"

#include "sqlite_connection.h"

#include <sqlite3.h>

namespace wuge {

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql)
    : connection_(connection) {
    int status = SQLITE_OK;
    {
        // Preparing may read the schema first, which runs statements of the engine's own.
        const SqliteConnection::WorkBound bound(connection_, charged_);
        status = sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()),
                                    &statement_, nullptr);
    }
    charged_ = 0;
    check(status);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindText(int index, std::string_view utf8) {
    check(sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT));
}

void SqliteStatement::bindInteger(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value));
}

void SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(statement_, index));
}

bool SqliteStatement::step() {
    int status = SQLITE_OK;
    {
        const SqliteConnection::WorkBound bound(connection_, charged_);
        status = sqlite3_step(statement_);
    }
    if (status == SQLITE_ROW) {
        return true;
    }
    if (status == SQLITE_DONE) {
        return false;
    }
    connection_.throwError(status);
}

void SqliteStatement::reset() {
    // reset repeats the error of the last step, which has already been reported. The bindings
    // stay: every use of a statement binds its parameters again.
    sqlite3_reset(statement_);
    charged_ = 0;
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(statement_);
}

std::string_view SqliteStatement::columnName(int column) const {
    return sqlite3_column_name(statement_, column);
}

SqliteStatement::ColumnType SqliteStatement::columnType(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

std::int64_t SqliteStatement::columnInteger(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::columnReal(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::columnBytes(int column) const {
    // Ask for the bytes first, then their count, as the engine's documentation requires.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr ? std::string_view(bytes, static_cast<std::size_t>(size))
                            : std::string_view{};
}

void SqliteStatement::check(int status) const {
    if (status != SQLITE_OK) {
        connection_.throwError(status);
    }
}

} // namespace wuge
