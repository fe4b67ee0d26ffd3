#include "naming/pair_judgement.h"

#include <gtest/gtest.h>

namespace wuge {
namespace {

PoolCharacter character(std::vector<std::string> fields, bool light = false, bool dated = false,
                        int grade = kLowestGrade + 1) {
    PoolCharacter c;
    c.fields = std::move(fields);
    c.light = light;
    c.dated = dated;
    c.grade = grade;
    return c;
}

// A small table of fields: water goes with mountain and mountain with valor, valor clashes with
// modesty, and light with itself; silk is a field of some character that relates to no other.
const PairJudge kJudge({{"water", "mountain", true},
                        {"valor", "modesty", false},
                        {"mountain", "valor", true},
                        {"light", "light", false}},
                       {character({"silk"})});

TEST(PairJudgement, PointsOfAPairFollowTheFieldsWeightAndRegister) {
    const struct {
        const char* why;
        PoolCharacter first;
        PoolCharacter second;
        bool evidence;
        int points;
    } cases[] = {
        {"one field", character({"water"}), character({"water"}), false, kRelatedPairPoints},
        {"fields that go", character({"mountain"}), character({"water"}), false,
         kRelatedPairPoints},
        {"either of two fields", character({"light", "water"}), character({"mountain"}), false,
         kRelatedPairPoints},
        {"unrelated fields", character({"water"}), character({"valor"}), false,
         kUnrelatedPairPoints},
        {"one field the table lacks", character({"silk"}), character({"silk"}), false,
         kRelatedPairPoints},
        {"numbers name nothing", character({"number"}), character({"number"}), false,
         kUnrelatedPairPoints},
        {"clashing fields", character({"modesty"}), character({"valor"}), false,
         kDemotedPairPoints},
        {"a clash outweighs a link", character({"mountain", "modesty"}), character({"valor"}),
         false, kDemotedPairPoints},
        {"two soft fillers", character({"water"}, true), character({"water"}, true), false,
         kDemotedPairPoints},
        {"a soft filler shows no link", character({"water"}, true), character({"water"}), false,
         kUnrelatedPairPoints},
        {"two dated characters", character({"water"}, false, true),
         character({"water"}, false, true), false, kDemotedPairPoints},
        {"one dated character", character({"water"}, false, true), character({"water"}), false,
         kRelatedPairPoints},
        {"one field that clashes with itself", character({"light"}), character({"light"}), false,
         kDemotedPairPoints},
        {"a rare character shows no link", character({"water"}, false, false, kLowestGrade),
         character({"mountain"}), false, kUnrelatedPairPoints},
        {"a name the reports give", character({"modesty"}, true), character({"valor"}, true), true,
         kRelatedPairPoints},
    };
    for (const auto& c : cases) {
        const PairTraits first = kJudge.traitsOf(c.first);
        const PairTraits second = kJudge.traitsOf(c.second);
        EXPECT_EQ(pairPoints(first, second, c.evidence), c.points) << c.why;
        EXPECT_EQ(pairPoints(second, first, c.evidence), c.points) << c.why << ", reversed";
    }
}

// More fields than the bits hold: the later ones relate to nothing, not to an earlier field.
TEST(PairJudgement, FieldsBeyondTheSixtyFourthRelateToNothing) {
    constexpr int kFields = 70;
    std::vector<FieldRelation> relations;
    relations.reserve(kFields);
    for (int i = 0; i < kFields; ++i) {
        relations.push_back({"f" + std::to_string(i), "g" + std::to_string(i), true});
    }
    const PairJudge judge(relations, {});
    EXPECT_EQ(
        pairPoints(judge.traitsOf(character({"f1"})), judge.traitsOf(character({"g1"})), false),
        kRelatedPairPoints);
    EXPECT_EQ(
        pairPoints(judge.traitsOf(character({"f60"})), judge.traitsOf(character({"f0"})), false),
        kUnrelatedPairPoints);
}

} // namespace
} // namespace wuge
