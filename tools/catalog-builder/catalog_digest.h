// A digest of a catalog file's content (every table, every value), to show
// that two builds made the same catalog although SQLCipher encrypts each
// file with its own random salt.
#pragma once

#include <QString>

namespace catalog_builder {

QString catalogDigest(const QString& path, const QString& password);

} // namespace catalog_builder
