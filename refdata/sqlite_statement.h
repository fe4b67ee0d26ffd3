#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace wuge {

class SqliteConnection;

// A prepared statement. Parameters are bound by 1-based index; columns are 0-based.
class SqliteStatement {
public:
    enum class ColumnType { Integer, Real, Text, Blob, Null };

    SqliteStatement(SqliteConnection& connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindText(int index, std::string_view utf8);
    void bindInteger(int index, std::int64_t value);
    void bindNull(int index);

    // Advances to the next row; false when there is none. Throws on failure.
    bool step();
    // Ends the current result so that the statement can run again; the bindings stay.
    void reset();

    int columnCount() const;
    std::string_view columnName(int column) const;
    ColumnType columnType(int column) const;
    std::int64_t columnInteger(int column) const;
    double columnReal(int column) const;
    // The column's bytes as stored (UTF-8 for text); valid until the next step or reset.
    std::string_view columnBytes(int column) const;

private:
    void check(int status) const;

    SqliteConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
    std::int64_t charged_ = 0; // the engine's work for the current run, from its first step
};

} // namespace wuge
