// The Planner's scene as the main window holds it before the set-up runs:
// the room under the shadow volume, the article containers, the camera and
// light rigs, helper cubes, the material library and the template cubes.
#include "core/planner.h"

#include <string_view>

#include "core/settings.h"

namespace core {

using namespace platform::scene;

namespace {

// Containers and meshes in the plan frame: local (x, y, z) at world (x, z, -y).
void planFrame(SceneObject* o) {
    // Used for BODEN, DECKE, FreeForm1, FreeFormGROUP and freeformSELFILUM, so their mesh data can
    // be given in plan coordinates.
    o->setDirection({0, 1, 0});
    o->setUp({0, 0, -1});
}

// Adds a box under parent with the given size, centre and face flag; the callers place each centre
// half a thickness outside the room.
Box* wall(SceneObject* parent, const char* name, glm::vec3 size, glm::vec3 centre, unsigned face) {
    auto* w = parent->add<Box>();
    w->name = name;
    w->width = size.x;
    w->height = size.y;
    w->depth = size.z;
    w->faces = face;
    w->setPosition(centre);
    return w;
}

// The materials of the library, in their order, with the settings that matter
// at start; their pictures come from the catalog during the set-up.
void buildLibrary(MaterialLibrary& lib) {
    // Every material starts with the Modulate texture mode, and the lines below change only the
    // ones that differ. Each name passed to find() below is in this list, so each lookup is
    // dereferenced directly.
    const char* names[] = {"BODEN", "RASTER", "DECKE", "WAND", "WAND2", "WELE", "FLARE1", "FLAREWELE",
                           "TRANSPARENT", "FRONT", "FRONT2", "FRONTGLAS", "FRONTGLAS2", "FRONTGLASREF",
                           "FRONTREF", "FRONTREFDUNKEL", "KORPUS", "SOCKEL", "APL", "EDELSTAHL",
                           "ALUEDELSTAHLMIX", "AKZENT", "PULT", "REGAL", "DEKOFARBE", "NISCHE", "LH", "JUMBO",
                           "ORLA", "KAMBROSCREEN", "FLIESE", "NORDIC", "RAHMEN", "SEMITRANSPARENT",
                           "HOCHGLANZ", "MILCHGLAS"};
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    for (const char* n : names) {
        Material& m = lib.add(n);
        m.texture.mode = TextureMode::Modulate;
    }
    // The floor, ceiling and both wall materials take FLARE1 as their second texture.
    for (const char* n : {"BODEN", "DECKE", "WAND", "WAND2"})
        lib.find(n)->texture2Name = "FLARE1";
    // The ceiling picture is scaled 2 by 2 and the wall pictures 4.5 by 2.5.
    lib.find("DECKE")->texture.scale = {2, 2, 1};
    lib.find("WAND")->texture.scale = {4.5f, 2.5f, 1};
    lib.find("WAND2")->texture.scale = {4.5f, 2.5f, 1};
    // WELE and DEKOFARBE take FLAREWELE, and DEKOFARBE also gets shininess 128.
    lib.find("WELE")->texture2Name = "FLAREWELE";
    lib.find("DEKOFARBE")->texture2Name = "FLAREWELE";
    lib.find("DEKOFARBE")->front.shininess = 128;
    // The fronts and glass fronts take the FRONTGLASREF reflection, which is itself set up below
    // as additive and sphere-mapped.
    for (const char* n : {"FRONT", "FRONT2", "FRONTGLAS", "FRONTGLAS2", "MILCHGLAS"})
        lib.find(n)->texture2Name = "FRONTGLASREF";
    for (const char* n : {"FRONTGLAS", "FRONTGLAS2"}) {
        // The glass fronts get white ambient and black diffuse.
        lib.find(n)->front.ambient = white;
        lib.find(n)->front.diffuse = black;
    }
    Material& milch = *lib.find("MILCHGLAS");
    // MILCHGLAS blends by transparency, with white ambient and diffuse.
    milch.blending = BlendingMode::Transparency;
    milch.front.ambient = milch.front.diffuse = white;
    // JUMBO, ORLA and KAMBROSCREEN take FRONTREF as their second texture instead.
    for (const char* n : {"JUMBO", "ORLA", "KAMBROSCREEN"})
        lib.find(n)->texture2Name = "FRONTREF";
    Material& glasRef = *lib.find("FRONTGLASREF");
    glasRef.blending = BlendingMode::Additive;
    glasRef.texture.mapping = TextureMapping::SphereMap;
    glasRef.front.ambient = white;
    glasRef.front.diffuse = black;
    Material& ref = *lib.find("FRONTREF");
    ref.blending = BlendingMode::Additive;
    ref.texture.mapping = TextureMapping::SphereMap;
    ref.front.ambient = ref.front.diffuse = ref.front.emission = ref.front.specular = white;
    // This is set after the chained white assignment, which also gives alpha 1, so FRONTREF's
    // diffuse ends almost fully transparent.
    ref.front.diffuse.a = 0.008f;
    Material& dunkel = *lib.find("FRONTREFDUNKEL");
    dunkel.blending = BlendingMode::Additive;
    dunkel.texture.mapping = TextureMapping::SphereMap;
    // FRONTREFDUNKEL differs from FRONTREF by the Blend texture mode, and it is not given white
    // emission or specular.
    dunkel.texture.mode = TextureMode::Blend;
    dunkel.front.ambient = dunkel.front.diffuse = white;
    Material& hoch = *lib.find("HOCHGLANZ");
    hoch.blending = BlendingMode::Additive;
    hoch.texture.mapping = TextureMapping::SphereMap;
    // HOCHGLANZ takes its alpha from the intensity of its picture.
    hoch.texture.imageAlpha = ImageAlpha::AlphaFromIntensity;
}

} // namespace

Planner::Planner(Ui& uiPort, QStringList args) : ui(uiPort), arguments(std::move(args)) {
    // The library is built before the scene, since the walls, floor, ceiling and template cubes
    // refer to its materials.
    kioskCode = loadSettings().kioskCode;
    GLScene1.name = "GLScene1";
    buildLibrary(matlibGLOBAL);
    buildScene();
}

Planner::~Planner() {
    // Scene objects refer to the collision managers and the library: let the
    // tree go first.
    GLScene1.destroyChildren();
}

SceneObject* Planner::templateCube(const QString& name) const { return GLScene1.findChild(name); }

void Planner::buildScene() {
    // The shadow volume is the first child of the scene and holds the room.
    GLShadowVolume1 = GLScene1.add<ShadowVolume>();
    GLShadowVolume1->name = "GLShadowVolume1";

    Raum = GLShadowVolume1->add<Dummy>();
    Raum->name = "Raum";
    // A grouping object with no shape of its own; it stays visible, since an
    // invisible parent hides its children from every viewer.

    WANDVORN = wall(Raum, "WANDVORN", {450, 250, 15}, {225, 125, -7.5f}, Box::PosZ);
    // The room is 450 by 450 and 250 high, with walls 15 thick. WANDVORN at z −7.5 spans −15 to 0
    // and WANDHINTEN at 457.5 spans 450 to 465, so the inner faces lie at 0 and 450; the side
    // walls do the same in x.
    WANDHINTEN = wall(Raum, "WANDHINTEN", {450, 250, 15}, {225, 125, 457.5f}, Box::NegZ);
    WANDLINKS = wall(Raum, "WANDLINKS", {15, 250, 450}, {-7.5f, 125, 225}, Box::PosX);
    WANDRECHTS = wall(Raum, "WANDRECHTS", {15, 250, 450}, {457.5f, 125, 225}, Box::NegX);
    // The front and back walls use WAND, and the side walls use WAND2.
    for (Box* w : {WANDVORN, WANDHINTEN})
        w->material().setLibraryReference(&matlibGLOBAL, "WAND");
    for (Box* w : {WANDLINKS, WANDRECHTS})
        w->material().setLibraryReference(&matlibGLOBAL, "WAND2");

    BODEN = Raum->add<FreeForm>();
    BODEN->name = "BODEN";
    planFrame(BODEN);
    BODEN->material().setLibraryReference(&matlibGLOBAL, "BODEN");
    DECKE = Raum->add<FreeForm>();
    DECKE->name = "DECKE";
    planFrame(DECKE);
    DECKE->material().setLibraryReference(&matlibGLOBAL, "DECKE");

    FreeForm1 = Raum->add<FreeForm>();
    FreeForm1->name = "FreeForm1";
    planFrame(FreeForm1);
    FreeFormGROUP = Raum->add<FreeForm>();
    FreeFormGROUP->name = "FreeFormGROUP";
    // FreeFormGROUP starts hidden, while FreeForm1 stays visible.
    FreeFormGROUP->visible = false;
    planFrame(FreeFormGROUP);

    Unterlicht = Raum->add<Light>();
    Unterlicht->name = "Unterlicht";
    // Unterlicht is a parallel light with 0.32 grey diffuse, pointing down.
    Unterlicht->style = Light::Style::Parallel;
    Unterlicht->diffuse = {0.32f, 0.32f, 0.32f, 1};
    Unterlicht->spotDirection = {0, -1, 0};
    Unterlicht->setPosition({100, 0, -300});

    SPOTLICHT01 = Raum->add<Sphere>();
    SPOTLICHT01->name = "SPOTLICHT01";
    SPOTLICHT01->radius = 0.1f;
    SPOTLICHT01->setPosition({250, 250, 250});
    {
        // The marker sphere of the spot light gets a yellowish, partly transparent material of its
        // own.
        Material& m = SPOTLICHT01->material().own();
        m.blending = BlendingMode::Transparency;
        m.front.ambient = {1, 1, 0.47f, 1};
        m.front.diffuse = {1, 1, 0.49f, 0.865f};
        m.front.emission = {1, 1, 0.49f, 1};
        m.front.specular = {1, 1, 0.51f, 1};
    }
    // SPOT01 is added under the sphere, with cut-off 30, pointing along (0, −1, −1) and without
    // specular light.
    SPOT01 = SPOTLICHT01->add<Light>();
    SPOT01->name = "SPOT01";
    SPOT01->style = Light::Style::Spot;
    SPOT01->spotCutOff = 30;
    SPOT01->spotExponent = 1;
    SPOT01->diffuse = {0.5f, 0.5f, 0.5f, 1};
    SPOT01->specular = {0, 0, 0, 1};
    SPOT01->spotDirection = {0, -1, -1};
    SPOT01->setPosition({0, 50, 0});

    // freeformSELFILUM sits directly under the scene, outside the room and the shadow volume.
    freeformSELFILUM = GLScene1.add<FreeForm>();
    freeformSELFILUM->name = "freeformSELFILUM";
    planFrame(freeformSELFILUM);

    // 3D camera rig.
    Blickfang = GLScene1.add<Box>();
    Blickfang->name = "Blickfang";
    Blickfang->visible = false;
    // This is the invisible carrier of the 3D camera, facing the diagonal between +X and +Z (0.707
    // is about 1/√2).
    Blickfang->setScale({0.1f, 2.5f, 3});
    Blickfang->setPosition({500, 170, 500});
    Blickfang->setDirection({0.707f, 0, 0.707f});
    cam3D = Blickfang->add<Camera>();
    cam3D->name = "cam3D";
    cam3D->focalLength = 60;
    cam3D->depthOfView = 10000;
    // The camera sits 0.1 along the carrier's local z and looks along its local −Z.
    cam3D->setPosition({0, 0, 0.1f});
    cam3D->setDirection({0, 0, -1});
    cam3D->setUp({0, 1, 0});
    // Headlight is added under cam3D.
    Headlight = cam3D->add<Light>();
    Headlight->name = "Headlight";
    Headlight->diffuse = {0.9f, 0.9f, 0.9f, 1};
    Headlight->setPosition({100, 50, -50});

    // Shadow light rig.
    BlickfangSHADOW = GLScene1.add<Box>();
    BlickfangSHADOW->name = "BlickfangSHADOW";
    BlickfangSHADOW->visible = false;
    // The shadow rig stands 500 high, twice the wall height, above (250, 250).
    BlickfangSHADOW->setPosition({250, 500, 250});
    BlickfangSHADOW->setDirection({0.677f, 0, 0.736f});
    camSHADOW = BlickfangSHADOW->add<Camera>();
    camSHADOW->name = "camSHADOW";
    camSHADOW->focalLength = 20;
    camSHADOW->depthOfView = 10000;
    camSHADOW->setPosition({0, 0, 0.1f});
    SHADOWLIGHT = camSHADOW->add<Light>();
    SHADOWLIGHT->name = "SHADOWLIGHT";
    SHADOWLIGHT->style = Light::Style::Spot;
    SHADOWLIGHT->spotCutOff = 40;
    SHADOWLIGHT->ambient = {1, 1, 1, 1};
    SHADOWLIGHT->diffuse = {0.5f, 0.5f, 0.5f, 1};
    SHADOWLIGHT->spotDirection = {0, 0, 1};

    // Only these three lights are registered with the shadow volume; Unterlicht is not.
    for (Light* l : {SPOT01, SHADOWLIGHT, Headlight})
        GLShadowVolume1->addLight(l);

    // Plan camera.
    camAUF = GLScene1.add<Camera>();
    camAUF->name = "camAUF";
    // The plan camera is orthogonal, 9000 above the room's centre (225, 225), and looks straight
    // down with −Z as up. Since planFrame maps plan y to world −Z, plan y points up on the screen.
    camAUF->style = Camera::Style::Orthogonal;
    camAUF->focalLength = 0.16f;
    camAUF->depthOfView = 10000;
    camAUF->setPosition({225, 9000, 225});
    camAUF->setDirection({0, -1, 0});
    camAUF->setUp({0, 0, -1});

    HudTextX = GLScene1.add<HudText>();
    HudTextX->name = "HudTextX";
    HudTextX->visible = false;
    HudTextY = GLScene1.add<HudText>();
    // Both HUD texts start hidden.
    HudTextY->name = "HudTextY";
    HudTextY->visible = false;

    // Makes an invisible box directly under the scene with the given name; every helper and
    // template cube is made here.
    auto helperCube = [this](const char* name) {
        auto* b = GLScene1.add<Box>();
        b->name = name;
        b->visible = false;
        return b;
    };
    OBJEKTSNAP = helperCube("OBJEKTSNAP");
    // OBJEKTSNAP is drawn as red lines and MARKER3D as green lines.
    OBJEKTSNAP->material().own().polygonMode = PolygonMode::Lines;
    OBJEKTSNAP->material().own().front.diffuse = {1, 0, 0, 1};
    OBJEKTSNAP->material().own().front.emission = {1, 0, 0, 1};
    MARKER3D = helperCube("MARKER3D");
    MARKER3D->material().own().polygonMode = PolygonMode::Lines;
    MARKER3D->material().own().front.emission = {0, 0.5f, 0, 1};
    collision1 = helperCube("collision1");
    // collision1 starts at (−1, −1, −1), outside the room's inner space.
    collision1->setPosition({-1, -1, -1});
    collision2 = helperCube("collision2");

    // collision1 joins managers 1 and 3 as a box, and collision2 joins manager 2 as a sphere. The
    // walls are boxes in all three managers, and the ceiling joins only manager 3 by its faces.
    // The third argument is 1 only for collision1.
    collision1->addCollision(&CollisionManager1, BoundingKind::Box, 1);
    collision1->addCollision(&CollisionManager3, BoundingKind::Box, 1);
    collision2->addCollision(&CollisionManager2, BoundingKind::Sphere, 0);
    for (Box* w : {WANDVORN, WANDHINTEN, WANDLINKS, WANDRECHTS}) {
        w->addCollision(&CollisionManager1, BoundingKind::Box, 0);
        w->addCollision(&CollisionManager2, BoundingKind::Box, 0);
        w->addCollision(&CollisionManager3, BoundingKind::Box, 0);
    }
    DECKE->addCollision(&CollisionManager3, BoundingKind::Faces, 0);

    // The template sphere whose material every article's own shape copies.
    MatGLSphere = GLScene1.add<Sphere>();
    MatGLSphere->name = "MatGLSphere";
    MatGLSphere->visible = false;
    {
        Material& m = MatGLSphere->material().own();
        // The template is three-quarters opaque white with full emission, and its texture
        // compression is off.
        m.front.diffuse = {1, 1, 1, 0.75f};
        m.front.emission = {1, 1, 1, 1};
        m.blending = BlendingMode::Transparency;
        m.texture.mode = TextureMode::Modulate;
        m.texture.compression = false;
    }

    // Template cubes that refer to the library material of their name.
    for (const char* n : {"FRONT", "FRONT2", "FRONTGLAS", "FRONTGLAS2", "APL", "KORPUS", "SOCKEL", "AKZENT", "PULT",
                          "REGAL", "DEKOFARBE", "NISCHE", "LH", "ORLA", "KAMBROSCREEN", "FLIESE", "NORDIC", "WELE",
                          "MILCHGLAS"})
        helperCube(n)->material().setLibraryReference(&matlibGLOBAL, n);
    // Cubes with materials of their own (finishes, glass, flares, own textures).
    for (const char* n : {"SUPERBLACK", "SUPERWHITE", "LICHTFLARE", "APLFLARE", "CHROMCUBE", "GOLD", "WEISS",
                          "SCHWARZ", "ALUCUBE1", "ALUCUBE2", "MATTVERNICKELT", "EDELSTAHLCUBE1", "EDELSTAHL", "GLAS",
                          "GLASLOW", "GLASHIGH", "EIGEN", "EIGENILUM", "FLARE1", "WINDOW", "ALUEDELSTAHLMIX"})
        helperCube(n)->material().own().texture.mode = TextureMode::Modulate;
    // Metal and plain finishes reflect their picture; glass and flares blend.
    for (const char* n : {"ALUCUBE1", "ALUCUBE2", "MATTVERNICKELT", "CHROMCUBE", "GOLD", "EDELSTAHLCUBE1", "WEISS",
                          "SCHWARZ"})
        templateCube(n)->material().own().texture.mapping = TextureMapping::SphereMap;
    // templateCube finds these cubes by name among the helper cubes made above, so each name here
    // must be one of them.
    for (const char* n : {"GLAS", "GLASHIGH", "GLASLOW"}) {
        Material& m = templateCube(n)->material().own();
        m.blending = BlendingMode::Transparency;
        // n is a char pointer, so it is compared as a string_view. GLASLOW gets alpha 0.128, and
        // GLAS and GLASHIGH get 0.254.
        m.front.diffuse = {0.49f, 0.533f, 0.49f, std::string_view(n) == "GLASLOW" ? 0.128f : 0.254f};
    }
    {
        Material& m = templateCube("LICHTFLARE")->material().own();
        // LICHTFLARE blends additively with 0.3 grey diffuse.
        m.blending = BlendingMode::Additive;
        m.front.diffuse = {0.3f, 0.3f, 0.3f, 1};
    }
    {
        Material& m = templateCube("APLFLARE")->material().own();
        m.blending = BlendingMode::Transparency;
        // APLFLARE takes its alpha from its picture's intensity, over black diffuse.
        m.texture.imageAlpha = ImageAlpha::AlphaFromIntensity;
        m.front.diffuse = {0, 0, 0, 1};
    }
    {
        Material& m = templateCube("EIGENILUM")->material().own();
        // EIGENILUM gets white ambient and black diffuse.
        m.front.ambient = {1, 1, 1, 1};
        m.front.diffuse = {0, 0, 0, 1};
    }
}

} // namespace core
