#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wuge {

// Texts converted once each: the keys, verdicts, elements and interpretations come back reading
// after reading, and converting them costs more than looking up what was made before. A
// conversion must depend on the text's bytes alone. Bounded: it keeps at most `maxTexts` texts
// of at most `maxTextBytes` each, and starts again empty when full; a longer text is converted
// every time.
template <typename Converted = std::string> class ConvertedTextCache {
public:
    ConvertedTextCache(std::size_t maxTexts, std::size_t maxTextBytes)
        : maxTexts_(maxTexts), maxTextBytes_(maxTextBytes) {}

    // The converted text, valid until the next call.
    template <typename Convert>
    const Converted& get(std::string_view text, const Convert& convert) {
        if (text.size() > maxTextBytes_) {
            unkept_ = convert(text);
            return unkept_;
        }
        if (const auto found = texts_.find(text); found != texts_.end()) {
            return found->second;
        }
        if (texts_.size() >= maxTexts_) {
            texts_.clear();
        }
        return texts_.emplace(text, convert(text)).first->second;
    }

private:
    // Hashes the length and the first bytes only: the cached texts already differ there, and a
    // full hash would read the whole of every long interpretation on every lookup. Texts alike
    // in those bytes merely share a bucket, where they are compared whole.
    struct LeadingBytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            constexpr std::size_t kHashedBytes = 32;
            const std::size_t lead =
                std::hash<std::string_view>{}(text.substr(0, std::min(text.size(), kHashedBytes)));
            return lead ^ std::hash<std::size_t>{}(text.size());
        }
    };

    std::size_t maxTexts_;
    std::size_t maxTextBytes_;
    Converted unkept_;
    std::unordered_map<std::string, Converted, LeadingBytesHash, std::equal_to<>> texts_;
};

} // namespace wuge
