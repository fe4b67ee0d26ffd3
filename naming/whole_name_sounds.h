#pragma once

#include "name_pool.h"
#include "suggestion_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wuge {

// Keeps out the names that, read aloud whole, are heard as a word of
// NamePool::wholeNameWords (a brand, a place, an unkind word), with at most one syllable of
// another tone: the surname and the first character (彭博…, 曾媛 as 憎怨), the two characters
// of the given name (博朗, 博启 as 勃起), or all three (高露洁). A two-character given name may
// not start, after a surname of the same sound, with the given name of a famous person whose
// given name is one character (孟子…, 侯景…, 秦琼…). `members` are the candidates of each
// place; a first character so heard is marked as clashing with the surname, a pair as an
// ordinary word that no evidence spares. The family's generation character stands next to
// the surname whatever it sounds like, as it does for the other sound rules. The surname's
// sound counts for a one-character surname; a compound one is read in one word and only the
// given name is checked.
void markWholeNameSounds(SuggestionList::Parts& parts,
                         const std::array<std::vector<std::uint32_t>, 2>& members,
                         const NamePool& pool, std::size_t surnameLength);

} // namespace wuge
