#include "name_suggester.h"

#include "pinyin_tone.h"
#include "reading/error.h"
#include "reading/integer_conversion.h"
#include "reading/lookup_query.h"
#include "reading/name_reading.h"

#include <algorithm>
#include <map>
#include <set>

namespace wuge {

namespace {

constexpr std::size_t kCharacterBytes = 2;

// The double-byte characters of a GBK text; single bytes (ASCII, blanks, commas) are skipped.
std::vector<GbkString> charactersOf(std::string_view text) {
    std::vector<GbkString> characters;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x81 || i + 1 == text.size()) {
            ++i;
            continue;
        }
        characters.emplace_back(text.substr(i, kCharacterBytes));
        i += kCharacterBytes;
    }
    return characters;
}

char32_t codePointOf(const GbkString& character) {
    const std::string utf8 = gbkToUtf8(character);
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x80 || utf8.size() < 3) {
        return lead;
    }
    // Every character of the pool lies in the Basic Multilingual Plane: three UTF-8 bytes.
    return static_cast<char32_t>(((lead & 0x0Fu) << 12) |
                                 ((static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6) |
                                 (static_cast<unsigned char>(utf8[2]) & 0x3Fu));
}

// A message of our own around a text the user typed.
GbkString message(std::string_view before, const GbkString& typed, std::string_view after) {
    return utf8ToGbk(before) + typed + utf8ToGbk(after);
}

bool suits(Tendency tendency, GenderChoice gender) {
    switch (gender) {
    case GenderChoice::Any:
        return true;
    case GenderChoice::Male:
        return tendency != Tendency::Female;
    case GenderChoice::Female:
        return tendency != Tendency::Male;
    }
    return true;
}

bool isGoodVerdict(const GbkString& verdict) {
    static const GbkString good = utf8ToGbk("吉");
    static const GbkString veryGood = utf8ToGbk("大吉");
    return verdict == good || verdict == veryGood;
}

SuggestionScore scoreOf(const TNameReading& reading) {
    SuggestionScore score{reading.grids, {}, reading.sancaiKey, reading.sancaiScore,
                          reading.score, 0};
    for (const Grid grid : kGridOrder) {
        score.verdicts[gridIndex(grid)] = reading.readings[gridIndex(grid)].JX;
        score.goodVerdicts += isGoodVerdict(score.verdicts[gridIndex(grid)]) ? 1 : 0;
    }
    return score;
}

bool hasGoodGrids(const SuggestionScore& score) {
    return std::ranges::all_of(std::array{Grid::Person, Grid::Earth, Grid::Total},
                               [&](Grid g) { return isGoodVerdict(score.verdicts[gridIndex(g)]); });
}

// Groups candidates [first, end) by stroke count into new buckets; returns their indices.
std::vector<std::size_t> addBuckets(SuggestionList::Parts& parts,
                                    const std::vector<std::int32_t>& strokes, std::size_t first,
                                    std::size_t end) {
    std::map<std::int32_t, std::size_t> bucketOf;
    std::vector<std::size_t> added;
    for (std::size_t i = first; i < end; ++i) {
        auto [found, isNew] = bucketOf.try_emplace(strokes[i], parts.buckets.size());
        if (isNew) {
            parts.buckets.push_back({strokes[i], {}, {}});
            added.push_back(found->second);
        }
        StrokeBucket& bucket = parts.buckets[found->second];
        bucket.members.push_back(static_cast<std::uint32_t>(i));
        ++bucket.membersByTone[static_cast<std::size_t>(parts.candidates[i].tone)];
    }
    return added;
}

} // namespace

NameSuggester::NameSuggester(const NamePool& pool, LookupQuery& query)
    : pool_(pool), query_(query) {
    for (const PoolCharacter& character : pool.characters) {
        if (character.character.size() != kCharacterBytes) {
            continue;
        }
        try {
            const std::int32_t strokes = strokesOf(character.character);
            candidates_.push_back(
                {{character.character, character.pinyin, pinyinTones(character.pinyin, 1).front(),
                  character.commonness, codePointOf(character.character)},
                 character.tendency,
                 strokes});
        } catch (const Error&) {
            // Not in the stroke table, or no whole number there: no reading could use it.
        }
    }
}

std::int32_t NameSuggester::strokesOf(const GbkString& character) {
    query_.findStrokes(character);
    const GbkString strokes = query_.field("BH");
    query_.close();
    return toInteger(strokes);
}

SuggestionList NameSuggester::suggest(const SuggestionRequest& request) {
    SuggestionList::Parts parts;
    parts.surname = trimControls(request.surname);
    parts.length = request.length;
    parts.mixedTones = request.mixedTones;
    if (parts.surname.empty()) {
        throw Error(utf8ToGbk("请先填写姓"));
    }
    if (parts.length != 1 && parts.length != 2) {
        throw Error(utf8ToGbk("名只能是一字或二字"));
    }
    // The keys the reading will look the surname up by: the whole surname, or under the
    // published rules each character.
    const std::vector<GbkString> surnameCharacters = charactersOf(parts.surname);
    const std::vector<GbkString> surnameKeys = request.rules == GridRules::Standard
                                                   ? surnameCharacters
                                                   : std::vector<GbkString>{parts.surname};
    for (const GbkString& key : surnameKeys) {
        query_.findStrokes(key);
        const GbkString surnameStrokes = query_.field("BH");
        query_.close();
        if (surnameStrokes.empty()) {
            throw Error(message("姓“", parts.surname, "”不在参考数据中"));
        }
        toInteger(surnameStrokes); // a count that is no whole number fails as a reading would
    }

    if (const auto found = pool_.surnameReadings.find(parts.surname);
        found != pool_.surnameReadings.end()) {
        parts.surnamePinyin = found->second;
    } else {
        for (const GbkString& character : surnameCharacters) {
            const auto reading = pool_.readings.find(character);
            parts.surnamePinyin += parts.surnamePinyin.empty() ? "" : " ";
            parts.surnamePinyin += reading != pool_.readings.end() ? reading->second : "?";
        }
    }
    parts.surnameTones =
        pinyinTones(parts.surnamePinyin, std::max<std::size_t>(surnameCharacters.size(), 1));

    // The fixed character, checked before anything is ranked.
    const GbkString fixed = trimControls(request.fixed);
    std::optional<PoolEntry> fixedEntry;
    if (!fixed.empty()) {
        if (fixed.size() != kCharacterBytes || charactersOf(fixed).size() != 1) {
            throw Error(utf8ToGbk("固定的字须是一个汉字"));
        }
        if (request.fixedPosition < 1 || request.fixedPosition > parts.length) {
            throw Error(utf8ToGbk(parts.length == 1 ? "一字名的固定字只能在第 1 位"
                                                    : "固定字的位置只能是第 1 或第 2 位"));
        }
        query_.findStrokes(fixed);
        const bool known = !query_.field("BH").empty();
        query_.close();
        if (!known) {
            throw Error(message("固定的字“", fixed, "”不在参考数据中"));
        }
        const auto inPool = std::ranges::find(
            candidates_, fixed, [](const PoolEntry& entry) { return entry.candidate.character; });
        if (inPool != candidates_.end()) {
            fixedEntry = *inPool;
        } else {
            const auto reading = pool_.readings.find(fixed);
            const std::string pinyin = reading != pool_.readings.end() ? reading->second : "?";
            fixedEntry =
                PoolEntry{{fixed, pinyin, pinyinTones(pinyin, 1).front(), 0, codePointOf(fixed)},
                          Tendency::Neutral,
                          strokesOf(fixed)};
        }
    }

    // The free positions draw from the pool.
    std::set<GbkString> excluded(surnameCharacters.begin(), surnameCharacters.end());
    for (GbkString& character : charactersOf(request.excluded)) {
        excluded.insert(std::move(character));
    }
    std::vector<std::int32_t> strokes;
    for (const PoolEntry& entry : candidates_) {
        if (suits(entry.tendency, request.gender) &&
            !excluded.contains(entry.candidate.character)) {
            parts.candidates.push_back(entry.candidate);
            strokes.push_back(entry.strokes);
        }
    }
    const std::size_t freeCount = parts.candidates.size();
    if (fixedEntry) {
        parts.candidates.push_back(fixedEntry->candidate);
        strokes.push_back(fixedEntry->strokes);
    }
    const std::vector<std::size_t> freeBuckets = addBuckets(parts, strokes, 0, freeCount);
    std::vector<std::vector<std::size_t>> positions(parts.length, freeBuckets);
    if (fixedEntry) {
        positions[request.fixedPosition - 1] =
            addBuckets(parts, strokes, freeCount, parts.candidates.size());
    }

    // One reading for each pair of stroke counts, through the reading procedure itself.
    const auto scorePair = [&](std::array<std::size_t, 2> buckets) {
        GbkString given;
        for (std::size_t i = 0; i < parts.length; ++i) {
            given += parts.candidates[parts.buckets[buckets[i]].members.front()].character;
        }
        try {
            const SuggestionScore score =
                scoreOf(readName(parts.surname, given, query_, request.rules));
            if (!request.goodGridsOnly || hasGoodGrids(score)) {
                parts.pairs.push_back({buckets, score});
            }
        } catch (const Error&) {
            // A number or combination the tables lack: no name of this pair can be read.
            query_.close();
        }
    };
    for (const std::size_t first : positions[0]) {
        if (parts.length == 1) {
            scorePair({first, 0});
            continue;
        }
        for (const std::size_t second : positions[1]) {
            scorePair({first, second});
        }
    }
    return SuggestionList(std::move(parts));
}

} // namespace wuge
