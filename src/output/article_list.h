// The article list of a plan: which articles it shows, the text of each
// (catalog text or print note, front-2 note, changed sizes), the numbered
// lines of the printed list and the CSV text for the clipboard.
#pragma once

#include "core/planner.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace output {

// Articles of the printed list and the CSV text: "ARTIKEL" in the name and
// none of the room's, the roof's, the radiators' and the decoration's marks.
bool isListed(const QString& objectName);
// Articles that get a number in the plan picture (radiators only with the
// "xx" mark and roof parts are numbered here, though not listed).
bool isNumbered(const QString& objectName);

// The listed articles, children of FreeForm1 in child order.
std::vector<platform::scene::SceneObject*> listedArticles(core::Planner& p);

// A size as the list shows it: the shortest text of the single-precision
// value, with the interface language's decimal separator ("45,5").
QString sizeText(float value, const QString& curSPRACHE);

// The text of one article without its number.
QString articleText(core::Planner& p, const platform::scene::SceneObject* article);

// The printed list: "1: ...", "2: ...", one line per listed article.
QStringList articleListLines(core::Planner& p);

// The CSV text: one quoted line per listed article, CR LF between lines.
QString csvText(core::Planner& p);

// Ctrl+Alt+C: the CSV text through memoCSV to the clipboard, then the notice.
void CSV(core::Planner& p);

} // namespace output
