#pragma once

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

    sqlite3* handle() const { return db_; }

private:
    void restrictToPlainData(Mode mode);
    [[noreturn]] void throwMessage(std::string_view engineMessage) const;

    std::string path_; // absolute, for messages
    sqlite3* db_ = nullptr;
};

} // namespace wuge
