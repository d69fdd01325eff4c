// Recipe expressions and templates, and the expansion of an article series
// over its vary values into ALIST and PLIST rows.
#include "article_expander.h"
#include "expression.h"
#include "recipe_text.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

using namespace catalog_builder;

// With w 45 and fh 74: {w/2} prints 22.5, because a non-integer keeps its decimals. 74 % 13 is 9,
// so the if takes 'H'+str(fh) and gives "H74". opt('hl',1) falls back to 1 because hl is unset,
// while opt('w',0) gives 45, which together make "145". max(1, 45-50) gives 1.
TEST(RecipeExpression, TemplatesExpand) {
    Scope s;
    s.set("w", Value::num(45));
    s.set("fh", Value::num(74));
    s.set("side", Value::str("L"));
    struct Case {
        const char *text, *expected;
    } cases[] = {
        {"U{w}SD6", "U45SD6"},
        {"{w/2}", "22.5"},
        {"{pad(7,2)}", "07"},
        {"{if(fh%13==0,pad(fh/13,2),'H'+str(fh))}", "H74"},
        {"{opt('hl',1)}{opt('w',0)}", "145"},
        {"{if(side=='L','links','rechts')}", "links"},
        {"{left('150',2)}", "15"},
        {"{{literal}}", "{literal}"},
        {"{max(1,w-50)}", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandTemplate(c.text, s), c.expected) << c.text;
    // An unknown name, an unclosed bracket and division by zero must all raise RecipeError and not
    // yield a value.
    EXPECT_THROW(evaluate("w+unknown", s), RecipeError);
    EXPECT_THROW(evaluate("(w", s), RecipeError);
    EXPECT_THROW(evaluate("w/0", s), RecipeError);
}

// Two values each for w and r give four combinations. The if excludes w 40 with r 5, leaving three
// articles. The expected order has w varying fastest within each r value.
TEST(RecipeExpression, SeriesExpandOverVaryValues) {
    QTemporaryDir dir;
    std::string models = dir.filePath("models.txt").toStdString();
    std::string series = dir.filePath("series.txt").toStdString();
    std::ofstream(models) << "[model box]\n"
                             "let hc = r*13\n"
                             "part KO{w}x{hc} KORPUS x=0 y=17 z=0 mesh=carcase(w=w,h=hc,d=56)\n"
                             "part GRIFFLADE - x=w/2 y=hc z=58 sh={w}\n";
    std::ofstream(series) << "[series]\n"
                             "vary w = 40 60\n"
                             "vary r = 6 5\n"
                             "if = !(w==40 && r==5)\n"
                             "artnr = U{w}R{r}\n"
                             "kat = U{w}{r}5\n"
                             "size = w 60 17+r*13+4\n"
                             "model = box\n";
    Catalog c;
    std::map<std::string, Block> byName;
    for (const Block& b : readBlocks(models))
        byName[b.name] = b;
    ArticleExpander(c, byName).expandFile(readBlocks(series));
    ASSERT_EQ(c.alist.size(), 3u);
    EXPECT_EQ(c.alist[0].ARTNR, "U40R6");
    EXPECT_EQ(c.alist[1].ARTNR, "U60R6");
    EXPECT_EQ(c.alist[2].ARTNR, "U60R5");
    // HOEHE follows the third size term: 17 + 5*13 + 4 = 86. The same sizes build SHAPE as
    // SHP60x60x86.
    EXPECT_DOUBLE_EQ(c.alist[2].HOEHE, 86);
    EXPECT_EQ(c.alist[2].SHAPE, "SHP60x60x86");
    // Each article adds two PLIST rows, so rows 4 and 5 belong to U60R5. Its carcase is KO60x65
    // because hc = 5*13 = 65, at POS 1. The handle row takes sh "60" and y = hc = 65.
    ASSERT_EQ(c.plist.size(), 6u);
    EXPECT_EQ(c.plist[4].CHILD, "KO60x65");
    EXPECT_EQ(c.plist[4].POS, 1);
    EXPECT_EQ(c.plist[5].SH, "60");
    EXPECT_DOUBLE_EQ(c.plist[5].Y, 65);
    // Meshes are collected by name across the series: KO40x78 from r 6, where hc is 78, and the
    // shape box of the last article.
    EXPECT_TRUE(c.meshes.count("KO40x78"));
    EXPECT_TRUE(c.meshes.count("SHP60x60x86"));
}

TEST(RecipeExpression, SameMeshNameWithOtherGeometryIsRefused) {
    Catalog c;
    Scope s;
    c.addMesh("KO60", parseCall("carcase(w=60,h=78,d=56)", s), "a");
    // Repeating a name is allowed when the call is the same apart from spacing. The same name with
    // other arguments throws RecipeError.
    c.addMesh("KO60", parseCall("carcase(w=60, h=78, d=56)", s), "b"); // same call, other spacing
    EXPECT_THROW(c.addMesh("KO60", parseCall("carcase(w=60,h=65,d=56)", s), "c"), RecipeError);
}
