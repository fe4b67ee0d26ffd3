// The matcher of names and lines of the classics, on small fixtures of its own and on the
// committed table.
#include "naming/classic_sources.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace wuge {
namespace {

bool anyCharacter(char32_t /*character*/) {
    return true;
}

// Real lines, one of each collection, in the table's order.
std::vector<ClassicLine> realLines() {
    return {{"诗经", "郑风·子衿", "", "青青子衿，悠悠我心。纵我不往，子宁不嗣音？"},
            {"诗经", "郑风·野有蔓草", "", "野有蔓草，零露漙兮。有美一人，清扬婉兮。"},
            {"楚辞", "离骚", "屈原", "路漫漫其修远兮，吾将上下而求索。"},
            {"唐诗", "静夜思", "李白", "举头望明月，低头思故乡。"},
            {"宋词", "水调歌头", "苏轼", "但愿人长久，千里共婵娟。"}};
}

struct Name {
    char32_t first;
    char32_t second;
    const char* expectedTitle; // nullptr: no source
};

void PrintTo(const Name& name, std::ostream* out) {
    *out << std::hex << static_cast<std::uint32_t>(name.first) << ' '
         << static_cast<std::uint32_t>(name.second);
}

class RealLines : public ::testing::TestWithParam<Name> {};

TEST_P(RealLines, FindTheLineOfEachName) {
    const ClassicSources sources(realLines(), anyCharacter);
    const ClassicLine* source = sources.find(GetParam().first, GetParam().second);
    if (GetParam().expectedTitle == nullptr) {
        EXPECT_EQ(source, nullptr);
    } else {
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->title, GetParam().expectedTitle);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RealLines,
    ::testing::Values(
        // Side by side, in order, within one sentence.
        Name{U'子', U'衿', "郑风·子衿"}, Name{U'清', U'扬', "郑风·野有蔓草"},
        Name{U'修', U'远', "离骚"}, Name{U'明', U'月', "静夜思"}, Name{U'婵', U'娟', "水调歌头"},
        Name{U'青', U'青', "郑风·子衿"}, Name{U'长', U'久', "水调歌头"},
        // Apart within one sentence, the wrong order, or the characters in two sentences of one
        // line, or in two lines.
        Name{U'漫', U'远', nullptr}, Name{U'青', U'衿', nullptr}, Name{U'衿', U'子', nullptr},
        Name{U'远', U'修', nullptr}, Name{U'心', U'纵', nullptr}, Name{U'衿', U'悠', nullptr},
        Name{U'月', U'低', nullptr}, Name{U'衿', U'扬', nullptr}, Name{U'子', U'子', nullptr}));

// Which of several lines is a name's source.
struct Preference {
    const char* name;
    std::vector<ClassicLine> lines;
    std::string expectedLine;
};

void PrintTo(const Preference& preference, std::ostream* out) {
    *out << preference.name;
}

class Preferences : public ::testing::TestWithParam<Preference> {};

TEST_P(Preferences, PickTheBestLineOfTheName) {
    const ClassicSources sources(GetParam().lines, anyCharacter);
    const ClassicLine* source = sources.find(U'明', U'月');
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->line, GetParam().expectedLine);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Preferences,
    ::testing::Values(Preference{"ApartInAnEarlierCollectionGivesNoSource",
                                 {{"诗经", "甲", "", "明星有烂"},
                                  {"诗经", "乙", "", "明之于月"},
                                  {"唐诗", "丙", "", "明月光"}},
                                 "明月光"},
                      Preference{"SideBySideBeforeApartInOneCollection",
                                 {{"唐诗", "甲", "", "明朝望月"}, {"唐诗", "乙", "", "举头望明月"}},
                                 "举头望明月"},
                      Preference{
                          "SideBySideInALaterSentenceOfTheSameLine",
                          {{"唐诗", "甲", "", "明朝望月"}, {"唐诗", "乙", "", "明日望月，明月"}},
                          "明日望月，明月"},
                      Preference{"EarlierLineWhenAllElseIsEqual",
                                 {{"宋词", "甲", "", "明月几时有"}, {"宋词", "乙", "", "明月别枝"}},
                                 "明月几时有"},
                      Preference{"CollectionsRankByTheirFirstLine",
                                 {{"楚辞", "甲", "", "明月之光"}, {"诗经", "乙", "", "明月"}},
                                 "明月之光"}),
    [](const auto& test) { return test.param.name; });

TEST(ClassicSources, ACharacterNotAllowedIsNoPartOfANameButKeepsItsPlace) {
    const ClassicSources sources(realLines(), [](char32_t c) { return c != U'其' && c != U'漫'; });
    EXPECT_EQ(sources.find(U'漫', U'远'), nullptr);
    EXPECT_EQ(sources.find(U'路', U'漫'), nullptr);
    EXPECT_EQ(sources.find(U'路', U'修'), nullptr);
    // 修 and 远 stay side by side however the characters before them are judged.
    const ClassicSources withoutRoad(
        {{"唐诗", "甲", "", "路修之远"}, {"唐诗", "乙", "", "路漫漫其修远兮"}},
        [](char32_t c) { return c != U'路'; });
    ASSERT_NE(withoutRoad.find(U'修', U'远'), nullptr);
    EXPECT_EQ(withoutRoad.find(U'修', U'远')->title, "乙");
}

// A character that makes a word with its other neighbour is read with it, not with this one;
// two neighbours that are a word themselves stay a name.
TEST(ClassicSources, NeighboursSplitByAWordAreNoName) {
    const auto isWord = [](char32_t a, char32_t b) {
        return (a == U'佳' && b == U'人') || (a == U'梅' && b == U'子') ||
               (a == U'明' && b == U'月') || (a == U'月' && b == U'光');
    };
    const ClassicSources sources(
        {{"宋词", "甲", "", "念佳人，梅子青时"}, {"唐诗", "乙", "", "明月光"}}, anyCharacter, {},
        isWord);
    for (const auto& [first, second, named] :
         {std::tuple{U'念', U'佳', false}, std::tuple{U'佳', U'人', true},
          std::tuple{U'子', U'青', false}, std::tuple{U'青', U'时', true},
          std::tuple{U'明', U'月', true}, std::tuple{U'月', U'光', true}}) {
        EXPECT_EQ(sources.find(first, second) != nullptr, named)
            << static_cast<std::uint32_t>(first) << ' ' << static_cast<std::uint32_t>(second);
    }
}

// Every ordered pair counts once, however often and wherever it stands.
TEST(ClassicSources, CountsEachOrderedPairOnce) {
    const ClassicSources sources({{"诗经", "甲", "", "青青子衿"}, {"诗经", "乙", "", "子衿，青"}},
                                 anyCharacter);
    EXPECT_EQ(sources.pairCount(), 3U); // 青青 青子 子衿
    EXPECT_EQ(ClassicSources().pairCount(), 0U);
    EXPECT_EQ(ClassicSources().find(U'子', U'衿'), nullptr);
}

// Bytes that are no UTF-8 end a sentence like a punctuation mark, wherever they stand.
TEST(ClassicSources, BytesThatAreNoUtf8EndASentence) {
    const ClassicSources sources({{"诗经", "甲", "", "清\xFF扬\xE5\xA9"},
                                  {"诗经", "乙", "", "\x80婉\xC0\xAF如"},
                                  {"诗经", "丙", "", "青\xED\xA0\x80衿"}},
                                 anyCharacter);
    EXPECT_EQ(sources.find(U'清', U'扬'), nullptr);
    EXPECT_EQ(sources.find(U'婉', U'如'), nullptr);
    EXPECT_EQ(sources.find(U'青', U'衿'), nullptr);
    EXPECT_EQ(sources.pairCount(), 0U);
}

TEST(ClassicSources, ASourceOutlivesAMoveOfTheIndex) {
    ClassicSources sources(realLines(), anyCharacter);
    const ClassicLine* before = sources.find(U'子', U'衿');
    const ClassicSources moved = std::move(sources);
    EXPECT_EQ(moved.find(U'子', U'衿'), before);
    EXPECT_EQ(before->line, "青青子衿，悠悠我心。纵我不往，子宁不嗣音？");
}

// The committed table, as the builder reads it.
std::vector<ClassicLine> committedTable() {
    std::ifstream in(WUGE_CLASSICS_TSV, std::ios::binary);
    std::vector<ClassicLine> lines;
    for (std::string text; std::getline(in, text);) {
        if (text.starts_with('#')) {
            continue;
        }
        std::vector<std::string> fields;
        for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
            tab = text.find('\t', start);
            fields.push_back(text.substr(start, tab - start));
        }
        if (fields.size() == 4) {
            lines.push_back({fields[0], fields[1], fields[2], fields[3]});
        }
    }
    return lines;
}

// 静姝 stands apart in 静女其姝 and has no source.
TEST(ClassicSources, KnownNamesFindTheirLineInTheCommittedTable) {
    const ClassicSources sources(committedTable(), anyCharacter);
    for (const auto& [first, second, collection, title, words] :
         {std::tuple{U'子', U'衿', "诗经", "郑风·子衿", "青青子衿"},
          std::tuple{U'清', U'扬', "诗经", "鄘风·君子偕老", "子之清扬"},
          std::tuple{U'修', U'远', "楚辞", "离骚", "路漫漫其修远兮"},
          std::tuple{U'思', U'齐', "诗经", "大雅·思齐", "思齐大任"},
          std::tuple{U'正', U'则', "楚辞", "离骚", "名余曰正则兮"},
          std::tuple{U'灵', U'均', "楚辞", "离骚", "字余曰灵均"},
          std::tuple{U'淑', U'慎', "诗经", "邶风·燕燕", "淑慎其身"},
          std::tuple{U'如', U'松', "诗经", "小雅·天保", "如松柏之茂"},
          // The poems that give no name are not in the table: 明月 is no longer 九章·涉江's,
          // nor 婵娟 春宫怨's.
          std::tuple{U'明', U'月', "唐诗", "竹里馆", "明月来相照"},
          std::tuple{U'婵', U'娟', "宋词", "水调歌头", "千里共婵娟"}}) {
        const ClassicLine* source = sources.find(first, second);
        ASSERT_NE(source, nullptr) << title;
        EXPECT_EQ(source->collection, collection) << title;
        EXPECT_EQ(source->title, title);
        EXPECT_NE(source->line.find(words), std::string::npos) << source->line;
    }
    EXPECT_EQ(sources.find(U'静', U'姝'), nullptr);
}

} // namespace
} // namespace wuge
