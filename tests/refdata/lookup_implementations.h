#pragma once

#include "reading/lookup_query.h"
#include "tests/support/fixture_database.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wuge::testing {

// The two implementations of the lookups, so that one test checks that both answer alike: the
// database file itself, and the tables loaded into memory from it.
enum class LookupImplementation { Database, Memory };

std::unique_ptr<LookupQuery> openLookup(LookupImplementation implementation,
                                        const FixtureDatabase& fixture);

// For INSTANTIATE_TEST_SUITE_P: both implementations, named.
inline const auto kBothImplementations =
    ::testing::Values(LookupImplementation::Database, LookupImplementation::Memory);
std::string implementationName(const ::testing::TestParamInfo<LookupImplementation>& info);

} // namespace wuge::testing
