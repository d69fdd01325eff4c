// KOPF and POS: field lists and the two fill operations.
#include "plans/plan_records.h"

#include "catalog/catalog_access.h"
#include "room/room_numbers.h"

#include <algorithm>
#include <iterator>

namespace plans {

using platform::db::FieldKind;
using platform::scene::SceneObject;

namespace {

// Widens to double so the QVariant holds a double for the Number fields of the layout; a float
// QVariant would carry a different type.
QVariant number(float value) {
    return static_cast<double>(value);
}

// A room dimension as typed in the room panel; the stored size when the
// text is no number.
float roomField(core::Planner& p, const char* control, float stored) {
    // The panel control is looked up by its name in p.ui; when readDimension yields no value, for
    // text that is not a number, the stored room size is used instead.
    const auto typed = room::readDimension(p.ui[QString::fromLatin1(control)].text);
    return typed ? static_cast<float>(*typed) : stored;
}

// Looks only at the article's direct children, by name; true at the first match, false for an
// article with no children.
bool anyChild(const SceneObject* article, bool (*test)(const QString&)) {
    for (int i = 0; i < article->count(); ++i)
        if (test(article->child(i)->name))
            return true;
    return false;
}

} // namespace

// Built once, on the first call, from layout::kKopf in the same order, so the readers, the writers
// and the table creation all use one field order.
const std::vector<PlanField>& kopfFields() {
    static const std::vector<PlanField> fields(std::begin(layout::kKopf), std::end(layout::kKopf));
    return fields;
}

// Built once from layout::kPos in its order, like kopfFields.
const std::vector<PlanField>& posFields() {
    static const std::vector<PlanField> fields(std::begin(layout::kPos), std::end(layout::kPos));
    return fields;
}

// The pairs come out in kKopf order, but KAT and SCENESCALE get no entry, so a caller writing them
// leaves those two fields as they were.
std::vector<std::pair<QString, QVariant>> kopfValues(core::Planner& p) {
    std::vector<std::pair<QString, QVariant>> values;
    const auto set = [&values](const QString& field, const QVariant& value) { values.emplace_back(field, value); };

    set("VERSION", kPlanVersion);
    set("RAUMBREITE", number(roomField(p, "editRAUMBREITE", p.raumBREITE)));
    set("RAUMTIEFE", number(roomField(p, "editRAUMTIEFE", p.raumTIEFE)));
    set("RAUMHOEHE", number(roomField(p, "editRAUMHOEHE", p.raumHOEHE)));

    // Points at the planner's current colour strings; each field name is the member name without
    // its "cur" prefix, and the loop below copies each string as it is at call time.
    const std::pair<const char*, const QString*> colours[] = {{"FRONT", &p.curFRONT},
                                                              {"FRONT2", &p.curFRONT2},
                                                              {"APL", &p.curAPL},
                                                              {"KORPUS", &p.curKORPUS},
                                                              {"SOCKEL", &p.curSOCKEL},
                                                              {"AKZENT", &p.curAKZENT},
                                                              {"PULT", &p.curPULT},
                                                              {"REGAL", &p.curREGAL},
                                                              {"DEKOFARBE", &p.curDEKOFARBE},
                                                              {"NISCHE", &p.curNISCHE},
                                                              {"LH", &p.curLH},
                                                              {"ORLA", &p.curORLA},
                                                              {"KAMBROSCREEN", &p.curKAMBROSCREEN},
                                                              {"FLIESE", &p.curFLIESE},
                                                              {"NORDIC", &p.curNORDIC},
                                                              {"GRIFF", &p.curGRIFF},
                                                              {"WAND", &p.curWAND},
                                                              {"WELE", &p.curWELE},
                                                              {"BODEN", &p.curBODEN},
                                                              {"DECKE", &p.curDECKE},
                                                              {"KRANZ", &p.curKRANZ}};
    for (const auto& [field, value] : colours)
        set(QString::fromLatin1(field), *value);

    // The live 3D view stands for the active camera slot.
    const int active = std::clamp(p.camSLOT, 1, 3) - 1;
    // camSLOT is clamped to 1..3 and made zero-based, so 0 gives index 0 and 5 gives index 2; only
    // that slot is read from the live view, the other two come from camSLOTS.
    for (int i = 0; i < 3; ++i) {
        // Position and turn of the active slot come from Blickfang, but its pitch comes from
        // cam3D.
        const core::CamSlot slot =
            i == active ? core::CamSlot{p.Blickfang->position().x, p.Blickfang->position().y,
                                        p.Blickfang->position().z, p.Blickfang->turnAngle(), p.cam3D->pitchAngle()}
                        : p.camSLOTS[static_cast<size_t>(i)];
        // Builds CAM1 to CAM3 and appends the suffixes, giving the same names as kKopf.
        const QString cam = QStringLiteral("CAM%1").arg(i + 1);
        set(cam + "X", number(slot.X));
        set(cam + "Y", number(slot.Y));
        set(cam + "Z", number(slot.Z));
        set(cam + "TURNANGLE", number(slot.turnAngle));
        set(cam + "PITCHANGLE", number(slot.pitchAngle));
    }
    // The shadow rig is stored like a camera slot: position and turn from BlickfangSHADOW, pitch
    // from camSHADOW.
    const glm::vec3 shadow = p.BlickfangSHADOW->position();
    set("BLICKFANGSHADOWX", number(shadow.x));
    set("BLICKFANGSHADOWY", number(shadow.y));
    set("BLICKFANGSHADOWZ", number(shadow.z));
    set("BLICKFANGSHADOWTURNANGLE", number(p.BlickfangSHADOW->turnAngle()));
    set("BLICKFANGSHADOWPITCHANGLE", number(p.camSHADOW->pitchAngle()));
    // Only the position of SPOTLICHT01 is stored; it has no angle fields.
    const glm::vec3 lamp = p.SPOTLICHT01->position();
    set("LICHTX", number(lamp.x));
    set("LICHTY", number(lamp.y));
    set("LICHTZ", number(lamp.z));
    set("ALPHABAR", p.ui["AlphaBar"].position);
    return values;
}

// The values are taken before the slot is updated, but both use the same live view, so the written
// CAM fields equal the new slot contents.
void GENERIEREKOPF(core::Planner& p) {
    const auto values = kopfValues(p);
    // The live 3D view is kept in the active camera slot.
    core::CamSlot& active = p.camSLOTS[static_cast<size_t>(std::clamp(p.camSLOT, 1, 3) - 1)];
    active = {p.Blickfang->position().x, p.Blickfang->position().y, p.Blickfang->position().z,
              p.Blickfang->turnAngle(), p.cam3D->pitchAngle()};

    // Only the first row is used: an empty table gets a new row, otherwise row one is edited, and
    // any later rows are not touched.
    auto& kopf = p.db().tableKOPF;
    kopf.first();
    if (kopf.isEmpty())
        kopf.append();
    else
        kopf.edit();
    for (const auto& [field, value] : values)
        kopf.setValue(field, value);
    // post commits the edited or appended row; the fields set above stay pending until then.
    kopf.post();
}

void generatePOS(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    // With no selected article nothing is appended.
    if (!article)
        return;
    const auto info = [&](const char* field) {
        return catalog::INFO(p, article, QString::fromLatin1(field));
    };

    auto& pos = p.db().tablePOS;
    // The count is taken before append, so POS numbers run on from the existing rows: 4 rows give
    // the new row POS 5.
    const int before = pos.recordCount();
    pos.append();
    pos.setValue("POS", before + 1);
    pos.setValue("IDENT", article->name);
    pos.setValue("ARTNR", info("ARTNR"));
    pos.setValue("ARTNRNEU", info("ARTNRNEU"));
    pos.setValue("BREITE", info("BREITE"));
    pos.setValue("TIEFE", info("TIEFE"));
    pos.setValue("ANSCHLAG", info("ANSCHLAG").toInt());
    // Names containing ARTIKEL_WELE take the room height instead of the catalog height.
    pos.setValue("HOEHE",
                 article->name.contains(QLatin1String("ARTIKEL_WELE")) ? number(p.raumHOEHE) : info("HOEHE"));
    pos.setValue("FRONTNR", 1);
    // All six plinth and worktop offsets start at zero for a new article.
    for (const char* offset :
         {"SOCKELHINTEN", "SOCKELLINKS", "SOCKELRECHTS", "APLLINKS", "APLRECHTS", "APLHINTEN"})
        pos.setValue(QString::fromLatin1(offset), 0.0);
    // SOCKEL and APL are set only when the article has children; a childless article leaves them
    // as the appended row has them.
    if (article->count() > 0) {
        pos.setValue(
            "SOCKEL",
            anyChild(article, [](const QString& n) { return n.startsWith(QLatin1String("S_")); }) ? 1 : -1);
        pos.setValue("APL", anyChild(article,
                                     [](const QString& n) {
                                         // "A_" matches anywhere in a child's name, not just at
                                         // its start, unlike the "S_" test for the plinth.
                                         return n.contains(QLatin1String("A_")) ||
                                                n.contains(QLatin1String("Z_HA"));
                                     })
                                ? 1
                                : -1);
    }
    // KRANZ and LB are 1 when the catalog gives non-empty text for the field, else -1.
    pos.setValue("KRANZ", info("KRANZ").toString().isEmpty() ? -1 : 1);
    pos.setValue("LB", info("LB").toString().isEmpty() ? -1 : 1);
    // The placement as it is now, so that the row is complete even before
    // the first updatePOS.
    pos.setValue("X", number(article->position().x));
    // Y is stored with the opposite sign of the scene position.
    pos.setValue("Y", number(-article->position().y));
    pos.setValue("Z", number(article->position().z));
    // The stored angle is the article's roll angle.
    pos.setValue("WINKEL", number(article->rollAngle()));
    pos.post();
}

} // namespace plans
