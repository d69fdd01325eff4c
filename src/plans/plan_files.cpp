// Plan file names, the save folder and the two-file write.
#include "plans/plan_files.h"

#include "platform/adtg/adtg.h"
#include "platform/adtg/file_replace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>

namespace plans {

namespace {

// The save dialog keeps the current plan name; its control state holds it.
const QString kSaveDialog = QStringLiteral("SaveDialog");

} // namespace

// The suffix test ignores case. "Plan.qpl" and "Alt.VK3" stay as chosen, "Plan" becomes
// "Plan.QPL", and "Plan.txt" becomes "Plan.txt.QPL".
QString headerFileName(const QString& chosen) {
    const QString suffix = QFileInfo(chosen).suffix();
    if (suffix.compare(QLatin1String("QPL"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("VK3"), Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QStringLiteral(".QPL");
}

QString positionsFileName(const QString& headerFile) {
    const QString suffix = QFileInfo(headerFile).suffix();
    // Only the last suffix and its dot are cut: "a/B.QPL" gives "a/B.POS", and a name without a
    // suffix gets ".POS" appended, so "B" gives "B.POS".
    const QString base = suffix.isEmpty() ? headerFile : headerFile.chopped(suffix.size() + 1);
    return base + QStringLiteral(".POS");
}

QString saveFolder(const QString& applicationFolder) {
    const QFileInfo folder(applicationFolder);
    // An empty name, a path that is not a folder, or a folder without write access all fall back
    // to the documents folder.
    if (!applicationFolder.isEmpty() && folder.isDir() && folder.isWritable())
        return folder.absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString saveFolder() {
    // applicationDirPath needs a running application object, so without one the working folder is
    // used instead.
    return saveFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                   : QDir::currentPath());
}

QString planFileName(core::Planner& p) {
    const QString& name = p.ui[kSaveDialog].text;
    // An empty name in the dialog state means no plan has been saved or opened yet.
    return name.isEmpty() ? kDefaultPlanName : name;
}

void setPlanFileName(core::Planner& p, const QString& fileName) {
    auto& dialog = p.ui[kSaveDialog];
    dialog.text = fileName;
    dialog.touch();
}

QString writePlanFiles(const platform::adtg::Recordset& kopf, const platform::adtg::Recordset& pos,
                       const QString& headerFile) {
    const QString positionsFile = positionsFileName(headerFile);
    QByteArray kopfBytes, posBytes;
    // Both recordsets are serialized in memory first, so a format error in either returns before
    // any file is touched.
    try {
        kopfBytes = platform::adtg::save(kopf);
        posBytes = platform::adtg::save(pos);
    } catch (const platform::adtg::AdtgError& e) {
        return QString::fromUtf8(e.what());
    }
    // Both temporary files are complete before either target is replaced,
    // so the two renames follow each other directly.
    return platform::adtg::replaceFiles({{positionsFile, posBytes}, {headerFile, kopfBytes}});
}

bool sameSave(const QString& headerFile, const QString& positionsFile) {
    const QFileInfo header(headerFile), positions(positionsFile);
    if (!header.isFile() || !positions.isFile())
        return false;
    // The difference counts in either direction, so it does not matter which file was written
    // first. A missing file returns false before the times are compared.
    const qint64 apart = header.lastModified().msecsTo(positions.lastModified());
    return std::abs(apart) <= platform::adtg::kSameWriteToleranceMs;
}

} // namespace plans
