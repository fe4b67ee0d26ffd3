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

TEST(PairJudgement, RelationOfAPairFollowTheFieldsWeightAndRegister) {
    const struct {
        const char* why;
        PoolCharacter first;
        PoolCharacter second;
        bool evidence;
        PairRelation relation;
    } cases[] = {
        {"one field", character({"water"}), character({"water"}), false, PairRelation::Related},
        {"fields that go", character({"mountain"}), character({"water"}), false,
         PairRelation::Related},
        {"either of two fields", character({"light", "water"}), character({"mountain"}), false,
         PairRelation::Related},
        {"unrelated fields", character({"water"}), character({"valor"}), false,
         PairRelation::Unrelated},
        {"one field the table lacks", character({"silk"}), character({"silk"}), false,
         PairRelation::Related},
        {"numbers name nothing", character({"number"}), character({"number"}), false,
         PairRelation::Unrelated},
        {"clashing fields", character({"modesty"}), character({"valor"}), false,
         PairRelation::Demoted},
        {"a clash outweighs a link", character({"mountain", "modesty"}), character({"valor"}),
         false, PairRelation::Demoted},
        {"two soft fillers", character({"water"}, true), character({"water"}, true), false,
         PairRelation::Demoted},
        {"a soft filler shows no link", character({"water"}, true), character({"water"}), false,
         PairRelation::Unrelated},
        {"two dated characters", character({"water"}, false, true),
         character({"water"}, false, true), false, PairRelation::Demoted},
        {"one dated character", character({"water"}, false, true), character({"water"}), false,
         PairRelation::Related},
        {"one field that clashes with itself", character({"light"}), character({"light"}), false,
         PairRelation::Demoted},
        {"a rare character shows no link", character({"water"}, false, false, kLowestGrade),
         character({"mountain"}), false, PairRelation::Unrelated},
        {"a name the reports give", character({"modesty"}, true), character({"valor"}, true), true,
         PairRelation::Related},
    };
    for (const auto& c : cases) {
        const PairTraits first = kJudge.traitsOf(c.first);
        const PairTraits second = kJudge.traitsOf(c.second);
        EXPECT_EQ(pairRelation(first, second, c.evidence), c.relation) << c.why;
        EXPECT_EQ(pairRelation(second, first, c.evidence), c.relation) << c.why << ", reversed";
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
        pairRelation(judge.traitsOf(character({"f1"})), judge.traitsOf(character({"g1"})), false),
        PairRelation::Related);
    EXPECT_EQ(
        pairRelation(judge.traitsOf(character({"f60"})), judge.traitsOf(character({"f0"})), false),
        PairRelation::Unrelated);
}

} // namespace
} // namespace wuge
