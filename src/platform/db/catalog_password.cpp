// Catalog password setting: environment override, otherwise the shipped default.
#include "platform/db/catalog_password.h"

#include <QtGlobal>

namespace platform::db {

QString defaultCatalogPassword() {
    const QString fromEnvironment = qEnvironmentVariable("PLANNER_CATALOG_PASSWORD");
    return fromEnvironment.isEmpty() ? QStringLiteral("plavo") : fromEnvironment;
}

} // namespace platform::db
