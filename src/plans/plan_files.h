// Plan files: the header N.QPL and the positions N.POS beside it, their
// names, where the save dialog starts, and writing both files so that a
// failure never leaves a half-written plan.
#pragma once

#include "core/planner.h"
#include "platform/adtg/recordset.h"

#include <QString>

namespace plans {

inline const QString kPlanFilter = QStringLiteral("MIRU Küchenplanungen (*.QPL)");
inline const QString kDefaultPlanName = QStringLiteral("PLAN1.QPL");

// The header file for a name chosen in the save dialog: a name without the
// plan extension (.QPL, or .VK3 of older plans; any case) gets ".QPL".
QString headerFileName(const QString& chosen);

// The positions file beside a header file: same folder and base name,
// extension ".POS" (N.QPL -> N.POS).
QString positionsFileName(const QString& headerFile);

// The folder the save dialog starts in: the application's folder when it
// is a writable folder, otherwise the user's documents folder.
QString saveFolder(const QString& applicationFolder);
// The same for the running program (the working folder when there is no
// application object).
QString saveFolder();

// The plan file name the save dialog proposes and the caption shows:
// PLAN1.QPL until a plan has been saved or opened.
QString planFileName(core::Planner& p);
void setPlanFileName(core::Planner& p, const QString& fileName);

// Writes both recordsets: first each to a temporary file beside its target
// (every byte checked and on the disk), then the positions file and the
// header file are renamed into place one right after the other.  Nothing is
// replaced unless both files were written completely.  Returns the error
// message of the platform, empty on success.
[[nodiscard]] QString writePlanFiles(const platform::adtg::Recordset& kopf,
                                     const platform::adtg::Recordset& pos, const QString& headerFile);

// Whether a header file and a positions file come from the same save: both
// exist and were modified within a few seconds of each other.  The file
// format has no room for a save stamp, so the files' times tell; a plan
// whose files were copied one by one may fail this check.
bool sameSave(const QString& headerFile, const QString& positionsFile);

} // namespace plans
