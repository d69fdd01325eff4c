// Catalog pictures and meshes, decoded once per row and shared.
#include "catalog/catalog_access.h"

#include "platform/media/bitmap_mirror.h"
#include "platform/media/blob_picture.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/media_error.h"
#include "platform/media/three_ds_reader.h"

namespace catalog {

using platform::db::LocateOption;

bool locateTexture(Planner& p, const QString& code) {
    return p.db().queryTEXTURE.locate("IDENT", code, LocateOption::Exact);
}

QImage JPGImage(Planner& p) {
    auto& q = p.db().queryTEXTURE;
    if (!q.isOpen() || q.isEmpty())
        return {};
    const QString ident = q.asText("IDENT");
    auto& cache = p.db().textureCache;
    if (const QImage* known = cache.find(ident))
        return *known;
    QImage picture;
    try {
        picture = platform::media::decodeJpeg(q.asBlob("JPG"));
    } catch (const platform::media::MediaError&) {
        picture = QImage();
    }
    const QImage& kept = cache.insert(ident, picture);
    if (!kept.isNull())
        p.db().textureIdents.insert(kept.cacheKey(), ident);
    return kept;
}

QByteArray textureJpeg(Planner& p, const QImage& picture) {
    if (!p.catalog || picture.isNull())
        return {};
    const QString ident = p.db().textureIdents.value(picture.cacheKey());
    if (ident.isEmpty())
        return {};
    auto& q = p.db().queryTEXTURE;
    // The current row is part of the texture loading's state: put it back.
    const QString current = q.isOpen() && !q.isEmpty() ? q.asText("IDENT") : QString();
    QByteArray jpeg;
    if (locateTexture(p, ident))
        jpeg = q.asBlob("JPG");
    if (!current.isEmpty())
        locateTexture(p, current);
    return jpeg;
}

QImage loadTexture(Planner& p, const QString& code, bool* found) {
    const bool ok = locateTexture(p, code);
    if (found)
        *found = ok;
    return JPGImage(p);
}

void blobToPicture(QImage& bitmap, const platform::db::RowSet& dataset, const QString& field) {
    platform::media::blobToPicture(dataset.asBlob(field), bitmap);
}

void loadMesh(Planner& p, platform::scene::FreeForm& mesh, platform::db::RowSet& dataset, const QString& ident,
              const QString& field) {
    if (!dataset.locate("IDENT", ident, LocateOption::Prefix))
        p.ui.message(ident + " not found!");
    if (dataset.isEmpty()) {
        p.ui.message("Stream not readable");
        return;
    }
    const QString rowIdent = dataset.asText("IDENT");
    auto& cache = p.db().meshCache;
    const bool cacheable = &dataset == &p.db().queryMESH && field == "3DS";
    if (cacheable)
        if (auto it = cache.find(rowIdent); it != cache.end()) {
            mesh.setMesh(it->second);
            return;
        }
    try {
        auto data = std::make_shared<const platform::media::MeshData>(platform::media::read3ds(dataset.asBlob(field)));
        if (cacheable)
            cache.emplace(rowIdent, data);
        mesh.setMesh(std::move(data));
    } catch (const std::exception&) {
        p.ui.message("Stream not readable");
    }
}

void loadMesh(Planner& p, platform::scene::FreeForm& mesh, const QString& ident) {
    loadMesh(p, mesh, p.db().queryMESH, ident, "3DS");
}

void bitmapMirror(QImage& bitmap) { platform::media::mirrorBitmap(bitmap); }

QString articleNumberOf(const QString& objectName) {
    const int first = objectName.indexOf('_');
    if (first < 0)
        return {};
    const QString rest = objectName.mid(first + 1, 100);
    const int second = rest.indexOf('_');
    if (second < 0)
        return {};
    QString number = rest.left(second);
    while (number.endsWith(' '))
        number.chop(1);
    return number;
}

QVariant INFO(Planner& p, const platform::scene::SceneObject* object, const QString& field) {
    if (!object)
        return QString();
    auto& q = p.db().queryARTIKELINFO;
    q.locate("ARTNR", articleNumberOf(object->name), LocateOption::Exact);
    return q.value(field);
}

} // namespace catalog
