#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

namespace wuge {

// An open database in SQLCipher's format. Failures throw Error with the engine's own message,
// preceded by the full path of the file: the engine's messages name no file.
class SqliteConnection {
public:
    enum class Mode {
        ReadOnly,    // an existing file, never created or written
        CreateWrite, // the data builder's mode
    };

    SqliteConnection(const std::string& path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Sets the encryption key through the library's key API, never through SQL text. SQLCipher
    // checks it only at the first statement that reads the file.
    void setKey(std::string_view password);

    // Runs statements that return no rows.
    void execute(const std::string& sql);

    // How a table's column is declared: its type as written (empty when none) and the name of
    // the collating sequence it compares by. Throws when there is no such column.
    struct ColumnDeclaration {
        std::string type;
        std::string collation;
    };
    ColumnDeclaration columnDeclaration(const std::string& table, const std::string& column) const;

    // True between BEGIN and its COMMIT or ROLLBACK.
    bool inTransaction() const;

    // Throws the engine's message for a call that returned `status`.
    [[noreturn]] void throwError(int status) const;

    // Throws `message` (GBK text) about this file, preceded by its full path like the engine's.
    [[noreturn]] void throwMessage(std::string_view message) const;

    sqlite3* handle() const { return db_; }

    // Charges the engine's work to one run of a statement while it lives, so that no file can
    // make a query run for ever: a run that goes beyond a generous allowance is stopped, and
    // throwError then says so. The charge is kept by the caller between calls into the engine.
    class WorkBound {
    public:
        WorkBound(const SqliteConnection& connection, std::int64_t& charged);
        ~WorkBound();
        WorkBound(const WorkBound&) = delete;
        WorkBound& operator=(const WorkBound&) = delete;

    private:
        const SqliteConnection& connection_;
        std::int64_t* previous_;
    };

private:
    void restrictToPlainData(Mode mode);
    static int chargeWork(void* connection);

    std::string path_; // absolute, for messages
    sqlite3* db_ = nullptr;
    // Bookkeeping of the engine's work, which even a const call into the engine does.
    mutable std::int64_t* charged_ = nullptr; // the current run's charge, while a WorkBound lives
    mutable bool stopped_ = false;            // the last run went beyond its allowance
};

} // namespace wuge
