/*
 * Compares easing curves with a table of known values, then walks all Ease values to check end
 * points, clamping, smoothness and the conversion to and from names. The walks cast 0 to
 * kEaseCount - 1 to Ease, so the enumerators must be numbered from zero without gaps.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace peekaro {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float at[5];  // at t = 0, 0.25, 0.5, 0.75, 1 (worked out from the textbook forms)
};

// For example, InQuad at 0.25 is 0.25 squared, 0.0625, and OutQuad is 1 - 0.75 squared, 0.4375.
// The Back and Elastic rows leave the range 0 to 1 on purpose, so results must not be clamped.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"InQuad", Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"OutQuad", Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"InOutQuad", Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"OutCubic", Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"InOutCubic", Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"InSine", Ease::InSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {"OutSine", Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"InExpo", Ease::InExpo, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {"OutExpo", Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {"InCirc", Ease::InCirc, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {"InBack", Ease::InBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {"OutBack", Ease::OutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {"InOutBack", Ease::InOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {"InElastic", Ease::InElastic, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {"OutElastic", Ease::OutElastic, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {"InBounce", Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {"OutBounce", Ease::OutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
};

TEST(Ease, ValuesAtChosenPoints) {
    // Must match the order of `at`, since both are read with the same index.
    const float points[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const auto& c : kCases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Evaluate(c.ease, points[i]), c.at[i], 2e-6f)
                << c.name << " at " << points[i];
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        // Only the input is clamped: -3 counts as 0 and 7 as 1.
        EXPECT_FLOAT_EQ(Evaluate(e, -3), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 7), 1) << EaseName(e);
        // Curves are continuous: no jump between neighbouring samples.
        for (float t = 0; t < 1; t += 0.01f)
            EXPECT_LT(std::abs(Evaluate(e, t + 0.01f) - Evaluate(e, t)), 0.2f) << EaseName(e) << t;
    }
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        auto parsed = ParseEase(EaseName(e));
        // Stops here on an unknown name, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << EaseName(e);
        EXPECT_EQ(*parsed, e);
    }
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Names are case-sensitive, and an unknown or empty one gives no value instead of a fallback
    // curve.
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace peekaro
