// The first command-line argument and its options, alone and combined.
#include "designed_ui.h"
#include "core/planner.h"
#include "shell/command_line.h"

#include <gtest/gtest.h>

using namespace shell;
using platform::scene::TextureMapping;

TEST(CommandLine, OptionsAreSubstringsOfTheFirstArgumentOnly) {
    const struct {
        QStringList args;
        bool english, profi, kiosk, pflege, noreflect;
    } cases[] = {
        {{}, false, false, false, false, false},
        {{"eng"}, true, false, false, false, false},
        {{"xEnGlish"}, true, false, false, false, false},
        {{"kiosk"}, false, false, true, false, false},
        {{"PFLEGENOREFLECT"}, false, false, false, true, true},
        {{"ENGPROFIKIOSK"}, true, true, true, false, false},
        {{"E-N-G"}, false, false, false, false, false},
        {{"profi", "ENG"}, false, true, false, false, false}, // the second argument is never looked at
        {{"", "KIOSK"}, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const CommandLineOptions o = parseCommandLine(c.args);
        const std::string label = c.args.join(' ').toStdString();
        EXPECT_EQ(o.english, c.english) << label;
        EXPECT_EQ(o.profi, c.profi) << label;
        EXPECT_EQ(o.kiosk, c.kiosk) << label;
        EXPECT_EQ(o.pflege, c.pflege) << label;
        EXPECT_EQ(o.noreflect, c.noreflect) << label;
    }
}

// The single word "pflegenoreflect" sets both maintenance and no-reflect. Profi is cleared first,
// and the check below that it is true again shows that applying maintenance mode switches profi
// back on.
TEST(CommandLine, MaintenanceAndNoReflectInOneWord) {
    testsupport::DesignedUi ui;
    core::Planner p(ui, {"pflegenoreflect"});
    p.flagPROFI = false;
    // FRONTREF is made sphere-mapped so that the library loop further down has at least one
    // reflective material that must be reset.
    p.matlibGLOBAL.find("FRONTREF")->texture.mapping = TextureMapping::SphereMap;
    auto* chrome = p.templateCube("CHROMCUBE");
    chrome->material().own().texture.mapping = TextureMapping::SphereMap;
    // A sphere-mapped object deeper in the tree is not a direct child of the root.
    auto* nested = p.Raum->add<platform::scene::Box>();
    // The nested box has to keep its sphere map. So the reset reaches the library materials and
    // the template cube, but not objects further down the tree.
    nested->material().own().texture.mapping = TextureMapping::SphereMap;
    // The plan viewer starts out visible, so the last check can show that it is visible again once
    // the change is done.
    ui.controls["viewerAUF"].visible = true;

    applyCommandLineOptions(p);

    EXPECT_TRUE(p.flagPFLEGE);
    EXPECT_TRUE(p.flagPROFI);
    EXPECT_FALSE(p.flagKIOSK);
    EXPECT_TRUE(p.flagNOREFLECT);
    for (int i = 0; i < p.matlibGLOBAL.count(); ++i)
        EXPECT_EQ(p.matlibGLOBAL.at(i).texture.mapping, TextureMapping::User) << p.matlibGLOBAL.nameAt(i).toStdString();
    EXPECT_EQ(chrome->material().own().texture.mapping, TextureMapping::User);
    EXPECT_EQ(nested->material().own().texture.mapping, TextureMapping::SphereMap);
    EXPECT_TRUE(ui.controls["viewerAUF"].visible); // hidden only during the change
}

// Only "KIOSK" is given, so no-reflect stays off.
TEST(CommandLine, WithoutNoReflectTheReflectionsStay) {
    testsupport::DesignedUi ui;
    core::Planner p(ui, {"KIOSK"});
    applyCommandLineOptions(p);
    EXPECT_TRUE(p.flagKIOSK);
    EXPECT_FALSE(p.flagPFLEGE);
    // FRONTGLASREF is checked for SphereMap without being set first, so the planner's library must
    // start with that material sphere-mapped.
    EXPECT_EQ(p.matlibGLOBAL.find("FRONTGLASREF")->texture.mapping, TextureMapping::SphereMap);
}
