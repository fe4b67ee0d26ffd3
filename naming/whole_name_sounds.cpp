#include "whole_name_sounds.h"

#include "pair_key.h"
#include "pinyin_tone.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wuge {

namespace {

constexpr std::size_t kCharacterBytes = 2;

struct Syllable {
    std::string sound; // toneless
    int tone = 0;
};

std::vector<Syllable> syllablesOf(std::string_view pinyin) {
    std::vector<Syllable> syllables;
    std::size_t start = 0;
    while (start < pinyin.size()) {
        const std::size_t end = std::min(pinyin.find(' ', start), pinyin.size());
        if (end > start) {
            const std::string_view text = pinyin.substr(start, end - start);
            syllables.push_back({tonelessPinyin(text), pinyinTones(text, 1).front()});
        }
        start = end + 1;
    }
    return syllables;
}

const std::string* readingOf(const std::unordered_map<GbkString, std::string>& table,
                             const GbkString& key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

int toneChanges(int tone, const Syllable& syllable) {
    return tone == syllable.tone ? 0 : 1;
}

} // namespace

void markWholeNameSounds(SuggestionList::Parts& parts,
                         const std::array<std::vector<std::uint32_t>, 2>& members,
                         const NamePool& pool, std::size_t surnameLength) {
    // The candidates of each place by their toneless syllable.
    std::array<std::unordered_map<std::string, std::vector<std::uint32_t>>, 2> bySound;
    for (std::size_t place = 0; place < 2; ++place) {
        for (const std::uint32_t c : members[place]) {
            bySound[place][tonelessPinyin(parts.candidates[c].pinyin)].push_back(c);
        }
    }
    static const std::vector<std::uint32_t> none;
    const auto candidatesOf = [&](std::size_t place,
                                  const std::string& sound) -> const std::vector<std::uint32_t>& {
        const auto found = bySound[place].find(sound);
        return found == bySound[place].end() ? none : found->second;
    };
    const std::vector<Syllable> surname =
        surnameLength == 1 ? syllablesOf(parts.surnamePinyin) : std::vector<Syllable>{};
    const bool soundedSurname = surname.size() == 1;
    const auto markFirst = [&](const Syllable& syllable, int changesLeft) {
        for (const std::uint32_t c : candidatesOf(0, syllable.sound)) {
            NameCandidate& candidate = parts.candidates[c];
            if (!candidate.fixed && toneChanges(candidate.tone, syllable) <= changesLeft) {
                candidate.clashesWithSurname = true;
            }
        }
    };
    const auto markPairs = [&](const Syllable& first, const Syllable& second, int changesLeft) {
        for (const std::uint32_t x : candidatesOf(0, first.sound)) {
            const int changes = toneChanges(parts.candidates[x].tone, first);
            if (changes > changesLeft) {
                continue;
            }
            for (const std::uint32_t y : candidatesOf(1, second.sound)) {
                if (changes + toneChanges(parts.candidates[y].tone, second) <= changesLeft) {
                    parts.candidates[x].startsWord = true;
                    parts.ordinaryWords.insert_or_assign(pairKey(x, y), true);
                }
            }
        }
    };
    for (const std::string& pinyin : pool.wholeNameWords) {
        const std::vector<Syllable> word = syllablesOf(pinyin);
        const bool afterSurname =
            soundedSurname && word.size() >= 2 && word[0].sound == surname[0].sound;
        const int changesLeft = 1 - (afterSurname ? toneChanges(surname[0].tone, word[0]) : 0);
        if (word.size() == 2) {
            if (afterSurname) {
                markFirst(word[1], changesLeft);
            }
            if (parts.length == 2) {
                markPairs(word[0], word[1], 1);
            }
        } else if (word.size() == 3 && afterSurname && parts.length == 2) {
            markPairs(word[1], word[2], changesLeft);
        }
    }
    if (!soundedSurname || parts.length != 2) {
        return;
    }
    // A famous name of the surname and one character: its sound after the surname, whatever the
    // tones, as the famous full names are matched.
    for (const GbkString& famous : pool.famousFullNames) {
        if (famous.size() != 2 * kCharacterBytes) {
            continue;
        }
        const GbkString famousSurname = famous.substr(0, kCharacterBytes);
        const std::string* surnameReading = readingOf(pool.surnameReadings, famousSurname);
        if (surnameReading == nullptr) {
            surnameReading = pool.readings.find(famousSurname);
        }
        const std::string* given = pool.readings.find(famous.substr(kCharacterBytes));
        if (surnameReading == nullptr || given == nullptr ||
            tonelessPinyin(*surnameReading) != surname[0].sound) {
            continue;
        }
        for (const std::uint32_t c : candidatesOf(0, tonelessPinyin(*given))) {
            if (!parts.candidates[c].fixed) {
                parts.candidates[c].clashesWithSurname = true;
            }
        }
    }
}

} // namespace wuge
