#include "tsv_source.h"

#include "reading/error.h"
#include "reading/gbk_text.h"

#include <charconv>
#include <fstream>

namespace wuge {

namespace {

// Error texts are GBK; a path that has no GBK form is still shown, with '?' in its place.
std::string displayPath(const std::filesystem::path& file) {
    return utf8ToGbk(file.string(), Unconvertible::Replace);
}

std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

} // namespace

void failIn(const std::filesystem::path& file, std::string_view problem) {
    throw Error(displayPath(file) + ": " + std::string(problem));
}

void TsvRow::fail(std::string_view problem) const {
    throw Error(displayPath(file) + ", line " + std::to_string(line) + ": " + std::string(problem));
}

std::int64_t TsvRow::integer(std::size_t column, std::string_view columnName) const {
    const std::string& text = fields.at(column);
    std::int64_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc{} || end != text.data() + text.size()) {
        fail(std::string(columnName) + " '" + utf8ToGbk(text, Unconvertible::Replace) +
             "' is not a whole number");
    }
    return value;
}

std::vector<TsvRow> readTsv(const std::filesystem::path& file, std::size_t columnCount,
                            bool noteColumn) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failIn(file, "cannot be read");
    }
    std::vector<TsvRow> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.ends_with('\r')) { // a checkout with Windows line ends
            text.pop_back();
        }
        if (text.empty() || text.starts_with('#')) {
            continue;
        }
        TsvRow row{file, line, splitTabs(text)};
        const bool noted = noteColumn && row.fields.size() == columnCount + 1;
        if (row.fields.size() != columnCount && !noted) {
            row.fail("expected " + std::to_string(columnCount) + " tab-separated columns, found " +
                     std::to_string(row.fields.size()));
        }
        try {
            utf8ToGbk(text);
        } catch (const Error& error) {
            row.fail(error.what());
        }
        rows.push_back(std::move(row));
    }
    if (in.bad()) {
        failIn(file, "read error");
    }
    return rows;
}

} // namespace wuge
