#include "name_suggester.h"

#include "pair_key.h"
#include "pinyin_tone.h"
#include "ranking_weights.h"
#include "reading/cell_rules.h"
#include "reading/error.h"
#include "reading/lookup_query.h"
#include "reading/name_reading.h"
#include "whole_name_sounds.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace wuge {

namespace {

constexpr std::size_t kCharacterBytes = 2;
// What a reading fails with when a lookup finds no row: the empty field is no whole number.
constexpr std::string_view kNoRowMessage = "'' is not a valid integer value";
// A request reads one pair of stroke counts for each two counts among its candidates. No script
// has characters of more than about 80 distinct counts, so a file with more is damaged or
// crafted, and reading its pairs would take minutes and gigabytes.
constexpr std::size_t kMostStrokeCounts = 128;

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

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// Marks what the pair rules need: which first characters clash with the surname, which
// syllable pairs end a name with an ill sound, and which character pairs are ordinary words.
// The toneless syllables of a text's characters by the readings table; empty when one lacks a
// reading.
std::vector<std::string> syllablesOf(const NamePool& pool, std::string_view text) {
    std::vector<std::string> syllables;
    for (const GbkString& character : charactersOf(text)) {
        const std::string* reading = pool.readings.find(character);
        if (reading == nullptr) {
            return {};
        }
        syllables.push_back(tonelessPinyin(*reading));
    }
    return syllables;
}

// The surname a full name starts with: a two-character surname when the tables know one, else
// its first character.
std::size_t surnameBytes(const NamePool& pool, const GbkString& fullName) {
    const std::size_t compound = 2 * kCharacterBytes;
    return fullName.size() > compound && pool.surnameReadings.contains(fullName.substr(0, compound))
               ? compound
               : kCharacterBytes;
}

void markPairRules(SuggestionList::Parts& parts,
                   const std::array<std::vector<std::uint32_t>, 2>& members, const NamePool& pool,
                   std::size_t surnameLength) {
    std::unordered_map<std::string, std::uint32_t> ids;
    const auto idOf = [&](const std::string& syllable) {
        return ids.try_emplace(syllable, static_cast<std::uint32_t>(ids.size())).first->second;
    };
    std::unordered_map<std::string, std::uint32_t> rhymes;
    std::unordered_map<std::string, std::uint32_t> nuclei;
    std::unordered_map<std::string_view, std::uint32_t> initials{{"", 0}};
    const auto soundOf = [&](const std::string& syllable) {
        const std::string final = pinyinFinal(syllable);
        return std::array{
            initials
                .try_emplace(pinyinInitial(syllable), static_cast<std::uint32_t>(initials.size()))
                .first->second,
            nuclei.try_emplace(pinyinNucleus(final), static_cast<std::uint32_t>(nuclei.size()))
                .first->second};
    };
    for (NameCandidate& candidate : parts.candidates) {
        const std::string syllable = tonelessPinyin(candidate.pinyin);
        candidate.syllable = idOf(syllable);
        candidate.rhyme =
            rhymes.try_emplace(pinyinFinal(syllable), static_cast<std::uint32_t>(rhymes.size()))
                .first->second;
        const auto [initial, nucleus] = soundOf(syllable);
        candidate.initial = initial;
        candidate.nucleus = nucleus;
    }
    std::string surname;
    const std::vector<std::string> surnameSyllables = wordsOf(tonelessPinyin(parts.surnamePinyin));
    for (const std::string& syllable : surnameSyllables) {
        surname += syllable;
    }
    if (surnameLength == 1 && surnameSyllables.size() == 1) {
        // A compound surname's pinyin is one word, which tells no last syllable.
        const auto [initial, nucleus] = soundOf(surnameSyllables.front());
        parts.surnameInitial = initial;
        parts.surnameNucleus = nucleus;
    }
    // Famous names whose surname sounds like this one: their given names are not offered.
    for (const GbkString& famous : pool.famousFullNames) {
        const std::size_t split = surnameBytes(pool, famous);
        const auto reading = pool.surnameReadings.find(famous.substr(0, split));
        std::string famousSurname;
        if (reading != pool.surnameReadings.end()) {
            for (const std::string& syllable : wordsOf(tonelessPinyin(reading->second))) {
                famousSurname += syllable;
            }
        } else {
            for (const std::string& syllable : syllablesOf(pool, famous.substr(0, split))) {
                famousSurname += syllable;
            }
        }
        const std::vector<std::string> given = syllablesOf(pool, famous.substr(split));
        if (famousSurname != surname || given.size() != parts.length) {
            continue;
        }
        const auto first = ids.find(given[0]);
        const auto second = parts.length == 2 ? ids.find(given[1]) : ids.end();
        if (first != ids.end() && (parts.length == 1 || second != ids.end())) {
            parts.famousSounds.insert(
                pairKey(first->second, parts.length == 2 ? second->second : kNoSyllable));
        }
    }
    // Whether these syllables are how the surname ends: the whole of a one-character surname,
    // the end of a longer one (whose pinyin is written as one word).
    const auto closeSurname = [&](const std::vector<std::string>& syllables, std::size_t count) {
        std::string joined;
        for (std::size_t i = 0; i < count; ++i) {
            joined += syllables[i];
        }
        return joined.empty() ||
               (surnameLength <= 1 ? joined == surname : surname.ends_with(joined));
    };
    std::set<std::uint32_t> clashing;
    for (const NameCandidate& candidate : parts.candidates) {
        if (closeSurname({tonelessPinyin(candidate.pinyin)}, 1)) {
            clashing.insert(candidate.syllable);
        }
    }
    for (const std::string& sound : pool.illSounds) {
        const std::vector<std::string> syllables = wordsOf(sound);
        const std::size_t k = syllables.size();
        if (k < 2) {
            continue;
        }
        if (closeSurname(syllables, k - 1)) {
            clashing.insert(idOf(syllables[k - 1]));
        }
        if (parts.length == 2 && closeSurname(syllables, k - 2)) {
            parts.illSoundingPairs.insert(pairKey(idOf(syllables[k - 2]), idOf(syllables[k - 1])));
        }
    }
    // The family's generation character stands whatever it sounds like.
    for (const std::uint32_t c : members[0]) {
        NameCandidate& candidate = parts.candidates[c];
        candidate.clashesWithSurname = !candidate.fixed && clashing.contains(candidate.syllable);
    }
    if (parts.length == 2) {
        for (const std::uint32_t c : members[1]) {
            NameCandidate& candidate = parts.candidates[c];
            candidate.echoesSurname =
                !candidate.fixed && closeSurname({tonelessPinyin(candidate.pinyin)}, 1);
        }
    }
    if (parts.length == 2) {
        std::unordered_map<GbkString, std::vector<std::uint32_t>> atFirst;
        std::unordered_map<GbkString, std::vector<std::uint32_t>> atSecond;
        for (const std::uint32_t c : members[0]) {
            atFirst[parts.candidates[c].character].push_back(c);
        }
        for (const std::uint32_t c : members[1]) {
            atSecond[parts.candidates[c].character].push_back(c);
        }
        // Calls `mark` with every candidate pair that spells `word`.
        const auto forEachSpelling = [&](const GbkString& word, const auto& mark) {
            const auto a = atFirst.find(word.substr(0, kCharacterBytes));
            const auto b = atSecond.find(word.substr(kCharacterBytes));
            if (word.size() != 2 * kCharacterBytes || a == atFirst.end() || b == atSecond.end()) {
                return;
            }
            for (const std::uint32_t x : a->second) {
                for (const std::uint32_t y : b->second) {
                    mark(x, y);
                }
            }
        };
        const auto markWord = [&](bool common) {
            return [&parts, common](std::uint32_t x, std::uint32_t y) {
                parts.candidates[x].startsWord = true;
                parts.ordinaryWords.emplace(pairKey(x, y), common);
            };
        };
        for (const auto& [word, common] : pool.ordinaryWords) {
            forEachSpelling(word, markWord(common));
        }
        // A given name tied to one famous person is out even where a line or a report gives it.
        for (const GbkString& given : pool.famousGivenNames) {
            forEachSpelling(given, markWord(true));
        }
        parts.syllableCount = static_cast<std::uint32_t>(ids.size());
        parts.spokenTones.assign(std::size_t{parts.syllableCount} * parts.syllableCount, 0);
        for (const SpokenSound& sound : pool.spokenSounds) {
            const auto first = ids.find(sound.first);
            const auto second = ids.find(sound.second);
            if (first != ids.end() && second != ids.end() && sound.firstTone < kToneCount &&
                sound.secondTone < kToneCount) {
                parts.spokenTones[std::size_t{first->second} * parts.syllableCount +
                                  second->second] |=
                    std::uint32_t{1} << (kToneCount * sound.firstTone + sound.secondTone);
            }
        }
        for (const GbkString& word : pool.spokenWords) {
            forEachSpelling(word, [&](std::uint32_t x, std::uint32_t y) {
                parts.spokenPairs.insert(pairKey(x, y));
            });
        }
    }
}

} // namespace

const ClassicLine* classicSourceOf(const NamePool& pool, char32_t first, char32_t second,
                                   GenderChoice gender) {
    bool reviewed = false;
    for (const ClassicName& name : pool.classicNames) {
        if (name.first == first && name.second == second) {
            if (suits(name.tendency, gender)) {
                return name.line;
            }
            reviewed = true;
        }
    }
    return reviewed ? nullptr : pool.classics.find(first, second);
}

std::vector<GbkString> strokeKeysAsked(const SuggestionRequest& request) {
    std::vector<GbkString> keys = surnameKeys(trimControls(request.surname), request.rules);
    keys.push_back(trimControls(request.fixed));
    return keys;
}

NameSuggester::NameSuggester(const NamePool& pool, LookupQuery& query)
    : pool_(pool), query_(query), judge_(pool.fieldRelations, pool.characters) {
    candidates_.reserve(pool.characters.size());
    entryOf_.reserve(pool.characters.size());
    // The names parents give repeat their characters: each is converted once, the pool's not
    // at all. A character of two bytes is keyed by them as one number.
    const auto gbkKey = [](std::string_view character) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(character[0]) << 8 |
                                          static_cast<unsigned char>(character[1]));
    };
    std::unordered_map<std::uint16_t, char32_t> codePoints;
    for (const PoolCharacter& character : pool.characters) {
        if (character.character.size() != kCharacterBytes) {
            continue;
        }
        codePoints.emplace(gbkKey(character.character), character.codePoint);
        try {
            const std::int32_t strokes = strokesOf(character.character);
            NameCandidate candidate;
            candidate.character = character.character;
            candidate.pinyin = character.pinyin;
            candidate.tone = pinyinTones(character.pinyin, 1).front();
            candidate.codePoint = character.codePoint;
            candidate.tendency = character.tendency;
            candidate.classicsOnly = character.classicsOnly;
            candidate.meaning = character.meaning;
            candidate.element = character.element;
            candidate.traits = judge_.traitsOf(character);
            candidate.boysLean = character.boysLean;
            entryOf_.emplace(candidate.codePoint, candidates_.size());
            candidates_.push_back({std::move(candidate), strokes, character.place,
                                   std::clamp(character.grade, kLowestGrade, kHighestGrade)});
        } catch (const Error&) {
            // Not in the stroke table, or no whole number there: no reading could use it.
        }
    }
    std::unordered_set<std::int32_t> strokeCounts;
    for (const PoolEntry& entry : candidates_) {
        strokeCounts.insert(entry.strokes);
    }
    strokeCountKinds_ = strokeCounts.size();
    const auto codePointOnce = [&](const GbkString& character) {
        auto found = codePoints.find(gbkKey(character));
        if (found == codePoints.end()) {
            found = codePoints.emplace(gbkKey(character), codePointOf(character)).first;
        }
        return found->second;
    };
    for (const auto& [given, tendency] : pool.popularNames) {
        if (given.size() != 2 * kCharacterBytes) {
            continue;
        }
        const std::array characters{codePointOnce(given.substr(0, kCharacterBytes)),
                                    codePointOnce(given.substr(kCharacterBytes))};
        popularNames_.push_back({characters[0], characters[1], tendency});
        if (tendency == Tendency::Neutral) {
            continue;
        }
        for (std::size_t place = 0; place < 2; ++place) {
            GenderCounts& counts = givenCounts_[characters[place]];
            ++(tendency == Tendency::Male ? counts.male : counts.female)[place];
        }
    }
}

std::int32_t NameSuggester::strokesOf(const GbkString& character) {
    query_.findStrokes(character);
    const GbkString strokes = query_.field("BH");
    query_.close();
    return strokeCountOf(character, strokes);
}

bool NameSuggester::hasNumberRows(const TFiveGrids& grids) {
    for (const Grid grid : kGridOrder) {
        query_.findNumber(grids[grid]);
        const bool found = !query_.field("FS").empty();
        query_.close();
        if (!found) {
            return false;
        }
    }
    return true;
}

struct NameSuggester::Draw {
    std::array<std::vector<std::uint32_t>, 2> members; // candidates of each position
    std::vector<std::int32_t> strokes;                 // of each candidate
    std::unordered_set<std::uint32_t> onlyReviewed;    // candidates added for reviewed names
    std::vector<std::array<std::size_t, 2>> bucketOf;  // each candidate's bucket at each place
    std::map<std::array<std::size_t, 2>, std::uint32_t> pairOf; // bucket pair -> scored pair
    std::size_t surnameLength = 0;                              // characters
    CharacterCounts surnameCount;                               // as the reading counts it
};

SuggestionList NameSuggester::suggest(const SuggestionRequest& request) {
    if (strokeCountKinds_ > kMostStrokeCounts) {
        throw Error(utf8ToGbk("参考数据里起名用的字有 " + std::to_string(strokeCountKinds_) +
                              " 种不同的笔画数，远多于真实的字（至多 " +
                              std::to_string(kMostStrokeCounts) +
                              " 种）：文件已损坏，请换用新版的 wugeshu.dat"));
    }
    SuggestionList::Parts parts;
    CharacterCounts surnameCount;
    const std::optional<PoolEntry> fixed = checkRequest(request, parts, surnameCount);
    Draw draw = drawPool(request, fixed, parts);
    draw.surnameCount = surnameCount;
    weighCharacters(request, parts);
    scorePairs(request, draw, parts);
    markPairRules(parts, draw.members, pool_, draw.surnameLength);
    markWholeNameSounds(parts, draw.members, pool_, draw.surnameLength);
    featureNames(request, draw, parts);
    parts.classicsOnly = request.classicsOnly;
    parts.anyGender = request.gender == GenderChoice::Any;
    parts.orderSeed = fnv1a(parts.surname);
    parts.leadSeed =
        fnv1a(parts.surname + static_cast<char>('0' + static_cast<int>(request.gender)));
    parts.realGivenNames = &pool_.realGivenNames;
    return SuggestionList(std::move(parts));
}

// The surname, the length and the fixed character, checked before anything is ranked; the
// surname's reading and its counts. Returns the fixed character's entry, if there is one.
std::optional<NameSuggester::PoolEntry>
NameSuggester::checkRequest(const SuggestionRequest& request, SuggestionList::Parts& parts,
                            CharacterCounts& surnameCount) {
    parts.surname = trimControls(request.surname);
    parts.length = request.length;
    parts.mixedTones = request.mixedTones;
    if (parts.surname.empty()) {
        throw Error(utf8ToGbk("请先填写姓"));
    }
    if (parts.length != 1 && parts.length != 2) {
        throw Error(utf8ToGbk("名只能是一字或二字"));
    }
    // The surname is checked by the keys the reading itself will look it up by.
    const std::vector<GbkString> surnameCharacters = charactersOf(parts.surname);
    std::vector<std::int32_t> surnameCounts;
    for (const GbkString& key : surnameKeys(parts.surname, request.rules)) {
        query_.findStrokes(key);
        const GbkString surnameStrokes = query_.field("BH");
        query_.close();
        if (surnameStrokes.empty()) {
            throw Error(message("姓“", parts.surname, "”不在参考数据中"));
        }
        // A count no reading takes fails as a reading would.
        surnameCounts.push_back(strokeCountOf(key, surnameStrokes));
    }
    surnameCount = {surnameCounts.front(),
                    surnameCounts.size() > 1 ? std::optional(surnameCounts[1]) : std::nullopt};
    if (const auto found = pool_.surnameReadings.find(parts.surname);
        found != pool_.surnameReadings.end()) {
        parts.surnamePinyin = found->second;
    } else {
        for (const GbkString& character : surnameCharacters) {
            const std::string* reading = pool_.readings.find(character);
            parts.surnamePinyin += parts.surnamePinyin.empty() ? "" : " ";
            parts.surnamePinyin += reading != nullptr ? *reading : "?";
        }
    }
    parts.surnameTones =
        pinyinTones(parts.surnamePinyin, std::max<std::size_t>(surnameCharacters.size(), 1));

    const GbkString fixed = trimControls(request.fixed);
    if (fixed.empty()) {
        return std::nullopt;
    }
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
    std::optional<PoolEntry> entry;
    const auto inPool = std::ranges::find(candidates_, fixed,
                                          [](const PoolEntry& e) { return e.candidate.character; });
    if (inPool != candidates_.end()) {
        entry = *inPool;
    } else {
        const std::string* reading = pool_.readings.find(fixed);
        NameCandidate candidate;
        candidate.character = fixed;
        candidate.pinyin = reading != nullptr ? *reading : "?";
        candidate.tone = pinyinTones(candidate.pinyin, 1).front();
        candidate.codePoint = codePointOf(fixed);
        entry = PoolEntry{std::move(candidate), strokesOf(fixed), Place::Either, kLowestGrade};
    }
    entry->candidate.fixed = true;
    entry->candidate.classicsOnly = false;
    return entry;
}

// The candidates of each free position, from the pool, and the fixed character in its own.
NameSuggester::Draw NameSuggester::drawPool(const SuggestionRequest& request,
                                            const std::optional<PoolEntry>& fixed,
                                            SuggestionList::Parts& parts) const {
    Draw draw;
    const std::vector<GbkString> surnameCharacters = charactersOf(parts.surname);
    draw.surnameLength = surnameCharacters.size();
    std::set<GbkString> excluded(surnameCharacters.begin(), surnameCharacters.end());
    for (GbkString& character : charactersOf(request.excluded)) {
        excluded.insert(std::move(character));
    }
    // The fixed character stands once: no name repeats it, nor its sound, in the free place.
    const auto repeatsFixed = [&](const NameCandidate& candidate) {
        return fixed &&
               (candidate.codePoint == fixed->candidate.codePoint ||
                tonelessPinyin(candidate.pinyin) == tonelessPinyin(fixed->candidate.pinyin));
    };
    const auto add = [&](const PoolEntry& entry) {
        parts.candidates.push_back(entry.candidate);
        draw.strokes.push_back(entry.strokes);
        return static_cast<std::uint32_t>(parts.candidates.size() - 1);
    };
    const auto standsAt = [&](Place place, std::size_t position) {
        if (parts.length == 1) {
            return place != Place::First; // a lone character is a name's last
        }
        return place == Place::Either ||
               (position == 0 ? place == Place::First : place == Place::Second);
    };
    const auto isFixedAt = [&](std::size_t position) {
        return fixed && request.fixedPosition == position + 1;
    };
    for (const PoolEntry& entry : candidates_) {
        if (!suits(entry.candidate.tendency, request.gender) ||
            excluded.contains(entry.candidate.character) || repeatsFixed(entry.candidate)) {
            continue;
        }
        std::optional<std::uint32_t> index;
        for (std::size_t position = 0; position < parts.length; ++position) {
            if (!isFixedAt(position) && standsAt(entry.place, position)) {
                if (!index) {
                    index = add(entry);
                }
                draw.members[position].push_back(*index);
            }
        }
    }
    if (fixed) {
        draw.members[request.fixedPosition - 1] = {add(*fixed)};
    }
    // A reviewed name of the classics is given for its own gender: its characters stand in it
    // whatever gender they lean to and wherever the lexicon places them, in this name alone.
    if (parts.length == 2) {
        std::array<std::unordered_set<char32_t>, 2> present;
        for (std::size_t position = 0; position < 2; ++position) {
            for (const std::uint32_t c : draw.members[position]) {
                present[position].insert(parts.candidates[c].codePoint);
            }
        }
        for (const ClassicName& name : pool_.classicNames) {
            if (!suits(name.tendency, request.gender)) {
                continue;
            }
            const std::array codePoints{name.first, name.second};
            for (std::size_t position = 0; position < 2; ++position) {
                const auto entry = entryOf_.find(codePoints[position]);
                if (isFixedAt(position) || entry == entryOf_.end() ||
                    excluded.contains(candidates_[entry->second].candidate.character) ||
                    repeatsFixed(candidates_[entry->second].candidate) ||
                    !present[position].insert(codePoints[position]).second) {
                    continue;
                }
                PoolEntry onlyHere = candidates_[entry->second];
                onlyHere.candidate.classicsOnly = true;
                const std::uint32_t added = add(onlyHere);
                draw.onlyReviewed.insert(added);
                draw.members[position].push_back(added);
            }
        }
    }
    return draw;
}

// Each candidate's merit at each place, by the weights of the ranking.
void NameSuggester::weighCharacters(const SuggestionRequest& request,
                                    SuggestionList::Parts& parts) const {
    const RankingWeights& w = kRankingWeights;
    const Tendency preferred = request.gender == GenderChoice::Male     ? Tendency::Male
                               : request.gender == GenderChoice::Female ? Tendency::Female
                                                                        : Tendency::Neutral;
    std::unordered_map<char32_t, int> grades;
    for (const PoolEntry& entry : candidates_) {
        grades.emplace(entry.candidate.codePoint, entry.grade);
    }
    for (std::size_t c = 0; c < parts.candidates.size(); ++c) {
        NameCandidate& candidate = parts.candidates[c];
        const auto grade = grades.find(candidate.codePoint);
        const auto counts = pool_.placeCounts.find(candidate.codePoint);
        const auto given = givenCounts_.find(candidate.codePoint);
        for (std::size_t place = 0; place < 2; ++place) {
            CharacterFacts facts;
            facts.grade = grade != grades.end() ? grade->second : kLowestGrade;
            facts.leansToRequestedGender =
                preferred != Tendency::Neutral && candidate.tendency == preferred;
            // The reviewed leans say of a boy's name what counting names cannot (浩雨, 晓东).
            const bool boy = preferred == Tendency::Male && !candidate.fixed;
            facts.dated = candidate.traits.dated || (boy && candidate.boysLean.dated);
            facts.favourableElement =
                !candidate.element.empty() &&
                std::find(request.favourableElements.begin(), request.favourableElements.end(),
                          candidate.element) != request.favourableElements.end();
            // A lone character ends the name: it is judged as a second one.
            const std::size_t judgedPlace = parts.length == 1 ? 1 : place;
            if (counts != pool_.placeCounts.end() && !candidate.fixed) {
                facts.place = placeFit(counts->second.first, counts->second.second,
                                       static_cast<int>(judgedPlace));
            }
            if (given != givenCounts_.end() && preferred != Tendency::Neutral) {
                const GenderCounts& g = given->second;
                const int own = (preferred == Tendency::Male ? g.male : g.female)[judgedPlace];
                const int other = (preferred == Tendency::Male ? g.female : g.male)[judgedPlace];
                facts.leansToOtherGenderHere =
                    !candidate.fixed && other >= w.leanNames && other >= w.leanRatio * own;
            }
            if (boy && (parts.length == 1 ? candidate.boysLean.girlsAlone
                                          : place == 1 && candidate.boysLean.girlsSecond)) {
                facts.leansToOtherGenderHere = true;
            }
            candidate.facts[place] = facts;
            candidate.mayStandJudged[place] = wuge::mayStandJudged(candidate.traits, facts);
            candidate.merit[place] = characterMerit(facts);
        }
    }
}

// The candidates by stroke count, one set of buckets for each position, and one reading for
// each pair of stroke counts, through the reading procedure itself: the pairs whose grids pass.
void NameSuggester::scorePairs(const SuggestionRequest& request, Draw& draw,
                               SuggestionList::Parts& parts) {
    // A name from the classics may use a character that no other name does: it has a bucket
    // but is no member.
    draw.bucketOf.assign(parts.candidates.size(), {});
    for (std::size_t position = 0; position < parts.length; ++position) {
        std::map<std::int32_t, std::size_t> bucketByStrokes;
        for (const std::uint32_t c : draw.members[position]) {
            auto [found, isNew] =
                bucketByStrokes.try_emplace(draw.strokes[c], parts.buckets.size());
            if (isNew) {
                parts.buckets.push_back({draw.strokes[c], c, {}});
                parts.positions[position].push_back(found->second);
            }
            draw.bucketOf[c][position] = found->second;
            if (!parts.candidates[c].classicsOnly) {
                parts.buckets[found->second].members.push_back(c);
            }
        }
    }
    std::map<std::pair<std::int32_t, std::int32_t>, std::optional<SuggestionScore>> scored;
    // A table with a few rows short leaves some pairs out; one with no row any reading finds
    // (an empty table, no elements at all) leaves every pair out, and is the user's to see.
    std::optional<Error> missingRow;
    bool anyRead = false;
    const auto scoreOfStrokes = [&](std::uint32_t first, std::uint32_t second) {
        const auto key =
            std::pair(draw.strokes[first], parts.length == 2 ? draw.strokes[second] : 0);
        const auto found = scored.find(key);
        if (found != scored.end()) {
            return found->second;
        }
        GbkString given = parts.candidates[first].character;
        if (parts.length == 2) {
            given += parts.candidates[second].character;
        }
        std::optional<SuggestionScore> score;
        const CharacterCounts givenCount{key.first, parts.length == 2 ? std::optional(key.second)
                                                                      : std::nullopt};
        if (!hasNumberRows(gridsOfCounts(draw.surnameCount, givenCount, request.rules))) {
            missingRow = Error(GbkString(kNoRowMessage));
            scored.emplace(key, score);
            return score;
        }
        try {
            score = scoreOf(readName(parts.surname, given, query_, request.rules));
            anyRead = true;
        } catch (const Error& error) {
            query_.close();
            // A number or combination the tables lack has no row, and no name of this pair can
            // be read; any other failure (a missing column, a damaged cell) is the user's to see.
            if (std::string_view(error.what()) != kNoRowMessage) {
                throw;
            }
            missingRow = error;
        }
        if (score && request.goodGridsOnly && !hasGoodGrids(*score)) {
            score.reset();
        }
        scored.emplace(key, score);
        return score;
    };
    const std::vector<std::size_t> noSecond{0};
    for (const std::size_t first : parts.positions[0]) {
        for (const std::size_t second : parts.length == 2 ? parts.positions[1] : noSecond) {
            const std::uint32_t b = parts.length == 2 ? parts.buckets[second].representative : 0;
            if (const auto score = scoreOfStrokes(parts.buckets[first].representative, b)) {
                draw.pairOf[{first, second}] = static_cast<std::uint32_t>(parts.pairs.size());
                parts.pairs.push_back({{first, second}, *score});
            }
        }
    }
    if (missingRow && !anyRead) {
        throw *missingRow;
    }
}

// The names with evidence of their own, where this request lets both characters stand: the
// lines of the classics, the reviewed names of the classics, the names parents give.
void NameSuggester::featureNames(const SuggestionRequest& request, const Draw& draw,
                                 SuggestionList::Parts& parts) const {
    if (parts.length != 2) {
        return;
    }
    std::array<std::unordered_map<char32_t, std::uint32_t>, 2> byCodePoint;
    for (std::size_t position = 0; position < 2; ++position) {
        for (const std::uint32_t c : draw.members[position]) {
            byCodePoint[position].emplace(parts.candidates[c].codePoint, c);
        }
    }
    std::unordered_map<std::uint64_t, std::size_t> featuredAt;
    const auto feature = [&](char32_t first, char32_t second,
                             bool reviewed = false) -> FeaturedName* {
        const auto a = byCodePoint[0].find(first);
        const auto b = byCodePoint[1].find(second);
        if (a == byCodePoint[0].end() || b == byCodePoint[1].end() ||
            (!reviewed &&
             (draw.onlyReviewed.contains(a->second) || draw.onlyReviewed.contains(b->second)))) {
            return nullptr;
        }
        const auto pair =
            draw.pairOf.find({draw.bucketOf[a->second][0], draw.bucketOf[b->second][1]});
        if (pair == draw.pairOf.end()) {
            return nullptr;
        }
        const auto [found, isNew] =
            featuredAt.try_emplace(pairKey(a->second, b->second), parts.featured.size());
        if (isNew) {
            parts.candidates[a->second].startsFeatured = true;
            parts.featured.push_back({{a->second, b->second}, pair->second, nullptr});
        }
        return &parts.featured[found->second];
    };
    // A reviewed name given for the other gender is not taken from its line either.
    std::unordered_set<std::uint64_t> otherGender;
    for (const ClassicName& name : pool_.classicNames) {
        if (!suits(name.tendency, request.gender)) {
            otherGender.insert(pairKey(name.first, name.second));
        }
    }
    pool_.classics.forEachPair([&](char32_t first, char32_t second, const ClassicLine& line) {
        if (otherGender.contains(pairKey(first, second))) {
            return;
        }
        if (FeaturedName* name = feature(first, second)) {
            name->line = &line;
        }
    });
    // A reviewed name keeps the line it is given for, over the line the rules would pick.
    for (const ClassicName& name : pool_.classicNames) {
        if (suits(name.tendency, request.gender)) {
            if (FeaturedName* featured = feature(name.first, name.second, true)) {
                featured->line = name.line;
                featured->reviewed = true;
            }
        }
    }
    for (const PopularName& popular : popularNames_) {
        if (suits(popular.tendency, request.gender)) {
            if (FeaturedName* name = feature(popular.first, popular.second)) {
                name->given = true;
            }
        }
    }
}

} // namespace wuge
