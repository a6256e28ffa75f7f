#include <gtest/gtest.h>

#include <vector>

#include "engine/Decades.h"

namespace orv {
namespace {

struct DecadeRun {
    const char* what;
    int bureau, life;
    bool forward;
    std::vector<int> firstAges;  // on 子, 丑 .. 亥
};

const std::vector<DecadeRun>& runs() {
    static const std::vector<DecadeRun> r = {
        {"a yang man of 水二局 with 命宮 on 寅 counts forward from 2",
         2,
         3,
         true,
         {102, 112, 2, 12, 22, 32, 42, 52, 62, 72, 82, 92}},
        {"a yin man of 火六局 with 命宮 on 丑 counts backward from 6",
         6,
         2,
         false,
         {16, 6, 116, 106, 96, 86, 76, 66, 56, 46, 36, 26}},
        {"a yin woman of 木三局 with 命宮 on 亥 counts forward past 亥 to 子",
         3,
         12,
         true,
         {13, 23, 33, 43, 53, 63, 73, 83, 93, 103, 113, 3}},
        {"a yang woman of 金四局 with 命宮 on 子 counts backward past 子 to 亥",
         4,
         1,
         false,
         {4, 114, 104, 94, 84, 74, 64, 54, 44, 34, 24, 14}},
    };
    return r;
}

TEST(Decades, FirstAgeOfEachPalace) {
    for (const DecadeRun& r : runs()) {
        for (int b = 1; b <= 12; ++b) {
            EXPECT_EQ(decadeFirstAge(r.bureau, Branch::of(r.life), Branch::of(b), r.forward),
                      r.firstAges[static_cast<std::size_t>(b - 1)])
                << r.what << ", branch " << b;
        }
    }
}

// The palace decadeBranch names for an age is the one whose ten years hold it; before the first
// decade it is the palace one step against the run, the one that carries the twelfth decade.
TEST(Decades, TheInverseAgreesWithTheForwardRuleForEveryAge) {
    for (const DecadeRun& r : runs()) {
        const Branch life = Branch::of(r.life);
        for (int age = 1; age <= 120; ++age) {
            const Branch b = decadeBranch(age, r.bureau, life, r.forward);
            const int first = decadeFirstAge(r.bureau, life, b, r.forward);
            if (age < r.bureau) {
                EXPECT_EQ(b, r.forward ? life - 1 : life + 1) << r.what << ", age " << age;
                EXPECT_EQ(first, r.bureau + 110) << r.what << ", age " << age;
            } else {
                EXPECT_LE(first, age) << r.what << ", age " << age;
                EXPECT_GE(first + 9, age) << r.what << ", age " << age;
            }
        }
    }
}

}  // namespace
}  // namespace orv
