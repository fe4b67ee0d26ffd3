#include "classic_pool.h"

#include "pair_key.h"
#include "reading/gbk_text.h"
#include "reading/utf8_text.h"

#include <array>
#include <unordered_set>

namespace wuge {

namespace {

void addClassicNames(NamePool& pool, std::unordered_set<char32_t>& codePoints,
                     const std::vector<ClassicNameRow>& names, std::vector<std::string>& skipped) {
    for (const ClassicNameRow& row : names) {
        const auto characters = twoCharacters(row.name);
        const ClassicLine* line =
            characters ? pool.classics.findInPoem((*characters)[0], (*characters)[1],
                                                  row.collection, row.title, row.author)
                       : nullptr;
        const GbkString gbk = utf8ToGbk(row.name, Unconvertible::Replace);
        bool readable = characters && gbk.size() == 4;
        for (std::size_t i = 0; readable && i < 2; ++i) {
            readable = codePoints.contains((*characters)[i]) ||
                       pool.readings.contains(gbk.substr(2 * i, 2));
        }
        if (!row.tendency || !line || !readable) {
            skipped.push_back("classic_names 表中的“" + gbkToUtf8(utf8ToGbkForDisplay(row.name)) +
                              "”不在所注的诗里、性别不明或无读音，不用于起名");
            continue;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (codePoints.insert((*characters)[i]).second) {
                PoolCharacter character;
                character.character = gbk.substr(2 * i, 2);
                character.pinyin = *pool.readings.find(character.character);
                character.classicsOnly = true;
                character.meaning = row.sense;
                pool.characters.push_back(std::move(character));
            }
        }
        pool.classicNames.push_back({(*characters)[0], (*characters)[1], *row.tendency, line});
    }
}

} // namespace

void addClassics(NamePool& pool, const std::vector<char32_t>& lexicon, ClassicsRows rows,
                 std::vector<std::string>& skipped) {
    std::unordered_set<char32_t> codePoints(lexicon.begin(), lexicon.end());
    const std::unordered_set<char32_t> spoilers(rows.spoilers.begin(), rows.spoilers.end());
    const std::unordered_set<std::uint64_t> words(rows.words.begin(), rows.words.end());
    const std::unordered_set<std::uint64_t> straddles(rows.straddles.begin(), rows.straddles.end());
    pool.classics = ClassicSources(
        std::move(rows.lines), [&](char32_t c) { return codePoints.contains(c); },
        [&](char32_t c) { return spoilers.contains(c); },
        [&](char32_t a, char32_t b) { return words.contains(pairKey(a, b)); },
        [&](char32_t a, char32_t b) { return straddles.contains(pairKey(a, b)); });
    addClassicNames(pool, codePoints, rows.names, skipped);
}

} // namespace wuge
