#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wuge {

// A request as the page sends it: one text in the form of an address's query, key=value pairs
// joined by &, each percent-encoded and + for a blank, as URLSearchParams writes it (the share
// link's fragment has the same form). A key may come more than once, in order.
class RequestFields {
public:
    explicit RequestFields(std::string_view form);

    // The first value of `key`, or "" where it is absent.
    std::string text(std::string_view key) const;
    // Whether `key` has a value (possibly empty).
    bool has(std::string_view key) const;
    // "1" is on; anything else, or nothing, off.
    bool flag(std::string_view key) const;
    // A whole number from 0 to 2^31 − 1; `fallback` where absent or anything else.
    int whole(std::string_view key, int fallback) const;
    // Every value of `key`, in order.
    std::vector<std::string> every(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace wuge
