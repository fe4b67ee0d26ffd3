#include "classic_pool.h"

#include "reading/gbk_text.h"
#include "reading/utf8_text.h"

#include <array>
#include <cstdint>
#include <unordered_set>

namespace wuge {

namespace {

void addClassicNames(NamePool& pool, std::unordered_set<char32_t>& codePoints,
                     const std::vector<ClassicLine>& lines,
                     const std::vector<ClassicNameRow>& names, std::vector<std::string>& skipped) {
    for (const ClassicNameRow& row : names) {
        const auto characters = twoCharacters(row.name);
        // The builder found the line; a file changed since must still name a line of the poem
        // that holds the name.
        const ClassicLine* line =
            characters && row.line && *row.line < lines.size() ? &lines[*row.line] : nullptr;
        if (line && (line->title != row.title || line->collection != row.collection ||
                     line->author != row.author ||
                     !holdsSideBySide(line->line, (*characters)[0], (*characters)[1]))) {
            line = nullptr;
        }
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
                character.codePoint = (*characters)[i];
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

void addClassics(NamePool& pool, ClassicsRows rows, std::vector<std::string>& skipped) {
    std::unordered_set<char32_t> codePoints;
    for (const PoolCharacter& character : pool.characters) {
        codePoints.insert(character.codePoint);
    }
    std::erase_if(rows.pairs, [&](const MinedPair& mined) {
        constexpr int kSecondBits = 32;
        return !codePoints.contains(static_cast<char32_t>(mined.pair >> kSecondBits)) ||
               !codePoints.contains(static_cast<char32_t>(mined.pair));
    });
    pool.classics = ClassicSources(std::move(rows.lines), std::move(rows.pairs));
    addClassicNames(pool, codePoints, pool.classics.lines(), rows.names, skipped);
}

} // namespace wuge
