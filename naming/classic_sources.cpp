#include "classic_sources.h"

#include "pair_key.h"
#include "reading/utf8_text.h"

#include <algorithm>
#include <string_view>

namespace wuge {

namespace {

// CJK Unified Ideographs and Extension A, the Compatibility Ideographs, Extensions B to H.
bool isHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x323AF);
}

// A character that may stand in a name, and its place in its sentence counted in code points.
struct Placed {
    std::size_t place;
    char32_t character;
};

// One line where a pair stands. The rank orders the lines of one pair: the collection, then the
// line. A table has far fewer than 2^40 lines, and so fewer collections than 2^24, so the two fit
// one number.
struct Candidate {
    std::uint64_t pair;
    std::uint64_t rank;

    bool operator<(const Candidate& other) const {
        return pair != other.pair ? pair < other.pair : rank < other.rank;
    }
};

// Words of classical verse that read with the character after them: 初 (just, first: 雨初晴),
// 言 (a particle: 星言夙驾), 如 and 若 (like: 颜如舜华), 安 (how: 列星安陈), 和 (and:
// 风和雨). Before another character of their sentence they belong to it, so they end no name
// there (美如玉 still gives 如玉, and 如圭如璧 gives 如璧). So do 正 (just: 亭皋正望), 尔 (your:
// 启尔宇) and numbers, which count what follows (书万本).
constexpr std::u32string_view kLeaningForward = U"初言如若安和正尔一二三四五六七八九十百千万两";
// Within a sentence 和 and 及 join the words on either side, so they start no name there either;
// at its start they are words of their own (和乐且湛).
constexpr std::u32string_view kJoining = U"和及";
// Particles of verse, which stand in no name: 之 (启之), 斯 (斯翼), 维 (维谷), 攸 (万寿攸酢),
// 为 (人之为言), 兮, 其, 以 (以青) …; and 可 (can: 亦可畏, 了可悟) and 亦 (also), which lean on
// the verb beside them.
constexpr std::u32string_view kParticles = U"以之其而于乃所兮也者焉哉乎矣斯维攸为可亦";
// Words that start no name: the pronouns of verse, 尔 (尔成), 君 (君欣欣), 伊 (伊濯); 与 (and,
// with); 言 (a particle, or to speak: 薄言采之); 念 (to long for what follows: 念利名, 念岭海);
// 克 (can: 其德克明, 克昌厥后); 安, 宁 and 岂 (how: 高山安可仰, 西施宁久微); 令 (to make:
// 令海若舞); 愿 (to wish for what follows: 愿同尘与灰); and numbers, which count what follows
// (一苇, 一鹭, 一壑). 子 and 思 start names as often as they straddle (子衿 but 子兴视夜, 思齐 but
// 思乐泮水), so classics_straddles.tsv names their straddling pairs one by one.
constexpr std::u32string_view kStartsNoName =
    U"与尔君伊吾余汝言念克安宁岂令愿一二三四五六七八九十百千万两";

bool among(std::u32string_view characters, char32_t c) {
    return characters.find(c) != std::u32string_view::npos;
}

// A line of regular verse of four to seven characters falls into feet of two, the last three
// characters making one foot (长风|吹林|雨堕瓦, 微雨|燕双飞): a pair that starts on the second
// character of a two-character foot straddles two feet (林雨, 雨燕). Particles (兮, 之, 乎而)
// break the metre, so a sentence with one is left to the other rules.
bool straddlesFeet(const std::vector<char32_t>& characters, std::size_t at) {
    constexpr std::size_t kShortest = 4;
    constexpr std::size_t kLongest = 7;
    constexpr std::size_t kLastFoot = 3;
    const std::size_t length = characters.size();
    if (length < kShortest || length > kLongest ||
        std::ranges::any_of(characters, [](char32_t c) { return among(kParticles, c); })) {
        return false;
    }
    const std::size_t feetOfTwo = length == kShortest || length == 6 ? length : length - kLastFoot;
    return at % 2 == 1 && at < feetOfTwo;
}

constexpr int kLineBits = 40;
constexpr std::uint64_t kLineMask = (std::uint64_t{1} << kLineBits) - 1;

std::uint64_t rankOf(std::size_t collection, std::size_t line) {
    return (std::uint64_t{collection} << kLineBits) | std::uint64_t{line};
}

// Calls `sentence` with the Han characters of each sentence of `text` that no spoiling character
// spoils, and those of them that may stand in a name, in order.
template <typename Sentence>
void forEachSentence(std::string_view text, const std::function<bool(char32_t)>& allowed,
                     const std::function<bool(char32_t)>& spoils, Sentence&& sentence) {
    std::vector<char32_t> characters;
    std::vector<Placed> placed;
    bool spoiled = false;
    const auto end = [&] {
        if (!spoiled) {
            sentence(characters, placed);
        }
        characters.clear();
        placed.clear();
        spoiled = false;
    };
    for (std::size_t byte = 0; byte < text.size();) {
        const auto [length, character] = decodeUtf8(text, byte);
        byte += length == 0 ? 1 : length;
        if (length == 0 || !isHan(character)) {
            end();
            continue;
        }
        spoiled = spoiled || (spoils && spoils(character));
        if (allowed(character)) {
            placed.push_back({characters.size(), character});
        }
        characters.push_back(character);
    }
    end();
}

} // namespace

bool holdsSideBySide(std::string_view line, char32_t first, char32_t second) {
    bool found = false;
    forEachSentence(
        line, [](char32_t) { return true; }, {},
        [&](const std::vector<char32_t>& characters, const std::vector<Placed>&) {
            for (std::size_t i = 1; i < characters.size() && !found; ++i) {
                found = characters[i - 1] == first && characters[i] == second;
            }
        });
    return found;
}

std::vector<std::uint64_t> sideBySidePairs(std::string_view line) {
    std::vector<std::uint64_t> pairs;
    forEachSentence(
        line, [](char32_t) { return true; }, {},
        [&](const std::vector<char32_t>& characters, const std::vector<Placed>&) {
            for (std::size_t i = 1; i < characters.size(); ++i) {
                pairs.push_back(pairKey(characters[i - 1], characters[i]));
            }
        });
    return pairs;
}

std::vector<MinedPair> mineClassicPairs(const std::vector<ClassicLine>& lines,
                                        const std::function<bool(char32_t)>& allowed,
                                        const std::function<bool(char32_t)>& spoils,
                                        const std::function<bool(char32_t, char32_t)>& isWord,
                                        const std::function<bool(char32_t, char32_t)>& straddles) {
    // Whether the characters at `at` and `at` + 1 form a word of the sentence.
    const auto wordAt = [&](const std::vector<char32_t>& characters, std::size_t at) {
        return isWord && at + 1 < characters.size() && isWord(characters[at], characters[at + 1]);
    };
    std::vector<std::string_view> collections;
    std::vector<Candidate> candidates;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const ClassicLine& row = lines[line];
        const auto known = std::ranges::find(collections, row.collection);
        const auto collection = static_cast<std::size_t>(known - collections.begin());
        if (known == collections.end()) {
            collections.emplace_back(row.collection);
        }
        forEachSentence(
            row.line, allowed, spoils,
            [&](const std::vector<char32_t>& characters, const std::vector<Placed>& placed) {
                for (std::size_t i = 1; i < placed.size(); ++i) {
                    const std::size_t at = placed[i - 1].place;
                    if (placed[i].place != at + 1) {
                        continue;
                    }
                    // 念佳人 reads 念|佳人: a character that makes a word with its
                    // other neighbour is no part of a name with this one.
                    const bool split =
                        (at > 0 && wordAt(characters, at - 1)) || wordAt(characters, at + 1);
                    const bool leansOn =
                        at + 2 < characters.size() && among(kLeaningForward, characters[at + 1]);
                    const bool joins = at > 0 && among(kJoining, characters[at]);
                    // A doubled character is a word of its own (湛湛, 优优): its half belongs to
                    // it.
                    const bool doubled =
                        (at > 0 && characters[at - 1] == characters[at]) ||
                        (at + 2 < characters.size() && characters[at + 2] == characters[at + 1]);
                    if (straddlesFeet(characters, at) || among(kStartsNoName, characters[at]) ||
                        among(kParticles, characters[at]) ||
                        among(kParticles, characters[at + 1]) || leansOn || joins || doubled ||
                        (straddles && straddles(characters[at], characters[at + 1]))) {
                        continue;
                    }
                    if (!split || wordAt(characters, at)) {
                        candidates.push_back({pairKey(placed[i - 1].character, placed[i].character),
                                              rankOf(collection, line)});
                    }
                }
            });
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<MinedPair> pairs;
    for (const Candidate& candidate : candidates) {
        if (pairs.empty() || pairs.back().pair != candidate.pair) {
            pairs.push_back({candidate.pair, static_cast<std::size_t>(candidate.rank & kLineMask)});
        }
    }
    return pairs;
}

std::optional<std::size_t> lineInPoem(const std::vector<ClassicLine>& lines, char32_t first,
                                      char32_t second, std::string_view collection,
                                      std::string_view title, std::string_view author) {
    const auto found = std::ranges::find_if(lines, [&](const ClassicLine& row) {
        // The title first: most lines share their collection with the poem asked for.
        return row.title == title && row.collection == collection && row.author == author &&
               holdsSideBySide(row.line, first, second);
    });
    if (found == lines.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - lines.begin());
}

ClassicSources::ClassicSources(std::vector<ClassicLine> lines,
                               const std::function<bool(char32_t)>& allowed,
                               const std::function<bool(char32_t)>& spoils,
                               const std::function<bool(char32_t, char32_t)>& isWord,
                               const std::function<bool(char32_t, char32_t)>& straddles)
    : lines_(std::move(lines)),
      pairs_(mineClassicPairs(lines_, allowed, spoils, isWord, straddles)) {
    pairs_.shrink_to_fit();
}

ClassicSources::ClassicSources(std::vector<ClassicLine> lines, std::vector<MinedPair> pairs)
    : lines_(std::move(lines)) {
    std::erase_if(pairs, [&](const MinedPair& mined) { return mined.line >= lines_.size(); });
    std::sort(pairs.begin(), pairs.end(), [](const MinedPair& a, const MinedPair& b) {
        return a.pair != b.pair ? a.pair < b.pair : a.line < b.line;
    });
    for (const MinedPair& mined : pairs) {
        if (pairs_.empty() || pairs_.back().pair != mined.pair) {
            pairs_.push_back(mined);
        }
    }
}

const ClassicLine* ClassicSources::find(char32_t first, char32_t second) const {
    const std::uint64_t pair = pairKey(first, second);
    const auto found = std::ranges::lower_bound(pairs_, pair, {}, &MinedPair::pair);
    if (found == pairs_.end() || found->pair != pair) {
        return nullptr;
    }
    return &lines_[found->line];
}

const ClassicLine* ClassicSources::findInPoem(char32_t first, char32_t second,
                                              std::string_view collection, std::string_view title,
                                              std::string_view author) const {
    const auto line = lineInPoem(lines_, first, second, collection, title, author);
    return line ? &lines_[*line] : nullptr;
}

void ClassicSources::forEachPair(
    const std::function<void(char32_t, char32_t, const ClassicLine&)>& visit) const {
    for (const MinedPair& source : pairs_) {
        visit(static_cast<char32_t>(source.pair >> 32), static_cast<char32_t>(source.pair),
              lines_[source.line]);
    }
}

} // namespace wuge
