#include "suggestion_list.h"

#include "pair_key.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace wuge {

namespace {

// Stands in for the second character of a one-character name, so one loop lists both lengths.
const std::vector<std::uint32_t> kNoSecondCharacter{0};

constexpr std::size_t kSpreadRows = 20;      // the first rows, where characters are spread out
constexpr std::size_t kLeadRows = 10;        // the rows a list of the classics leads with
constexpr std::uint64_t kWaitShare = 4;      // one name in this many may lead them
constexpr std::size_t kMostPerCharacter = 3; // names one character may stand in among them
constexpr std::size_t kSpreadPool = 400;     // names the first block gathers to spread from
constexpr std::uint64_t kWaitSeed = 0xC2B2AE3D27D4EB4Full; // not the order's own mix
// Names of a group held at once while a list is written out: a group of a large pool holds
// millions. About 15 MB while they are sorted.
constexpr std::size_t kMostNamesAtOnce = std::size_t{1} << 18;
// A group's keys are counted in 2^16 parts of their range at a time, from the top 16 bits.
constexpr int kSplitBits = 16;
constexpr int kFirstSplitShift = 64 - kSplitBits;

// The tone that every syllable of the surname has, if they all have one.
std::optional<int> commonTone(const std::vector<int>& tones) {
    if (tones.empty() || !std::ranges::all_of(tones, [&](int t) { return t == tones.front(); })) {
        return std::nullopt;
    }
    return tones.front();
}

// FNV-1a over the seed and the two code points: an order that looks random, the same every run.
std::uint64_t mixed(std::uint64_t seed, char32_t first, char32_t second) {
    std::uint64_t hash = 14695981039346656037ull ^ seed;
    for (const char32_t c : {first, second}) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (c >> shift) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// A number below `count` drawn from the mix, every bit of it stirred (the finalizer of
// SplitMix64): names whose code points are close would otherwise draw alike.
std::uint64_t drawn(std::uint64_t seed, char32_t first, char32_t second, std::uint64_t count) {
    std::uint64_t x = mixed(seed, first, second);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return (x ^ (x >> 31)) % count;
}

// Names whose outer grid is 凶 or 大凶 come after the rest of their evidence and band: it is the
// grid a parent reads as the name's own, after the heaven grid that the surname alone decides.
bool outerGridIsIll(const SuggestionScore& score) {
    static const GbkString ill = utf8ToGbk("凶");
    static const GbkString veryIll = utf8ToGbk("大凶");
    const GbkString& outer = score.verdicts[gridIndex(Grid::Outer)];
    return outer == ill || outer == veryIll;
}

// For each pair of tones (5 * first + second), the tone pairs, as bits numbered the same way,
// that differ from it in at most one tone.
constexpr std::size_t kTones = kToneCount;

constexpr auto kNearTones = [] {
    std::array<std::uint32_t, kTones * kTones> near{};
    for (std::size_t first = 0; first < kTones; ++first) {
        for (std::size_t second = 0; second < kTones; ++second) {
            for (std::size_t x = 0; x < kTones; ++x) {
                for (std::size_t y = 0; y < kTones; ++y) {
                    if ((x != first ? 1 : 0) + (y != second ? 1 : 0) <= 1) {
                        near[kTones * first + second] |= std::uint32_t{1} << (kTones * x + y);
                    }
                }
            }
        }
    }
    return near;
}();

std::uint32_t nearTones(int first, int second) {
    const auto tone = [](int t) {
        return static_cast<std::size_t>(std::clamp(t, 0, kToneCount - 1));
    };
    return kNearTones[kTones * tone(first) + tone(second)];
}

} // namespace

SuggestionList::SuggestionList(Parts parts) : parts_(std::move(parts)) {
    // Every value of the key's group fields that some name may have, in the key's order.
    std::map<std::uint32_t, Group> groups;
    const auto groupOf = [&](std::size_t pair, Evidence evidence) -> Group& {
        const SuggestionScore& score = parts_.pairs[pair].score;
        const RankKey key{score.score < kFirstClassFloor, evidence, bandOf(score.score),
                          outerGridIsIll(score)};
        Group& group = groups[key.group()];
        group.evidence = evidence;
        return group;
    };
    if (!parts_.classicsOnly) {
        for (std::size_t p = 0; p < parts_.pairs.size(); ++p) {
            if (parts_.length == 2) {
                groupOf(p, Evidence::Judged).pairs.push_back(p);
            }
            groupOf(p, Evidence::None).pairs.push_back(p);
        }
    }
    for (std::size_t s = 0; s < parts_.featured.size(); ++s) {
        const FeaturedName& name = parts_.featured[s];
        featuredKeys_.insert(pairKey(name.candidates[0], name.candidates[1]));
        if (parts_.classicsOnly && !name.line) {
            continue;
        }
        const Evidence evidence =
            name.given      ? Evidence::Given
            : name.reviewed ? Evidence::ReviewedClassic
                            : generatedEvidence(name.candidates[0], name.candidates[1],
                                                isRealName(name.candidates[0], name.candidates[1]));
        groupOf(name.pair, evidence).featured.push_back(s);
    }
    for (auto& [key, group] : groups) {
        groups_.push_back(std::move(group));
    }
    if (parts_.length == 2) {
        judgeableMembers_.resize(parts_.buckets.size());
        for (std::size_t k = 0; k < parts_.buckets.size(); ++k) {
            for (const std::uint32_t c : parts_.buckets[k].members) {
                for (std::size_t place = 0; place < 2; ++place) {
                    if (parts_.candidates[c].mayStandJudged[place]) {
                        judgeableMembers_[k][place].push_back(c);
                    }
                }
            }
        }
    }
}

bool SuggestionList::isRealName(std::uint32_t first, std::uint32_t second) const {
    return parts_.realGivenNames != nullptr &&
           parts_.realGivenNames->contains(
               pairKey(parts_.candidates[first].codePoint, parts_.candidates[second].codePoint));
}

Evidence SuggestionList::generatedEvidence(std::uint32_t first, std::uint32_t second,
                                           bool realName) const {
    if (parts_.length != 2) {
        return Evidence::None;
    }
    const NameCandidate& a = parts_.candidates[first];
    const NameCandidate& b = parts_.candidates[second];
    return judgedAName(a.traits, b.traits, a.facts[0], b.facts[1], realName) ? Evidence::Judged
                                                                             : Evidence::None;
}

bool SuggestionList::allowed(const Name& name) const {
    const NameCandidate& a = parts_.candidates[name.candidates[0]];
    if (a.clashesWithSurname) {
        return false;
    }
    const std::uint32_t secondSyllable =
        parts_.length == 2 ? parts_.candidates[name.candidates[1]].syllable : kNoSyllable;
    if (!parts_.famousSounds.empty() &&
        parts_.famousSounds.contains(pairKey(a.syllable, secondSyllable))) {
        return false;
    }
    if (parts_.length == 2) {
        const NameCandidate& b = parts_.candidates[name.candidates[1]];
        // A name with the sound of an everyday word is heard as the word, unless a report or a
        // line of the classics gives it as a name, or its characters are the word itself (the
        // ordinary words judge those).
        if (a.syllable < parts_.syllableCount && b.syllable < parts_.syllableCount &&
            (parts_.spokenTones[std::size_t{a.syllable} * parts_.syllableCount + b.syllable] &
             nearTones(a.tone, b.tone)) != 0 &&
            !name.featured &&
            !parts_.spokenPairs.contains(pairKey(name.candidates[0], name.candidates[1]))) {
            return false;
        }
        // One character twice only where the family's character asks for it; two characters
        // of one sound read as a stammer.
        if (name.candidates[0] == name.candidates[1] ||
            (a.syllable == b.syllable && !a.fixed && !b.fixed)) {
            return false;
        }
        if (parts_.anyGender && !name.reviewed && a.tendency != b.tendency &&
            a.tendency != Tendency::Neutral && b.tendency != Tendency::Neutral) {
            return false;
        }
        if (b.echoesSurname || parts_.illSoundingPairs.contains(pairKey(a.syllable, b.syllable))) {
            return false;
        }
        // Two characters of one rhyme run together (歆沁, 航朗), unless a reader has given
        // them as a name.
        if (a.rhyme == b.rhyme && !a.fixed && !b.fixed && !name.featured) {
            return false;
        }
        if (a.startsWord) {
            const auto word =
                parts_.ordinaryWords.find(pairKey(name.candidates[0], name.candidates[1]));
            if (word != parts_.ordinaryWords.end() && (!name.featured || word->second)) {
                return false;
            }
        }
    }
    if (parts_.mixedTones) {
        const std::optional<int> tone = commonTone(parts_.surnameTones);
        if (tone && a.tone == *tone &&
            (parts_.length == 1 || parts_.candidates[name.candidates[1]].tone == *tone)) {
            return false;
        }
    }
    return true;
}

template <typename Visit>
void SuggestionList::forEachName(std::size_t groupIndex, const Visit& visit) const {
    const Group& group = groups_[groupIndex];
    for (const std::size_t s : group.featured) {
        const FeaturedName& featured = parts_.featured[s];
        const Name name{
            {featured.pair, featured.candidates, featured.line},
            true,
            featured.reviewed,
            isRealName(featured.candidates[0], featured.candidates[1]),
            group.evidence}; // the constructor put each featured name in its evidence's group
        if (allowed(name) && !visit(name)) {
            return;
        }
    }
    const auto isFeatured = [&](std::uint32_t a, std::uint32_t b) {
        return parts_.candidates[a].startsFeatured && featuredKeys_.contains(pairKey(a, b));
    };
    // A group of judged names walks only the characters that may stand in one: most names of
    // its pairs are not judged, and are met again in the group without evidence.
    const bool judged = group.evidence == Evidence::Judged;
    for (const std::size_t p : group.pairs) {
        const auto& buckets = parts_.pairs[p].buckets;
        const std::vector<std::uint32_t>& firsts =
            judged ? judgeableMembers_[buckets[0]][0] : parts_.buckets[buckets[0]].members;
        const std::vector<std::uint32_t>& seconds = parts_.length != 2 ? kNoSecondCharacter
                                                    : judged ? judgeableMembers_[buckets[1]][1]
                                                             : parts_.buckets[buckets[1]].members;
        for (const std::uint32_t a : firsts) {
            for (const std::uint32_t b : seconds) {
                if (parts_.length == 2 && isFeatured(a, b)) {
                    continue;
                }
                // Real names count only for a pair that may be judged at all.
                const bool judgeable = parts_.length == 2 &&
                                       parts_.candidates[a].mayStandJudged[0] &&
                                       parts_.candidates[b].mayStandJudged[1];
                const bool realName = judgeable && isRealName(a, b);
                if ((judgeable ? generatedEvidence(a, b, realName) : Evidence::None) !=
                    group.evidence) {
                    continue;
                }
                const Name name{{static_cast<std::uint32_t>(p), {a, b}, nullptr},
                                false,
                                false,
                                realName,
                                group.evidence};
                if (allowed(name) && !visit(name)) {
                    return;
                }
            }
        }
    }
}

std::uint64_t SuggestionList::keyWithinGroup(const Name& name) const {
    const bool pair = parts_.length == 2;
    const NameCandidate& a = parts_.candidates[name.candidates[0]];
    const NameCandidate& b = parts_.candidates[name.candidates[pair ? 1 : 0]];
    const SuggestionScore& score = parts_.pairs[name.pair].score;
    const std::optional<int> surnameTone =
        parts_.surnameTones.empty() ? std::nullopt : std::optional(parts_.surnameTones.back());
    const auto twists = [](std::uint32_t initial, std::uint32_t nucleus,
                           const NameCandidate& next) {
        return initial != 0 && initial == next.initial && nucleus == next.nucleus;
    };
    PairFacts facts;
    if (pair) {
        const bool evidence =
            name.source != nullptr || name.evidence == Evidence::Given || name.realName;
        facts.relation = pairRelation(a.traits, b.traits, evidence);
        facts.grandStacked = a.traits.grand && b.traits.grand;
        facts.sceneryNoun = a.traits.nature && b.traits.scenery;
    }
    facts.smooth = !twists(parts_.surnameInitial, parts_.surnameNucleus, a) &&
                   !(pair && twists(a.initial, a.nucleus, b));
    facts.tonesApart =
        (surnameTone && a.tone != *surnameTone ? 1 : 0) + (pair && a.tone != b.tone ? 1 : 0);
    const std::uint64_t mix = mixed(parts_.orderSeed, a.codePoint, pair ? b.codePoint : 0);
    constexpr int kLineMixBits = 11;
    // The group's fields are left as they are: every name of the group shares them.
    RankKey key;
    key.merit = a.merit[0] + (pair ? b.merit[1] : 0) + pairMerit(facts);
    key.lineOrder =
        name.source != nullptr
            ? static_cast<std::uint32_t>((1u << kLineMixBits) | (mix >> (64 - kLineMixBits)))
            : 0;
    key.score = score.score;
    key.goodVerdicts = score.goodVerdicts;
    key.sancaiScore = score.sancaiScore;
    key.mix = static_cast<std::uint32_t>(mix >> 32);
    return key.withinGroup();
}

std::vector<SuggestionList::Name> SuggestionList::listGroup(std::size_t groupIndex,
                                                            std::uint64_t lowest,
                                                            std::uint64_t highest) const {
    std::vector<std::pair<std::uint64_t, Name>> keyed;
    forEachName(groupIndex, [&](const Name& name) {
        const std::uint64_t key = keyWithinGroup(name);
        if (key >= lowest && key <= highest) {
            keyed.emplace_back(key, name);
        }
        return true;
    });
    return sortedNames(keyed, SIZE_MAX);
}

std::optional<std::vector<SuggestionList::Name>>
SuggestionList::listWholeGroup(std::size_t groupIndex, std::size_t mostNames,
                               std::size_t first) const {
    std::vector<std::pair<std::uint64_t, Name>> keyed;
    bool whole = true;
    forEachName(groupIndex, [&](const Name& name) {
        whole = keyed.size() < mostNames;
        if (whole) {
            keyed.emplace_back(keyWithinGroup(name), name);
        }
        return whole;
    });
    if (!whole) {
        return std::nullopt;
    }
    return sortedNames(keyed, first);
}

std::vector<SuggestionList::Name>
SuggestionList::sortedNames(std::vector<std::pair<std::uint64_t, Name>>& keyed, std::size_t first) {
    // No two names of a group share their candidates, so the order is total: the first names
    // ordered alone come out as they do in the whole group ordered.
    const auto before = [](const auto& x, const auto& y) {
        if (x.first != y.first) {
            return x.first > y.first;
        }
        return x.second.candidates < y.second.candidates;
    };
    if (first < keyed.size()) {
        // The first names found apart from the rest, then put in order: cheaper than keeping
        // a heap of them when they are many.
        const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(first);
        std::nth_element(keyed.begin(), end, keyed.end(), before);
        keyed.resize(first);
    }
    std::sort(keyed.begin(), keyed.end(), before);
    std::vector<Name> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [unused, name] : keyed) {
        sorted.push_back(name);
    }
    return sorted;
}

std::vector<SuggestionList::KeyRange> SuggestionList::keyRanges(std::size_t groupIndex,
                                                                std::size_t mostNames) const {
    std::vector<KeyRange> ranges;
    splitKeys(groupIndex, {0, UINT64_MAX}, kFirstSplitShift, mostNames, ranges);
    return ranges;
}

void SuggestionList::splitKeys(std::size_t groupIndex, KeyRange range, int shift,
                               std::size_t mostNames, std::vector<KeyRange>& ranges) const {
    constexpr std::size_t kParts = std::size_t{1} << kSplitBits;
    std::vector<std::size_t> counts(kParts, 0);
    forEachName(groupIndex, [&](const Name& name) {
        const std::uint64_t key = keyWithinGroup(name);
        if (key >= range.lowest && key <= range.highest) {
            ++counts[static_cast<std::size_t>((key - range.lowest) >> shift)];
        }
        return true;
    });
    // From the greatest keys down, runs of parts that together hold few enough names; a part
    // that alone holds too many is split finer, down to single keys.
    const auto lowOf = [&](std::size_t p) { return range.lowest + (std::uint64_t{p} << shift); };
    const auto highOf = [&](std::size_t p) { return lowOf(p) + ((std::uint64_t{1} << shift) - 1); };
    for (std::size_t part = kParts; part > 0;) {
        const std::size_t high = --part;
        if (counts[high] > mostNames && shift > 0) {
            splitKeys(groupIndex, {lowOf(high), highOf(high)}, shift - kSplitBits, mostNames,
                      ranges);
            continue;
        }
        std::size_t held = counts[high];
        while (part > 0 && held + counts[part - 1] <= mostNames) {
            held += counts[--part];
        }
        if (held > 0) {
            ranges.push_back({lowOf(part), highOf(high)});
        }
    }
}

SuggestionList::Block SuggestionList::nextBlock(std::size_t& nextGroup, std::size_t offset) const {
    Block block{offset, {}};
    const bool first = offset == 0;
    while (nextGroup < groups_.size() &&
           (block.names.empty() || (first && block.names.size() < kSpreadPool))) {
        std::vector<Name> names = listGroup(nextGroup, 0, UINT64_MAX);
        ++nextGroup;
        block.names.insert(block.names.end(), names.begin(), names.end());
    }
    if (first) {
        diversityPass(block.names);
    }
    return block;
}

void SuggestionList::diversityPass(std::vector<Name>& names) const {
    // Fill the first rows one at a time with the best name whose characters are not yet in too
    // many of them; the names passed over follow in their order. Characters are told apart by
    // their code points: a character may stand in the pool once for each place it takes.
    std::map<std::uint32_t, std::size_t> uses;
    std::vector<Name> first;
    std::vector<bool> taken(names.size(), false);
    std::set<std::pair<std::uint32_t, std::uint32_t>> chosen;
    const auto codeOf = [&](const Name& name, std::size_t i) -> std::uint32_t {
        return parts_.candidates[name.candidates[i]].codePoint;
    };
    // A name read aloud without its tones (恒浩 and 恒昊, 瑞辰 and 瑞晨 are one name to the ear).
    std::set<std::pair<std::uint32_t, std::uint32_t>> sounds;
    const auto soundOf = [&](const Name& name) {
        return std::pair(parts_.candidates[name.candidates[0]].syllable,
                         parts_.length == 2 ? parts_.candidates[name.candidates[1]].syllable
                                            : std::uint32_t{0});
    };
    const auto fits = [&](const Name& name) {
        // Not both orders of one pair among the first rows, nor two names of one sound.
        if (parts_.length == 2 && chosen.contains({codeOf(name, 1), codeOf(name, 0)})) {
            return false;
        }
        // (Lists of the classics keep their lines' pairs: they are few, and spread by their own
        // rule below.)
        if (!parts_.classicsOnly && sounds.contains(soundOf(name))) {
            return false;
        }
        for (std::size_t i = 0; i < parts_.length; ++i) {
            if (!parts_.candidates[name.candidates[i]].fixed &&
                uses[codeOf(name, i)] >= kMostPerCharacter) {
                return false;
            }
        }
        return true;
    };
    // In a list of the classics alone, three names in four (drawn by surname and gender) wait until
    // the first ten rows are filled: surnames of one stroke count share every score and would
    // otherwise all lead with the same few lines. The waiting names follow right after.
    const auto waits = [&](const Name& name) {
        return parts_.classicsOnly && parts_.length == 2 &&
               drawn(parts_.leadSeed ^ kWaitSeed, parts_.candidates[name.candidates[0]].codePoint,
                     parts_.candidates[name.candidates[1]].codePoint, kWaitShare) != 0;
    };
    const auto take = [&](std::size_t i) {
        for (std::size_t k = 0; k < parts_.length; ++k) {
            ++uses[codeOf(names[i], k)];
        }
        if (parts_.length == 2) {
            chosen.insert({codeOf(names[i], 0), codeOf(names[i], 1)});
        }
        sounds.insert(soundOf(names[i]));
        first.push_back(names[i]);
        taken[i] = true;
    };
    // The lead rows: a waiting name gives way to every name that does not wait.
    for (const bool waiting : {false, true}) {
        for (std::size_t i = 0; i < names.size() && first.size() < kLeadRows; ++i) {
            if (!taken[i] && waits(names[i]) == waiting && fits(names[i])) {
                take(i);
            }
        }
    }
    for (std::size_t i = 0; i < names.size() && first.size() < kSpreadRows; ++i) {
        if (!taken[i] && fits(names[i])) {
            take(i);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!taken[i]) {
            first.push_back(names[i]);
        }
    }
    names = std::move(first);
}

bool SuggestionList::listMore() const {
    if (nextGroup_ >= groups_.size()) {
        return false;
    }
    const std::size_t offset =
        blocks_.empty() ? 0 : blocks_.back().offset + blocks_.back().names.size();
    Block block = nextBlock(nextGroup_, offset);
    if (!block.names.empty()) {
        blocks_.push_back(std::move(block));
    }
    return true;
}

std::size_t SuggestionList::size() const {
    while (listMore()) {
    }
    return blocks_.empty() ? 0 : blocks_.back().offset + blocks_.back().names.size();
}

const SuggestionList::Name& SuggestionList::nameAt(std::size_t row) const {
    while (blocks_.empty() || blocks_.back().offset + blocks_.back().names.size() <= row) {
        if (!listMore()) {
            throw std::out_of_range("no suggestion at this row");
        }
    }
    const auto found = std::ranges::upper_bound(blocks_, row, {}, &Block::offset);
    const Block& block = *(found - 1);
    return block.names[row - block.offset];
}

Suggestion SuggestionList::at(std::size_t row) const {
    return suggestion(nameAt(row));
}

std::string SuggestionList::pinyinAt(std::size_t row) const {
    return pinyinOf(nameAt(row));
}

std::vector<Suggestion> SuggestionList::first(std::size_t count) const {
    std::vector<Suggestion> names;
    forEach(count, [&](const Suggestion& s) {
        names.push_back(s);
        return true;
    });
    return names;
}

void SuggestionList::forEach(std::size_t count,
                             const std::function<bool(const Suggestion&)>& visit) const {
    forEachListed(count, [&](const ListedName& name) { return visit(suggestion(name)); });
}

void SuggestionList::forEachListed(std::size_t count,
                                   const std::function<bool(const ListedName&)>& visit) const {
    std::size_t row = 0;
    for (const Block& block : blocks_) {
        for (const Name& name : block.names) {
            if (row == count || !visit(name)) {
                return;
            }
            ++row;
        }
    }
    // Past what is listed: list on without keeping what is visited, a large group a range of
    // its keys at a time, so that the memory held does not grow with the count.
    std::size_t nextGroup = nextGroup_;
    std::size_t group = 0;
    std::vector<KeyRange> ranges; // of `group`, still to list, the greatest keys last
    std::vector<Name> names;      // listed and not yet visited
    bool spreading = false;       // gathering the first block, which the diversity pass reorders
    const auto listMoreNames = [&] {
        if (ranges.empty()) {
            if (nextGroup == groups_.size()) {
                return false;
            }
            group = nextGroup++;
            // Most groups are listed in one pass; only one too large to hold is counted and
            // listed a range of its keys at a time.
            // Of the last group a list reaches, only the names it shows are put in order.
            const std::size_t shown = spreading ? SIZE_MAX : count - row - names.size();
            if (auto whole = listWholeGroup(group, kMostNamesAtOnce, shown)) {
                if (names.empty()) {
                    names = std::move(*whole);
                } else {
                    names.insert(names.end(), whole->begin(), whole->end());
                }
                return true;
            }
            ranges = keyRanges(group, kMostNamesAtOnce);
            std::reverse(ranges.begin(), ranges.end());
            if (ranges.empty()) {
                return true;
            }
        }
        const KeyRange range = ranges.back();
        ranges.pop_back();
        const std::vector<Name> listed = listGroup(group, range.lowest, range.highest);
        names.insert(names.end(), listed.begin(), listed.end());
        return true;
    };
    if (blocks_.empty() && nextGroup < groups_.size()) {
        // The first block as nextBlock gathers it; of a large group, enough of its first names
        // to spread the first rows from.
        spreading = true;
        while ((names.empty() ||
                (names.size() < kSpreadPool && (!ranges.empty() || nextGroup < groups_.size()))) &&
               listMoreNames()) {
        }
        diversityPass(names);
        spreading = false;
    }
    do {
        for (const Name& name : names) {
            if (row == count || !visit(name)) {
                return;
            }
            ++row;
        }
        names.clear();
    } while (row < count && listMoreNames());
}

GbkString SuggestionList::fullNameOf(const ListedName& name) const {
    GbkString fullName = parts_.surname;
    for (std::size_t i = 0; i < parts_.length; ++i) {
        fullName += parts_.candidates[name.candidates[i]].character;
    }
    return fullName;
}

std::string SuggestionList::pinyinOf(const ListedName& name) const {
    std::string pinyin = parts_.surnamePinyin;
    for (std::size_t i = 0; i < parts_.length; ++i) {
        pinyin += ' ';
        pinyin += parts_.candidates[name.candidates[i]].pinyin;
    }
    return pinyin;
}

Suggestion SuggestionList::suggestion(const ListedName& name) const {
    Suggestion suggestion;
    suggestion.pinyin = pinyinOf(name);
    suggestion.meanings.reserve(parts_.length);
    suggestion.elements.reserve(parts_.length);
    for (std::size_t i = 0; i < parts_.length; ++i) {
        const NameCandidate& candidate = parts_.candidates[name.candidates[i]];
        suggestion.givenName += candidate.character;
        suggestion.meanings.push_back(candidate.meaning);
        suggestion.elements.push_back(candidate.element);
    }
    suggestion.fullName = parts_.surname + suggestion.givenName;
    suggestion.score = parts_.pairs[name.pair].score;
    suggestion.source = name.source;
    return suggestion;
}

} // namespace wuge
