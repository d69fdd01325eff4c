// Test helper: a real encrypted catalog file in a temporary folder.
#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

namespace platform::db::testing {

inline const QString kPassword = QStringLiteral("test-geheim");

// Writes a small catalog: ALIST (mixed types), MESH (BODEN2 before BODEN),
// POS (every kind of column) and an empty KOPF.
class CatalogFixture {
  public:
    CatalogFixture();

    QString path() const { return path_; }
    QString pathInDir(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace platform::db::testing
