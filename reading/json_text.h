#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// One JSON object as compact text, byte for byte as Qt's QJsonDocument writes it in its compact
// form: no blanks, characters beyond ASCII as UTF-8, only '"', '\' and the control characters
// escaped. Qt sorts an object's keys by name; callers give them in that order. Keys are names
// chosen by the program, ASCII letters that need no escape.
class JsonObjectText {
public:
    explicit JsonObjectText(std::string& out);

    // `utf8` must be valid UTF-8.
    JsonObjectText& string(std::string_view key, std::string_view utf8);
    JsonObjectText& integer(std::string_view key, std::int64_t value);
    // An array of strings, each valid UTF-8.
    JsonObjectText& strings(std::string_view key, const std::vector<std::string>& utf8);
    // A value written as JSON already (a string with its quotation marks, an object).
    JsonObjectText& value(std::string_view key, std::string_view json);
    // An array of values each written as JSON already (objects, say).
    JsonObjectText& values(std::string_view key, const std::vector<std::string>& json);
    // A nested object, written into the same text: close it before the next key.
    JsonObjectText object(std::string_view key);
    void close();

private:
    void key(std::string_view name);

    std::string& out_;
    bool empty_ = true;
};

// The inside of a JSON string for `utf8` (valid UTF-8), without its quotation marks. Escaping
// works character by character, so the pieces of a text can be escaped apart and joined.
std::string jsonEscaped(std::string_view utf8);
// The same appended to `out`.
void appendJsonEscaped(std::string& out, std::string_view utf8);

} // namespace wuge
