#include "suggestion_data.h"

#include "counted_forms_loader.h"
#include "name_pool_loader.h"
#include "plain_tables.h"
#include "sqlite_connection.h"

namespace wuge {

namespace {

// A file opened for reading in one read transaction, so that its tables are read as one
// consistent state of it, and refused at once if a table it holds is not a plain table.
class ReadFile {
public:
    explicit ReadFile(const ConnectionSettings& settings)
        : connection_(settings.databasePath, SqliteConnection::Mode::ReadOnly) {
        connection_.setKey(settings.password);
        connection_.execute("BEGIN");
        requirePlainTables(connection_);
    }

    SqliteConnection& connection() { return connection_; }
    void finish() { connection_.execute("COMMIT"); }

private:
    SqliteConnection connection_;
};

// The lookup tables from `lookups` and the pool from `pool`, which may be one connection.
// Without `requestKeys` the stroke table is read whole; with them, the counted forms, which
// only the descriptions of names read, are left out too.
SuggestionData load(SqliteConnection& lookups, SqliteConnection& pool,
                    const std::vector<GbkString>* requestKeys) {
    SuggestionData data;
    data.lookup = requestKeys == nullptr ? MemoryLookup::load(lookups)
                                         : MemoryLookup::loadWithoutStrokeRows(lookups);
    data.lookup.requireRankableTables();
    data.pool = loadNamePool(pool, data.skipped);
    if (requestKeys == nullptr) {
        data.countedForms = loadCountedForms(pool);
        return data;
    }
    std::vector<GbkString> keys = *requestKeys;
    for (const PoolCharacter& character : data.pool.characters) {
        keys.push_back(character.character);
    }
    data.lookup.addStrokeRows(lookups, keys);
    data.lookup.requireRankableTables(); // again, now with the stroke rows
    return data;
}

SuggestionData loadOne(const ConnectionSettings& settings,
                       const std::vector<GbkString>* requestKeys) {
    ReadFile file(settings);
    SuggestionData data = load(file.connection(), file.connection(), requestKeys);
    file.finish();
    return data;
}

} // namespace

SuggestionData loadSuggestionData(const ConnectionSettings& settings) {
    return loadOne(settings, nullptr);
}

SuggestionData loadSuggestionData(const ConnectionSettings& settings,
                                  const std::vector<GbkString>& requestKeys) {
    return loadOne(settings, &requestKeys);
}

SuggestionData loadSuggestionData(const ConnectionSettings& lookups,
                                  const ConnectionSettings& pool) {
    ReadFile lookupFile(lookups);
    ReadFile poolFile(pool);
    SuggestionData data = load(lookupFile.connection(), poolFile.connection(), nullptr);
    lookupFile.finish();
    poolFile.finish();
    return data;
}

} // namespace wuge
