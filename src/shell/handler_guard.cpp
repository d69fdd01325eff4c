// Failures that escape a handler: told to the user, the planner goes on.
#include "shell/handler_guard.h"

#include "core/db_failure_text.h"
#include "platform/adtg/adtg.h"
#include "platform/db/db_error.h"

#include <QDir>

#include <exception>
#include <new>

namespace shell {

namespace {

// A pending append or edit that failed to post would be posted again by the
// next cursor move and fail again; it is dropped instead.
void dropPendingEdits(core::Planner& p) {
    if (!p.catalog)
        return;
    core::CatalogConnection& c = p.db();
    for (platform::db::Table* t : {&c.tablePOS, &c.tableKOPF, &c.tableKOPFTEMP, &c.tablePOSTEMP})
        if (t->state() != platform::db::Table::State::Browse)
            t->cancel();
}

QString catalogName(core::Planner& p) {
    const QString path = p.catalog ? p.db().ADOConnection1.path() : QString();
    return path.isEmpty() ? QStringLiteral("QPL.VCD") : QDir::toNativeSeparators(path);
}

QString planStaysOpen(const core::Planner& p) {
    return p.text(QStringLiteral("\n\nIhre Planung ist noch geöffnet. Speichern Sie sie, bevor Sie den Planer "
                                 "beenden, wenn nötig an einem anderen Ort."),
                  QStringLiteral("\n\nYour planning is still open. Save it before you close the planner, "
                                 "in another place if need be."));
}

void tell(core::Planner& p, const QString& text) noexcept {
    try {
        p.ui.message(text + planStaysOpen(p));
    } catch (...) {
        // Nothing is left that could tell the user; the planner goes on.
    }
}

} // namespace

bool runHandler(core::Planner& p, const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const platform::db::DbError& e) {
        try {
            dropPendingEdits(p);
            tell(p, core::dbFailureText(p, e, catalogName(p)));
        } catch (...) {
            tell(p, p.text(QStringLiteral("Der Katalog meldet einen Fehler."), QStringLiteral("The catalog reports an error.")));
        }
    } catch (const platform::adtg::AdtgError& e) {
        tell(p, p.text(QStringLiteral("Eine Planungsdatei ist fehlerhaft:\n"), QStringLiteral("A planning file is faulty:\n")) +
                    QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        tell(p, p.text(QStringLiteral("Der Arbeitsspeicher reicht nicht. Schließen Sie andere Programme."),
                       QStringLiteral("There is not enough memory. Close other programs.")));
    } catch (const std::exception& e) {
        tell(p, p.text(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten:\n"),
                       QStringLiteral("An unexpected error occurred:\n")) +
                    QString::fromUtf8(e.what()));
    } catch (...) {
        tell(p, p.text(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten."), QStringLiteral("An unexpected error occurred.")));
    }
    return false;
}

} // namespace shell
