// A small but real catalog file for the shell's tests: every table the
// set-up opens, the floor and ceiling tiles as 3DS meshes, a few textures
// and thumbnails as JPEGs, two articles in the start category U4565 and one
// stale position row.
#pragma once

#include <QString>

namespace shelltest {

inline const QString kPassword = QStringLiteral("plavo");

// Writes the catalog to path (an existing file is replaced).
void writeShellCatalog(const QString& path, const QString& password = kPassword);

} // namespace shelltest
