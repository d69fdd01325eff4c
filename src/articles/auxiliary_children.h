// The invisible helpers of an article: collision box, front-middle marker
// and connection points.
#pragma once

#include "articles/catalog_rows.h"

namespace articles {

// Adds COLBOX (unless the article is a built-in appliance), UVM and the
// connection points ANSCHLUSSUHL, ANSCHLUSSUHR, ANSCHLUSSUHM (when given) and,
// for special articles, ANSCHLUSSUVL and ANSCHLUSSUVR.
void addAuxiliaryChildren(core::Planner& p, platform::scene::FreeForm& article, const ArticleRow& row);

// Reads a connection-point text "a;b" (millimetres; "," or "." as decimal
// separator) as the point (a/10, -(b/10), 0).  False for anything else.
bool parseConnectionPoint(const QString& text, glm::vec3& point);

// Whether the article's name marks it as one of the articles with front
// connection points.
bool hasFrontConnectionPoints(const QString& articleName);

} // namespace articles
