// Installation settings: environment first, then the optional settings file.
#include "core/settings.h"

#include <QSettings>

namespace core {

namespace {

// The environment variable wins only when it is non-empty; otherwise the value stored under
// "planner/<key>" in the file is used. If both are empty, the fallback applies, so an empty entry
// can never clear a default.
QString lookUp(QSettings& file, const char* variable, const char* key, const QString& fallback) {
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromFile = file.value(QStringLiteral("planner/") + key).toString();
    return fromFile.isEmpty() ? fallback : fromFile;
}

} // namespace

Settings loadSettings() {
    // A missing file reads as empty values, so every setting then comes from the environment or
    // from its default.
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("MIRU"), QStringLiteral("planner"));
    Settings s;
    s.kioskCode = lookUp(file, "PLANNER_KIOSK_CODE", "kioskCode", QStringLiteral("WUZ"));
    s.dealerSearchUrl = lookUp(file, "PLANNER_DEALER_URL", "dealerSearchUrl", {});
    s.contactUrlGerman = lookUp(file, "PLANNER_CONTACT_URL_DE", "contactUrlGerman", {});
    s.contactUrlEnglish = lookUp(file, "PLANNER_CONTACT_URL", "contactUrlEnglish", {});
    return s;
}

} // namespace core
