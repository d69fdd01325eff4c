// Writes fuzz seeds (selector byte + blob) into the folder given as first
// argument: a small box and a small picture, and, when the catalog file is
// given as second argument, real meshes, textures and thumbnails from it
// (spread over their sizes), so that fuzzing starts from what the readers
// really meet.
#include "platform/db/catalog_password.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

bool writeSeed(const QDir& dir, const QString& name, char selector, const QByteArray& blob) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QByteArray(1, selector) + blob) == blob.size() + 1;
}

// Blobs larger than this only slow the fuzzer down.
constexpr int kMaxSeedBytes = 64 * 1024;
constexpr int kSeedsPerKind = 24;

// Up to kSeedsPerKind blobs of one column, evenly spread from the smallest
// to the largest that fits.
bool writeCatalogSeeds(const QDir& dir, const platform::db::Connection& db, const QString& table,
                       const QString& column, const QString& prefix, char selector) {
    platform::db::Query q(db, QStringLiteral("SELECT \"%2\" AS BLOB FROM %1 WHERE length(\"%2\") <= %3 "
                                             "ORDER BY length(\"%2\")")
                                  .arg(table, column)
                                  .arg(kMaxSeedBytes));
    q.open();
    const int rows = q.recordCount();
    const int count = std::min(rows, kSeedsPerKind);
    for (int i = 0; i < count; ++i) {
        const int row = count == 1 ? 1 : 1 + static_cast<int>(static_cast<long long>(i) * (rows - 1) / (count - 1));
        if (!q.moveTo(row))
            return false;
        const QString name = QStringLiteral("%1-%2").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
        if (!writeSeed(dir, name, selector, q.asBlob(QStringLiteral("BLOB"))))
            return false;
    }
    return count > 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_media_seeds <folder> [catalog file]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return 1;

    using namespace platform::media;
    ThreeDsObject box;
    box.name = QStringLiteral("BOX");
    box.vertices = {{0, 0, 0},  {60, 0, 0},  {60, 56, 0},  {0, 56, 0},
                    {0, 0, 72}, {60, 0, 72}, {60, 56, 72}, {0, 56, 72}};
    box.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
    box.faces = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                 {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    box.smoothingGroups = {1, 1, 2, 2, 4, 4, 8, 8, 16, 16, 32, 32};
    box.materialGroups = {{QStringLiteral("HOLZ"), {0, 1, 2, 3}}};
    const QByteArray mesh = write3ds({box}, {{QStringLiteral("HOLZ"), {0.6f, 0.4f, 0.2f}}});

    QImage picture(24, 16, QImage::Format_RGB888);
    picture.fill(QColor(180, 120, 60));
    const QByteArray jpeg = encodeJpeg(picture, 80);

    if (argc == 3) {
        try {
            const platform::db::Connection db(QString::fromLocal8Bit(argv[2]),
                                              platform::db::defaultCatalogPassword(), platform::db::OpenMode::ReadOnly);
            if (!writeCatalogSeeds(dir, db, QStringLiteral("MESH"), QStringLiteral("3DS"), QStringLiteral("mesh"), 0) ||
                !writeCatalogSeeds(dir, db, QStringLiteral("TEXTURE"), QStringLiteral("JPG"), QStringLiteral("texture"), 1) ||
                !writeCatalogSeeds(dir, db, QStringLiteral("THUMB"), QStringLiteral("THUMB"), QStringLiteral("thumb"), 1)) {
                std::fprintf(stderr, "make_media_seeds: no catalog blobs written\n");
                return 1;
            }
        } catch (const platform::db::DbError& e) {
            std::fprintf(stderr, "make_media_seeds: %s\n", e.what());
            return 1;
        }
    }
    // Written last: the build takes this file as the sign that all seeds are there.
    const bool ok = writeSeed(dir, QStringLiteral("small.jpg"), 1, jpeg) &&
                    writeSeed(dir, QStringLiteral("box.3ds"), 0, mesh);
    return ok ? 0 : 1;
}
