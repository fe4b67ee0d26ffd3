#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wuge {

// The texts of one list converted once each, by their bytes: a long list repeats its characters,
// verdicts, keys and meanings on every line, and converting them costs more than finding them.
// What it keeps grows with the distinct texts, never with the length of the list. The
// conversion must depend on the text's bytes alone.
class ConvertedTexts {
public:
    explicit ConvertedTexts(std::function<std::string(std::string_view)> convert);

    const std::string& operator()(std::string_view text);

    // The full name of a suggestion (GBK), converted by its surname and each of its given
    // name's characters where they are whole GBK characters, which gives the bytes of
    // converting it whole; converted whole otherwise.
    std::string name(std::string_view fullName, std::string_view givenName);

private:
    // A surname or a character of a name, converted, and whether it is whole GBK characters.
    struct Piece {
        std::string converted;
        bool wholeGbk = false;
    };
    const Piece& piece(std::string_view gbk);

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::function<std::string(std::string_view)> convert_;
    // A character, a verdict or a key fits a number (its length, then its bytes), found fastest.
    std::unordered_map<std::uint64_t, std::string> short_;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> long_;
    std::unordered_map<std::uint64_t, Piece> pieces_; // of names, by number as above
};

} // namespace wuge
