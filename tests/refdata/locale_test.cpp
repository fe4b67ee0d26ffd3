#include "reading/gbk_text.h"
#include "refdata/reference_database.h"
#include "tests/support/fixture_database.h"
#include "tests/support/temporary_directory.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

// The lookups give the same texts in every locale: reals with a decimal point, column names
// folded as ASCII. The locales are compiled for the test from the system's locale sources, so no
// locale needs to be installed on the machine.

namespace {

using wuge::testing::FixtureDatabase;
using wuge::testing::TemporaryDirectory;

class OtherLocales : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        locales_ = std::make_unique<TemporaryDirectory>();
        for (const auto* name : {"de_DE", "tr_TR"}) {
            const std::string command = "localedef -c -i " + std::string(name) + " -f UTF-8 " +
                                        (locales_->path() / name).string() +
                                        ".UTF-8 >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) {
                unmade_ += std::string(" ") + name;
            }
        }
        setenv("LOCPATH", locales_->path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        unsetenv("LOCPATH");
        locales_.reset();
    }
    void TearDown() override { std::setlocale(LC_ALL, "C.UTF-8"); }

    static void use(const char* locale) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr)
            << locale << " is missing; localedef failed for" << unmade_
            << ": are the locale sources (Debian's package locales) installed?";
    }

private:
    static inline std::unique_ptr<TemporaryDirectory> locales_;
    static inline std::string unmade_;
};

TEST_F(OtherLocales, ReadTheSameTexts) {
    FixtureDatabase fixture;
    fixture.addStandardRows();
    fixture.addStrokes({{"a", "12.5"}, {"b", "1e20"}, {"c", "-0.25"}});
    wuge::ReferenceDatabase database({fixture.path().string(), wuge::testing::kFixturePassword});

    use("de_DE.UTF-8");
    ASSERT_STREQ(std::localeconv()->decimal_point, ","); // the fault would show here
    const struct {
        const char* key;
        const char* text;
    } reals[] = {{"a", "12.5"}, {"b", "1e+20"}, {"c", "-0.25"}};
    for (const auto& r : reals) {
        database.findStrokes(r.key);
        EXPECT_EQ(database.field("BH"), r.text);
    }

    use("tr_TR.UTF-8");
    ASSERT_NE(std::tolower('I'), 'i'); // the fault would show here
    database.findNumber(15);
    EXPECT_EQ(database.field("WUXING"), wuge::utf8ToGbk("土"));
    EXPECT_EQ(database.field("id"), "15");
}

} // namespace
