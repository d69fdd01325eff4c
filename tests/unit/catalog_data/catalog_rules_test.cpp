// The planner's naming rules as the builder applies them: handle meshes per
// position, cut-to-size front texture codes, colour textures.
#include "catalog_rules.h"

#include <gtest/gtest.h>

using namespace catalog_builder;

// Each row names a handle code, a handle position, the sh and sv values and the mesh ident
// expected back. The rows show the position name minus its "GRIFF" prefix being appended after the
// code, as in G550 with GRIFFULINKS giving G550ULINKS_2. For GRIFFLADE only the code and the sh
// value appear, so G550 with sh 120 gives G550_12. G127s gets no sv suffix, and neither does sv
// "1".
TEST(CatalogRules, HandleMeshNamesFollowPositionAndVariant) {
    struct Case {
        const char *code, *position, *sh, *sv, *mesh;
    } cases[] = {
        {"G127s", "GRIFFULINKS", "", "2", "G127sULINKS"},
        {"G550", "GRIFFULINKS", "", "2", "G550ULINKS_2"},
        {"G550", "GRIFFLADE", "15", "", "G550_15"},
        {"G550", "GRIFFLADE", "120", "", "G550_12"},
        {"G127s", "GRIFFLADE", "60", "", "G127s"},
        {"G491", "GRIFFOSENKRECHT", "", "3", "G491OSENKRECHT_3"},
        {"G200", "GRIFFORECHTS", "", "1", "G200ORECHTS"},
    };
    // The streamed code and position identify the failing row, since several rows share a code.
    for (const Case& c : cases)
        EXPECT_EQ(handleMeshIdent(c.code, c.position, c.sh, c.sv), c.mesh) << c.code << " " << c.position;
    // handlePositionOf passes a GRIFF position name through unchanged and gives an empty string
    // for other idents, such as a carcase name.
    EXPECT_EQ(handlePositionOf("GRIFFUSENKRECHT"), "GRIFFUSENKRECHT");
    EXPECT_EQ(handlePositionOf("KO60x78"), "");
}

// Widths are raster sizes minus 0.4, so 39.6 stands for 40. Without front2, 40 and 45 give no
// code, while 56 gives "50". With front2, 56 keeps "56", 40 gives "40" and 100 gives "90". Narrow
// widths such as 15 and 2 both give "30".
TEST(CatalogRules, CutToSizeTextureCodes) {
    // mesh extents are 0.4 cm smaller than the raster field
    struct Case {
        double width;
        bool front2;
        const char* code;
    } widths[] = {{39.6, false, ""},  {44.6, false, ""},    {55.6, false, "50"}, {55.6, true, "56"},
                  {39.6, true, "40"}, {44.6, true, ""},     {14.6, false, "30"}, {99.6, true, "90"},
                  {2.0, false, "30"}, {119.6, false, "120"}};
    for (const auto& c : widths)
        EXPECT_EQ(class2WidthCode(c.width, c.front2), c.code) << c.width << " front2=" << c.front2;
    // Heights that are multiples of 13 (26, 13, 78, 130) give their count of 13 cm steps, such as
    // 78 giving "6". 30 and 143 keep the raster height itself as the code.
    struct HCase {
        double height;
        const char* code;
    } heights[] = {{25.6, "2"}, {29.6, "30"}, {12.6, "1"}, {77.6, "6"}, {129.6, "10"}, {142.6, "143"}};
    for (const auto& c : heights)
        EXPECT_EQ(class5HeightCode(c.height), c.code) << c.height;
    // Ties round to the even neighbour: 97.5 goes up to 98, and 112.5 goes down to 112.
    EXPECT_EQ(roundHalfEven(97.5), 98);
    EXPECT_EQ(roundHalfEven(112.5), 112);
}

TEST(CatalogRules, ColourTexturesAndSpecialArticles) {
    // The first letter of the colour code is replaced by K, except for KATWELE, where the WELE
    // prefix becomes W (WELE100 gives W100). A code that already starts with K stays as it is.
    EXPECT_EQ(colourTextureIdent("KATAKZENT", "Z142"), "K142");
    EXPECT_EQ(colourTextureIdent("KATREGAL", "R542"), "K542");
    EXPECT_EQ(colourTextureIdent("KATWELE", "WELE100"), "W100");
    EXPECT_EQ(colourTextureIdent("KATKORPUS", "K542"), "K542");
    // The zz prefix and WELEDACH count as special articles, and the xx prefix does not.
    EXPECT_TRUE(isSpecialArticle("zzPPS89"));
    EXPECT_TRUE(isSpecialArticle("WELEDACH"));
    EXPECT_FALSE(isSpecialArticle("xxF060"));
}
