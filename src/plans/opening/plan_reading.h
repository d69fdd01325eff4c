// Reading a saved plan pair (N.QPL and N.POS) before anything of the plan
// in the window is touched: both files are read into the spare tables
// KOPFTEMP and POSTEMP, their columns and header values are checked, and
// only a pair that passes is handed on.  Whatever is wrong comes back as a
// message that names the file.
#pragma once

#include "core/planner.h"
#include "platform/adtg/recordset.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace plans {

// Header fields that plans of older versions may lack, with the value used
// instead: RAUMHOEHE 250, PULT "P142", ORLA "LG08", KAMBROSCREEN "LS24",
// FLIESE "T100".  Every other header field must be in the file.
struct OptionalHeaderField {
    const char* field;
    QVariant value;
};
const std::vector<OptionalHeaderField>& optionalHeaderFields();

struct PlanPair {
    QString headerFile, positionsFile;
    platform::adtg::Recordset kopf, pos;
    // The header row as it goes into KOPF: every field of the layout, the
    // missing optional ones with their defaults.
    std::vector<std::pair<QString, QVariant>> header;
};

// Reads and checks the pair of headerFile.  Returns the pair, or nothing
// with error set to a message in the current language that names the file
// and what is wrong.  Only KOPFTEMP and POSTEMP change.
std::optional<PlanPair> readPlanPair(core::Planner& p, const QString& headerFile, QString& error);

// Fills pair.header from the first row of pair.kopf (columns already
// checked): every field of the layout, the optional ones with their
// defaults.  Returns what is wrong with the header, empty when nothing.
QString headerValues(core::Planner& p, PlanPair& pair);

// Why a position row cannot become an article, in the current language;
// empty when it can.  Checks IDENT (present, an article name of ARTNR, not
// used by an earlier row: seen collects them), the article number against
// the catalog and that sizes, position and angle are numbers a plan can
// hold.
QString positionRowProblem(core::Planner& p, const platform::adtg::Recordset& pos,
                           const platform::adtg::Row& row, QStringList& seen);

} // namespace plans
