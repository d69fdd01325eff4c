// Start textures: the planner's current colour codes for the slots, fixed
// texture rows for the reflection layers, finishes, glass and flares.
#include "materials/start_textures.h"

#include "catalog/catalog_access.h"

#include <functional>

namespace materials {

namespace {

// Library entries go to the named material in matlibGLOBAL. Cube entries go to the own material of
// the template cube with that name.
enum class Target { Library, Cube };

struct StartTexture {
    Target target;
    const char* name;
    std::function<QString(const core::Planner&)> code;
};

// The lambda keeps the char pointer. Every call passes a string literal, so the text outlives the
// static table.
std::function<QString(const core::Planner&)> fixed(const char* code) {
    return [code](const core::Planner&) { return QString(code); };
}
// The member is read when the function runs, not when the table is built. The start textures
// therefore follow whatever codes the planner holds at that moment.
std::function<QString(const core::Planner&)> state(QString core::PlannerState::*code) {
    return [code](const core::Planner& p) { return p.*code; };
}

// The function-local static fixes the load order. Several targets read another material's row:
// TRANSPARENT reads USCHRANK, EDELSTAHL reads EDELSTAHLCUBE1, GLAS and GLASLOW share GLASREF, and
// FRONTGLAS reads TECGLAS. WAND and WAND2 both take curWAND, and WELE cuts characters 5 to 7 of
// curWELE as TextureRow::WallElement does.
const std::vector<StartTexture>& startTextures() {
    using core::PlannerState;
    const Target L = Target::Library, C = Target::Cube;
    static const std::vector<StartTexture> list = {
        {L, "BODEN", state(&PlannerState::curBODEN)},
        {L, "DECKE", state(&PlannerState::curDECKE)},
        {L, "RASTER", fixed("RASTER")},
        {L, "WAND", state(&PlannerState::curWAND)},
        {L, "WAND2", state(&PlannerState::curWAND)},
        {L, "WELE", [](const core::Planner& p) { return "W" + p.curWELE.mid(4, 3); }},
        {L, "FLARE1", fixed("FLARE1")},
        {L, "FLAREWELE", fixed("FLAREWELE")},
        {L, "ALUEDELSTAHLMIX", fixed("ALUEDELSTAHLMIX")},
        {L, "TRANSPARENT", fixed("USCHRANK")},
        {L, "FRONT", state(&PlannerState::curFRONT)},
        {L, "FRONT2", state(&PlannerState::curFRONT2)},
        {L, "APL", state(&PlannerState::curAPL)},
        {L, "KORPUS", state(&PlannerState::curKORPUS)},
        {L, "AKZENT", state(&PlannerState::curAKZENT)},
        {L, "PULT", state(&PlannerState::curPULT)},
        {L, "REGAL", state(&PlannerState::curREGAL)},
        {L, "DEKOFARBE", state(&PlannerState::curDEKOFARBE)},
        {L, "NISCHE", state(&PlannerState::curNISCHE)},
        {L, "LH", state(&PlannerState::curLH)},
        {L, "ORLA", state(&PlannerState::curORLA)},
        {L, "KAMBROSCREEN", state(&PlannerState::curKAMBROSCREEN)},
        {L, "FLIESE", state(&PlannerState::curFLIESE)},
        {L, "NORDIC", state(&PlannerState::curNORDIC)},
        {L, "SOCKEL", state(&PlannerState::curSOCKEL)},
        {L, "RAHMEN", fixed("RAHMEN")},
        {L, "MILCHGLAS", fixed("MILCHGLAS")},
        {C, "ALUCUBE1", fixed("ALUCUBE1")},
        {C, "ALUCUBE2", fixed("ALUCUBE2")},
        {C, "MATTVERNICKELT", fixed("MATTVERNICKELT")},
        {C, "WEISS", fixed("WEISS")},
        {C, "SCHWARZ", fixed("SCHWARZ")},
        {C, "CHROMCUBE", fixed("CHROMCUBE")},
        {C, "GOLD", fixed("GOLD")},
        {C, "EDELSTAHLCUBE1", fixed("EDELSTAHLCUBE1")},
        {L, "EDELSTAHL", fixed("EDELSTAHLCUBE1")},
        {C, "GLAS", fixed("GLASREF")},
        {C, "GLASLOW", fixed("GLASREF")},
        {C, "GLASHIGH", fixed("GLASREFHIGH")},
        {C, "LICHTFLARE", fixed("LICHTFLARE")},
        {C, "APLFLARE", fixed("APLFLARE")},
        {L, "FRONTGLASREF", fixed("FRONTGLASREF")},
        {L, "FRONTREF", fixed("FRONTREF")},
        {L, "FRONTREFDUNKEL", fixed("FRONTREFDUNKEL")},
        {L, "FRONTGLAS", fixed("TECGLAS")},
    };
    return list;
}

} // namespace

void loadStartTextures(core::Planner& p) {
    for (const StartTexture& t : startTextures()) {
        // The picture is loaded before the target is looked up, so it is read even when no target
        // exists for it.
        const platform::scene::Picture picture = catalog::loadTexture(p, t.code(p));
        platform::scene::Material* target = nullptr;
        if (t.target == Target::Library)
            target = p.matlibGLOBAL.find(t.name);
        else if (auto* cube = p.templateCube(t.name))
            target = &cube->material().own();
        // A missing library material or template cube drops the picture without a message.
        if (target)
            target->texture.setImage(picture);
    }
}

} // namespace materials
