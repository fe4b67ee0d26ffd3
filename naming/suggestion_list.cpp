#include "suggestion_list.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace wuge {

namespace {

// Stands in for the second character of a one-character name, so one loop lists both lengths.
const std::vector<std::uint32_t> kNoSecondCharacter{0};

// The tone that every syllable of the surname has, if they all have one.
std::optional<int> commonTone(const std::vector<int>& tones) {
    if (tones.empty() || !std::ranges::all_of(tones, [&](int t) { return t == tones.front(); })) {
        return std::nullopt;
    }
    return tones.front();
}

auto rankKey(const SuggestionScore& score) {
    // Higher is better in each part; compared in this order.
    return std::tuple(score.score, score.goodVerdicts, score.sancaiScore);
}

} // namespace

SuggestionList::SuggestionList(Parts parts) : parts_(std::move(parts)) {
    auto& pairs = parts_.pairs;
    std::ranges::stable_sort(pairs, [](const ScoredPair& a, const ScoredPair& b) {
        return rankKey(a.score) > rankKey(b.score);
    });
    for (std::size_t first = 0; first < pairs.size();) {
        Group group{first, first, size_, 0};
        while (group.endPair < pairs.size() &&
               rankKey(pairs[group.endPair].score) == rankKey(pairs[first].score)) {
            group.count += countNames(pairs[group.endPair]);
            ++group.endPair;
        }
        first = group.endPair;
        if (group.count > 0) {
            size_ += group.count;
            groups_.push_back(group);
        }
    }
    listed_.resize(groups_.size());
    isListed_.resize(groups_.size(), false);
}

std::size_t SuggestionList::countNames(const ScoredPair& pair) const {
    const StrokeBucket& first = parts_.buckets[pair.buckets[0]];
    std::size_t all = first.members.size();
    std::size_t alike = 0;
    const std::optional<int> tone = commonTone(parts_.surnameTones);
    if (tone) {
        alike = first.membersByTone[static_cast<std::size_t>(*tone)];
    }
    if (parts_.length == 2) {
        const StrokeBucket& second = parts_.buckets[pair.buckets[1]];
        all *= second.members.size();
        alike *= tone ? second.membersByTone[static_cast<std::size_t>(*tone)] : 0;
    }
    return parts_.mixedTones ? all - alike : all;
}

bool SuggestionList::tonesAllAlike(const Name& name) const {
    const std::optional<int> tone = commonTone(parts_.surnameTones);
    if (!tone) {
        return false;
    }
    for (std::size_t i = 0; i < parts_.length; ++i) {
        if (parts_.candidates[name.candidates[i]].tone != *tone) {
            return false;
        }
    }
    return true;
}

const std::vector<SuggestionList::Name>& SuggestionList::namesOf(std::size_t group) const {
    auto& names = listed_[group];
    if (isListed_[group]) {
        return names;
    }
    const Group& range = groups_[group];
    names.reserve(range.count);
    for (std::size_t p = range.firstPair; p < range.endPair; ++p) {
        const auto& buckets = parts_.pairs[p].buckets;
        const auto& firsts = parts_.buckets[buckets[0]].members;
        const auto& seconds =
            parts_.length == 2 ? parts_.buckets[buckets[1]].members : kNoSecondCharacter;
        for (const std::uint32_t a : firsts) {
            for (const std::uint32_t b : seconds) {
                const Name name{static_cast<std::uint32_t>(p), {a, b}};
                if (!parts_.mixedTones || !tonesAllAlike(name)) {
                    names.push_back(name);
                }
            }
        }
    }
    const auto order = [this](const Name& name) {
        const NameCandidate& a = parts_.candidates[name.candidates[0]];
        if (parts_.length == 1) {
            return std::tuple(a.commonness, a.codePoint, char32_t{0});
        }
        const NameCandidate& b = parts_.candidates[name.candidates[1]];
        return std::tuple(a.commonness + b.commonness, a.codePoint, b.codePoint);
    };
    std::ranges::sort(names, [&](const Name& x, const Name& y) { return order(x) < order(y); });
    isListed_[group] = true;
    return names;
}

Suggestion SuggestionList::at(std::size_t row) const {
    const auto found = std::ranges::upper_bound(groups_, row, {}, &Group::offset);
    const auto group = static_cast<std::size_t>(found - groups_.begin()) - 1;
    const Name& name = namesOf(group)[row - groups_[group].offset];

    Suggestion suggestion;
    suggestion.pinyin = parts_.surnamePinyin;
    for (std::size_t i = 0; i < parts_.length; ++i) {
        const NameCandidate& candidate = parts_.candidates[name.candidates[i]];
        suggestion.givenName += candidate.character;
        suggestion.pinyin += ' ';
        suggestion.pinyin += candidate.pinyin;
    }
    suggestion.fullName = parts_.surname + suggestion.givenName;
    suggestion.score = parts_.pairs[name.pair].score;
    return suggestion;
}

std::vector<Suggestion> SuggestionList::first(std::size_t count) const {
    std::vector<Suggestion> names;
    const std::size_t n = std::min(count, size_);
    names.reserve(n);
    for (std::size_t row = 0; row < n; ++row) {
        names.push_back(at(row));
    }
    return names;
}

} // namespace wuge
