#include "lookup_implementations.h"

#include "refdata/memory_lookup.h"
#include "refdata/reference_database.h"
#include "refdata/sqlite_connection.h"

namespace wuge::testing {

std::unique_ptr<LookupQuery> openLookup(LookupImplementation implementation,
                                        const FixtureDatabase& fixture) {
    if (implementation == LookupImplementation::Database) {
        return std::make_unique<ReferenceDatabase>(
            ConnectionSettings{fixture.path().string(), kFixturePassword});
    }
    SqliteConnection connection(fixture.path().string(), SqliteConnection::Mode::ReadOnly);
    connection.setKey(kFixturePassword);
    return std::make_unique<MemoryLookup>(MemoryLookup::load(connection));
}

std::string implementationName(const ::testing::TestParamInfo<LookupImplementation>& info) {
    return info.param == LookupImplementation::Database ? "Database" : "Memory";
}

} // namespace wuge::testing
