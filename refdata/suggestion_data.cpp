#include "suggestion_data.h"

#include "counted_forms_loader.h"
#include "name_pool_loader.h"
#include "plain_tables.h"
#include "sqlite_connection.h"

namespace wuge {

SuggestionData loadSuggestionData(const ConnectionSettings& settings) {
    SqliteConnection connection(settings.databasePath, SqliteConnection::Mode::ReadOnly);
    connection.setKey(settings.password);
    // One read transaction: the tables are read as one consistent state of the file.
    connection.execute("BEGIN");
    requirePlainTables(connection);
    SuggestionData data;
    data.lookup = MemoryLookup::load(connection);
    data.lookup.requireRankableTables();
    data.pool = loadNamePool(connection, data.skipped);
    data.countedForms = loadCountedForms(connection);
    connection.execute("COMMIT");
    return data;
}

} // namespace wuge
