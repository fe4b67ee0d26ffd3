// The suggestions the built reference data gives, judged as a naming expert judges a list: the
// first names of common surnames, the published popular names, names from the classics.
#include "built_suggestion_data.h"
#include "naming/name_suggester.h"
#include "naming/pair_judgement.h"
#include "naming/pinyin_tone.h"
#include "reading/utf8_text.h"
#include "refdata/suggestion_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace wuge {
namespace {

const std::filesystem::path kPopularNames = WUGE_POPULAR_NAMES;
const std::filesystem::path kReviewedNames = WUGE_REVIEWED_NAMES;
const std::filesystem::path kExpertJudgements = WUGE_EXPERT_JUDGEMENTS;
const std::filesystem::path kOwnJudgements = WUGE_OWN_JUDGEMENTS;
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈",   "杨",
                                 "黄", "赵", "吴", "周", "欧阳", "司马"};

struct Gendered {
    const char* word;
    GenderChoice choice;
};
const Gendered kGenders[] = {{"男", GenderChoice::Male}, {"女", GenderChoice::Female}};

class SuggestionQuality : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = &testing::builtSuggestionData(); }

    static SuggestionList suggest(const std::string& surname, GenderChoice gender,
                                  bool classicsOnly = false) {
        SuggestionRequest request;
        request.surname = utf8ToGbk(surname);
        request.gender = gender;
        request.classicsOnly = classicsOnly;
        return NameSuggester(data_->pool, data_->lookup).suggest(request);
    }

    static const PoolCharacter* character(const GbkString& gbk) {
        const auto& pool = data_->pool.characters;
        const auto found = std::ranges::find(pool, gbk, &PoolCharacter::character);
        return found == pool.end() ? nullptr : &*found;
    }

    // Whether `given` is a reviewed name of the classics given for `gender` (or for either).
    static bool reviewedFor(const GbkString& given, GenderChoice gender) {
        const std::string utf8 = gbkToUtf8(given);
        const std::pair<std::size_t, char32_t> decoded = decodeUtf8(utf8, 0);
        const char32_t first = decoded.second;
        const char32_t second = decodeUtf8(utf8, decoded.first).second;
        const Tendency other = gender == GenderChoice::Male ? Tendency::Female : Tendency::Male;
        return std::ranges::any_of(data_->pool.classicNames, [&](const ClassicName& name) {
            return name.first == first && name.second == second && name.tendency != other;
        });
    }

    static inline SuggestionData* data_ = nullptr;
};

// The first twenty names of each list: no character in more than four of them, no character that
// leans to the other gender (but in a reviewed name of the classics given for this gender, such
// as 德音), never both orders of one pair, no name a reviewer found bad.
TEST_F(SuggestionQuality, TheFirstTwentyNamesOfEachListAreVariedAndFitTheGender) {
    const std::set<std::string> neverFirst{
        "王云观", "王尧观", "王艺龙", "张艺小", "张艺才", "张书才", "李一汉", "赵兰驹",
        "刘欢标", "李东东", "李亚亚", "李艾艾", "李礼婷", "周扬伟", "李冈乡", "李一仪",
    };
    for (const char* surname : kSurnames) {
        for (const auto& [word, gender] : kGenders) {
            const std::string list = std::string(surname) + " " + word;
            std::map<GbkString, int> uses;
            std::set<GbkString> givenNames;
            for (const Suggestion& s : suggest(surname, gender).first(20)) {
                const std::string name = gbkToUtf8(s.fullName);
                EXPECT_FALSE(neverFirst.contains(name)) << list << ": " << name;
                const GbkString first = s.givenName.substr(0, 2);
                const GbkString second = s.givenName.substr(2);
                EXPECT_FALSE(givenNames.contains(second + first)) << list << ": " << name;
                givenNames.insert(s.givenName);
                for (const GbkString& c : {first, second}) {
                    ++uses[c];
                    const PoolCharacter* known = character(c);
                    ASSERT_NE(known, nullptr) << name;
                    if (reviewedFor(s.givenName, gender)) {
                        continue;
                    }
                    EXPECT_NE(known->tendency,
                              gender == GenderChoice::Male ? Tendency::Female : Tendency::Male)
                        << list << ": " << name;
                }
            }
            for (const auto& [c, count] : uses) {
                EXPECT_LE(count, 4) << list << ": " << gbkToUtf8(c);
            }
        }
    }
}

std::vector<std::string> phrasesOf(const std::string& meaning) {
    std::vector<std::string> phrases;
    const std::string comma = "，";
    std::size_t start = 0;
    for (std::size_t end; (end = meaning.find(comma, start)) != std::string::npos;
         start = end + comma.size()) {
        phrases.push_back(meaning.substr(start, end - start));
    }
    phrases.push_back(meaning.substr(start));
    return phrases;
}

// No two of the first twenty names of a list sound alike without their tones (薛恒浩 and
// 薛恒昊): to the ear they are one name. The surnames include those where they stood together.
TEST_F(SuggestionQuality, NoTwoOfTheFirstNamesSoundAlike) {
    std::vector<const char*> surnames(std::begin(kSurnames), std::end(kSurnames));
    surnames.insert(surnames.end(), {"薛", "徐", "夏"});
    for (const char* surname : surnames) {
        for (const auto& [word, gender] : kGenders) {
            std::map<std::string, std::string> nameOf;
            for (const Suggestion& s : suggest(surname, gender).first(20)) {
                const auto [found, isNew] =
                    nameOf.emplace(tonelessPinyin(s.pinyin), gbkToUtf8(s.fullName));
                EXPECT_TRUE(isNew)
                    << word << ": " << found->second << ", " << gbkToUtf8(s.fullName);
            }
        }
    }
}

// The first hundred names of each list never say one phrase twice, and among the first twenty
// no name is two soft fillers, two dated characters or two clashing senses unless the reports or
// a line of the classics give it.
TEST_F(SuggestionQuality, TheFirstNamesSayNothingTwiceAndHoldNoDemotedPair) {
    const PairJudge judge(data_->pool.fieldRelations, data_->pool.characters);
    std::set<std::string> popular;
    for (const auto& [given, tendency] : data_->pool.popularNames) {
        popular.insert(gbkToUtf8(given));
    }
    for (const char* surname : kSurnames) {
        for (const auto& [word, gender] : kGenders) {
            const std::vector<Suggestion> names = suggest(surname, gender).first(100);
            for (std::size_t row = 0; row < names.size(); ++row) {
                const Suggestion& s = names[row];
                const std::string name = std::string(word) + " " + gbkToUtf8(s.fullName);
                ASSERT_EQ(s.meanings.size(), 2u) << name;
                const std::vector<std::string> first = phrasesOf(s.meanings[0]);
                for (const std::string& phrase : phrasesOf(s.meanings[1])) {
                    EXPECT_EQ(std::ranges::count(first, phrase), 0) << name << ": " << phrase;
                }
                const PoolCharacter* a = character(s.givenName.substr(0, 2));
                const PoolCharacter* b = character(s.givenName.substr(2));
                ASSERT_TRUE(a && b) << name;
                if (row < 20 && !s.source && !popular.contains(gbkToUtf8(s.givenName))) {
                    EXPECT_NE(pairRelation(judge.traitsOf(*a), judge.traitsOf(*b), false),
                              PairRelation::Demoted)
                        << name;
                }
            }
        }
    }
}

struct PopularName {
    std::string given;
    std::string gender;
    std::string source;
};

// The reports' names, with their source, and the reviewed names, whose source is the review.
std::vector<PopularName> popularNames() {
    std::vector<PopularName> names;
    for (const auto& path : {kPopularNames, kReviewedNames}) {
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line.front() == '#') {
                continue;
            }
            std::istringstream fields(line);
            PopularName name;
            name.source = "reviewed";
            std::string year;
            std::getline(fields, name.given, '\t');
            std::getline(fields, name.gender, '\t');
            if (path == kPopularNames) {
                std::getline(fields, year, '\t');
                std::getline(fields, name.source, '\t');
            }
            names.push_back(name);
        }
    }
    return names;
}

// Every name of the published lists and of the review can be suggested: its characters are name
// characters that may stand where the name has them.
TEST_F(SuggestionQuality, ThePublishedPopularNamesCanBeSuggested) {
    const std::vector<PopularName> names = popularNames();
    ASSERT_GT(names.size(), 600u);
    for (const PopularName& name : names) {
        const GbkString given = utf8ToGbk(name.given);
        ASSERT_EQ(given.size(), 4u) << name.given;
        const PoolCharacter* first = character(given.substr(0, 2));
        const PoolCharacter* second = character(given.substr(2));
        ASSERT_TRUE(first && second) << name.given << " (" << name.source << ")";
        EXPECT_FALSE(first->classicsOnly || second->classicsOnly) << name.given;
        EXPECT_NE(first->place, Place::Second) << name.given;
        EXPECT_NE(second->place, Place::First) << name.given;
        const Tendency other = name.gender == "男" ? Tendency::Female : Tendency::Male;
        EXPECT_TRUE(first->tendency != other && second->tendency != other)
            << name.given << " is a " << name.gender << " name";
    }
}

// Where a popular or reviewed name has the best score a surname's list offers and an outer grid
// without 凶, it is among the first 100, or among the first rows that all such names fill where
// there are more (an ill outer grid sends a name behind the rest of its band).
TEST_F(SuggestionQuality, PopularNamesWithTheBestScoreAreInTheFirstHundred) {
    const std::vector<PopularName> names = popularNames();
    for (const char* surname : kSurnames) {
        for (const auto& [word, gender] : kGenders) {
            const SuggestionList list = suggest(surname, gender);
            ASSERT_GT(list.size(), 100u) << surname << word;
            const std::int32_t best = list.at(0).score.score;
            std::map<std::string, std::size_t> rowOf;
            std::map<std::string, std::int32_t> scoreOf;
            const GbkString ill = utf8ToGbk("凶");
            const GbkString veryIll = utf8ToGbk("大凶");
            for (std::size_t row = 0; row < list.size(); ++row) {
                const Suggestion s = list.at(row);
                const GbkString& outer = s.score.verdicts[gridIndex(Grid::Outer)];
                rowOf.emplace(gbkToUtf8(s.givenName), row);
                scoreOf.emplace(gbkToUtf8(s.givenName),
                                outer == ill || outer == veryIll ? -1 : s.score.score);
            }
            std::vector<const PopularName*> bestNames;
            std::set<std::string> given;
            for (const PopularName& name : names) {
                if (name.gender != word || !scoreOf.contains(name.given)) {
                    continue;
                }
                given.insert(name.given);
                if (scoreOf[name.given] >= best) {
                    bestNames.push_back(&name);
                }
            }
            // Where the best band holds more names that parents give than a hundred rows hold,
            // they lead the list: the first name outside the band, or in it without that
            // evidence (nor a line of the classics), bounds them.
            const auto bandOf = [](std::int32_t score) { return std::min(score, 99) / 10; };
            std::size_t rows = 100;
            for (std::size_t row = 0; row < list.size(); ++row) {
                const Suggestion s = list.at(row);
                if (bandOf(s.score.score) != bandOf(best) ||
                    (s.source == nullptr && !given.contains(gbkToUtf8(s.givenName)))) {
                    rows = std::max(rows, row);
                    break;
                }
            }
            for (const PopularName* name : bestNames) {
                EXPECT_LT(rowOf[name->given], rows)
                    << surname << name->given << " (" << word << ", " << name->source << ")";
            }
        }
    }
}

// An expert's marks on the first twenty names of 24 lists of an earlier build, which ranked by
// luck first: no name marked odd or bad stands in the first twenty of its list now, and where
// a list still offers both, a name marked plausible comes before one marked odd or bad in at
// least three pairs of four.
TEST_F(SuggestionQuality, NamesAnExpertFoundOddRankBelowThePlausibleOnes) {
    struct Judged {
        std::string name;
        bool plausible;
    };
    std::map<std::pair<std::string, std::string>, std::vector<Judged>> lists;
    std::ifstream file(kExpertJudgements);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string surname;
        std::string gender;
        Judged judged;
        std::string verdict;
        std::getline(fields, surname, '\t');
        std::getline(fields, gender, '\t');
        std::getline(fields, judged.name, '\t');
        std::getline(fields, verdict, '\t');
        judged.plausible = verdict == "plausible";
        lists[{surname, gender}].push_back(judged);
    }
    ASSERT_EQ(lists.size(), 24u);
    std::size_t inOrder = 0;
    std::size_t pairs = 0;
    for (const auto& [list, names] : lists) {
        const GenderChoice gender = list.second == "男" ? GenderChoice::Male : GenderChoice::Female;
        const SuggestionList suggestions = suggest(list.first, gender);
        std::map<std::string, std::size_t> rowOf;
        std::size_t row = 0;
        suggestions.forEach(SIZE_MAX, [&](const Suggestion& s) {
            rowOf.emplace(gbkToUtf8(s.fullName), row++);
            return true;
        });
        for (const Judged& odd : names) {
            if (odd.plausible || !rowOf.contains(odd.name)) {
                continue;
            }
            EXPECT_GE(rowOf[odd.name], 20u) << list.first << list.second << ": " << odd.name;
            for (const Judged& plausible : names) {
                if (plausible.plausible && rowOf.contains(plausible.name)) {
                    ++pairs;
                    inOrder += rowOf[plausible.name] < rowOf[odd.name] ? 1u : 0u;
                }
            }
        }
    }
    ASSERT_GT(pairs, 0u);
    EXPECT_GE(4 * inOrder, 3 * pairs) << inOrder << " of " << pairs << " pairs in order";
}

// Our own review of 24 lists of other surnames: every name it found odd or bad and that the fixes
// it led to took out of the first twenty stays out of them.
TEST_F(SuggestionQuality, NamesOurReviewTookOutOfTheFirstTwentyStayOut) {
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> lists;
    std::ifstream file(kOwnJudgements);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string surname;
        std::string gender;
        std::string name;
        std::string first;
        std::string second;
        std::getline(fields, surname, '\t');
        std::getline(fields, gender, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, first, '\t');
        std::getline(fields, second, '\t');
        std::vector<std::string>& outside = lists[{surname, gender}];
        if ((first == "odd" || first == "bad") && second == "-") {
            outside.push_back(name);
        }
    }
    ASSERT_EQ(lists.size(), 24u);
    for (const auto& [list, outside] : lists) {
        const GenderChoice gender = list.second == "男" ? GenderChoice::Male : GenderChoice::Female;
        const SuggestionList suggestions = suggest(list.first, gender);
        std::set<std::string> firstTwenty;
        for (const Suggestion& s : suggestions.first(20)) {
            firstTwenty.insert(gbkToUtf8(s.fullName));
        }
        for (const std::string& name : outside) {
            EXPECT_FALSE(firstTwenty.contains(name)) << list.first << list.second << ": " << name;
        }
    }
}

// With the default filters, every common surname and either gender gets at least twenty names
// taken from a line of the classics.
TEST_F(SuggestionQuality, EveryListHasTwentyNamesFromTheClassics) {
    for (const char* surname : kSurnames) {
        for (const auto& [word, gender] : kGenders) {
            const SuggestionList list = suggest(surname, gender, true);
            EXPECT_GE(list.size(), 20u) << surname << word;
            for (const Suggestion& s : list.first(20)) {
                EXPECT_NE(s.source, nullptr) << gbkToUtf8(s.fullName);
            }
        }
    }
}

// A reviewed name of the classics may hold a character as another entry of the pool than the
// generated names do (玉 of 佩玉 and of 玉佩), and still no pair stands in both orders, nor a
// character in more than three names, among the first twenty of a list of the classics long
// enough to leave the names passed over for later rows.
TEST_F(SuggestionQuality, TheFirstNamesOfTheClassicsAreVariedByCharacter) {
    for (const char* surname : {"金", "陶", "钱"}) {
        for (const auto& [word, gender] : kGenders) {
            const std::string list = std::string(surname) + word;
            std::map<GbkString, int> uses;
            std::set<GbkString> givenNames;
            for (const Suggestion& s : suggest(surname, gender, true).first(20)) {
                const GbkString first = s.givenName.substr(0, 2);
                const GbkString second = s.givenName.substr(2);
                EXPECT_FALSE(givenNames.contains(second + first))
                    << list << ": " << gbkToUtf8(s.givenName);
                givenNames.insert(s.givenName);
                for (const GbkString& c : {first, second}) {
                    EXPECT_LE(++uses[c], 3) << list << ": " << gbkToUtf8(c);
                }
            }
        }
    }
}

// The names that naming books take from the classics are offered for their gender with their
// own line, whatever gender their characters lean to (德音, 淑慎 and 如松 mix a boy's and a girl's
// character) and though the lexicon lacks a character (则), in lists of the classics and in the
// default lists alike; never for the other gender.
TEST_F(SuggestionQuality, ReviewedNamesOfTheClassicsAreOfferedWithTheirLine) {
    struct Reviewed {
        const char* given;
        std::vector<GenderChoice> offered;
        std::vector<GenderChoice> notOffered;
        const char* title;
        const char* words;
    };
    const Reviewed names[] = {
        {"正则", {GenderChoice::Male}, {GenderChoice::Female}, "离骚", "名余曰正则兮"},
        {"灵均", {GenderChoice::Male}, {GenderChoice::Female}, "离骚", "字余曰灵均"},
        {"德音",
         {GenderChoice::Male, GenderChoice::Female, GenderChoice::Any},
         {},
         "小雅·鹿鸣",
         "德音孔昭"},
        {"淑慎",
         {GenderChoice::Female, GenderChoice::Any},
         {GenderChoice::Male},
         "邶风·燕燕",
         "淑慎其身"},
        {"如松",
         {GenderChoice::Male, GenderChoice::Any},
         {GenderChoice::Female},
         "小雅·天保",
         "如松柏之茂"},
    };
    for (const bool classicsOnly : {true, false}) {
        for (const Reviewed& name : names) {
            for (const bool offered : {true, false}) {
                for (const GenderChoice gender : offered ? name.offered : name.notOffered) {
                    SuggestionRequest request;
                    request.surname = utf8ToGbk("王");
                    request.gender = gender;
                    request.classicsOnly = classicsOnly;
                    // Every name of the first character, whatever its grids and tones.
                    request.fixed = utf8ToGbk(name.given).substr(0, 2);
                    request.goodGridsOnly = false;
                    request.mixedTones = false;
                    const SuggestionList list =
                        NameSuggester(data_->pool, data_->lookup).suggest(request);
                    const std::string label = std::string(name.given) +
                                              (classicsOnly ? " classics " : " default ") +
                                              std::to_string(static_cast<int>(gender));
                    std::optional<Suggestion> found;
                    for (std::size_t row = 0; row < list.size() && !found; ++row) {
                        if (gbkToUtf8(list.at(row).givenName) == name.given) {
                            found = list.at(row);
                        }
                    }
                    if (!offered) {
                        EXPECT_FALSE(found && found->source) << label;
                        continue;
                    }
                    ASSERT_TRUE(found) << label;
                    ASSERT_NE(found->source, nullptr) << label;
                    EXPECT_EQ(found->source->title, name.title) << label;
                    EXPECT_NE(found->source->line.find(name.words), std::string::npos) << label;
                    EXPECT_EQ(found->meanings.size(), 2u) << label;
                }
            }
        }
    }
}

// Surnames of one stroke count share every score, so without a mix of their own they would lead
// with the same names: no given name stands in the first ten of more than four of these lists
// of the classics.
TEST_F(SuggestionQuality, NoNameOfTheClassicsLeadsManyLists) {
    const char* const surnames[] = {"董", "袁", "蒋", "蔡", "余", "杜",
                                    "叶", "程", "苏", "魏", "吕", "司徒"};
    std::map<std::string, std::vector<std::string>> listsOf;
    for (const char* surname : surnames) {
        for (const auto& [word, gender] : kGenders) {
            const SuggestionList list = suggest(surname, gender, true);
            ASSERT_GE(list.size(), 10u) << surname << word;
            for (const Suggestion& s : list.first(10)) {
                listsOf[gbkToUtf8(s.givenName)].push_back(std::string(surname) + word);
            }
        }
    }
    for (const auto& [given, lists] : listsOf) {
        std::string where;
        for (const std::string& list : lists) {
            where += list + ' ';
        }
        EXPECT_LE(lists.size(), 4u) << given << ": " << where;
    }
}

} // namespace
} // namespace wuge
