// "Öffnen": the plan pair is read and checked first, then the plan in the
// window is replaced: header, room, colours, cameras and lights, articles,
// catalog checks, textures, plan view.
#include "plans/opening/plan_open.h"

#include "accessories/accessory_passes.h"
#include "articles/article_assembly.h"
#include "articles/article_measures.h"
#include "catalog/catalog_access.h"
#include "core/canvas_text.h"
#include "selection/collision_handlers.h"
#include "selection/selection.h"
#include "editing/snapping.h"
#include "materials/handles.h"
#include "plans/opening/plan_checks.h"
#include "plans/plan_commands.h"
#include "plans/plan_files.h"
#include "plans/opening/plan_reading.h"
#include "plans/plan_records.h"
#include "platform/adtg/adtg.h"
#include "platform/db/db_error.h"
#include "platform/tablefile/table_file.h"
#include "room/room_generation.h"
#include "room/room_numbers.h"
#include "room/window_mirror.h"
#include "views/photo_mode.h"
#include "views/plan_mode.h"
#include "views/sketch_mode.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace plans {

using platform::adtg::Recordset;
using platform::scene::FreeForm;
using platform::scene::SceneObject;

namespace {

const char* const kHeightStretched[] = {"MESH_WELE", "MESH_FLIESE", "MESH_PPS89", "MESH_PS56S", "MESH_NR", "MESH_NSR"};

void show(core::Planner& p, const char* control, bool visible) {
    auto& c = p.ui[QString::fromLatin1(control)];
    c.visible = visible;
    c.touch();
}

// Shadows off: self-lit articles parked for the shadow pass come back
// under FreeForm1 (so they are removed with the others), no darkening.
void shadowsOff(core::Planner& p) {
    for (int i = p.freeformSELFILUM->count() - 1; i >= 0; --i)
        p.freeformSELFILUM->child(i)->moveTo(p.FreeForm1);
    p.GLShadowVolume1->mode = platform::scene::ShadowVolume::Mode::Off;
}

QVariant headerValue(const PlanPair& pair, const char* field) {
    for (const auto& [name, value] : pair.header)
        if (name == QLatin1String(field))
            return value;
    return {};
}

// The one transaction of the table changes of opening; rolled back unless
// committed.  After a roll-back the tables read their rows again.
class PlanTransaction {
  public:
    // Without a transaction (the connection refused one) every change
    // still keeps its own.
    explicit PlanTransaction(core::CatalogConnection& c) : c_(c) {
        try {
            c_.ADOConnection1.execute(QStringLiteral("BEGIN"));
            open_ = true;
        } catch (const platform::db::DbError&) {
        }
    }
    ~PlanTransaction() { rollBack(); }
    PlanTransaction(const PlanTransaction&) = delete;
    PlanTransaction& operator=(const PlanTransaction&) = delete;

    void commit() {
        if (open_)
            c_.ADOConnection1.execute(QStringLiteral("COMMIT"));
        open_ = false;
    }
    void rollBack() noexcept {
        if (!open_)
            return;
        open_ = false;
        try {
            c_.ADOConnection1.execute(QStringLiteral("ROLLBACK"));
            for (platform::db::Table* t : {&c_.tableKOPFTEMP, &c_.tablePOSTEMP, &c_.tablePOS, &c_.tableKOPF})
                t->refresh();
        } catch (...) {
        }
    }

  private:
    core::CatalogConnection& c_;
    bool open_ = false;
};

// The version message, with the blanks at the line ends as they always were.
QString versionMessage(core::Planner& p) {
    return p.text(QStringLiteral("Planungsformat nicht mehr gültig!\n"
                                 "Es kann sein, dass einige Artikel nicht mehr  \n"
                                 "verfügbar sind bzw. falsch dargestellt werden.\n\n"
                                 "Bitte neu abspeichern!             "),
                  QStringLiteral("The format of this planning is no longer valid!\n"
                                 "May be some articles are not available or rather \n"
                                 "displayed incorrect.\n\n"
                                 "Please resave it!"));
}

void writeHeader(core::Planner& p, const PlanPair& pair) {
    auto& kopf = p.db().tableKOPF;
    kopf.first();
    if (kopf.isEmpty())
        kopf.append();
    else
        kopf.edit();
    try {
        for (const auto& [field, value] : pair.header)
            kopf.setValue(field, value);
        kopf.post();
    } catch (...) {
        kopf.cancel();
        throw;
    }
}

void readColours(core::Planner& p, const PlanPair& pair) {
    const std::pair<const char*, QString core::PlannerState::*> colours[] = {
        {"FRONT", &core::PlannerState::curFRONT},     {"FRONT2", &core::PlannerState::curFRONT2},
        {"APL", &core::PlannerState::curAPL},         {"KORPUS", &core::PlannerState::curKORPUS},
        {"SOCKEL", &core::PlannerState::curSOCKEL},   {"AKZENT", &core::PlannerState::curAKZENT},
        {"PULT", &core::PlannerState::curPULT},       {"REGAL", &core::PlannerState::curREGAL},
        {"DEKOFARBE", &core::PlannerState::curDEKOFARBE}, {"NISCHE", &core::PlannerState::curNISCHE},
        {"LH", &core::PlannerState::curLH},           {"ORLA", &core::PlannerState::curORLA},
        {"KAMBROSCREEN", &core::PlannerState::curKAMBROSCREEN}, {"FLIESE", &core::PlannerState::curFLIESE},
        {"NORDIC", &core::PlannerState::curNORDIC},   {"GRIFF", &core::PlannerState::curGRIFF},
        {"WAND", &core::PlannerState::curWAND},       {"WELE", &core::PlannerState::curWELE},
        {"BODEN", &core::PlannerState::curBODEN},     {"DECKE", &core::PlannerState::curDECKE},
        {"KRANZ", &core::PlannerState::curKRANZ}};
    for (const auto& [field, state] : colours)
        p.*state = headerValue(pair, field).toString();
}

// The cornice nodes of the plan tree follow curKRANZ: "00" unchecks the
// three, a height checks its node and unchecks every other node.
void corniceNodes(core::Planner& p) {
    auto& tree = p.ui["tvPLANEN"];
    const QString chosen = QStringLiteral("KATKRANZ") + p.curKRANZ;
    const bool height = p.curKRANZ == QLatin1String("70") || p.curKRANZ == QLatin1String("80") ||
                        p.curKRANZ == QLatin1String("90");
    for (core::TreeNode& node : tree.nodes) {
        if (height)
            node.checked = node.key == chosen;
        else if (node.key == QLatin1String("KATKRANZ70") || node.key == QLatin1String("KATKRANZ80") ||
                 node.key == QLatin1String("KATKRANZ90"))
            node.checked = false;
    }
    tree.touch();
    p.ui.repaint(QStringLiteral("tvPLANEN"));
}

void camerasAndLights(core::Planner& p, const PlanPair& pair, bool cameras) {
    const auto number = [&](const QString& field) { return headerValue(pair, field.toLatin1().constData()).toFloat(); };
    if (cameras) {
        p.Blickfang->setPosition({number("CAM1X"), number("CAM1Y"), number("CAM1Z")});
        p.Blickfang->setTurnAngle(number("CAM1TURNANGLE"));
        p.cam3D->setPitchAngle(number("CAM1PITCHANGLE"));
        for (int slot = 2; slot <= 3; ++slot) {
            const QString cam = QStringLiteral("CAM%1").arg(slot);
            p.camSLOTS[static_cast<size_t>(slot - 1)] = {number(cam + "X"), number(cam + "Y"), number(cam + "Z"),
                                                         number(cam + "TURNANGLE"), number(cam + "PITCHANGLE")};
        }
    }
    p.BlickfangSHADOW->setPosition(
        {number("BLICKFANGSHADOWX"), number("BLICKFANGSHADOWY"), number("BLICKFANGSHADOWZ")});
    p.BlickfangSHADOW->setTurnAngle(number("BLICKFANGSHADOWTURNANGLE"));
    p.camSHADOW->setPitchAngle(number("BLICKFANGSHADOWPITCHANGLE"));
    p.SPOTLICHT01->setPosition({number("LICHTX"), number("LICHTY"), number("LICHTZ")});
    auto& alpha = p.ui["AlphaBar"];
    alpha.position = headerValue(pair, "ALPHABAR").toInt();
    alpha.touch();
    p.GLShadowVolume1->darkeningColor.a = static_cast<float>(alpha.position) / 256.0f / 2.0f;
}

template <size_t N>
void scaleTextures(SceneObject* article, const char* const (&names)[N], glm::vec2 factor) {
    if (factor == glm::vec2(1.0f))
        return;
    for (int i = 0; i < article->count(); ++i) {
        SceneObject* part = article->child(i);
        if (part->kind() == platform::scene::Kind::FreeForm &&
            std::any_of(std::begin(names), std::end(names),
                        [&](const char* n) { return part->name.contains(QLatin1String(n)); }))
            static_cast<FreeForm*>(part)->scaleTexCoords(factor);
    }
}

float ratio(float now, float before) {
    return before > 0 && now > 0 ? now / before : 1.0f;
}

// One position row becomes its article again: built where it stood, named
// as it was, hinge side, size as a scale over the catalog size, and the
// textures of stretched worktops and wall panels kept at their density.
void rebuildArticle(core::Planner& p, const Recordset& pos, const platform::adtg::Row& row) {
    const auto value = [&](const char* field) -> const platform::adtg::Value& {
        return row.values[static_cast<size_t>(pos.columnIndex(QString::fromLatin1(field)))];
    };
    const auto number = [&](const char* field) { return static_cast<float>(platform::adtg::toDouble(value(field))); };
    const QString ARTNR = platform::adtg::toText(value("ARTNR"));

    FreeForm* article =
        articles::LADEARTIKEL(p, ARTNR, false, number("X"), number("Y"), number("Z"), number("WINKEL"));
    try {
        article->name = platform::adtg::toText(value("IDENT"));
        if (platform::adtg::toInt(value("ANSCHLAG")) == 2)
            materials::ANSCHLAGWECHSEL(p);

        // The catalog sizes, read once (REALHOEHE is the catalog height
        // times the height scale, which starts at 1).
        auto& info = p.db().queryARTIKELINFO;
        info.locate(QStringLiteral("ARTNR"), catalog::articleNumberOf(article->name));
        const float catalogWidth = static_cast<float>(info.asDouble(QStringLiteral("BREITE")));
        const float catalogDepth = static_cast<float>(info.asDouble(QStringLiteral("TIEFE")));
        const float catalogHeight = static_cast<float>(info.asDouble(QStringLiteral("HOEHE")));
        const auto scaleOver = [&](const char* field, float catalogSize) {
            return catalogSize > 0 ? number(field) / catalogSize : 1.0f;
        };

        const float width = articles::MESHBREITE(article), depth = articles::MESHTIEFE(article);
        const float height = catalogHeight * article->scale().z;
        article->setScale(
            {scaleOver("BREITE", catalogWidth), scaleOver("TIEFE", catalogDepth), scaleOver("HOEHE", catalogHeight)});

        const float rx = ratio(articles::MESHBREITE(article), width);
        const char* const worktops[] = {"A_"};
        scaleTextures(article, worktops, {rx, ratio(articles::MESHTIEFE(article), depth)});
        scaleTextures(article, kHeightStretched, {rx, ratio(catalogHeight * article->scale().z, height)});
    } catch (...) {
        article->destroy();
        throw;
    }
}

// The running number an article name ends with (ARTIKEL_U60D6_1012 -> 1012).
int runningNumber(const QString& IDENT) {
    bool ok = false;
    const int n = IDENT.section(QLatin1Char('_'), -1).toInt(&ok);
    return ok ? n : 0;
}

QString skippedMessage(core::Planner& p, const QStringList& lines) {
    return p.text(QStringLiteral("Diese Positionen der Planung wurden nicht übernommen:\n"),
                  QStringLiteral("These positions of the planning were left out:\n")) +
           lines.join(QLatin1Char('\n'));
}

// Articles hidden by hand are not part of the plan's records; a restore
// in place keeps them hidden by name.
QStringList hiddenArticles(core::Planner& p) {
    QStringList names;
    for (SceneObject* container : {static_cast<SceneObject*>(p.FreeForm1), static_cast<SceneObject*>(p.freeformSELFILUM)})
        for (int i = 0; i < container->count(); ++i)
            if (!container->child(i)->visible)
                names << container->child(i)->name;
    return names;
}

// The plan in the window becomes the opened one: room, colours, cornice
// nodes, cameras and lights, the articles, the catalog checks, the textures
// and the plan view.  In place (undo, redo) the view the user works in and
// the cameras stay as they are and no progress is shown: the step is quick
// and the user did not ask for another view.
void replacePlan(core::Planner& p, const PlanPair& pair, const Recordset& kept, QStringList skipped,
                 const QString& headerFile, bool inPlace, const QStringList* hiddenAfter) {
    auto& c = p.db();
    const bool planView = p.ui["viewerAUF"].visible;
    const QStringList hidden = !inPlace ? QStringList() : hiddenAfter ? *hiddenAfter : hiddenArticles(p);
    p.cntARTIKEL = 1000;
    p.flagPOSREQUERY = false;
    if (!inPlace) {
        show(p, "viewerAUF", false);
        show(p, "viewer3D", false);
    }
    shadowsOff(p);
    setPlanFileName(p, headerFile);
    p.ui["MainFm"].text = p.captionBASE + QStringLiteral("  >>  ") + headerFile;
    p.ui["MainFm"].touch();
    p.MARKER3D->moveTo(p.Raum);
    p.MARKER3D->visible = false;

    if (headerValue(pair, "VERSION").toString() != kPlanVersion)
        p.ui.message(versionMessage(p));

    auto& progress = p.ui["ProgressBar"];
    if (!inPlace) {
        show(p, "selector", false);
        progress.minimum = 0;
        progress.maximum = static_cast<double>(kept.rows.size());
        progress.position = 0;
        progress.visible = true;
        progress.touch();
        p.ui.repaint(QStringLiteral("MainFm"));
    }

    selection::DEMARKIEREN(p);
    accessories::LOESCHEUNTERLICHTER(p);
    p.FreeForm1->destroyChildren();
    p.ui.repaint(QStringLiteral("viewer3D"));
    p.selARTIKEL = nullptr;

    auto& selectorQuery = c.queryALIST;
    const QStringList selectorText = selectorQuery.sqlLines();
    const bool selectorOpen = selectorQuery.isOpen();
    const int selectorRow = selectorOpen ? selectorQuery.recNo() : 0;
    selectorQuery.setSql(QStringLiteral("SELECT * FROM ALIST ORDER BY ARTNRNEU"));
    selectorQuery.open();

    const bool german = p.curSPRACHE == QLatin1String("D");
    const std::pair<const char*, const char*> roomFields[] = {
        {"editRAUMBREITE", "RAUMBREITE"}, {"editRAUMTIEFE", "RAUMTIEFE"}, {"editRAUMHOEHE", "RAUMHOEHE"}};
    for (const auto& [control, field] : roomFields) {
        auto& edit = p.ui[QString::fromLatin1(control)];
        edit.text = room::dimensionText(headerValue(pair, field).toFloat(), german);
        edit.touch();
    }
    room::GENERIERERAUM(p);

    readColours(p, pair);
    corniceNodes(p);
    camerasAndLights(p, pair, !inPlace);

    // The articles take their handle parts from the plan's handle.  A handle
    // that is gone is reported with the other codes below; the articles are
    // built with its placeholder at once instead of reporting a missing mesh
    // for every handle part.
    const QString storedGRIFF = p.curGRIFF;
    if (!c.queryGRIFF.locate(QStringLiteral("ARTNR"), p.curGRIFF)) {
        p.curGRIFF = QStringLiteral("G000");
        c.queryGRIFF.locate(QStringLiteral("ARTNR"), p.curGRIFF);
    }

    int counter = 0, highest = 0;
    for (const auto& row : kept.rows) {
        const QString IDENT =
            platform::adtg::toText(row.values[static_cast<size_t>(kept.columnIndex(QString::fromLatin1("IDENT")))]);
        try {
            rebuildArticle(p, kept, row);
            highest = std::max(highest, runningNumber(IDENT));
        } catch (const std::exception& e) {
            skipped << IDENT + ": " + QString::fromUtf8(e.what());
            try {
                if (c.tablePOS.locate(QStringLiteral("IDENT"), IDENT))
                    c.tablePOS.deleteCurrent();
            } catch (const platform::db::DbError&) {
            }
        }
        if (!inPlace) {
            progress.position = counter++;
            progress.touch();
            p.ui.repaint(QStringLiteral("ProgressBar"));
        }
    }
    // New articles must not take the name of an opened one.
    p.cntARTIKEL = std::max(p.cntARTIKEL, highest);
    if (!skipped.isEmpty())
        p.ui.message(skippedMessage(p, skipped));
    c.tablePOS.first();

    p.curGRIFF = storedGRIFF;
    checkPlanCodes(p);

    selectorQuery.setSqlLines(selectorText);
    if (selectorOpen) {
        selectorQuery.open();
        selectorQuery.moveTo(selectorRow);
    }

    if (!inPlace) {
        p.ui.repaint(QStringLiteral("MainFm"));
        progress.visible = false;
        progress.touch();
    }

    restorePlanTextures(p);

    materials::GRIFFWECHSEL(p, p.curGRIFF);
    editing::HIDEUH(p);
    if (inPlace) {
        for (const QString& name : hidden)
            if (SceneObject* article = p.FreeForm1->findChild(name))
                article->visible = false;
        // Opening counts the rebuild as a change; in place the history
        // decides whether the plan is back at its saved state.
        p.flagGEAENDERT = true;
        p.flagNEUBERECHNEN = true;
        if (planView) {
            views::SKETCHMODUS(p);
            p.ui.repaint(QStringLiteral("viewerAUF"));
        } else {
            views::PHOTOMODUS(p);
            room::FENSTERMIRROR(p);
            p.ui.repaint(QStringLiteral("viewer3D"));
        }
        if (p.ui["optionDYNSCHATT"].checked)
            p.startTimer1();
        selection::runCollisionWarning(p);
        return;
    }
    views::buttonPLANENClick(p);
    p.ui.repaint(QStringLiteral("viewerAUF"));
    show(p, "selector", true);
    show(p, "viewerAUF", true);
    p.ui.repaint(QStringLiteral("MainFm"));
    p.flagNEUBERECHNEN = true;
    // Rebuilding the articles changed the plan; so does a replaced code.
    p.flagGEAENDERT = true;

    const QRect plan = p.ui["viewerAUF"].geometry;
    core::CANVASTEXT(p.ui, QStringLiteral("viewerAUF"), plan.width() / 2 - 70, plan.height() / 2,
                     p.text(QStringLiteral("Grafik wird berechnet..."), QStringLiteral("calculating graphics...")), 16,
                     0, QColor(Qt::yellow));
    views::SKETCHMODUS(p);
    p.ui.repaint(QStringLiteral("viewerAUF"));
    if (p.ui["optionDYNSCHATT"].checked)
        p.startTimer1();
    selection::runCollisionWarning(p);
}

} // namespace

bool ffnen1Click(core::Planner& p) {
    if (!p.accessCodeGiven())
        return false;
    if (p.flagGEAENDERT &&
        p.ui.question(p.text(QStringLiteral("Planung speichern?"), QStringLiteral("Save planning?")),
                      p.text(QStringLiteral("Planung speichern"), QStringLiteral("Save planning"))) ==
            core::Answer::Yes &&
        !Speichern1Click(p))
        return false; // the changed plan was not saved: it stays

    core::FileDialog dialog;
    dialog.title = p.text(QStringLiteral("Planung öffnen"), QStringLiteral("Open planning"));
    dialog.filter = kOpenFilter;
    dialog.folder = QFileInfo(planFileName(p)).isAbsolute() ? QFileInfo(planFileName(p)).absolutePath()
                                                            : saveFolder();
    const std::optional<QString> chosen = p.ui.openFile(dialog);
    if (!chosen || chosen->isEmpty())
        return false;
    return openPlan(p, *chosen);
}

namespace {

// Both ways into the window, a plan pair from files and a plan from records
// in memory, end here: POS and KOPF replaced in the transaction the reading
// began, then the plan rebuilt.  shownFile names the plan in the window.
bool applyPlanPair(core::Planner& p, PlanTransaction& transaction, PlanPair& pair, const QString& shownFile, const QStringList* hidden,
                   bool inPlace) {
    auto& c = p.db();
    // Rows that cannot become articles stay out of POS as well.
    Recordset kept;
    kept.columns = pair.pos.columns;
    QStringList skipped, seen;
    for (const auto& row : pair.pos.rows) {
        if (row.status == platform::adtg::RowStatus::Deleted)
            continue;
        const QString problem = positionRowProblem(p, pair.pos, row, seen);
        if (problem.isEmpty())
            kept.rows.push_back(row);
        else
            skipped << problem;
    }

    try {
        platform::tablefile::replaceRows(c.ADOConnection1, c.tablePOS, kept);
        writeHeader(p, pair);
        transaction.commit();
    } catch (const platform::db::DbError& e) {
        transaction.rollBack();
        p.ui.message(p.text(QStringLiteral("Die Planung kann nicht geöffnet werden:\n%1"),
                            QStringLiteral("The planning cannot be opened:\n%1"))
                         .arg(QString::fromUtf8(e.what())));
        return false;
    }

    // From here on the opened plan replaces the one in the window.  The
    // catalog was readable a moment ago; should it fail now, the plan is
    // reported as incomplete rather than taking the program down.
    try {
        replacePlan(p, pair, kept, skipped, shownFile, inPlace, hidden);
    } catch (const std::exception& e) {
        p.ui.message(p.text(QStringLiteral("Die Planung wurde nicht vollständig geöffnet:\n%1"),
                            QStringLiteral("The planning was not opened completely:\n%1"))
                         .arg(QString::fromUtf8(e.what())));
    }
    return true;
}

} // namespace

bool openPlan(core::Planner& p, const QString& headerFile) {
    if (!p.catalog)
        return false;
    // The spare tables, POS and KOPF change in one transaction: all of them
    // or, when anything fails, none.  One commit also keeps opening quick.
    PlanTransaction transaction(p.db());
    QString error;
    std::optional<PlanPair> pair = readPlanPair(p, headerFile, error);
    if (!pair) {
        transaction.rollBack();
        p.ui.message(error);
        return false;
    }
    if (!applyPlanPair(p, transaction, *pair, headerFile, nullptr, false))
        return false;
    // Saving puts the positions file in place first: a positions file
    // clearly newer than its header is what a save cut short between the
    // two leaves behind.
    const QString positionsFile = positionsFileName(headerFile);
    if (!sameSave(headerFile, positionsFile) &&
        QFileInfo(positionsFile).lastModified() > QFileInfo(headerFile).lastModified())
        p.ui.message(p.text(QStringLiteral("Die Positionsdatei %1 ist neuer als die Kopfdatei %2: die beiden "
                                           "stammen wohl aus verschiedenen Speicherungen. Bitte prüfen Sie "
                                           "Raum und Farben der Planung und speichern Sie sie erneut."),
                            QStringLiteral("The positions file %1 is newer than the header file %2: they "
                                           "probably come from different saves. Please check the room and "
                                           "colours of the planning and save it again."))
                         .arg(QDir::toNativeSeparators(positionsFile), QDir::toNativeSeparators(headerFile)));
    return true;
}

QStringList hiddenArticleNames(core::Planner& p) {
    QStringList names = hiddenArticles(p);
    names.sort();
    return names;
}

bool restorePlan(core::Planner& p, const Recordset& kopf, const Recordset& pos, const QString& fileName,
                 RestoreMode mode, const QStringList* hidden) {
    if (!p.catalog)
        return false;
    PlanTransaction transaction(p.db());
    PlanPair pair;
    pair.kopf = kopf;
    pair.pos = pos;
    const QString problem = headerValues(p, pair);
    if (!problem.isEmpty()) {
        transaction.rollBack();
        p.ui.message(problem);
        return false;
    }
    return applyPlanPair(p, transaction, pair, fileName, hidden, mode == RestoreMode::InPlace);
}

} // namespace plans
