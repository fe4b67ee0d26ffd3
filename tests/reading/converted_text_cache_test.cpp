#include "reading/converted_text_cache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what it was asked to convert; the conversion is the text reversed.
struct RecordingConverter {
    std::vector<std::string>* asked;
    std::string operator()(std::string_view text) const {
        asked->emplace_back(text);
        return {text.rbegin(), text.rend()};
    }
};

TEST(ConvertedTextCache, ConvertsEachTextOnceWithinItsBounds) {
    const std::string lead(32, 'x'); // the bytes the hash reads
    const struct {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> converted; // what reaches the conversion, in order
    } cases[] = {
        {"repeats are kept", {"ab", "cd", "ab", "cd"}, {"ab", "cd"}},
        {"texts alike in their first bytes stay apart",
         {lead + "1", lead + "2", lead + "1"},
         {lead + "1", lead + "2"}},
        {"a full cache starts again", {"a", "b", "c", "a"}, {"a", "b", "c", "a"}},
        {"longer texts are converted every time",
         {lead + "long", lead + "long"},
         {lead + "long", lead + "long"}},
    };
    for (const auto& c : cases) {
        wuge::ConvertedTextCache<> cache(2, 33);
        std::vector<std::string> asked;
        for (const std::string& text : c.texts) {
            EXPECT_EQ(cache.get(text, RecordingConverter{&asked}),
                      std::string(text.rbegin(), text.rend()))
                << c.what;
        }
        EXPECT_EQ(asked, c.converted) << c.what;
    }
}

} // namespace
