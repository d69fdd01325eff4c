// "Speichern" and "Neu".
#include "plans/plan_commands.h"

#include "accessories/accessory_passes.h"
#include "core/db_failure_text.h"
#include "selection/selection.h"
#include "plans/plan_files.h"
#include "plans/plan_records.h"
#include "platform/db/db_error.h"
#include "platform/tablefile/table_file.h"
#include "room/room_generation.h"

namespace plans {

namespace {

// Shadows off, as far as the plan commands depend on it: self-lit articles
// that the shadow pass parked in freeformSELFILUM come back under
// FreeForm1 (so that they are saved, deleted and edited like every other
// article) and the shadow volume stops darkening.
void shadowsOff(core::Planner& p) {
    for (int i = p.freeformSELFILUM->count() - 1; i >= 0; --i)
        p.freeformSELFILUM->child(i)->moveTo(p.FreeForm1);
    p.GLShadowVolume1->mode = platform::scene::ShadowVolume::Mode::Off;
}

// Shadows come back through the delayed refresh, which recomputes them
// when the shadow option is checked.
void shadowsOnAgain(core::Planner& p) {
    if (p.ui["optionDYNSCHATT"].checked)
        p.startTimer1();
}

void setViewer(core::Planner& p, const char* name, bool enabled) {
    auto& viewer = p.ui[QString::fromLatin1(name)];
    viewer.enabled = enabled;
    viewer.touch();
}

void setCaption(core::Planner& p, const QString& fileName) {
    auto& caption = p.ui["MainFm"];
    caption.text = p.captionBASE + QStringLiteral("  >>  ") + fileName;
    caption.touch();
}

// Viewers back after saving, whether it worked or not.
void viewersBack(core::Planner& p) {
    setViewer(p, "viewer3D", true);
    setViewer(p, "viewerAUF", true);
    if (!p.ui["viewerAUF"].visible) {
        p.ui["viewer3D"].visible = true;
        p.ui["viewer3D"].touch();
    }
    shadowsOnAgain(p);
}

QString saveError(core::Planner& p, const QString& fileName, const QString& reason) {
    return p
        .text(QStringLiteral("Die Planung konnte nicht als %1 gespeichert werden:\n%2\n\n"
                             "Ihre Planung ist noch geöffnet. Speichern Sie sie unter einem anderen Namen "
                             "oder an einem anderen Ort, oder schaffen Sie Platz auf dem Laufwerk."),
              QStringLiteral("The planning could not be saved as %1:\n%2\n\n"
                             "Your planning is still open. Save it under another name or in another "
                             "place, or free some space on the drive."))
        .arg(fileName, reason);
}

} // namespace

bool Speichern1Click(core::Planner& p) {
    if (!p.accessCodeGiven())
        return false;

    core::FileDialog dialog;
    dialog.title = p.text(QStringLiteral("Planung speichern"), QStringLiteral("Save planning"));
    dialog.filter = kPlanFilter;
    dialog.defaultName = planFileName(p);
    dialog.folder = saveFolder();
    const std::optional<QString> chosen = p.ui.saveFile(dialog);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString fileName = headerFileName(*chosen);
    const QString previousCaption = p.ui["MainFm"].text;

    p.ui["viewer3D"].visible = false;
    p.ui["viewer3D"].touch();
    shadowsOff(p);
    setCaption(p, fileName);
    setViewer(p, "viewer3D", false);
    setViewer(p, "viewerAUF", false);

    QString error;
    try {
        GENERIEREKOPF(p);
        error = writePlanFiles(platform::tablefile::recordsetOf(p.db().tableKOPF),
                               platform::tablefile::recordsetOf(p.db().tablePOS), fileName);
    } catch (const platform::db::DbError& e) {
        error = core::dbFailureText(p, e, p.db().ADOConnection1.path());
    }

    viewersBack(p);
    if (!error.isEmpty()) {
        // Nothing was written: caption and proposed name stay those of the
        // last plan that was really saved.
        p.ui["MainFm"].text = previousCaption;
        p.ui["MainFm"].touch();
        p.ui.message(saveError(p, fileName, error));
        return false;
    }
    setPlanFileName(p, fileName);
    p.flagGEAENDERT = false;
    return true;
}

bool changedPlanMayGo(core::Planner& p) {
    if (!p.flagGEAENDERT)
        return true;
    switch (p.ui.question(p.text(QStringLiteral("Planung speichern?"), QStringLiteral("Save planning?")),
                          p.text(QStringLiteral("Bestätigung"), QStringLiteral("Confirmation")))) {
    case core::Answer::Yes:
        return Speichern1Click(p);
    case core::Answer::No:
        return true;
    case core::Answer::Cancel:
        break;
    }
    return false;
}

bool Neu1Click(core::Planner& p) {
    if (!changedPlanMayGo(p))
        return false;
    p.cntARTIKEL = 1000;
    shadowsOff(p);
    selection::DEMARKIEREN(p);
    accessories::LOESCHEUNTERLICHTER(p);
    p.FreeForm1->destroyChildren();

    auto& pos = p.db().tablePOS;
    pos.first();
    while (!pos.isEmpty())
        pos.deleteCurrent();

    p.ui.repaint("viewerAUF");
    p.ui.repaint("viewer3D");
    room::GENERIERERAUM(p);
    shadowsOnAgain(p);
    return true;
}

} // namespace plans
