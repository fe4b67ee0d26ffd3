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

// Words of verse that belong to their neighbour, a pair a reviewer found straddling two words,
// and the good names of the same kind of line that stay.
TEST(ClassicSources, PairsThatStraddleTwoWordsAreNoName) {
    const std::vector<ClassicLine> lines{
        {"唐诗", "行经华阴", "崔颢", "仙人掌上雨初晴。"},
        {"诗经", "鄘风·定之方中", "", "星言夙驾，说于桑田。"},
        {"诗经", "郑风·有女同车", "", "有女同车，颜如舜华。"},
        {"诗经", "魏风·汾沮洳", "", "彼其之子，美如玉。"},
        {"诗经", "卫风·淇奥", "", "如金如锡，如圭如璧。"},
        {"楚辞", "天问", "屈原", "列星安陈？"},
        {"宋词", "卜算子", "陆游", "更著风和雨。"},
        {"诗经", "小雅·鹿鸣", "", "和乐且湛。"},
        {"诗经", "齐风·着", "", "充耳以青乎而，尚之以琼英乎而。"},
        {"诗经", "卫风·河广", "", "一苇杭之。"},
        {"诗经", "大雅·皇矣", "", "启之辟之，帝迁明德。"},
        {"唐诗", "寻南溪常道士", "刘长卿", "白云依静渚，春草闭闲门。"},
        {"唐诗", "山居秋暝", "王维", "空山新雨后，天气晚来秋。"},
        {"唐诗", "听董大弹胡笳声兼寄语", "李颀", "长风吹林雨堕瓦。"},
        {"宋词", "临江仙", "晏几道", "微雨燕双飞。"},
    };
    const auto straddles = [](char32_t a, char32_t b) { return a == U'依' && b == U'静'; };
    const ClassicSources sources(lines, anyCharacter, {}, {}, straddles);
    for (const auto& [first, second, named] : {
             std::tuple{U'雨', U'初', false}, // 初 reads with 晴
             std::tuple{U'星', U'言', false}, // 言 is a particle
             std::tuple{U'颜', U'如', false}, // 如舜华: like the hibiscus
             std::tuple{U'如', U'玉', true},  // at the sentence's end 如 stays
             std::tuple{U'圭', U'如', false},
             std::tuple{U'如', U'璧', true},
             std::tuple{U'星', U'安', false}, // 安陈: how are they set out
             std::tuple{U'风', U'和', false}, // 和 joins 风 and 雨
             std::tuple{U'和', U'雨', false},
             std::tuple{U'和', U'乐', true},
             std::tuple{U'以', U'青', false},
             std::tuple{U'琼', U'英', true},
             std::tuple{U'一', U'苇', false}, // a number counts what follows
             std::tuple{U'启', U'之', false},
             std::tuple{U'明', U'德', true},
             std::tuple{U'依', U'静', false}, // reviewed: 白云依|静渚
             std::tuple{U'白', U'云', true},
             std::tuple{U'新', U'雨', true},
             // Feet of verse: 长风|吹林|雨堕瓦, 微雨|燕双飞.
             std::tuple{U'林', U'雨', false},
             std::tuple{U'吹', U'林', true},
             std::tuple{U'雨', U'燕', false},
             std::tuple{U'双', U'飞', true},
         }) {
        EXPECT_EQ(sources.find(first, second) != nullptr, named)
            << static_cast<std::uint32_t>(first) << ' ' << static_cast<std::uint32_t>(second);
    }
}

// A reviewed name takes its line from the poem it names, by none of the rules of reading, and
// only where the poem holds it within one sentence.
TEST(ClassicSources, ANamedPoemGivesItsOwnLine) {
    const ClassicSources sources({{"诗经", "鄘风·君子偕老", "", "子之清扬，扬且之颜也。"},
                                  {"诗经", "郑风·野有蔓草", "", "有美一人，清扬婉兮。"},
                                  {"楚辞", "离骚", "屈原", "名余曰正则兮，字余曰灵均。"}},
                                 [](char32_t c) { return c != U'则'; });
    EXPECT_EQ(sources.find(U'清', U'扬')->title, "鄘风·君子偕老");
    const ClassicLine* named = sources.findInPoem(U'清', U'扬', "诗经", "郑风·野有蔓草", "");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->line, "有美一人，清扬婉兮。");
    EXPECT_EQ(sources.find(U'正', U'则'), nullptr) << "则 may stand in no name of the rules";
    EXPECT_NE(sources.findInPoem(U'正', U'则', "楚辞", "离骚", "屈原"), nullptr);
    for (const auto& [first, second, title, author] :
         {std::tuple{U'正', U'则', "离骚", "宋玉"}, std::tuple{U'清', U'扬', "离骚", "屈原"},
          std::tuple{U'兮', U'字', "离骚", "屈原"}, std::tuple{U'则', U'正', "离骚", "屈原"}}) {
        EXPECT_EQ(sources.findInPoem(first, second, "楚辞", title, author), nullptr) << title;
    }
}

// Every ordered pair counts once, however often and wherever it stands.
TEST(ClassicSources, CountsEachOrderedPairOnce) {
    const ClassicSources sources({{"诗经", "甲", "", "青青子衿"}, {"诗经", "乙", "", "子衿，青"}},
                                 anyCharacter);
    // 青青 and 子衿; 青子 straddles the doubled 青青 and 子衿.
    EXPECT_EQ(sources.pairCount(), 2U);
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
          // 鄘风·君子偕老 (子之清扬), a satire, gives no name any more.
          std::tuple{U'清', U'扬', "诗经", "郑风·野有蔓草", "清扬婉兮"},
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
