// Checks the committed stroke table data/sources/china.tsv: its form, its coverage of code page
// 936 and a set of counts worked out by hand from the Kangxi dictionary.
#include "reading/gbk_text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string key;
    std::string strokes;
    int line;
};

// Rows of the table in file order; lines starting with "#" are comments.
const std::vector<Row>& tableRows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> result;
        std::ifstream file(WUGE_CHINA_TSV);
        EXPECT_TRUE(file) << "cannot open " << WUGE_CHINA_TSV;
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            if (line.starts_with('#')) {
                continue;
            }
            const auto tab = line.find('\t');
            result.push_back(tab == std::string::npos
                                 ? Row{line, "", number}
                                 : Row{line.substr(0, tab), line.substr(tab + 1), number});
        }
        return result;
    }();
    return rows;
}

std::map<std::string, std::string> strokesByKey() {
    std::map<std::string, std::string> byKey;
    for (const Row& row : tableRows()) {
        byKey.emplace(row.key, row.strokes);
    }
    return byKey;
}

// The code point of a text that is exactly one three-byte UTF-8 sequence, else 0. Every Han
// character of code page 936 lies in the Basic Multilingual Plane above U+0800.
char32_t singleBmpCodePoint(const std::string& utf8) {
    if (utf8.size() != 3) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if ((byte(0) & 0xF0u) != 0xE0u || (byte(1) & 0xC0u) != 0x80u || (byte(2) & 0xC0u) != 0x80u) {
        return 0;
    }
    return static_cast<char32_t>(((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) |
                                 (byte(2) & 0x3Fu));
}

// CJK Unified Ideographs with Extension A, and the CJK Compatibility Ideographs.
bool isHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// Every Han character that a double-byte code of code page 936 decodes to, in UTF-8.
const std::set<std::string>& gbkHanCharacters() {
    static const std::set<std::string> characters = [] {
        std::set<std::string> result;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
                if (trail == 0x7F || !wuge::isValidGbk(code)) {
                    continue;
                }
                const std::string utf8 = wuge::gbkToUtf8(code);
                if (isHan(singleBmpCodePoint(utf8))) {
                    result.insert(utf8);
                }
            }
        }
        return result;
    }();
    return characters;
}

bool isPositiveInteger(const std::string& text) {
    // Nine digits at most keeps every count inside a 32-bit integer.
    return !text.empty() && text.size() <= 9 && text[0] != '0' &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(ChinaTable, EveryRowHasAKeyAndAPositiveWholeCount) {
    ASSERT_FALSE(tableRows().empty());
    for (const Row& row : tableRows()) {
        EXPECT_FALSE(row.key.empty()) << "line " << row.line;
        EXPECT_TRUE(isPositiveInteger(row.strokes))
            << "line " << row.line << ": " << row.key << " has count '" << row.strokes << "'";
    }
}

TEST(ChinaTable, KeysAreUnique) {
    std::set<std::string> seen;
    for (const Row& row : tableRows()) {
        EXPECT_TRUE(seen.insert(row.key).second) << "line " << row.line << ": " << row.key;
    }
}

TEST(ChinaTable, OneCharacterKeysAreExactlyTheHanCharactersOfCodePage936) {
    const auto& gbk = gbkHanCharacters();
    // About 21,000 characters: a much smaller set means the enumeration itself went wrong.
    ASSERT_GT(gbk.size(), 20000u);
    const auto byKey = strokesByKey();
    std::vector<std::string> missing;
    for (const std::string& character : gbk) {
        if (!byKey.contains(character)) {
            missing.push_back(character);
        }
    }
    std::vector<std::string> extra;
    for (const auto& [key, strokes] : byKey) {
        if (singleBmpCodePoint(key) != 0 && !gbk.contains(key)) {
            extra.push_back(key);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
    EXPECT_TRUE(extra.empty()) << extra.size() << " not in code page 936, first " << extra.front();
}

TEST(ChinaTable, LongerKeysAreTwoHanCharactersOfCodePage936) {
    const auto& gbk = gbkHanCharacters();
    int surnames = 0;
    for (const Row& row : tableRows()) {
        if (singleBmpCodePoint(row.key) != 0) {
            continue;
        }
        ++surnames;
        EXPECT_TRUE(row.key.size() == 6 && gbk.contains(row.key.substr(0, 3)) &&
                    gbk.contains(row.key.substr(3)))
            << "line " << row.line << ": " << row.key;
    }
    // At least eighty surnames, most of them in two writings.
    EXPECT_GE(surnames, 120);
}

struct KnownCount {
    const char* key;
    const char* strokes;
    const char* why;
};

// Counts worked out by hand: traditional form, radical at its full form plus residual strokes.
const KnownCount kKnownCounts[] = {
    // Common surnames.
    {"王", "4", "王 as a character, not the radical 玉"},
    {"李", "7", "木4 + 3"},
    {"张", "11", "張: 弓3 + 8"},
    {"張", "11", "traditional key counts the same"},
    {"刘", "15", "劉: 刀2 + 13"},
    {"陈", "16", "陳: 阝on the left is 阜8 + 8"},
    {"杨", "13", "楊: 木4 + 9"},
    {"黄", "12", "黃: radical 黃 12"},
    {"赵", "14", "趙: 走7 + 7"},
    {"周", "8", "口3 + 5"},
    {"吴", "7", "吳: 口3 + 4"},
    {"孙", "10", "孫: 子3 + 7"},
    {"马", "10", "馬: radical 10"},
    {"胡", "11", "月 here is 肉6 + 5"},
    {"郭", "15", "阝on the right is 邑7 + 8"},
    {"郑", "19", "鄭: 邑7 + 12"},
    {"谢", "17", "謝: 言7 + 10"},
    {"萧", "18", "蕭: 艸6 + 12"},
    {"肖", "9", "肖 keeps its own form: 肉6 + 3"},
    {"潘", "16", "水4 + 12"},
    {"董", "15", "艸6 + 9"},
    // Surnames whose traditional form is chosen by surname use.
    {"范", "11", "范 stays 范: 艸6 + 5"},
    {"钟", "17", "counts as 鍾: 金8 + 9"},
    {"鐘", "20", "鐘 itself: 金8 + 12"},
    {"余", "7", "余 stays 余, not 餘"},
    {"于", "3", "于 stays 于, not 於"},
    {"叶", "15", "counts as 葉: 艸6 + 9"},
    {"姜", "9", "姜 stays 姜, not 薑"},
    {"后", "6", "后 stays 后, not 後"},
    {"万", "15", "counts as 萬: 艸6 + 9"},
    // Given-name characters, with every full-form radical of the rules.
    {"江", "7", "氵 as 水4 + 3"},
    {"林", "8", "木4 + 4"},
    {"海", "11", "氵 as 水4 + 7"},
    {"清", "12", "氵 as 水4 + 8"},
    {"明", "8", "日4 + 4"},
    {"华", "14", "華: 艸6 + 8"},
    {"伟", "11", "偉: 人2 + 9"},
    {"芳", "10", "艹 as 艸6 + 4"},
    {"英", "11", "艹 as 艸6 + 5"},
    {"振", "11", "扌 as 手4 + 7"},
    {"进", "15", "進: 辶 as 辵7 + 8"},
    {"达", "16", "達: 辶 as 辵7 + 9"},
    {"隆", "17", "阝on the left as 阜8 + 9"},
    {"邦", "11", "阝on the right as 邑7 + 4"},
    {"理", "12", "王 as a component is 玉5 + 7"},
    {"玲", "10", "王 as a component is 玉5 + 5"},
    {"育", "10", "月 here is 肉6 + 4"},
    {"朋", "8", "月 here is the moon, radical 月4 + 4"},
    {"福", "14", "礻 as 示5 + 9"},
    {"祥", "11", "礻 as 示5 + 6"},
    {"裕", "13", "衤 as 衣6 + 7"},
    {"猛", "12", "犭 as 犬4 + 8"},
    {"情", "12", "忄 as 心4 + 8"},
    {"怡", "9", "忄 as 心4 + 5"},
    {"罗", "20", "羅: 罒 as 网6 + 14"},
    {"涛", "18", "濤: 水4 + 14"},
    {"才", "3", "才 is not the radical 手, though filed under it"},
    // The numerals count as their value.
    {"一", "1", "numeral"},
    {"二", "2", "numeral"},
    {"三", "3", "numeral"},
    {"四", "4", "numeral, though 口3 + 2"},
    {"五", "5", "numeral, though 二2 + 2"},
    {"六", "6", "numeral, though 八2 + 2"},
    {"七", "7", "numeral, though 一1 + 1"},
    {"八", "8", "numeral, though radical 八2"},
    {"九", "9", "numeral, though 乙1 + 1"},
    {"十", "10", "numeral, though radical 十2"},
    // Two-character surnames, in both writings: the sum of their characters.
    {"欧阳", "32", "歐15 + 陽17"},
    {"歐陽", "32", "traditional writing"},
    {"司马", "15", "司5 + 馬10"},
    {"司馬", "15", "traditional writing"},
    {"诸葛", "31", "諸16 + 葛15"},
    {"上官", "11", "上3 + 官8"},
    {"东方", "12", "東8 + 方4"},
    {"皇甫", "16", "皇9 + 甫7"},
    {"慕容", "25", "慕15 + 容10"},
    {"令狐", "14", "令5 + 狐9"},
    {"淳于", "15", "淳12 + 于3: 于 keeps its own form"},
    {"万俟", "12", "万3 + 俟9: 万 keeps its own form here"},
    {"第五", "16", "第11 + 五 as its value 5"},
};

TEST(ChinaTable, KnownCounts) {
    const auto byKey = strokesByKey();
    for (const KnownCount& known : kKnownCounts) {
        const auto row = byKey.find(known.key);
        if (row == byKey.end()) {
            ADD_FAILURE() << known.key << " has no row";
            continue;
        }
        EXPECT_EQ(row->second, known.strokes) << known.key << " (" << known.why << ")";
    }
}

} // namespace
