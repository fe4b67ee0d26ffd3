// The builder on small source files of its own: what it writes, and how it fails.
#include "database_writer.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "refdata/reference_database.h"
#include "refdata/reference_table_list.h"
#include "refdata/sqlite_connection.h"
#include "refdata/sqlite_statement.h"
#include "reference_tables.h"
#include "tests/support/temporary_directory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace wuge {
namespace {

using ::testing::HasSubstr;

constexpr auto kPassword = "builder-test";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Numbers 1 to 81 with verdict 吉 for even and 凶 for odd numbers, the number as score and
// interpretations that name their number.
std::string traditionalReadings() {
    static const char* const elements[] = {"水", "木", "木", "火", "火",
                                           "土", "土", "金", "金", "水"};
    std::string text = "# ID\tJX\tFS\twuxing\tcontent\n";
    for (int n = 1; n <= 81; ++n) {
        text += std::to_string(n) + (n % 2 == 0 ? "\t吉\t" : "\t凶\t") + std::to_string(n) + "\t" +
                elements[n % 10] + "\t数" + std::to_string(n) + "<BR>第二段\n";
    }
    return text;
}

// A source directory and an output directory. The compound surname 诸葛 is the heaviest key,
// so the largest grid number is 60 + 11 + 11 = 82: were it taken for a given-name character
// too, the builder would go up to 180.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(sources());
        std::filesystem::create_directory(outputDirectory());
        writeSources(
            {{"china.tsv", "# CNword\tBH\n张\t11\n诸葛\t60\n开\t4\n"},
             {"81shu.tsv", traditionalReadings()},
             // A combination may carry a note for readers in a fourth column.
             {"sancai.tsv", "木火土\t大吉\t100\tdownward\n水水水\t吉\t75\n"},
             {"name_characters.tsv",
              "# CNword\tpinyin\tuse\tgender\tplace\tgrade\tmeaning\ttgh\tfields\tregister"
              "\tweight\n"
              "张\tzhāng\tgeneral\t中\teither\t1\t开张有为\t909\tachievement valor\tplain\tfull"
              "\tto open\n"},
             {"name_field_pairs.tsv", "achievement\tvalor\tgoes\tfor the test\n"},
             {"readings.tsv", "张\tzhāng\n开\tkāi\n"},
             {"surname_readings.tsv", "诸葛\tzhūgě\n"},
             {"counted_forms.tsv", "# CNword\tform\n张\t張\n诸葛\t諸葛\n"},
             {"character_elements.tsv", "# CNword\telement\thow\n张\t?\tneither\n"},
             {"ordinary_words.tsv", "开张\t50\tjieba\n张开\t900\tjieba\n"},
             {"classics_spoilers.tsv", "不\tnegation\n"},
             {"ill_sounds.tsv", "zhang kai\t张开\tfor the test\n"},
             {"ill_words.tsv", "zhu ge\t诸葛\t100\n"},
             {"spoken_words.tsv",
              "张开\t900\tv\t1\n开张\t120\tv\t0\n悠悠\t50\tv\t0\n张张\t300\tv\t1\n"},
             {"famous_names.tsv", "诸葛亮\tfull\tchancellor\n"},
             {"whole_name_words.tsv", "彭博\tpéng bó\tbrand\t0\n"},
             {"popular_names.tsv", "子涵\t男\t2018\tnational\n子涵\t女\t2018\tnational\n"
                                   "子涵\t男\t2019\tnational\n"},
             // A reviewed name that a report gives too counts once.
             {"reviewed_names.tsv", "子涵\t男\n一诺\t女\n"},
             {"real_given_names.tsv", "# name\tcount\n子涵\t3\n一诺\t2\n子轩\t1\n"},
             {"name_character_marks.tsv", "# character\tmark\twhy\n"},
             {"name_character_leans.tsv", "# character\tlean\tnote\n"},
             // The author of 诗经 is unknown; the lines stay in the source's order.
             {"classics.tsv", "# collection\ttitle\tauthor\tline\n"
                              "诗经\t郑风·子衿\t\t青青子衿，悠悠我心。\n"
                              "诗经\t郑风·子衿\t\t青青子佩，悠悠我思。\n"
                              "楚辞\t离骚\t屈原\t路漫漫其修远兮，吾将上下而求索。\n"},
             {"classic_names.tsv", "# name\tgender\tcollection\ttitle\tauthor\tsense\n"},
             {"classics_straddles.tsv", "悠我\t悠悠|我心\n"}});
    }

    void writeSources(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) {
            writeFile(sources() / name, text);
        }
    }

    std::filesystem::path sources() const { return scratch_.path() / "sources"; }
    std::filesystem::path outputDirectory() const { return scratch_.path() / "bin"; }
    std::filesystem::path output() const { return outputDirectory() / "wugeshu.dat"; }

    void build() { writeReferenceDatabase(loadReferenceTables(sources()), output(), kPassword); }

private:
    testing::TemporaryDirectory scratch_;
};

TEST_F(BuilderTest, WritesAnEncryptedFileThatTheLookupsReadBack) {
    build();
    EXPECT_FALSE(readFile(output()).starts_with("SQLite format 3"));

    ReferenceDatabase database({output().string(), kPassword});
    database.findStrokes(utf8ToGbk("诸葛"));
    EXPECT_EQ(database.field("BH"), "60");
    database.findNumber(82);
    EXPECT_EQ(gbkToUtf8(database.field("JX")), "吉");
    EXPECT_EQ(database.field("FS"), "2");
    EXPECT_EQ(gbkToUtf8(database.field("wuxing")), "木");
    EXPECT_EQ(gbkToUtf8(database.field("content")), "数2<BR>第二段");
    database.findNumber(83);
    EXPECT_EQ(database.field("JX"), "") << "the numbers end at the largest grid number";
    database.findCombination(utf8ToGbk("木火土"));
    EXPECT_EQ(database.field("FS"), "100");
    database.close();

    ReferenceDatabase wrongKey({output().string(), "another password"});
    EXPECT_THROW(wrongKey.findNumber(1), Error);
}

// The tables the suggestions read, as the lookups' connection sees them: UTF-8 text, the place
// as an integer.
TEST_F(BuilderTest, WritesTheNameCharacterAndReadingTables) {
    build();
    SqliteConnection db(output().string(), SqliteConnection::Mode::ReadOnly);
    db.setKey(kPassword);
    SqliteStatement character(
        db, "SELECT CNword, pinyin, gender, tgh, place, grade, use, meaning, fields, register,"
            " weight FROM name_characters");
    ASSERT_TRUE(character.step());
    EXPECT_EQ(character.columnBytes(0), "张");
    EXPECT_EQ(character.columnBytes(1), "zhāng");
    EXPECT_EQ(character.columnBytes(2), "中");
    EXPECT_EQ(character.columnType(3), SqliteStatement::ColumnType::Integer);
    EXPECT_EQ(character.columnInteger(3), 909);
    EXPECT_EQ(character.columnBytes(4), "either");
    EXPECT_EQ(character.columnType(5), SqliteStatement::ColumnType::Integer);
    EXPECT_EQ(character.columnInteger(5), 1);
    EXPECT_EQ(character.columnBytes(6), "general");
    EXPECT_EQ(character.columnBytes(7), "开张有为");
    EXPECT_EQ(character.columnBytes(8), "achievement valor");
    EXPECT_EQ(character.columnBytes(9), "plain");
    EXPECT_EQ(character.columnBytes(10), "full");
    EXPECT_FALSE(character.step());
    SqliteStatement fields(db, "SELECT first, second, relation FROM name_field_pairs");
    ASSERT_TRUE(fields.step());
    EXPECT_EQ(fields.columnBytes(0), "achievement");
    EXPECT_EQ(fields.columnBytes(1), "valor");
    EXPECT_EQ(fields.columnBytes(2), "goes");
    // Ordinary words, a row for each first character: the common words' seconds, the others'.
    SqliteStatement words(db, "SELECT first, common, uncommon FROM ordinary_words ORDER BY first");
    for (const auto& [first, common, uncommon] :
         {std::tuple{"开", "", "张"}, std::tuple{"张", "开", ""}}) {
        ASSERT_TRUE(words.step());
        EXPECT_EQ(words.columnBytes(0), first);
        EXPECT_EQ(words.columnBytes(1), common);
        EXPECT_EQ(words.columnBytes(2), uncommon);
    }
    EXPECT_FALSE(words.step());
    // The reports' names and the reviewed ones, each name once for each gender it is listed for.
    // A row for each run of names of one gender, in their order.
    SqliteStatement popular(db, "SELECT run, gender, names FROM popular_names ORDER BY run");
    for (const auto& [run, gender, names] :
         {std::tuple{1, "男", "子涵"}, std::tuple{2, "女", "子涵一诺"}}) {
        ASSERT_TRUE(popular.step());
        EXPECT_EQ(popular.columnInteger(0), run);
        EXPECT_EQ(popular.columnBytes(1), gender);
        EXPECT_EQ(popular.columnBytes(2), names);
    }
    EXPECT_FALSE(popular.step());
    // Real names, a row for each first character with the second characters that follow it.
    SqliteStatement real(db, "SELECT first, seconds FROM real_given_names ORDER BY first");
    for (const auto& [first, seconds] : {std::pair{"一", "诺"}, {"子", "涵轩"}}) {
        ASSERT_TRUE(real.step());
        EXPECT_EQ(real.columnBytes(0), first);
        EXPECT_EQ(real.columnBytes(1), seconds);
    }
    EXPECT_FALSE(real.step());
    // The sounds written by hand and the generated ones go into one table.
    SqliteStatement sound(db, "SELECT syllables, evokes FROM ill_sounds ORDER BY syllables");
    for (const auto& [syllables, evokes] : {std::pair{"zhang kai", "张开"}, {"zhu ge", "诸葛"}}) {
        ASSERT_TRUE(sound.step());
        EXPECT_EQ(sound.columnBytes(0), syllables);
        EXPECT_EQ(sound.columnBytes(1), evokes);
    }
    // A row for each first character: the heard words' second characters, and those of the words
    // that only mark the classics' words, kept only where a line holds them (悠悠, not 开张).
    SqliteStatement spoken(db, "SELECT first, heard, unheard FROM spoken_words ORDER BY first");
    for (const auto& [first, heard, unheard] :
         {std::tuple{"张", "开张", ""}, std::tuple{"悠", "", "悠"}}) {
        ASSERT_TRUE(spoken.step());
        EXPECT_EQ(spoken.columnBytes(0), first);
        EXPECT_EQ(spoken.columnBytes(1), heard);
        EXPECT_EQ(spoken.columnBytes(2), unheard);
    }
    EXPECT_FALSE(spoken.step());
    // The heard words' sounds, worked out from the readings, a row for each first syllable.
    SqliteStatement sounds(db, "SELECT first_syllable, seconds FROM spoken_sounds");
    ASSERT_TRUE(sounds.step());
    EXPECT_EQ(sounds.columnBytes(0), "zhang");
    EXPECT_EQ(sounds.columnBytes(1), "kai11 zhang11");
    EXPECT_FALSE(sounds.step());
    SqliteStatement famous(db, "SELECT name, kind FROM famous_names");
    ASSERT_TRUE(famous.step());
    EXPECT_EQ(famous.columnBytes(0), "诸葛亮");
    EXPECT_EQ(famous.columnBytes(1), "full");
    // A row for each reading of characters, with the characters read so.
    SqliteStatement readings(db, "SELECT pinyin, characters FROM readings ORDER BY pinyin");
    for (const auto& [pinyin, characters] : {std::pair{"kāi", "开"}, {"zhāng", "张"}}) {
        ASSERT_TRUE(readings.step());
        EXPECT_EQ(readings.columnBytes(0), pinyin);
        EXPECT_EQ(readings.columnBytes(1), characters);
    }
    EXPECT_FALSE(readings.step());
    SqliteStatement surname(db, "SELECT CNword, pinyin FROM surname_readings");
    ASSERT_TRUE(surname.step());
    EXPECT_EQ(surname.columnBytes(0), "诸葛");
    EXPECT_EQ(surname.columnBytes(1), "zhūgě");
    EXPECT_FALSE(surname.step());
    SqliteStatement form(db, "SELECT CNword, form FROM counted_forms ORDER BY CNword");
    for (const auto& [key, counted] : {std::pair{"张", "張"}, std::pair{"诸葛", "諸葛"}}) {
        ASSERT_TRUE(form.step());
        EXPECT_EQ(form.columnBytes(0), key);
        EXPECT_EQ(form.columnBytes(1), counted);
    }
    EXPECT_FALSE(form.step());
}

// The lines of the classics that a pair or a name stands in, in the order of the source under
// their ids there (from 1), the author empty where unknown: 子衿 names the first line and 修远
// the third; the second, which nothing names, is left out and its id with it.
TEST_F(BuilderTest, WritesTheNamedLinesOfTheClassicsUnderTheirIdsInTheSource) {
    writeSources(
        {{"china.tsv", "# CNword\tBH\n张\t11\n诸葛\t60\n开\t4\n子\t3\n衿\t9\n修\t9\n远\t7\n"},
         {"readings.tsv", "张\tzhāng\n开\tkāi\n子\tzǐ\n衿\tjīn\n修\txiū\n远\tyuǎn\n"},
         {"classic_names.tsv", "# name\tgender\tcollection\ttitle\tauthor\tsense\n"
                               "修远\t男\t楚辞\t离骚\t屈原\t志向高远\n"
                               "子衿\t女\t诗经\t郑风·子衿\t\t青衿学子\n"}});
    build();
    SqliteConnection db(output().string(), SqliteConnection::Mode::ReadOnly);
    db.setKey(kPassword);
    SqliteStatement lines(db, "SELECT id, collection, title, author, line FROM classics");
    for (const auto& [id, collection, title, author, line] :
         {std::tuple{1, "诗经", "郑风·子衿", "", "青青子衿，悠悠我心。"},
          std::tuple{3, "楚辞", "离骚", "屈原", "路漫漫其修远兮，吾将上下而求索。"}}) {
        ASSERT_TRUE(lines.step()) << id;
        EXPECT_EQ(lines.columnInteger(0), id);
        EXPECT_EQ(lines.columnBytes(1), collection);
        EXPECT_EQ(lines.columnBytes(2), title);
        EXPECT_EQ(lines.columnType(3), SqliteStatement::ColumnType::Text) << id;
        EXPECT_EQ(lines.columnBytes(3), author);
        EXPECT_EQ(lines.columnBytes(4), line);
    }
    EXPECT_FALSE(lines.step());
    // Only the names keep these lines: no pair is mined over a pool of 张 alone.
    SqliteStatement pairs(db, "SELECT count(*) FROM classic_pairs");
    ASSERT_TRUE(pairs.step());
    EXPECT_EQ(pairs.columnInteger(0), 0);
}

// The names the lines give over the name characters, mined here once by 起名's rules and the
// reviewed lists (青青 is a straddle), each with its line; a reviewed name with the first line of
// its poem that holds it.
TEST_F(BuilderTest, WritesThePairsMinedFromTheClassicsAndTheLinesOfTheNames) {
    writeSources(
        {{"china.tsv",
          "# CNword\tBH\n张\t11\n诸葛\t60\n开\t4\n青\t8\n子\t3\n衿\t9\n修\t9\n远\t7\n佩\t8\n"},
         {"readings.tsv",
          "张\tzhāng\n开\tkāi\n青\tqīng\n子\tzǐ\n衿\tjīn\n修\txiū\n远\tyuǎn\n佩\tpèi\n"},
         {"name_characters.tsv",
          "# CNword\tpinyin\tuse\tgender\tplace\tgrade\tmeaning\ttgh\tfields\tregister"
          "\tweight\n"
          "张\tzhāng\tgeneral\t中\teither\t1\t开张有为\t909\tachievement\tplain\tfull\tn\n"
          "青\tqīng\tgeneral\t中\teither\t1\t青春年少\t910\tachievement\tplain\tfull\tn\n"
          "子\tzǐ\tgeneral\t中\teither\t1\t君子之风\t911\tachievement\tplain\tfull\tn\n"
          "衿\tjīn\tclassic\t女\teither\t1\t青衿学子\t912\tachievement\tplain\tfull\tn\n"
          "修\txiū\tgeneral\t中\teither\t1\t修身养性\t913\tachievement\tplain\tfull\tn\n"
          "远\tyuǎn\tgeneral\t中\teither\t1\t志向高远\t914\tachievement\tplain\tfull\tn\n"},
         {"character_elements.tsv", "# CNword\telement\thow\n张\t?\tneither\n"},
         {"classic_names.tsv", "# name\tgender\tcollection\ttitle\tauthor\tsense\n"
                               "修远\t男\t楚辞\t离骚\t屈原\t志向高远\n"
                               "子佩\t女\t诗经\t郑风·子衿\t\t佩玉\n"},
         {"classics_straddles.tsv", "青青\tfor the test\n"}});
    build();
    SqliteConnection db(output().string(), SqliteConnection::Mode::ReadOnly);
    db.setKey(kPassword);
    SqliteStatement pairs(db, "SELECT pair, line FROM classic_pairs ORDER BY pair");
    for (const auto& [pair, line] : {std::pair{"修远", 3}, std::pair{"子衿", 1}}) {
        ASSERT_TRUE(pairs.step()) << pair;
        EXPECT_EQ(pairs.columnBytes(0), pair);
        EXPECT_EQ(pairs.columnInteger(1), line) << pair;
    }
    EXPECT_FALSE(pairs.step());
    SqliteStatement names(db, "SELECT name, line FROM classic_names ORDER BY rowid");
    for (const auto& [name, line] : {std::pair{"修远", 3}, std::pair{"子佩", 2}}) {
        ASSERT_TRUE(names.step()) << name;
        EXPECT_EQ(names.columnBytes(0), name);
        EXPECT_EQ(names.columnInteger(1), line) << name;
    }
}

struct BrokenSource {
    std::string name;
    std::string file;
    std::string text;
    std::string message; // part of the error message, naming file and line
};

void PrintTo(const BrokenSource& source, std::ostream* out) {
    *out << source.name;
}

class BuilderFailureTest : public BuilderTest,
                           public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(BuilderFailureTest, NamesFileAndLineAndKeepsTheEarlierFile) {
    writeFile(output(), "earlier build");
    writeSources({{GetParam().file, GetParam().text}});
    try {
        build();
        FAIL() << "the build succeeded";
    } catch (const Error& error) {
        EXPECT_THAT(gbkToUtf8(error.what()), HasSubstr(GetParam().message));
    }
    EXPECT_EQ(readFile(output()), "earlier build");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outputDirectory()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BuilderFailureTest,
    ::testing::Values(
        BrokenSource{"ColumnMissing", "china.tsv", "张\t11\n诸葛 60\n",
                     "china.tsv, line 2: expected 2"},
        BrokenSource{"StrokesNotANumber", "china.tsv", "张\t十一\n",
                     "china.tsv, line 1: BH '十一' is not a whole"},
        BrokenSource{"StrokesZero", "china.tsv", "张\t0\n",
                     "china.tsv, line 1: BH must be a positive"},
        BrokenSource{"KeyWithBlank", "china.tsv", "张 \t11\n",
                     "china.tsv, line 1: CNword is empty or has blanks"},
        BrokenSource{"KeyTwice", "china.tsv", "张\t11\n# again\n张\t12\n",
                     "china.tsv, line 3: key '张' already given on line 1"},
        BrokenSource{"CombinationWithTwoNotes", "sancai.tsv", "木火土\t大吉\t100\tnote\tmore\n",
                     "sancai.tsv, line 1: expected 3"},
        BrokenSource{"NumberWithANote", "81shu.tsv", "1\t吉\t50\t木\t一\tnote\n",
                     "81shu.tsv, line 1: expected 5"},
        BrokenSource{"ScoreAbove100", "sancai.tsv", "木火土\t大吉\t101\n",
                     "sancai.tsv, line 1: FS 101 is outside"},
        BrokenSource{"TextWithoutGbkForm", "sancai.tsv", "木火土\t大吉\U0001F600\t100\n",
                     "sancai.tsv, line 1: 字符"},
        BrokenSource{"NumbersMissing", "81shu.tsv", "1\t吉\t50\t木\t一\n",
                     "81shu.tsv: expected the numbers 1 to 81"},
        BrokenSource{"GenderNotOneOfThree", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t男女\teither\t1\t开张有为\t909\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: gender '男女' is not 男, 女 or 中"},
        BrokenSource{"UseUnknown", "name_characters.tsv",
                     "张\tzhāng\tpoetic\t中\teither\t1\t开张有为\t909\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: use 'poetic' is not general or classic"},
        BrokenSource{"PlaceInNameUnknown", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\tlast\t1\t开张有为\t909\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: place 'last' is not first, second or either"},
        BrokenSource{"GradeAboveThree", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\teither\t4\t开张有为\t909\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: grade 4 is outside 1 to 3"},
        BrokenSource{"MeaningEmpty", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\teither\t1\t\t909\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: meaning is empty"},
        BrokenSource{"PlaceOutsideTheStandard", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\teither\t1\t开张有为\t8106\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: tgh 8106 is outside 0 to 8105"},
        BrokenSource{"PlaceTwice", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\teither\t1\t开张\t9\tvalor\tplain\tfull\n"
                     "诸葛\tzhūgě\tgeneral\t中\teither\t1\t诸葛\t09\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 2: tgh '9' already given on line 1"},
        BrokenSource{"CharacterWithoutStrokes", "name_characters.tsv",
                     "李\tlǐ\tgeneral\t中\teither\t1\t李树\t688\tvalor\tplain\tfull\n",
                     "name_characters.tsv, line 1: CNword '李' is not a key of"},
        BrokenSource{"RegisterUnknown", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\teither\t1\t开张有为\t909\tvalor\told\tfull\n",
                     "name_characters.tsv, line 1: register 'old' is not plain, literary or dated"},
        BrokenSource{"WeightUnknown", "name_characters.tsv",
                     "张\tzhāng\tgeneral\t中\teither\t1\t开张有为\t909\tvalor\tplain\tsoft\n",
                     "name_characters.tsv, line 1: weight 'soft' is not full or light"},
        BrokenSource{
            "FieldsNotKeys", "name_characters.tsv",
            "张\tzhāng\tgeneral\t中\teither\t1\t开张有为\t909\tvalor  Light\tplain\tfull\n",
            "name_characters.tsv, line 1: fields 'valor  Light' are not keys"},
        BrokenSource{"FieldRelationUnknown", "name_field_pairs.tsv", "water\tfire\tfights\n",
                     "name_field_pairs.tsv, line 1: relation 'fights' is not goes or clashes"},
        BrokenSource{"FieldPairBothWaysRound", "name_field_pairs.tsv",
                     "water\tfire\tclashes\nfire\twater\tclashes\n",
                     "name_field_pairs.tsv, line 2: pair 'fire water' already given on line 1"},
        BrokenSource{"IllSoundTwice", "ill_sounds.tsv", "yang wei\t阳痿\nyang wei\t阳痿\n",
                     "ill_sounds.tsv, line 2: syllables 'yang wei' already given on line 1"},
        BrokenSource{
            "IllSoundInBothLists", "ill_words.tsv", "zhang kai\t张开\t100\n",
            "ill_words.tsv, line 1: syllables 'zhang kai' already given in ill_sounds.tsv"},
        BrokenSource{"SpokenWordHeardNeitherWay", "spoken_words.tsv", "张开\t900\tv\t2\n",
                     "spoken_words.tsv, line 1: heard must be 0 or 1"},
        BrokenSource{"FamousNameOfNoKind", "famous_names.tsv", "诸葛亮\tperson\tchancellor\n",
                     "famous_names.tsv, line 1: kind 'person' is not full or given"},
        BrokenSource{"ReadingWithoutStrokes", "readings.tsv", "李\tlǐ\n",
                     "readings.tsv, line 1: CNword '李' is not a key of"},
        BrokenSource{"ReadingOfTwoCharacters", "readings.tsv", "诸葛\tzhūgě\n",
                     "readings.tsv, line 1: CNword '诸葛' is not one character"},
        BrokenSource{"SurnameReadingEmpty", "surname_readings.tsv", "诸葛\t\n",
                     "surname_readings.tsv, line 1: pinyin is empty"},
        BrokenSource{"CountedFormOfNoKey", "counted_forms.tsv", "李\t李\n",
                     "counted_forms.tsv, line 1: CNword '李' is not a key of"},
        BrokenSource{"CountedFormTheKeyItself", "counted_forms.tsv", "张\t张\n",
                     "counted_forms.tsv, line 1: form is the key itself"},
        BrokenSource{"ClassicWithoutTitle", "classics.tsv", "诗经\t\t\t青青子衿，悠悠我心。\n",
                     "classics.tsv, line 1: title is empty"},
        BrokenSource{"ClassicLineEmpty", "classics.tsv", "楚辞\t离骚\t屈原\t\n",
                     "classics.tsv, line 1: line is empty"},
        BrokenSource{"ClassicAuthorWithBlank", "classics.tsv", "楚辞\t离骚\t屈原 \t路漫漫\n",
                     "classics.tsv, line 1: author has blanks"},
        BrokenSource{
            "ClassicCollectionSplit", "classics.tsv",
            "诗经\t郑风·子衿\t\t青青子衿\n楚辞\t离骚\t屈原\t路漫漫\n诗经\t周南·关雎\t\t关关雎鸠\n",
            "classics.tsv, line 3: collection '诗经' already given on line 1"},
        // A name of the reviewed table stands in a sentence of the poem it names, and each of its
        // characters can be counted and read.
        BrokenSource{"ClassicNameOfOneCharacter", "classic_names.tsv",
                     "修\t男\t楚辞\t离骚\t屈原\t志远\n",
                     "classic_names.tsv, line 1: name is not two characters"},
        BrokenSource{"ClassicNameNotInItsPoem", "classic_names.tsv",
                     "修远\t男\t诗经\t郑风·子衿\t\t志远\n",
                     "classic_names.tsv, line 1: no sentence of 诗经 郑风·子衿  holds '修远'"},
        BrokenSource{"ClassicNameOfAnotherAuthor", "classic_names.tsv",
                     "修远\t男\t楚辞\t离骚\t宋玉\t志远\n",
                     "classic_names.tsv, line 1: no sentence of 楚辞 离骚 宋玉 holds '修远'"},
        BrokenSource{"ClassicNameAcrossTwoSentences", "classic_names.tsv",
                     "兮吾\t男\t楚辞\t离骚\t屈原\t志远\n",
                     "classic_names.tsv, line 1: no sentence of 楚辞 离骚 屈原 holds '兮吾'"},
        BrokenSource{"ClassicNameUnread", "classic_names.tsv", "修远\t男\t楚辞\t离骚\t屈原\t志远\n",
                     "classic_names.tsv, line 1: character '修' is not a key of both"},
        BrokenSource{"ClassicNameOfNoGender", "classic_names.tsv",
                     "修远\t男女\t楚辞\t离骚\t屈原\t志远\n",
                     "classic_names.tsv, line 1: gender '男女' is not 男, 女 or 中"},
        BrokenSource{"StraddleOfThreeCharacters", "classics_straddles.tsv", "悠我心\tx\n",
                     "classics_straddles.tsv, line 1: pair is not two characters"},
        BrokenSource{"MarkOfNoNameCharacter", "name_character_marks.tsv", "诸\tgrand\tx\n",
                     "name_character_marks.tsv, line 1: character '诸' is not in"},
        BrokenSource{"MarkUnknown", "name_character_marks.tsv", "张\tlofty\tx\n",
                     "name_character_marks.tsv, line 1: mark 'lofty' is not grand or scenery"},
        BrokenSource{"LeanUnknown", "name_character_leans.tsv", "张\tboys-second\tx\n",
                     "name_character_leans.tsv, line 1: lean 'boys-second' is not girls-second,"
                     " girls-alone or dated-boys"},
        BrokenSource{"LeanOfNoNameCharacter", "name_character_leans.tsv", "诸\tgirls-alone\tx\n",
                     "name_character_leans.tsv, line 1: character '诸' is not in"},
        BrokenSource{"RealGivenNameOfThreeCharacters", "real_given_names.tsv", "子涵涵\t2\n",
                     "real_given_names.tsv, line 1: name '子涵涵' is not two characters"},
        BrokenSource{"RealGivenNameCountNotANumber", "real_given_names.tsv", "子涵\t两\n",
                     "real_given_names.tsv, line 1: count '两' is not a whole"}),
    [](const auto& test) { return test.param.name; });

TEST_F(BuilderTest, AFailedWriteLeavesNoPartialFile) {
    std::filesystem::create_directory(output()); // the finished file cannot take its place
    EXPECT_ANY_THROW(build());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outputDirectory()), {}), 1);
}

// The program keys the file with the password of the settings file beside its output, and
// reports a broken source on standard error with a failing exit status.
TEST_F(BuilderTest, ProgramUsesThePasswordOfTheSettingsBesideItsOutput) {
    writeFile(outputDirectory() / "wuge.ini", "[database]\npassword=beside-the-programs\n");
    const std::string command = std::string(WUGE_BUILD_DATA) + " " + sources().string() + " " +
                                output().string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ReferenceDatabase database({output().string(), "beside-the-programs"});
    database.findStrokes(utf8ToGbk("张"));
    EXPECT_EQ(database.field("BH"), "11");
}

// The page's two files as the program writes them: 起名's holds its own tables and no lookup
// table, which the page has from the reading's file.
TEST_F(BuilderTest, ProgramWritesThePageDataWithNoLookupTableInTheNamingFile) {
    const std::string command = std::string(WUGE_BUILD_DATA) + " " + sources().string() + " " +
                                output().string() + " --page-data " + outputDirectory().string() +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::string> lookupTables;
    std::set<std::string> namingTables;
    for (const ReferenceTable& table : referenceTables()) {
        (table.role == TableRole::Lookup ? lookupTables : namingTables).emplace(table.name);
    }
    const auto tablesOf = [](const std::filesystem::path& file) {
        SqliteConnection db(file.string(), SqliteConnection::Mode::ReadOnly);
        SqliteStatement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        std::set<std::string> written;
        while (tables.step()) {
            written.emplace(tables.columnBytes(0));
        }
        return written;
    };
    EXPECT_EQ(tablesOf(outputDirectory() / "wugeshu-naming.sqlite"), namingTables);
    const std::set<std::string> reading = tablesOf(outputDirectory() / "wugeshu-reading.sqlite");
    EXPECT_TRUE(std::ranges::includes(reading, lookupTables));

    ReferenceDatabase readingFile({(outputDirectory() / "wugeshu-reading.sqlite").string(), ""});
    readingFile.findStrokes(utf8ToGbk("诸葛"));
    EXPECT_EQ(readingFile.field("BH"), "60");
}

TEST_F(BuilderTest, ProgramReportsABrokenSourceAndFails) {
    writeSources({{"china.tsv", "张\n"}});
    const std::filesystem::path errors = outputDirectory() / "errors.txt";
    const std::string command = std::string(WUGE_BUILD_DATA) + " " + sources().string() + " " +
                                output().string() + " 2> " + errors.string();
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_THAT(readFile(errors), HasSubstr("china.tsv, line 1: expected 2"));
    EXPECT_FALSE(std::filesystem::exists(output()));
}

} // namespace
} // namespace wuge
