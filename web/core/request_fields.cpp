#include "request_fields.h"

#include <algorithm>
#include <charconv>

namespace wuge {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// A % without two hex digits after it stands for itself, as URLSearchParams reads it.
std::string decoded(std::string_view part) {
    std::string text;
    text.reserve(part.size());
    for (std::size_t at = 0; at < part.size(); ++at) {
        const char c = part[at];
        if (c == '+') {
            text += ' ';
        } else if (c == '%' && at + 2 < part.size() && hexDigit(part[at + 1]) >= 0 &&
                   hexDigit(part[at + 2]) >= 0) {
            text += static_cast<char>(hexDigit(part[at + 1]) * 16 + hexDigit(part[at + 2]));
            at += 2;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

RequestFields::RequestFields(std::string_view form) {
    while (!form.empty()) {
        const std::size_t end = std::min(form.find('&'), form.size());
        const std::string_view pair = form.substr(0, end);
        form.remove_prefix(std::min(end + 1, form.size()));
        if (pair.empty()) {
            continue;
        }
        const std::size_t mark = std::min(pair.find('='), pair.size());
        const std::string_view value = mark < pair.size() ? pair.substr(mark + 1) : "";
        fields_.emplace_back(decoded(pair.substr(0, mark)), decoded(value));
    }
}

std::string RequestFields::text(std::string_view key) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const auto& field) { return field.first == key; });
    return found != fields_.end() ? found->second : std::string();
}

bool RequestFields::has(std::string_view key) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const auto& field) { return field.first == key; });
}

bool RequestFields::flag(std::string_view key) const {
    return text(key) == "1";
}

int RequestFields::whole(std::string_view key, int fallback) const {
    const std::string value = text(key);
    int number = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || failure != std::errc() || end != value.data() + value.size() ||
        number < 0) {
        return fallback;
    }
    return number;
}

std::vector<std::string> RequestFields::every(std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : fields_) {
        if (name == key) {
            values.push_back(value);
        }
    }
    return values;
}

} // namespace wuge
