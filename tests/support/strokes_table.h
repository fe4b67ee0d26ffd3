#pragma once

#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reading/lookup_query.h"

#include <map>
#include <string>

namespace wuge::testing {

// Stroke counts by key (UTF-8); a key not in the table has none, and "x" is a count that is no
// number. A broken table fails every lookup, as a file that cannot be opened does.
class StrokesTable final : public LookupQuery {
public:
    explicit StrokesTable(bool broken = false) : broken_(broken) {}

    void findStrokes(const GbkString& key) override {
        if (broken_) {
            throw Error("file is not a database");
        }
        const auto found = kCounts.find(gbkToUtf8(key));
        count_ = found == kCounts.end() ? GbkString() : found->second;
    }
    void findNumber(std::int32_t /*number*/) override {}
    void findCombination(const GbkString& /*key*/) override {}
    GbkString field(std::string_view /*name*/) const override { return count_; }
    void close() override {}

private:
    inline static const std::map<std::string, GbkString> kCounts{
        {"李", "7"}, {"明", "8"}, {"欧阳", "23"}, {"欧", "8"}, {"阳", "12"}, {"坏", "x"}};
    bool broken_;
    GbkString count_;
};

} // namespace wuge::testing
