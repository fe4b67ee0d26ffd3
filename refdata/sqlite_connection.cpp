#include "sqlite_connection.h"

#include "reading/error.h"
#include "reading/gbk_text.h"

#include <filesystem>
#include <sqlite3.h>

namespace wuge {

namespace {

// Another process may hold a lock for a moment; wait that long before giving up.
constexpr int kBusyTimeoutMs = 1000;

// The engine reports its work every this many instructions of its virtual machine.
constexpr int kInstructionsPerCharge = 1000;
// The most instructions one run of a statement may take: a second or two of work, two thousand
// times what the largest statement of the program needs (the whole of china, about 100,000).
// It is counted in instructions, not time, so a file fails the same way on every machine.
constexpr std::int64_t kMaxInstructionsPerRun = 200'000'000;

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
    restrictToPlainData(mode);
    sqlite3_progress_handler(db_, kInstructionsPerCharge, &SqliteConnection::chargeWork, this);
}

void SqliteConnection::restrictToPlainData(Mode mode) {
    // The file may come from anyone: its schema is not trusted to run functions with side
    // effects, and even a writable connection cannot corrupt it through SQL.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (mode == Mode::ReadOnly) {
        // The program reads plain tables only: a view or trigger in a file it reads is refused
        // by the engine too, and no statement can reach another file.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    }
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

int SqliteConnection::chargeWork(void* connection) {
    auto& self = *static_cast<SqliteConnection*>(connection);
    if (self.charged_ == nullptr) {
        return 0; // closing or finalizing: no statement runs
    }
    *self.charged_ += kInstructionsPerCharge;
    self.stopped_ = *self.charged_ > kMaxInstructionsPerRun;
    return self.stopped_ ? 1 : 0; // nonzero interrupts the statement
}

SqliteConnection::WorkBound::WorkBound(const SqliteConnection& connection, std::int64_t& charged)
    : connection_(connection), previous_(connection.charged_) {
    connection_.charged_ = &charged;
    connection_.stopped_ = false;
}

SqliteConnection::WorkBound::~WorkBound() {
    connection_.charged_ = previous_;
}

void SqliteConnection::execute(const std::string& sql) {
    std::int64_t charged = 0;
    int status = SQLITE_OK;
    {
        const WorkBound bound(*this, charged);
        status = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    if (status != SQLITE_OK) {
        throwError(status);
    }
}

SqliteConnection::ColumnDeclaration
SqliteConnection::columnDeclaration(const std::string& table, const std::string& column) const {
    const char* type = nullptr;
    const char* collation = nullptr;
    std::int64_t charged = 0;
    int status = SQLITE_OK;
    {
        // Reading the schema runs statements of the engine's own.
        const WorkBound bound(*this, charged);
        status = sqlite3_table_column_metadata(db_, "main", table.c_str(), column.c_str(), &type,
                                               &collation, nullptr, nullptr, nullptr);
    }
    if (status != SQLITE_OK) {
        throwError(status);
    }
    return {type != nullptr ? type : "", collation != nullptr ? collation : ""};
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::throwError(int status) const {
    if (status == SQLITE_INTERRUPT && stopped_) {
        throwMessage(utf8ToGbk("一次查询走了 " +
                               std::to_string(kMaxInstructionsPerRun / 100'000'000) +
                               " 亿步仍未结束，已中止：数据库文件已损坏，或被做成了死循环"));
    }
    // Some failures leave no message on the connection; the status code still has one.
    const bool connectionHasIt = sqlite3_errcode(db_) != SQLITE_OK;
    throwMessage(connectionHasIt ? sqlite3_errmsg(db_) : sqlite3_errstr(status));
}

void SqliteConnection::throwMessage(std::string_view message) const {
    // The engine's messages are ASCII, hence also GBK; the path is any bytes.
    throw Error(utf8ToGbkForDisplay(path_) + ": " + std::string(message));
}

} // namespace wuge
