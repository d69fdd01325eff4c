// The accessory part of the consistency check on small row sets against
// the real category tree (cornice styles 70, 80 and 90; base-unit groups).
#include "check_accessories.h"

#include <gtest/gtest.h>

using namespace catalog_builder;

namespace {

struct Rows {
    std::vector<CheckRow> alist, plist;
    std::set<std::string> meshes;
};

CheckRow article(const char* artnr, const char* kat, double floor, const char* kranz, const char* lb) {
    return {{"ARTNR", artnr}, {"KAT", kat}, {"ABSTANDBODEN", floor}, {"KRANZ", kranz}, {"LB", lb}};
}

CheckRow part(const char* artnr, const char* child) { return {{"ARTNR", artnr}, {"CHILD", child}}; }

// A 60 cm base unit with carcase, plinth, worktop and plinth corner; a wall
// unit with cornice and pelmet in all three styles; a side panel in the
// base-unit groups (no carcase, so neither plinth nor worktop).
Rows complete() {
    Rows r;
    r.alist = {article("U60D6", "U6065", 0, "", ""), article("H60D5", "H6053", 173, "KP60T35", "LB60T35"),
               article("WU60", "WU6", 0, "", "")};
    r.plist = {part("U60D6", "KO60x78x56s1"), part("U60D6", "S_60x49x17"), part("U60D6", "A_60x60"),
               part("U60D6", "ZV1016"),       part("H60D5", "KO60x65x33s1"), part("WU60", "F_W60x82")};
    for (const char* style : {"_70", "_80", "_90"})
        for (const char* base : {"KP60T35", "LB60T35"})
            r.meshes.insert(std::string(base) + style);
    return r;
}

std::vector<std::string> problems(const Rows& r) {
    std::vector<std::string> found;
    checkAccessories(r.alist, r.plist, r.meshes, CATALOG_RECIPE_DIR "/trees",
                     [&](const std::string& p) { found.push_back(p); });
    return found;
}

} // namespace

TEST(AccessoryCheck, FindsEachMissingPieceAndNothingElse) {
    const struct {
        const char* fault;
        std::function<void(Rows&)> spoil;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing", [](Rows&) {}, {}},
        {"worktop part missing", [](Rows& r) { r.plist.erase(r.plist.begin() + 2); },
         {"base unit U60D6 has no worktop part (A_..., Z_HA...)"}},
        {"a worktop extension counts as worktop", [](Rows& r) { r.plist[2] = part("U60D6", "Z_HA60x20"); }, {}},
        {"the plinth corner is no plinth",
         [](Rows& r) { r.plist.erase(r.plist.begin() + 1); },
         {"base unit U60D6 has no plinth part (S_...)"}},
        {"a base unit on the wall is a display unit",
         [](Rows& r) {
             r.alist[0].at("ABSTANDBODEN") = 140.0;
             r.plist.erase(r.plist.begin() + 1, r.plist.begin() + 3);
         },
         {}},
        {"one style's cornice mesh missing", [](Rows& r) { r.meshes.erase("KP60T35_80"); },
         {"mesh KP60T35_80 missing (KRANZ of H60D5, cornice style 80)"}},
        {"no article takes a cornice or pelmet",
         [](Rows& r) { r.alist[1] = article("H60D5", "H6053", 173, "", ""); },
         {"cornice style 70 has no meshes", "cornice style 90 has no meshes", "cornice style 80 has no meshes"}},
    };
    for (const auto& c : cases) {
        Rows r = complete();
        c.spoil(r);
        EXPECT_EQ(problems(r), c.expected) << c.fault;
    }
}
