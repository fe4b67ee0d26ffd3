#pragma once

#include "connection_settings.h"
#include "memory_lookup.h"
#include "naming/name_pool.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace wuge {

// Everything name suggestions read from the reference database, loaded in one pass: the three
// lookup tables in memory and the name-character pool.
struct SuggestionData {
    MemoryLookup lookup;
    NamePool pool;
    // Keys counted on another form; not read for one request, which describes no name.
    std::unordered_map<GbkString, GbkString> countedForms;
    std::vector<std::string> skipped; // UTF-8: rows of the pool left out, and why
};

// Opens the file read-only with the settings' key, reads it and closes it again. Fails with the
// engine's message (missing file, wrong password) or with the pool loader's.
SuggestionData loadSuggestionData(const ConnectionSettings& settings);
// The same for one request, reading of the stroke table only the rows of the pool's characters
// and of `requestKeys` (strokeKeysAsked of the request), a tenth of the table, and no counted
// forms.
SuggestionData loadSuggestionData(const ConnectionSettings& settings,
                                  const std::vector<GbkString>& requestKeys);
// The same from two files: the lookup tables, with their checks, from `lookups`, and 起名's
// tables from `pool`, which need hold no lookup table (the web page's two files, so that the
// lookups are not downloaded twice).
SuggestionData loadSuggestionData(const ConnectionSettings& lookups,
                                  const ConnectionSettings& pool);

} // namespace wuge
