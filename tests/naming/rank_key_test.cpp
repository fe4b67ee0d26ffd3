#include "naming/name_pool.h"
#include "naming/rank_key.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace wuge {
namespace {

RankKey key(std::int32_t score, Evidence evidence, bool outerIll = false, int merit = 0) {
    RankKey k;
    k.belowEighty = score < kFirstClassFloor;
    k.evidence = evidence;
    k.band = bandOf(score);
    k.outerIll = outerIll;
    k.merit = merit;
    k.score = score;
    return k;
}

// The fields weigh in their order: the class of the score, the evidence, the band, the outer
// grid, the merit, the exact score; each pair below is listed first before second.
TEST(RankKey, FieldsWeighInTheirOrder) {
    const struct {
        const char* why;
        RankKey first;
        RankKey second;
    } cases[] = {
        {"80 or more before any evidence below 80", key(80, Evidence::None),
         key(79, Evidence::Given)},
        {"evidence before the band", key(81, Evidence::Given), key(95, Evidence::Judged)},
        {"the reviewed table before a reviewed name of the classics", key(90, Evidence::Given),
         key(90, Evidence::ReviewedClassic)},
        {"the band before the outer grid", key(92, Evidence::None, true), key(89, Evidence::None)},
        {"an ill outer grid after its band, before the next", key(85, Evidence::Judged, true),
         key(79, Evidence::Judged)},
        {"the outer grid before merit", key(90, Evidence::None, false, -20),
         key(90, Evidence::None, true, 20)},
        {"merit before the exact score", key(90, Evidence::None, false, 3),
         key(99, Evidence::None, false, 2)},
        {"a negative merit still counts", key(90, Evidence::None, false, -2),
         key(90, Evidence::None, false, -3)},
        {"the exact score last of these", key(93, Evidence::None), key(92, Evidence::None)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ranksBefore(c.first, c.second)) << c.why;
        EXPECT_FALSE(ranksBefore(c.second, c.first)) << c.why;
    }
}

TEST(RankKey, BandsAreTensFromNinety) {
    const std::pair<std::int32_t, int> cases[] = {{100, 0}, {90, 0}, {89, 1}, {80, 1},
                                                  {79, 2},  {0, 9},  {-5, 9}};
    for (const auto& [score, band] : cases) {
        EXPECT_EQ(bandOf(score), band) << score;
    }
}

// Real names show where a character stands once they hold it five times: 楷 (0 first, 3
// second) tells nothing yet, 轩 (0, 29) refuses the first place, 浩 (24, 23) takes either.
TEST(RankKey, RealNamesTellTheUsualPlace) {
    const struct {
        int first;
        int second;
        int position;
        PlaceFit fit;
    } cases[] = {
        {0, 3, 0, PlaceFit::Unknown},  {0, 29, 0, PlaceFit::Against}, {0, 29, 1, PlaceFit::Usual},
        {24, 23, 0, PlaceFit::Usual},  {24, 23, 1, PlaceFit::Usual},  {3, 19, 0, PlaceFit::Against},
        {6, 17, 0, PlaceFit::Unknown}, {6, 17, 1, PlaceFit::Usual},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeFit(c.first, c.second, c.position), c.fit)
            << c.first << " " << c.second << " at " << c.position;
    }
}

// A generated pair is judged a name when real names hold it, or when two common characters of
// fields that go together (neither dated) stand where real names allow; never two grand
// characters nor a noun of scenery, nor a character where parents give it to the other gender.
TEST(RankKey, AGeneratedPairIsJudgedByItsEvidence) {
    const auto traits = [](std::uint64_t fields, bool grand = false, bool scenery = false,
                           bool nature = false) {
        PairTraits t;
        t.fields = fields;
        t.goesWith = fields;
        t.grand = grand;
        t.scenery = scenery;
        t.nature = nature;
        return t;
    };
    const PairTraits water = traits(1);
    const PairTraits sky = traits(2);
    const PairTraits grandWater = traits(1, true);
    const PairTraits tree = traits(4, false, false, true);
    const PairTraits forest = traits(4, false, true, true);
    PairTraits rare = water;
    rare.rare = true;
    const auto at = [](PlaceFit place, bool dated = false, bool otherGender = false,
                       int grade = kHighestGrade) {
        CharacterFacts facts;
        facts.grade = grade;
        facts.place = place;
        facts.dated = dated;
        facts.leansToOtherGenderHere = otherGender;
        return facts;
    };
    const CharacterFacts usual = at(PlaceFit::Usual);
    const CharacterFacts against = at(PlaceFit::Against);
    const CharacterFacts dated = at(PlaceFit::Usual, true);
    const CharacterFacts otherGender = at(PlaceFit::Usual, false, true);
    const CharacterFacts lesser = at(PlaceFit::Usual, false, false, kHighestGrade - 1);
    const struct {
        const char* why;
        PairTraits first;
        PairTraits second;
        CharacterFacts firstAt;
        bool realName;
        bool judged;
    } cases[] = {
        {"one field", water, water, usual, false, true},
        {"unrelated fields", water, sky, usual, false, false},
        {"unrelated, but real names hold it", water, sky, usual, true, true},
        {"reversed, though real names hold it", water, water, against, true, false},
        {"reversed", water, water, against, false, false},
        {"two grand characters", grandWater, grandWater, usual, false, false},
        {"one grand character", grandWater, water, usual, false, true},
        {"a noun of scenery", tree, forest, usual, false, false},
        {"two of nature", tree, tree, usual, false, true},
        {"a dated character", water, water, dated, false, false},
        {"a character below the highest grade", water, water, lesser, false, false},
        {"one below the highest grade that real names hold", water, water, lesser, true, true},
        {"a dated character that real names hold", water, water, dated, true, true},
        {"a character of the other gender here", water, water, otherGender, true, false},
        {"a rare character that real names hold", rare, water, usual, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judgedAName(c.first, c.second, c.firstAt, usual, c.realName), c.judged) << c.why;
    }
}

// The data documentation says the order in the words the window and the page show.
TEST(RankKey, TheDataDocumentationQuotesTheOrderNote) {
    std::ifstream file(WUGE_DATA_README);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(rankingOrderNote()), std::string::npos);
}

} // namespace
} // namespace wuge
