#include "sqlite_connection.h"

#include "reading/error.h"
#include "reading/gbk_text.h"

#include <filesystem>
#include <sqlite3.h>

namespace wuge {

namespace {

// Another process may hold a lock for a moment; wait that long before giving up.
constexpr int kBusyTimeoutMs = 1000;

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, Mode mode)
    : path_(std::filesystem::absolute(path).string()) {
    // A pipe or a device would hold the engine in its first read for ever. A folder, or a path
    // that does not exist, is left to the engine and its own message.
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (!error && type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::directory) {
        throwMessage(utf8ToGbk("不是普通文件，不能当作数据库打开"));
    }
    // One thread uses a connection: the engine's own mutex would only cost time.
    const int flags =
        SQLITE_OPEN_NOMUTEX | (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                                      : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int status = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (status != SQLITE_OK) {
        // The handle is allocated even when opening fails, and carries the message.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(status);
        sqlite3_close(db_);
        db_ = nullptr;
        throwMessage(message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

void SqliteConnection::setKey(std::string_view password) {
    // The engine refuses an empty key; no key means an unencrypted file.
    if (password.empty()) {
        return;
    }
    const int status = sqlite3_key(db_, password.data(), static_cast<int>(password.size()));
    if (status != SQLITE_OK) {
        throwError(status);
    }
}

void SqliteConnection::execute(const std::string& sql) {
    const int status = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (status != SQLITE_OK) {
        throwError(status);
    }
}

SqliteConnection::ColumnDeclaration
SqliteConnection::columnDeclaration(const std::string& table, const std::string& column) const {
    const char* type = nullptr;
    const char* collation = nullptr;
    const int status = sqlite3_table_column_metadata(db_, "main", table.c_str(), column.c_str(),
                                                     &type, &collation, nullptr, nullptr, nullptr);
    if (status != SQLITE_OK) {
        throwError(status);
    }
    return {type != nullptr ? type : "", collation != nullptr ? collation : ""};
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::throwError(int status) const {
    // Some failures leave no message on the connection; the status code still has one.
    const bool connectionHasIt = sqlite3_errcode(db_) != SQLITE_OK;
    throwMessage(connectionHasIt ? sqlite3_errmsg(db_) : sqlite3_errstr(status));
}

void SqliteConnection::throwMessage(std::string_view engineMessage) const {
    // The engine's messages are ASCII, hence also GBK; the path is any bytes.
    throw Error(utf8ToGbkForDisplay(path_) + ": " + std::string(engineMessage));
}

} // namespace wuge
