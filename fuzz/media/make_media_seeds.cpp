// Writes fuzz seeds (selector byte + blob) into the folder given as argument.
#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

bool writeSeed(const QDir& dir, const QString& name, char selector, const QByteArray& blob) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QByteArray(1, selector) + blob) == blob.size() + 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_media_seeds <folder>\n");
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

    const bool ok = writeSeed(dir, QStringLiteral("box.3ds"), 0, mesh) &&
                    writeSeed(dir, QStringLiteral("small.jpg"), 1, jpeg);
    return ok ? 0 : 1;
}
