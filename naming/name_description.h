#pragma once

#include "classic_line.h"
#include "name_pool.h"
#include "reading/five_grids.h"
#include "reading/grid_rules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wuge {

class LookupQuery;

// What is told of one name beyond a list's columns: the window's detail pane, comparison and
// exports, and the web page's. Texts are UTF-8.
struct NameDescription {
    struct Strokes {
        std::string characters; // one character, or the whole surname where a reading counts it so
        std::int32_t count = 0;
        std::string countedForm; // the form counted where it is another (諳 for 谙), else empty
    };

    std::string surname;
    std::string givenName;
    std::string gender; // 男, 女, 不限, or empty when the name was found for none
    std::string pinyin;
    std::int32_t score = 0;
    TFiveGrids grids;
    std::array<std::string, 5> verdicts; // in grid order
    std::string sancaiKey;
    std::string sancaiVerdict;
    std::vector<Strokes> strokes;      // as the reading counts them, in name order
    std::vector<std::string> meanings; // 寓意 of each counted character of the given name
    std::vector<std::string> elements; // 五行 of each, by form and sense; empty where none placed
    std::optional<ClassicLine> source;
};

// Reads names for their descriptions from the reference data that name suggestions load.
class NameDescriber {
public:
    // `countedForms`: the keys whose strokes are counted on another form, with that form.
    NameDescriber(LookupQuery& lookup, const NamePool& pool,
                  const std::unordered_map<GbkString, GbkString>& countedForms, GridRules rules);

    // Throws Error, as a reading does, when the name cannot be read.
    NameDescription describe(std::string_view surname, std::string_view givenName,
                             std::string_view gender);

private:
    std::string pinyinOf(const GbkString& surname, const std::vector<std::string>& given) const;
    std::int32_t strokesOf(const GbkString& key);

    LookupQuery& lookup_;
    const NamePool& pool_;
    const std::unordered_map<GbkString, GbkString>& countedForms_;
    const GridRules rules_;
    std::unordered_map<GbkString, std::string> nameReadings_; // of the pool's characters
};

} // namespace wuge
