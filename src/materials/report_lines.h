// The first text lines of the article-list report's named objects (frFRONT,
// frKORPUS, frGRIFF, ...) that colour choices rewrite.  They are kept with
// the control states under "frReport1.<object>" until the report is built.
#pragma once

#include "core/planner.h"

namespace materials {

void setReportLine(core::Planner& p, const QString& object, const QString& line);
// The line last written for the object; empty when none was.
QString reportLine(core::Planner& p, const QString& object);
// The state names of every report line a colour choice can write
// ("frReport1.frFRONT", ...), for the form's set of controls.
QStringList reportLineStates();

} // namespace materials
