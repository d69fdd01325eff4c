// The construction-class rules as values: panel meshes, cut-texture codes,
// the upper-unit rule and the reflection layer.
#include "materials/front_classes.h"

#include <gtest/gtest.h>

using namespace materials;

// The cases pin the suffix rule: class 1 appends "_1", class 5 appends "_3", and class 2 appends
// "_2" only to door (F_T) and pull-out (F_U) parts, so the F_L part keeps its plain name; classes
// 0, 3, 4 and 6 keep the plain name.
TEST(FrontClasses, PanelMeshPerClass) {
    const struct {
        const char* part;
        int cls;
        const char* mesh;
    } cases[] = {
        {"F_T45x71", 0, "F_T45x71"},   {"F_T45x71", 1, "F_T45x71_1"}, {"F_T45x71", 2, "F_T45x71_2"},
        {"F_U60x26", 2, "F_U60x26_2"}, {"F_L60x13", 2, "F_L60x13"},   {"F_T45x71", 3, "F_T45x71"},
        {"F_T45x71", 4, "F_T45x71"},   {"F_L60x26", 5, "F_L60x26_3"}, {"F_T45x71", 6, "F_T45x71"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontPanelMesh(c.part, c.cls), c.mesh) << c.part << " class " << c.cls;
    // Only the RANCH front type switches a glass insert to its own mesh; LOOK and FORM keep the
    // plain insert name.
    EXPECT_EQ(glassFrontMesh("FRONTGLAS4507", "RANCH"), "FRONTGLAS4507_RANCH");
    EXPECT_EQ(glassFrontMesh("FRONTGLAS4507", "LOOK"), "FRONTGLAS4507");
    EXPECT_EQ(glassFrontMesh("FRONTGLAS4507", "FORM"), "FRONTGLAS4507");
}

TEST(FrontClasses, HeightCodesOfClassFive) {
    const struct {
        float height;
        int code;
    } cases[] = {
        {12.6f, 1}, {5.0f, 1},  {25.6f, 2},  {26.0f, 2},  {29.6f, 30},  {38.6f, 3},  {51.6f, 4},
        {64.6f, 5}, {77.6f, 6}, {90.6f, 7},  {103.6f, 8}, {116.6f, 9}, {129.6f, 10}, {142.6f, 143},
        {70.6f, 71},
    };
    for (const auto& c : cases)
        EXPECT_EQ(class5HeightCode(c.height), c.code) << c.height;
}

TEST(FrontClasses, WidthCodesOfClassTwoOnBothFronts) {
    // 0: the panel keeps its front material (width code 45).
    const struct {
        float width;
        int front1, front2;
    } cases[] = {
        {39.6f, 0, 40}, {44.6f, 0, 0},   {55.6f, 50, 56}, {34.6f, 30, 30}, {14.6f, 30, 30}, {54.6f, 50, 50},
        {99.6f, 90, 90}, {79.6f, 90, 90}, {64.6f, 60, 60}, {59.6f, 60, 60}, {29.6f, 30, 30}, {49.6f, 50, 50},
        {23.0f, 30, 30}, {24.0f, 24, 24}, {90.0f, 90, 90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(class2WidthCode(c.width, false), c.front1) << c.width << " front 1";
        EXPECT_EQ(class2WidthCode(c.width, true), c.front2) << c.width << " front 2";
    }
}

// Exact halves go to the even integer (24.5 to 24, 25.5 to 26, -0.5 to 0); other values go to the
// nearest one.
TEST(FrontClasses, HalvesRoundToTheEvenNeighbour) {
    const struct {
        float value;
        int rounded;
    } cases[] = {{24.5f, 24}, {25.5f, 26}, {44.9f, 45}, {45.4f, 45}, {-0.5f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

// The article name and both heights decide. The H wall unit is upper even with a panel at 0.2. A G
// tall unit counts as upper from a part height of 70, but not at 69. RB and FU articles are
// expected never to be upper, even raised or at 75.
TEST(FrontClasses, UpperUnitTexture) {
    const struct {
        const char* article;
        float articleZ, partZ;
        bool upper;
    } cases[] = {
        {"ARTIKEL_H60D7_3", 147, 0.2f, true},    // wall unit
        {"ARTIKEL_U60D6_1", 0, 10.2f, false},    // base unit door
        {"ARTIKEL_G60R6_2", 0, 70.0f, true},     // tall unit, upper door
        {"ARTIKEL_G60R6_2", 0, 69.0f, false},
        {"ARTIKEL_RB6B60_4", 50, 0.2f, false},   // back panel of a room divider
        {"ARTIKEL_FU60_5", 17, 0.2f, false},     // dishwasher front panel
        {"ARTIKEL_FU60_5", 17, 75.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesUpperTexture(c.article, c.articleZ, c.partZ), c.upper) << c.article << " " << c.partZ;
}

// Indexed by class 0 to 6: only classes 3 and 4 carry a reflection layer.
TEST(FrontClasses, ReflectionLayerPerClass) {
    const char* expected[] = {"", "", "", "FRONTREF", "FRONTREFDUNKEL", "", ""};
    for (int cls = 0; cls <= 6; ++cls)
        EXPECT_EQ(frontReflection(cls), expected[cls]) << cls;
}
