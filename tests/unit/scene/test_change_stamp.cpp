// The scene's change stamp moves with every change a picture can show and
// stays put for reads, so a viewer can draw only when something changed.
#include "platform/scene/change_stamp.h"
#include "platform/scene/kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace platform::scene;

namespace {

// Each test gets its own small scene: a root holding a box, a cylinder and a light, a mesh under
// the box, and a library that already holds "WAND", so every change below has an object to act on.
struct Stage {
    Dummy root;
    MaterialLibrary library;
    Box* box = nullptr;
    Cylinder* cylinder = nullptr;
    FreeForm* mesh = nullptr;
    Light* light = nullptr;
    Stage() {
        box = root.add<Box>();
        cylinder = root.add<Cylinder>();
        // The mesh starts under the box, not the root, so that the later "re-parent" step really
        // moves it.
        mesh = box->add<FreeForm>();
        light = root.add<Light>();
        library.add("WAND");
    }
};

// Reports only whether the global stamp differs after the action, not by how much, so any change
// made inside the action counts.
bool changes(const std::function<void()>& action) {
    const auto before = changeStamp();
    action();
    return changeStamp() != before;
}

} // namespace

TEST(ChangeStamp, EveryVisibleChangeMovesItAndReadsDoNot) {
    Stage s;
    // The steps share one stage and run in order: "destroy" removes the root's last child, which
    // is the Sphere that "add" just appended after box, cylinder and light.
    const std::pair<const char*, std::function<void()>> changing[] = {
        {"add", [&] { s.root.add<Sphere>(); }},
        {"destroy", [&] { s.root.child(s.root.count() - 1)->destroy(); }},
        {"re-parent", [&] { s.mesh->moveTo(&s.root); }},
        {"position", [&] { s.box->setPosition({1, 2, 3}); }},
        {"turn", [&] { s.box->setTurnAngle(30); }},
        {"scale", [&] { s.box->setScale({2, 1, 1}); }},
        {"visible", [&] { s.box->visible = false; }},
        {"size", [&] { s.box->width = 80; }},
        {"cylinder", [&] { s.cylinder->topRadius = s.cylinder->bottomRadius = 3; }},
        {"light", [&] { s.light->shining = false; }},
        {"own material", [&] { s.box->material().own().front.emission = {0, 0, 1, 1}; }},
        {"library reference", [&] { s.box->material().setLibraryReference(&s.library, "WAND"); }},
        {"library material", [&] { s.library.find("WAND")->texture.scale.x = 4; }},
        {"mesh", [&] { s.mesh->clearMesh(); }},
    };
    for (const auto& [what, action] : changing)
        EXPECT_TRUE(changes(action)) << what;

    // Because box is a const reference, box.material() resolves to the const overload, which must
    // leave the stamp alone.
    const Stage& reader = s;
    const Box& box = *s.box;
    // "same value" writes the visible and width values that the changing list has already set, so
    // an assignment that leaves a value unchanged must not count as a change.
    const std::pair<const char*, std::function<void()>> reading[] = {
        {"placement", [&] { (void)reader.box->absoluteMatrix(); }},
        {"visible", [&] { (void)static_cast<bool>(reader.box->visible); }},
        {"material", [&] { (void)box.material().effective().front.emission; }},
        {"library", [&] { (void)reader.library.find("WAND"); }},
        {"extent", [&] { (void)reader.cylinder->localExtent(); }},
        {"same value", [&] { s.box->visible = false; s.box->width = 80; }},
    };
    for (const auto& [what, action] : reading)
        EXPECT_FALSE(changes(action)) << what;
}
