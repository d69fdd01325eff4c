// The model export of the 3D view.
#include "output/model_export.h"

#include "catalog/catalog_access.h"
#include "core/planner.h"
#include "output/article_list.h"
#include "plans/plan_files.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <QDir>
#include <QFileInfo>

#include <unordered_map>

namespace output {

namespace mx = platform::model_export;

namespace {

// Article node names: article number and the number the plan prints.
std::unordered_map<const platform::scene::SceneObject*, QString> articleNames(core::Planner& p) {
    std::unordered_map<const platform::scene::SceneObject*, QString> names;
    int number = 0;
    // Numbered as in the plan picture, hidden articles included; articles
    // with a lit part wait under freeformSELFILUM while shadows are on.
    for (const platform::scene::SceneObject* container :
         {static_cast<platform::scene::SceneObject*>(p.FreeForm1),
          static_cast<platform::scene::SceneObject*>(p.freeformSELFILUM)}) {
        // A null container is skipped; numbering continues across both, so numbered articles under
        // freeformSELFILUM come after all of FreeForm1's.
        for (int i = 0; container && i < container->count(); ++i) {
            const auto* article = container->child(i);
            const QString artnr = catalog::articleNumberOf(article->name);
            // Objects without an article number get no entry, so nodeName gives them an empty
            // name.
            if (artnr.isEmpty())
                continue;
            // A numbered article gets both numbers, e.g. the third one with article number A12
            // becomes "A12 Pos. 3"; others keep the bare article number.
            if (isNumbered(article->name))
                names.emplace(article, QStringLiteral("%1 Pos. %2").arg(artnr).arg(++number));
            else
                names.emplace(article, artnr);
        }
    }
    return names;
}

QString exportError(core::Planner& p, const QString& file, const QString& reason) {
    return p
        .text(QStringLiteral("Das 3D-Modell konnte nicht als %1 gespeichert werden:\n%2\n\n"
                             "Es wurde keine Datei angelegt. Wählen Sie einen anderen Ort oder schaffen Sie "
                             "Platz auf dem Laufwerk."),
              QStringLiteral("The 3D model could not be saved as %1:\n%2\n\n"
                             "No file was created. Choose another place or free some space on the drive."))
        .arg(QDir::toNativeSeparators(file), reason);
}

QString defaultModelName(core::Planner& p) {
    const QString plan = QFileInfo(plans::planFileName(p)).completeBaseName();
    // completeBaseName drops only the last suffix: "Kueche.v2.plan" gives "Kueche.v2.glb"; with no
    // plan file name the suggestion is "PLAN1.glb".
    return (plan.isEmpty() ? QStringLiteral("PLAN1") : plan) + QStringLiteral(".glb");
}

} // namespace

mx::SceneModel kitchenModel(core::Planner& p) {
    const auto names = articleNames(p);
    // Helpers are matched by address; a null helper matches no object.
    const platform::scene::SceneObject* helpers[] = {p.MARKER3D,  p.OBJEKTSNAP,      p.collision1,  p.collision2,
                                                     p.Blickfang, p.BlickfangSHADOW, p.SPOTLICHT01, p.MatGLSphere};
    mx::ModelOptions options;
    options.rootName = QFileInfo(plans::planFileName(p)).completeBaseName();
    // Unlike the suggested file name, an unnamed plan's root node is called "Kueche".
    if (options.rootName.isEmpty())
        options.rootName = QStringLiteral("Kueche");
    // These lambdas hold names and helpers by reference, which live only until this function
    // returns, so the options must not be kept beyond it.
    options.leaveOut = [&](const platform::scene::SceneObject& o) {
        for (const auto* h : helpers)
            if (h == &o)
                return true;
        return false;
    };
    options.nodeName = [&](const platform::scene::SceneObject& o) {
        const auto it = names.find(&o);
        return it == names.end() ? QString() : it->second;
    };
    options.originalJpeg = [&p](const platform::scene::Picture& picture) { return catalog::textureJpeg(p, picture); };
    return mx::buildModel(p.GLScene1, options);
}

bool exportKitchenModel(core::Planner& p, const QString& file) {
    QString path = file;
    std::optional<mx::ModelFormat> format = mx::formatOf(path);
    // A missing or unknown extension gets ".glb" appended: "kueche" becomes "kueche.glb",
    // "kueche.txt" becomes "kueche.txt.glb".
    if (!format) {
        path += QStringLiteral(".glb");
        format = mx::ModelFormat::Glb;
    }
    // The model is what the photo look shows; the plan view shows the sketch.
    const bool fromPlan = p.ui["viewerAUF"].visible;
    // The selection stays: its marker is one of the helpers left out.
    if (fromPlan)
        views::button3DClick(p);
    QString error;
    try {
        // kitchenModel is built inside the try, so an exception while building is reported like a
        // write error.
        mx::writeModel(kitchenModel(p), path, *format);
    } catch (const mx::ModelWriteError& e) {
        // A write error that names its own file is reported with that file; one naming none falls
        // back to the chosen path.
        error = exportError(p, e.file().isEmpty() ? path : e.file(), e.reason());
    } catch (const std::exception& e) {
        error = exportError(p, path, QString::fromLocal8Bit(e.what()));
    }
    // Switched back after either caught failure as well, so the message appears over the plan view
    // again.
    if (fromPlan)
        views::buttonPLANENClick(p);
    if (!error.isEmpty()) {
        p.ui.message(error);
        return false;
    }
    return true;
}

void Modellexportieren1Click(core::Planner& p) {
    // Without a catalog the menu entry does nothing, not even the dialog.
    if (!p.catalog)
        return;
    core::FileDialog dialog;
    dialog.title = p.text(QStringLiteral("3D-Modell exportieren"), QStringLiteral("Export 3D model"));
    dialog.filter = p.text(QStringLiteral("glTF-Binärdatei (*.glb);;Wavefront OBJ mit Materialien (*.obj)"),
                           QStringLiteral("glTF binary (*.glb);;Wavefront OBJ with materials (*.obj)"));
    dialog.defaultName = defaultModelName(p);
    dialog.folder = plans::saveFolder();
    const std::optional<QString> chosen = p.ui.saveFile(dialog);
    // A cancelled dialog and an empty name both end here without a message.
    if (!chosen || chosen->isEmpty())
        return;
    // The result is dropped: a failure has already shown its message.
    exportKitchenModel(p, *chosen);
}

} // namespace output
