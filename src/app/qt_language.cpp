/*
 * Switches Qt's own texts and the number edits' separator to the interface language, remembering
 * the last language applied so that repeated calls with it return at once.
 */
#include "app/qt_language.h"

#include "app/number_spin_box.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

void followLanguage(const QString& curSPRACHE) {
    static QTranslator* german = nullptr;
    static QString shown;
    if (curSPRACHE == shown)
        return;
    shown = curSPRACHE;
    NumberSpinBox::setInterfaceLanguage(curSPRACHE);
    if (curSPRACHE == QLatin1String("D")) {
        if (!german) {
            german = new QTranslator(QCoreApplication::instance());
            if (!german->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                qWarning("Qt's German translation (qtbase_de, package qt6-translations-l10n) is missing: "
                         "Qt's own dialogs stay English");
        }
        // A translator whose file failed to load stays empty and is never installed, but it is
        // kept, so the load is tried only once per run.
        if (!german->isEmpty())
            QCoreApplication::installTranslator(german);
    } else if (german) {
        QCoreApplication::removeTranslator(german);
    }
}

} // namespace app
