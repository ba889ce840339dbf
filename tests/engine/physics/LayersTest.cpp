/*
 * Checks the table of layer names and the bit masks built from it. Layer n is bit n of a 32-bit
 * mask, so valid layers run from 0 to 31. Names are shared static state, which the fixture resets
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/Layers.h"

namespace peekaro {
namespace {

class LayersTest : public ::testing::Test {
  protected:
    ~LayersTest() override { Layers::ResetNames(); }
};

TEST_F(LayersTest, NamesAndMasks) {
    ASSERT_TRUE(Layers::SetName(8, "Detectable"));
    ASSERT_TRUE(Layers::SetName(31, "Top"));
    struct Case {
        std::initializer_list<std::string_view> names;
        uint32_t mask;
    };
    // Bits are combined with OR, so "UI" and "Water" give 32 + 16 = 48, and a name listed twice
    // counts once. An empty list gives 0.
    const Case cases[] = {
        {{"Default"}, 1u},
        {{"Default", "Detectable"}, 1u | (1u << 8)},
        {{"UI", "Water"}, (1u << 5) | (1u << 4)},
        {{"Top"}, 1u << 31},
        {{"Detectable", "Detectable"}, 1u << 8},
        {{}, 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(LayerMask::GetMask(c.names), c.mask);
    EXPECT_EQ(Layers::NameToLayer("Detectable"), 8);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::LayerToName(8), "Detectable");
    // An unnamed layer and one out of range both give an empty name.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
}

TEST_F(LayersTest, UnknownNamesAndBadLayersAreLoggedAndAddNothing) {
    log::Capture capture;
    // The unknown name adds no bit, while "Default" still counts.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Nope"}), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no layer is named \"Nope\""));
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);  // unnamed layers are not found by ""
    EXPECT_FALSE(Layers::SetName(32, "Overflow"));
    EXPECT_FALSE(Layers::SetName(-1, "Under"));
    EXPECT_EQ(Layers::NameToLayer("Overflow"), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "outside 0..31"));
    // Shifting a 32-bit value by 32 is undefined in C++, so a layer out of range has to give an
    // empty mask instead.
    EXPECT_EQ(LayerMask::Of(32), 0u);
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Of(7), 7));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Of(7), 6));
}

TEST_F(LayersTest, RenamingMovesTheName) {
    Layers::SetName(8, "Detectable");
    Layers::SetName(8, "Props");
    // A layer holds one name; the old one is no longer found.
    EXPECT_EQ(Layers::NameToLayer("Detectable"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Props"}), 1u << 8);
}

}  // namespace
}  // namespace peekaro
