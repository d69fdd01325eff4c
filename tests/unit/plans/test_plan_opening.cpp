// "Öffnen": a saved kitchen comes back field by field in a fresh planner,
// the cases older and changed catalogs bring, and files that are damaged,
// foreign or incomplete, which must cost nothing but a message.
#include "plan_fixture.h"

#include "catalog/catalog_access.h"
#include "catalog/category_trees.h"
#include "editing/property_panel.h"
#include "selection/selection.h"
#include "editing/snapping.h"
#include "materials/handles.h"
#include "materials/material_slots.h"
#include "materials/start_textures.h"
#include "materials/report_lines.h"
#include "plans/opening/plan_checks.h"
#include "plans/plan_commands.h"
#include "plans/plan_files.h"
#include "plans/opening/plan_open.h"
#include "plans/plan_records.h"
#include "plans/pos_record.h"
#include "platform/adtg/adtg.h"
#include "platform/tablefile/table_file.h"
#include "room/room_generation.h"
#include "shell/command_line.h"
#include "shell/main_setup.h"
#include "shell/shell.h"
#include "views/plan_mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using plantest::PlannerTest;
using namespace platform;
using platform::scene::FreeForm;
using platform::scene::SceneObject;

namespace {

// Nine significant digits are enough to tell any two different floats apart, so snapshot lines
// differ whenever a value differs.
QString num(double v) {
    return QString::number(v, 'g', 9);
}

QString vec(const glm::vec3& v) {
    return num(v.x) + " " + num(v.y) + " " + num(v.z);
}

// Everything of the plan in the window that opening would change, as
// lines to compare: tables, articles, state, caption, room panel.
QStringList snapshot(core::Planner& p) {
    QStringList s;
    // KOPF rows come before POS rows, and each row's cells are joined with "|". A changed cell in
    // any record therefore changes the snapshot.
    for (db::Table* t : {&p.db().tableKOPF, &p.db().tablePOS}) {
        const adtg::Recordset rs = tablefile::recordsetOf(*t);
        for (const auto& row : rs.rows) {
            QStringList cells;
            for (const auto& v : row.values)
                cells << adtg::toText(v);
            s << t->tableName() + ": " + cells.join("|");
        }
    }
    // One line per article, in scene order: name, world position, scale, roll, tag and number of
    // parts.
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        const SceneObject* a = p.FreeForm1->child(i);
        s << a->name + " at " + vec(a->absolutePosition()) + " scale " + vec(a->scale()) + " turn " +
                 num(a->rollAngle()) + " tag " + QString::number(a->tag) + " parts " + QString::number(a->count());
    }
    // These fifteen colour codes are the ones the snapshot compares. Each one is a pointer to the
    // string, so the current values are read.
    const QString* codes[] = {&p.curFRONT, &p.curFRONT2, &p.curAPL,   &p.curKORPUS, &p.curSOCKEL, &p.curAKZENT,
                              &p.curPULT,  &p.curREGAL,  &p.curNISCHE, &p.curLH,    &p.curORLA,   &p.curFLIESE,
                              &p.curGRIFF, &p.curWAND,   &p.curKRANZ};
    for (const QString* c : codes)
        s << *c;
    for (const auto& slot : p.camSLOTS)
        s << num(slot.X) + " " + num(slot.Y) + " " + num(slot.Z) + " " + num(slot.turnAngle);
    s << vec(p.Blickfang->position()) << vec(p.SPOTLICHT01->position()) << num(p.raumBREITE) << num(p.raumTIEFE);
    s << p.ui["MainFm"].text << plans::planFileName(p) << p.ui["editRAUMBREITE"].text;
    // The changed flag, the article counter and the article list query's SQL complete the state
    // that a failed open must leave alone.
    s << QString::number(p.flagGEAENDERT) << QString::number(p.cntARTIKEL) << p.db().queryALIST.sql();
    return s;
}

adtg::Value& field(adtg::Recordset& rs, int row, const char* name) {
    // A missing column gives -1. The EXPECT reports it, and at() then throws instead of indexing
    // outside the row.
    const int i = rs.columnIndex(QString::fromLatin1(name));
    EXPECT_GE(i, 0) << name;
    return rs.rows.at(static_cast<size_t>(row)).values.at(static_cast<size_t>(i));
}

// The column and the value at the same index in every row are both removed, so rows stay aligned
// with the column list. The ASSERT returns only from this helper.
void dropColumn(adtg::Recordset& rs, const char* name) {
    const int i = rs.columnIndex(QString::fromLatin1(name));
    ASSERT_GE(i, 0) << name;
    rs.columns.erase(rs.columns.begin() + i);
    for (auto& row : rs.rows)
        row.values.erase(row.values.begin() + i);
}

// The column becomes a text column holding the value's text.
void makeText(adtg::Recordset& rs, const char* name) {
    // The column type is changed together with every row's value. The file stays well formed, but
    // a field the opener expects as a number now holds text.
    const int i = rs.columnIndex(QString::fromLatin1(name));
    ASSERT_GE(i, 0) << name;
    rs.columns[static_cast<size_t>(i)] = adtg::Column::text(QString::fromLatin1(name));
    for (auto& row : rs.rows)
        row.values[static_cast<size_t>(i)] = adtg::toText(row.values[static_cast<size_t>(i)]);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array. The size checks in the damage test then
    // fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate makes a shorter write replace the whole file. The truncation cases depend on this.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Fixture that drives the plan commands through the scripted UI. Answers such as file names are
// queued before a command runs, and the command reads them from that queue.
class PlanOpening : public PlannerTest {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The name is queued as the save dialog's answer, and the save command takes it from there.
    bool saveAs(const QString& name) {
        ui.files.push_back(name);
        return plans::Speichern1Click(p);
    }
    // Static so that a second planner with its own UI can be driven the same way.
    static bool open(core::Planner& q, core::ScriptedUi& u, const QString& name) {
        u.files.push_back(name);
        return plans::ffnen1Click(q);
    }
    bool open(const QString& name) { return open(p, ui, name); }

    // A small kitchen saved as N.QPL: a base unit, a 100 cm wide base unit
    // with its hinge on the other side, a wall unit.
    QString savedKitchen(const QString& base = "KUECHE") {
        // Two U60D6 base units at x 0 and 60, with a wall unit at height 147 above the first one.
        plantest::place(p, "U60D6", 0, 0);
        plantest::place(p, "U60D6", 60, 0);
        plantest::place(p, "H60D6", 0, 0, 0, 147);
        const QString name = folder.filePath(base + ".QPL");
        EXPECT_TRUE(saveAs(name));
        return name;
    }

    // Rewrites one file of a saved plan through its recordset.
    static void rewrite(const QString& path, const std::function<void(adtg::Recordset&)>& change) {
        // The header and the positions are files in the same recordset format. Either one can be
        // changed in place this way.
        adtg::Recordset rs = adtg::loadFile(path);
        change(rs);
        adtg::saveFile(rs, path);
    }

    // The folder is removed with the fixture, together with every plan saved into it.
    QTemporaryDir folder;
};

// ---------------------------------------------------------------- round trip

// Builds a kitchen that sets every KOPF and POS field away from its start
// value, as a user would through the panels.
void planEveryField(core::Planner& p) {
    auto& ui = p.ui;
    // The room sizes are given as control texts with decimal commas, just as the user types them.
    // GENERIERERAUM parses them.
    ui["editRAUMBREITE"].text = "510";
    ui["editRAUMTIEFE"].text = "397,5";
    ui["editRAUMHOEHE"].text = "265";
    // The ASSERT returns only from this helper. A failed room would then show up as mismatches in
    // the caller.
    ASSERT_TRUE(room::GENERIERERAUM(p));

    // Colours, handle, cornice, chosen as the selector applies them.
    p.curFRONT = "F433";
    p.curFRONT2 = "F512";
    p.curAPL = "A233";
    p.curKORPUS = "K542";
    p.curSOCKEL = "S560";
    p.curAKZENT = "Z712";
    p.curPULT = "P509";
    p.curREGAL = "R542";
    p.curDEKOFARBE = "E712";
    p.curNISCHE = "N560";
    p.curLH = "L120";
    p.curORLA = "LG15";
    p.curKAMBROSCREEN = "LS33";
    p.curFLIESE = "T102";
    p.curNORDIC = "O560";
    p.curGRIFF = "G550";
    p.curWAND = "W103";
    p.curWELE = "WELE102";
    p.curBODEN = "B301";
    p.curDECKE = "D002";
    p.curKRANZ = "80";

    // Each slot is applied with the code it keeps, read through its member pointer, so every
    // library material matches the codes set above.
    for (const materials::MaterialSlot& slot : materials::materialSlots())
        materials::applySlot(p, slot, p.*slot.kept, QString(), QString());
    p.matlibGLOBAL.find("FRONT")->texture.setImage(catalog::loadTexture(p, p.curFRONT));
    p.matlibGLOBAL.find("FRONT2")->texture.setImage(catalog::loadTexture(p, p.curFRONT2));
    materials::GRIFFWECHSEL(p, p.curGRIFF);

    // The helper sets a control's value and then runs that control's change handler. Each call
    // comes right after the place of the article it is meant to size.
    const auto size = [&](const char* control, double value, void (*handler)(core::Planner&)) {
        ui[control].value = value;
        handler(p);
    };
    // Base units: one plain, one widened and deeper with the hinge swapped,
    // front 2, no plinth or worktop and offsets.
    plantest::place(p, "U60D6", 0, 0);
    auto* wide = plantest::place(p, "U60D6", 60, 0);
    size("editBREITE", 100, editing::editBREITEChange);
    size("editTIEFE", 55, editing::editTIEFEChange);
    materials::ANSCHLAGWECHSEL(p);
    // updatePOS writes the new size and hinge into POS. storePOS then overrides only the listed
    // fields.
    editing::updatePOS(p);
    // FRONTNR 2 is what makes this article's tag come back as 2 after opening.
    plans::storePOS(p, wide,
                    {{"FRONTNR", 2}, {"SOCKEL", 0}, {"APL", 0}, {"SOCKELHINTEN", 3.5}, {"SOCKELLINKS", 1.5},
                     {"SOCKELRECHTS", 2.0}, {"APLLINKS", 4.0}, {"APLRECHTS", 5.0}, {"APLHINTEN", 1.0}});
    // A wall unit, higher, without cornice and pelmet, turned to the left wall.
    auto* wall = plantest::place(p, "H60D6", 0, 150, -90, 147);
    size("editHOEHE", 80, editing::editHOEHEChange);
    plans::storePOS(p, wall, {{"KRANZ", 0}, {"LB", 0}});
    // A wall element, a widened rail and a tiled splashback stretched in
    // width and height: their panel textures keep their density.
    plantest::place(p, "WELEV10", 300, 0);
    size("editHOEHE", 200, editing::editHOEHEChange);
    plantest::place(p, "NR60", 180, 0, 0, 120);
    size("editBREITE", 75, editing::editBREITEChange);
    plantest::place(p, "FL90", 240, 0, 0, 91);
    size("editBREITE", 110, editing::editBREITEChange);
    size("editHOEHE", 52, editing::editHOEHEChange);
    // Nothing is left selected, so the save and the snapshot do not depend on a selection.
    selection::DEMARKIEREN(p);
    // Assembly gives variant handles their first mesh; the exchange (as the
    // 3D view and opening run it) the one of each part's size.
    materials::GRIFFWECHSEL(p, p.curGRIFF);

    // Cameras, shadow rig, lamp, shadow slider.
    p.camSLOT = 1;
    // Index 1 and index 2 are the second and third camera slots. Index 0 belongs to slot 1.
    p.camSLOTS[1] = {12.5f, 160, 480, -75, 8};
    p.camSLOTS[2] = {30, 150, 20.25f, -170, -12};
    p.Blickfang->setPosition({410, 175, 455});
    p.Blickfang->setTurnAngle(25);
    p.cam3D->setPitchAngle(-15);
    p.BlickfangSHADOW->setPosition({200, 300, 150});
    p.BlickfangSHADOW->setTurnAngle(40);
    p.camSHADOW->setPitchAngle(-50);
    p.SPOTLICHT01->setPosition({120, 230, 90});
    // An alpha bar at 100 comes back as a shadow darkening alpha of 100 / 256 / 2, about 0.195.
    ui["AlphaBar"].position = 100;

    // KAT and SCENESCALE are carried along from whatever the header holds.
    plans::GENERIEREKOPF(p);
    auto& kopf = p.db().tableKOPF;
    kopf.first();
    kopf.edit();
    kopf.setValue("KAT", "KUECHE1");
    kopf.setValue("SCENESCALE", 1.25);
    kopf.post();
}

// glm matrices are indexed column first, so [c][r] covers all sixteen entries. The 1e-3 tolerance
// absorbs the text round trip.
void expectNear(const glm::mat4& a, const glm::mat4& b, const QString& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-3) << what.toStdString() << " [" << c << "][" << r << "]";
}

// The effective materials are compared: library name, colours, blending and both texture names.
// The texture images are compared pixel for pixel through QImage equality.
void expectSameMaterial(const scene::ObjectMaterial& a, const scene::ObjectMaterial& b, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    EXPECT_EQ(a.libMaterialName(), b.libMaterialName());
    const scene::Material &ma = a.effective(), &mb = b.effective();
    EXPECT_EQ(ma.front.diffuse, mb.front.diffuse);
    EXPECT_EQ(ma.front.emission, mb.front.emission);
    EXPECT_EQ(ma.blending, mb.blending);
    EXPECT_EQ(ma.texture.enabled, mb.texture.enabled);
    EXPECT_TRUE(ma.texture.image == mb.texture.image);
    EXPECT_EQ(ma.texture2Name, mb.texture2Name);
}

// The comparison recurses into the parts. Names, hints, visibility, tags, world matrices, scales
// and materials must agree at every level.
void expectSameObject(const SceneObject* a, const SceneObject* b) {
    SCOPED_TRACE(a->name.toStdString());
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->hint, b->hint);
    EXPECT_EQ(a->visible, b->visible);
    EXPECT_EQ(a->tag, b->tag);
    expectNear(a->absoluteMatrix(), b->absoluteMatrix(), a->name);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a->scale()[i], b->scale()[i], 1e-5);
    expectSameMaterial(a->material(), b->material(), a->name);
    if (a->kind() == scene::Kind::FreeForm) {
        const auto* fa = static_cast<const FreeForm*>(a)->mesh();
        const auto* fb = static_cast<const FreeForm*>(b)->mesh();
        // Either both meshes are missing or neither is. Only the first mesh object's texture
        // coordinates are compared, within 1e-3.
        ASSERT_EQ(fa == nullptr, fb == nullptr);
        if (fa && !fa->objects.empty()) {
            const auto &ta = fa->objects.front().texCoords, &tb = fb->objects.front().texCoords;
            ASSERT_EQ(ta.size(), tb.size());
            for (size_t i = 0; i < ta.size(); ++i) {
                EXPECT_NEAR(ta[i].x, tb[i].x, 1e-3) << i;
                EXPECT_NEAR(ta[i].y, tb[i].y, 1e-3) << i;
            }
        }
    }
    // ASSERT stops before the children are indexed if the counts differ.
    ASSERT_EQ(a->count(), b->count());
    for (int i = 0; i < a->count(); ++i)
        expectSameObject(a->child(i), b->child(i));
}

TEST_F(PlanOpening, AKitchenComesBackFieldByFieldInAFreshPlanner) {
    materials::loadStartTextures(p);
    planEveryField(p);
    // Six positions, one for each article placed in planEveryField.
    ASSERT_TRUE(p.db().tablePOS.recordCount() == 6);
    const QString name = folder.filePath("ALLES.QPL");
    ASSERT_TRUE(saveAs(name));
    // The streamed front() only runs when the assertion fails, that is, when there is at least one
    // message.
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    // The plan view the opened plan ends in, connection points hidden.
    editing::HIDEUH(p);
    views::buttonPLANENClick(p);

    // A second planner needs its own catalog copy, because each planner opens its catalog
    // exclusively.
    QTemporaryDir other;
    testsupport::DesignedUi ui2;
    core::Planner p2{ui2};
    plantest::openPlanner(p2, plantest::catalogCopy(other.path()));
    // Start textures and category trees are loaded as the set-up does before any plan is opened.
    // The cornice check below reads the tree.
    materials::loadStartTextures(p2);
    catalog::loadTrees(ui2);
    ASSERT_TRUE(open(p2, ui2, name));
    EXPECT_TRUE(ui2.messages.empty()) << ui2.messages.front().toStdString();
    EXPECT_TRUE(ui2.questions.empty());

    // Every field of every record.
    EXPECT_EQ(tablefile::recordsetOf(p2.db().tableKOPF), tablefile::recordsetOf(p.db().tableKOPF));
    EXPECT_EQ(tablefile::recordsetOf(p2.db().tablePOS), tablefile::recordsetOf(p.db().tablePOS));

    // Every article: placement, size, visibility, hinge side, materials and
    // the texture coordinates of its parts.
    ASSERT_EQ(p2.FreeForm1->count(), p.FreeForm1->count());
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        expectSameObject(p.FreeForm1->child(i), p2.FreeForm1->child(i));
    EXPECT_EQ(p2.FreeForm1->child(1)->tag, 2);

    // The planner state the header carries.
    const QString core::PlannerState::*codes[] = {
        &core::PlannerState::curFRONT,  &core::PlannerState::curFRONT2,   &core::PlannerState::curAPL,
        &core::PlannerState::curKORPUS, &core::PlannerState::curSOCKEL,   &core::PlannerState::curAKZENT,
        &core::PlannerState::curPULT,   &core::PlannerState::curREGAL,    &core::PlannerState::curDEKOFARBE,
        &core::PlannerState::curNISCHE, &core::PlannerState::curLH,       &core::PlannerState::curORLA,
        &core::PlannerState::curKAMBROSCREEN, &core::PlannerState::curFLIESE, &core::PlannerState::curNORDIC,
        &core::PlannerState::curGRIFF,  &core::PlannerState::curWAND,     &core::PlannerState::curWELE,
        &core::PlannerState::curBODEN,  &core::PlannerState::curDECKE,    &core::PlannerState::curKRANZ};
    for (const auto code : codes)
        EXPECT_EQ(p2.*code, p.*code);
    EXPECT_EQ(p2.raumBREITE, 510.0f);
    EXPECT_EQ(p2.raumTIEFE, 397.5f);
    EXPECT_EQ(p2.raumHOEHE, 265.0f);
    // The depth comes back as control text with the decimal comma.
    EXPECT_EQ(ui2["editRAUMTIEFE"].text, "397,5");
    // The second and third slots are checked on X, Z and both angles.
    for (size_t slot : {1u, 2u}) {
        EXPECT_EQ(p2.camSLOTS[slot].X, p.camSLOTS[slot].X);
        EXPECT_EQ(p2.camSLOTS[slot].Z, p.camSLOTS[slot].Z);
        EXPECT_EQ(p2.camSLOTS[slot].turnAngle, p.camSLOTS[slot].turnAngle);
        EXPECT_EQ(p2.camSLOTS[slot].pitchAngle, p.camSLOTS[slot].pitchAngle);
    }
    EXPECT_EQ(p2.Blickfang->position(), p.Blickfang->position());
    EXPECT_FLOAT_EQ(p2.Blickfang->turnAngle(), 25);
    EXPECT_FLOAT_EQ(p2.cam3D->pitchAngle(), -15);
    EXPECT_EQ(p2.BlickfangSHADOW->position(), p.BlickfangSHADOW->position());
    EXPECT_FLOAT_EQ(p2.BlickfangSHADOW->turnAngle(), 40);
    EXPECT_FLOAT_EQ(p2.camSHADOW->pitchAngle(), -50);
    EXPECT_EQ(p2.SPOTLICHT01->position(), p.SPOTLICHT01->position());
    EXPECT_EQ(ui2["AlphaBar"].position, 100);
    EXPECT_FLOAT_EQ(p2.GLShadowVolume1->darkeningColor.a, 100.0f / 256 / 2);

    // Fronts and the textures of every library material.
    EXPECT_EQ(p2.curFRONTART, "LOOK");
    for (const char* m : {"FRONT", "FRONT2", "APL", "KORPUS", "AKZENT", "PULT", "REGAL", "DEKOFARBE", "NISCHE",
                          "LH", "ORLA", "KAMBROSCREEN", "FLIESE", "NORDIC", "SOCKEL", "BODEN", "DECKE", "WAND",
                          "WAND2", "WELE"}) {
        SCOPED_TRACE(m);
        const auto* a = p2.matlibGLOBAL.find(m);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->texture.image.isNull());
    }
    // The code next to each line is the colour set for that material in planEveryField. Each of
    // them carries FRONTREF as its second texture.
    EXPECT_EQ(p2.matlibGLOBAL.find("KORPUS")->texture2Name, "FRONTREF");  // K542
    EXPECT_EQ(p2.matlibGLOBAL.find("AKZENT")->texture2Name, "FRONTREF");  // Z712
    EXPECT_EQ(p2.matlibGLOBAL.find("PULT")->texture2Name, "FRONTREF");    // P509
    EXPECT_EQ(p2.matlibGLOBAL.find("SOCKEL")->texture2Name, "FRONTREF");  // S560
    EXPECT_EQ(p2.matlibGLOBAL.find("NISCHE")->texture2Name, "FRONTREF");  // N560
    EXPECT_TRUE(p2.matlibGLOBAL.find("KORPUS")->texture.image ==
                catalog::loadTexture(p2, "K542"));
    // The accent colour Z712 shows the texture stored under K712, and the wall element code
    // WELE102 shows the one under W102.
    EXPECT_TRUE(p2.matlibGLOBAL.find("AKZENT")->texture.image == catalog::loadTexture(p2, "K712"));
    EXPECT_TRUE(p2.matlibGLOBAL.find("WELE")->texture.image == catalog::loadTexture(p2, "W102"));
    // The report line is built from the T1 field of the catalog row of K542.
    EXPECT_EQ(materials::reportLine(p2, "frKORPUS"),
              "Korpus: " + plantest::catalogValue(p2, "K542", "T1").toString());
    EXPECT_EQ(materials::reportLine(p2, "frGRIFF"), "Griff: Nr.G550");

    // Cornice nodes of the plan tree.
    for (const core::TreeNode& node : ui2["tvPLANEN"].nodes)
        if (node.key.startsWith("KATKRANZ")) {
            EXPECT_EQ(node.checked, node.key == "KATKRANZ80") << node.key.toStdString();
        }

    // The end state: plan view, caption, changed, progress bar gone.
    EXPECT_TRUE(ui2["viewerAUF"].visible);
    EXPECT_FALSE(ui2["viewer3D"].visible);
    EXPECT_TRUE(ui2["buttonPLANEN"].down);
    EXPECT_FALSE(ui2["ProgressBar"].visible);
    // The bar's maximum is 6, its last position is 5, and it is repainted six times while the plan
    // opens.
    EXPECT_EQ(ui2["ProgressBar"].maximum, 6);
    EXPECT_EQ(ui2["ProgressBar"].position, 5);
    EXPECT_EQ(std::count(ui2.repaints.begin(), ui2.repaints.end(), "ProgressBar"), 6);
    EXPECT_TRUE(ui2["selector"].visible);
    // The caption is the base caption, "  >>  " and the full plan path.
    EXPECT_EQ(ui2["MainFm"].text, p2.captionBASE + "  >>  " + name);
    EXPECT_EQ(plans::planFileName(p2), name);
    // An opened plan counts as changed and as needing recalculation.
    EXPECT_TRUE(p2.flagGEAENDERT);
    EXPECT_TRUE(p2.flagNEUBERECHNEN);
    ASSERT_FALSE(ui2.canvasTexts.empty());
    EXPECT_EQ(ui2.canvasTexts.back().text, "Grafik wird berechnet...");
    EXPECT_EQ(ui2.canvasTexts.back().fontSize, 16);
    // The text starts 70 pixels left of the middle of the 450-pixel plan view, that is, at x 155.
    EXPECT_EQ(ui2.canvasTexts.back().x, 450 / 2 - 70);

    // Saving the opened plan again writes the same files.
    const QString again = other.filePath("WIEDER.QPL");
    ui2.files.push_back(again);
    // The first plan was saved with slot 1 live in planEveryField. The same is set here so both
    // headers store the same slots.
    p2.camSLOT = 1;
    ASSERT_TRUE(plans::Speichern1Click(p2));
    adtg::Recordset first = adtg::loadFile(name), second = adtg::loadFile(again);
    // Slot 1 is the live view in both, so the headers agree.
    EXPECT_EQ(first, second);
    EXPECT_EQ(adtg::loadFile(plans::positionsFileName(name)), adtg::loadFile(plans::positionsFileName(again)));

    // New articles get names no opened article has.
    auto* added = plantest::place(p2, "U60D6", 400, 0);
    for (int i = 0; i < p2.FreeForm1->count() - 1; ++i)
        EXPECT_NE(p2.FreeForm1->child(i)->name, added->name);
}

// A plan written by this planner's first version of the format: it must
// keep opening as it is.
TEST_F(PlanOpening, TheCommittedPlanOfThisFormatOpens) {
    const QString name = QStringLiteral(FIXTURE_DIR "/KUECHE1.QPL");
    ASSERT_TRUE(QFile::exists(name));
    // openPlan opens the file directly, without dialogs or the save question.
    ASSERT_TRUE(plans::openPlan(p, name));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    QStringList names;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        names << p.FreeForm1->child(i)->name;
    // Article names carry a running number that starts at 1001 in placement order.
    EXPECT_EQ(names, QStringList({"ARTIKEL_U60D6_1001", "ARTIKEL_U60D6_1002", "ARTIKEL_H60D6_1003",
                                  "ARTIKEL_WELEV10_1004", "ARTIKEL_NR60_1005", "ARTIKEL_FL90_1006"}));
    EXPECT_EQ(p.db().tablePOS.recordCount(), 6);
    EXPECT_EQ(p.raumBREITE, 510.0f);
    EXPECT_EQ(p.curFRONT, "F433");
    EXPECT_EQ(p.curKRANZ, "80");
    const SceneObject* wide = p.FreeForm1->child(1);
    // The wide unit's width of 100 over its catalog width of 60 gives a scale of about 1.667.
    EXPECT_NEAR(wide->scale().x, 100.0 / 60, 1e-5);
    EXPECT_EQ(wide->tag, 2);
    EXPECT_NEAR(p.FreeForm1->child(2)->position().z, 147, 1e-4);
}

// Writes the committed plan above from today's planner.  Run by hand
// (--gtest_also_run_disabled_tests) only when the format changes on purpose.
TEST_F(PlanOpening, DISABLED_WriteTheCommittedPlan) {
    planEveryField(p);
    QDir().mkpath(QStringLiteral(FIXTURE_DIR));
    ASSERT_TRUE(saveAs(QStringLiteral(FIXTURE_DIR "/KUECHE1.QPL")));
}

// ---------------------------------------------------------------- the cases of older plans and changed catalogs

TEST_F(PlanOpening, AHeaderWithoutTheOptionalFieldsTakesTheirDefaultsSilently) {
    const QString name = savedKitchen();
    // These five columns are the header fields that may be missing. Without them opening must fall
    // back to defaults and say nothing.
    rewrite(name, [](adtg::Recordset& rs) {
        for (const char* f : {"RAUMHOEHE", "PULT", "ORLA", "KAMBROSCREEN", "FLIESE"})
            dropColumn(rs, f);
    });
    // The current tile code is set to something other than the default. The check below then shows
    // that the default comes from opening, not from the planner's earlier state.
    p.curFLIESE = "T200";
    p.flagGEAENDERT = false;
    ASSERT_TRUE(open(name));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
    EXPECT_EQ(p.curFLIESE, "T100");
    EXPECT_EQ(p.curPULT, "P142");
    EXPECT_EQ(p.curORLA, "LG08");
    EXPECT_EQ(p.curKAMBROSCREEN, "LS24");
    EXPECT_EQ(p.raumHOEHE, 250.0f);
    auto& kopf = p.db().tableKOPF;
    kopf.first();
    EXPECT_EQ(kopf.asText("FLIESE"), "T100");
    // The defaults are written into the opened header as well.
    EXPECT_EQ(kopf.asDouble("RAUMHOEHE"), 250.0);
}

TEST_F(PlanOpening, CodesNoLongerInTheCatalogAreReportedAndReplaced) {
    const QString name = savedKitchen();
    // Each check gets its own copy of the plan with one header code set to X999. Messages are
    // cleared per round, so each copy must give exactly one message.
    for (const plans::AvailabilityCheck& check : plans::availabilityChecks()) {
        ui.messages.clear();
        // The header field of the state: curFRONT2 -> FRONT2.
        const auto fieldOf = [&]() -> QString {
            const std::pair<const char*, QString core::PlannerState::*> fields[] = {
                {"FRONT", &core::PlannerState::curFRONT},   {"FRONT2", &core::PlannerState::curFRONT2},
                {"APL", &core::PlannerState::curAPL},       {"KORPUS", &core::PlannerState::curKORPUS},
                {"SOCKEL", &core::PlannerState::curSOCKEL}, {"AKZENT", &core::PlannerState::curAKZENT},
                {"PULT", &core::PlannerState::curPULT},     {"REGAL", &core::PlannerState::curREGAL},
                {"NISCHE", &core::PlannerState::curNISCHE}, {"LH", &core::PlannerState::curLH},
                {"ORLA", &core::PlannerState::curORLA},     {"KAMBROSCREEN", &core::PlannerState::curKAMBROSCREEN},
                {"FLIESE", &core::PlannerState::curFLIESE}, {"NORDIC", &core::PlannerState::curNORDIC},
                {"GRIFF", &core::PlannerState::curGRIFF}};
            for (const auto& [f, s] : fields)
                if (s == check.state)
                    return QString::fromLatin1(f);
            return {};
        };
        const QString header = fieldOf();
        SCOPED_TRACE(header.toStdString());
        ASSERT_FALSE(header.isEmpty());
        const QString copy = folder.filePath("OHNE_" + header + ".QPL");
        // Copies from an earlier run are removed first, because QFile::copy does not overwrite.
        QFile::remove(copy);
        QFile::remove(plans::positionsFileName(copy));
        ASSERT_TRUE(QFile::copy(name, copy));
        ASSERT_TRUE(QFile::copy(plans::positionsFileName(name), plans::positionsFileName(copy)));
        rewrite(copy, [&](adtg::Recordset& rs) {
            field(rs, 0, header.toLatin1().constData()) = QStringLiteral("X999");
        });
        // The changed flag is cleared, so opening does not ask about saving first.
        p.flagGEAENDERT = false;
        ASSERT_TRUE(open(copy));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "X999" + QString::fromUtf8(check.germanEnding));
        // The missing code is replaced in the planner by the check's replacement code.
        EXPECT_EQ(p.*check.state, QString::fromLatin1(check.replacement));
        // Checks on the handle table are left out here. Their report line is checked once, after
        // the loop.
        if (check.reportObject && check.table != plans::CheckTable::Griff) {
            EXPECT_EQ(materials::reportLine(p, check.reportObject),
                      QString::fromUtf8(check.germanPrefix) + "nicht mehr verfügbar");
        }
        // The replacement is what the next save writes.
        auto& kopf = p.db().tableKOPF;
        // GENERIEREKOPF rebuilds the header from the planner, so the replacement code is what the
        // next save writes.
        plans::GENERIEREKOPF(p);
        kopf.first();
        EXPECT_EQ(kopf.asText(header), QString::fromLatin1(check.replacement));
    }
    EXPECT_EQ(materials::reportLine(p, "frGRIFF"), "Griff: Nr.G000");
    // After the handle check, the handle query stands on the placeholder row G000.
    EXPECT_EQ(p.db().queryGRIFF.asText("ARTNR"), "G000"); // GRIFFWECHSEL stood on the placeholder

    // In English the ending is English.
    p.curSPRACHE = "E";
    ui.messages.clear();
    p.flagGEAENDERT = false;
    // This reuses the FRONT2 copy made in the loop above.
    ASSERT_TRUE(open(folder.filePath("OHNE_FRONT2.QPL")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "X999 not longer available. Please choose new front!");
    EXPECT_EQ(p.curFRONT2, "F000");
}

TEST_F(PlanOpening, AnOlderVersionIsReportedInTheCurrentLanguageAndStillOpens) {
    const QString name = savedKitchen();
    // Only the version field is changed, so the articles themselves are still valid.
    rewrite(name, [](adtg::Recordset& rs) { field(rs, 0, "VERSION") = QStringLiteral("0.98"); });
    struct Case {
        const char* language;
        QString message;
    };
    const Case cases[] = {
        {"D", QStringLiteral("Planungsformat nicht mehr gültig!\nEs kann sein, dass einige Artikel nicht mehr  \n"
                             "verfügbar sind bzw. falsch dargestellt werden.\n\nBitte neu abspeichern!             ")},
        {"E", QStringLiteral("The format of this planning is no longer valid!\nMay be some articles are not "
                             "available or rather \ndisplayed incorrect.\n\nPlease resave it!")}};
    // The message follows curSPRACHE at the time of opening, and the plan still opens with its
    // three articles.
    for (const Case& c : cases) {
        p.curSPRACHE = c.language;
        ui.messages.clear();
        p.flagGEAENDERT = false;
        ASSERT_TRUE(open(name));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], c.message);
        EXPECT_EQ(p.FreeForm1->count(), 3);
    }
    p.db().tableKOPF.first();
    // The old version stays in the opened header. It is not raised to the current one.
    EXPECT_EQ(p.db().tableKOPF.asText("VERSION"), "0.98");
}

TEST_F(PlanOpening, APositionsFileFromALaterSaveIsPointedOutAndStillOpens) {
    const QString name = savedKitchen();
    ui.messages.clear();
    ASSERT_TRUE(open(name));
    EXPECT_TRUE(ui.messages.empty()) << "files of one save";

    // What a save cut short between its two renames leaves: the new
    // positions beside the header of the save before.
    QFile header(name);
    ASSERT_TRUE(header.open(QIODevice::ReadWrite));
    ASSERT_TRUE(header.setFileTime(QFileInfo(name).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    header.close();
    ui.messages.clear();
    ASSERT_TRUE(open(name));
    ASSERT_EQ(ui.messages.size(), 1u);
    // One message points out the two saves, and the plan still opens.
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("verschiedenen Speicherungen"))) << ui.messages[0].toStdString();
    EXPECT_EQ(p.FreeForm1->count(), 3);
}

TEST_F(PlanOpening, TheSaveQuestionOnlyDecidesAboutSaving) {
    const QString name = savedKitchen();
    plantest::place(p, "U60D6", 200, 0);
    ASSERT_TRUE(p.flagGEAENDERT);

    // Cancel and No go on without saving.
    for (core::Answer answer : {core::Answer::Cancel, core::Answer::No}) {
        ui.questions.clear();
        ui.fileDialogs.clear();
        // The flag is set again on every round, because opening marks the plan as changed.
        p.flagGEAENDERT = true;
        ui.answers.push_back(answer);
        ASSERT_TRUE(open(name));
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].first, "Planung speichern?");
        // Neither Cancel nor No opens a save dialog. The only file dialog is the open dialog, with
        // the plan filter.
        ASSERT_EQ(ui.fileDialogs.size(), 1u); // only the open dialog
        EXPECT_EQ(ui.fileDialogs[0].filter, plans::kOpenFilter);
        EXPECT_EQ(p.FreeForm1->count(), 3);
    }

    // Yes saves first, then opens.
    plantest::place(p, "U60D6", 200, 0);
    const QString saved = folder.filePath("VORHER.QPL");
    ui.answers.push_back(core::Answer::Yes);
    ui.files.push_back(saved);
    ASSERT_TRUE(open(name));
    // Yes saves the four articles (the three opened ones and the one added) under the queued name
    // before the plan is opened.
    EXPECT_EQ(adtg::loadFile(plans::positionsFileName(saved)).rows.size(), 4u);
    EXPECT_EQ(p.FreeForm1->count(), 3);

    // Yes with the save dialog cancelled keeps the changed plan.
    plantest::place(p, "U60D6", 200, 0);
    const QStringList before = snapshot(p);
    ui.answers.push_back(core::Answer::Yes);
    // An empty file answer cancels the save dialog. Opening then returns false and leaves the
    // snapshot unchanged.
    ui.files.push_back(std::nullopt);
    EXPECT_FALSE(plans::ffnen1Click(p));
    EXPECT_EQ(snapshot(p), before);

    // An unchanged plan is not asked about; a cancelled open dialog and a
    // wrong kiosk code change nothing.
    p.flagGEAENDERT = false;
    ui.questions.clear();
    const QStringList unchanged = snapshot(p);
    // An unchanged plan asks nothing. With no file queued for the open dialog, the command returns
    // false.
    EXPECT_FALSE(plans::ffnen1Click(p));
    EXPECT_TRUE(ui.questions.empty());
    // In kiosk mode a code is asked for first. A wrong code stops the command before any file
    // dialog, so the queued name is never used.
    p.flagKIOSK = true;
    ui.inputs.push_back(QString("falsch"));
    ui.files.push_back(name);
    const size_t dialogs = ui.fileDialogs.size();
    EXPECT_FALSE(plans::ffnen1Click(p));
    EXPECT_EQ(ui.fileDialogs.size(), dialogs);
    EXPECT_EQ(snapshot(p), unchanged);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlanOpening, AStoredSizeIsAScaleOverTheCatalogSize) {
    const QString name = savedKitchen();
    // Row 0 is the first base unit and row 2 is the wall unit. The stored sizes are set to values
    // that differ from the catalog sizes.
    rewrite(plans::positionsFileName(name), [](adtg::Recordset& rs) {
        field(rs, 0, "BREITE") = 100.0;
        field(rs, 0, "TIEFE") = 45.0;
        field(rs, 2, "HOEHE") = 91.0;
    });
    p.flagGEAENDERT = false;
    ASSERT_TRUE(open(name));
    const SceneObject* base = p.FreeForm1->child(0);
    // BREITE becomes scale x (100 / 60) and TIEFE becomes scale y (45 / 60). The height is left
    // alone, so z stays 1.
    EXPECT_FLOAT_EQ(base->scale().x, 100.0f / 60.0f);
    EXPECT_FLOAT_EQ(base->scale().y, 45.0f / 60.0f);
    EXPECT_FLOAT_EQ(base->scale().z, 1.0f);
    const float catalogHeight = plantest::catalogValue(p, "H60D6", "HOEHE").toFloat();
    // The wall unit's z scale is the stored height of 91 over the height in its catalog row.
    EXPECT_FLOAT_EQ(p.FreeForm1->child(2)->scale().z, 91.0f / catalogHeight);

    // The worktop parts' textures are stretched back by the same ratio.
    auto* fresh = plantest::place(p, "U60D6", 300, 0);
    for (int i = 0; i < base->count(); ++i) {
        const SceneObject* part = base->child(i);
        // Only mesh parts whose names contain "A_" are checked, and their texture coordinates must
        // be stretched by the same ratios as the unit.
        if (!part->name.contains("A_") || part->kind() != scene::Kind::FreeForm)
            continue;
        const auto& uv = static_cast<const FreeForm*>(part)->mesh()->objects.front().texCoords;
        const auto& plain =
            static_cast<const FreeForm*>(fresh->child(i))->mesh()->objects.front().texCoords;
        ASSERT_EQ(uv.size(), plain.size());
        for (size_t k = 0; k < uv.size(); ++k) {
            EXPECT_NEAR(uv[k].x, plain[k].x * 100.0f / 60.0f, 1e-4);
            EXPECT_NEAR(uv[k].y, plain[k].y * 45.0f / 60.0f, 1e-4);
        }
    }
}

TEST_F(PlanOpening, CameraSlotsTwoAndThreeAreRestoredAndSlotOneIsShown) {
    const QString name = savedKitchen();
    rewrite(name, [](adtg::Recordset& rs) {
        // Each slot gets its own distinct numbers, so a value ending up in the wrong slot shows
        // up.
        const std::pair<const char*, double> values[] = {
            {"CAM1X", 111}, {"CAM1Y", 171}, {"CAM1Z", 311}, {"CAM1TURNANGLE", 31}, {"CAM1PITCHANGLE", -11},
            {"CAM2X", 122}, {"CAM2Y", 172}, {"CAM2Z", 322}, {"CAM2TURNANGLE", 32}, {"CAM2PITCHANGLE", -12},
            {"CAM3X", 133}, {"CAM3Y", 173}, {"CAM3Z", 333}, {"CAM3TURNANGLE", 33}, {"CAM3PITCHANGLE", -13}};
        for (const auto& [f, v] : values)
            field(rs, 0, f) = v;
    });
    // Slot 3 is made active before opening. The header's slot 1 goes straight into Blickfang and
    // cam3D, while camSLOTS[0] and the active slot keep their values.
    p.camSLOT = 3;
    const core::CamSlot slot1 = p.camSLOTS[0];
    p.flagGEAENDERT = false;
    ASSERT_TRUE(open(name));
    EXPECT_EQ(p.Blickfang->position(), glm::vec3(111, 171, 311));
    EXPECT_FLOAT_EQ(p.Blickfang->turnAngle(), 31);
    EXPECT_FLOAT_EQ(p.cam3D->pitchAngle(), -11);
    EXPECT_EQ(p.camSLOTS[1].X, 122);
    EXPECT_EQ(p.camSLOTS[1].pitchAngle, -12);
    EXPECT_EQ(p.camSLOTS[2].Z, 333);
    EXPECT_EQ(p.camSLOTS[2].turnAngle, 33);
    EXPECT_EQ(p.camSLOTS[0].X, slot1.X); // slot 1 and the active slot stay
    EXPECT_EQ(p.camSLOT, 3);
}

// An opened plan shows its handle on every handle part.
TEST_F(PlanOpening, HandlePartsWearTheOpenedPlansHandle) {
    p.curGRIFF = "G550";
    const QString name = savedKitchen();
    // A different handle is chosen before opening. The parts can then only carry the saved
    // handle's material if opening applies it.
    p.curGRIFF = "G127s";
    p.flagGEAENDERT = false;
    ASSERT_TRUE(open(name));
    // MAT is read from the handle row that opening located.
    const QString MAT = p.db().queryGRIFF.asText("MAT");
    int handles = 0;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        for (int k = 0; k < p.FreeForm1->child(i)->count(); ++k) {
            const SceneObject* part = p.FreeForm1->child(i)->child(k);
            if (part->name.contains("GRIFF")) {
                ++handles;
                EXPECT_EQ(part->hint, MAT) << part->name.toStdString();
            }
        }
    EXPECT_GT(handles, 0);
}

// ---------------------------------------------------------------- files that must not open

TEST_F(PlanOpening, ADamagedPairLeavesThePlanAsItWasAndNamesTheFile) {
    const QString good = savedKitchen("GUT");
    const QByteArray header = bytesOf(good), positions = bytesOf(plans::positionsFileName(good));
    ASSERT_GT(header.size(), 100);
    ASSERT_GT(positions.size(), 100);

    // The plan in the window: another kitchen, changed and unsaved.
    plans::Neu1Click(p);
    plantest::place(p, "H60D6", 100, 0, 0, 147);
    p.curFRONT = "F610";
    // The flag is cleared so that no save question is asked before each open.
    p.flagGEAENDERT = false;
    const QStringList before = snapshot(p);

    enum class Damaged { Header, Positions };
    struct Case {
        const char* what;
        Damaged file;
        std::function<void(const QString& path)> damage;
    };
    // The lambdas capture copies of the bytes and the change function, so each case keeps its own
    // data after these helpers return.
    const auto truncated = [](const QByteArray& bytes, qsizetype size) {
        return [bytes, size](const QString& path) { writeBytes(path, bytes.left(size)); };
    };
    const auto changed = [](const std::function<void(adtg::Recordset&)>& change) {
        return [change](const QString& path) { rewrite(path, change); };
    };
    const auto replacedByFolder = [](const QString& path) {
        QFile::remove(path);
        QDir().mkdir(path);
    };
    const Case cases[] = {
        {"header cut after 10 bytes", Damaged::Header, truncated(header, 10)},
        {"header cut in the column list", Damaged::Header, truncated(header, header.size() / 3)},
        {"header cut in the row", Damaged::Header, truncated(header, header.size() - 20)},
        {"header cut by one byte", Damaged::Header, truncated(header, header.size() - 1)},
        {"positions cut after 10 bytes", Damaged::Positions, truncated(positions, 10)},
        {"positions cut in the middle", Damaged::Positions, truncated(positions, positions.size() / 2)},
        {"positions cut by one byte", Damaged::Positions, truncated(positions, positions.size() - 1)},
        {"empty header", Damaged::Header, truncated(header, 0)},
        {"empty positions", Damaged::Positions, truncated(positions, 0)},
        {"header of another program", Damaged::Header,
         [](const QString& path) { writeBytes(path, "[Plan]\nBreite=450\n"); }},
        {"header room width as text", Damaged::Header, changed([](adtg::Recordset& rs) { makeText(rs, "RAUMBREITE"); })},
        {"positions X as text", Damaged::Positions, changed([](adtg::Recordset& rs) { makeText(rs, "X"); })},
        {"header colour as a number", Damaged::Header,
         changed([](adtg::Recordset& rs) {
             const int i = rs.columnIndex(u"KORPUS");
             rs.columns[static_cast<size_t>(i)] = adtg::Column::number("KORPUS");
             rs.rows[0].values[static_cast<size_t>(i)] = 142.0;
         })},
        {"header without CAM2X", Damaged::Header, changed([](adtg::Recordset& rs) { dropColumn(rs, "CAM2X"); })},
        {"header without KAT", Damaged::Header, changed([](adtg::Recordset& rs) { dropColumn(rs, "KAT"); })},
        {"header without SCENESCALE", Damaged::Header,
         changed([](adtg::Recordset& rs) { dropColumn(rs, "SCENESCALE"); })},
        {"header without rows", Damaged::Header, changed([](adtg::Recordset& rs) { rs.rows.clear(); })},
        {"positions without WINKEL", Damaged::Positions,
         changed([](adtg::Recordset& rs) { dropColumn(rs, "WINKEL"); })},
        {"positions without IDENT", Damaged::Positions, changed([](adtg::Recordset& rs) { dropColumn(rs, "IDENT"); })},
        {"room width 0", Damaged::Header, changed([](adtg::Recordset& rs) { field(rs, 0, "RAUMBREITE") = 0.0; })},
        {"room width 1e9", Damaged::Header, changed([](adtg::Recordset& rs) { field(rs, 0, "RAUMBREITE") = 1e9; })},
        {"room depth NaN", Damaged::Header,
         changed([](adtg::Recordset& rs) { field(rs, 0, "RAUMTIEFE") = std::numeric_limits<double>::quiet_NaN(); })},
        {"room height empty", Damaged::Header,
         changed([](adtg::Recordset& rs) { field(rs, 0, "RAUMHOEHE") = std::monostate{}; })},
        {"camera angle 1e6", Damaged::Header, changed([](adtg::Recordset& rs) { field(rs, 0, "CAM2TURNANGLE") = 1e6; })},
        {"lamp at infinity", Damaged::Header,
         changed([](adtg::Recordset& rs) { field(rs, 0, "LICHTY") = std::numeric_limits<double>::infinity(); })},
        {"header is a folder", Damaged::Header, replacedByFolder},
        {"positions are a folder", Damaged::Positions, replacedByFolder},
        {"positions missing", Damaged::Positions, [](const QString& path) { QFile::remove(path); }},
        {"header missing", Damaged::Header, [](const QString& path) { QFile::remove(path); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own numbered copy of the good pair, so no damage carries over into
        // the next case.
        const QString name = folder.filePath(QStringLiteral("KAPUTT%1.QPL").arg(++n));
        ASSERT_TRUE(QFile::copy(good, name));
        ASSERT_TRUE(QFile::copy(plans::positionsFileName(good), plans::positionsFileName(name)));
        const QString target = c.file == Damaged::Header ? name : plans::positionsFileName(name);
        c.damage(target);

        ui.messages.clear();
        EXPECT_FALSE(open(name));
        ASSERT_EQ(ui.messages.size(), 1u);
        // The message names the damaged file with native separators. That file is the header or
        // the positions file, whichever was damaged.
        EXPECT_TRUE(ui.messages[0].contains(QDir::toNativeSeparators(target))) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].startsWith("Die Planung kann nicht geöffnet werden.")) << ui.messages[0].toStdString();
        // Each case starts from the same snapshot, and a failed open must leave it unchanged.
        EXPECT_EQ(snapshot(p), before);
    }

    // The good pair still opens afterwards.
    ui.messages.clear();
    // The good pair opens with no message afterwards, so nothing was left behind by the failed
    // opens.
    ASSERT_TRUE(open(good));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.FreeForm1->count(), 3);
}

TEST_F(PlanOpening, RowsNoPlanHoldsAreLeftOutWithOneMessage) {
    const QString name = savedKitchen();
    rewrite(plans::positionsFileName(name), [](adtg::Recordset& rs) {
        // Row 0 is copied as the template for each added row, so every bad row differs from a good
        // one only in the fields set here.
        const adtg::Row good = rs.rows[0];
        const auto add = [&](const char* IDENT, const char* ARTNR, const char* f, adtg::Value v) {
            rs.rows.push_back(good);
            field(rs, static_cast<int>(rs.rows.size()) - 1, "IDENT") = QString::fromLatin1(IDENT);
            field(rs, static_cast<int>(rs.rows.size()) - 1, "ARTNR") = QString::fromLatin1(ARTNR);
            if (f)
                field(rs, static_cast<int>(rs.rows.size()) - 1, f) = v;
        };
        add("ARTIKEL_U60D6_2001", "U60D6", "BREITE", 0.0);
        add("ARTIKEL_U60D6_2002", "U60D6", "BREITE", 1e9);
        add("ARTIKEL_U60D6_2003", "U60D6", "X", std::numeric_limits<double>::quiet_NaN());
        add("ARTIKEL_U60D6_2004", "U60D6", "WINKEL", 1e6);
        add("ARTIKEL_U60D6_2005", "U60D6", "Z", std::monostate{});
        add("ARTIKEL_XY999_2006", "XY999", nullptr, {});
        // This IDENT is already used by the first row of the file.
        add("ARTIKEL_U60D6_1001", "U60D6", nullptr, {}); // twice
        add("FREMD", "U60D6", nullptr, {});
        // The IDENT names an H60D6 article, while the row's ARTNR is U60D6.
        add("ARTIKEL_H60D6_2009", "U60D6", nullptr, {}); // name of another article
        add("ARTIKEL_U60D6_2010", "U60D6", "HOEHE", 600.0);
        add("ARTIKEL_U60D6_2011", "U60D6", "X", 340.0); // a good one after the bad ones
    });
    p.flagGEAENDERT = false;
    ASSERT_TRUE(open(name));
    ASSERT_EQ(ui.messages.size(), 1u);
    const QString& m = ui.messages[0];
    EXPECT_TRUE(m.startsWith("Diese Positionen der Planung wurden nicht übernommen:")) << m.toStdString();
    for (const char* left : {"ARTIKEL_U60D6_2001", "ARTIKEL_U60D6_2002", "ARTIKEL_U60D6_2003", "ARTIKEL_U60D6_2004",
                             "ARTIKEL_U60D6_2005", "ARTIKEL_XY999_2006", "FREMD", "ARTIKEL_H60D6_2009",
                             "ARTIKEL_U60D6_2010"})
        EXPECT_TRUE(m.contains(left)) << left;
    // Ten line breaks hold the message to its heading and the nine rows named above, so the last,
    // valid row is not listed.
    EXPECT_EQ(m.count('\n'), 10);

    // The scene and POS hold the same four articles.
    QStringList names;
    for (int i = 0; i < p.FreeForm1->count(); ++i)
        names << p.FreeForm1->child(i)->name;
    EXPECT_EQ(names, QStringList({"ARTIKEL_U60D6_1001", "ARTIKEL_U60D6_1002", "ARTIKEL_H60D6_1003",
                                  "ARTIKEL_U60D6_2011"}));
    auto& pos = p.db().tablePOS;
    EXPECT_EQ(pos.recordCount(), 4);
    for (const QString& n : names)
        EXPECT_TRUE(pos.locate("IDENT", n)) << n.toStdString();
    // The valid row after the bad ones is placed with its own X of 340.
    EXPECT_NEAR(p.FreeForm1->child(3)->position().x, 340, 1e-4);
    // The counter goes on after the highest opened number.
    EXPECT_TRUE(plantest::place(p, "U60D6", 0, 200)->name.endsWith("_2012"));
}

// ---------------------------------------------------------------- the command line and the desktop

TEST(PlanCommandLine, APlanFileIsNoOptionWord) {
    // A plan file is the argument that is not an option word, even when its name contains one, as
    // in KIOSKENG.QPL. A bare KIOSKENG sets both English and kiosk, and a .POS file is not a plan.
    struct Case {
        QStringList args;
        const char* plan;
        bool english, kiosk;
    };
    const Case cases[] = {
        {{"/home/a/KUECHE.QPL"}, "/home/a/KUECHE.QPL", false, false},
        {{"/home/a/KIOSKENG.QPL"}, "/home/a/KIOSKENG.QPL", false, false},
        {{"ENG", "alt.vk3"}, "alt.vk3", true, false},
        {{"KIOSKENG"}, "", true, true},
        {{"plan.qpl", "KIOSK"}, "plan.qpl", false, true},
        {{}, "", false, false},
        {{"KUECHE.POS"}, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(shell::planFileArgument(c.args), QString::fromLatin1(c.plan));
        const shell::CommandLineOptions o = shell::parseCommandLine(c.args);
        EXPECT_EQ(o.english, c.english);
        EXPECT_EQ(o.kiosk, c.kiosk);
    }
}

TEST_F(PlanOpening, APlanOnTheCommandLineOpensAfterTheSetUp) {
    const QString name = savedKitchen();
    plans::Neu1Click(p);
    p.flagGEAENDERT = false;
    shell::Shell s(p);
    // NOREFLECT is an option word and is skipped. The plan is given relative to the temporary
    // folder.
    p.arguments = {"NOREFLECT", QDir(folder.path()).relativeFilePath(name)};
    // Relative names are taken from the working folder.
    const QString working = QDir::currentPath();
    // The working folder is changed so the relative name resolves, then set back right after.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    shell::openCommandLinePlan(s);
    QDir::setCurrent(working);
    EXPECT_TRUE(ui.questions.empty());
    // The one file dialog is the save in savedKitchen. Opening from the command line shows no
    // dialog.
    EXPECT_TRUE(ui.fileDialogs.size() == 1u); // the save above, no open dialog
    EXPECT_EQ(p.FreeForm1->count(), 3);
    EXPECT_EQ(plans::planFileName(p), name);

    // Without a plan file nothing happens; a broken one is only reported.
    p.flagGEAENDERT = false; // opening marks the plan changed; "Neu" would ask
    // ASSERT makes sure the plan is really empty before the two command lines below.
    ASSERT_TRUE(plans::Neu1Click(p));
    p.arguments = {"ENG"};
    shell::openCommandLinePlan(s);
    EXPECT_EQ(p.FreeForm1->count(), 0);
    // A missing file gives one message that names it, and the empty plan stays empty.
    p.arguments = {folder.filePath("FEHLT.QPL")};
    shell::openCommandLinePlan(s);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].contains("FEHLT.QPL"));
    EXPECT_EQ(p.FreeForm1->count(), 0);
}

TEST(PlanDesktopEntry, OpensPlanFilesOfItsOwnType) {
    const QString desktop = QString::fromUtf8(bytesOf(QStringLiteral(DESKTOP_DIR "/miru-kuechenplaner.desktop")));
    // %f passes a single file to the program. The MIME file maps both .qpl and .vk3 to the
    // program's plan type.
    EXPECT_TRUE(desktop.contains("\nExec=miru-kuechenplaner %f\n"));
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-miru-kuechenplanung;\n"));
    const QString mime = QString::fromUtf8(bytesOf(QStringLiteral(DESKTOP_DIR "/miru-kuechenplaner-mime.xml")));
    EXPECT_TRUE(mime.contains("type=\"application/x-miru-kuechenplanung\""));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.qpl\"/>"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vk3\"/>"));
}

} // namespace
