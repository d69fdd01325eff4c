// Test helper: a small but real catalog (encrypted SQLCipher file with JPEG
// textures and 3DS meshes) holding the articles, colours, fronts and
// handles the room, material and article tests need, and opening it into a
// planner the way the set-up does.
#pragma once

#include "core/planner.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace plannertest {

class DemoCatalog {
public:
    DemoCatalog();
    // One catalog for a whole test program (it is only read).
    static const DemoCatalog& shared();

    QString path() const { return path_; }

    // Connection and standing queries as after the set-up: queryALIST over
    // all ALIST rows, queryGRIFF on curGRIFF, queryFRONTART on "FORM".
    void open(core::Planner& p) const;

    // Every texture picture has a size of its own, so a material's picture
    // tells which row it came from.  Pictures are red on their left half
    // and blue on their right half.
    static QSize textureSize(const QString& code);

    // FRONTART factors of the front type FORM (all different).
    static double formScale(const QString& field);

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace plannertest
