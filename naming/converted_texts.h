#pragma once

#include "suggestion_list.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wuge {

// The texts of one list's lines, converted for one kind of output and each made once: a long
// list repeats its surname and its characters' pinyin and meanings on every line, and converting
// them costs more than writing them out. What it keeps grows with the list's candidates, never
// with the number of lines written. A conversion must depend on a text's bytes alone and work a
// character at a time, so that a text of whole characters (whole GBK, or valid UTF-8) converted
// in pieces gives the bytes of converting it whole; any other text is converted whole.
class ConvertedTexts {
public:
    using Conversion = std::function<std::string(std::string_view)>;

    // `fromGbk` converts a text of the list in GBK, `fromUtf8` one in UTF-8 (which may hold bytes
    // that are not).
    ConvertedTexts(const SuggestionList& list, Conversion fromGbk, Conversion fromUtf8);

    // The name's full name and its pinyin, as its suggestion holds them, converted.
    void appendName(std::string& out, const ListedName& name);
    void appendPinyin(std::string& out, const ListedName& name);
    // The meaning of the given name's character at `place` (0 or 1), converted.
    const std::string& meaning(const ListedName& name, std::size_t place);

    std::string fromGbk(std::string_view gbk) const { return fromGbk_(gbk); }
    std::string fromUtf8(std::string_view utf8) const { return fromUtf8_(utf8); }

private:
    // A text converted, and whether it is whole characters: then it converts alone as it does
    // within a longer text.
    struct Piece {
        std::string converted;
        bool whole = false;
    };
    struct Candidate {
        bool made = false;
        Piece character;
        Piece pinyin;
        std::string meaning;
    };
    const Candidate& candidate(std::uint32_t index);

    const SuggestionList& list_;
    Conversion fromGbk_;
    Conversion fromUtf8_;
    Piece surname_;
    Piece surnamePinyin_;
    std::string blank_; // the blank between two syllable groups of a pinyin, converted
    std::vector<Candidate> candidates_;
};

} // namespace wuge
