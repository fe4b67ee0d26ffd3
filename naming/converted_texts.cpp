#include "converted_texts.h"

#include "reading/gbk_text.h"

#include <utility>

namespace wuge {

ConvertedTexts::ConvertedTexts(const SuggestionList& list, Conversion fromGbk, Conversion fromUtf8)
    : list_(list), fromGbk_(std::move(fromGbk)),
      fromUtf8_(std::move(fromUtf8)), surname_{fromGbk_(list.surname()),
                                               isValidGbk(list.surname())},
      surnamePinyin_{fromUtf8_(list.surnamePinyin()), isValidUtf8(list.surnamePinyin())},
      blank_(fromUtf8_(" ")), candidates_(list.candidateCount()) {}

const ConvertedTexts::Candidate& ConvertedTexts::candidate(std::uint32_t index) {
    Candidate& candidate = candidates_[index];
    if (!candidate.made) {
        const NameCandidate& of = list_.candidate(index);
        candidate.character = {fromGbk_(of.character), isValidGbk(of.character)};
        candidate.pinyin = {fromUtf8_(of.pinyin), isValidUtf8(of.pinyin)};
        candidate.meaning = fromUtf8_(of.meaning);
        candidate.made = true;
    }
    return candidate;
}

void ConvertedTexts::appendName(std::string& out, const ListedName& name) {
    // The surname, then each character of the given name (SuggestionList::fullNameOf).
    const std::size_t start = out.size();
    bool whole = surname_.whole;
    out += surname_.converted;
    for (std::size_t i = 0; i < list_.length() && whole; ++i) {
        const Piece& character = candidate(name.candidates[i]).character;
        whole = character.whole;
        out += character.converted;
    }
    if (!whole) {
        out.resize(start);
        out += fromGbk_(list_.fullNameOf(name));
    }
}

void ConvertedTexts::appendPinyin(std::string& out, const ListedName& name) {
    // The surname's, then a blank and each character's (SuggestionList::pinyinOf).
    const std::size_t start = out.size();
    bool whole = surnamePinyin_.whole;
    out += surnamePinyin_.converted;
    for (std::size_t i = 0; i < list_.length() && whole; ++i) {
        const Piece& pinyin = candidate(name.candidates[i]).pinyin;
        whole = pinyin.whole;
        out += blank_;
        out += pinyin.converted;
    }
    if (!whole) {
        out.resize(start);
        out += fromUtf8_(list_.pinyinOf(name));
    }
}

const std::string& ConvertedTexts::meaning(const ListedName& name, std::size_t place) {
    return candidate(name.candidates[place]).meaning;
}

} // namespace wuge
