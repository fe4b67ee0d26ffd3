#include "suggestion_data.h"

#include "counted_forms_loader.h"
#include "name_pool_loader.h"
#include "plain_tables.h"
#include "sqlite_connection.h"

namespace wuge {

namespace {

// One read transaction: the tables are read as one consistent state of the file. Without
// `requestKeys` the stroke table is read whole; with them, the counted forms, which only the
// descriptions of names read, are left out too.
SuggestionData load(const ConnectionSettings& settings, const std::vector<GbkString>* requestKeys) {
    SqliteConnection connection(settings.databasePath, SqliteConnection::Mode::ReadOnly);
    connection.setKey(settings.password);
    connection.execute("BEGIN");
    requirePlainTables(connection);
    SuggestionData data;
    data.lookup = requestKeys == nullptr ? MemoryLookup::load(connection)
                                         : MemoryLookup::loadWithoutStrokeRows(connection);
    data.lookup.requireRankableTables();
    data.pool = loadNamePool(connection, data.skipped);
    if (requestKeys != nullptr) {
        std::vector<GbkString> keys = *requestKeys;
        for (const PoolCharacter& character : data.pool.characters) {
            keys.push_back(character.character);
        }
        data.lookup.addStrokeRows(connection, keys);
        data.lookup.requireRankableTables();
    }
    if (requestKeys == nullptr) {
        data.countedForms = loadCountedForms(connection);
    }
    connection.execute("COMMIT");
    return data;
}

} // namespace

SuggestionData loadSuggestionData(const ConnectionSettings& settings) {
    return load(settings, nullptr);
}

SuggestionData loadSuggestionData(const ConnectionSettings& settings,
                                  const std::vector<GbkString>& requestKeys) {
    return load(settings, &requestKeys);
}

} // namespace wuge
