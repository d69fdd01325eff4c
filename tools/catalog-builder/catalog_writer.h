// Writes a built catalog into a new encrypted catalog file: all catalog
// tables, KOPF with its one row of start values, and empty POS, KOPFTEMP
// and POSTEMP. The file is written under a temporary name and renamed at
// the end, so an interrupted build never leaves a half-written catalog.
#pragma once

#include "catalog_build.h"

#include <QString>

namespace catalog_builder {

void writeCatalogFile(const BuiltCatalog& built, const QString& path, const QString& password);

} // namespace catalog_builder
