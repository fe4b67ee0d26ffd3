#include "counted_forms_loader.h"

#include "sqlite_connection.h"
#include "sqlite_statement.h"
#include "table_presence.h"

#include <string>
#include <utility>
#include <vector>

namespace wuge {

std::unordered_map<GbkString, GbkString> loadCountedForms(SqliteConnection& connection) {
    std::unordered_map<GbkString, GbkString> forms;
    if (!hasTable(connection, "counted_forms")) {
        return forms;
    }
    // Each key and form is a character of its own, which the converter meets once: asked one
    // text at a time it costs about a thousand instructions each, asked for all at once a small
    // part of that. The texts are joined by line feeds, which no GBK character holds and no other
    // character becomes, and split again. A text with a line feed of its own, or that is no
    // UTF-8, is converted alone, so that it fails as it would alone.
    SqliteStatement statement(connection, "SELECT CNword, form FROM counted_forms");
    std::string joined;
    std::vector<std::pair<std::size_t, GbkString>> alone; // which text, and its form
    std::size_t texts = 0;
    while (statement.step()) {
        for (int column = 0; column < 2; ++column, ++texts) {
            const std::string_view text = statement.columnBytes(column);
            if (text.find('\n') != std::string_view::npos || !isValidUtf8(text)) {
                alone.emplace_back(texts, utf8ToGbk(text, Unconvertible::Replace));
            } else {
                joined += text;
                joined += '\n';
            }
        }
    }
    const GbkString gbk = utf8ToGbk(joined, Unconvertible::Replace);
    std::size_t start = 0;
    auto nextAlone = alone.begin();
    const auto textAt = [&](std::size_t text) {
        if (nextAlone != alone.end() && nextAlone->first == text) {
            return std::move((nextAlone++)->second);
        }
        const std::size_t end = gbk.find('\n', start);
        GbkString piece = gbk.substr(start, end - start);
        start = end + 1;
        return piece;
    };
    forms.reserve(texts / 2);
    for (std::size_t text = 0; text < texts; text += 2) {
        GbkString key = textAt(text);
        GbkString form = textAt(text + 1);
        forms.emplace(std::move(key), std::move(form));
    }
    return forms;
}

} // namespace wuge
