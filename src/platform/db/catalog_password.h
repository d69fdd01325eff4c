// Where the catalog password comes from: one setting with a fixed default.
#pragma once

#include <QString>

namespace platform::db {

// The environment variable PLANNER_CATALOG_PASSWORD when set and not empty,
// otherwise "plavo". Callers pass the result to Connection::open().
QString defaultCatalogPassword();

} // namespace platform::db
