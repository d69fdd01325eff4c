// GENERIERERAUM.  Walls are 15 cm thick boxes centred 7.5 cm outside the
// room so that the one face each draws lies on the room boundary; floor and
// ceiling are 100 x 100 tiles scaled to the room; textures repeat once per
// metre (the wall textures 2.5 times over any height).
#include "room/room_generation.h"

#include "selection/collision_handlers.h"
#include "selection/selection.h"
#include "room/room_numbers.h"

#include <algorithm>
#include <array>

namespace room {

namespace {

// Ties a room panel control to the German and English names a message gives it when its text is no
// number, in the order width, depth, height that readFields fills and GENERIERERAUM reads.
struct DimensionField {
    const char* control;
    const char* german;
    const char* english;
};
const std::array<DimensionField, 3> kFields{{{"editRAUMBREITE", "Breite", "width"},
                                             {"editRAUMTIEFE", "Tiefe", "depth"},
                                             {"editRAUMHOEHE", "Höhe", "height"}}};

// Reads all three fields; reports every field that is no number.
std::optional<std::array<double, 3>> readFields(core::Planner& p) {
    std::array<double, 3> values{};
    QStringList bad;
    for (size_t i = 0; i < kFields.size(); ++i) {
        const QString text = p.ui[kFields[i].control].text;
        if (auto v = readDimension(text))
            values[i] = *v;
        else
            bad << p.text(QString(kFields[i].german) + " \"" + text + "\"", QString(kFields[i].english) + " \"" + text + "\"");
    }
    // Values are returned only when every field parsed, so one bad field leaves even the valid
    // ones unused.
    if (bad.isEmpty())
        return values;
    p.ui.message(p.text("Keine gültige Zahl: " + bad.join(", ") +
                            ".\rBitte Zahlen in cm eingeben (z. B. 450 oder 457,5). Der Raum bleibt unverändert.",
                        "Not a valid number: " + bad.join(", ") +
                            ".\rPlease enter numbers in cm (e.g. 450 or 457.5). The room is left unchanged."));
    return std::nullopt;
}

void writeBack(core::Planner& p, const char* control, float value) {
    auto& c = p.ui[control];
    // The stored, clamped single goes back in the interface language's format; itemIndex becomes
    // the matching list entry, or -1 (QStringList::indexOf) when the value lies between the list's
    // steps.
    c.text = dimensionText(value, p.curSPRACHE == "D");
    c.itemIndex = static_cast<int>(c.items.indexOf(c.text));
    c.touch();
    p.ui.repaint(control);
}

// One warning for the first article whose origin lies beyond the right or
// the back wall; the articles stay where they are.
void warnOutside(core::Planner& p, float W, float D) {
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        const auto* child = p.FreeForm1->child(i);
        if (!child->name.contains("ARTIKEL"))
            continue;
        // Left and front walls keep their places on resizing, so only x > W and y < -D (plan y
        // runs negative towards the back) are checked, and only for the article's origin.
        if (child->position().x > W || child->position().y < -D) {
            p.ui.message(p.text("Achtung! Es befinden sich nun Artikel außerhalb des Raumes.\r"
                                "Es kann sein, daß diese nun nicht mehr sichtbar sind.",
                                "Warning! There are objects outside the room.\r"
                                "May be they are no longer visible."));
            return;
        }
    }
}

void resizeFloorAndCeiling(core::Planner& p, float W, float D, float H) {
    // Floor and ceiling tiles are 100 x 100, so W/100 by D/100 fits them: a 450 x 600 room gives
    // 4.5 x 6.
    p.BODEN->setScale({W / 100, D / 100, p.BODEN->scale().z});
    auto& boden = p.matlibGLOBAL.find("BODEN")->texture;
    boden.scale = {W / 100, D / 100, boden.scale.z};
    boden.offset.y = D / 100;
    auto& raster = p.matlibGLOBAL.find("RASTER")->texture;
    raster.scale = {W / 100, D / 100, raster.scale.z};
    raster.offset.y = -D / 100;

    p.DECKE->setScale({W / 100, D / 100, p.DECKE->scale().z});
    glm::vec3 ceiling = p.DECKE->absolutePosition();
    // The ceiling's height is H - 250: 0 for a 250 cm room, 100 for 350 cm.
    ceiling.y = H - 250;
    p.DECKE->setAbsolutePosition(ceiling);
}

void resizeWalls(core::Planner& p, float W, float D, float H) {
    using platform::scene::Box;
    Box *vorn = p.WANDVORN, *hinten = p.WANDHINTEN, *links = p.WANDLINKS, *rechts = p.WANDRECHTS;
    vorn->width = W;
    vorn->height = H;
    vorn->setPosition({W / 2, H / 2, vorn->position().z});
    // Read after vorn is updated, so the back wall takes the new width and the x of W/2; rechts
    // likewise copies links below.
    hinten->width = vorn->width;
    hinten->height = H;
    hinten->setPosition({vorn->position().x, H / 2, D + 7.5f});
    p.matlibGLOBAL.find("WAND")->texture.scale.x = W / 100;

    links->depth = D;
    links->height = H;
    links->setPosition({links->position().x, H / 2, D / 2});
    rechts->depth = links->depth;
    rechts->height = H;
    rechts->setPosition({W + 7.5f, H / 2, links->position().z});
    p.matlibGLOBAL.find("WAND2")->texture.scale.x = D / 100;
}

void setTrackbar(core::Planner& p, const char* control, int maximum, int position) {
    auto& c = p.ui[control];
    c.maximum = maximum;
    c.position = position;
    c.value = position;
    c.touch();
}

void recentreViewsAndLights(core::Planner& p, float W, float D) {
    // The plan camera zooms out as the larger side grows: 450 / max(W, D) - 0.07 gives 0.43 for
    // 900 x 600 and 0.93 for 450 x 450.
    p.camAUF->sceneScale = 450 / std::max(W, D) - 0.07f;
    p.camAUF->setPosition({W / 2, p.camAUF->position().y, D / 2});
    p.aufSKALA = p.camAUF->sceneScale;

    // Centres are whole centimetres rounded half to even: a width of 225 gives 112, one of 195
    // gives 98.
    const float midX = static_cast<float>(roundHalfEven(W / 2.0)), midZ = static_cast<float>(roundHalfEven(D / 2.0));
    p.SPOTLICHT01->setPosition({midX, p.SPOTLICHT01->position().y, midZ});
    p.BlickfangSHADOW->setPosition({midX, 500, midZ});
    p.BlickfangSHADOW->setTurnAngle(0);
    p.camSHADOW->setPitchAngle(-60);

    // Each light trackbar runs up to the rounded room size and starts at its centre, where the
    // spot light was just put.
    setTrackbar(p, "trackbarLICHTX", roundHalfEven(W), roundHalfEven(W / 2.0));
    setTrackbar(p, "trackbarLICHTZ", roundHalfEven(D), roundHalfEven(D / 2.0));
}

} // namespace

bool GENERIERERAUM(core::Planner& p) {
    const auto values = readFields(p);
    if (!values)
        return false;
    selection::DEMARKIEREN(p);

    // Depth shares the width limits: 1000 becomes 900, 100 becomes 180, and a height of 400
    // becomes 350.
    p.raumBREITE = std::clamp(static_cast<float>((*values)[0]), kMinWidth, kMaxWidth);
    p.raumTIEFE = std::clamp(static_cast<float>((*values)[1]), kMinWidth, kMaxWidth);
    p.raumHOEHE = std::clamp(static_cast<float>((*values)[2]), kMinHeight, kMaxHeight);
    writeBack(p, "editRAUMBREITE", p.raumBREITE);
    writeBack(p, "editRAUMTIEFE", p.raumTIEFE);
    writeBack(p, "editRAUMHOEHE", p.raumHOEHE);

    const float W = p.raumBREITE, D = p.raumTIEFE, H = p.raumHOEHE;
    // Checked against the new size before the walls move; the check itself moves no article.
    warnOutside(p, W, D);
    resizeFloorAndCeiling(p, W, D, H);
    resizeWalls(p, W, D, H);
    recentreViewsAndLights(p, W, D);
    selection::runCollisionWarning(p);
    return true;
}

void buttonGENERIERERAUMClick(core::Planner& p) {
    // Taken before generation and compared exactly, so regenerating at the same size, or typing
    // 950 when the width already is 900, does not mark the plan changed.
    const std::array<float, 3> before{p.raumBREITE, p.raumTIEFE, p.raumHOEHE};
    // A field that is no number keeps the panel open for correcting it.
    if (!GENERIERERAUM(p))
        return;
    // The room size is saved with the plan: a new size is a change to it.
    if (before != std::array<float, 3>{p.raumBREITE, p.raumTIEFE, p.raumHOEHE})
        p.flagGEAENDERT = true;
    // Reached only after a successful generation; a bad field returns above and leaves the panel's
    // visibility as it was.
    auto& panel = p.ui["panelRAUM"];
    panel.visible = false;
    panel.touch();
}

} // namespace room
