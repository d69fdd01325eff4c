// The main window's staged set-up.
#include "shell/main_setup.h"

#include "catalog/catalog_access.h"
#include "core/db_failure_text.h"
#include "platform/db/catalog_password.h"
#include "platform/db/db_error.h"
#include "platform/db/working_copies.h"
#include "shell/command_line.h"
#include "shell/language.h"
#include "shell/shell.h"
#include "shell/start_screen.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace shell {

using platform::db::DbError;

namespace {

const QString kCatalogFile = QStringLiteral("QPL.VCD");

QString catalogFailure(core::Planner& p, const DbError& e) {
    const QString end = p.text(QStringLiteral("\nProgramm wird beendet."), QStringLiteral("\nThe program will be terminated."));
    switch (e.kind()) {
    case DbError::Kind::FileMissing:
        return p.text(QStringLiteral("Die Katalogdatei QPL.VCD wurde im Arbeitsverzeichnis nicht gefunden.\n"
                                     "Installieren Sie den Planer neu."),
                      QStringLiteral("The catalog file QPL.VCD was not found in the working folder.\n"
                                     "Install the planner again.")) +
               end;
    case DbError::Kind::WrongPasswordOrDamaged:
        return p.text(QStringLiteral("Die Katalogdatei QPL.VCD lässt sich nicht lesen: falsches Passwort "
                                     "oder beschädigte Datei.\nInstallieren Sie den Planer neu."),
                      QStringLiteral("The catalog file QPL.VCD cannot be read: wrong password or damaged "
                                     "file.\nInstall the planner again.")) +
               end;
    case DbError::Kind::Other:
        break;
    }
    return core::dbFailureText(p, e, kCatalogFile) + QStringLiteral("\n") + end;
}

// Whether this user may write the catalog: the file and its folder (SQLite
// writes its journal beside the file).
bool catalogWritable() {
    const QFileInfo file(kCatalogFile);
    const QFileInfo folder(file.absolutePath());
    return file.isWritable() && folder.isWritable();
}

// The plan's working tables, held in memory when the catalog itself is
// only read.
const QStringList kWorkingTables{QStringLiteral("POS"), QStringLiteral("KOPF"), QStringLiteral("KOPFTEMP"),
                                 QStringLiteral("POSTEMP")};

// Stages 11 to 13: the standing queries and tables, the empty positions.
void openQueriesAndTables(core::Planner& p) {
    core::CatalogConnection& c = p.db();
    c.queryPLIST.open();
    stage(p, QStringLiteral("Pass 3.1 ok."), 4);
    c.queryTHUMB.open();
    stage(p, QStringLiteral("Pass 3.2 ok."), 5);
    c.queryTEXTURE.open();
    stage(p, QStringLiteral("Pass 3.3 ok."), 6);
    c.queryMESH.open();
    stage(p, QStringLiteral("Pass 3.4 ok."), 7);
    c.queryGRIFF.open();
    stage(p, QStringLiteral("Pass 3.5 ok."), 8);
    c.queryFRONTART.open();
    stage(p, QStringLiteral("Pass 3.6 ok."), 9);
    c.queryFRONT.open();
    c.queryARTIKELINFO.open();
    stage(p, QStringLiteral("Pass 3.7 ok."), 10);
    c.queryTEST.open();
    stage(p, QStringLiteral("Pass 3.8 ok."), 12);

    c.tablePOS.open();
    stage(p, QStringLiteral("Pass 4 ok."), 13);
    c.tableKOPFTEMP.open();
    c.tableKOPFTEMP.first();
    stage(p, QStringLiteral("Pass 5 ok."), 14);
    c.tablePOSTEMP.open();
    c.tablePOSTEMP.first();
    protocolLine(p, QStringLiteral("Pass 5.1 ok."));
    c.tableKOPF.open();
    c.tableKOPF.first();
    stage(p, QStringLiteral("Pass 6 ok."), 14);

    // Every query and table opened: the file is the planner's catalog, and
    // what follows writes to it on every editing step.
    c.ADOConnection1.writeThroughLog();
    c.ADOConnection1.execute(QStringLiteral("DELETE FROM POS"));
    c.tablePOS.refresh();
    p.ui["DBGrid1"].touch();
    stage(p, QStringLiteral("Pass 6 ok."), 15);
}

// Stages 14 to 17: selector, catalog cursors, start textures, floor and
// ceiling meshes.
void loadStartState(Shell& s) {
    core::Planner& p = s.p;
    // 14. The start category in the selector.
    if (s.ops.HOLEARTIKELTHUMBS)
        s.ops.HOLEARTIKELTHUMBS(p, p.curARTIKELKAT);

    // 15. Catalog cursors: handle, front type, floor texture.
    core::CatalogConnection& c = p.db();
    c.queryGRIFF.locate(QStringLiteral("ARTNR"), p.curGRIFF);
    c.queryFRONTART.locate(QStringLiteral("IDENT"), QStringLiteral("FORM"));
    c.queryTEXTURE.locate(QStringLiteral("IDENT"), p.curBODEN);

    // 16. Start textures.
    if (s.ops.loadStartTextures)
        s.ops.loadStartTextures(p);
    stage(p, QStringLiteral("Pass 5 ok."), 16);

    // 17. Floor and ceiling meshes.
    catalog::loadMesh(p, *p.BODEN, QStringLiteral("BODEN"));
    catalog::loadMesh(p, *p.DECKE, QStringLiteral("DECKE"));
    stage(p, QStringLiteral("Pass 7 ok."), 17);
}

} // namespace

bool openCatalog(Shell& s) {
    core::Planner& p = s.p;
    using platform::db::OpenMode;
    try {
        p.catalog = std::make_unique<core::CatalogConnection>();
        platform::db::Connection& connection = p.catalog->ADOConnection1;
        const QString password = platform::db::defaultCatalogPassword();
        if (p.flagPFLEGE) {
            // Maintenance changes the catalog itself: it must be writable.
            connection.open(kCatalogFile, password, OpenMode::ReadWrite);
            return true;
        }
        // A catalog installed for all users may be read-only for this one:
        // the catalog is then only read and the working tables live in
        // memory.
        bool readOnly = !catalogWritable();
        if (!readOnly) {
            try {
                connection.open(kCatalogFile, password, OpenMode::Exclusive);
            } catch (const DbError& e) {
                if (e.sqliteCode() != SQLITE_READONLY && e.sqliteCode() != SQLITE_CANTOPEN &&
                    e.sqliteCode() != SQLITE_PERM)
                    throw;
                readOnly = true;
            }
        }
        if (readOnly) {
            connection.open(kCatalogFile, password, OpenMode::ReadOnly);
            platform::db::makeWorkingCopies(connection, kWorkingTables);
        }
        return true;
    } catch (const DbError& e) {
        p.catalog.reset();
        p.ui.message(catalogFailure(p, e));
        p.terminateRequested = true;
        return false;
    }
}

bool FormCreate(Shell& s) {
    core::Planner& p = s.p;
    core::Ui& ui = p.ui;

    // 1. Size and place the window.
    ui["MainFm"].geometry = QRect(0, 0, 1024, 730);
    ui["MainFm"].touch();
    // The trees are stored with the window.
    if (s.ops.loadTrees)
        s.ops.loadTrees(p);

    // 2. Wait for the start screen's buttons.
    if (!waitForStart(p)) {
        destroyStartScreen(p);
        p.terminateRequested = true;
        return false;
    }
    prepareLoading(p);

    // 3. Language.
    const CommandLineOptions options = parseCommandLine(p.arguments);
    if (options.english)
        p.curSPRACHE = QStringLiteral("E");
    SPRACHWECHSEL(s);

    // 4. Version of the database layer.
    protocolLine(p, QStringLiteral("ADO-Version: %1").arg(QStringLiteral("SQLCipher on SQLite ") +
                                                          QString::fromLatin1(sqlite3_libversion())));
    stage(p, QStringLiteral("Pass 1 ok."), 1);

    // 5. Caption with the default plan name.
    ui["MainFm"].text = p.captionBASE + QStringLiteral("  >>  ") + QStringLiteral("PLAN1.QPL");
    ui["MainFm"].touch();

    // 6. Trees collapsed; the window's layout lets them fill panelKAT.
    if (s.ops.collapseTrees)
        s.ops.collapseTrees(p);

    // 7. Options of the command line.
    applyCommandLineOptions(p);
    stage(p, QStringLiteral("Pass 2 ok."), 2);

    // 8. Extended mode.
    if (p.flagPROFI) {
        s.window.minimizeButton = true;
        s.window.maximizeButton = true;
        s.window.sizeLimited = false;
        s.window.touch();
        ui["panelMATCHCODE"].visible = true;
        ui["panelMATCHCODE"].touch();
        if (options.pflege) {
            ui["buttonUPDATE"].visible = true;
            ui["buttonUPDATE"].touch();
        }
    }

    // 9. The plan view lies over the 3D view (both fill panel3D in the window).

    // 10. to 13. The catalog.
    if (!openCatalog(s))
        return false;
    stage(p, QStringLiteral("Pass 3 ok."), 3);
    try {
        openQueriesAndTables(p);
        loadStartState(s);
    } catch (const DbError& e) {
        p.catalog.reset();
        p.ui.message(catalogFailure(p, e));
        p.terminateRequested = true;
        return false;
    }

    // 18. Plan mode.
    if (s.ops.buttonPLANENClick)
        s.ops.buttonPLANENClick(p);
    stage(p, QStringLiteral("Pass 8 ok."), 18);

    // 19. The default room.
    if (s.ops.GENERIERERAUM)
        s.ops.GENERIERERAUM(p);
    stage(p, QStringLiteral("Pass 9 ok."), 19);

    // 20. Kiosk: always on top, no border icons, the keeper timer.
    if (p.flagKIOSK) {
        s.window.stayOnTop = true;
        s.window.borderIcons = false;
        s.window.touch();
        p.timerKIOSKEnabled = true;
    }

    // 21. The start screen goes; the window sits at the top left corner.
    destroyStartScreen(p);
    ui["MainFm"].geometry.moveTo(0, 0);
    ui["MainFm"].touch();
    p.setUpDone = true;
    return true;
}

void openCommandLinePlan(Shell& s) {
    const QString file = planFileArgument(s.p.arguments);
    if (!file.isEmpty() && s.ops.openPlan)
        s.ops.openPlan(s.p, QFileInfo(file).absoluteFilePath());
}

} // namespace shell
