// Test helper: a small real catalog (encrypted SQLCipher file with real
// JPEG thumbnails and textures and real 3DS meshes) in a temporary folder,
// and a Planner opened on it.
#pragma once

#include "designed_ui.h"
#include "core/planner.h"
#include "core/ui_port.h"

#include <QColor>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace catalog::testing {

// What the file holds (all rows below are written by TestCatalog):
//  ALIST  category U4565: U4565B "Unterschrank" (SORTFELD 1), U4565A (SORTFELD 1,
//           KZ "Ü"), U4565C (SORTFELD 0, KZ "ÜF", THUMBIDENT without THUMB row),
//           U4565D (SORTFELD 2, KZ "F", broken THUMB blob);
//         category WANGE: W60 with T1 'Wange 60" hoch';
//         category LANG: 100 rows L000..L099 with thumbnails TL000..TL099;
//         colour rows KATAPL: A142, A542.
//  FRONT  KFRONT: F978, F935; FFRONT: F100.
//  GRIFF  KNOPF: G127s.
//  MESH   BODEN2 (100 cm wide box, first), BODEN (50 cm), DECKE (30 cm), KAPUTT (no 3DS).
//  TEXTURE RED, GREEN (8 x 8 JPEGs), KAPUTT (no JPEG).
class TestCatalog {
public:
    TestCatalog();
    // One file for the whole test program (nothing writes to it).
    static const TestCatalog& shared();

    QString path() const { return path_; }
    int alistRows() const { return alistRows_; }

    // Opens the catalog connection of p on this file (read only) with the
    // standing queries the catalog code reads.
    void openIn(core::Planner& p) const;

    // The colour a thumbnail or texture was drawn in.
    static QColor thumbColour(int index);
    static QColor textureColour(const QString& ident);

private:
    QTemporaryDir dir_;
    QString path_;
    int alistRows_ = 0;
};

// Mean colour of a decoded picture (JPEG keeps flat colours within a few steps).
QColor meanColour(const QImage& image);
bool nearColour(const QColor& a, const QColor& b, int tolerance = 12);

class CatalogTest : public ::testing::Test {
protected:
    CatalogTest() { catalog.openIn(p); }

    const TestCatalog& catalog = TestCatalog::shared();
    testsupport::DesignedUi ui;
    core::Planner p{ui};
};

} // namespace catalog::testing
