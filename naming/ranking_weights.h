#pragma once

namespace wuge {

// Every weight of a suggested name's merit, the part of its ranking key (rank_key.h) that weighs
// its characters and its pair: a greater merit comes first within its group. Change a weight
// here and the whole ranking follows; a new consideration is one more member here and one more
// term in characterMerit or pairMerit.
struct RankingWeights {
    // Each character.
    int perGrade = 2;               // each grade as a name character (1 rare to 3 most used)
    int leansToRequestedGender = 1; // the lexicon gives it to the requested gender
    // Reads as a name of the parents' or grandparents' generation; in a boy's name also a
    // character the reviewed leans mark so (晓东, 青松).
    int dated = -3;
    int usualPlace = 1;    // real names hold it mostly where it stands
    int againstPlace = -4; // real names seldom hold it where it stands (尧楷, 翔浩)
    // The names parents give hold it where it stands mostly for the other gender (雨 ending a
    // boy's name, 涵 ending one), or the reviewed leans say a boy's name reads as a girl's with
    // it there (浩雨, 俊琦, 岚 alone).
    int leansToOtherGenderHere = -5;
    // It carries an element the birth chart favours (喜用神), or the parent chose: a preference
    // within the group, never a filter.
    int favourableElement = 3;

    // The pair.
    int relatedPair = 4;   // the two belong together (see pair_judgement.h)
    int demotedPair = -4;  // two soft fillers, two dated characters, two senses that clash
    int grandStacked = -4; // two characters of vast sense (嵩昊, 湛坤)
    int sceneryNoun = -4;  // a noun of scenery (枫林)
    int smooth = 1;    // no two neighbouring syllables of one initial and one main vowel (琪沁)
    int toneApart = 1; // each of: the first tone differs from the surname's, the two differ

    // Real names count as evidence for where a character stands once they hold it this often;
    // it stands in its usual place where at least this share of them has it there (in percent),
    // against its place where fewer than this share do.
    int placeEvidenceNames = 5;
    int usualPlaceShare = 40;
    int againstPlaceShare = 20;
    // Among the names parents give (the reports' and the reviewed ones), a character leans to one
    // gender at a place where it stands there in at least this many names of that gender and at
    // least this many times as often as in names of the other.
    int leanNames = 2;
    int leanRatio = 3;
};

inline constexpr RankingWeights kRankingWeights{};

} // namespace wuge
