// The counted forms read back: every key and form as the converter gives it alone, also where the
// loader converts the table in one go and splits it again.
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/counted_forms_loader.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"
#include "tests/support/fixture_database.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace wuge {
namespace {

using testing::FixtureDatabase;
using testing::kFixturePassword;

std::unordered_map<GbkString, GbkString> load(const FixtureDatabase& fixture) {
    SqliteConnection connection(fixture.path().string(), SqliteConnection::Mode::ReadOnly);
    connection.setKey(kFixturePassword);
    return loadCountedForms(connection);
}

void addRows(FixtureDatabase& fixture,
             const std::vector<std::pair<std::string, std::string>>& rows) {
    fixture.execute("CREATE TABLE counted_forms (CNword, form)");
    SqliteConnection connection(fixture.path().string(), SqliteConnection::Mode::CreateWrite);
    connection.setKey(kFixturePassword);
    SqliteStatement insert(connection, "INSERT INTO counted_forms VALUES (?1, ?2)");
    for (const auto& [key, form] : rows) {
        insert.bindText(1, key);
        insert.bindText(2, form);
        insert.step();
        insert.reset();
    }
}

// Among ordinary rows: a line feed inside a key and a form, a character GBK lacks (shown as ?),
// a character beyond the Basic Multilingual Plane, a key of two characters and an empty form.
TEST(CountedFormsLoader, GivesEachTextAsConvertedAlone) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"谙", "諳"},     {"华\n", "華"}, {"云", "雲\n\n"}, {"😀", "𠀀"},
        {"欧阳", "歐陽"}, {"发", ""},     {"\n", "\n"},     {"门", "門"}};
    FixtureDatabase fixture;
    addRows(fixture, rows);
    const auto forms = load(fixture);
    EXPECT_EQ(forms.size(), rows.size());
    for (const auto& [key, form] : rows) {
        const auto found = forms.find(utf8ToGbk(key, Unconvertible::Replace));
        ASSERT_NE(found, forms.end()) << key;
        EXPECT_EQ(found->second, utf8ToGbk(form, Unconvertible::Replace)) << key;
    }
}

// A text that is no UTF-8 fails as it fails alone, wherever it stands.
TEST(CountedFormsLoader, ATextThatIsNoUtf8FailsAsItWouldAlone) {
    const std::string broken = "\xE8\xB7";
    std::string expected;
    try {
        utf8ToGbk(broken, Unconvertible::Replace);
    } catch (const Error& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());
    FixtureDatabase fixture;
    addRows(fixture, {{"谙", "諳"}, {"华", broken}, {"门", "門"}});
    try {
        load(fixture);
        ADD_FAILURE() << "loaded";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
}

} // namespace
} // namespace wuge
