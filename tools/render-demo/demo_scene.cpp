// Scene building for the render demo.
#include "demo_scene.h"

#include "demo_textures.h"

namespace renderdemo {

using namespace platform::scene;

namespace {

// Adds a Box child centred at centre with the given size, referencing the library material by
// name. faces limits which sides are drawn. The box is returned so callers can name it or register
// it as a shadow caster.
Box* box(SceneObject& parent, glm::vec3 centre, glm::vec3 size, MaterialLibrary& library, const char* material,
         unsigned faces = Box::AllFaces) {
    auto* b = parent.add<Box>();
    b->width = size.x;
    b->height = size.y;
    b->depth = size.z;
    b->faces = faces;
    b->setPosition(centre);
    b->material().setLibraryReference(&library, material);
    return b;
}

// Adds a library material whose texture modulates the lighting, with the given texture scale. The
// material is returned so a caller can adjust it further, as the walls do with a brighter ambient.
Material& textured(MaterialLibrary& library, const char* name, const QImage& picture, glm::vec2 scale) {
    Material& m = library.add(name);
    m.texture.setImage(picture);
    m.texture.mode = TextureMode::Modulate;
    m.texture.scale = {scale, 1};
    m.front.ambient = {0.25f, 0.25f, 0.25f, 1};
    m.front.diffuse = {0.85f, 0.85f, 0.85f, 1};
    return m;
}

} // namespace

DemoScene::DemoScene() {
    const float W = 450, D = 450, H = 250;
    textured(library, "BODEN", floorPlanks(), {W / 100, D / 100});
    textured(library, "WAND", plaster(), {W / 100, 2.5f}).front.ambient = {0.4f, 0.4f, 0.4f, 1};
    textured(library, "WAND2", plaster(), {D / 100, 2.5f}).front.ambient = {0.4f, 0.4f, 0.4f, 1};
    textured(library, "KORPUS", woodGrain(QColor(236, 230, 218)), {1, 1});
    Material& front = textured(library, "FRONT", woodGrain(QColor(150, 96, 62)), {1, 1});
    // FRONTREF is the sphere-mapped, additively blended reflection material defined a few lines
    // below.
    front.texture2Name = "FRONTREF";
    textured(library, "APL", stone(), {1, 1});
    textured(library, "SOCKEL", stone(), {1, 1}).front.diffuse = {0.5f, 0.5f, 0.5f, 1};
    textured(library, "FLIESE", tiles(), {3, 1});
    Material& ref = library.add("FRONTREF");
    ref.texture.setImage(reflection());
    ref.texture.mapping = TextureMapping::SphereMap;
    ref.blending = BlendingMode::Additive;
    Material& metal = library.add("EDELSTAHL");
    metal.front.ambient = {0.5f, 0.5f, 0.52f, 1};
    metal.front.diffuse = {0.6f, 0.6f, 0.62f, 1};
    metal.front.specular = {0.9f, 0.9f, 0.9f, 1};
    metal.front.shininess = 40;

    // Objects placed under the volume are darkened where shadowed. Only boxes passed to addCaster
    // cast shadows, and only lights passed to addLight count as shadow lights. The window is later
    // put under root, outside the volume.
    volume = root.add<ShadowVolume>();
    volume->mode = ShadowVolume::Mode::Darkening;
    volume->darkeningColor = {0, 0, 0, 0.35f};
    auto* room = volume->add<Dummy>();
    room->name = "Raum";

    // Floor and the four walls, each drawing only its face turned into the room.
    box(*room, {W / 2, -0.5f, D / 2}, {W, 1, D}, library, "BODEN", Box::PosY)->name = "BODEN";
    // Each wall is 15 thick and sits outside the 450×450 floor, so its single drawn face lies on
    // the room's edge. The front wall, centred at z -7.5, spans -15 to 0 and draws its +Z face at
    // z 0.
    box(*room, {W / 2, H / 2, -7.5f}, {W, H, 15}, library, "WAND", Box::PosZ)->name = "WANDVORN";
    box(*room, {W / 2, H / 2, D + 7.5f}, {W, H, 15}, library, "WAND", Box::NegZ)->name = "WANDHINTEN";
    box(*room, {-7.5f, H / 2, D / 2}, {15, H, D}, library, "WAND2", Box::PosX)->name = "WANDLINKS";
    box(*room, {W + 7.5f, H / 2, D / 2}, {15, H, D}, library, "WAND2", Box::NegX)->name = "WANDRECHTS";

    auto* articles = room->add<Dummy>();
    // A base unit in its own frame: x across, y up, z out of the wall.
    auto baseUnit = [&](glm::vec3 at, float turn) {
        auto* unit = articles->add<Dummy>();
        unit->setPosition(at);
        unit->setTurnAngle(turn);
        for (Box* part : {box(*unit, {0, 46, 28}, {60, 72, 56}, library, "KORPUS"),
                          box(*unit, {0, 5, 25}, {60, 10, 50}, library, "SOCKEL"),
                          box(*unit, {0, 46, 57}, {59.6f, 71.6f, 1.9f}, library, "FRONT"),
                          box(*unit, {0, 75, 58.7f}, {14, 1.2f, 1.6f}, library, "EDELSTAHL")})
            volume->addCaster(part);
    };
    auto wallUnit = [&](glm::vec3 at, float turn) {
        auto* unit = articles->add<Dummy>();
        unit->setPosition(at);
        unit->setTurnAngle(turn);
        for (Box* part : {box(*unit, {0, 180, 17.5f}, {60, 70, 35}, library, "KORPUS"),
                          box(*unit, {0, 180, 36}, {59.6f, 69.6f, 1.9f}, library, "FRONT"),
                          box(*unit, {0, 148, 37.7f}, {14, 1.2f, 1.6f}, library, "EDELSTAHL")})
            volume->addCaster(part);
    };
    // Six base units are centred from x 30 to 330. Wall units skip i 2 and 3 (x 120 to 240),
    // leaving room for the 90-wide hood centred at x 180.
    for (int i = 0; i < 6; ++i) {
        baseUnit({30 + 60.0f * static_cast<float>(i), 0, 0}, 0);
        if (i != 2 && i != 3)
            wallUnit({30 + 60.0f * static_cast<float>(i), 0, 0}, 0);
    }
    // A second row of three base units turned by 90 is centred at z 90, 150 and 210.
    for (int i = 0; i < 3; ++i)
        baseUnit({0, 0, 90 + 60.0f * static_cast<float>(i)}, 90);
    volume->addCaster(box(*articles, {180, 88, 31}, {360, 3.8f, 62}, library, "APL"));
    volume->addCaster(box(*articles, {31, 88, 150}, {62, 3.8f, 180}, library, "APL"));
    // Tiles between worktop and wall units, a hood over the gap.
    box(*articles, {180, 117.5f, 0.5f}, {360, 55, 1}, library, "FLIESE", Box::PosZ);
    volume->addCaster(box(*articles, {180, 200, 25}, {90, 12, 50}, library, "EDELSTAHL"));

    // The island.
    auto* island = articles->add<Dummy>();
    island->setPosition({225, 0, 235});
    for (Box* part : {box(*island, {0, 46, 0}, {120, 72, 70}, library, "KORPUS"),
                      box(*island, {0, 5, 0}, {114, 10, 64}, library, "SOCKEL"),
                      box(*island, {0, 88, 0}, {130, 4, 80}, library, "APL"),
                      box(*island, {0, 46, 35.9f}, {59.6f, 71.6f, 1.9f}, library, "FRONT"),
                      box(*island, {0, 75, 37.6f}, {14, 1.2f, 1.6f}, library, "EDELSTAHL")})
        volume->addCaster(part);

    // The window in the left wall, glowing, outside the shadow volume.
    auto* window = root.add<Dummy>();
    // Clearing the library reference makes this box use its own material. With emission set and
    // black ambient and diffuse, it glows regardless of the lights.
    Box* glass = box(*window, {0.6f, 150, 360}, {1, 110, 120}, library, "GLAS", Box::PosX);
    Material& sky = glass->material().own();
    glass->material().clearLibraryReference();
    sky.front.emission = {0.78f, 0.86f, 0.95f, 1};
    sky.front.ambient = sky.front.diffuse = {0, 0, 0, 1};
    // Each vec4 is read as (y centre, z centre, z length, y height): three horizontal bars 124
    // long at heights 205, 95 and 150.
    for (glm::vec4 bar : {glm::vec4(205, 360, 124, 6), glm::vec4(95, 360, 124, 6), glm::vec4(150, 360, 124, 4)})
        box(*window, {1.5f, bar.x, bar.y}, {3, bar.w, bar.z}, library, "KORPUS");
    // Vertical bars at z 298 and 422 frame the 120-wide pane (z 300 to 420); a thinner bar at 360
    // divides it.
    for (float z : {298.0f, 422.0f, 360.0f})
        box(*window, {1.5f, 150, z}, {3, 110, z == 360.0f ? 4.0f : 6.0f}, library, "KORPUS");

    // Lights: daylight through the window (the main shadow light), a
    // headlight riding on the camera, a weak fill light from above.
    auto* sun = volume->add<Light>();
    // The spot is placed outside the left wall and aimed at (260, 0, 230) inside the room;
    // addLight makes it a shadow light.
    sun->style = Light::Style::Spot;
    sun->spotCutOff = 40;
    sun->setPosition({-260, 330, 370});
    sun->setDirection(glm::vec3(260, 0, 230) - sun->position());
    sun->spotDirection = {0, 0, 1};
    sun->ambient = {0.15f, 0.15f, 0.15f, 1};
    sun->diffuse = {0.75f, 0.72f, 0.64f, 1};
    volume->addLight(sun);

    // Unlike the sun and the headlight, the fill light is not registered with volume->addLight.
    auto* fill = room->add<Light>();
    fill->style = Light::Style::Parallel;
    fill->spotDirection = {0, -1, 0};
    fill->diffuse = {0.32f, 0.32f, 0.32f, 1};

    // The invisible pivot carries the camera, which carries the headlight, so moving or turning
    // the pivot moves both.
    auto* pivot = root.add<Dummy>();
    pivot->name = "Blickfang";
    pivot->visible = false;
    pivot->setPosition({540, 190, 500});
    pivot->setDirection({0.78f, 0, 0.62f}); // the camera looks along the pivot's -Z
    camera = pivot->add<Camera>();
    camera->name = "cam3D";
    camera->focalLength = 60;
    camera->depthOfView = 10000;
    camera->setPosition({0, 0, 0.1f});
    camera->setDirection({0, 0, -1});
    camera->setPitchAngle(-15);
    auto* headlight = camera->add<Light>();
    headlight->name = "Headlight";
    headlight->diffuse = {0.55f, 0.55f, 0.55f, 1};
    headlight->setPosition({100, 50, -50});
    volume->addLight(headlight);
}

// The view holds pointers into this scene, so the scene must outlive it.
platform::render::View DemoScene::view() {
    platform::render::View v;
    v.root = &root;
    v.camera = camera;
    v.settings.ambient = {0.6f, 0.6f, 0.6f, 1};
    v.settings.background = {0, 0, 0, 1};
    v.settings.library = &library;
    v.settings.softShadows = true;
    return v;
}

} // namespace renderdemo
